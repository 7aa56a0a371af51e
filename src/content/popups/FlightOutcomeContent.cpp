// The flight's outcome: the mission's pay slip, the crash with its ways out, and the rescue
// offered in the garage.
#include "content/popups/MissionParts.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupParts.h"
#include "engine/scene/Resources.h"
#include "game/popups/FlightOutcomePopups.h"

namespace vt::content {

using namespace kit;

namespace {

// Builds three popups around the end of a flight and registers them as templates. Headline, Line
// and IconLabelButton create the shared pieces and return the labels, which the builders store in
// the popup component's fields. The labels start out empty, apart from the few texts set here, and
// those fields are the way to fill them. Rows stack in the order of the calls, so moving a call
// moves its row on screen.
constexpr float kLineHeight = 58;

/// A title with a pictogram before it.
ui::Text* Headline(PopupBuilder& ui, uint32_t icon, Color color)
{
    ui::RectTransform* row = FixedRow(ui, "TitleRow", 64);
    ui::Text* glyph = Glyph(row->transform(), "Icon", icon, 48, color);
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {60, 60}, {0, 0}, Vec2f{0, 0.5f});
    ui::Text* title =
        Label(row->transform(), "Title", "", TextRole::Title, ui::TextAnchor::MiddleCenter, color);
    // The icon stands at the left only, yet the title is inset by 68 on both sides. That keeps it
    // centred on the whole row instead of on the space beside the icon.
    title->GetComponent<ui::RectTransform>()->Stretch(68, 0, 68, 0);
    title->settings.wrap = false;
    return title;
}

// Hands both labels of a line back together, so that a builder can store them in two separate
// popup fields.
struct PrizeLine {
    ui::Text* caption;
    ui::Text* value;
};
/// One line of the pay slip: a pictogram, what it is, and the amount at the right.
PrizeLine Line(PopupBuilder& ui, const std::string& name, uint32_t icon, Color color)
{
    ui::Image* strip = Panel(ui.column(), name, PanelStyle::Sunken, 16, false);
    Prefer(*strip->GetComponent<ui::RectTransform>(), -1, kLineHeight);
    ui::Text* glyph = Glyph(strip->transform(), "Icon", icon, 34, color);
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {48, 48}, {14, 0}, Vec2f{0, 0.5f});
    PrizeLine line;
    line.caption = Label(strip->transform(), "Caption", "", TextRole::Body, ui::TextAnchor::MiddleLeft,
                         Palette::TextMuted);
    line.caption->settings.wrap = false;
    // Caption and value split the strip at 55 percent of its width. The caption starts at 72, past
    // the icon that ends at 62, and stops 4 units before the split. On a strip 700 wide the split
    // is at 385 and the caption runs from 72 to 381.
    line.caption->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {0.55f, 1});
    line.caption->GetComponent<ui::RectTransform>()->SetSizeDelta({-76, -8});
    line.caption->GetComponent<ui::RectTransform>()->SetPivot({0, 0.5f});
    line.caption->GetComponent<ui::RectTransform>()->SetAnchoredPosition({72, 0});
    line.value = Label(strip->transform(), "Value", "", TextRole::Number, ui::TextAnchor::MiddleRight, color);
    line.value->settings.wrap = false;
    // The value starts 4 units after the split and ends 20 short of the right edge, so on the same
    // 700 wide strip it runs from 389 to 680. Changing the split means changing it in both labels,
    // or they overlap.
    line.value->GetComponent<ui::RectTransform>()->SetAnchors({0.55f, 0}, {1, 1});
    line.value->GetComponent<ui::RectTransform>()->SetSizeDelta({-24, -8});
    line.value->GetComponent<ui::RectTransform>()->SetPivot({1, 0.5f});
    line.value->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-20, 0});
    return line;
}

/// A button of a row with a pictogram before its label; returns the label.
ui::Text* IconLabelButton(PopupBuilder::Row& row, const std::string& name, uint32_t icon, Tone tone,
                          ui::Button** button = nullptr)
{
    ui::Text* label = row.Button(name, tone);
    // The row hands back the label and not the button, so the button is reached as the label's
    // parent. This relies on the label being its direct child.
    ui::RectTransform* b = label->transform().parent()->object().GetComponent<ui::RectTransform>();
    // Only Primary switches to the on-accent colour; Success and Quiet buttons both get an icon in
    // the normal text colour.
    Color c = tone == Tone::Primary ? Palette::TextOnAccent : Palette::Text;
    ui::Text* glyph = Glyph(b->transform(), "Icon", icon, 36, c);
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {44, 44}, {24, 0}, Vec2f{0, 0.5f});
    // The icon covers 24 to 68 from the left edge, so the label is pushed in to 72. A caller that
    // adds something at the right end has to stretch the label again.
    label->GetComponent<ui::RectTransform>()->Stretch(72, 10, 24, 10);
    if (auto* look = b->object().GetComponent<ButtonLook>())
        look->content.push_back(glyph);
    // The out parameter is optional: callers that need nothing but the label leave it null.
    if (button)
        *button = b->object().GetComponent<ui::Button>();
    return label;
}

void BuildLevelComplete(Object& root)
{
    PopupBuilder ui(root, {780, 600});
    auto& popup = Popup<LevelCompletePopup>(root);
    popup.jobCompleteText = Headline(ui, Icon::Trophy, Palette::Gold);
    popup.statisticsText = Label(ui.column(), "Statistics", "", TextRole::Heading,
                                 ui::TextAnchor::MiddleCenter, Palette::TextMuted);
    Prefer(*popup.statisticsText->GetComponent<ui::RectTransform>(), -1, 40);
    // The caption names the reward and the value carries the amount; each goes to a field of its
    // own. The line called Credits is the one drawn with the coin icon.
    PrizeLine dollars = Line(ui, "Dollars", Icon::Dollars, Palette::Gold);
    popup.dollarsText = dollars.caption;
    popup.dollarsValueText = dollars.value;
    PrizeLine coins = Line(ui, "Credits", Icon::Coins, Palette::Sky);
    popup.creditsText = coins.caption;
    popup.creditsValueText = coins.value;
    PrizeLine xp = Line(ui, "Experience", Icon::Star, Palette::Success);
    popup.xpPointsText = xp.caption;
    popup.xpPointsValueText = xp.value;

    ui::RectTransform* share = FixedRow(ui, "Share", Metrics::IconButtonSize);
    auto* h = share->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    // Without this the group would spread the buttons over the whole row; they keep their
    // preferred widths and sit together in the middle.
    h->childForceExpandWidth = false;
    ButtonParts video = MakeButton(share->transform(), "RewardVideoButton", "x2", Tone::Success, Icon::Play);
    Prefer(*video.button->GetComponent<ui::RectTransform>(), 220, Metrics::IconButtonSize);
    // The video button is the one in this row that the popup holds directly. The two share buttons
    // after it are known by their names.
    popup.videoRewardButton = video.button;
    // Both pairs hold the name as a plain character pointer, so names of different lengths still
    // give one type and the list can be looped over.
    for (auto [name, icon] :
         {std::pair{"FacebookButton", Icon::Share}, std::pair{"GooglePlusButton", Icon::Public}}) {
        ButtonParts b = IconButton(share->transform(), name, icon);
        Prefer(*b.button->GetComponent<ui::RectTransform>(), Metrics::IconButtonSize,
               Metrics::IconButtonSize);
    }
    PopupBuilder::Row row = ui.ButtonRow();
    popup.continueText = IconLabelButton(row, "ContinueButton", Icon::Forward, Tone::Primary);
}

void BuildLevelFailed(Object& root)
{
    PopupBuilder ui(root, {760, 600});
    auto& popup = Popup<LevelFailedPopup>(root);
    popup.jobFailedText = Headline(ui, Icon::Warning, Palette::Danger);
    // What ended the flight, under the title.
    popup.reasonText = Label(ui.column(), "Reason", "", TextRole::Body, ui::TextAnchor::MiddleCenter);
    Prefer(*popup.reasonText->GetComponent<ui::RectTransform>(), -1, 64);
    // One variable serves both calls below. The rescue button has to be stored before the second
    // call overwrites the pointer; from then on it means the autoland button, to which the price
    // is attached.
    ui::Button* button = nullptr;
    PopupBuilder::Row rescue = ui.ButtonRow();
    popup.rescueText = IconLabelButton(rescue, "RescueRewardVideoButton", Icon::Play, Tone::Success, &button);
    popup.rescueButton = button;
    PopupBuilder::Row autoland = ui.ButtonRow();
    popup.autolandingText =
        IconLabelButton(autoland, "AutolandingRewardVideoButton", Icon::Landing, Tone::Quiet, &button);
    popup.autolandingButton = button;
    // The price at the right end of the autoland button.
    ui::RectTransform* b = button->GetComponent<ui::RectTransform>();
    // Widens the right inset that IconLabelButton set from 24 to 150. The price pill is 130 wide
    // and ends 18 from the edge, so it takes up the last 148 units and the label stops 2 before
    // it.
    popup.autolandingText->GetComponent<ui::RectTransform>()->Stretch(72, 10, 150, 10);
    ui::RectTransform* price = Node(b->transform(), "Price");
    price->Place({1, 0.5f}, {130, 52}, {-18, 0}, Vec2f{1, 0.5f});
    PillBacking(price->object(), Palette::SurfaceSunken);
    ui::Text* coin = Glyph(price->transform(), "Icon", Icon::Coins, 28, Palette::Sky);
    coin->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {36, 36}, {12, 0}, Vec2f{0, 0.5f});
    popup.prizeText =
        Label(price->transform(), "Value", "", TextRole::Number, ui::TextAnchor::MiddleCenter, Palette::Sky);
    popup.prizeText->settings.fontSize = popup.prizeText->settings.maxSize = 28;
    popup.prizeText->settings.wrap = false;
    popup.prizeText->raycastTarget = false;
    popup.prizeText->GetComponent<ui::RectTransform>()->Stretch(44, 4, 12, 4);
    // IconLabelButton has listed just its own icon and label, so the coin and the price are added
    // to the button's content here.
    if (auto* look = b->object().GetComponent<ButtonLook>()) {
        look->content.push_back(coin);
        look->content.push_back(popup.prizeText.Get());
    }
    // Why a way out above is greyed, or what it needs, right under the two buttons.
    popup.waysOutText = Label(ui.column(), "WaysOut", "", TextRole::Caption, ui::TextAnchor::MiddleCenter,
                              Palette::TextMuted);
    Prefer(*popup.waysOutText->GetComponent<ui::RectTransform>(), -1, 64);
    PopupBuilder::Row restart = ui.ButtonRow();
    popup.continueText = IconLabelButton(restart, "ContinueButton", Icon::Refresh, Tone::Primary);
}

// The large SOS is a fixed text, the same in every language, while the explanation under it is
// localised. The amount on the rescue button is its label, which the popup fills through
// rescueValueText, with the dollar icon standing before it.
void BuildSOS(Object& root)
{
    PopupBuilder ui(root, {680, 440});
    auto& popup = Popup<SOSPopup>(root);
    popup.rescueText = Headline(ui, Icon::Warning, Palette::Gold);
    ui::Text* body = ui.Body();
    body->SetText("SOS");
    body->settings.fontSize = body->settings.maxSize = 64;
    body->settings.bold = true;
    body->color = Palette::Danger;
    // What the dollars buy, for a player who has not needed a rescue yet.
    Localise(ui.Body(), TextIds::SosRescueInfo);
    PopupBuilder::Row row = ui.ButtonRow();
    popup.cancelText = row.Button("CancelButton", Tone::Quiet);
    popup.rescueValueText = IconLabelButton(row, "RescueButton", Icon::Dollars, Tone::Primary);
}

} // namespace

void RegisterFlightOutcomePopups()
{
    Resources::RegisterTemplate("Popups/LevelCompletePopup", BuildLevelComplete);
    // The key says LevelFail although the component is LevelFailedPopup, so the key cannot be
    // derived from the type's name.
    Resources::RegisterTemplate("Popups/LevelFailPopup", BuildLevelFailed);
    Resources::RegisterTemplate("Popups/SOSPopup", BuildSOS);
}

} // namespace vt::content
