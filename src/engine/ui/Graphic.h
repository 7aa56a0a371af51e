#pragma once
// Things the interface draws: the Graphic base (a colour, a tint from its control, whether it
// catches the pointer), pictures cut from textures (Sprite), Image (simple, nine-sliced or
// filled), RawImage, and the Painter that turns their rectangles into Draw2D quads.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace vt {
class Texture;
}

namespace vt::ui {

/// A picture within a texture. `uv` is (u0, v0, u1, v1) with v0 at the top row; `border` gives
/// the nine-slice margins in the picture's pixels as (left, bottom, right, top).
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec4f uv{0, 0, 1, 1};
    Vec2f pixelSize{0, 0};
    Vec4f border{0, 0, 0, 0};
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec4f border = {0, 0, 0, 0});
};

/// A vertex of a painter's shape, in the graphic's local units.
struct PaintVertex {
    Vec2f position;
    Vec2f uv;
    Color color;
};

/// Draws a graphic's shapes: local units through the graphic's screen matrix, with the clip of
/// the masks above it and the alpha of its canvas groups.
class Painter {
public:
    Painter(Draw2D& draw, const ScreenMatrix& matrix, const ClipRect& clip, float alpha)
        : target(draw), toScreen(matrix), clipRect(clip), groupAlpha(alpha)
    {
    }
    /// A rectangle (local x0, y0 lower-left to x1, y1 upper-right) with texture coordinates
    /// (u0, v0 top-left to u1, v1 bottom-right).
    void Quad(const Texture* texture, Draw2DMode mode, Vec4f rect, Vec4f uv, const Color& color);
    /// A quad with a colour at each corner: lower-left, upper-left, upper-right, lower-right.
    void GradientQuad(Vec4f rect, const Color (&colors)[4]);
    void Triangles(const Texture* texture, Draw2DMode mode, const std::vector<PaintVertex>& vertices);
    float alpha() const { return groupAlpha; }
    const ScreenMatrix& matrix() const { return toScreen; }
    Draw2D& draw() { return target; }

private:
    Vertex2D ToScreen(Vec2f p, Vec2f uv, const Color& c) const;
    Draw2D& target;
    ScreenMatrix toScreen;
    ClipRect clipRect;
    float groupAlpha;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Catches the pointer: a raycast target blocks whatever lies under it.
    bool raycastTarget = true;
    /// Set by the control that owns this graphic (pressed, disabled...); multiplies `color`.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    /// Draws into the rectangle given in local units.
    virtual void Paint(Painter& painter, const Rect& rect) = 0;
    /// Whether a local point hits this graphic (the rectangle by default).
    virtual bool HitTest(Vec2f local, const Rect& rect) const { return rect.Contains(local); }
    Color DrawColor(float groupAlpha) const;

    void Awake() override;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts: horizontal Left/Right, vertical Bottom/Top, radial Bottom/Right/Top/Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
namespace RadialOrigin {
constexpr int Bottom = 0, Right = 1, Top = 2, Left = 3;
}

/// A picture, plain colour without a sprite.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    /// Sprite pixels per canvas unit for the slice margins (2 draws a 48-pixel corner 24 units wide).
    float pixelsPerUnit = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1; // 0..1
    int fillOrigin = 0;   // see FillOrigin and RadialOrigin
    bool fillClockwise = true;

    void Paint(Painter& painter, const Rect& rect) override;

private:
    void PaintSimple(Painter& p, Vec4f r, const Color& c);
    void PaintSliced(Painter& p, Vec4f r, const Color& c);
    void PaintFilled(Painter& p, Vec4f r, const Color& c);
};

/// A whole texture (or a part of it by `uvRect`: x, y, width, height in 0..1).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Vec4f uvRect{0, 0, 1, 1};
    void Paint(Painter& painter, const Rect& rect) override;
};

} // namespace vt::ui
