/*
 * Sizes canvases to the screen and walks what lies under them. The screen size is shared state
 * that scaleFactor reads anew at each call, and size, CanvasToScreen and UpdatePlacement derive
 * from that factor, so a resize reaches a canvas's transform at its next UpdatePlacement.
 * ForEachGraphic descends from the canvas, narrowing the clip and combining group state on the way
 * down, while GroupStateOf gathers the same kind of state by climbing from one object.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace vt::ui {

namespace Screen {
namespace {
int width = 1280, height = 720;
}
void SetSize(int w, int h)
{
    // At least one pixel a side, so the scale stays above zero and its logarithm finite.
    width = std::max(1, w);
    height = std::max(1, h);
}
int Width()
{
    return width;
}
int Height()
{
    return height;
}
} // namespace Screen

void Canvas::Awake()
{
    if (!object().GetComponent<RectTransform>())
        object().AddComponent<RectTransform>();
    UpdatePlacement();
}

float Canvas::scaleFactor() const
{
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return std::max(1e-3f, constantScale);
    float sw = float(Screen::Width()) / std::max(1.f, referenceResolution.x);
    float sh = float(Screen::Height()) / std::max(1.f, referenceResolution.y);
    switch (screenMatch) {
    // At 1920x720 against a 1280x720 reference, sw is 1.5 and sh is 1: Expand takes 1 and the
    // canvas is 1920x720 units, Shrink takes 1.5 and it is 1280x480.
    case ScreenMatch::Expand: return std::min(sw, sh);
    case ScreenMatch::Shrink: return std::max(sw, sh);
    case ScreenMatch::MatchWidthOrHeight: {
        float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
        // Blends in logarithms, so scales of 2 and 0.5 at m = 0.5 give 1, where a plain average
        // would give 1.25.
        return std::exp(std::log(sw) * (1 - m) + std::log(sh) * m);
    }
    }
    return 1;
}

Vec2f Canvas::size() const
{
    float s = scaleFactor();
    return {float(Screen::Width()) / s, float(Screen::Height()) / s};
}

ScreenMatrix Canvas::CanvasToScreen() const
{
    double s = scaleFactor();
    return {s, 0, 0, -s, Screen::Width() * 0.5, Screen::Height() * 0.5};
}

void Canvas::UpdatePlacement()
{
    Transform& t = transform();
    const float s = scaleFactor();
    Vec3 position, scale;
    Quat rotation{1, 0, 0, 0};
    Object* cam = worldCamera.Get();
    if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
        const Transform& ct = cam->transform;
        // Height of the camera's view at the plane: with 60 degrees and distance 100 it is about
        // 115.5, so for a canvas 720 units high k is about 0.16.
        double worldHeight = 2.0 * planeDistance * std::tan(fieldOfView * 0.5 * Mathf::Deg2Rad);
        double unitsHigh = double(Screen::Height()) / s;
        double k = worldHeight / unitsHigh;
        rotation = ct.rotation();
        position = ct.position() + rotation * V3::Forward * planeDistance;
        scale = {k, k, k};
    } else {
        position = {Screen::Width() * 0.5, Screen::Height() * 0.5, 0};
        scale = {s, s, 1};
    }
    if (t.position() != position)
        t.SetPosition(position);
    if (t.rotation() != rotation)
        t.SetRotation(rotation);
    if (t.localScale() != scale)
        t.SetLocalScale(scale);
}

GroupState GroupStateOf(const Object& object)
{
    GroupState s;
    for (const Transform* t = &object.transform; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->object().GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the loop, so the enabled groups on this object have all counted before the
        // climb ends.
        if (stop)
            break;
    }
    return s;
}

namespace {
// clip and group are passed by value: what one child's subtree narrows leaves its siblings
// untouched.
void Walk(Transform& t, ClipRect clip, GroupState group,
          const std::function<void(Graphic&, const ClipRect&, const GroupState&)>& visit)
{
    Object& o = t.object();
    if (!o.activeSelf())
        return;
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled())
            continue;
        if (g->ignoreParentGroups)
            group = GroupState{};
        group.alpha *= g->alpha;
        group.interactable = group.interactable && g->interactable;
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = o.GetComponent<RectTransform>()) {
            ScreenRect r = rt->ScreenRectangle();
            ScreenRect c{clip.x, clip.y, clip.w, clip.h};
            ScreenRect i = c.Intersect(r);
            clip = {i.x, i.y, i.width, i.height};
        }
    }
    for (auto* g : o.GetComponents<Graphic>())
        if (g->enabled())
            visit(*g, clip, group);
    auto children = t.Children();
    for (Transform* c : children)
        Walk(*c, clip, group, visit);
}
} // namespace

void ForEachGraphic(Canvas& canvas,
                    const std::function<void(Graphic&, const ClipRect&, const GroupState&)>& visit)
{
    Walk(canvas.transform(), ClipRect{}, GroupState{}, visit);
}

} // namespace vt::ui
