// The settings popup: two columns of rows, each a name on the left and its control on the right
// (arrows round a value, a flag or a pictogram, or a slider).
#include "content/popups/PopupContent.h"
#include "content/popups/PopupParts.h"
#include "content/popups/SettingsPictures.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "game/popups/SettingsPopup.h"

namespace vt::content {

using namespace kit;

namespace {

// Builds the settings popup's object tree and hands the popup component the parts it works with.
// RegisterSettingsPopup stores the builder under a template path, and BuildSettingsPopup later
// fills the root it is given. Row makes the split that each setting shares; ValueRow, PictureRow
// and SliderRow put a control into it and return pointers that the builder stores in the popup's
// fields. Names and values start as empty texts, so nothing here decides the wording.
constexpr Vec2f kPanelSize{1180, 540};
constexpr float kRowGap = 14;
constexpr float kNameShare = 0.4f; // of a row's width, for the row's name

/// One row: its name, and the area for its control.
struct SettingRow {
    ui::Text* title;
    ui::RectTransform* control;
};

// The name and control areas meet at the same anchor, kNameShare, so changing that one constant
// moves both edges together and they cannot overlap.
SettingRow Row(Transform& column, const std::string& name)
{
    ui::RectTransform* row = Node(column, name);
    Prefer(*row, -1, Metrics::ButtonHeight);
    ui::Text* title = Label(row->transform(), "Name", "", TextRole::Body, ui::TextAnchor::MiddleLeft);
    title->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {kNameShare, 1});
    // With stretched anchors the size delta is added to the anchored width, so the name ends up
    // one gap narrower than its 40 percent. The left pivot below keeps its left edge on the row's
    // edge, which puts the whole gap on the right, before the control.
    title->GetComponent<ui::RectTransform>()->SetSizeDelta({-Metrics::Gap, 0});
    title->GetComponent<ui::RectTransform>()->SetPivot({0, 0.5f});
    title->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 0});
    title->settings.minSize = 15;
    ui::RectTransform* control = Node(row->transform(), "Control");
    control->SetAnchors({kNameShare, 0}, {1, 1});
    control->SetSizeDelta({0, 0});
    return {title, control};
}

/// Arrows named after the row round a space for its value; returns that space.
ui::RectTransform* Arrows(ui::RectTransform& control, const std::string& rowName)
{
    ButtonParts left = IconButton(control.transform(), "LeftArrow" + rowName + "Button", Icon::ChevronLeft);
    left.button->GetComponent<ui::RectTransform>()->Place(
        {0, 0.5f}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {0, 0}, Vec2f{0, 0.5f});
    ButtonParts right =
        IconButton(control.transform(), "RightArrow" + rowName + "Button", Icon::ChevronRight);
    right.button->GetComponent<ui::RectTransform>()->Place(
        {1, 0.5f}, {Metrics::IconButtonSize, Metrics::IconButtonSize}, {0, 0}, Vec2f{1, 0.5f});
    ui::Image* well = Panel(control.transform(), "Value", PanelStyle::Sunken, 16, false);
    // The side insets are an arrow's width plus 8, which leaves 8 units between each arrow and the
    // well.
    well->GetComponent<ui::RectTransform>()->Stretch(Metrics::IconButtonSize + 8, 6,
                                                     Metrics::IconButtonSize + 8, 6);
    well->raycastTarget = false;
    return well->GetComponent<ui::RectTransform>();
}

// The plain row name goes on to Arrows, without the "Row" suffix: "Units" gives the row "UnitsRow"
// and the button "LeftArrowUnitsButton".
ValueStructure ValueRow(Transform& column, const std::string& rowName)
{
    SettingRow row = Row(column, rowName + "Row");
    ui::RectTransform* value = Arrows(*row.control, rowName);
    ui::Text* text = Label(value->transform(), "Text", "", TextRole::Button, ui::TextAnchor::MiddleCenter,
                           Palette::Accent);
    text->GetComponent<ui::RectTransform>()->Stretch(10, 4, 10, 4);
    text->settings.wrap = false;
    text->settings.minSize = 14;
    return {row.title, text};
}

// Returns the image and passes the row's name text back through `title`, because the caller stores
// the two in separate fields.
ui::Image* PictureRow(Transform& column, const std::string& rowName, ui::Text*& title, Vec2f pictureSize,
                      Color color)
{
    SettingRow row = Row(column, rowName + "Row");
    title = row.title;
    ui::RectTransform* value = Arrows(*row.control, rowName);
    ui::RectTransform* holder = Node(value->transform(), "Picture");
    holder->Place({0.5f, 0.5f}, pictureSize);
    auto* image = holder->object().AddComponent<ui::Image>();
    // The sprite is fitted inside pictureSize in its own proportions, not stretched to the box.
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = color;
    return image;
}

SliderStructure SliderRow(Transform& column, const std::string& rowName, float minValue, float maxValue)
{
    SettingRow row = Row(column, rowName + "Row");
    SliderParts slider =
        MakeSlider(row.control->transform(), rowName + "Slider", minValue, maxValue, minValue);
    slider.slider->GetComponent<ui::RectTransform>()->Stretch(4, 0, 4, 0);
    return {row.title, slider.slider};
}

Transform& Column(Transform& parent, const std::string& name)
{
    ui::RectTransform* column = Node(parent, name);
    auto* v = column->object().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = kRowGap;
    v->childForceExpandWidth = true;
    // Rows keep the height that Row asks for instead of sharing out spare space.
    v->childForceExpandHeight = false;
    return column->transform();
}

void BuildSettingsPopup(Object& root)
{
    PopupBuilder ui(root, kPanelSize);
    auto& popup = Popup<SettingsPopup>(root);
    popup.titleText = TitleRow(ui);
    ui::RectTransform* columns = Node(ui.column(), "Rows");
    // Room for four rows and the three gaps between them. Adding a fifth row to either column
    // means raising both counts.
    Prefer(*columns, -1, 4 * Metrics::ButtonHeight + 3 * kRowGap);
    auto* h = columns->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Padding * 2;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    // The layout groups place children in creation order, so the order of the calls below is the
    // order on screen.
    Transform& left = Column(columns->transform(), "Left");
    Transform& right = Column(columns->transform(), "Right");

    ui::Text* languageTitle = nullptr;
    // White leaves the flag's own colours unchanged, while the white steering pictogram further
    // down takes the accent colour.
    ui::Image* flag = PictureRow(left, "Language", languageTitle, {78, 52}, Color::White());
    popup.languageStructure.title = languageTitle;
    popup.languageStructure.flagHolder = flag;
    // Casting the index relies on the languages being numbered from zero without holes.
    for (int i = 0; i < EnumCount<SuportedLanguages>(); ++i)
        popup.languageStructure.languageFlags.push_back(
            {SuportedLanguages(i), FlagSprite(SuportedLanguages(i))});
    flag->sprite = FlagSprite(SuportedLanguages::EN);
    popup.unitsStructure = ValueRow(left, "Units");
    popup.volumeStructure = SliderRow(left, "Volume", 0, 1);
    popup.tiltSensivityStructure = SliderRow(left, "TiltSensitivity", 0.25f, 2.5f);

    popup.graphicsStructure = ValueRow(right, "Graphics");
    popup.resolutionStructure = ValueRow(right, "Resolution");
    ui::Text* steeringTitle = nullptr;
    ui::Image* scheme = PictureRow(right, "Steering", steeringTitle, {64, 64}, Palette::Accent);
    popup.steeringStructure.title = steeringTitle;
    popup.steeringStructure.valueImage = scheme;
    // The schemes are listed by hand, unlike the languages, so a new one gets no picture until it
    // is added here.
    for (InputOptions o :
         {InputOptions::Keyboard, InputOptions::Joystick, InputOptions::Arrows, InputOptions::Tilt})
        popup.steeringStructure.steeringSprite.push_back({o, SteeringSprite(o)});
    popup.controlTypeStructure = ValueRow(right, "ControlType");
}

} // namespace

void RegisterSettingsPopup()
{
    Resources::RegisterTemplate("Popups/SettingsPopup", BuildSettingsPopup);
}

} // namespace vt::content
