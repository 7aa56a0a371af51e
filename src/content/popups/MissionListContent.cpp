// The mission list: a title with the close button over a row of destination cards that scrolls
// sideways. Each card is a copy of "PopupParts/MissionCard".
#include "content/popups/MissionParts.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupParts.h"
#include "engine/scene/Resources.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/SelectMissionPopup.h"

namespace vt::content {

using namespace kit;

namespace {

// Used both to register the card and to tell the popup which template to copy, so the two names
// cannot drift apart.
constexpr const char* kCardTemplate = "PopupParts/MissionCard";
// Four cards and their three gaps take 4 * 262 + 3 * 16 = 1096 units, which fits in the popup's
// width of 1180.
constexpr Vec2f kCardSize{262, 420}; // four side by side fill the row
constexpr float kCardGap = 16;
// Applied on both sides, so the content of a card is 262 - 2 * 20 = 222 units wide.
constexpr float kCardInset = 20;
constexpr float kRowHeight = 44;
// The three rows start at 196, 240 and 284 and end at 328. The select pill begins at 420 - 20 - 64
// = 336, so 8 units stay free; a taller or a fourth row would run into it.
constexpr float kFirstRow = 196; // units under the card's top

/// A row of a card: a pictogram and a value beside it, `fromTop` units under the card's top.
ui::Text* InfoRow(Transform& card, const std::string& name, uint32_t icon, Color iconColor, float fromTop,
                  TextRole role = TextRole::Number)
{
    ui::RectTransform* row = Node(card, name);
    // Anchor and pivot are both the top centre and y grows upwards, hence the minus sign to move
    // down the card.
    row->Place({0.5f, 1}, {kCardSize.x - 2 * kCardInset, kRowHeight}, {0, -fromTop}, Vec2f{0.5f, 1});
    ui::Text* glyph = Glyph(row->transform(), "Icon", icon, 32, iconColor);
    // The icon's box ends at 40 and the value starts at 54, which leaves a gap of 14 units.
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {40, 40}, {0, 0}, Vec2f{0, 0.5f});
    ui::Text* value = Label(row->transform(), "Value", "", role, ui::TextAnchor::MiddleLeft);
    value->settings.wrap = false;
    value->settings.fontSize = value->settings.maxSize = 30;
    // The texts and pictograms on a card take no pointer, so that a press anywhere reaches the
    // card's own button.
    value->raycastTarget = false;
    value->GetComponent<ui::RectTransform>()->Stretch(54, 0, 0, 0);
    return value;
}

// The button sits on the root, so the whole card can be pressed. The texts start empty and are
// reached through MissionProperties, which each copy of the card carries.
void BuildMissionCard(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(kCardSize);
    // The list's layout group does not stretch its children, so the card has to state its
    // preferred size as well as its own rectangle.
    Prefer(*rt, kCardSize.x, kCardSize.y);
    ui::Image* face = Panel(root.transform, "Face", PanelStyle::Raised, Metrics::CardRadius);
    face->GetComponent<ui::RectTransform>()->Stretch();
    auto* button = root.AddComponent<MyButton>();
    button->targetGraphic = face;
    auto* look = root.AddComponent<ButtonLook>();
    look->control = button;
    auto& card = *root.AddComponent<MissionProperties>();

    // The destination under a take-off badge.
    Object* badge = root.world().CreateObject("Badge", &root.transform);
    badge->AddComponent<ui::RectTransform>()->Place({0, 1}, {60, 60}, {kCardInset, -kCardInset}, Vec2f{0, 1});
    // The badge is square, so the pill comes out as a disc, here a faint tint of the colour its
    // icon has in full.
    PillBacking(*badge, Palette::Accent.WithAlpha(0.18f));
    Glyph(badge->transform, "Icon", Icon::Takeoff, 34, Palette::Accent);
    card.destinationText =
        Label(root.transform, "Destination", "", TextRole::Heading, ui::TextAnchor::UpperLeft);
    card.destinationText->raycastTarget = false;
    // The heading spans 96 to 180 units under the top: 16 below the badge, which ends at 80, and
    // right down to the rule. A longer name has these 84 units to wrap in.
    card.destinationText->GetComponent<ui::RectTransform>()->Place(
        {0.5f, 1}, {kCardSize.x - 2 * kCardInset, 84}, {0, -96}, Vec2f{0.5f, 1});

    Object* rule = root.world().CreateObject("Rule", &root.transform);
    rule->AddComponent<ui::RectTransform>()->Place({0.5f, 1}, {kCardSize.x - 2 * kCardInset, 2}, {0, -180},
                                                   Vec2f{0.5f, 1});
    auto* line = rule->AddComponent<ui::Image>();
    line->color = Palette::Stroke;
    line->raycastTarget = false;

    card.distanceText = InfoRow(root.transform, "Distance", Icon::Map, Palette::Sky, kFirstRow);
    card.prizeText = InfoRow(root.transform, "Prize", Icon::Dollars, Palette::Gold, kFirstRow + kRowHeight);
    // InfoRow colours only the pictogram; the value is recoloured here to match it.
    card.prizeText->color = Palette::Gold;
    card.passengersText =
        InfoRow(root.transform, "Passengers", Icon::Person, Palette::TextMuted, kFirstRow + 2 * kRowHeight);

    // The call to action: a pill that belongs to the card (the whole card is the button).
    Object* select = root.world().CreateObject("Select", &root.transform);
    // Anchored to the bottom edge, so the positive offset lifts the pill by the inset.
    select->AddComponent<ui::RectTransform>()->Place({0.5f, 0}, {kCardSize.x - 2 * kCardInset, 64},
                                                     {0, kCardInset}, Vec2f{0.5f, 0});
    PillBacking(*select, Palette::Accent);
    card.selectText = Label(select->transform, "Label", "", TextRole::Button, ui::TextAnchor::MiddleCenter,
                            Palette::TextOnAccent);
    card.selectText->settings.wrap = false;
    card.selectText->raycastTarget = false;
    card.selectText->GetComponent<ui::RectTransform>()->Stretch(20, 6, 20, 6);
    // Can only be done now that the label exists, although the look was added to the card much
    // earlier.
    look->content.push_back(card.selectText.Get());
}

void BuildSelectMission(Object& root)
{
    PopupBuilder ui(root, {1180, 620});
    auto& popup = Popup<SelectMissionPopup>(root);
    popup.jobsText = TitleRow(ui);
    // The path depends on the object names that PopupBuilder and TitleRow give. TitleRow must
    // already have run with its close button, and renaming any part of the path breaks the lookup.
    popup.closeButton = root.FindChild("Panel/Column/TitleRow/CloseButton");
    popup.missionElement = kCardTemplate;

    // 24 units more than a card, 444 in all, which leaves room for the vertical padding of the row
    // inside.
    ui::RectTransform* area = FixedRow(ui, "Missions", kCardSize.y + 24);
    auto* hit = area->object().AddComponent<ui::Image>();
    hit->color = Color::Clear(); // drags between cards still scroll
    // Cuts off the cards that are scrolled past the edges of the area.
    area->object().AddComponent<ui::RectMask2D>();
    auto* scroll = area->object().AddComponent<ui::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ui::ScrollRect::Movement::Elastic;

    ui::RectTransform* holder = Node(area->transform(), "MissionHolder");
    // Both anchors lie on the left edge and span the full height, so the holder is as tall as the
    // area and its size delta is its actual width, zero at first. With the pivot on the left, any
    // added width extends to the right and the first card stays in place.
    holder->SetAnchors({0, 0}, {0, 1});
    holder->SetPivot({0, 0.5f});
    holder->SetSizeDelta({0, 0});
    holder->SetAnchoredPosition({0, 0});
    auto* row = holder->object().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = kCardGap;
    row->padding = {4, 4, 8, 12};
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    // Cards keep their preferred size however few there are, and gather at the left.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The scroll view moves this holder, and the popup gets the same one as the parent for its
    // cards, so added cards scroll along.
    scroll->content = holder;
    popup.missionHolder = holder;
}

} // namespace

void RegisterMissionList()
{
    Resources::RegisterTemplate(kCardTemplate, BuildMissionCard);
    Resources::RegisterTemplate("Popups/SelectMissionPopup", BuildSelectMission);
}

} // namespace vt::content
