/*
 * Turns interface pictures into screen quads and triangles for Draw2D. Image::Paint picks a
 * simple, nine-sliced or filled routine; each works out rectangles and texture coordinates in
 * local units and hands them to a Painter. The Painter maps every corner through its screen
 * matrix, multiplies in the group alpha and passes its clip along with the shape. Local y points
 * up while v grows downwards, so the routines that cut a picture swap the vertical ends.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace vt::ui {

namespace {
uint8_t Byte(float v)
{
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
Vec2f Lerp2(Vec2f a, Vec2f b, Vec2f t)
{
    return a + (b - a) * t;
}
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec4f border)
{
    auto s = std::make_shared<Sprite>();
    // The size has to be read before the texture is moved into the sprite below. Without a texture
    // it stays 0 by 0, which PaintSimple and PaintSliced both allow for.
    if (texture)
        s->pixelSize = {float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Painter

Vertex2D Painter::ToScreen(Vec2f p, Vec2f uv, const Color& c) const
{
    Vec2f s = toScreen.Apply(p);
    // Group alpha enters here, once for each vertex: a colour alpha of 0.5 under a group alpha of
    // 0.5 is stored as 64.
    return {s.x, s.y, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * groupAlpha)};
}

void Painter::Quad(const Texture* texture, Draw2DMode mode, Vec4f r, Vec4f uv, const Color& color)
{
    // Empty or inverted rectangles draw nothing, so PaintSliced can pass cells with a zero margin
    // without checking them.
    if (r.z <= r.x || r.w <= r.y)
        return;
    // Top-left, top-right, bottom-right, bottom-left on screen; local y points up.
    const Vertex2D corners[4] = {
        ToScreen({r.x, r.w}, {uv.x, uv.y}, color), ToScreen({r.z, r.w}, {uv.z, uv.y}, color),
        ToScreen({r.z, r.y}, {uv.z, uv.w}, color), ToScreen({r.x, r.y}, {uv.x, uv.w}, color)};
    target.Quad(texture, mode, corners, clipRect);
}

void Painter::GradientQuad(Vec4f r, const Color (&c)[4])
{
    // The colours start at the lower left but the corners at the upper left, hence the index order
    // 1, 2, 3, 0.
    const Vertex2D corners[4] = {ToScreen({r.x, r.w}, {0, 0}, c[1]), ToScreen({r.z, r.w}, {1, 0}, c[2]),
                                 ToScreen({r.z, r.y}, {1, 1}, c[3]), ToScreen({r.x, r.y}, {0, 1}, c[0])};
    target.Quad(nullptr, Draw2DMode::Rgba, corners, clipRect);
}

void Painter::Triangles(const Texture* texture, Draw2DMode mode, const std::vector<PaintVertex>& vertices)
{
    if (vertices.size() < 3)
        return;
    std::vector<Vertex2D> out;
    out.reserve(vertices.size());
    for (auto& v : vertices)
        out.push_back(ToScreen(v.position, v.uv, v.color));
    target.Triangles(texture, mode, out, clipRect);
}

// ---------------------------------------------------------------------------------------------
// Graphic

void Graphic::Awake()
{
    if (!object().GetComponent<RectTransform>())
        object().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const
{
    return object().GetComponent<RectTransform>();
}

// Painter multiplies its own group alpha into each vertex, so a colour made here with that same
// alpha would be faded twice if drawn through it.
Color Graphic::DrawColor(float groupAlpha) const
{
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Image

void Image::Paint(Painter& p, const Rect& rect)
{
    Color c = color * tint;
    Vec4f r{rect.x, rect.y, rect.xMax(), rect.yMax()};
    // PaintSliced dereferences the sprite, so this test must stay ahead of it; a sliced image
    // without a texture is drawn as a simple one.
    if (type == ImageType::Sliced && sprite && sprite->texture)
        PaintSliced(p, r, c);
    else if (type == ImageType::Filled)
        PaintFilled(p, r, c);
    else
        PaintSimple(p, r, c);
}

void Image::PaintSimple(Painter& p, Vec4f r, const Color& c)
{
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    Vec4f uv = sprite ? sprite->uv : Vec4f{0, 0, 1, 1};
    if (preserveAspect && sprite && sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0) {
        float w = r.z - r.x, h = r.w - r.y;
        float aspect = sprite->pixelSize.x / sprite->pixelSize.y;
        // The side with room to spare shrinks about the centre. A square sprite in a 200 by 100
        // rectangle has 2 > 1, so it becomes 100 wide with 50 free on either side.
        if (w / std::max(h, 1e-6f) > aspect) {
            float nw = h * aspect, cx = (r.x + r.z) * 0.5f;
            r.x = cx - nw * 0.5f;
            r.z = cx + nw * 0.5f;
        } else {
            float nh = w / aspect, cy = (r.y + r.w) * 0.5f;
            r.y = cy - nh * 0.5f;
            r.w = cy + nh * 0.5f;
        }
    }
    p.Quad(tex, Draw2DMode::Rgba, r, uv, c);
}

void Image::PaintSliced(Painter& p, Vec4f r, const Color& c)
{
    const Sprite& s = *sprite;
    const float ppu = std::max(1e-3f, pixelsPerUnit);
    // Margins in units: left, bottom, right, top; shrunk together when the rectangle is smaller.
    float l = s.border.x / ppu, b = s.border.y / ppu, rr = s.border.z / ppu, t = s.border.w / ppu;
    float w = r.z - r.x, h = r.w - r.y;
    // One factor for all four, so that round corners stay round.
    float k = 1;
    // With margins of 48 each and a width of 60, k is 60 / 96 = 0.625 and both become 30, so the
    // middle column vanishes. The second test avoids dividing by zero.
    if (l + rr > w && l + rr > 0)
        k = std::min(k, w / (l + rr));
    if (b + t > h && b + t > 0)
        k = std::min(k, h / (b + t));
    l *= k;
    rr *= k;
    b *= k;
    t *= k;
    const float xs[4] = {r.x, r.x + l, r.z - rr, r.z};
    const float ys[4] = {r.y, r.y + b, r.w - t, r.w}; // bottom to top
    const float du = s.uv.z - s.uv.x, dv = s.uv.w - s.uv.y;
    const float px = std::max(1.f, s.pixelSize.x), py = std::max(1.f, s.pixelSize.y);
    // Texture cuts use the unscaled border, so shrunken margins squeeze the whole corner picture
    // instead of cropping it. A 25-pixel border on a 100-pixel sprite with u from 0 to 1 cuts at
    // 0.25 and 0.75.
    const float us[4] = {s.uv.x, s.uv.x + du * s.border.x / px, s.uv.z - du * s.border.z / px, s.uv.z};
    // Texture rows run top to bottom: v of the bottom edge is the largest.
    const float vs[4] = {s.uv.w, s.uv.w - dv * s.border.y / py, s.uv.y + dv * s.border.w / py, s.uv.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            // Row j runs upwards, so its upper edge j + 1 supplies the smaller v, which Quad
            // expects first.
            p.Quad(s.texture.get(), Draw2DMode::Rgba, {xs[i], ys[j], xs[i + 1], ys[j + 1]},
                   {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
        }
}

void Image::PaintFilled(Painter& p, Vec4f r, const Color& c)
{
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0)
        return;
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    const Vec4f uv = sprite ? sprite->uv : Vec4f{0, 0, 1, 1};
    const float w = r.z - r.x, h = r.w - r.y;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // Rectangle and texture coordinates are cut by the same share, so the picture is uncovered
        // rather than squashed. At 0.25 from the left, a 200-unit image shows its first 50 units
        // and the first quarter of its u range.
        Vec4f fr = r, fuv = uv;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                fr.z = r.x + w * amount;
                fuv.z = uv.x + (uv.z - uv.x) * amount;
            } else {
                fr.x = r.z - w * amount;
                fuv.x = uv.z - (uv.z - uv.x) * amount;
            }
        } else {
            if (fillOrigin == 0) {
                fr.w = r.y + h * amount;
                // Filling from the bottom keeps the bottom v, which is uv.w, and moves the top
                // one.
                fuv.y = uv.w - (uv.w - uv.y) * amount;
            } else {
                fr.y = r.w - h * amount;
                fuv.w = uv.y + (uv.w - uv.y) * amount;
            }
        }
        p.Quad(tex, Draw2DMode::Rgba, fr, fuv, c);
        return;
    }
    // Radial: a fan from the centre, from the origin's direction, clockwise or not. Angles are
    // measured clockwise from straight up, in degrees.
    static constexpr float kOriginAngle[4] = {180, 90, 0, 270}; // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.f * amount;
    const float sign = fillClockwise ? 1.f : -1.f;
    const Vec2f center{(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
    auto pointAt = [&](float deg) {
        // The ray's crossing with the rectangle, in a unit square then stretched.
        double a = deg * Mathf::Deg2Rad;
        double dx = std::sin(a), dy = std::cos(a);
        // Scaling the larger component to 0.5 puts the point on the unit square's edge. At 45
        // degrees both offsets are 0.5, exactly a corner, so the corner angles below hold for a
        // rectangle of any proportions.
        double k = 0.5 / std::max(std::abs(dx), std::abs(dy));
        return Vec2f(center.x + float(dx * k) * w, center.y + float(dy * k) * h);
    };
    // These are distances from the start, not absolute angles. Every corner inside the sweep needs
    // its own point, or a triangle's outer edge would cut straight across it.
    std::vector<float> angles{0};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Corner directions relative to the start, walked in the fill's direction.
        float rel = std::fmod((sign > 0 ? corner - start : start - corner) + 720.f, 360.f);
        if (rel > 0 && rel < sweep)
            angles.push_back(rel);
    }
    angles.push_back(sweep);
    // Corners are tested in a fixed order that need not match their distance from the start, and
    // the fan below joins neighbours in the list.
    std::sort(angles.begin(), angles.end());
    auto uvOf = [&](Vec2f q) {
        Vec2f t{(q.x - r.x) / std::max(w, 1e-6f), (q.y - r.y) / std::max(h, 1e-6f)};
        return Vec2f(uv.x + (uv.z - uv.x) * t.x, uv.w - (uv.w - uv.y) * t.y);
    };
    std::vector<PaintVertex> tris;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2f a = pointAt(start + sign * angles[i]), b = pointAt(start + sign * angles[i + 1]);
        tris.push_back({center, uvOf(center), c});
        tris.push_back({a, uvOf(a), c});
        tris.push_back({b, uvOf(b), c});
    }
    p.Triangles(tex, Draw2DMode::Rgba, tris);
    (void)Lerp2;
}

void RawImage::Paint(Painter& p, const Rect& rect)
{
    // Position and size become two corners: {0.5, 0, 0.5, 1} turns into u 0.5 to 1 and v 0 to 1,
    // the right half of the texture.
    Vec4f uv{uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    p.Quad(texture.get(), Draw2DMode::Rgba, {rect.x, rect.y, rect.xMax(), rect.yMax()}, uv, color * tint);
}

} // namespace vt::ui
