#pragma once
// A scroll view: drag its content (or use the wheel) inside a viewport, with inertia after the
// finger lifts, clamped or springing back at the ends. Put a RectMask2D on the viewport so that
// the content is clipped to it.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace vt::ui {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    Handle<RectTransform> content;
    /// The visible window; the scroll view's own rectangle when not set.
    Handle<RectTransform> viewport;
    bool horizontal = false, vertical = true;
    Movement movementType = Movement::Clamped;
    float elasticity = 0.1f; // seconds to spring back (elastic)
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 30;    // units per wheel step
    Vec2f velocity{0, 0};            // units per second
    Event<Vec2f> onValueChanged;

    /// 0..1 on each axis: x 0 at the left end, y 1 at the top end.
    Vec2f normalizedPosition();
    void SetNormalizedPosition(Vec2f p);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    /// How far the content must move to be back within its bounds (zero when it is).
    Vec2f CalculateOffset(Vec2f delta) const;
    void SetContentPosition(Vec2f p);
    bool dragging = false;
    Vec2f pointerStart{0, 0}, contentStart{0, 0}, prevPosition{0, 0};
    bool hasPrev = false;
};

} // namespace vt::ui
