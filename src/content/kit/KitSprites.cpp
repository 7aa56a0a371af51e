/*
 * Draws the kit's basic shapes pixel by pixel on the CPU and turns them into sprites. A picture
 * starts solid white and the shape is written only into its alpha, from the distance to an edge.
 * KitSprites::Get builds the whole set on its first call and hands out the same set afterwards.
 * The text size for each role and the conversion of icon code points to strings are here too.
 */
#include "content/kit/KitSprites.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Theme.h"
#include "engine/ui/Font.h"

namespace vt::kit {

namespace {

// Negative inside, zero on the edge, positive outside, in pixels. The callers turn this distance
// straight into edge coverage.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r)
{
    // Signed distance from a point (relative to the centre) to a rounded box of half size h.
    float qx = std::abs(px) - (hx - r), qy = std::abs(py) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    float inside = std::min(std::max(qx, qy), 0.f);
    return outside + inside - r;
}

// Colour stays white even where alpha becomes 0, so linear filtering brings no dark fringe into
// soft edges.
Image White(int w, int h)
{
    Image img;
    img.width = w;
    img.height = h;
    img.channels = 4;
    img.pixels.assign(size_t(w) * h * 4, 255);
    return img;
}

// Clamps before scaling, so callers may pass values outside 0 to 1; 0.5 is stored as 128. x and y
// are not checked and must lie inside the picture.
void SetAlpha(Image& img, int x, int y, float a)
{
    img.pixels[(size_t(y) * img.width + x) * 4 + 3] = uint8_t(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
}

std::shared_ptr<ui::Sprite> MakeSprite(const Image& img, float border)
{
    auto tex = Texture::Create(img.width, img.height, TextureFormat::RGBA8, img.pixels.data(),
                               TextureFilter::Linear, TextureWrap::Clamp);
    return ui::Sprite::Create(tex, {border, border, border, border});
}

} // namespace

// A positive blur takes precedence, and stroke is then ignored. With both at 0 the shape is
// filled.
Image RoundedRectPicture(int width, int height, float radius, float blur, float stroke)
{
    Image img = White(width, height);
    // With a blur, the box is inset so that the fade ends inside the picture.
    const float hx = width * 0.5f - blur, hy = height * 0.5f - blur;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The added 0.5 samples pixel centres, which keeps the shape symmetric.
            float d = RoundedBoxDistance(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f, hx, hy, radius);
            float a;
            if (blur > 0) {
                // Darkest under the box, fading out over `blur` pixels past its edge.
                float t = std::clamp((d + blur * 0.35f) / (blur * 1.35f), 0.f, 1.f);
                // Smoothstep: full alpha until 0.35 * blur inside the edge, about 0.83 on the edge
                // itself, and 0 at blur pixels outside.
                a = 1 - t * t * (3 - 2 * t);
            } else if (stroke > 0) {
                // The band lies inside the edge, from d = 0 to d = -stroke, with half coverage at
                // both limits.
                a = std::clamp(0.5f - d, 0.f, 1.f) * std::clamp(0.5f + d + stroke, 0.f, 1.f);
            } else {
                a = std::clamp(0.5f - d, 0.f, 1.f);
            }
            SetAlpha(img, x, y, a);
        }
    return img;
}

Image RingPicture(int size, float thickness)
{
    Image img = White(size, size);
    // The one-pixel margin keeps the softened outer edge inside the picture. Size 256 with
    // thickness 30 gives radii 127 and 97.
    const float c = size * 0.5f, outer = c - 1.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float a =
                std::clamp(outer - r + 0.5f, 0.f, 1.f) * std::clamp(r - (outer - thickness) + 0.5f, 0.f, 1.f);
            SetAlpha(img, x, y, a);
        }
    return img;
}

const KitSprites& KitSprites::Get()
{
    static const KitSprites sprites = [] {
        KitSprites s;
        // Two corners plus 8 pixels, which leaves a middle strip between the borders to stretch.
        const int side = kCornerPixels * 2 + 8;
        s.rounded = MakeSprite(RoundedRectPicture(side, side, kCornerPixels), kCornerPixels);
        s.roundedStroke =
            MakeSprite(RoundedRectPicture(side, side, kCornerPixels, 0, kStrokePixels), kCornerPixels);
        // The blur inset is added back here, so the box casting the shadow is as large as the
        // rounded one, and the border covers fade and corner together.
        const int shadowSide = (kCornerPixels + kShadowPixels) * 2 + 8;
        s.shadow = MakeSprite(RoundedRectPicture(shadowSide, shadowSide, kCornerPixels, kShadowPixels),
                              kCornerPixels + kShadowPixels);
        // A radius of half the side makes the box a circle.
        s.disc =
            MakeSprite(RoundedRectPicture(kDiscPixels, kDiscPixels, kDiscPixels * 0.5f), kDiscPixels * 0.5f);
        s.discStroke =
            MakeSprite(RoundedRectPicture(kDiscPixels, kDiscPixels, kDiscPixels * 0.5f, 0, kStrokePixels),
                       kDiscPixels * 0.5f);
        s.ring = MakeSprite(RingPicture(256, 30), 0);
        Image fade = White(4, 256);
        // Dividing by 255 makes the last row exactly transparent, while row 0 is opaque.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 4; ++x)
                SetAlpha(fade, x, y, 1.f - y / 255.f);
        s.fadeDown = MakeSprite(fade, 0);
        return s;
    }();
    return sprites;
}

TypeSize TypeOf(TextRole role)
{
    switch (role) {
    case TextRole::Title: return {40, 24, true};
    case TextRole::Heading: return {30, 20, true};
    case TextRole::Body: return {24, 16, false};
    case TextRole::Caption: return {19, 14, false};
    case TextRole::Button: return {28, 18, true};
    case TextRole::Number: return {34, 20, true};
    }
    // Reached only by a value outside the enum, which gets the Body sizes.
    return {24, 16, false};
}

std::string Icon::Text(uint32_t icon)
{
    return ui::EncodeUtf8(icon);
}

} // namespace vt::kit
