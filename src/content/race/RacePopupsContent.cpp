// The lobby's error popups and the race display's popups: complete, failed, pause and the map.
#include "content/kit/KitSprites.h"
#include "content/popups/PopupParts.h"
#include "content/race/RaceContent.h"
#include "content/race/RaceCourse.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/multiplayer/MultiplayerInterface.h"
#include "game/multiplayer/MultiplayerPopups.h"

namespace vt::content {

using namespace kit;

namespace {

// Both the picture and OnMap take their aspect from this size, so changing it keeps the marks and
// the land in step.
constexpr Vec2f kMapSize{640, 360};  // the map picture, canvas units
// Gives a picture of 1,280 by 720 pixels for 640 by 360 units. The cost grows with its square.
constexpr int kMapPixelsPerUnit = 2; // sharp on screens twice the layout's size

/// The course's picture, drawn once from the land's heights.
std::shared_ptr<ui::Sprite> MapSprite()
{
    // Drawn on the first call and shared by later ones. That first call is heavy: 921,600 pixels
    // with five height samples each, about 4.6 million. Land figures changed while running would
    // not reach the picture.
    static const std::shared_ptr<ui::Sprite> sprite = [] {
        Image picture =
            RaceCourse::MapPicture(int(kMapSize.x) * kMapPixelsPerUnit, int(kMapSize.y) * kMapPixelsPerUnit);
        // Clamping keeps linear filtering from mixing in colours from the opposite edge at the
        // border.
        auto texture = Texture::Create(picture.width, picture.height, TextureFormat::RGBA8,
                                       picture.pixels.data(), TextureFilter::Linear, TextureWrap::Clamp);
        return ui::Sprite::Create(texture);
    }();
    return sprite;
}

/// Where a world position lies on the map, canvas units from its centre: the same scale as the
/// picture, so that the popup's own scale from the two marks lands every aircraft on it.
Vec2f OnMap(const Vec3& world)
{
    const RaceCourse::MapView view = RaceCourse::MapViewFor(double(kMapSize.x) / kMapSize.y);
    // One scale serves both axes: 640 / 4444 = 0.144 canvas units per world unit. The finish,
    // 1,299 east and 750 north of the view's centre, lands at (187, 108). North is up here as in
    // the picture, whose row 0 has the greatest z.
    const double scale = kMapSize.x / view.width;
    return Vec2f(float((world.x - view.centre.x) * scale), float((world.z - view.centre.y) * scale));
}

// Sets no wording: the title and body labels go to the popup component, which has to fill them for
// the error at hand.
void BuildConnectionError(Object& root)
{
    PopupBuilder ui(root, {680, 380});
    auto& popup = Popup<MultiplayerErrorPopup>(root);
    popup.title = TitleRow(ui);
    popup.body = ui.Body();
}

void BuildPrivateRoomError(Object& root)
{
    // Taller than the connection error by 40 units, to make room for the room's name.
    PopupBuilder ui(root, {680, 420});
    auto& popup = Popup<PrivateRoomErrorPopup>(root);
    popup.title = TitleRow(ui);
    popup.body = ui.Body();
    popup.roomName =
        Label(ui.column(), "RoomName", "", TextRole::Heading, ui::TextAnchor::MiddleCenter, Palette::Accent);
    Prefer(*popup.roomName->GetComponent<ui::RectTransform>(), -1, 48);
}

/// A caption and its value on one row of the prize table.
void PrizeRow(PopupBuilder& ui, const std::string& name, uint32_t icon, Color iconColor,
              Handle<ui::Text>& caption, Handle<ui::Text>& value)
{
    // The icon and caption are placed from the left, up to 380, and the value from the right, 40 +
    // 240 units in. They stay apart as long as the row is at least 660 wide.
    ui::RectTransform* row = FixedRow(ui, name, 52);
    ui::Text* glyph = Label(row->transform(), "Icon", Icon::Text(icon), TextRole::Heading,
                            ui::TextAnchor::MiddleCenter, iconColor);
    glyph->settings.style = ui::FontStyle::Icons;
    glyph->settings.bold = false;
    glyph->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {48, 48}, {40, 0}, Vec2f{0, 0.5f});
    caption = Label(row->transform(), "Caption", "", TextRole::Body);
    caption->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {280, 48}, {100, 0}, Vec2f{0, 0.5f});
    value = Label(row->transform(), "Value", "", TextRole::Number, ui::TextAnchor::MiddleRight);
    value->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {240, 48}, {-40, 0}, Vec2f{1, 0.5f});
}

// Adds title, statistics, three prize rows and two button rows in turn to one builder. The prize
// labels are stored in the popup as caption and value pairs, so their order in each call matters:
// swapped handles would compile and show the figures in the wrong place.
void BuildComplete(Object& root)
{
    PopupBuilder ui(root, {720, 600});
    auto& popup = Popup<MultiplayerLevelComplete>(root);
    popup.jobCompleteText = TitleRow(ui, false);
    popup.statisticsText = ui.Body();
    PrizeRow(ui, "Dollars", Icon::Dollars, Palette::Success, popup.dollarsText, popup.dollarsValueText);
    PrizeRow(ui, "Coins", Icon::Coins, Palette::Gold, popup.creditsText, popup.creditsValueText);
    PrizeRow(ui, "XP", Icon::Star, Palette::Sky, popup.xpPointsText, popup.xpPointsValueText);
    PopupBuilder::Row share = ui.ButtonRow();
    ui::Text* video = share.Button("RewardVideoButton", Tone::Success);
    video->SetText(Icon::Text(Icon::Play) + " x2");
    video->settings.style = ui::FontStyle::Icons;
    // Button returns the caption's label, so the button itself is its parent; the popup needs that
    // one as a Selectable. With no parent the handle stays unset.
    if (Transform* b = video->transform().parent())
        popup.videoRewardButton = b->object().GetComponent<ui::Selectable>();
    for (auto [name, icon] :
         {std::pair{"FacebookButton", Icon::Share}, std::pair{"GooglePlusButton", Icon::Public}}) {
        ui::Text* t = share.Button(name, Tone::Quiet);
        t->SetText(Icon::Text(icon));
        t->settings.style = ui::FontStyle::Icons;
    }
    PopupBuilder::Row row = ui.ButtonRow();
    // Kept in the popup, so its wording can be set there; the failed popup's button gets a fixed
    // text instead.
    popup.continueText = row.Button("ContinueButton", Tone::Primary);
}

void BuildFailed(Object& root)
{
    PopupBuilder ui(root, {640, 340});
    auto& popup = Popup<MultiplayerLevelFailed>(root);
    popup.jobFailedText = TitleRow(ui, false);
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "ContinueButton", TextIds::Continue, Tone::Primary);
}

void BuildPause(Object& root)
{
    // The title and one row of buttons, with nothing left over below.
    PopupBuilder ui(
        root, {640, 2 * Metrics::Padding + Metrics::IconButtonSize + Metrics::Gap + Metrics::ButtonHeight});
    // The component is added without keeping it, as it has no labels to be given: the texts here
    // are all localised by id.
    Popup<MultiplayerPausePopup>(root);
    Localise(TitleRow(ui, false), TextIds::Pause);
    PopupBuilder::Row row = ui.ButtonRow();
    // Leaving says so in words, as the title screen's exit does (the word Disconnected names the
    // state after the leave, not the act).
    LocalisedButton(row, "DisconnectButton", TextIds::Exit, Tone::Danger);
    LocalisedButton(row, "ResumeButton", TextIds::Continue, Tone::Primary);
}

void BuildMap(Object& root)
{
    // Makes the popup 720 by 540: 40 units free on each side of the map, and 180 in height for the
    // title and the spacing.
    PopupBuilder ui(root, {kMapSize.x + 80, kMapSize.y + 180});
    auto& popup = Popup<MultiplayerMapPopup>(root);
    Localise(TitleRow(ui), TextIds::Map);
    ui::RectTransform* area = FixedRow(ui, "MapArea", kMapSize.y);
    ui::RectTransform* map = Node(area->transform(), "Map");
    map->Place({0.5f, 0.5f}, kMapSize);
    // The picture sits on the map node itself and the marks are its children, so their positions
    // count from its centre, as OnMap gives them.
    auto* ground = map->object().AddComponent<ui::Image>();
    ground->sprite = MapSprite();
    // Returns the mark's rectangle, since the popup takes its scale from where the two marks lie.
    // Both must therefore be placed through OnMap.
    auto mark = [&](const std::string& name, Vec2f at, uint32_t icon, Color color) {
        ui::RectTransform* m = Node(map->transform(), name);
        m->Place({0.5f, 0.5f}, {56, 56}, at);
        ui::Text* glyph = Label(m->transform(), "Icon", Icon::Text(icon), TextRole::Heading,
                                ui::TextAnchor::MiddleCenter, color);
        glyph->settings.style = ui::FontStyle::Icons;
        glyph->settings.bold = false;
        glyph->GetComponent<ui::RectTransform>()->Stretch();
        return m;
    };
    popup.origin = mark("OriginMark", OnMap(RaceCourse::StartField()), Icon::Takeoff, Palette::Text);
    popup.destination = mark("FinishMark", OnMap(RaceCourse::FinishField()), Icon::Landing, Palette::Accent);
    // Six here against the radar's five, because the map shows the player's own aircraft too. The
    // holders start at the map's centre and are active until the popup places or hides them.
    for (int i = 0; i < 6; ++i) {
        ui::RectTransform* holder = Node(map->transform(), "Player" + std::to_string(i));
        holder->Place({0.5f, 0.5f}, {40, 40});
        ui::RectTransform* iconRect = Node(holder->transform(), "Icon");
        iconRect->Stretch();
        auto* icon = iconRect->object().AddComponent<ui::Image>();
        icon->sprite = KitSprites::Get().disc;
        ui::Text* name =
            Label(holder->transform(), "Name", "", TextRole::Caption, ui::TextAnchor::MiddleCenter);
        // The name's top edge is pinned 4 units below the holder's bottom edge, so it hangs under
        // the icon and moves with it.
        name->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {200, 30}, {0, -4}, Vec2f{0.5f, 1});
        popup.players.push_back({holder, icon, name});
    }
}

} // namespace

void RegisterRacePopups()
{
    // Templates are looked up by these exact strings, which do not always follow the class names:
    // MultiplayerLevelFailed is registered under a name ending in LevelFailPopup.
    Resources::RegisterTemplate("Popups/MultiplayerErrorPopup", BuildConnectionError);
    Resources::RegisterTemplate("Popups/PrivateRoomErrorPopup", BuildPrivateRoomError);
    Resources::RegisterTemplate("Popups/MultiplayerLevelCompletePopup", BuildComplete);
    Resources::RegisterTemplate("Popups/MultiplayerLevelFailPopup", BuildFailed);
    Resources::RegisterTemplate("Popups/MultiplayerPausePopup", BuildPause);
    Resources::RegisterTemplate("Popups/MultiplayerMapPopup", BuildMap);
}

} // namespace vt::content
