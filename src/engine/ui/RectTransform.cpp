/*
 * Turns anchors, pivot, anchored position and size delta into a position on the object's
 * Transform, and maps the resulting rectangle to world and screen space. The setters change the
 * stored values and end in Apply, which is where the Transform is written. Sizes are not stored:
 * size() works them out by walking up the parents to a root, so a parent's new size shows at once
 * in its children's size(), while their positions wait for their own Apply. Screen queries go
 * through LocalToScreen, which joins the Transform's matrix with the map of the outermost canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace vt::ui {

// Rectangles that do not meet give a zero width or height rather than a negative one, and Contains
// is then false for any point.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const
{
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool ScreenMatrix::Invert(Vec2f s, Vec2f& local) const
{
    // A zero determinant means the map squashes the plane to a line or a point, so no single local
    // point exists; `local` is then left as it was.
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12)
        return false;
    double x = s.x - e, y = s.y - f;
    local = {float((d * x - c * y) / det), float((-b * x + a * y) / det)};
    return true;
}

void RectTransform::Awake()
{
    Apply();
}

void RectTransform::SetAnchorMin(Vec2f v)
{
    aMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vec2f v)
{
    aMax = v;
    Apply();
}
void RectTransform::SetAnchors(Vec2f min, Vec2f max)
{
    aMin = min;
    aMax = max;
    Apply();
}
void RectTransform::SetPivot(Vec2f v)
{
    piv = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2f v)
{
    Apply(); // take in any outside move first, so that it is replaced rather than added
    anchored = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2f v)
{
    delta = v;
    Apply();
}

void RectTransform::SetSize(Vec2f s)
{
    Vec2f parentSize{0, 0};
    if (RectTransform* p = parentRect())
        parentSize = p->size();
    // size() adds the anchor span times the parent's size, so that part is taken off here. With
    // anchors 0 to 1 in a parent 400 wide, asking for 300 stores a delta of -100.
    delta = s - (aMax - aMin) * parentSize;
    Apply();
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    aMin = {0, 0};
    aMax = {1, 1};
    piv = {0.5f, 0.5f};
    // This takes in any outside move before `anchored` is replaced; otherwise the last Apply would
    // add that move to the new margins.
    Apply();
    delta = {-(left + right), -(bottom + top)};
    // Uneven margins shift the centre by half their difference. In a parent 200 wide, left 10 and
    // right 30 give width 160 and a shift of -10, so the rectangle spans 10 to 170.
    anchored = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    Apply();
}

void RectTransform::Place(Vec2f anchor, Vec2f sz, Vec2f offset, std::optional<Vec2f> pv)
{
    aMin = aMax = anchor;
    piv = pv ? *pv : anchor;
    Apply();
    delta = sz;
    anchored = offset;
    Apply();
}

RectTransform* RectTransform::parentRect() const
{
    Transform* p = transform().parent();
    return p ? p->object().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const
{
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->object().GetComponent<Canvas>())
            found = c; // the outermost one is the root that draws
    return found;
}

// A root takes its canvas's size, or its plain delta when it has no canvas. A parent object
// without a RectTransform also makes this a root.
Vec2f RectTransform::size() const
{
    RectTransform* p = parentRect();
    if (!p) {
        if (auto* c = object().GetComponent<Canvas>())
            return c->size();
        return delta;
    }
    Vec2f ps = p->size();
    return (aMax - aMin) * ps + delta;
}

Rect RectTransform::rect() const
{
    Vec2f s = size();
    return {-piv.x * s.x, -piv.y * s.y, s.x, s.y};
}

void RectTransform::Apply()
{
    RectTransform* p = parentRect();
    if (!p)
        return; // a root: its canvas (or nothing) places it
    Transform& t = transform();
    Vec3 cur = t.localPosition();
    // A position that differs from the last one written was set by other code, so the difference
    // goes into `anchored` and survives. Before the first write there is nothing to compare with,
    // and the Transform's x and y are simply replaced.
    if (written && (cur.x != lastWritten.x || cur.y != lastWritten.y))
        anchored += Vec2f(float(cur.x - lastWritten.x), float(cur.y - lastWritten.y));
    Rect pr = p->rect();
    Vec2f refMin{pr.x + pr.width * aMin.x, pr.y + pr.height * aMin.y};
    Vec2f refMax{pr.x + pr.width * aMax.x, pr.y + pr.height * aMax.y};
    // The pivot sits at its own fraction between the two anchor points. In a centred parent 200
    // wide, anchors 0.25 and 0.75 give -50 and 50; pivot 0.5 gives 0, and the anchored offset is
    // added to that.
    Vec2f pos = refMin + (refMax - refMin) * piv + anchored;
    Vec3 np(pos.x, pos.y, cur.z);
    if (np != cur)
        t.SetLocalPosition(np);
    lastWritten = np;
    written = true;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const
{
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

ScreenMatrix RectTransform::LocalToScreen() const
{
    Canvas* c = canvas();
    Mat4 m = transform().localToWorld();
    ScreenMatrix cs;
    if (c) {
        m = c->transform().worldToLocal() * m;
        cs = c->CanvasToScreen();
    } else {
        // On no canvas: world units are pixels, y up from the bottom of the screen.
        cs = {1, 0, 0, -1, 0, double(Screen::Height())};
    }
    // Canvas-local = m * (x, y, 0, 1); then the canvas's own affine map to the screen.
    ScreenMatrix out;
    // The matrix is indexed by column, then row: columns 0 and 1 are the x and y axes and column 3
    // the translation. Depth is dropped.
    out.a = cs.a * m[0][0] + cs.c * m[0][1];
    out.b = cs.b * m[0][0] + cs.d * m[0][1];
    out.c = cs.a * m[1][0] + cs.c * m[1][1];
    out.d = cs.b * m[1][0] + cs.d * m[1][1];
    out.e = cs.a * m[3][0] + cs.c * m[3][1] + cs.e;
    out.f = cs.b * m[3][0] + cs.d * m[3][1] + cs.f;
    return out;
}

std::array<Vec2f, 4> RectTransform::ScreenCorners() const
{
    Rect r = rect();
    ScreenMatrix m = LocalToScreen();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

ScreenRect RectTransform::ScreenRectangle() const
{
    auto c = ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation, negative scale and the flipped y axis change which corner is leftmost or topmost,
    // so the four are compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vec2f screenPoint, Vec2f& local) const
{
    return LocalToScreen().Invert(screenPoint, local);
}

} // namespace vt::ui
