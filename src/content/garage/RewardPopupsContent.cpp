// The reward popups: the currency shop with its two videos, the daily video, the seasonal event's
// progress and prize, and the one-time prizes for following the game's pages.
#include "content/garage/GarageParts.h"
#include "content/popups/PopupParts.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "game/controls/UserInputManager.h"
#include "game/popups/RewardPopups.h"

namespace vt::content {

using namespace kit;

namespace {

/// One offer of the currency shop: an icon, its title, its prize and its watch button.
void ShopOffer(Transform& row, const std::string& name, uint32_t icon, Color colour,
               const std::string& button, Handle<ui::Text>& title, Handle<ui::Text>& prize,
               Handle<ui::Text>& price, Handle<ui::Selectable>& watch)
{
    // The four handles are output parameters that refer to fields of the popup. The texts start
    // empty here, so whoever holds the handles has to fill them.
    ui::Image* card = Panel(row, name, PanelStyle::Raised, Metrics::CardRadius, false);
    // 320 is also the height of the row that holds the cards, so a change to one needs the other.
    Prefer(*card->GetComponent<ui::RectTransform>(), 300, 320);
    // The parts are stacked by fixed offsets from the card's top: icon 16 to 112, title 120 to
    // 160, prize 164 to 214. The button is placed from the bottom edge and covers 222 to 302 of
    // the 320, so a taller part needs the ones below it moved.
    Glyph(card->transform(), "Icon", icon, 72, colour)
        ->GetComponent<ui::RectTransform>()
        ->Place({0.5f, 1}, {96, 96}, {0, -16}, Vec2f{0.5f, 1});
    ui::Text* t = Label(card->transform(), "Title", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    t->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {270, 40}, {0, -120}, Vec2f{0.5f, 1});
    title = t;
    ui::Text* p =
        Label(card->transform(), "Prize", "", TextRole::Number, ui::TextAnchor::MiddleCenter, colour);
    // Size and upper limit are set together, so that the limit does not stay at the role's own
    // value.
    p->settings.fontSize = p->settings.maxSize = 40;
    p->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {270, 50}, {0, -164}, Vec2f{0.5f, 1});
    prize = p;
    ButtonParts b = SizedButton(card->transform(), button, GarageIcon::Video, Tone::Primary, {260, 80});
    b.button->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {260, 80}, {0, 18}, Vec2f{0.5f, 0});
    // The price is the button's own label, not a text of its own on the card.
    price = b.label;
    watch = b.button;
}

void BuildDollarsShop(Object& root)
{
    PopupBuilder ui(root, {760, 500});
    auto& popup = Popup<DollarsShopPopup>(root);
    popup.shopText = TitleRow(ui);
    ui::RectTransform* items = FixedRow(ui, "ItemsHolder", 320);
    auto* h = items->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap * 2;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    // Without this the group would share out the spare width; the cards are meant to keep their
    // 300 and sit centred as a pair.
    h->childForceExpandWidth = false;
    // Mind the names: the freeCoins fields belong to the dollars card and the freeCredits fields
    // to the coins card below. Matching them by name would swap the texts of the two offers.
    ShopOffer(items->transform(), "DollarsOffer", Icon::Dollars, Palette::Success, "WatchVideoDollarsButton",
              popup.freeCoinsText, popup.freeCoinsPrizeText, popup.freeCoinsPriceText,
              popup.rewardButtonDollars);
    ShopOffer(items->transform(), "CoinsOffer", Icon::Coins, Palette::Gold, "WatchVideoCreditsButton",
              popup.freeCreditsText, popup.freeCreditsPrizeText, popup.freeCreditsPriceText,
              popup.rewardButtonCoins);
}

void BuildDailyReward(Object& root)
{
    PopupBuilder ui(root, {620, 460});
    auto& popup = Popup<DailyRewardPopup>(root);
    popup.dailyRewardText = TitleRow(ui, false);
    ui::RectTransform* emblem = FixedRow(ui, "Emblem", 90);
    Glyph(emblem->transform(), "Icon", Icon::Gift, 80, Palette::Gold);
    ui::RectTransform* prizeRow = FixedRow(ui, "PrizeRow", 56);
    ui::Text* prize = Label(prizeRow->transform(), "Prize", "", TextRole::Number,
                            ui::TextAnchor::MiddleCenter, Palette::Success);
    prize->settings.fontSize = prize->settings.maxSize = 44;
    popup.prizeText = prize;
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "CancelButton", TextIds::Cancel, Tone::Quiet);
    popup.watchText = row.Button("ShowVideoButton", Tone::Success);
    // row.Button hands back the label, not the button, so the button is reached through the
    // label's parent. If the label has no parent, watchVideoButton is left as it was.
    if (Object* b = popup.watchText->transform().parent() ? &popup.watchText->transform().parent()->object()
                                                          : nullptr)
        popup.watchVideoButton = b->GetComponent<MyButton>();
}

// Returns the fill and not the track, because the fill is the part that shows progress. The track
// covers 150 to 450 from the row's left edge and 14 to 34 from its bottom, clear of the stage
// badge, which ends at 100.
ui::Image* Bar(Transform& parent, const std::string& name)
{
    ui::Image* back = Panel(parent, name + "Track", PanelStyle::Sunken, 10, false);
    back->GetComponent<ui::RectTransform>()->Place({0, 0}, {300, 20}, {150, 14}, Vec2f{0, 0});
    ui::Image* fill = Panel(back->transform(), name, PanelStyle::Raised, 10, false);
    fill->GetComponent<ui::RectTransform>()->Stretch();
    // A filled image shows a share of itself instead of being resized, so it can stay stretched
    // over the track while the progress changes.
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->color = Palette::Accent;
    return fill;
}

void BuildSpecialMissions(Object& root)
{
    PopupBuilder ui(root, {820, 560});
    auto& popup = Popup<SpecialMissionPopup>(root);
    // This title is a fixed text, so it is localised here and no handle is kept in the popup.
    Localise(TitleRow(ui), TextIds::Jobs);
    ui::RectTransform* count = FixedRow(ui, "Count", 48);
    popup.remainingMissions = Label(count->transform(), "RemainingMissions", "", TextRole::Number,
                                    ui::TextAnchor::MiddleCenter, Palette::Accent);
    // Pointers to the popup's handles let one loop fill fields that have a separate name for each
    // stage. A null coins pointer marks a stage whose prize is dollars alone.
    struct Stage {
        Handle<ui::Text>* missions;
        Handle<ui::Text>* dollars;
        Handle<ui::Text>* coins;
        Handle<ui::Image>* bar;
        Handle<ui::Image>* image;
    };
    Stage stages[] = {{&popup.stage1MissionsText, &popup.stage1PrizeDollarsText, nullptr, &popup.loadingBar1,
                       &popup.stage1Image},
                      {&popup.stage2MissionsText, &popup.stage2PrizeDollarsText, nullptr, &popup.loadingBar2,
                       &popup.stage2Image},
                      {&popup.stage3MissionsText, &popup.stage3PrizeDollarsText, &popup.stage3PrizeCoinsText,
                       &popup.loadingBar3, &popup.stage3Image}};
    int n = 1;
    for (Stage& s : stages) {
        // The counter goes up after its use, so the rows are named Stage1, Stage2 and Stage3 in
        // the order of the table.
        ui::RectTransform* row = FixedRow(ui, "Stage" + std::to_string(n++), 100);
        // A corner radius of 40 on a square of 80 makes the badge a disc.
        ui::Image* badge = Panel(row->transform(), "StageImage", PanelStyle::Raised, 40, false);
        badge->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {80, 80}, {20, 0}, Vec2f{0, 0.5f});
        Glyph(badge->transform(), "Icon", Icon::Trophy, 44, Palette::Gold);
        *s.image = badge;
        ui::Text* missions =
            Label(row->transform(), "Missions", "", TextRole::Heading, ui::TextAnchor::MiddleLeft);
        missions->GetComponent<ui::RectTransform>()->Place({0, 1}, {200, 40}, {150, -10}, Vec2f{0, 1});
        *s.missions = missions;
        *s.bar = Bar(row->transform(), "LoadingBar");
        ui::Text* dollars = Label(row->transform(), "Dollars", "", TextRole::Number,
                                  ui::TextAnchor::MiddleRight, Palette::Success);
        // Dollars take 8 to 52 from the top of the 100 high row and coins 54 to 94, so the two
        // lines fit under each other at the right edge.
        dollars->GetComponent<ui::RectTransform>()->Place({1, 1}, {240, 44}, {-16, -8}, Vec2f{1, 1});
        *s.dollars = dollars;
        // Only the third stage passes this test; for the others there is no handle to write to and
        // no coins text is made.
        if (s.coins) {
            ui::Text* coins = Label(row->transform(), "Coins", "", TextRole::Number,
                                    ui::TextAnchor::MiddleRight, Palette::Gold);
            coins->GetComponent<ui::RectTransform>()->Place({1, 0}, {240, 40}, {-16, 6}, Vec2f{1, 0});
            *s.coins = coins;
        }
    }
}

void BuildClaimPrize(Object& root)
{
    PopupBuilder ui(root, {700, 480});
    auto& popup = Popup<ClaimPrizePopup>(root);
    // The background is looked up by its object name, "Panel". If no such child is found, bgColor
    // stays unset.
    if (Object* panel = root.FindChild("Panel"))
        popup.bgColor = panel->GetComponent<ui::Image>();
    ui::RectTransform* emblem = FixedRow(ui, "Emblem", 96);
    Glyph(emblem->transform(), "Icon", Icon::Trophy, 88, Palette::Gold);
    popup.subtitleText = ui.Body();
    popup.subtitleText->color = Palette::Text;
    ui::RectTransform* single = FixedRow(ui, "SinglePrize", 60);
    // The single prize and the pair have a row each, and the popup gets the row objects, so a
    // whole layout can be switched at once. Both rows are built here, and the dollars text exists
    // once in each.
    popup.singlePrize = &single->object();
    popup.singleDollars = Label(single->transform(), "Dollars", "", TextRole::Number,
                                ui::TextAnchor::MiddleCenter, Palette::Success);
    ui::RectTransform* both = FixedRow(ui, "DoublePrizes", 60);
    popup.doublePrizes = &both->object();
    ui::Text* d = Label(both->transform(), "Dollars", "", TextRole::Number, ui::TextAnchor::MiddleCenter,
                        Palette::Success);
    // Anchors split the row in halves, dollars left and coins right, so the split holds at
    // whatever width the row gets.
    d->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
    popup.doubleDollars = d;
    ui::Text* c =
        Label(both->transform(), "Coins", "", TextRole::Number, ui::TextAnchor::MiddleCenter, Palette::Gold);
    c->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0}, {1, 1});
    popup.doubleCoins = c;
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "ClaimPrizeButton", TextIds::Continue, Tone::Success);
}

/// An offer's button: wide enough for "+10" beside a word that runs long in German and Portuguese
/// at a readable size.
constexpr Vec2f kOfferButton{340, 80};

/// One row of the follow prizes: the prize's layout with its button, and the one without.
void OfferRow(PopupBuilder& ui, const std::string& name, uint32_t icon, const std::string& button,
              const FreeCoinsOffer& o)
{
    // The offer is a bundle of pointers to handles in the popup. It is passed as const, yet the
    // handles it points to are written here.
    ui::RectTransform* row = FixedRow(ui, name, 96);
    Glyph(row->transform(), "Icon", icon, 48, Palette::Sky)
        ->GetComponent<ui::RectTransform>()
        ->Place({0, 0.5f}, {64, 64}, {8, 0}, Vec2f{0, 0.5f});
    ui::Text* title = Label(row->transform(), "Title", "", TextRole::Heading, ui::TextAnchor::MiddleLeft);
    // The left inset of 84 clears the icon, which ends at 72; the right inset of 360 is the
    // button's width plus a gap of 20.
    title->GetComponent<ui::RectTransform>()->Stretch(84, 0, kOfferButton.x + 20, 0);
    *o.title = title;
    // Both buttons are built with the same name at the same place and cover each other exactly.
    // Each has its own handle to the whole button object, so that one can be hidden while the
    // other shows. A search by name could find either.
    for (bool prize : {true, false}) {
        ButtonParts b = SizedButton(row->transform(), button, prize ? Icon::Coins : Icon::Check,
                                    prize ? Tone::Primary : Tone::Quiet, kOfferButton);
        b.button->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, kOfferButton, {0, 0}, Vec2f{1, 0.5f});
        *(prize ? o.withPrize : o.withoutPrize) = &b.button->object();
        *(prize ? o.withPrizeText : o.withoutPrizeText) = b.label;
        if (prize) {
            // Inside the 340 wide button the label gets 64 to 252 and the prize 256 to 318, so the
            // two do not meet. The prize's left inset is taken from the button's width, the
            // label's right inset is a plain 88: change them together.
            ui::Text* p = Label(b.button->transform(), "Prize", "", TextRole::Number,
                                ui::TextAnchor::MiddleRight, Palette::TextOnAccent);
            // "+10" needs little room; the word beside it runs long in German and Portuguese.
            p->GetComponent<ui::RectTransform>()->Stretch(kOfferButton.x - 84, 8, 22, 8);
            b.label->GetComponent<ui::RectTransform>()->Stretch(64, 8, 88, 8);
            *o.prizeText = p;
        }
    }
}

void BuildSubscribe(Object& root)
{
    PopupBuilder ui(root, {860, 500});
    auto& popup = Popup<SubscribePopup>(root);
    popup.titleText = TitleRow(ui);
    OfferRow(ui, "Youtube", Icon::Play, "SubscribeYoutubeButton", popup.Youtube());
    OfferRow(ui, "Instagram", Icon::Palette, "FollowUsInstagramButton", popup.Instagram());
    OfferRow(ui, "Facebook", Icon::Group, "LikeOnFacebookButton", popup.Facebook());
}

void BuildInstallGames(Object& root)
{
    // The title and one offer, with nothing left over below.
    PopupBuilder ui(root, {860, 2 * Metrics::Padding + Metrics::IconButtonSize + Metrics::Gap + 96});
    auto& popup = Popup<InstallGamesPopup>(root);
    // Kept in a local variable for now, because the offer row first uses popup.installTitleText
    // for its own line.
    ui::Text* title = TitleRow(ui);
    // Fills the popup's install handles, which the lines below read, so it has to come before
    // them.
    OfferRow(ui, "Install", Icon::Apps, "InstallButton", popup.Install());
    // The offer's own line says what the coins are for: another of the maker's games.
    if (ui::Text* offer = popup.installTitleText.Get())
        Localise(offer, TextIds::MoreGames);
    // Points the handle at the popup's title from here on. Done any earlier, the localising above
    // would have hit the title instead of the offer's line.
    popup.installTitleText = title;
    // The image comes from the button with the prize; the handle is empty until OfferRow has run.
    if (Object* b = popup.installWithPrizeHolder.Get())
        popup.installButtonBg = b->GetComponent<ui::Image>();
}

} // namespace

// Hands over the builder functions without calling them; a popup is built when its path is asked
// for, so this has to run before that.
void RegisterRewardPopups()
{
    Resources::RegisterTemplate("Popups/DollarsShopPopup", BuildDollarsShop);
    Resources::RegisterTemplate("Popups/DailyRewardPopup", BuildDailyReward);
    // The path is a lookup key and counts letter by letter, "SpecialMissiosPopup" included.
    // Changing it here means changing it wherever it is requested.
    Resources::RegisterTemplate("Popups/SpecialMissiosPopup", BuildSpecialMissions);
    Resources::RegisterTemplate("Popups/ClaimPrizePopup", BuildClaimPrize);
    Resources::RegisterTemplate("Popups/SubscribePopup", BuildSubscribe);
    Resources::RegisterTemplate("Popups/InstallGamesPopup", BuildInstallGames);
}

} // namespace vt::content
