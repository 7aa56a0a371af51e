/*
 * Keeps a local picture of the connection, lobby, room, players and networked objects, and moves
 * it through ClientState. Requests check the state and put an encoded message on the NetLink.
 * Service, which must be called regularly, polls the link and passes messages to Handle, then
 * checks deadlines, samples the server's clock and flushes what was sent. Handle decodes one
 * message, checks that it fits the state, updates the picture and raises events. Answers may come
 * late or not at all, so a waiting state has a deadline and late answers are sorted out by the
 * state they meet.
 */
#include "online/MultiplayerClient.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "online/LocalServer.h"
#include "online/NetLink.h"

namespace vt::online {

using namespace vt::protocol;

namespace {

// The steady clock does not jump when the machine's date is set, so deadlines hold. Its origin is
// arbitrary: a value means something only against another from the same clock, or once Offset is
// added.
double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr double kTimeSyncInterval = 1.0;  // seconds between clock samples
constexpr double kFirstSyncInterval = 0.2; // while the first few samples come in
constexpr int kFirstSyncs = 5;
// At one sample a second, eight cover about eight seconds, so an old lucky sample ages out and the
// estimate can follow clock drift.
constexpr size_t kClockSamples = 8;

struct ClockSample {
    double roundTrip;
    double offset; // server time - local time
};

} // namespace

struct MultiplayerClient::Impl {
    NetLink link;
    double connectDeadline = 0;
    bool triedLocal = false;
    double leaveDeadline = 0;
    Kind joinRequest = Kind::CreateRoom; // the create or join waiting for its answer
    double joinDeadline = 0;             // 0 until the request has left with a flush
    std::string lobby;                   // the lobby last joined
    double nextSync = 0;
    int syncsSent = 0;
    double nextSerialize = 0;
    double welcomeOffset = 0;
    std::vector<ClockSample> samples;

    // The sample with the shortest round trip wins, because half the round trip bounds its error.
    // With round trips of 0.08, 0.03 and 0.20 seconds the second is used, at most about 0.015
    // seconds off. Before the first reply the estimate from the Welcome serves, which lags by that
    // message's travel time.
    double Offset() const
    {
        if (samples.empty())
            return welcomeOffset;
        auto best = std::min_element(samples.begin(), samples.end(),
                                     [](const auto& a, const auto& b) { return a.roundTrip < b.roundTrip; });
        return best->offset;
    }
};

MultiplayerClient::MultiplayerClient() : impl(std::make_unique<Impl>()) {}

MultiplayerClient::~MultiplayerClient()
{
    // Closes the link without raising events, unlike Disconnect, so no listener is called with a
    // client that is being destroyed.
    impl->link.Close();
}

MultiplayerClient& MultiplayerClient::Shared()
{
    static MultiplayerClient client;
    return client;
}

void MultiplayerClient::Send(const Bytes& bytes, bool stream)
{
    impl->link.Send(bytes, stream);
}

// ---- connection ------------------------------------------------------------------------------

void MultiplayerClient::Connect(const ServerAddress& to, const std::string& version)
{
    // Ignored while an attempt or a connection exists: changing the server takes a Disconnect
    // first.
    if (state != ClientState::Disconnected)
        return;
    address = to;
    gameVersion = version.substr(0, kMaxVersionText);
    state = ClientState::Connecting;
    impl->triedLocal = false;
    // A client that may start its own server waits only kLocalSilence (1 second) at first;
    // otherwise the wait is kConnectWait (6 seconds).
    bool mayServe =
        address.startLocalWhenSilent && NetLink::IsLoopback(address.host) && LocalServer::HasStarter();
    impl->connectDeadline = SteadySeconds() + (mayServe ? kLocalSilence : kConnectWait);
    impl->link.Open(address.host, address.port);
    Log::Info("race client: connecting to {}:{}", address.host, address.port);
}

void MultiplayerClient::Disconnect()
{
    if (state == ClientState::Disconnected)
        return;
    impl->link.Close();
    // Read before ClearRoom and the assignment below, which both write the state. A client that
    // was still connecting therefore ends without any event.
    bool wasConnected = IsConnected();
    ClearRoom(InRoom() || state == ClientState::Leaving);
    state = ClientState::Disconnected;
    if (wasConnected)
        onDisconnected.Invoke();
}

// The state is already Disconnected when the connection events are raised, so a listener may call
// Connect at once; in another state Connect would ignore it. A failed attempt raises only
// onFailedToConnect.
void MultiplayerClient::Lost()
{
    impl->link.Close();
    if (state == ClientState::Connecting) {
        state = ClientState::Disconnected;
        onFailedToConnect.Invoke("the server did not answer");
        return;
    }
    Log::Warn("race client: the connection to the server is lost");
    // A join still waiting for its answer counts as a room here, so its listeners hear onLeftRoom;
    // Disconnect does not raise it in that case.
    ClearRoom(InRoom() || state == ClientState::Leaving || state == ClientState::Joining);
    state = ClientState::Disconnected;
    onConnectionLost.Invoke();
    onDisconnected.Invoke();
}

void MultiplayerClient::Service()
{
    double now = SteadySeconds();
    if (state == ClientState::Disconnected)
        return;
    for (auto& in : impl->link.Poll()) {
        switch (in.event) {
        // An open link is not yet a connection: the state stays Connecting until the Welcome
        // arrives, and the connect deadline covers both steps.
        case NetLink::Event::Connected: Send(Encode(Hello{kProtocolVersion, gameVersion})); break;
        case NetLink::Event::Lost:
            // Failing at once while connecting would end the attempt before the deadline branch
            // below could start a local server.
            if (state != ClientState::Connecting) {
                Lost();
                return;
            }
            break; // still connecting: the deadline decides
        case NetLink::Event::Message: Handle(in.bytes); break;
        }
        // A message or its listener can end the connection (a refused Hello, a call to
        // Disconnect); the messages left over then belong to a closed link.
        if (state == ClientState::Disconnected)
            return;
    }
    if (state == ClientState::Connecting && now >= impl->connectDeadline) {
        // On the first expiry the game starts its own server and opens the link again, even when
        // the start failed. triedLocal allows this once per Connect, so the attempt lasts about 1
        // + 6 = 7 seconds before Lost ends it.
        bool mayServe =
            address.startLocalWhenSilent && NetLink::IsLoopback(address.host) && !impl->triedLocal;
        if (mayServe && LocalServer::HasStarter()) {
            impl->triedLocal = true;
            std::string error;
            if (LocalServer::Start(address.port, &error))
                Log::Info("race client: no server answered on this machine, so the game serves races itself "
                          "on port {}",
                          address.port);
            else
                Log::Info("race client: could not serve races itself ({}); still trying the port", error);
            impl->link.Open(address.host, address.port);
            impl->connectDeadline = now + kConnectWait;
        } else {
            Lost();
            return;
        }
    }
    // Raises the same events as an answered leave, onLeftRoom and then onConnectedToMaster, so
    // listeners need no separate path for a silent server.
    if (state == ClientState::Leaving && now >= impl->leaveDeadline) {
        Log::Warn("race client: the server did not answer the leave; the room counts as left");
        ClearRoom(true);
        state = ClientState::ConnectedToMaster;
        onConnectedToMaster.Invoke();
    }
    if (state == ClientState::Joining && impl->joinDeadline > 0 && now >= impl->joinDeadline) {
        JoinUnanswered();
        if (state == ClientState::Disconnected)
            return;
    }
    if (IsConnected() && now >= impl->nextSync) {
        Send(Encode(TimeRequest{now}));
        ++impl->syncsSent;
        // syncsSent already counts this request, so the first four are followed by the short
        // interval and the fifth by the long one: requests go out at about 0, 0.2, 0.4, 0.6, 0.8
        // and 1.8 seconds.
        impl->nextSync = now + (impl->syncsSent < kFirstSyncs ? kFirstSyncInterval : kTimeSyncInterval);
    }
    if (InRoom() && now >= impl->nextSerialize) {
        // Adding to the planned time rather than to now keeps the average rate at 10 a second
        // despite uneven frames: due at 10.00 and run at 10.02, the next is due at 10.10. After a
        // stall the second term limits the catching up: due at 10.00 and run at 11.00, the next is
        // due at 10.95, so one extra round follows, not nine.
        impl->nextSerialize = std::max(impl->nextSerialize + 1.0 / kSendRate, now - 0.5 / kSendRate);
        onSerialize.Invoke();
    }
    impl->link.Flush();
    // The wait for an answer counts from here, when the request has really gone: a long frame
    // between the tap and this flush (a screen loading) is not the server's slowness.
    if (state == ClientState::Joining && impl->joinDeadline == 0)
        impl->joinDeadline = SteadySeconds() + joinWait;
}

double MultiplayerClient::NetworkTime() const
{
    // Nothing smooths the result: when another sample becomes the best, the time can step
    // slightly, backwards too.
    return SteadySeconds() + impl->Offset();
}

// ---- requests --------------------------------------------------------------------------------

void MultiplayerClient::JoinLobby(const std::string& lobbyName)
{
    if (state != ClientState::ConnectedToMaster)
        return;
    // Kept because the RoomJoined case may have to ask for the same lobby again. The state changes
    // only when LobbyJoined arrives.
    impl->lobby = lobbyName.substr(0, kMaxLobbyName);
    Send(Encode(protocol::JoinLobby{impl->lobby}));
}

void MultiplayerClient::LeaveLobby()
{
    if (state == ClientState::InLobby)
        Send(Encode(protocol::LeaveLobby{}));
}

void MultiplayerClient::SetNickName(const std::string& name)
{
    // Stored in any state; when not connected it is sent after the next Welcome. In a room the
    // player's own entry changes at once, without an event.
    nickName = name.substr(0, kMaxNickname);
    if (IsConnected())
        Send(Encode(SetNickname{nickName}));
    if (NetPlayer* me = Player(localId); me && InRoom())
        me->nickName = nickName;
}

void MultiplayerClient::CreateRoom(const std::string& name, const RoomOptions& options)
{
    if (state != ClientState::ConnectedToMaster && state != ClientState::InLobby)
        return;
    protocol::CreateRoom m;
    m.name = name;
    m.maxPlayers = static_cast<uint8_t>(std::clamp(options.maxPlayers, 0, kMaxRoomPlayers));
    m.open = options.isOpen;
    m.visible = options.isVisible;
    m.properties = options.customRoomProperties;
    m.listedKeys = options.customRoomPropertiesForLobby;
    BeginJoin(Kind::CreateRoom);
    Send(Encode(m));
}

void MultiplayerClient::JoinRoom(const std::string& name)
{
    if (state != ClientState::ConnectedToMaster && state != ClientState::InLobby)
        return;
    BeginJoin(Kind::JoinRoom);
    Send(Encode(protocol::JoinRoom{name}));
}

void MultiplayerClient::JoinRandomRoom(const Properties& expected, int maxPlayers)
{
    if (state != ClientState::ConnectedToMaster && state != ClientState::InLobby)
        return;
    BeginJoin(Kind::JoinRandomRoom);
    // Clamped before the narrowing cast, which would otherwise wrap: 300 becomes 255, not 44.
    Send(Encode(protocol::JoinRandomRoom{expected, static_cast<uint8_t>(std::clamp(maxPlayers, 0, 255))}));
}

void MultiplayerClient::BeginJoin(Kind request)
{
    // The callers let only ConnectedToMaster and InLobby through, so there is always a usable
    // state to fall back to when the join fails. The zero deadline keeps the timeout in Service
    // off until the request has been flushed.
    stateBeforeJoin = state;
    state = ClientState::Joining;
    impl->joinRequest = request;
    impl->joinDeadline = 0;
}

void MultiplayerClient::JoinUnanswered()
{
    Refusal r{impl->joinRequest, Reason::NoAnswer, fmt::format("no answer in {:g} seconds", joinWait), true};
    Log::Warn("race client: the server did not answer {} in {:g} seconds; it counts as failed",
              KindName(static_cast<uint8_t>(r.request)), joinWait);
    // Restored before the events, so a listener may start another create or join from its failure
    // handler. The server may still carry out the old request; the RoomJoined case in Handle deals
    // with that.
    state = stateBeforeJoin;
    onRefused.Invoke(r);
    switch (r.request) {
    case Kind::CreateRoom: onCreateRoomFailed.Invoke(r); break;
    case Kind::JoinRoom: onJoinRoomFailed.Invoke(r); break;
    default: onJoinRandomFailed.Invoke(r); break;
    }
}

// Also gives up a create or join still waiting for its answer: a RoomJoined that arrives in state
// Leaving is ignored, as the leave has already been sent after the request.
void MultiplayerClient::LeaveRoom()
{
    if (state != ClientState::InRoom && state != ClientState::Joining)
        return;
    // Without a link no LeftRoom can arrive, so the room is cleared now instead of after
    // kLeaveWait.
    if (!impl->link.IsConnected()) {
        ClearRoom(true);
        return;
    }
    Send(Encode(protocol::LeaveRoom{}));
    state = ClientState::Leaving;
    impl->leaveDeadline = SteadySeconds() + kLeaveWait;
}

const NetPlayer* MultiplayerClient::LocalPlayer() const
{
    return FindPlayer(localId);
}

// The pointer leads into room.players, so it must not be kept past a player entering or leaving or
// a change of room. The same goes for LocalPlayer and OtherPlayers.
const NetPlayer* MultiplayerClient::FindPlayer(uint32_t id) const
{
    for (const auto& p : room.players)
        if (p.actorNumber == id)
            return &p;
    return nullptr;
}

NetPlayer* MultiplayerClient::Player(uint32_t id)
{
    return const_cast<NetPlayer*>(FindPlayer(id));
}

std::vector<const NetPlayer*> MultiplayerClient::OtherPlayers() const
{
    std::vector<const NetPlayer*> others;
    for (const auto& p : room.players)
        if (p.actorNumber != localId)
            others.push_back(&p);
    return others;
}

void MultiplayerClient::SetRoomOpen(bool open)
{
    if (!InRoom())
        return;
    // Both flags travel in one message, so each setter sends the other flag's current value along.
    // The local copy changes at once and no event is raised.
    room.isOpen = open;
    Send(Encode(SetRoomFlags{room.isOpen, room.isVisible}));
}

void MultiplayerClient::SetRoomVisible(bool visible)
{
    if (!InRoom())
        return;
    room.isVisible = visible;
    Send(Encode(SetRoomFlags{room.isOpen, room.isVisible}));
}

namespace {
// An empty value removes its key, and keys that are not mentioned stay. Merging {a: empty, c: 3}
// into {a: 1, b: 2} gives {b: 2, c: 3}.
void Merge(Properties& store, const Properties& changes)
{
    for (const auto& [key, value] : changes)
        if (std::holds_alternative<std::monostate>(value))
            store.erase(key);
        else
            store[key] = value;
}
} // namespace

void MultiplayerClient::SetRoomProperties(const Properties& properties)
{
    if (!InRoom())
        return;
    Merge(room.customProperties, properties);
    // Sends the changes, not the merged result, because only the changes still hold the empty
    // values that mark removals.
    Send(Encode(protocol::SetRoomProperties{properties}));
}

void MultiplayerClient::SetLocalPlayerProperties(const Properties& properties)
{
    // Two copies are kept in step: localProperties outlives the room and is sent again after each
    // Welcome, while the player's entry in the room goes with it. The message names the local
    // player as 0.
    Merge(localProperties, properties);
    if (NetPlayer* me = Player(localId))
        Merge(me->customProperties, properties);
    if (IsConnected())
        Send(Encode(protocol::SetPlayerProperties{0, properties}));
}

void MultiplayerClient::SetPlayerProperties(uint32_t actorNumber, const Properties& properties)
{
    if (actorNumber == localId)
        return SetLocalPlayerProperties(properties);
    if (NetPlayer* p = Player(actorNumber); p && InRoom()) {
        Merge(p->customProperties, properties);
        Send(Encode(protocol::SetPlayerProperties{actorNumber, properties}));
    }
}

void MultiplayerClient::RemoteCall(uint32_t viewId, const std::string& method, CallTarget target,
                                   const std::vector<Value>& args)
{
    if (InRoom())
        Send(Encode(protocol::RemoteCall{viewId, method, static_cast<uint8_t>(target), args}));
}

uint32_t MultiplayerClient::Instantiate(const std::string& templateName, const Vec3& position,
                                        const Quat& rotation)
{
    // nextView starts at 1, so 0 stays free to mean failure. Destroyed objects do not give their
    // number back: the limit counts every object made since the room was entered.
    if (!InRoom() || nextView >= kViewsPerPlayer)
        return 0;
    // Each player numbers views in a range of their own, so clients can pick ids without asking
    // the server. If kViewsPerPlayer were 1000, player 3 would hand out 3001, 3002 and so on.
    uint32_t view = localId * kViewsPerPlayer + nextView++;
    objects[view] = NetObject{view, localId, templateName, position, rotation, true};
    Send(Encode(protocol::Instantiate{view, templateName, position, rotation}));
    return view;
}

void MultiplayerClient::Destroy(uint32_t viewId)
{
    auto it = objects.find(viewId);
    // Unknown ids and other players' objects are ignored. For an own object onDestroy is not
    // raised, so the caller removes its local copy itself.
    if (it == objects.end() || !it->second.isMine)
        return;
    objects.erase(it);
    Send(Encode(protocol::Destroy{viewId}));
}

void MultiplayerClient::DestroyAllMine()
{
    // The ids are collected first because Destroy erases from the map, which would invalidate the
    // iterator of a loop over it.
    std::vector<uint32_t> mine;
    for (const auto& [view, object] : objects)
        if (object.isMine)
            mine.push_back(view);
    for (uint32_t view : mine)
        Destroy(view);
}

void MultiplayerClient::SendState(uint32_t viewId, const Bytes& payload)
{
    auto it = objects.find(viewId);
    // An oversized payload is dropped whole and without a log line, like a state for an object
    // this player does not own.
    if (!InRoom() || it == objects.end() || !it->second.isMine || payload.size() > kMaxStatePayload)
        return;
    Send(Encode(protocol::State{viewId, payload}), true);
}

// ---- room bookkeeping ------------------------------------------------------------------------

void MultiplayerClient::EnterRoom(RoomJoined& joined)
{
    room = NetRoom{};
    room.name = joined.name;
    room.maxPlayers = joined.maxPlayers;
    room.isOpen = joined.open;
    room.isVisible = joined.visible;
    room.customProperties = joined.properties;
    room.listedKeys = joined.listedKeys;
    room.masterClientId = joined.master;
    for (auto& p : joined.players) {
        // A player listed twice is one player: the first listing counts.
        if (FindPlayer(p.id)) {
            Log::Warn("race client: the room lists player {} twice", p.id);
            continue;
        }
        room.players.push_back(NetPlayer{p.id, p.nickname, p.properties, p.id == localId});
    }
    objects.clear();
    nextView = 1;
    // Set before onJoinedRoom, so its listeners can already use calls that need InRoom, such as
    // Instantiate. Objects that were in the room earlier are announced only after that event.
    state = ClientState::InRoom;
    impl->nextSerialize = SteadySeconds();
    onJoinedRoom.Invoke();
    for (auto& o : joined.objects) {
        NetObject object{o.view, o.owner, o.templateName, o.position, o.rotation, false};
        objects[o.view] = object;
        onInstantiate.Invoke(object);
    }
}

void MultiplayerClient::ClearRoom(bool raiseLeft)
{
    room = NetRoom{};
    objects.clear();
    // The states without a room are left alone, so a client that is still connecting is not
    // promoted. Lost and Disconnect overwrite the result with Disconnected.
    if (state == ClientState::InRoom || state == ClientState::Leaving || state == ClientState::Joining)
        state = ClientState::ConnectedToMaster;
    if (raiseLeft)
        onLeftRoom.Invoke();
}

void MultiplayerClient::Handle(const Bytes& bytes)
{
    auto kind = PeekKind(bytes.data(), bytes.size());
    if (!kind)
        return;
    // Each case decodes into its own message type through this helper; on failure it logs the
    // cause and the case ends before touching the client.
    auto read = [&](auto& message) {
        std::string why;
        if (Decode(bytes, message, &why))
            return true;
        Log::Warn("race client: a message from the server could not be read: {}", why);
        return false;
    };
    switch (static_cast<Kind>(*kind)) {
    case Kind::Welcome: {
        Welcome m;
        // Accepted only while connecting, so a repeated Welcome cannot change the local id in the
        // middle of a session.
        if (!read(m) || state != ClientState::Connecting)
            return;
        localId = m.player;
        chatTicket = m.chatTicket;
        impl->welcomeOffset = m.serverTime - SteadySeconds();
        impl->samples.clear();
        impl->syncsSent = 0;
        // Zero makes the first clock request due in the same Service call. The name and properties
        // follow below because they may have been set while nothing could be sent.
        impl->nextSync = 0;
        state = ClientState::ConnectedToMaster;
        if (!nickName.empty())
            Send(Encode(SetNickname{nickName}));
        if (!localProperties.empty())
            Send(Encode(protocol::SetPlayerProperties{0, localProperties}));
        Log::Info("race client: connected as player {}", localId);
        onConnectedToMaster.Invoke();
        break;
    }
    case Kind::Refused: {
        protocol::Refused m;
        if (!read(m))
            return;
        Refusal r{static_cast<Kind>(m.request), static_cast<Reason>(m.reason), m.detail};
        Log::Info("race client: the server refused {}: {}{}{}", KindName(m.request), ReasonText(r.reason),
                  m.detail.empty() ? "" : ": ", m.detail);
        onRefused.Invoke(r);
        auto failJoin = [&](Event<const Refusal&>& event) {
            // Only a join still in progress falls back. A refusal that arrives after the wait ran
            // out or after LeaveRoom must not overwrite the state reached since.
            if (state == ClientState::Joining)
                state = stateBeforeJoin;
            event.Invoke(r);
        };
        switch (r.request) {
        case Kind::Hello:
            impl->link.Close();
            state = ClientState::Disconnected;
            onFailedToConnect.Invoke(ReasonText(r.reason));
            // After the failure, so that the reason is what the lobby's status line keeps.
            if (r.reason == Reason::ServerFull)
                onUserLimitReached.Invoke();
            break;
        case Kind::CreateRoom: failJoin(onCreateRoomFailed); break;
        case Kind::JoinRoom: failJoin(onJoinRoomFailed); break;
        case Kind::JoinRandomRoom: failJoin(onJoinRandomFailed); break;
        default: break;
        }
        break;
    }
    case Kind::LobbyJoined: {
        LobbyJoined m;
        // An answer that arrives once a create or join has begun is dropped, because InLobby would
        // overwrite Joining and the room's answer would then look late.
        if (read(m) && state == ClientState::ConnectedToMaster) {
            state = ClientState::InLobby;
            onJoinedLobby.Invoke();
        }
        break;
    }
    case Kind::LobbyLeft: {
        LobbyLeft m;
        if (read(m) && state == ClientState::InLobby) {
            state = ClientState::ConnectedToMaster;
            onLeftLobby.Invoke();
        }
        break;
    }
    case Kind::RoomList: {
        protocol::RoomList m;
        if (!read(m))
            return;
        playersOnServer = static_cast<int>(m.playersOnServer);
        // The list is replaced as a whole, so references to its entries do not survive an update.
        roomList.clear();
        for (auto& r : m.rooms)
            roomList.push_back(RoomInfo{r.name, r.players, r.maxPlayers, r.open, r.visible, r.properties});
        onRoomListUpdate.Invoke();
        break;
    }
    case Kind::RoomJoined: {
        RoomJoined m;
        if (!read(m))
            return;
        if (state == ClientState::Joining) {
            EnterRoom(m);
        } else if (state == ClientState::ConnectedToMaster || state == ClientState::InLobby) {
            // The answer to a request given up as unanswered: the server has the player in a
            // room that this game no longer expects, so it leaves it again.
            Log::Warn("race client: room '{}' answered after the wait; leaving it", m.name);
            Send(Encode(protocol::LeaveRoom{}));
            // The state stays InLobby throughout, so the LeftRoom and LobbyJoined answers to these
            // two messages are ignored and listeners notice nothing.
            if (state == ClientState::InLobby)
                Send(Encode(protocol::JoinLobby{impl->lobby}));
        }
        break;
    }
    case Kind::LeftRoom: {
        protocol::LeftRoom m;
        if (!read(m) || state != ClientState::Leaving)
            return;
        ClearRoom(true);
        // Back on the room service, as after connecting: the lobby joins again from here.
        onConnectedToMaster.Invoke();
        break;
    }
    case Kind::PlayerEntered: {
        PlayerEntered m;
        if (!read(m) || !InRoom() || FindPlayer(m.player.id))
            return;
        room.players.push_back(NetPlayer{m.player.id, m.player.nickname, m.player.properties, false});
        // Listeners get a copy, since a handler that leaves the room would empty room.players
        // under a reference into it.
        NetPlayer copy = room.players.back();
        onPlayerEntered.Invoke(copy);
        break;
    }
    case Kind::PlayerLeft: {
        PlayerLeft m;
        if (!read(m) || !InRoom())
            return;
        auto it = std::find_if(room.players.begin(), room.players.end(),
                               [&](const NetPlayer& p) { return p.actorNumber == m.player; });
        if (it == room.players.end())
            return;
        NetPlayer gone = *it;
        room.players.erase(it);
        // The player's objects go without an onDestroy each; listeners that show them must clean
        // up on onPlayerLeft, by owner.
        std::erase_if(objects, [&](const auto& o) { return o.second.owner == m.player; });
        onPlayerLeft.Invoke(gone);
        break;
    }
    case Kind::MasterChanged: {
        MasterChanged m;
        if (!read(m) || !InRoom())
            return;
        // Stored even when the id is not in the player list; the event needs a player to pass and
        // is then left out.
        room.masterClientId = m.master;
        if (const NetPlayer* master = FindPlayer(m.master)) {
            NetPlayer copy = *master;
            onMasterClientSwitched.Invoke(copy);
        }
        break;
    }
    case Kind::PlayerPropertiesChanged: {
        PlayerPropertiesChanged m;
        if (!read(m))
            return;
        // Done before the player lookup, so the change is kept outside a room as well and goes
        // along into the next one.
        if (m.player == localId)
            Merge(localProperties, m.properties);
        NetPlayer* p = Player(m.player);
        if (!p)
            return;
        p->nickName = m.nickname;
        Merge(p->customProperties, m.properties);
        NetPlayer copy = *p;
        // Passes only the changes; a removed key appears there with an empty value, while the copy
        // holds the merged result.
        onPlayerPropertiesUpdate.Invoke(copy, m.properties);
        break;
    }
    case Kind::RoomPropertiesChanged: {
        RoomPropertiesChanged m;
        if (!read(m) || !InRoom())
            return;
        Merge(room.customProperties, m.properties);
        onRoomPropertiesUpdate.Invoke(m.properties);
        break;
    }
    case Kind::RoomFlagsChanged: {
        RoomFlagsChanged m;
        if (read(m) && InRoom()) {
            room.isOpen = m.open;
            room.isVisible = m.visible;
        }
        break;
    }
    case Kind::RemoteCallFrom: {
        RemoteCallFrom m;
        if (read(m) && InRoom())
            onRemoteCall.Invoke(RemoteCallInfo{m.view, m.method, m.args, m.sender});
        break;
    }
    case Kind::Instantiated: {
        Instantiated m;
        // A view already known is ignored, so an object is neither announced twice nor replaced by
        // a repeat.
        if (!read(m) || !InRoom() || objects.count(m.object.view))
            return;
        NetObject object{m.object.view,     m.object.owner,    m.object.templateName,
                         m.object.position, m.object.rotation, false};
        objects[object.viewId] = object;
        onInstantiate.Invoke(object);
        break;
    }
    case Kind::Destroyed: {
        Destroyed m;
        // erase returns how many entries went, so the event is raised only for a known object,
        // which Objects no longer holds by then.
        if (read(m) && InRoom() && objects.erase(m.view))
            onDestroy.Invoke(m.view);
        break;
    }
    case Kind::StateFrom: {
        StateFrom m;
        // States travel unreliably, so one can arrive before its object or after its removal;
        // without an object it is dropped.
        if (read(m) && InRoom() && objects.count(m.view))
            onState.Invoke(m.view, m.sender, m.payload);
        break;
    }
    case Kind::TimeReply: {
        TimeReply m;
        if (!read(m))
            return;
        double now = SteadySeconds(), roundTrip = now - m.clientTime;
        if (roundTrip < 0 || roundTrip > 10)
            return;
        // Assumes the reply took half the round trip. Sent at 100.0, answered with server time
        // 500.1 and read at 100.2, the round trip is 0.2 and the offset 500.1 + 0.1 - 100.2 =
        // 400.0. Replies outside 0 to 10 seconds were dropped above as useless for this.
        impl->samples.push_back(ClockSample{roundTrip, m.serverTime + roundTrip / 2 - now});
        if (impl->samples.size() > kClockSamples)
            impl->samples.erase(impl->samples.begin());
        break;
    }
    default: Log::Warn("race client: the server sent {}, which it never should", KindName(*kind)); break;
    }
}

} // namespace vt::online
