// The popups that choose how the aircraft is flown: big buttons with a pictogram and a name.
#include "content/popups/PopupContent.h"
#include "content/popups/PopupParts.h"
#include "content/popups/SettingsPictures.h"
#include "engine/scene/Resources.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/ControlPopups.h"

namespace vt::content {

using namespace kit;

namespace {

// Builds the widget trees of four popups for choosing or calibrating the controls, and registers
// each builder as a template. Three of them share ChoiceRow and ChoiceButton, so their buttons and
// their heights rest on the same constants. A builder sets up a PopupBuilder, attaches the popup
// component, then adds its rows from the top down. Texts arrive either through Localise here or
// later through the label pointers kept in the popup's fields. No button object is stored in a
// field here, so the object names are what tells the buttons apart and should not be changed
// lightly.
constexpr float kChoiceHeight = 190; // a choice button: pictogram over its name
/// A popup of a title and one row of choices, with nothing left over below them.
constexpr float kChoicesPopupHeight =
    2 * Metrics::Padding + Metrics::IconButtonSize + Metrics::Gap + kChoiceHeight;

/// A tall rounded button with a pictogram (or an icon) over its name; returns the name's label.
ui::Text* ChoiceButton(PopupBuilder::Row& row, const std::string& name,
                       const std::shared_ptr<ui::Sprite>& picture, uint32_t icon, Tone tone = Tone::Quiet)
{
    // Anything but Quiet counts as primary, so a Success tone would get the same accent fill and
    // light-on-accent text as Primary.
    bool primary = tone != Tone::Quiet;
    ui::Image* panel = Panel(row.rect().transform(), name, PanelStyle::Raised, Metrics::CardRadius, primary);
    if (primary)
        panel->color = Palette::Accent;
    Object& button = panel->object();
    Prefer(*panel->GetComponent<ui::RectTransform>(), 0, kChoiceHeight, 1);
    auto* control = button.AddComponent<MyButton>();
    control->targetGraphic = panel;
    Color ink = primary ? Palette::TextOnAccent : Palette::Accent;
    ui::Text* label = Label(button.transform, "Label", "", TextRole::Button, ui::TextAnchor::MiddleCenter,
                            primary ? Palette::TextOnAccent : Palette::Text);
    label->settings.wrap = false;
    auto* rt = label->GetComponent<ui::RectTransform>();
    // The label hangs from the bottom edge: it is 28 units narrower than the button and covers the
    // heights 14 to 66 above that edge. The picture or icon must end above 66.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({-28, 52});
    rt->SetAnchoredPosition({0, 14});
    auto* look = button.AddComponent<ButtonLook>();
    look->control = control;
    // The label and the pictogram are both listed with the ButtonLook, so whatever is added to the
    // button later has to be listed there too if it is to count as its content.
    look->content.push_back(label);
    // A picture takes precedence and the icon is then ignored, which is why callers with a sprite
    // pass 0 for the icon.
    if (picture) {
        ui::RectTransform* holder = Node(button.transform, "Picture");
        // Hung 20 below the top edge, the picture ends 112 down, or 78 above the bottom of a 190
        // high button, which leaves 12 units over the label.
        holder->Place({0.5f, 1}, {92, 92}, {0, -20}, Vec2f{0.5f, 1});
        auto* image = holder->object().AddComponent<ui::Image>();
        image->sprite = picture;
        image->preserveAspect = true;
        image->raycastTarget = false;
        image->color = ink;
        look->content.push_back(image);
    } else {
        ui::Text* glyph = Label(button.transform, "Icon", Icon::Text(icon), TextRole::Title,
                                ui::TextAnchor::MiddleCenter, ink);
        glyph->settings.style = ui::FontStyle::Icons;
        glyph->settings.bold = false;
        glyph->settings.fontSize = glyph->settings.maxSize = 72;
        // The icon's box is a little larger than the picture's: it runs from 14 to 114 below the
        // top edge and so still clears the label by 10 units.
        glyph->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {100, 100}, {0, -14}, Vec2f{0.5f, 1});
        look->content.push_back(glyph);
    }
    return label;
}

// The row takes the height of its choice buttons, the same figure that kChoicesPopupHeight counts
// on. A row of another height would leave a gap or overflow the popup.
PopupBuilder::Row ChoiceRow(PopupBuilder& ui)
{
    PopupBuilder::Row row = ui.ButtonRow();
    Prefer(row.rect(), -1, kChoiceHeight);
    return row;
}

void BuildTutorialSimulation(Object& root)
{
    PopupBuilder ui(root, {760, kChoicesPopupHeight});
    auto& popup = Popup<TutorialSimulationPopup>(root);
    popup.titleText = TitleRow(ui, false);
    // The title is a button that shows nothing: six taps on it skip every lesson.
    ui::RectTransform* secret = Node(*popup.titleText->object().transform.parent(), "TitleButton");
    // The node lies in the title's own parent and is added after the title, so it covers the whole
    // title row. The clear image gives the button a surface to be hit without showing anything.
    secret->Stretch();
    auto* area = secret->object().AddComponent<ui::Image>();
    area->color = Color::Clear();
    secret->object().AddComponent<MyButton>()->targetGraphic = area;
    PopupBuilder::Row row = ChoiceRow(ui);
    // These two labels stay empty here and are kept in the popup's fields, unlike the localised
    // choices of the other popups.
    popup.normal = ChoiceButton(row, "NormalMode", nullptr, Icon::Flight, Tone::Primary);
    popup.simulation = ChoiceButton(row, "SimulationMode", nullptr, Icon::Speed);
}

// Offers the three touch schemes; the keyboard is a choice of the in-game menu alone. The labels
// are localised on the spot, so the popup component keeps just its title.
void BuildTutorialControlSelect(Object& root)
{
    PopupBuilder ui(root, {900, kChoicesPopupHeight});
    auto& popup = Popup<TutorialControlSelect>(root);
    popup.titleText = TitleRow(ui, false);
    PopupBuilder::Row row = ChoiceRow(ui);
    Localise(ChoiceButton(row, "ArrowsButton", SteeringSprite(InputOptions::Arrows), 0), TextIds::Arrows);
    Localise(ChoiceButton(row, "TiltButton", SteeringSprite(InputOptions::Tilt), 0), TextIds::Tilt);
    Localise(ChoiceButton(row, "JoystickButton", SteeringSprite(InputOptions::Joystick), 0),
             TextIds::Joystick);
}

// The tilt picture is a plain image in its own row, not a choice button, so this popup has a fixed
// height instead of kChoicesPopupHeight. Both body texts are left for the popup to fill.
void BuildCalibrateTilt(Object& root)
{
    PopupBuilder ui(root, {720, 420});
    auto& popup = Popup<CalibrateTiltPopup>(root);
    ui::RectTransform* pictureRow = FixedRow(ui, "Picture", 96);
    ui::RectTransform* holder = Node(pictureRow->transform(), "Tilt");
    holder->Place({0.5f, 0.5f}, {96, 96});
    auto* image = holder->object().AddComponent<ui::Image>();
    image->sprite = SteeringSprite(InputOptions::Tilt);
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Palette::Accent;
    popup.mainText = ui.Body();
    popup.mainText->color = Palette::Text;
    popup.secondText = ui.Body();
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "CalibrateButton", TextIds::Calibrate);
}

void BuildInGameMenu(Object& root)
{
    // The choices, then the row of the hangar and resume, with nothing left over below.
    PopupBuilder ui(root, {1080, kChoicesPopupHeight + Metrics::Gap + Metrics::ButtonHeight});
    // The component is attached but none of its fields is set: the texts of this popup are all
    // localised below.
    Popup<InGameMenuPopup>(root);
    Localise(TitleRow(ui, false), TextIds::ChooseControl);
    PopupBuilder::Row schemes = ChoiceRow(ui);
    Localise(ChoiceButton(schemes, "KeyBoardButton", SteeringSprite(InputOptions::Keyboard), 0),
             TextIds::Keyboard);
    Localise(ChoiceButton(schemes, "ArrowsButton", SteeringSprite(InputOptions::Arrows), 0), TextIds::Arrows);
    Localise(ChoiceButton(schemes, "TiltButton", SteeringSprite(InputOptions::Tilt), 0), TextIds::Tilt);
    Localise(ChoiceButton(schemes, "JoystickButton", SteeringSprite(InputOptions::Joystick), 0),
             TextIds::Joystick);
    PopupBuilder::Row actions = ui.ButtonRow();
    LocalisedButton(actions, "GarageButton", TextIds::Garage, Tone::Quiet);
    LocalisedButton(actions, "ResumeButton", TextIds::Continue);
}

} // namespace

void RegisterControlPopups()
{
    // The keys do not follow one pattern: the first two lack the Popup ending that the other two
    // have. Code that asks for a template must use the key exactly as spelled here.
    Resources::RegisterTemplate("Popups/TutorialSimulation", BuildTutorialSimulation);
    Resources::RegisterTemplate("Popups/TutorialControlSelect", BuildTutorialControlSelect);
    Resources::RegisterTemplate("Popups/CalibrateTiltPopup", BuildCalibrateTilt);
    Resources::RegisterTemplate("Popups/InGameMenuPopup", BuildInGameMenu);
}

} // namespace vt::content
