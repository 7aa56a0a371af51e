#pragma once
// A rectangle laid out inside its parent's rectangle by anchors, for the interface. It keeps the
// object's Transform in step: the local position of the Transform is the pivot's place in the
// parent's rectangle, and a Transform moved by other code (a drag, a tween) moves the anchored
// position with it. Units are canvas units (the 1280x720 reference layout), x right, y up;
// a rectangle's origin is its pivot.
#include <array>
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt::ui {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: the lower-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2f center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2f p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// An axis-aligned rectangle on screen in pixels, origin at the top-left, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2f center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2f p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

/// A 2D affine map from a rectangle's local units to screen pixels (y down).
struct ScreenMatrix {
    // screen = (a*x + c*y + e, b*x + d*y + f)
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec2f Apply(Vec2f p) const { return {float(a * p.x + c * p.y + e), float(b * p.x + d * p.y + f)}; }
    /// Local point under a screen point; false when the map is degenerate (zero scale).
    bool Invert(Vec2f screen, Vec2f& local) const;
};

class RectTransform : public Component {
public:
    Vec2f anchorMin() const { return aMin; }
    Vec2f anchorMax() const { return aMax; }
    Vec2f pivot() const { return piv; }
    Vec2f anchoredPosition() const { return anchored; }
    Vec2f sizeDelta() const { return delta; }
    void SetAnchorMin(Vec2f v);
    void SetAnchorMax(Vec2f v);
    void SetAnchors(Vec2f min, Vec2f max);
    void SetPivot(Vec2f v);
    void SetAnchoredPosition(Vec2f v);
    void SetSizeDelta(Vec2f v);
    /// Sets the size along the anchors as they are (keeps a stretched side stretched).
    void SetSize(Vec2f size);
    /// Stretches to the parent with margins in units (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Anchors and pivot at one point of the parent (0..1 each), at an offset.
    void Place(Vec2f anchor, Vec2f size, Vec2f offset = {0, 0}, std::optional<Vec2f> pivot = std::nullopt);

    /// This rectangle in its own units, relative to its pivot.
    Rect rect() const;
    Vec2f size() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The same corners on screen, pixels, y down.
    std::array<Vec2f, 4> ScreenCorners() const;
    /// The smallest screen rectangle holding the corners.
    ScreenRect ScreenRectangle() const;
    ScreenMatrix LocalToScreen() const;
    /// The local point under a screen pixel; false when the rectangle has no area on screen.
    bool ScreenToLocal(Vec2f screenPoint, Vec2f& local) const;

    RectTransform* parentRect() const;
    /// The root canvas that draws this rectangle, or null when it is on none.
    Canvas* canvas() const;

    /// Writes the pivot's place into the Transform, first taking in any move made to the Transform
    /// by other code since the last write.
    void Apply();

    void Awake() override;

private:
    Vec2f aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f}, piv{0.5f, 0.5f};
    Vec2f anchored{0, 0}, delta{100, 100};
    Vec3 lastWritten{0};
    bool written = false;
};

} // namespace vt::ui
