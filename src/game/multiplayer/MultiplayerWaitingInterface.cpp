/*
 * Fills the waiting room's stands and rows from the shared room client and rebuilds them when the
 * roster changes. LoadMultiplayerGame takes the remote calls, passes the colour calls to the
 * screen and loads the race on GameOn. UpdateOtherPlayers clears the other players, places their
 * models again, lets the master hand out colour slots and restarts the readiness poll. On the
 * master, that poll opens the play button once the others have set their waiting flag. Leaving,
 * asked or not, ends in LeftRoom, which loads the lobby a single time.
 */
#include "game/multiplayer/MultiplayerWaitingInterface.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/LoaderNames.h"
#include "game/core/SoundLoaderManager.h"
#include "game/multiplayer/MultiplayerSerialization.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/multiplayer/TransformSync.h"
#include "game/services/AnalyticsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
// Searches by object name first, then by type; on null the callers drop the call.
MultiplayerWaitingInterface* Screen(World& world)
{
    if (Object* o = world.Find(ToString(GUIInterfaceNames::MultiplayerWaitingInterface)))
        if (auto* s = o->GetComponent<MultiplayerWaitingInterface>())
            return s;
    return world.FindObjectOfType<MultiplayerWaitingInterface>();
}
Transform* StandOf(const Handle<Object>& stand)
{
    Object* o = stand.Get();
    return o ? &o->transform : nullptr;
}
// Accepts exactly one argument, which must be a string; anything else gives null, and both colour
// handlers then ignore the call.
const std::string* NameArg(const online::RemoteCallInfo& call)
{
    return call.args.size() == 1 ? std::get_if<std::string>(&call.args[0]) : nullptr;
}
} // namespace

// ---- the scripts holder ----------------------------------------------------------------------

void LoadMultiplayerGame::Start()
{
    auto* v = object().GetComponent<NetworkView>();
    if (!v)
        v = object().AddComponent<NetworkView>();
    // The id is fixed, not given by the room, so that a call sent from one client finds the holder
    // on another.
    v->viewId = kSceneView;
    v->OnCall(this, "GameOn", &LoadMultiplayerGame::GameOn);
    v->OnCall(this, "ColorRequested", &LoadMultiplayerGame::ColorRequested);
    v->OnCall(this, "SetPlayerColor", &LoadMultiplayerGame::SetPlayerColor);
}

void LoadMultiplayerGame::GameOn(const online::RemoteCallInfo&)
{
    if (auto* loader = AssetsLoaderManager::InstanceOrNull())
        loader->Load(ToString(SceneNames::MultiplayerGame),
                     ToString(GUIInterfaceNames::MultiplayerInGameInterface));
}

void LoadMultiplayerGame::ColorRequested(const online::RemoteCallInfo& call)
{
    // The master role can move while the request travels, so it is tested again on arrival.
    const std::string* name = NameArg(call);
    if (!name || !RaceNetwork::Client().IsMasterClient())
        return;
    if (MultiplayerWaitingInterface* screen = Screen(world()))
        screen->ColorRequested(*name);
}

void LoadMultiplayerGame::SetPlayerColor(const online::RemoteCallInfo& call)
{
    const std::string* name = NameArg(call);
    if (!name || *name != RaceNetwork::Client().NickName())
        return;
    if (MultiplayerWaitingInterface* screen = Screen(world()))
        screen->SetPlayerColor();
}

// ---- the screen ------------------------------------------------------------------------------

std::string MultiplayerWaitingInterface::WaitingLine(int players, int maxPlayers, bool master)
{
    // With a maximum of 6, 3 players give the waiting text and "3/6"; 6 give a full-room text, one
    // for the master and another for the rest.
    if (players >= maxPlayers)
        return T(master ? TextIds::RoomFullPressPlay : TextIds::RoomFullWaitForOwner);
    return T(TextIds::Waiting) + " " + std::to_string(players) + "/" + std::to_string(maxPlayers);
}

void MultiplayerWaitingInterface::Start()
{
    online::AdvertsClient::Instance().HideBanner();
    Show(roomNameText, T(TextIds::RoomName));
    Show(shareButtonText, T(TextIds::ShareRoom));
    textToShare = T(TextIds::RoomShareText);
    Show(playText, T(TextIds::Play));
    if (Object* holder = world().Find("MultiplayerScriptsHolder")) {
        loadMultiplayerGame = holder->GetComponent<LoadMultiplayerGame>();
        view = holder->GetComponent<NetworkView>();
    }
    auto& c = RaceNetwork::Client();
    c.onPlayerEntered.Add(this, "entered", [this](const online::NetPlayer&) { UpdateOtherPlayers(); });
    c.onPlayerLeft.Add(this, "left", [this](const online::NetPlayer&) { UpdateOtherPlayers(); });
    c.onLeftRoom.Add(this, "room", [this] { LeftRoom(); });
    c.onMasterClientSwitched.Add(this, &MultiplayerWaitingInterface::MasterChanged);
    // A property change only redraws names and colours; the ready flags, which are also
    // properties, are picked up by the poll.
    c.onPlayerPropertiesUpdate.Add(
        this, "props", [this](const online::NetPlayer&, const protocol::Properties&) { SetPlayerColor(); });
    if (!c.InRoom()) {
        // The room went while the scene loaded.
        LeftRoom();
        return;
    }
    // The local aircraft is placed once, on stand 0; later refreshes start at stand 1 and leave it
    // alone.
    InstantiatePlayer();
    HideAllOponents();
    ShowMasterControls();
    UpdateOtherPlayers();
    if (NetworkView* v = view.Get())
        v->RPC("ColorRequested", protocol::CallTarget::Master, {c.NickName()});
    // The flag goes up after the screen is built, because the master's poll takes it as this
    // player being ready.
    IAmReady();
    StartReadinessPoll();
}

void MultiplayerWaitingInterface::OnDestroy()
{
    // The room client is shared and lives on after this screen, and its handlers point to the
    // screen, so each subscription made in Start is taken back here.
    CancelInvoke();
    auto& c = RaceNetwork::Client();
    c.onPlayerEntered.RemoveAll(this);
    c.onPlayerLeft.RemoveAll(this);
    c.onLeftRoom.RemoveAll(this);
    c.onMasterClientSwitched.RemoveAll(this);
    c.onPlayerPropertiesUpdate.RemoveAll(this);
    GenericInterfaceController::OnDestroy();
}

// Runs at the start and at a change of master, because the play button and the share panel are for
// the master alone. The panel also needs a private room, one whose visible flag is off; without a
// room it stays hidden.
void MultiplayerWaitingInterface::ShowMasterControls()
{
    auto& c = RaceNetwork::Client();
    const online::NetRoom* room = c.CurrentRoom();
    bool master = c.IsMasterClient();
    bool privateRoom = room && !RaceProperties::Flag(room->customProperties, RaceProperties::kRoomVisible);
    if (Object* panel = sharePannel.Get())
        panel->SetActive(master && privateRoom);
    if (master && privateRoom && room)
        Show(playerRoomNameText, room->name);
    if (Object* play = playButtonObject.Get())
        play->SetActive(master);
}

// Returns null and leaves the stand empty when the stand or the aircraft's template is missing.
Object* MultiplayerWaitingInterface::PlaceModel(Transform* stand, PlaneName name, const UpgradeVisual& look)
{
    if (!stand)
        return nullptr;
    Object* model = Resources::Instantiate("Airplanes/Graphics/" + ToString(name) + "-Graphics", stand);
    if (!model)
        return nullptr;
    model->transform.SetLocalPosition(Vec3(0));
    model->transform.SetLocalRotation(Quat(1, 0, 0, 0));
    if (auto* visuals = model->GetComponent<PlaneVisuals>()) {
        visuals->PreparePlaneToShow();
        visuals->UpdateVisualUpgrades(look);
    }
    // A light twin and a jumbo alike fill their stand, so that every paint can be seen.
    Bounds size;
    bool any = false;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
        Bounds b = r->worldBounds();
        // The first mesh's box replaces the default one instead of joining it, so that only the
        // meshes are measured.
        if (any)
            size.Encapsulate(b);
        else
            size = b;
        any = true;
    }
    // The larger horizontal side sets the scale: half sizes of 6 and 9 make 18 across, and 3.6 /
    // 18 gives 0.2. Without a mesh, or with a width near zero, the scale is left as it was, which
    // avoids a division by zero.
    if (double across = 2 * std::max(size.extents.x, size.extents.z); any && across > 1e-3)
        model->transform.SetLocalScale(Vec3(kStandFill / across));
    // A stand shows a still model: it takes part in no stream.
    if (auto* sync = model->GetComponent<TransformSync>())
        world().Destroy(sync);
    if (auto* v = model->GetComponent<NetworkView>())
        world().Destroy(v);
    return model;
}

void MultiplayerWaitingInterface::InstantiatePlayer()
{
    // Drawn first, since the return below would otherwise skip the names and colours.
    SetPlayerColor();
    GameStatusTracker* status = gameStatus();
    if (!status || !loadMultiplayerGame || loadMultiplayerGame->planePositions.empty())
        return;
    PlaneName plane = status->SelectedPlane();
    const UpgradeVisual* look = status->GetMyPlaneVisualUpgrade(plane);
    PlaceModel(StandOf(loadMultiplayerGame->planePositions[0]), plane, look ? *look : UpgradeVisual());
}

void MultiplayerWaitingInterface::InstantiateOpponent(int position, PlaneName name, const UpgradeVisual& look)
{
    // Players beyond the last stand get no model: with six stands, positions 1 to 5 are filled and
    // 6 is dropped.
    if (!loadMultiplayerGame || position >= int(loadMultiplayerGame->planePositions.size()))
        return;
    PlaceModel(StandOf(loadMultiplayerGame->planePositions[position]), name, look);
}

// Hides the rows and empties the stands from index 1 on; index 0 is the local player and stays.
// SetPlayerColor shows again the rows it fills, so a leaver's row remains hidden.
void MultiplayerWaitingInterface::HideAllOponents()
{
    for (size_t i = 1; i < playerUI.size(); ++i)
        if (ui::Text* t = playerUI[i].playerName.Get())
            if (Transform* row = t->transform().parent())
                row->object().SetActive(false);
    if (!loadMultiplayerGame)
        return;
    auto& stands = loadMultiplayerGame->planePositions;
    // The old models go at once, not at the end of the frame, because UpdateOtherPlayers puts new
    // ones on the same stands right afterwards.
    for (size_t i = 1; i < stands.size(); ++i)
        if (Transform* stand = StandOf(stands[i]))
            for (Transform* child : stand->Children())
                world().DestroyImmediate(&child->object());
}

// Numbers the others afresh from 1 in roster order: if the second of three leaves and the order
// holds, the third moves from stand and slot 3 to 2.
void MultiplayerWaitingInterface::UpdateOtherPlayers()
{
    auto& c = RaceNetwork::Client();
    const online::NetRoom* room = c.CurrentRoom();
    if (!room)
        return;
    // A newcomer may not have its flag up yet, so play is closed again until the poll has tested
    // the new roster.
    StartReadinessPoll();
    HideAllOponents();
    bool master = c.IsMasterClient();
    int p = 1;
    for (const online::NetPlayer* other : c.OtherPlayers()) {
        MyPlane plane = MultiplayerSerialization::PlaneOf(
            RaceProperties::Text(other->customProperties, RaceProperties::kPlane));
        InstantiateOpponent(p, plane.name, plane.upgradeVisual);
        // Only the master writes the others' slots, so clients cannot hand out different ones. The
        // slot equals the stand index, which leaves 0 for the master (see MasterChanged).
        if (master)
            c.SetPlayerProperties(other->actorNumber, {{RaceProperties::kColor, int32_t(p)}});
        ++p;
    }
    if (master) {
        // A full room is hidden, and a public one is shown again when a place frees up; a private
        // room is not made visible here.
        if (room->PlayerCount() >= room->maxPlayers)
            c.SetRoomVisible(false);
        else if (RaceProperties::Flag(room->customProperties, RaceProperties::kRoomVisible))
            c.SetRoomVisible(true);
    }
    Show(waitingText, WaitingLine(room->PlayerCount(), room->maxPlayers, master));
    SetPlayerColor();
    if (NetworkView* v = view.Get())
        v->RPC("ColorRequested", protocol::CallTarget::Master, {c.NickName()});
}

// Fills the rows in the order that UpdateOtherPlayers uses for the stands. It reads the slots from
// the player properties and assigns none.
void MultiplayerWaitingInterface::SetPlayerColor()
{
    auto& c = RaceNetwork::Client();
    if (!playerUI.empty()) {
        if (ui::Image* color = playerUI[0].playerColor.Get())
            color->color = RaceProperties::SlotColor(RaceProperties::ColorSlot(c.LocalPlayerProperties()));
        if (ui::Text* t = playerUI[0].playerName.Get())
            t->SetLiteral(c.NickName());
    }
    size_t row = 1;
    for (const online::NetPlayer* other : c.OtherPlayers()) {
        if (row >= playerUI.size())
            break;
        PlayerRow& r = playerUI[row++];
        if (ui::Text* t = r.playerName.Get()) {
            if (Transform* parent = t->transform().parent())
                parent->object().SetActive(true);
            t->SetLiteral(other->nickName);
        }
        if (ui::Image* color = r.playerColor.Get())
            color->color = RaceProperties::SlotColor(RaceProperties::ColorSlot(other->customProperties));
    }
}

// The answer carries no colour: it tells the named player to redraw, while the slot itself travels
// in the player properties.
void MultiplayerWaitingInterface::ColorRequested(const std::string& playerName)
{
    if (RaceNetwork::Client().IsMasterClient())
        if (NetworkView* v = view.Get())
            v->RPC("SetPlayerColor", protocol::CallTarget::Others, {playerName});
}

void MultiplayerWaitingInterface::IAmReady()
{
    RaceNetwork::Client().SetLocalPlayerProperties({{RaceProperties::kWaiting, true}});
}

// Runs on any client, master or not, so that the poll is already there if the role moves to this
// one.
void MultiplayerWaitingInterface::StartReadinessPoll()
{
    Log::Info("waiting room: {} other players", RaceNetwork::Client().OtherPlayers().size());
    allPlayersRedy = false;
    if (ui::Selectable* play = playButton.Get())
        play->SetInteractable(false);
    // One poll runs at a time; a roster change restarts its test from "not ready".
    if (!IsRoutineRunning("ReadinessPoll"))
        StartRoutine("ReadinessPoll", ReadinessPoll());
}

Routine MultiplayerWaitingInterface::ReadinessPoll()
{
    for (;;) {
        // The wait stands at the top so that it also paces the continue below; without it a client
        // that is not the master would loop without ever yielding.
        co_await Seconds(kPollPeriod);
        auto& c = RaceNetwork::Client();
        if (!c.IsMasterClient())
            continue;
        bool ready = true;
        for (const online::NetPlayer* other : c.OtherPlayers())
            if (!RaceProperties::Flag(other->customProperties, RaceProperties::kWaiting))
                ready = false;
        allPlayersRedy = ready;
        if (ready) {
            if (ui::Selectable* play = playButton.Get())
                play->SetInteractable(true);
            co_return;
        }
    }
}

void MultiplayerWaitingInterface::MasterChanged(const online::NetPlayer& master)
{
    auto& c = RaceNetwork::Client();
    // A new master takes slot 0 and writes its own XP, aircraft and name into the room's
    // properties, so that they describe the present owner. It also has to test readiness afresh,
    // since the play button is now its own.
    if (master.actorNumber == c.LocalId()) {
        c.SetLocalPlayerProperties({{RaceProperties::kColor, int32_t(0)}});
        GameStatusTracker* status = gameStatus();
        if (status)
            c.SetRoomProperties({{RaceProperties::kRoomXp, int32_t(status->TotalXP())},
                                 {RaceProperties::kRoomPlane, ToString(status->SelectedPlane())},
                                 {RaceProperties::kRoomPlayer, status->PlayerName()}});
        StartReadinessPoll();
    }
    ShowMasterControls();
    SetPlayerColor();
}

void MultiplayerWaitingInterface::StartRace()
{
    auto& c = RaceNetwork::Client();
    const online::NetRoom* room = c.CurrentRoom();
    if (!c.IsMasterClient() || !room)
        return;
    bool isPublic = RaceProperties::Flag(room->customProperties, RaceProperties::kRoomVisible);
    if (auto* analytics = AnalyticsManager::Get(world()))
        analytics->NewDesignEvent(isPublic ? "Multiplayer:Public" : "Multiplayer:Private");
    // Nothing is loaded here: the scene change is left to the GameOn handler.
    if (NetworkView* v = view.Get())
        v->RPC("GameOn", protocol::CallTarget::All);
}

void MultiplayerWaitingInterface::Leave()
{
    CancelInvoke();
    if (SoundLoaderManager* sounds = soundLoader())
        sounds->AddFxSound(SoundNames::ButtonGenericTap, false);
    DisableButtons();
    auto& c = RaceNetwork::Client();
    // In a room the lobby has to wait for the onLeftRoom event, which calls LeftRoom; with no room
    // to leave, LeftRoom is called directly.
    if (c.InRoom())
        c.LeaveRoom();
    else
        LeftRoom();
}

void MultiplayerWaitingInterface::LeftRoom()
{
    // Both the event and a direct call can get here; the flag lets only the first load the lobby.
    if (leaving)
        return;
    leaving = true;
    DisableButtons();
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(GUIInterfaceNames::MultiplayerInterface), LoadingType::Interface);
}

void MultiplayerWaitingInterface::BackButtonPresssed()
{
    Leave();
}

void MultiplayerWaitingInterface::PerformClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    if (name == "BackButton") {
        Leave();
    } else if (name == "PlayButton") {
        // Closed before the start call goes out, so that nobody joins while the players change
        // scene.
        RaceNetwork::Client().SetRoomOpen(false);
        StartRace();
    } else if (name == "ShareButton") {
        // The name is read from the label, which ShowMasterControls fills for the master of a
        // private room.
        std::string roomName = playerRoomNameText ? playerRoomNameText->text() : std::string();
        Platform::Share(textToShare + " " + roomName);
    }
}

} // namespace vt
