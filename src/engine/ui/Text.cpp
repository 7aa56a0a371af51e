/*
 * Lays out a string inside its rectangle and draws it as textured quads from the shared glyph
 * atlas. Layout keeps its last result and redoes it when the text, settings, colour, rectangle
 * size or screen scale changes; painting and the caret both read that result.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace vt::ui {

namespace {
// Decides whether a cached layout may be reused, so a new setting that affects layout must be
// compared here too, or changing it would leave the old glyphs on show.
bool SameSettings(const TextSettings& a, const TextSettings& b)
{
    return a.fontSize == b.fontSize && a.bold == b.bold && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.color == b.color && a.style == b.style;
}
} // namespace

float Text::PixelScale() const
{
    // Pixels per local unit along x, so glyphs are rasterised at their size on screen.
    RectTransform* rt = rectTransform();
    if (!rt)
        return 1;
    ScreenMatrix m = rt->LocalToScreen();
    // This is the length on screen of one local x unit, so rotation does not alter it: a = 3 and b
    // = 4 give 5. A scale near zero falls back to 1.
    float s = float(std::sqrt(m.a * m.a + m.b * m.b));
    return s > 1e-4f ? s : 1;
}

const TextLayoutResult& Text::Layout()
{
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float scale = PixelScale();
    TextSettings st = settings;
    // The colour is part of the laid-out glyphs, so a new one forces a new layout. The tint is
    // not; Paint multiplies it in, and fading a control costs no relayout.
    st.color = color;
    if (cachedText != content || !SameSettings(cachedSettings, st) || cachedW != r.width ||
        cachedH != r.height || std::abs(cachedScale - scale) > 1e-4f) {
        cached = LayoutText(content, st, r.width, r.height, scale);
        cachedText = content;
        cachedSettings = st;
        cachedW = r.width;
        cachedH = r.height;
        cachedScale = scale;
    }
    // The reference points at the cache, so its contents change when a later call lays the text
    // out again.
    return cached;
}

// Measures afresh for the given wrap width and leaves the cache alone.
Vec2f Text::PreferredSize(float wrapWidth) const
{
    return PreferredTextSize(content, settings, wrapWidth, PixelScale());
}

Vec3f Text::CaretPosition()
{
    const TextLayoutResult& l = Layout();
    Rect r = rectTransform()->rect();
    // Layout space is y down from the top edge.
    return {r.x + l.caretX, r.yMax() - l.caretY - l.caretHeight, l.caretHeight};
}

void Text::Paint(Painter& p, const Rect& rect)
{
    const TextLayoutResult& l = Layout();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const Texture* tex = atlas.texture();
    const float aw = float(atlas.width()), ah = float(atlas.height());
    auto drawAll = [&](Vec2f offset, const Color* forced) {
        for (const LaidGlyph& g : l.glyphs) {
            const Glyph& gl = g.font->GetGlyph(g.character, g.pixelSize);
            float x0 = rect.x + g.x + offset.x;
            // Layout y runs down from the top edge and the rectangle's y runs up, so y1 is the
            // glyph's top and its height is subtracted for the bottom.
            float y1 = rect.yMax() - g.y + offset.y;
            Vec4f quad{x0, y1 - g.height, x0 + g.width, y1};
            // Atlas pixels are divided by the atlas size to give texture coordinates from 0 to 1.
            Vec4f uv{gl.atlasX / aw, gl.atlasY / ah, (gl.atlasX + gl.width) / aw,
                     (gl.atlasY + gl.height) / ah};
            Color c = forced ? *forced : g.color * tint;
            p.Quad(tex, Draw2DMode::Alpha, quad, uv, c);
        }
    };
    if (shadowColor.a > 0) {
        Color sc = shadowColor;
        // The shadow fades with its text: alphas of 0.5 for the shadow, 0.8 for the colour and 0.5
        // for the tint give 0.2. It is drawn first so that the glyphs cover it, and in one colour
        // even where the glyphs differ.
        sc.a *= color.a * tint.a;
        drawAll(shadowOffset, &sc);
    }
    drawAll({0, 0}, nullptr);
}

} // namespace vt::ui
