// The cloud save popups and the statistics.
#include "content/popups/PopupContent.h"
#include "content/popups/PopupParts.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "game/popups/CloudPopups.h"
#include "game/popups/StatisticsPopup.h"

namespace vt::content {

using namespace kit;

namespace {

// Builds the cloud menu, the cloud progress popup and the statistics sheet, and registers them as
// templates. Each builder lays out empty labels and puts them into the fields of its popup
// component, through which they get their texts. The cloud menu does this in a loop over tuples
// that carry a pointer to the field, so another button needs one more tuple and more popup height.
// The statistics sheet leaves pairs of labels to StatLine, which writes straight into the handles
// it is given.
void BuildCloud(Object& root)
{
    PopupBuilder ui(root, {700, 456});
    auto& popup = Popup<CloudPopup>(root);
    popup.titleText = TitleRow(ui);
    for (auto [name, field, icon, tone] :
         {std::tuple{"SaveGameButton", &popup.saveGameText, Icon::Cloud, Tone::Primary},
          std::tuple{"LoadGameButton", &popup.loadGameText, Icon::Refresh, Tone::Quiet},
          std::tuple{"LoginButton", &popup.loginText, Icon::Person, Tone::Quiet}}) {
        (void)icon; // the label's text comes from the popup, so the button shows words only
        // The label is created empty and its pointer is stored through the field pointer below, so
        // each pass fills a different member of the popup.
        ButtonParts b = MakeButton(ui.column(), name, "", tone);
        Prefer(*b.button->GetComponent<ui::RectTransform>(), -1, Metrics::ButtonHeight);
        *field = b.label;
    }
}

void BuildSaveLoadCloud(Object& root)
{
    PopupBuilder ui(root, {640, 380});
    auto& popup = Popup<SaveLoadCloudPopup>(root);
    popup.titlePopup = TitleRow(ui, false);
    ui::RectTransform* emblem = FixedRow(ui, "Emblem", 72);
    ui::Text* glyph = Label(emblem->transform(), "Icon", Icon::Text(Icon::Cloud), TextRole::Title,
                            ui::TextAnchor::MiddleCenter, Palette::Sky);
    // The text is a symbol of the icon font, so the font style has to be switched; in the normal
    // font the code would not show as a cloud.
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->settings.fontSize = glyph->settings.maxSize = 64;
    popup.stateText = ui.Body();
    popup.stateText->color = Palette::Text;
    PopupBuilder::Row row = ui.ButtonRow();
    ui::Text* label = row.Button("CloseButton", Tone::Quiet, Icon::Text(Icon::Close));
    // The popup wants the button itself here, while the row returns its label, so the button is
    // taken from the label's parent.
    popup.closeButton = label->transform().parent()->object().GetComponent<ui::Button>();
}

/// A name on the left and its value on the right, on one line of the statistics.
void StatLine(Transform& column, const std::string& name, Handle<ui::Text>& title, Handle<ui::Text>& value)
{
    ui::RectTransform* line = Node(column, name);
    // The height of 44 is counted in the Figures row of BuildStatistics, so the two numbers must
    // change together.
    Prefer(*line, -1, 44);
    ui::Text* t =
        Label(line->transform(), "Name", "", TextRole::Body, ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    // The name gets the left 62 percent and the value the remaining 38. Both labels are kept from
    // wrapping, since a second line would not fit in the 44 units.
    t->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {0.62f, 1});
    t->GetComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
    t->settings.wrap = false;
    ui::Text* v = Label(line->transform(), "Value", "", TextRole::Number, ui::TextAnchor::MiddleRight);
    v->GetComponent<ui::RectTransform>()->SetAnchors({0.62f, 0}, {1, 1});
    v->GetComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
    v->settings.wrap = false;
    v->settings.fontSize = v->settings.maxSize = 26;
    // The parameters are references to the popup's own handles, so these assignments are what
    // connects the line to the popup.
    title = t;
    value = v;
}

void BuildStatistics(Object& root)
{
    PopupBuilder ui(root, {1000, 496}); // as tall as its rows: title, level, figures, buttons
    auto& popup = Popup<StatisticsPopup>(root);
    popup.progressText = TitleRow(ui);

    // The level bar: this level on the left, the next on the right, the experience between.
    ui::RectTransform* level = FixedRow(ui, "Level", 70);
    ui::Text* left = Label(level->transform(), "LevelLeft", "", TextRole::Heading, ui::TextAnchor::MiddleLeft,
                           Palette::Accent);
    // Both level labels are 190 wide and the track is inset by 200 on each side, which leaves 10
    // units between a label and the track. The insets of 14 above and below make the track 42 high
    // in the row of 70.
    left->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {190, 60}, {0, 0}, Vec2f{0, 0.5f});
    ui::Text* right = Label(level->transform(), "LevelRight", "", TextRole::Heading,
                            ui::TextAnchor::MiddleRight, Palette::TextMuted);
    right->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {190, 60}, {0, 0}, Vec2f{1, 0.5f});
    ui::Image* track = Panel(level->transform(), "LevelTrack", PanelStyle::Sunken, 14, false);
    track->GetComponent<ui::RectTransform>()->Stretch(200, 14, 200, 14);
    ui::RectTransform* bar = Node(track->transform(), "LevelProgress");
    bar->Stretch();
    // With the pivot on the left edge, the bar keeps its left end in place when it is scaled in
    // width and grows to the right. A centred pivot would make it grow from the middle.
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({0, 0});
    // The coloured panel is a child of the bar and fills it, so it follows whatever is done to the
    // bar's size.
    ui::Image* fill = Panel(bar->transform(), "Fill", PanelStyle::Raised, 14, false);
    fill->color = Palette::Accent;
    fill->GetComponent<ui::RectTransform>()->Stretch();
    // This label belongs to the track and not to the bar, so scaling the bar does not squash the
    // text. It is created after the bar and therefore lies over the fill.
    ui::Text* xp =
        Label(track->transform(), "XpToNextLevel", "", TextRole::Caption, ui::TextAnchor::MiddleCenter);
    xp->settings.bold = true;
    xp->settings.wrap = false;
    popup.levelLeftText = left;
    popup.levelRightText = right;
    popup.xpToNextLevelText = xp;
    popup.levelProgressBar = &bar->object();

    // Room for three lines of 44 with two gaps of 8, which is 148. A fourth line in a column would
    // need 4 * 44 + 3 * 8 = 200, and the popup's height of 496 would have to grow by the same 52.
    ui::RectTransform* columns = FixedRow(ui, "Figures", 3 * 44 + 2 * 8);
    auto* h = columns->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Padding * 2;
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    Transform* halves[2];
    // The two columns are made first and remembered by their transforms, so that the lines can be
    // added afterwards: index 0 is Money, index 1 is Flying.
    for (int i = 0; i < 2; ++i) {
        ui::RectTransform* c = Node(columns->transform(), i == 0 ? "Money" : "Flying");
        auto* v = c->object().AddComponent<ui::VerticalLayoutGroup>();
        v->spacing = 8;
        v->childForceExpandWidth = true;
        halves[i] = &c->transform();
    }
    // Lines appear from top to bottom in the order of these calls. The title handle comes before
    // the value handle, and swapping them would still compile.
    StatLine(*halves[0], "Credits", popup.creditsText, popup.creditsValueText);
    StatLine(*halves[0], "Dollars", popup.dollarsText, popup.dollarsValueText);
    StatLine(*halves[0], "Experience", popup.xpPointsText, popup.xpPointsValueText);
    StatLine(*halves[1], "Distance", popup.flewDistanceText, popup.flewDistanceValueText);
    StatLine(*halves[1], "PlayTime", popup.playTimeText, popup.playTimeValueText);
    StatLine(*halves[1], "Jobs", popup.jobsDoneText, popup.jobsDoneValueText);

    PopupBuilder::Row row = ui.ButtonRow();
    popup.viewScoreText = row.Button("ViewScoreButton", Tone::Quiet);
    popup.submitScoreText = row.Button("SubmitScoreButton", Tone::Quiet);
    popup.achievementsText = row.Button("AchievementsButton", Tone::Primary);
}

} // namespace

void RegisterInformationPopups()
{
    Resources::RegisterTemplate("Popups/CloudPopup", BuildCloud);
    Resources::RegisterTemplate("Popups/SaveLoadCloudPopup", BuildSaveLoadCloud);
    Resources::RegisterTemplate("Popups/StatisticsPopup", BuildStatistics);
}

} // namespace vt::content
