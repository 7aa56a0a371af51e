// The lobby and the waiting room's screen, and the entries of the room list.
#include "content/kit/Kit.h"
#include "content/kit/KitSprites.h"
#include "content/kit/Localise.h"
#include "content/kit/Transitions.h"
#include "content/race/RaceContent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/multiplayer/MultiplayerInterface.h"
#include "game/multiplayer/MultiplayerWaitingInterface.h"
#include "protocol/Limits.h"

namespace vt::content {

using namespace kit;

namespace {

constexpr float kMargin = 40;
// A distance down from the top of the screen, below the top bar. Positions count upwards, so it is
// used negated.
constexpr float kTop = Metrics::TopBarHeight + 16;
constexpr float kColumn = 520; // the lobby's left column
// The left column's rows, from its top: the name's caption and field, the status, the three
// room buttons, the private room's caption and field, and the padding under them.
constexpr float kRoomsPanelHeight = 20 + 36 + 88 + 60 + 128 + 36 + 72 + 24;
// Used for the entry's own size and again for the lobby's roomElementHeight, so that the list's
// spacing and the entries agree.
constexpr float kEntryHeight = 96; // one room of the list
constexpr float kRowHeight = 72;   // one player of the roster
constexpr float kSwatch = 40;

// Places by the top left corner of both parent and text, so x counts to the right and y goes more
// negative further down. The text starts empty, and the caller keeps the pointer to fill it in.
ui::Text* Caption(Transform& parent, const std::string& name, Vec2f size, Vec2f at)
{
    ui::Text* t = Label(parent, name, "", TextRole::Caption, ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    t->GetComponent<ui::RectTransform>()->Place({0, 1}, size, at, Vec2f{0, 1});
    return t;
}

// Placed from the top left like Caption, also with an empty label. An icon of 0 is what the
// lobby's three room buttons pass, as they carry words alone.
ButtonParts PlaceButton(Transform& parent, const std::string& name, Tone tone, uint32_t icon, Vec2f size,
                        Vec2f at)
{
    ButtonParts b = MakeButton(parent, name, "", tone, icon);
    b.button->GetComponent<ui::RectTransform>()->Place({0, 1}, size, at, Vec2f{0, 1});
    b.label->settings.lineSpacing = 0.9f;
    // The lobby's three narrow buttons give their two-line labels the width of the pill.
    b.label->GetComponent<ui::RectTransform>()->Stretch(12, 10, 12, 10);
    return b;
}

// Builds one row of the room list on an empty root, and stores the labels that differ from room to
// room in the RaceRoom component.
void BuildRoomEntry(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    // Anchored to both ends of the parent's top edge. With a width delta of 0 the entry is as wide
    // as the list, and just its height is fixed.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, kEntryHeight});
    Prefer(*rt, -1, kEntryHeight, 1);
    auto* panel = root.AddComponent<ui::Image>();
    panel->sprite = KitSprites::Get().rounded;
    panel->type = ui::ImageType::Sliced;
    panel->color = Palette::SurfaceRaised;
    auto& room = *root.AddComponent<RaceRoom>();
    ui::Text* icon = Label(root.transform, "PlaneIcon", Icon::Text(Icon::Flight), TextRole::Heading,
                           ui::TextAnchor::MiddleCenter, Palette::Accent);
    // The aircraft is a character of the icon font, so the label needs the icon style to show it
    // as a picture.
    icon->settings.style = ui::FontStyle::Icons;
    icon->settings.bold = false;
    icon->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {64, 64}, {16, 0}, Vec2f{0, 0.5f});
    room.playerName = Label(root.transform, "PlayerName", "", TextRole::Heading);
    room.playerName->GetComponent<ui::RectTransform>()->Place({0, 1}, {300, 44}, {96, -8}, Vec2f{0, 1});
    room.planeName = Label(root.transform, "PlaneName", "", TextRole::Caption, ui::TextAnchor::MiddleLeft,
                           Palette::TextMuted);
    room.planeName->GetComponent<ui::RectTransform>()->Place({0, 0}, {300, 36}, {96, 8}, Vec2f{0, 0});
    // The field is called xp but the object is called Players; a search for either name alone
    // misses the other.
    room.xp = Label(root.transform, "Players", "", TextRole::Number, ui::TextAnchor::MiddleCenter);
    // Its right end is 200 in from the entry's edge. The join button takes up 12 to 192, which
    // leaves 8 between them.
    room.xp->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {90, 50}, {-200, 0}, Vec2f{1, 0.5f});
    ButtonParts join = MakeButton(root.transform, "Join", "", Tone::Primary, Icon::Forward);
    Localise(join.label, TextIds::Join);
    join.button->GetComponent<ui::RectTransform>()->Place({1, 0.5f}, {180, 72}, {-12, 0}, Vec2f{1, 0.5f});
}

// Lays out the lobby and stores in MultiplayerInterface each control that it has to read, fill or
// switch. Labels made empty here get no words from this function, apart from the localised title.
void BuildLobby(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);
    auto* bg = Node(root.transform, "Backdrop");
    bg->Stretch();
    bg->object().AddComponent<ui::Image>()->color = Palette::Backdrop.WithAlpha(0.82f);
    auto& screen = *root.AddComponent<MultiplayerInterface>();
    TopBarParts bar = TopBar(root.transform, "");
    Localise(bar.title, TextIds::Multiplayer);

    // The left column: the name, the status, and the ways into a room.
    // As tall as what it holds, so that no empty band is left under the private room's field.
    ui::Image* left = Panel(root.transform, "Rooms Panel");
    auto* leftRect = left->GetComponent<ui::RectTransform>();
    leftRect->Place({0, 1}, {kColumn, kRoomsPanelHeight}, {kMargin, -kTop}, Vec2f{0, 1});
    Transform& col = left->transform();
    // The running top of the next row, negative because it goes down from the panel's top edge.
    // Each row is placed at y, then y drops by the row's height and the gap after it.
    float y = -20;
    screen.yourNameTitleText = Caption(col, "YourNameTitle", {kColumn - 48, 32}, {24, y});
    y -= 36;
    InputParts name = MakeInputField(col, "PlayerName", "Player_1234", 20);
    name.field->GetComponent<ui::RectTransform>()->Place({0, 1}, {kColumn - 48, 72}, {24, y}, Vec2f{0, 1});
    screen.playerNameText = name.field;
    // This is the field's placeholder, shown while nothing is typed. The typed name is in
    // playerNameText.
    screen.yourNameText = name.placeholder;
    y -= 88;
    ui::Image* lamp = Panel(col, "StatusLamp", PanelStyle::Raised, 12, false);
    lamp->sprite = KitSprites::Get().disc;
    // Simple draws the disc whole at the lamp's size; slicing it by borders, as a panel is drawn,
    // would spoil the round shape.
    lamp->type = ui::ImageType::Simple;
    // Lowered by 10 to centre the lamp, 24 high, on the status line, which is 44 high.
    lamp->GetComponent<ui::RectTransform>()->Place({0, 1}, {24, 24}, {28, y - 10}, Vec2f{0, 1});
    screen.logImage = lamp;
    screen.log = Label(col, "Status", "", TextRole::Body);
    screen.log->GetComponent<ui::RectTransform>()->Place({0, 1}, {kColumn - 100, 44}, {64, y}, Vec2f{0, 1});
    y -= 60;
    // Three buttons and two gaps together fill the 472 between the column's margins of 24, so the
    // last button ends level with the name field above.
    float third = (kColumn - 48 - 2 * Metrics::Gap) / 3;
    ButtonParts create = PlaceButton(col, "CreateRoom", Tone::Primary, 0, {third, 104}, {24, y});
    screen.createRoomText = create.label;
    ButtonParts random =
        PlaceButton(col, "JoinRandom", Tone::Quiet, 0, {third, 104}, {24 + third + Metrics::Gap, y});
    screen.joinRandomText = random.label;
    ButtonParts priv =
        PlaceButton(col, "CreatePrivate", Tone::Quiet, 0, {third, 104}, {24 + 2 * (third + Metrics::Gap), y});
    screen.createPrivateText = priv.label;
    y -= 128;
    screen.joinPrivateTitleText = Caption(col, "JoinPrivateTitle", {kColumn - 48, 32}, {24, y});
    y -= 36;
    // The length limit comes from the protocol's constant, so the field follows when that changes.
    InputParts room = MakeInputField(col, "RoomName", "", int(protocol::kMaxRoomName));
    // The field is 322 wide and ends at 346. The button beside it starts at 362 and ends at 496,
    // which leaves 16 between them and the usual 24 at the edge.
    room.field->GetComponent<ui::RectTransform>()->Place({0, 1}, {kColumn - 48 - 150, 72}, {24, y},
                                                         Vec2f{0, 1});
    screen.roomNameText = room.field;
    screen.joinPrivateText = room.placeholder;
    ButtonParts joinPrivate =
        PlaceButton(col, "JoinPrivate", Tone::Primary, Icon::Forward, {134, 72}, {kColumn - 24 - 134, y});
    screen.joinPrivateButton = joinPrivate.button;
    // Holds the three ways in that need no typed room name. The private join button is kept apart,
    // in joinPrivateButton.
    screen.buttons = {create.button, random.button, priv.button};

    // The right: the open public rooms.
    ui::Image* right = Panel(root.transform, "List Panel", PanelStyle::Sunken);
    auto* rightRect = right->GetComponent<ui::RectTransform>();
    rightRect->SetAnchors({0, 0}, {1, 1});
    rightRect->SetPivot({0, 1});
    // The anchors span the whole screen, so this is what is taken off its size. On a screen 1920
    // wide the panel is 1280 wide and starts at 600, which leaves a margin of 40 on the right.
    rightRect->SetSizeDelta({-(kColumn + 3 * kMargin), -kTop - kMargin});
    rightRect->SetAnchoredPosition({kColumn + 2 * kMargin, -kTop});
    ListParts list = ScrollList(right->transform(), "RoomList");
    list.scroll->GetComponent<ui::RectTransform>()->Stretch(16, 16, 16, 16);
    screen.roomHolder = list.content;
    // An empty list says what it waits for, in the middle of the panel.
    screen.emptyListText = Label(right->transform(), "EmptyListHint", "", TextRole::Body,
                                 ui::TextAnchor::MiddleCenter, Palette::TextMuted);
    screen.emptyListText->GetComponent<ui::RectTransform>()->Stretch(40, 40, 40, 40);
    // Starts hidden; the screen holds the pointer with which to show it.
    screen.emptyListText->object().SetActive(false);
    screen.roomElementHeight = kEntryHeight;
    screen.spacing = Metrics::Gap * 0.75f;
}

// Builds the interface over the waiting room's stands. As in the lobby, the component is added
// first and its fields are filled as the controls are made.
void BuildWaitingScreen(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    AddScreenAnimator(root);
    auto& screen = *root.AddComponent<MultiplayerWaitingInterface>();
    TopBarParts bar = TopBar(root.transform, "");
    Localise(bar.title, TextIds::Multiplayer);

    // The roster along the left edge, over the stands.
    ui::Image* roster = Panel(root.transform, "Roster");
    // 472 high: six rows of 72, and 40 shared between top and bottom.
    roster->GetComponent<ui::RectTransform>()->Place({0, 1}, {360, 6 * kRowHeight + 40}, {kMargin, -kTop},
                                                     Vec2f{0, 1});
    // Six rows for the six stands of the waiting scene. That count is a constant of its own in
    // RaceScenes.cpp, so change both together. Row 0 has the larger text, as stand 0 has the front
    // place.
    for (int i = 0; i < 6; ++i) {
        ui::RectTransform* row = Node(roster->transform(), "Player" + std::to_string(i));
        row->Place({0, 1}, {320, kRowHeight - 8}, {20, -20 - i * kRowHeight}, Vec2f{0, 1});
        auto* swatch = Node(row->transform(), "Color");
        swatch->Place({0, 0.5f}, {kSwatch, kSwatch}, {0, 0}, Vec2f{0, 0.5f});
        auto* image = swatch->object().AddComponent<ui::Image>();
        image->sprite = KitSprites::Get().disc;
        ui::Text* name = Label(row->transform(), "Name", "", i == 0 ? TextRole::Heading : TextRole::Body);
        // Starts 56 from the left, past the swatch of 40 and a gap of 16.
        name->GetComponent<ui::RectTransform>()->Stretch(kSwatch + 16, 0, 0, 0);
        // The index in playerUI is the row's number, and each entry pairs the name with its colour
        // disc. Rows that are still hidden are in the list too.
        screen.playerUI.push_back({name, image});
        row->object().SetActive(i == 0); // the others show as they come in
    }
    screen.waitingText =
        Label(root.transform, "WaitingText", "", TextRole::Heading, ui::TextAnchor::MiddleCenter);
    screen.waitingText->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {720, 56}, {0, 140},
                                                                 Vec2f{0.5f, 0});
    // This line lies straight on the scene with no panel behind it, so the shadow keeps it
    // readable over bright sky.
    screen.waitingText->shadowColor = Palette::Shadow;

    // The master's start, and the name of a private room to pass on.
    ButtonParts play = MakeButton(root.transform, "PlayButton", "", Tone::Primary, Icon::Play);
    play.button->GetComponent<ui::RectTransform>()->Place({1, 0}, {300, 96}, {-kMargin, kMargin},
                                                          Vec2f{1, 0});
    screen.playText = play.label;
    screen.playButton = play.button;
    screen.playButtonObject = &play.button->object();
    ui::Image* share = Panel(root.transform, "SharePanel");
    share->GetComponent<ui::RectTransform>()->Place({1, 1}, {460, 200}, {-kMargin, -kTop}, Vec2f{1, 1});
    screen.sharePannel = &share->object();
    // Mind the names: roomNameText is the caption here, and the room's name itself goes into
    // playerRoomNameText. In the lobby, roomNameText is the field that a player types into.
    screen.roomNameText = Label(share->transform(), "RoomNameTitle", "", TextRole::Caption,
                                ui::TextAnchor::MiddleLeft, Palette::TextMuted);
    screen.roomNameText->GetComponent<ui::RectTransform>()->Place({0, 1}, {420, 32}, {20, -16}, Vec2f{0, 1});
    screen.playerRoomNameText = Label(share->transform(), "RoomName", "", TextRole::Heading);
    screen.playerRoomNameText->GetComponent<ui::RectTransform>()->Place({0, 1}, {420, 48}, {20, -52},
                                                                        Vec2f{0, 1});
    ButtonParts shareButton = MakeButton(share->transform(), "ShareButton", "", Tone::Quiet, Icon::Share);
    // Placed from the bottom, it covers 16 to 96 of the panel's 200, so its top edge is 4 below
    // the end of the room's name.
    shareButton.button->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {420, 80}, {0, 16},
                                                                 Vec2f{0.5f, 0});
    screen.shareButtonText = shareButton.label;
}

} // namespace

// The names are the keys by which the templates are looked up, so a renamed one must change
// wherever it is asked for. Each builder expects a bare root, as it adds the RectTransform itself.
void RegisterRaceScreens()
{
    Resources::RegisterTemplate("Multiplayer/RaceRoom", BuildRoomEntry);
    Resources::RegisterTemplate("Interfaces/MultiplayerInterface", BuildLobby);
    Resources::RegisterTemplate("Interfaces/MultiplayerWaitingInterface", BuildWaitingScreen);
}

} // namespace vt::content
