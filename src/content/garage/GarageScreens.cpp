// The garage screen, the aircraft shop and the customisation screens. Each leaves the middle of
// the picture to the aircraft on its stand and keeps the bottom edge free for the advert banner.
#include "content/garage/GarageParts.h"
#include "content/kit/Localise.h"
#include "content/kit/Transitions.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "game/controls/UserInputManager.h"
#include "game/screens/BuyPlanesInterface.h"
#include "game/screens/CustomizeInterface.h"
#include "game/screens/GarageInterface.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr float kMargin = 24;
// The banner is 38 high and starts 4 above the edge, so it ends at 42 and 6 stay clear under the
// content that begins here.
constexpr float kBannerRoom = 48;                      // the bottom strip that the advert banner may use
constexpr float kSidePanel = 440;                      // the editing panels at the right
constexpr float kToolSpacing = kIconCaptionHeight + 4; // between captioned round buttons
constexpr float kMainButtonWidth = 300; // change aircraft, customise and fly: "FLUGZEUG WECHSELN" fits

/// The height of a column of that many captioned round buttons.
constexpr float ToolColumnHeight(int buttons)
{
    // There is one gap fewer than there are buttons: four buttons give 4 sizes and 3 gaps. The
    // last caption hangs below this height, and the count must be at least 1.
    return buttons * Metrics::IconButtonSize + (buttons - 1) * kToolSpacing;
}

// Gives a template's root what each screen here needs: a rect stretched over its parent and the
// screen animator. The builders call it first, so the rect is there before their children are
// anchored to it.
ui::RectTransform* Screen(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);
    return rt;
}

/// A column of round buttons with captions under them.
ui::RectTransform* Column(Transform& parent, const std::string& name, Vec2f anchor, Vec2f offset,
                          float height)
{
    ui::RectTransform* c = Node(parent, name);
    // The anchor doubles as the pivot, so the offset runs from a corner to the same corner of the
    // column. With {1, 1} and an x of -24 the column's right edge lies 24 inside the screen's.
    c->Place(anchor, {Metrics::IconButtonSize, height}, offset, anchor);
    auto* v = c->object().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = kToolSpacing;
    v->childAlignment = ui::TextAnchor::UpperCenter;
    // Spare height is not shared out among the buttons, so they stay packed from the top at the
    // fixed spacing. This matters when the garage leaves out a button but still asks for the full
    // column height.
    v->childForceExpandHeight = false;
    return c;
}

// Makes one entry of a Column. The size it asks for is that of the bare button, without the
// caption, so it relies on the group's kToolSpacing to keep the caption clear of the next entry.
ButtonParts Round(Transform& column, const std::string& name, uint32_t icon, TextIds caption)
{
    ButtonParts b = IconButton(column, name, icon, Tone::Quiet);
    Prefer(*b.button->GetComponent<ui::RectTransform>(), Metrics::IconButtonSize, Metrics::IconButtonSize);
    CaptionUnder(b, caption);
    return b;
}

/// A panel down the right side, under the top bar, with a vertical layout.
ui::RectTransform* SidePanel(Transform& parent)
{
    ui::Image* panel = Panel(parent, "SidePanel", PanelStyle::Surface);
    ui::RectTransform* rt = panel->GetComponent<ui::RectTransform>();
    // The anchors span the full height of the right edge, so the height given below is a
    // difference from the parent's height and the panel follows screens of other heights.
    rt->SetAnchors({1, 0}, {1, 1});
    rt->SetPivot({1, 0.5f});
    rt->SetSizeDelta({kSidePanel, -(Metrics::TopBarHeight + kBannerRoom + 8)});
    // Shifts the centre so that the spare 8 is split evenly: the panel starts at 52 from the
    // bottom, 4 above the banner's room, and ends 4 under the top bar. The size and this offset
    // depend on each other and must change together.
    rt->SetAnchoredPosition({-kMargin, (kBannerRoom - Metrics::TopBarHeight) * 0.5f});
    // The padded inner column is what the caller gets, since the rows go there. The visible panel
    // is its parent, which is how the customisation screens find it again.
    ui::RectTransform* column = Node(panel->transform(), "Column");
    column->Stretch(Metrics::Padding, Metrics::Padding, Metrics::Padding, Metrics::Padding);
    auto* v = column->object().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = Metrics::Gap;
    v->childForceExpandWidth = true;
    v->childForceExpandHeight = false;
    return column;
}

/// A row with the left and right arrows and a caption between them.
ui::Text* SlotRow(Transform& column)
{
    ui::RectTransform* row = Node(column, "SlotRow");
    // The arrows and the caption are placed by anchors and not by a layout group, so the row has
    // to state its height itself. The width is left to the column, which stretches its children.
    Prefer(*row, -1, Metrics::IconButtonSize);
    ButtonParts left = IconButton(row->transform(), "LeftArrow", Icon::ChevronLeft);
    left.button->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {88, 88}, {0, 0}, Vec2f{0, 0.5f});
    ButtonParts right = IconButton(row->transform(), "RightArrow", Icon::ChevronRight);
    right.button->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {88, 88}, {0, 0}, Vec2f{1, 0.5f});
    ui::Text* caption =
        Label(row->transform(), "SlotText", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    // Each arrow takes 88 at its side, so an inset of 96 leaves 8 between arrow and caption.
    caption->GetComponent<ui::RectTransform>()->Stretch(96, 0, 96, 0);
    return caption;
}

// Adds a colour picker with a stated height of 300 and a width left to the column. The text screen
// asks for less afterwards, because its column holds one more row.
ui::ColorPicker* Picker(Transform& column)
{
    ui::ColorPicker* picker = MakeColorPicker(column, "ColorPicker");
    Prefer(*picker->GetComponent<ui::RectTransform>(), -1, 300);
    return picker;
}

/// An apply button with a caption and a dollar price beside it; its background is its look.
ApplyColourButton ApplyButton(Transform& column, const std::string& name, Handle<ui::Text>& caption,
                              Handle<ui::Text>& price)
{
    ButtonParts b = SizedButton(column, name, Icon::Check, Tone::Primary, {392, Metrics::ButtonHeight});
    b.label->SetText("");
    caption = b.label;
    // Replaces the insets that SizedButton gave the label: the right one grows from 20 to 150 to
    // make room for the price. At a width of 392 the label keeps 170, from 72 to 242.
    b.label->GetComponent<ui::RectTransform>()->Stretch(72, 8, 150, 8);
    b.label->settings.alignment = ui::TextAnchor::MiddleLeft;
    b.label->settings.wrap = true; // "COULEUR DU TEXTE" takes two lines beside the price
    b.label->settings.lineSpacing = 0.9f;
    ui::Text* p = Label(b.button->transform(), "Price", "", TextRole::Number, ui::TextAnchor::MiddleRight,
                        Palette::TextOnAccent);
    p->GetComponent<ui::RectTransform>()->Stretch(220, 8, 26, 8);
    // The price lies on top of the button, so it lets touches through to it.
    p->raycastTarget = false;
    price = p;
    // The price joins the look's content list just as SizedButton's icon does, so that the look
    // handles both as part of the button.
    if (auto* look = b.button->GetComponent<ButtonLook>())
        look->content.push_back(p);
    // The caption and price handles went out through the reference parameters; the result carries
    // the button and the background image that the screen needs besides.
    ApplyColourButton a;
    a.button = b.button;
    a.colorTextBgImage = b.background;
    return a;
}

// ---- the garage ----

void BuildGarage(Object& root)
{
    Screen(root);
    auto& screen = *root.AddComponent<GarageInterface>();
    TopBarParts bar = TopBar(root.transform, "");
    Localise(bar.title, TextIds::Garage);
    // Fills the screen's own readout with the three value labels, so the money bar and the screen
    // share them.
    MoneyChips(bar, screen.readout);

    // Left: progress, map, rescue and the title screen.
    ui::RectTransform* left = Column(root.transform, "LeftTools", {0, 1},
                                     {kMargin, -Metrics::TopBarHeight - 8}, ToolColumnHeight(4));
    Round(left->transform(), "ProgressButton", Icon::Trophy, TextIds::Statistics);
    // The template is looked up when the garage is built, not when it is registered. A popup
    // registered by then gets its button; otherwise the button is left out and those below it move
    // up.
    if (Resources::HasTemplate("Popups/MapPopup"))
        Round(left->transform(), "MapButton", Icon::Map, TextIds::Map);
    if (Resources::HasTemplate("Popups/SOSPopup"))
        Round(left->transform(), "SosButton", GarageIcon::Sos, TextIds::Rescue);
    Round(left->transform(), "MainMenuButton", Icon::Home, TextIds::Menu);
    ui::Text* map = Label(root.transform, "MapCaption", "", TextRole::Caption);
    // A 10 by 10 box at -100 from the bottom left corner lies outside the screen. It gives mapText
    // a label to hold, while the caption that the player sees is the one Round puts under the
    // button.
    map->GetComponent<ui::RectTransform>()->Place({0, 0}, {10, 10}, {-100, -100});
    screen.mapText = map;

    // Right: the rewards, sharing, the photo mode and the model on a table.
    ui::RectTransform* right = Column(root.transform, "RightTools", {1, 1},
                                      {-kMargin, -Metrics::TopBarHeight - 8}, ToolColumnHeight(5));
    Round(right->transform(), "SubscribeButton", Icon::Gift, TextIds::Subscribe);
    Round(right->transform(), "FacebookButton", Icon::Share, TextIds::Share);
    Round(right->transform(), "GooglePlusButton", Icon::Public, TextIds::Post);
    Round(right->transform(), "PhotoButton", GarageIcon::Camera, TextIds::Photo);
    Round(right->transform(), "ARButton", Icon::Rotate3D, TextIds::View3D);

    // Under the top bar at the left of the right column: the daily video and the seasonal event.
    ui::RectTransform* cards = Node(root.transform, "RewardCards");
    // The tool column's centre is 24 plus half a button from the right edge, and its captions
    // reach half a caption width further left. The offset adds these up and then one gap, so the
    // cards clear the captions and not just the buttons.
    cards->Place({1, 1}, {300, 2 * Metrics::ButtonHeight + Metrics::Gap},
                 {-kMargin - (Metrics::IconButtonSize + kIconCaptionWidth) * 0.5f - Metrics::Gap,
                  -Metrics::TopBarHeight - 8},
                 Vec2f{1, 1});
    auto* v = cards->object().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = Metrics::Gap;
    v->childForceExpandWidth = true;
    ButtonParts video = SizedButton(cards->transform(), "WatchVideoButton", GarageIcon::Video, Tone::Success,
                                    {300, Metrics::ButtonHeight});
    // The button is made with an empty label, and the screen gets the handle to write it. The
    // other SizedButton labels here work the same way.
    screen.watchText = video.label;
    ButtonParts season = SizedButton(cards->transform(), "SeasonalEvent", GarageIcon::Event, Tone::Quiet,
                                     {300, Metrics::ButtonHeight});
    // The seasonal timer panel: the label's parent, hidden when the event ends.
    ui::RectTransform* timer = Node(season.button->transform(), "SeasonalTimer");
    // The same insets that SizedButton gives a label beside an icon, so the text stays where it
    // was once it moves into this node.
    timer->Stretch(72, 8, 20, 8);
    // The label moves under the timer node first and is stretched afterwards, because the stretch
    // is measured against the parent of that moment. Hiding the node then hides the text and
    // leaves the button itself alone.
    season.label->transform().SetParent(&timer->transform(), false);
    season.label->GetComponent<ui::RectTransform>()->Stretch();
    screen.seasonalEventTime = season.label;

    // Bottom: change aircraft, customise, fly.
    ui::RectTransform* row = Node(root.transform, "MainRow");
    // The width is exactly three buttons and two gaps of one and a half times Metrics::Gap. It
    // repeats the spacing set below, so a change to one needs the other.
    row->Place({0.5f, 0}, {3 * kMainButtonWidth + 2 * Metrics::Gap * 1.5f, Metrics::ButtonHeight + 8},
               {0, kBannerRoom}, Vec2f{0.5f, 0});
    auto* h = row->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap * 1.5f;
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    h->childForceExpandWidth = false;
    ButtonParts change = SizedButton(row->transform(), "ChangePlaneButton", Icon::Flight, Tone::Quiet,
                                     {kMainButtonWidth, Metrics::ButtonHeight});
    screen.changePlaneText = change.label;
    // The badge is a child of the button, so it moves with it. The screen holds the badge's
    // object, which can be shown or hidden as a whole.
    screen.newPlaneImage = NewBadge(change.button->transform());
    ButtonParts customise = SizedButton(row->transform(), "CustomizeButton", Icon::Palette, Tone::Quiet,
                                        {kMainButtonWidth, Metrics::ButtonHeight});
    screen.customizeText = customise.label;
    ButtonParts fly = SizedButton(row->transform(), "FlyButton", Icon::Takeoff, Tone::Primary,
                                  {kMainButtonWidth, Metrics::ButtonHeight});
    screen.flyText = fly.label;
    // A long German or French label takes two lines rather than shrinking past reading.
    for (ui::Text* label : {change.label, customise.label, fly.label}) {
        label->settings.wrap = true;
        label->settings.lineSpacing = 0.9f;
    }
}

// ---- the aircraft shop ----

BuyPlanesInterface::PlaneCharasteristic ShopGauge(Transform& row, const std::string& name)
{
    // Starts empty, with no fill and no texts; the screen gets the handles and supplies the
    // values.
    GaugeParts g = Gauge(row, name, "", 0, "");
    // The fill's parent is the gauge as a whole, and that is what the row must size. Four of 150
    // with three gaps of 14 make 642, which fits the 660 of the stats row.
    Prefer(*g.fill->transform().parent()->object().GetComponent<ui::RectTransform>(), 150, 150);
    BuyPlanesInterface::PlaneCharasteristic c;
    c.circleImage = g.fill;
    c.valueText = g.value;
    c.titleText = g.caption;
    ui::Text* unit = Label(g.fill->transform().parent()->object().transform, "Unit", "", TextRole::Caption,
                           ui::TextAnchor::UpperCenter, Palette::TextMuted);
    // The unit's box is a fraction of the dial, and the zero size delta makes it fill that box
    // exactly: 90 by 27 in a dial of 150, low in the middle.
    unit->GetComponent<ui::RectTransform>()->SetAnchors({0.2f, 0.08f}, {0.8f, 0.26f});
    unit->GetComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
    c.valueUnitText = unit;
    return c;
}

// Builds the shop as layers over the aircraft: arrows at the sides, name and hint under the top
// bar, and a band at the bottom with the figures and the ways to get the aircraft. It only creates
// the parts and hands them to the screen. Several of them share a place, so the screen has to
// choose which ones show.
void BuildShop(Object& root)
{
    Screen(root);
    auto& screen = *root.AddComponent<BuyPlanesInterface>();
    TopBarParts bar = TopBar(root.transform, "");
    Localise(bar.title, TextIds::ChangePlane);
    MoneyChips(bar, screen.readout);

    ButtonParts left = IconButton(root.transform, "LeftArrowButton", Icon::ChevronLeft, Tone::Quiet);
    // Both arrows sit 40 above the middle, because the band takes up the lower part of the screen.
    left.button->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {88, 88}, {kMargin, 40}, Vec2f{0, 0.5f});
    ButtonParts right = IconButton(root.transform, "RightArrowButton", Icon::ChevronRight, Tone::Quiet);
    right.button->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {88, 88}, {-kMargin, 40},
                                                           Vec2f{1, 0.5f});

    ui::Text* name = Label(root.transform, "PlaneName", "", TextRole::Title, ui::TextAnchor::MiddleCenter);
    name->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {760, 56}, {0, -Metrics::TopBarHeight - 4},
                                                   Vec2f{0.5f, 1});
    name->shadowColor = Palette::Shadow;
    name->shadowOffset = {0, -3};
    screen.planeNameText = name;
    // The badge hangs on the corner of the name's 760 wide box, not on the end of the text, so it
    // stays put as names change in length.
    screen.newPlaneImage = NewBadge(name->transform());
    // Under the name of an aircraft that sharing gives: how to get it.
    ui::Text* hint = Label(root.transform, "ShareHint", "", TextRole::Heading, ui::TextAnchor::MiddleCenter,
                           Palette::Gold);
    // The name is 56 high and starts 4 under the top bar, so it ends at 60; the hint starts at 64.
    hint->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {900, 44}, {0, -Metrics::TopBarHeight - 64},
                                                   Vec2f{0.5f, 1});
    hint->shadowColor = Palette::Shadow;
    hint->shadowOffset = {0, -2};
    hint->raycastTarget = false;
    Localise(hint, TextIds::ShareGivesAircraft);
    screen.shareHint = &hint->object();

    // Bottom band: the four gauges at the left, the price and the buttons at the right.
    ui::Image* band = Panel(root.transform, "Band", PanelStyle::Surface);
    // On a canvas 1280 wide this leaves 24 at each side. Inside, the stats end at 680 and the
    // buying column starts at 692, so neither can grow by more than 12 without meeting the other.
    band->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {1232, 200}, {0, kBannerRoom}, Vec2f{0.5f, 0});
    ui::RectTransform* stats = Node(band->transform(), "Stats");
    stats->Place({0, 0.5f}, {660, 170}, {20, 0}, Vec2f{0, 0.5f});
    auto* h = stats->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = 14;
    h->childAlignment = ui::TextAnchor::MiddleLeft;
    h->childForceExpandWidth = false;
    screen.statsHolder = &stats->object();
    screen.topSpeedChar = ShopGauge(stats->transform(), "TopSpeed");
    screen.rangeChar = ShopGauge(stats->transform(), "Range");
    screen.weightChar = ShopGauge(stats->transform(), "Weight");
    screen.seatsChar = ShopGauge(stats->transform(), "Seats");
    ui::Text* soon =
        Label(band->transform(), "ComingSoon", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    Localise(soon, TextIds::ComingSoon);
    // This label is a sibling of the stats row and not its child, so either can be hidden while
    // the other shows.
    screen.comingSoonHolder = &soon->object();

    ui::RectTransform* buy = Node(band->transform(), "Buy");
    buy->Place({1, 0.5f}, {520, 176}, {-20, 0}, Vec2f{1, 0.5f});
    auto* grid = buy->object().AddComponent<ui::VerticalLayoutGroup>();
    grid->spacing = Metrics::Gap;
    grid->childForceExpandWidth = true;
    ui::RectTransform* prices = Node(buy->transform(), "Prices");
    // The buttons in this row share 520. Two of 252 fit with 16 left for the gap, but all four
    // would need 1008. The screen therefore gets each one as an object of its own, and should show
    // no more than two at a time.
    Prefer(*prices, -1, Metrics::ButtonHeight);
    auto* pr = prices->object().AddComponent<ui::HorizontalLayoutGroup>();
    pr->spacing = Metrics::Gap;
    // Lets a button that is alone in the row widen to fill it.
    pr->childForceExpandWidth = true;
    ButtonParts dollars = SizedButton(prices->transform(), "BuyCoinsPlaneButton", Icon::Dollars,
                                      Tone::Success, {252, Metrics::ButtonHeight});
    screen.buyCoinsPlaneButton = &dollars.button->object();
    screen.priceCoinsText = dollars.label;
    ButtonParts coins = SizedButton(prices->transform(), "BuyCreditsPlaneButton", Icon::Coins, Tone::Primary,
                                    {252, Metrics::ButtonHeight});
    screen.buyCreditsPlaneButton = &coins.button->object();
    screen.priceCreditsText = coins.label;
    ButtonParts select = SizedButton(prices->transform(), "SelectPlaneButton", Icon::Check, Tone::Primary,
                                     {252, Metrics::ButtonHeight});
    screen.selectPlaneButton = &select.button->object();
    screen.selectText = select.label;
    ButtonParts share = SizedButton(prices->transform(), "ShareButton", Icon::Share, Tone::Primary,
                                    {252, Metrics::ButtonHeight});
    screen.shareButton = &share.button->object();
    screen.shareText = share.label;
    // The currency shop's button goes into the outer column, below the prices, so it keeps its
    // place whichever price buttons are showing.
    ButtonParts money = SizedButton(buy->transform(), "ShopButton", Icon::Cart, Tone::Quiet, {520, 72});
    screen.getMoneyText = money.label;
}

// ---- the customisation screens ----

void CustomizeTopBar(Object& root, CustomizeScreen& screen)
{
    // Works on the base type, so the hub, the paint screen and the text screen get the same title
    // and fill the readout they inherit.
    TopBarParts bar = TopBar(root.transform, "");
    Localise(bar.title, TextIds::Customize);
    MoneyChips(bar, screen.readout);
}

void BuildCustomizeHub(Object& root)
{
    Screen(root);
    auto& screen = *root.AddComponent<CustomizeInterface>();
    CustomizeTopBar(root, screen);
    ui::RectTransform* column = Node(root.transform, "Choices");
    // The height is exactly two choices of 150 and one gap, so the pair is centred as a block, 10
    // below the middle.
    column->Place({1, 0.5f}, {380, 2 * 150 + Metrics::Gap}, {-kMargin, -10}, Vec2f{1, 0.5f});
    auto* v = column->object().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = Metrics::Gap;
    v->childForceExpandWidth = true;
    ButtonParts paint =
        SizedButton(column->transform(), "CustomizePaintButton", Icon::Palette, Tone::Primary, {380, 150});
    // The size and its upper limit are raised together, so that the limit cannot hold the larger
    // text back.
    paint.label->settings.fontSize = paint.label->settings.maxSize = 36;
    screen.paintText = paint.label;
    ButtonParts text =
        SizedButton(column->transform(), "CustomizeTextButton", Icon::Edit, Tone::Quiet, {380, 150});
    text.label->settings.fontSize = text.label->settings.maxSize = 36;
    screen.textText = text.label;
}

void BuildCustomizePaint(Object& root)
{
    Screen(root);
    auto& screen = *root.AddComponent<CustomizePaintInterface>();
    CustomizeTopBar(root, screen);
    ui::RectTransform* column = SidePanel(root.transform);
    // SidePanel returned the inner column; the screen wants the visible panel around it, which is
    // the parent.
    screen.sidePanel = column->transform().parent()->object().GetComponent<ui::RectTransform>();
    // The column stacks its children in the order they are created: slot row, picker, apply
    // button. Moving these calls moves the rows on the screen.
    screen.slotText = SlotRow(column->transform());
    screen.colorPicker = Picker(column->transform());
    // Two results arrive by different ways: the button as the return value, and its caption and
    // price through the last two arguments.
    screen.buyColorTextButton = ApplyButton(column->transform(), "ApplyTextColorButton", screen.applyText,
                                            screen.applyColorPriceText);
}

void BuildCustomizeText(Object& root)
{
    Screen(root);
    auto& screen = *root.AddComponent<CustomizeTextInterface>();
    CustomizeTopBar(root, screen);
    ui::RectTransform* column = SidePanel(root.transform);
    screen.sidePanel = column->transform().parent()->object().GetComponent<ui::RectTransform>();
    screen.slotText = SlotRow(column->transform());

    // One row serves two states. Writing asks for 392; applying and discarding ask for 188 each,
    // and with a gap of 16 between them they take the same 392. The screen gets each button as an
    // object so it can swap them.
    ui::RectTransform* texts = Node(column->transform(), "TextButtons");
    Prefer(*texts, -1, Metrics::ButtonHeight);
    auto* h = texts->object().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = Metrics::Gap;
    h->childForceExpandWidth = true;
    ButtonParts write = SizedButton(texts->transform(), "WriteButton", Icon::Edit, Tone::Quiet, {392, 88});
    screen.writeText = write.label;
    screen.writeTextButton = &write.button->object();
    ButtonParts apply =
        SizedButton(texts->transform(), "ApplyTextButton", Icon::Check, Tone::Primary, {188, 88});
    screen.buyTextButton = &apply.button->object();
    apply.label->SetText("");
    // This label carries the price, so the button is told apart by its check icon and not by a
    // word.
    screen.changeTextPriceText = apply.label;
    ButtonParts discard =
        SizedButton(texts->transform(), "DiscardTextButton", Icon::Close, Tone::Danger, {188, 88});
    screen.discardTextButton = &discard.button->object();
    screen.discardText = discard.label;
    // The apply text button shows the price; its caption is the apply word on its icon side.
    screen.applyText = nullptr;

    screen.colorPicker = Picker(column->transform());
    // Asks for 250 in place of the 300 that Picker set, which gives back 50 of the height that the
    // row of text buttons takes in this column.
    Prefer(*screen.colorPicker->GetComponent<ui::RectTransform>(), -1, 250);
    // The caption goes to colorTextText here, where the paint screen passes applyText, because
    // this screen has a second apply button for the text itself.
    screen.buyColorTextButton = ApplyButton(column->transform(), "ApplyTextColorButton", screen.colorTextText,
                                            screen.applyColorPriceText);

    // What is being typed, drawn as it stands, above the aircraft while the keyboard is open.
    ui::Image* prompt = Panel(root.transform, "KeyboardPrompt", PanelStyle::Raised);
    // Centred at 35 percent of the width to stay clear of the side panel. On a canvas 1280 wide it
    // spans 138 to 758, and the panel starts at 816.
    prompt->GetComponent<ui::RectTransform>()->Place({0.35f, 1}, {620, 96}, {0, -Metrics::TopBarHeight - 12},
                                                     Vec2f{0.5f, 1});
    Glyph(prompt->transform(), "Icon", Icon::Edit, 40, Palette::Accent)
        ->GetComponent<ui::RectTransform>()
        ->Place({0, 0.5f}, {56, 56}, {20, 0}, Vec2f{0, 0.5f});
    ui::Text* typed = Label(prompt->transform(), "Typed", "", TextRole::Heading, ui::TextAnchor::MiddleLeft);
    // With rich text off, markup characters that the player types show as typed and do not change
    // the style.
    typed->settings.richText = false;
    typed->settings.wrap = false;
    // The icon ends at 76, so the text starts 14 after it.
    typed->GetComponent<ui::RectTransform>()->Stretch(90, 8, 24, 8);
    screen.keyboardPrompt = &prompt->object();
    screen.keyboardPromptText = typed;
}

} // namespace

// Hands each builder over under the name by which its screen is requested. The names are plain
// strings, so one that differs from the name asked for elsewhere is not caught when compiling.
void RegisterGarageScreens()
{
    Resources::RegisterTemplate("Interfaces/GarageInterface", BuildGarage);
    Resources::RegisterTemplate("Interfaces/BuyPlanesInterface", BuildShop);
    Resources::RegisterTemplate("Interfaces/CustomizeInterface", BuildCustomizeHub);
    Resources::RegisterTemplate("Interfaces/CustomizePaintInterface", BuildCustomizePaint);
    Resources::RegisterTemplate("Interfaces/CustomizeTextInterface", BuildCustomizeText);
}

} // namespace vt::content
