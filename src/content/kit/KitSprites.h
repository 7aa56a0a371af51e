#pragma once
// The kit's pictures, drawn in code once and shared: rounded rectangles, their soft shadows and
// outlines, discs and rings. All are white, so an image's colour paints them.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace vt::kit {

struct KitSprites {
    /// A rounded rectangle with corners of kCornerPixels, nine-sliced.
    std::shared_ptr<ui::Sprite> rounded;
    /// Its outline, kStrokePixels wide.
    std::shared_ptr<ui::Sprite> roundedStroke;
    /// A soft shadow of the rounded rectangle: the blur reaches kShadowPixels outside its edge.
    std::shared_ptr<ui::Sprite> shadow;
    /// A disc, nine-sliced so that any rectangle becomes a pill.
    std::shared_ptr<ui::Sprite> disc;
    /// The disc's outline, for pill-shaped borders.
    std::shared_ptr<ui::Sprite> discStroke;
    /// A ring for gauges.
    std::shared_ptr<ui::Sprite> ring;
    /// Top to bottom fades, for bars and backdrops.
    std::shared_ptr<ui::Sprite> fadeDown;

    static constexpr int kCornerPixels = 48;
    static constexpr int kStrokePixels = 4;
    static constexpr int kShadowPixels = 40;
    static constexpr int kDiscPixels = 128;

    static const KitSprites& Get();
};

/// The picture of a rounded rectangle of `size` pixels with corners of `radius`, coverage
/// in alpha; `blur` softens the edge over that many pixels, `stroke` keeps only an outline.
Image RoundedRectPicture(int width, int height, float radius, float blur = 0, float stroke = 0);
/// A ring of outer radius size/2 and the given thickness, pixels.
Image RingPicture(int size, float thickness);

} // namespace vt::kit
