/*
 * Converts between RGB and HSV, and draws and operates the picker from one stored Hsv. Parts
 * splits the rectangle for both Paint and Pick, so what is drawn and what is pressed line up. A
 * press chooses the part, and later drags keep working on that part until the next press. The
 * change event is raised from Pick alone; the setters change the colour silently.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace vt::ui {

Hsv RgbToHsv(const Color& c)
{
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    // Greys have no hue; 0 is stored and the divisions by d below are avoided.
    if (d <= 0) {
        out.h = 0;
    } else if (mx == c.r) {
        // Adding 6 before the remainder keeps the hue positive when blue exceeds green: (1, 0,
        // 0.5) gives -0.5, then 5.5, then 0.917.
        out.h = std::fmod((c.g - c.b) / d + 6.f, 6.f) / 6.f;
    } else if (mx == c.g) {
        out.h = ((c.b - c.r) / d + 2.f) / 6.f;
    } else {
        out.h = ((c.r - c.g) / d + 4.f) / 6.f;
    }
    return out;
}

Color HsvToRgb(const Hsv& hsv, float alpha)
{
    // Negative hues become 0 and a hue of 1 wraps to 0, both red.
    float h = std::fmod(std::max(0.f, hsv.h), 1.f) * 6.f;
    float s = std::clamp(hsv.s, 0.f, 1.f), v = std::clamp(hsv.v, 0.f, 1.f);
    int i = int(std::floor(h)) % 6;
    float f = h - std::floor(h);
    // For hue 0.5 at full s and v, h is 3 and f is 0, so p = 0 and q = 1, and case 3 gives (0, 1,
    // 1), cyan.
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

ColorPicker::ColorPicker()
{
    swatches = {Color::Hex(0xFFFFFF), Color::Hex(0x1D2430), Color::Hex(0xE53935), Color::Hex(0xFB8C00),
                Color::Hex(0xFDD835), Color::Hex(0x43A047), Color::Hex(0x1E88E5), Color::Hex(0x8E24AA)};
}

void ColorPicker::SetCurrentColor(const Color& c)
{
    hsv = RgbToHsv(c);
}

void ColorPicker::SetHsv(const Hsv& value)
{
    hsv = value;
}

// Stacks the parts from the bottom up, y growing upwards. With the default sizes and a rectangle
// from 0 to 300, the swatches take 0..48, the hue bar 62..98 and the square 112..300; without
// swatches the hue bar starts at 0 and the square at 50.
ColorPicker::Layout ColorPicker::Parts(const Rect& r) const
{
    Layout l;
    float y0 = r.y, y1 = r.yMax();
    bool withSwatches = !swatches.empty();
    float swatchTop = withSwatches ? y0 + swatchHeight : y0;
    l.swatchRow = {r.x, y0, r.xMax(), withSwatches ? swatchTop : y0};
    float hueBottom = withSwatches ? swatchTop + gap : y0;
    l.hue = {r.x, hueBottom, r.xMax(), hueBottom + hueBarHeight};
    l.square = {r.x, l.hue.w + gap, r.xMax(), y1};
    return l;
}

void ColorPicker::Paint(Painter& p, const Rect& rect)
{
    Layout l = Parts(rect);
    const float a = color.a * tint.a;
    // Saturation left to right, value bottom to top: white-to-hue, darkened by a black gradient.
    Color pure = HsvToRgb({hsv.h, 1, 1}, a);
    Color white{1, 1, 1, a};
    // Corners run bottom left, top left, top right, bottom right, and the shade below uses the
    // same order.
    const Color base[4] = {white, white, pure, pure};
    p.GradientQuad(l.square, base);
    const Color shade[4] = {{0, 0, 0, a}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, a}};
    p.GradientQuad(l.square, shade);
    // Hue bar in six bands.
    for (int i = 0; i < 6; ++i) {
        float x0 = l.hue.x + (l.hue.z - l.hue.x) * i / 6.f,
              x1 = l.hue.x + (l.hue.z - l.hue.x) * (i + 1) / 6.f;
        // Between neighbouring sixths of the hue circle a single channel changes, and linearly, so
        // six plain gradients are enough. The last band ends at hue 1, which wraps to red.
        Color c0 = HsvToRgb({i / 6.f, 1, 1}, a), c1 = HsvToRgb({(i + 1) / 6.f, 1, 1}, a);
        const Color band[4] = {c0, c0, c1, c1};
        p.GradientQuad({x0, l.hue.y, x1, l.hue.w}, band);
    }
    // Markers: a ring on the square, a bar on the hue strip (dark outline, light core).
    auto marker = [&](Vec2f c, Vec2f half) {
        Color dark{0, 0, 0, 0.6f * a}, light{1, 1, 1, a};
        p.Quad(nullptr, Draw2DMode::Rgba,
               {c.x - half.x - 2, c.y - half.y - 2, c.x + half.x + 2, c.y + half.y + 2}, {0, 0, 1, 1}, dark);
        p.Quad(nullptr, Draw2DMode::Rgba, {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y},
               {0, 0, 1, 1}, light);
        Color pickedColor = HsvToRgb(hsv, a);
        p.Quad(nullptr, Draw2DMode::Rgba,
               {c.x - half.x + 3, c.y - half.y + 3, c.x + half.x - 3, c.y + half.y - 3}, {0, 0, 1, 1},
               pickedColor);
    };
    marker({l.square.x + (l.square.z - l.square.x) * hsv.s, l.square.y + (l.square.w - l.square.y) * hsv.v},
           {9, 9});
    float hx = l.hue.x + (l.hue.z - l.hue.x) * hsv.h;
    Color dark{0, 0, 0, 0.6f * a}, light{1, 1, 1, a};
    p.Quad(nullptr, Draw2DMode::Rgba, {hx - 5, l.hue.y - 4, hx + 5, l.hue.w + 4}, {0, 0, 1, 1}, dark);
    p.Quad(nullptr, Draw2DMode::Rgba, {hx - 3, l.hue.y - 2, hx + 3, l.hue.w + 2}, {0, 0, 1, 1}, light);
    // Swatches, square cells spread across the row.
    if (!swatches.empty()) {
        float w = l.swatchRow.z - l.swatchRow.x, h = l.swatchRow.w - l.swatchRow.y;
        float cell = w / float(swatches.size());
        float side = std::min(h, cell - 8);
        for (size_t i = 0; i < swatches.size(); ++i) {
            float cx = l.swatchRow.x + cell * (float(i) + 0.5f), cy = l.swatchRow.y + h * 0.5f;
            Color c = swatches[i];
            c.a *= a;
            Color ring{0, 0, 0, 0.35f * a};
            p.Quad(nullptr, Draw2DMode::Rgba,
                   {cx - side / 2 - 2, cy - side / 2 - 2, cx + side / 2 + 2, cy + side / 2 + 2}, {0, 0, 1, 1},
                   ring);
            p.Quad(nullptr, Draw2DMode::Rgba, {cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2},
                   {0, 0, 1, 1}, c);
        }
    }
}

void ColorPicker::Pick(const PointerEventData& e, bool begin)
{
    if (!interactable || !GroupStateOf(object()).interactable)
        return;
    RectTransform* rt = rectTransform();
    Vec2f local;
    if (!rt || !rt->ScreenToLocal(e.position, local))
        return;
    Rect r = rt->rect();
    Layout l = Parts(r);
    auto inside = [&](Vec4f q) {
        return local.x >= q.x && local.x <= q.z && local.y >= q.y && local.y <= q.w;
    };
    // The part is fixed at the press. A drag that leaves the square or the hue bar still moves its
    // value, clamped to the edge.
    if (begin) {
        dragging = inside(l.square)      ? Part::Square
                   : inside(l.hue)       ? Part::Hue
                   : inside(l.swatchRow) ? Part::Swatch
                                         : Part::None;
    }
    Hsv before = hsv;
    switch (dragging) {
    case Part::Square:
        hsv.s = std::clamp((local.x - l.square.x) / std::max(1e-3f, l.square.z - l.square.x), 0.f, 1.f);
        hsv.v = std::clamp((local.y - l.square.y) / std::max(1e-3f, l.square.w - l.square.y), 0.f, 1.f);
        break;
    case Part::Hue:
        // Stops short of 1, which HsvToRgb would wrap back to 0.
        hsv.h = std::clamp((local.x - l.hue.x) / std::max(1e-3f, l.hue.z - l.hue.x), 0.f, 0.9999f);
        break;
    case Part::Swatch:
        // Swatches answer the press alone; dragging across the row changes nothing.
        if (begin && !swatches.empty()) {
            float cell = (l.swatchRow.z - l.swatchRow.x) / float(swatches.size());
            // inside accepts the right edge, where the division can yield swatches.size(), so the
            // index is clamped to the last swatch.
            int i = std::clamp(int((local.x - l.swatchRow.x) / cell), 0, int(swatches.size()) - 1);
            hsv = RgbToHsv(swatches[size_t(i)]);
        }
        break;
    case Part::None: break;
    }
    // Compares hue, saturation and value, not the colour: on a grey, moving the hue raises the
    // event though the RGB result is the same.
    if (hsv.h != before.h || hsv.s != before.s || hsv.v != before.v)
        onValueChanged.Invoke(CurrentColor());
}

void ColorPicker::OnPointerDown(PointerEventData& e)
{
    Pick(e, true);
}

void ColorPicker::OnDrag(PointerEventData& e)
{
    Pick(e, false);
}

} // namespace vt::ui
