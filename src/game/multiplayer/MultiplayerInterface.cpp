/*
 * Drives the lobby by sending requests to the shared RaceNetwork client and reacting to the
 * answers it raises as events. Subscribe hooks those events before ConnectToService runs, and the
 * path to a usable screen is connect, join the lobby, then OnJoinedLobby, which enables the
 * buttons and fills the list. Because an answer arrives apart from the tap that caused it, the tap
 * leaves its context in members: isVisible, nrOffails and joinButton tell the failure handlers
 * what to retry or which popup to open. joinedLobby gates the buttons and the empty-list hint, so
 * it must be set before either is refreshed.
 */
#include "game/multiplayer/MultiplayerInterface.h"

#include <map>

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/LoaderNames.h"
#include "game/core/SoundLoaderManager.h"
#include "game/multiplayer/MultiplayerSerialization.h"
#include "game/multiplayer/NetworkView.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/screens/BuyPlanesInterface.h"
#include "game/services/AnalyticsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
const Color kLampConnected = Color::Hex(0x2FBF71);
const Color kLampConnecting = Color::Hex(0xFFFFFF);
const Color kLampFailed = Color::Hex(0xE5484D);
constexpr int kFirstGuestNumber = 1000, kLastGuestNumber = 9998;

/// A random identifier in the hyphenated lower-case form of a GUID (version 4).
std::string NewGuid()
{
    // Builds 32 random hex digits and puts hyphens after the 8th, 12th, 16th and 20th, which gives
    // the 8-4-4-4-12 grouping and 36 characters in all.
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        int digit = Random::Range(0, 16);
        // Digit 12 is the version field and is fixed at 4.
        if (i == 12)
            digit = 4;
        // Digit 16 carries the variant in its top two bits, so just the low two bits stay random
        // and the result is 8, 9, a or b. A drawn 13 becomes 8 + (13 & 3) = 9.
        if (i == 16)
            digit = 8 + (digit & 3);
        out += hex[digit];
        if (i == 7 || i == 11 || i == 15 || i == 19)
            out += '-';
    }
    return out;
}
} // namespace

// ---- room list entry -------------------------------------------------------------------------

void RaceRoom::Initialize(const std::string& name, const std::string& player, const std::string& planeText,
                          int currentPlayers, int maxPlayers)
{
    // The room name is not displayed; it is what a tap on Join sends and the key by which
    // OnRoomListUpdate finds this entry again. Entries are reused, so this runs again on a filled
    // entry and has to overwrite its texts.
    roomName = name;
    if (ui::Text* t = playerName.Get())
        t->SetLiteral(player);
    // When no icon loads for the name, the image keeps the sprite it already had.
    if (ui::Image* image = plane.Get())
        if (auto sprite = Resources::Load<ui::Sprite>("PlaneImages/" + planeText + "_Icon"))
            image->sprite = sprite;
    // The aircraft as the shop names it; a name that is no aircraft is shown as it came.
    PlaneName type{};
    if (ui::Text* t = planeName.Get())
        t->SetLiteral(Parse(planeText, type) ? BuyPlanesInterface::DisplayName(type) : planeText);
    if (ui::Text* t = xp.Get())
        t->SetText(fmt::format("{}/{}", currentPlayers, maxPlayers));
}

// ---- the screen ------------------------------------------------------------------------------

void MultiplayerInterface::Start()
{
    // The order matters from here on: the events are hooked before ConnectToService, which on an
    // existing connection can call OnJoinedLobby at once. UpdateButtons runs while joinedLobby is
    // still false, so the buttons start disabled.
    online::AdvertsClient::Instance().HideBanner();
    RaceNetwork::Get(world());
    Subscribe();
    if (ui::InputField* field = playerNameText.Get()) {
        if (GameStatusTracker* status = gameStatus())
            field->SetText(status->PlayerName(), false);
        field->onEndEdit.Add(this, "name", [this](const std::string& text) { UpdateName(text); });
    }
    // The join button follows the field when editing ends, not at each keystroke. It starts
    // disabled through the empty name passed below.
    if (ui::InputField* field = roomNameText.Get())
        field->onEndEdit.Add(this, "room", [this](const std::string& text) { UpdateJoinButton(text); });
    UpdateTextLanguage();
    UpdateButtons();
    UpdateJoinButton("");
    ConnectToService();
}

// Drops whatever could still call into this object: the delayed reconnect, the client's events and
// the two input field listeners. The client is reached through RaceNetwork rather than owned here,
// so a handler left behind would be called on a destroyed screen.
void MultiplayerInterface::OnDestroy()
{
    CancelInvoke();
    Unsubscribe();
    if (ui::InputField* field = playerNameText.Get())
        field->onEndEdit.RemoveAll(this);
    if (ui::InputField* field = roomNameText.Get())
        field->onEndEdit.RemoveAll(this);
    GenericInterfaceController::OnDestroy();
}

// Each event added here needs its matching RemoveAll in Unsubscribe; add to both together.
void MultiplayerInterface::Subscribe()
{
    auto& c = RaceNetwork::Client();
    c.onConnectedToMaster.Add(this, &MultiplayerInterface::OnConnectedToMaster);
    c.onJoinedLobby.Add(this, &MultiplayerInterface::OnJoinedLobby);
    c.onLeftLobby.Add(this, &MultiplayerInterface::OnLeftLobby);
    c.onRoomListUpdate.Add(this, &MultiplayerInterface::OnRoomListUpdate);
    c.onJoinRandomFailed.Add(this, &MultiplayerInterface::OnJoinRandomFailed);
    c.onCreateRoomFailed.Add(this, &MultiplayerInterface::OnCreateRoomFailed);
    c.onJoinRoomFailed.Add(this, &MultiplayerInterface::OnJoinRoomFailed);
    c.onJoinedRoom.Add(this, &MultiplayerInterface::OnJoinedRoom);
    c.onFailedToConnect.Add(this, &MultiplayerInterface::OnFailedToConnect);
    c.onConnectionLost.Add(this, &MultiplayerInterface::OnConnectionLost);
    c.onDisconnected.Add(this, &MultiplayerInterface::OnDisconnected);
    c.onUserLimitReached.Add(this, &MultiplayerInterface::OnUserLimitReached);
}

void MultiplayerInterface::Unsubscribe()
{
    auto& c = RaceNetwork::Client();
    c.onConnectedToMaster.RemoveAll(this);
    c.onJoinedLobby.RemoveAll(this);
    c.onLeftLobby.RemoveAll(this);
    c.onRoomListUpdate.RemoveAll(this);
    c.onJoinRandomFailed.RemoveAll(this);
    c.onCreateRoomFailed.RemoveAll(this);
    c.onJoinRoomFailed.RemoveAll(this);
    c.onJoinedRoom.RemoveAll(this);
    c.onFailedToConnect.RemoveAll(this);
    c.onConnectionLost.RemoveAll(this);
    c.onDisconnected.RemoveAll(this);
    c.onUserLimitReached.RemoveAll(this);
}

void MultiplayerInterface::UpdateTextLanguage()
{
    Show(yourNameTitleText, T(TextIds::Your) + " " + T(TextIds::Name));
    Show(yourNameText, T(TextIds::Your) + " " + T(TextIds::Name));
    Show(createRoomText, T(TextIds::Create) + "\n" + T(TextIds::Room));
    Show(emptyListText, T(TextIds::WaitingForOponent));
    Show(joinRandomText, T(TextIds::Join) + "\n" + T(TextIds::Random));
    Show(createPrivateText, T(TextIds::Create) + "\n" + T(TextIds::Private));
    Show(joinPrivateTitleText, T(TextIds::Join) + " " + T(TextIds::Private));
    Show(joinPrivateText, T(TextIds::Room) + " " + T(TextIds::Name));
}

void MultiplayerInterface::SetStatus(const Color& lamp, const std::string& text)
{
    if (ui::Image* image = logImage.Get())
        image->color = lamp;
    Show(log, text);
}

// Brings the screen to the lobby from whatever state the client is in, so it can be called
// repeatedly: from Start and again after a popup closes. In the lobby it refreshes the list, on
// the service but outside the lobby it joins, while connecting it just waits for the events, and
// otherwise it opens a connection.
void MultiplayerInterface::ConnectToService()
{
    auto& c = RaceNetwork::Client();
    if (c.IsConnected()) {
        SetStatus(kLampConnected, T(TextIds::Connected));
        // Back from a room the client is on the room service but out of the lobby.
        if (c.InLobby())
            OnJoinedLobby();
        else if (c.State() == online::ClientState::ConnectedToMaster)
            c.JoinLobby(kLobbyName);
        return;
    }
    // An attempt is already running; OnConnectedToMaster will carry on from it.
    if (c.State() == online::ClientState::Connecting)
        return;
    const GameConfig& config = GameConfig::Current();
    c.Connect(online::ServerAddress{config.serverHost, config.serverPort, !config.serverConfigured},
              GameManager::version);
    // The flag lives on RaceNetwork, not on this screen, so reopening the lobby does not report
    // the visit twice.
    if (RaceNetwork& net = RaceNetwork::Get(world()); !net.visitReported) {
        net.visitReported = true;
        if (auto* analytics = AnalyticsManager::Get(world()))
            analytics->NewDesignEvent("Multiplayer:NotPlaying");
    }
    SetStatus(kLampConnecting, T(TextIds::Connecting));
}

// Stores the name and saves at once. GenerateRoomName also uses it to keep an invented guest name.
void MultiplayerInterface::UpdateName(const std::string& name)
{
    if (GameStatusTracker* status = gameStatus()) {
        status->SetPlayerName(name);
        status->SaveGameStatus(false);
    }
}

void MultiplayerInterface::UpdateJoinButton(const std::string& roomName)
{
    if (ui::Selectable* b = joinPrivateButton.Get())
        b->SetInteractable(!roomName.empty());
}

// With the name "Sky", no failure gives "Sky_Room" and two failures give "Sky_Room_2".
std::string MultiplayerInterface::RoomNameAfterFails(const std::string& playerName, int fails)
{
    return fails == 0 ? playerName + "_Room" : playerName + "_Room_" + std::to_string(fails);
}

// Besides building the room name, this makes sure the player has one: an empty name is replaced by
// a guest name and saved, so later calls find it and return the same result for the same
// nrOffails.
std::string MultiplayerInterface::GenerateRoomName()
{
    GameStatusTracker* status = gameStatus();
    std::string player = status ? status->PlayerName() : std::string();
    if (player.empty()) {
        // The upper bound of Range is exclusive, hence the + 1; guests run from Player_1000 to
        // Player_9998.
        player = "Player_" + std::to_string(Random::Range(kFirstGuestNumber, kLastGuestNumber + 1));
        UpdateName(player);
    }
    return RoomNameAfterFails(player, nrOffails);
}

// Publishes the local player before each create or join request, so that the nickname and aircraft
// are set by the time a room is entered. Without a game status nothing is published.
void MultiplayerInterface::SetPlayerData()
{
    // Called for its side effect alone: it fills in an empty player name, which is read a few
    // lines below. The returned room name is dropped.
    GenerateRoomName();
    GameStatusTracker* status = gameStatus();
    auto& c = RaceNetwork::Client();
    if (!status)
        return;
    c.SetNickName(status->PlayerName());
    MyPlane plane;
    plane.name = status->SelectedPlane();
    if (const UpgradeVisual* visual = status->GetMyPlaneVisualUpgrade(plane.name))
        plane.upgradeVisual = *visual;
    // Ready and waiting go back to false and the colour to 0 here, so nothing set for an earlier
    // room is carried into the next one.
    c.SetLocalPlayerProperties({{RaceProperties::kPlane, MultiplayerSerialization::Serialize(plane)},
                                {RaceProperties::kColor, int32_t(0)},
                                {RaceProperties::kReady, false},
                                {RaceProperties::kWaiting, false}});
}

// A random room gets a GUID for its name, while others get the player's name plus the failure
// count. SetPlayerData comes first because it may invent the name that is then stored in the room
// properties.
void MultiplayerInterface::CreateRoom(bool isRandom)
{
    SetPlayerData();
    GameStatusTracker* status = gameStatus();
    online::RoomOptions options;
    options.maxPlayers = maxRoomPlayers;
    // A room made for a random join is visible whatever the member says. The kRoomVisible property
    // below takes the member itself, which the JoinRandom tap has set to true, and JoinRandomRoom
    // asks for that value.
    options.isVisible = isRandom || isVisible;
    options.customRoomProperties = {
        {RaceProperties::kRoomXp, int32_t(status ? status->TotalXP() : 0)},
        {RaceProperties::kRoomPlane, status ? ToString(status->SelectedPlane()) : std::string("Ev55")},
        {RaceProperties::kRoomPlayer, status ? status->PlayerName() : std::string()},
        {RaceProperties::kRoomVisible, isVisible}};
    // Names the properties meant for the lobby. The list entries read the player and the aircraft
    // from there, without having joined the room.
    options.customRoomPropertiesForLobby = {RaceProperties::kRoomXp, RaceProperties::kRoomPlane,
                                            RaceProperties::kRoomPlayer, RaceProperties::kRoomVisible};
    RaceNetwork::Client().CreateRoom(isRandom ? NewGuid() : GenerateRoomName(), options);
}

void MultiplayerInterface::JoinRandomRoom()
{
    SetPlayerData();
    GameStatusTracker* status = gameStatus();
    RaceNetwork::Client().JoinRandomRoom({{RaceProperties::kRoomXp, int32_t(status ? status->TotalXP() : 0)},
                                          {RaceProperties::kRoomVisible, true}},
                                         maxRoomPlayers);
}

void MultiplayerInterface::JoinRoom(const std::string& roomName)
{
    SetPlayerData();
    RaceNetwork::Client().JoinRoom(roomName);
}

// Empties the list at once, unlike OnRoomListUpdate, which keeps entries that are still listed.
// Inactive children of the holder are left alone.
void MultiplayerInterface::ClearRooms()
{
    ui::RectTransform* holder = roomHolder.Get();
    if (!holder)
        return;
    for (Transform* child : holder->transform().Children())
        if (child->object().activeSelf())
            world().Destroy(&child->object());
    holder->SetSizeDelta({holder->sizeDelta().x, 0});
    ShowEmptyListHint(false);
}

// Both conditions are needed: outside the lobby an empty list says nothing about the rooms that
// exist.
void MultiplayerInterface::ShowEmptyListHint(bool listEmpty)
{
    if (ui::Text* hint = emptyListText.Get())
        hint->object().SetActive(listEmpty && joinedLobby);
}

// Grows the holder by one entry, so the caller must set the height to 0 first and call this once
// for each entry. With the defaults of 96 and no spacing, three rooms make 288.
void MultiplayerInterface::SetScroolRectDimmension()
{
    ui::RectTransform* holder = roomHolder.Get();
    if (!holder)
        return;
    carsButtonHolderDimmension = roomElementHeight + spacing;
    holder->SetSizeDelta({holder->sizeDelta().x, holder->sizeDelta().y + carsButtonHolderDimmension});
}

void MultiplayerInterface::UpdateButtons()
{
    for (auto& b : buttons)
        if (ui::Selectable* s = b.Get())
            s->SetInteractable(joinedLobby);
}

// ---- service events --------------------------------------------------------------------------

void MultiplayerInterface::OnConnectedToMaster()
{
    RaceNetwork::Client().JoinLobby(kLobbyName);
}

void MultiplayerInterface::OnJoinedLobby()
{
    // joinedLobby is set before the two calls below because UpdateButtons and the empty-list hint
    // both read it.
    SetStatus(kLampConnected, T(TextIds::Connected));
    joinedLobby = true;
    UpdateButtons();
    OnRoomListUpdate();
}

void MultiplayerInterface::OnLeftLobby()
{
    joinedLobby = false;
    UpdateButtons();
    ShowEmptyListHint(false);
}

// Inactive children are skipped, as are children without a RaceRoom.
std::vector<RaceRoom*> MultiplayerInterface::RoomEntries()
{
    std::vector<RaceRoom*> out;
    if (ui::RectTransform* holder = roomHolder.Get())
        for (Transform* child : holder->transform().Children())
            if (child->object().activeSelf())
                if (auto* r = child->object().GetComponent<RaceRoom>())
                    out.push_back(r);
    return out;
}

bool MultiplayerInterface::JoinHeld()
{
    for (RaceRoom* r : RoomEntries())
        for (ui::Selectable* s : r->object().GetComponentsInChildren<ui::Selectable>())
            if (s->IsPressed())
                return true;
    return false;
}

// Retries a postponed refresh each frame until the held button is released.
void MultiplayerInterface::Update()
{
    if (listPending && !JoinHeld())
        OnRoomListUpdate();
}

// Matches the client's rooms against the entries on screen by name: known ones are updated in
// place, new ones are created, and the rest are destroyed at the end.
void MultiplayerInterface::OnRoomListUpdate()
{
    auto& c = RaceNetwork::Client();
    Log::Info("lobby: {} players on the server", c.PlayersOnServer());
    ui::RectTransform* holder = roomHolder.Get();
    if (!holder)
        return;
    if (JoinHeld()) {
        // Only a flag is kept, not the list. The rooms are read from the client when the refresh
        // finally runs, so several updates during one press end in a single refresh with the
        // latest state.
        listPending = true;
        return;
    }
    listPending = false;
    std::map<std::string, RaceRoom*> shown;
    // Should two entries carry the same room name, the first stays and the later one is destroyed,
    // since the map holds one entry per name.
    for (RaceRoom* r : RoomEntries())
        if (!shown.emplace(r->GetRoomName(), r).second)
            world().Destroy(&r->object());
    // The height is built up again from 0 by SetScroolRectDimmension, once for each room listed
    // below.
    holder->SetSizeDelta({holder->sizeDelta().x, 0});
    int listed = 0;
    for (const online::RoomInfo& room : c.RoomList()) {
        // A skipped room stays in the map, so an entry it had from an earlier refresh is removed
        // below.
        if (!room.isOpen || !room.isVisible)
            continue;
        RaceRoom* entry = nullptr;
        if (auto it = shown.find(room.name); it != shown.end()) {
            entry = it->second;
            // Taking the entry out of the map is what saves it from the clean-up after the loop.
            shown.erase(it);
        } else if (Object* made = Resources::Instantiate(roomElement, &holder->transform())) {
            // RoomEntries sees active children only; an inactive entry would not be found at the
            // next refresh and would be created a second time.
            made->SetActive(true);
            entry = made->GetComponent<RaceRoom>();
        }
        if (!entry)
            continue;
        SetScroolRectDimmension();
        // Sibling order follows the client's list, starting at 0, so a reused entry moves when its
        // room changes place.
        entry->transform().SetSiblingIndex(listed++);
        entry->Initialize(room.name, RaceProperties::Text(room.customProperties, RaceProperties::kRoomPlayer),
                          RaceProperties::Text(room.customProperties, RaceProperties::kRoomPlane),
                          room.playerCount, room.maxPlayers);
    }
    // What is left is no longer listed (started, full, private or gone).
    for (auto& [name, entry] : shown)
        world().Destroy(&entry->object());
    ShowEmptyListHint(listed == 0);
}

// Shared end for a request that got no answer. It does not retry; it clears the context of the tap
// and opens the popup, whose closing schedules ConnectToService.
void MultiplayerInterface::FailUnanswered(const online::Refusal& why)
{
    Log::Warn("lobby: {} failed: {}", protocol::KindName(static_cast<uint8_t>(why.request)), why.detail);
    nrOffails = 0;
    joinButton = false;
    SetStatus(kLampFailed, T(TextIds::FailedToConnect));
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(PopupNames::MultiplayerErrorPopup), this);
}

void MultiplayerInterface::OnJoinRandomFailed(const online::Refusal& why)
{
    // A real refusal leads to opening a room of one's own for others to join; silence from the
    // server does not.
    if (why.unanswered)
        return FailUnanswered(why);
    CreateRoom(true);
}

void MultiplayerInterface::OnCreateRoomFailed(const online::Refusal& why)
{
    if (why.unanswered)
        return FailUnanswered(why);
    // The count is raised before the retry because it numbers the next name. Starting from
    // "Sky_Room", failures 1 to 9 lead to "Sky_Room_1" to "Sky_Room_9", and the tenth stops here.
    // After a refused GUID room the retries also use these numbered names.
    ++nrOffails;
    if (nrOffails >= kMaxRoomCreations) {
        Log::Warn("lobby: no room could be created in {} tries ({})", kMaxRoomCreations, why.detail);
        nrOffails = 0;
        if (AssetsLoaderManager* loader = assetsLoader())
            loader->Load(ToString(PopupNames::MultiplayerErrorPopup), this);
        return;
    }
    CreateRoom(false);
}

void MultiplayerInterface::OnJoinRoomFailed(const online::Refusal& why)
{
    if (why.unanswered)
        return FailUnanswered(why);
    // joinButton is true when the join came from the private name field. A refused Join from the
    // list therefore opens no popup.
    if (!joinButton)
        return;
    joinButton = false;
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(PopupNames::PrivateRoomErrorPopup), this);
}

void MultiplayerInterface::OnJoinedRoom()
{
    // The buttons go first, so that no further request is started while the waiting room loads.
    DisableButtons();
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(SceneNames::MultiplayerWaiting),
                     ToString(GUIInterfaceNames::MultiplayerWaitingInterface));
}

void MultiplayerInterface::OnFailedToConnect(const std::string&)
{
    SetStatus(kLampFailed, T(TextIds::FailedToConnect));
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(PopupNames::MultiplayerErrorPopup), this);
    ClearRooms();
}

// Changes the status alone; the lobby flag, the buttons and the list are reset in OnDisconnected.
void MultiplayerInterface::OnConnectionLost()
{
    SetStatus(kLampFailed, T(TextIds::FailedToConnect));
}

void MultiplayerInterface::OnDisconnected()
{
    // Back sets leaving before it disconnects, so a departure the player asked for is not shown as
    // a failure.
    if (!leaving)
        SetStatus(kLampFailed, T(TextIds::Disconnected));
    joinedLobby = false;
    UpdateButtons();
    ClearRooms();
}

void MultiplayerInterface::OnUserLimitReached()
{
    SetStatus(kLampFailed, T(TextIds::ReachedMaxUsers));
}

// ---- input -----------------------------------------------------------------------------------

void MultiplayerInterface::PopupWasClosed(const std::string& name)
{
    GenericInterfaceController::PopupWasClosed(name);
    // Runs after the closing of whichever popup was open, not just the connection error. If the
    // client is still in the lobby by then, the call merely refreshes the status and the list.
    Invoke("ConnectToService", kReconnectDelay, [this] { ConnectToService(); });
}

void MultiplayerInterface::Tap()
{
    if (SoundLoaderManager* sounds = soundLoader())
        sounds->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void MultiplayerInterface::Back()
{
    Tap();
    // Must be set before Disconnect, because OnDisconnected reads it.
    leaving = true;
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(SceneNames::TitleScreen), ToString(GUIInterfaceNames::TitleScreenInterface));
    RaceNetwork::Client().Disconnect();
}

void MultiplayerInterface::BackButtonPresssed()
{
    Back();
}

// Dispatches on the object's name, so renaming a button in the content breaks its action. The
// create and random buttons set isVisible and reset nrOffails before sending, since the retries
// after a refusal rely on both.
void MultiplayerInterface::PerformClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    if (name == "BackButton") {
        Back();
    } else if (name == "CreateRoom") {
        isVisible = true;
        nrOffails = 0;
        CreateRoom(false);
    } else if (name == "JoinRandom") {
        isVisible = true;
        nrOffails = 0;
        JoinRandomRoom();
    } else if (name == "Join") {
        // Marks the join as coming from the list, which keeps a refusal silent. The button's
        // direct parent must carry the RaceRoom; otherwise the tap does nothing.
        joinButton = false;
        if (Transform* parent = button->transform.parent())
            if (auto* room = parent->object().GetComponent<RaceRoom>())
                JoinRoom(room->GetRoomName());
    } else if (name == "CreatePrivate") {
        isVisible = false;
        nrOffails = 0;
        CreateRoom(false);
    } else if (name == "JoinPrivate") {
        // Lets OnJoinRoomFailed open the private room popup if this join is refused.
        joinButton = true;
        if (ui::InputField* field = roomNameText.Get(); field && !field->text().empty())
            JoinRoom(field->text());
    }
}

// ---- error popups ----------------------------------------------------------------------------

void MultiplayerErrorPopup::Start()
{
    GenericPopup::Start();
    Show(title, T(TextIds::ConnectionErrorTitle));
    Show(body, T(TextIds::ConnectionErrorBody));
}

void MultiplayerErrorPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton")
        ClosePopup(true);
}

void PrivateRoomErrorPopup::Start()
{
    GenericPopup::Start();
    Show(title, T(TextIds::NotConnectingPrivateRoom));
    Show(body, T(TextIds::PrivateRoomErrorText));
    // The refused name is read from the lobby's input field when the popup starts. Under any other
    // parent the roomName text is left as it is.
    if (GenericInterfaceController* parent = Parent())
        if (auto* lobby = dynamic_cast<MultiplayerInterface*>(parent))
            if (ui::InputField* field = lobby->roomNameText.Get())
                Show(roomName, field->text());
}

void PrivateRoomErrorPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton")
        ClosePopup(true);
}

} // namespace vt
