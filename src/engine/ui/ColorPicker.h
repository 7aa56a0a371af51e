#pragma once
// A colour picker drawn in one graphic: a saturation-value square above a hue bar, and a row of
// ready-made swatches under them. Pressing or dragging in any part picks.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace vt::ui {

/// Hue in 0..1 (a full turn), saturation and value in 0..1.
struct Hsv {
    float h = 0, s = 0, v = 1;
};
Hsv RgbToHsv(const Color& c);
Color HsvToRgb(const Hsv& hsv, float alpha = 1);

class ColorPicker : public Graphic, public IPointerDownHandler, public IDragHandler {
public:
    ColorPicker();
    /// Units: the hue bar's height, the swatch row's height and the gaps between the parts.
    float hueBarHeight = 36;
    float swatchHeight = 48;
    float gap = 14;
    std::vector<Color> swatches;
    Event<Color> onValueChanged;

    Color CurrentColor() const { return HsvToRgb(hsv); }
    Hsv hsvValue() const { return hsv; }
    /// Sets the picked colour without raising the event.
    void SetCurrentColor(const Color& c);
    void SetHsv(const Hsv& value);
    bool interactable = true;

    void Paint(Painter& painter, const Rect& rect) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    enum class Part { None, Square, Hue, Swatch };
    struct Layout {
        Vec4f square, hue, swatchRow; // x0, y0, x1, y1 in local units
    };
    Layout Parts(const Rect& r) const;
    void Pick(const PointerEventData& e, bool begin);
    Hsv hsv;
    Part dragging = Part::None;
};

} // namespace vt::ui
