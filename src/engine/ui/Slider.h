#pragma once
// A slider: press or drag anywhere on its track to set a value between two bounds. The fill
// stretches from the start to the value, and the handle stands at the value.
#include "engine/ui/Selectable.h"

namespace vt::ui {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    /// The part that stretches from the start to the value, and the knob; both children of the
    /// slider's area (any rectangle inside the slider).
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Start() override;

private:
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float current = 0;
};

} // namespace vt::ui
