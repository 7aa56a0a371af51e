/*
 * Keeps a value between two bounds and shows it through the anchors of a fill and a handle. A
 * press or drag becomes a fraction of the track, then a value; SetValue is the one place that
 * stores it, redraws and raises the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace vt::ui {

void Slider::Start()
{
    SetValue(current, false);
}

float Slider::normalizedValue() const
{
    // Equal bounds leave no range to divide by.
    if (maxValue == minValue)
        return 0;
    return float(Mathf::InverseLerp(minValue, maxValue, current));
}

void Slider::SetNormalizedValue(float t, bool notify)
{
    SetValue(float(Mathf::Lerp(minValue, maxValue, t)), notify);
}

void Slider::SetValue(float v, bool notify)
{
    // The bounds may be given in reverse, such as 10 to 0, but std::clamp needs the lower one
    // first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    bool changed = v != current;
    current = v;
    // Runs even when the value is unchanged, because the bounds or the direction may have changed
    // since the last call. Start relies on this to place the parts.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(current);
}

void Slider::UpdateVisuals()
{
    float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2f mn = fill->anchorMin(), mx = fill->anchorMax();
        // Only the anchors along the slider's axis change. At t = 0.3 a left-to-right fill spans 0
        // to 0.3; reversed, it spans 0.7 to 1 and the handle stands at 0.7.
        mn[axis] = reversed ? 1 - t : 0;
        mx[axis] = reversed ? 1 : t;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* knob = handleRect.Get()) {
        Vec2f mn = knob->anchorMin(), mx = knob->anchorMax();
        mn[axis] = mx[axis] = reversed ? 1 - t : t;
        knob->SetAnchors(mn, mx);
    }
}

void Slider::FromPointer(const PointerEventData& e)
{
    // The track is the handle's parent when there is a handle, else the slider itself.
    RectTransform* track = nullptr;
    // Handle and fill are anchored within their parent, so measuring the pointer in that same
    // rectangle puts them where the pointer is.
    if (RectTransform* knob = handleRect.Get())
        track = knob->parentRect();
    else if (RectTransform* fill = fillRect.Get())
        track = fill->parentRect();
    if (!track)
        track = object().GetComponent<RectTransform>();
    Vec2f local;
    if (!track || !track->ScreenToLocal(e.position, local))
        return;
    Rect r = track->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // r.x is the track's left edge relative to its pivot. On a centred track 200 wide, a pointer
    // at 50 gives (50 + 100) / 200 = 0.75, or 0.25 once reversed. The small floor avoids dividing
    // by zero on an empty track.
    float t =
        horizontal ? (local.x - r.x) / std::max(r.width, 1e-6f) : (local.y - r.y) / std::max(r.height, 1e-6f);
    t = std::clamp(t, 0.f, 1.f);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    // The base handler records the press and shows the Pressed tint; the value then jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable())
        FromPointer(e);
}

} // namespace vt::ui
