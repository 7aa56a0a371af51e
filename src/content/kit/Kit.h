#pragma once
// The kit that every screen and popup is built from: panel, button, icon button, slider, gauge,
// card and top bar, with labels, text fields, scroll lists and toggles beside them. Each maker
// puts a finished control under a parent and returns its parts; the caller places it (with
// RectTransform::Place or Stretch) or lets a layout group do so. Buttons are named, because
// screens and popups tell their buttons apart by the object's name, and are the game's buttons
// (MyButton), so that the button hub hears them.
#include <string>
#include <vector>

#include "content/kit/Theme.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/TextIds.h"

namespace vt {
class World;
class Object;
class Transform;
} // namespace vt

namespace vt::kit {

/// What a button is for: the one thing to do (Primary), a side way (Quiet), a loss (Danger),
/// a gain (Success).
enum class Tone { Primary, Quiet, Danger, Success };
enum class PanelStyle { Surface, Raised, Sunken };

/// A soft shadow under its rectangle, drawn before the graphics after it on the same object.
class DropShadow : public ui::Image {
public:
    float spread = Metrics::ShadowSpread; // units beyond the rectangle
    Vec2f offset{0, -Metrics::ShadowDrop};
    void Paint(ui::Painter& painter, const ui::Rect& rect) override;
};

/// A canvas for screens or popups: overlay, 1280x720 reference, whole layout always visible.
ui::Canvas* MakeCanvas(World& world, const std::string& name, int sortingOrder = 0);
/// An empty rectangle under a parent.
ui::RectTransform* Node(Transform& parent, const std::string& name);

ui::Text* Label(Transform& parent, const std::string& name, const std::string& text,
                TextRole role = TextRole::Body, ui::TextAnchor align = ui::TextAnchor::MiddleLeft,
                Color color = Palette::Text);

/// A rounded panel with a shadow.
ui::Image* Panel(Transform& parent, const std::string& name, PanelStyle style = PanelStyle::Surface,
                 float radius = Metrics::PanelRadius, bool shadow = true);

struct ButtonParts {
    ui::Button* button = nullptr;
    ui::Image* background = nullptr;
    ui::Text* label = nullptr;
    ui::Text* icon = nullptr;
};
/// Keeps a button's label and icon in step with its state: dimmed while disabled, and the
/// whole button sinks a little while pressed.
class ButtonLook : public Component {
public:
    Handle<ui::Selectable> control;
    std::vector<Handle<ui::Graphic>> content;
    void Update() override;
};

/// A pill button with a label and, when given, an icon before it.
ButtonParts MakeButton(Transform& parent, const std::string& name, const std::string& label,
                       Tone tone = Tone::Primary, uint32_t icon = 0);
/// A round button with an icon only.
ButtonParts IconButton(Transform& parent, const std::string& name, uint32_t icon, Tone tone = Tone::Quiet);
/// Room under a round button for its caption, and the caption's width, units: a row or column of
/// captioned buttons leaves this much between them.
constexpr float kIconCaptionHeight = 26;
constexpr float kIconCaptionWidth = 120;
/// Hangs a caption in the player's language under a round button; it shrinks to fit its width.
ui::Text* CaptionUnder(ButtonParts& button, TextIds key);

struct SliderParts {
    ui::Slider* slider = nullptr;
    ui::Image* fill = nullptr;
    ui::Image* knob = nullptr;
};
SliderParts MakeSlider(Transform& parent, const std::string& name, float minValue = 0, float maxValue = 1,
                       float value = 0.5f);

struct GaugeParts {
    ui::Image* fill = nullptr; // radial; its fillAmount is the reading
    ui::Text* value = nullptr;
    ui::Text* caption = nullptr;
    void Set(float fraction, const std::string& valueText);
};
GaugeParts Gauge(Transform& parent, const std::string& name, const std::string& caption, float fraction,
                 const std::string& valueText, Color color = Palette::Accent);

struct CardParts {
    ui::Image* panel = nullptr;
    ui::Text* icon = nullptr;
    ui::Text* title = nullptr;
    ui::Text* body = nullptr;
    ui::Button* button = nullptr; // the whole card is pressable
};
CardParts Card(Transform& parent, const std::string& name, const std::string& title, const std::string& body,
               uint32_t icon = 0);

struct TopBarParts {
    ui::RectTransform* bar = nullptr;
    ButtonParts back;
    ui::Text* title = nullptr;
    ui::RectTransform* chips = nullptr; // a row at the right end
    /// A money or score readout at the right end: an icon and a number.
    ui::Text* AddChip(const std::string& name, uint32_t icon, const std::string& value,
                      Color iconColor = Palette::Gold);
};
/// A bar across the top of the screen with a back button, a title and readouts.
TopBarParts TopBar(Transform& parent, const std::string& title, const std::string& backName = "BackButton");

struct InputParts {
    ui::InputField* field = nullptr;
    ui::Text* text = nullptr;
    ui::Text* placeholder = nullptr;
};
InputParts MakeInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                          int characterLimit = 0);

struct ListParts {
    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* content = nullptr; // add rows here; they stack downwards
};
ListParts ScrollList(Transform& parent, const std::string& name, float spacing = Metrics::Gap * 0.75f);

struct ToggleParts {
    ui::Toggle* toggle = nullptr;
    ui::Text* label = nullptr;
};
ToggleParts MakeToggle(Transform& parent, const std::string& name, const std::string& label, bool on);

ui::ColorPicker* MakeColorPicker(Transform& parent, const std::string& name);

/// Gives a child of a layout group its size: preferred width and height (negative leaves it).
void Prefer(ui::RectTransform& rt, float width, float height, float flexibleWidth = -1);

/// Builds the inside of a popup from the top down: a column of titles, texts and rows of buttons.
class PopupBuilder {
public:
    /// A centred panel of that size on the canvas, with a darkened backdrop behind.
    PopupBuilder(Transform& canvas, const std::string& name, Vec2f size);
    /// The same inside an object that is already the popup (a popup template's root).
    PopupBuilder(Object& root, Vec2f size);
    ui::Text* Title(const std::string& text = {});
    ui::Text* Body(const std::string& text = {});
    class Row {
    public:
        explicit Row(ui::RectTransform& row) : row(&row) {}
        /// A button that fills its share of the row; returns its label.
        ui::Text* Button(const std::string& name, Tone tone = Tone::Primary, const std::string& label = {});
        ui::RectTransform& rect() { return *row; }

    private:
        ui::RectTransform* row;
    };
    Row ButtonRow();
    ui::RectTransform& panel() { return *panelRect; }
    Transform& column() { return columnRect->transform(); }

private:
    ui::RectTransform* panelRect = nullptr;
    ui::RectTransform* columnRect = nullptr;
};

} // namespace vt::kit
