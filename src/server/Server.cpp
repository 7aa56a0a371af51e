/*
 * Serves the room and chat protocol over ENet on one thread. Each pass of Run takes the waiting
 * events, Serve sorts them, and Received finds a message's handler by its kind, checks greeting,
 * connection type and rate, then lets the handler decode and act. Connections are known by an id
 * kept in the ENet peer's data pointer, so other structures hold ids and look them up with Find.
 * Other threads are meant to touch only the stop flag and the figures behind Stats. Start must
 * succeed before Run does anything, and Shutdown ends both a finished Run and a server that never
 * ran.
 */
#include <ctime>
#include <mutex>
#include <thread>

#include <spdlog/spdlog.h>

#include "server/ServerImpl.h"

namespace vt::server {

namespace {

// Under load the server reads every waiting datagram in one pass and sends what the pass
// produced in one flush, at most this often; idle, it sleeps on the socket.
constexpr auto kBusyPass = std::chrono::microseconds(2000);
// Also bounds how long Stop can go unnoticed on a quiet socket: the wait ends after 20 ms even
// without traffic, and Run tests the flag again.
constexpr uint32_t kIdleWaitMs = 20;
constexpr int kRefusalsLoggedPerSecond = 20;
// Longest time Shutdown waits for peers to confirm the disconnect; those still silent are dropped
// with the host.
constexpr auto kGoodbyeTime = std::chrono::milliseconds(200);

// ENet is initialised once per process, however many servers start. A failed first try is
// remembered, so every later Start fails too.
std::once_flag enetOnce;
bool enetReady = false;

bool InitEnet()
{
    std::call_once(enetOnce, [] { enetReady = enet_initialize() == 0; });
    return enetReady;
}

// Measures the calling thread, so it belongs on the serving thread; called from Stats it would
// report the reader's own time.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

std::string AddressText(const ENetAddress& address)
{
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return fmt::format("{}:{}", ip, address.port);
}

// Each class draws on its own allowance in the connection, so a burst of state messages cannot use
// up the one for requests.
enum class RateClass { Control, Stream, ChatLine };

struct Handler {
    Kind kind;
    bool chat; // accepted on chat connections (else on room-service ones)
    RateClass rate;
    void (*run)(Server::Impl&, Connection&, const uint8_t*, size_t);
};

// Gives each message type a plain function the table can point to. The member F runs only when the
// whole message decoded; otherwise the decoder's reason goes into the refusal and no handler sees
// a half-filled message.
template <class M, void (Server::Impl::*F)(Connection&, M&)>
void Run(Server::Impl& server, Connection& connection, const uint8_t* data, size_t size)
{
    M message;
    std::string why;
    if (!Decode(data, size, message, &why))
        return server.Refuse(connection, M::kind, Reason::BadMessage, why);
    (server.*F)(connection, message);
}

using I = Server::Impl;
// A new request needs a row here, or Received refuses it as "not a request". The chat flag decides
// which type of greeted connection may send it.
const Handler kHandlers[] = {
    {Kind::Hello, false, RateClass::Control, Run<Hello, &I::OnHello>},
    {Kind::JoinLobby, false, RateClass::Control, Run<JoinLobby, &I::OnJoinLobby>},
    {Kind::LeaveLobby, false, RateClass::Control, Run<LeaveLobby, &I::OnLeaveLobby>},
    {Kind::SetNickname, false, RateClass::Control, Run<SetNickname, &I::OnSetNickname>},
    {Kind::CreateRoom, false, RateClass::Control, Run<CreateRoom, &I::OnCreateRoom>},
    {Kind::JoinRoom, false, RateClass::Control, Run<JoinRoom, &I::OnJoinRoom>},
    {Kind::JoinRandomRoom, false, RateClass::Control, Run<JoinRandomRoom, &I::OnJoinRandomRoom>},
    {Kind::LeaveRoom, false, RateClass::Control, Run<LeaveRoom, &I::OnLeaveRoom>},
    {Kind::SetRoomProperties, false, RateClass::Control, Run<SetRoomProperties, &I::OnSetRoomProperties>},
    {Kind::SetRoomFlags, false, RateClass::Control, Run<SetRoomFlags, &I::OnSetRoomFlags>},
    {Kind::SetPlayerProperties, false, RateClass::Control,
     Run<SetPlayerProperties, &I::OnSetPlayerProperties>},
    {Kind::RemoteCall, false, RateClass::Control, Run<RemoteCall, &I::OnRemoteCall>},
    {Kind::Instantiate, false, RateClass::Control, Run<Instantiate, &I::OnInstantiate>},
    {Kind::Destroy, false, RateClass::Control, Run<Destroy, &I::OnDestroy>},
    {Kind::State, false, RateClass::Stream, Run<State, &I::OnState>},
    {Kind::TimeRequest, false, RateClass::Control, Run<TimeRequest, &I::OnTimeRequest>},
    {Kind::ChatHello, true, RateClass::Control, Run<ChatHello, &I::OnChatHello>},
    {Kind::ChatSubscribe, true, RateClass::Control, Run<ChatSubscribe, &I::OnChatSubscribe>},
    {Kind::ChatUnsubscribe, true, RateClass::Control, Run<ChatUnsubscribe, &I::OnChatUnsubscribe>},
    {Kind::ChatPublish, true, RateClass::ChatLine, Run<ChatPublish, &I::OnChatPublish>},
    {Kind::ChatSetStatus, true, RateClass::Control, Run<ChatSetStatus, &I::OnChatSetStatus>},
};

} // namespace

Server::Server(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}
// Matters for a server that started but never ran; after Run the host is already null and Shutdown
// returns at once. Run must have returned before this, as it uses the same Impl.
Server::~Server()
{
    impl->Shutdown();
}
bool Server::Start(std::string* error)
{
    return impl->Start(error);
}
void Server::Run()
{
    impl->Run();
}
void Server::Stop()
{
    // Nothing else happens here: Run closes the host on its own thread, so ENet is not touched
    // from the caller's.
    impl->stopping.store(true);
}
int Server::Port() const
{
    return impl->port;
}

// Figures are loaded one by one, so they may come from different moments. CPU time, players and
// rooms change once a pass, in UpdateFigures, while the message and refusal counts move as
// messages are served.
ServerStats Server::Stats() const
{
    ServerStats s;
    s.cpuSeconds = impl->cpuSeconds.load();
    s.wallSeconds = impl->Now();
    s.messagesIn = impl->messagesIn.load();
    s.refusals = impl->refusals.load();
    s.players = impl->playerCount.load();
    s.rooms = impl->roomCount.load();
    return s;
}

bool Server::Impl::Start(std::string* error)
{
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (!InitEnet())
        return fail("the network library could not start");
    // Has to precede the cast to 16 bits below: 65536 would wrap to 0 and quietly bind any free
    // port.
    if (options.port < 0 || options.port > 65535)
        return fail(fmt::format("port {} is not from 0 to 65535", options.port));
    ENetAddress address{};
    if (options.bindAddress == "0.0.0.0" || options.bindAddress == "*")
        address.host = ENET_HOST_ANY;
    else if (enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0)
        return fail(fmt::format("'{}' is not an IPv4 address to bind", options.bindAddress));
    address.port = static_cast<enet_uint16>(options.port);
    // Every player may hold a chat connection beside its room-service one.
    size_t peers =
        std::min<size_t>(static_cast<size_t>(options.maxPlayers) * 2 + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    // The default 1000 players give 1000 * 2 + 16 = 2016 peers. ENet returns null for a count
    // above its maximum, hence the clamp. The two zeros leave bandwidth unlimited.
    host = enet_host_create(&address, peers, kChannelCount, 0, 0);
    if (!host)
        return fail(fmt::format("cannot bind UDP {}:{} (in use, or not an address of this machine)",
                                options.bindAddress, options.port));
    // ENet applies this limit to sending as well as receiving, so the server's own messages must
    // fit in it too.
    host->maximumPacketSize = kMaxClientMessage;
    host->maximumWaitingData = 4 * kMaxClientMessage;
    ENetAddress bound{};
    // With port 0 the system chooses, so the real number has to be read back from the socket for
    // Port and the log.
    enet_socket_get_address(host->socket, &bound);
    port = bound.port;
    started = std::chrono::steady_clock::now();
    Info("serving rooms and chat on UDP {}:{}", options.bindAddress, port);
    return true;
}

void Server::Impl::Run()
{
    if (!host)
        return;
    ENetEvent event;
    while (!stopping.load()) {
        auto passStart = std::chrono::steady_clock::now();
        // Waits for traffic and yields the first event; enet_host_check_events then hands out the
        // events already received, without reading the socket again.
        int got = enet_host_service(host, &event, kIdleWaitMs);
        bool busy = got > 0;
        while (got > 0) {
            Serve(event);
            got = enet_host_check_events(host, &event);
        }
        if (got < 0)
            Warn("the network library failed to serve a pass");
        // Comes before the flush so that whatever it queues leaves in the same pass.
        FlushRoomList();
        enet_host_flush(host);
        UpdateFigures();
        // A busy pass lasts at least 2 ms: after 0.5 ms of work it sleeps 1.5 ms, and after 3 ms
        // not at all, as the deadline has passed. Datagrams that arrive meanwhile wait for the
        // next pass.
        if (busy)
            std::this_thread::sleep_until(passStart + kBusyPass);
    }
    Shutdown();
}

// Asks every peer to disconnect, gives them a short time to confirm, then destroys the host. The
// null host makes a second call harmless.
void Server::Impl::Shutdown()
{
    if (!host)
        return;
    for (auto& [id, connection] : connections)
        enet_peer_disconnect(connection.peer, 0);
    enet_host_flush(host);
    auto until = std::chrono::steady_clock::now() + kGoodbyeTime;
    ENetEvent event;
    while (!connections.empty() && std::chrono::steady_clock::now() < until) {
        if (enet_host_service(host, &event, 10) <= 0)
            continue;
        // Messages that arrive now are not served, but ENet has handed the packet over, so it must
        // still be freed.
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            connections.erase(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.peer->data)));
    }
    enet_host_destroy(host);
    host = nullptr;
    connections.clear();
    rooms.clear();
    Info("stopped");
}

// Runs on the serving thread and publishes plain counters for Stats, which must not read the room
// map while this thread changes it.
void Server::Impl::UpdateFigures()
{
    cpuSeconds.store(ThreadCpuSeconds());
    playerCount.store(greetedPlayers);
    roomCount.store(static_cast<int>(rooms.size()));
}

void Server::Impl::Serve(ENetEvent& event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: Connected(event.peer); break;
    case ENET_EVENT_TYPE_DISCONNECT: Disconnected(event.peer); break;
    case ENET_EVENT_TYPE_RECEIVE: {
        // The data pointer holds an id, not an address. If no connection has that id the message
        // is dropped. The packet is freed below either way, so a handler must copy what it wants
        // to keep.
        auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(event.peer->data));
        if (Connection* s = Find(id))
            Received(*s, *event.packet);
        enet_packet_destroy(event.packet);
        break;
    }
    default: break;
    }
}

// Makes the connection ungreeted: until a Hello or ChatHello succeeds, Received refuses its other
// requests. Id 0 is used elsewhere for "nobody", in chatOwner and in the except argument of
// SendToMany.
void Server::Impl::Connected(ENetPeer* peer)
{
    uint32_t id = nextConnection++;
    Connection& s = connections[id];
    s.id = id;
    s.peer = peer;
    s.address = AddressText(peer->address);
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    // The 0 keeps ENet's default retry limit; the other two bound how long an unresponsive peer
    // stays before ENet reports it disconnected.
    enet_peer_timeout(peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
}

// Clears what others hold under this id (room, ticket, player count, chat owner) and erases the
// connection last, since Leave and ForgetChat still work on it. A peer without a connection is
// ignored.
void Server::Impl::Disconnected(ENetPeer* peer)
{
    auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data));
    Connection* s = Find(id);
    if (!s)
        return;
    if (s->chat) {
        ForgetChat(*s);
    } else {
        if (!s->room.empty()) {
            Info("player {} ({}) lost or closed its connection: it leaves room '{}'", s->id, s->nickname,
                 s->room);
            Leave(*s);
        }
        // Without this, the tickets map would keep an entry for a player who is gone.
        if (s->chatTicket)
            tickets.erase(s->chatTicket);
        if (s->greeted)
            --greetedPlayers;
        // The player's chat connections stay open but lose their owner, so they can no longer
        // subscribe or publish.
        for (auto& [cid, other] : connections)
            if (other.chat && other.chatOwner == id)
                other.chatOwner = 0;
    }
    peer->data = nullptr;
    connections.erase(id);
}

// Every check comes before the body is decoded, so a message of the wrong kind, too early or too
// frequent costs little.
void Server::Impl::Received(Connection& connection, const ENetPacket& packet)
{
    messagesIn.fetch_add(1, std::memory_order_relaxed);
    auto kind = PeekKind(packet.data, packet.dataLength);
    const Handler* handler = nullptr;
    for (const auto& h : kHandlers)
        if (kind && static_cast<uint8_t>(h.kind) == *kind)
            handler = &h;
    // Used only for the refusal: an unknown kind goes back as the byte that came, and an empty
    // message is reported as Hello.
    Kind asKind = kind ? static_cast<Kind>(*kind) : Kind::Hello;
    if (!handler)
        return Refuse(connection, asKind, Reason::BadMessage, kind ? "not a request" : "an empty message");
    bool chatHello = handler->kind == Kind::ChatHello, hello = handler->kind == Kind::Hello;
    if (!connection.greeted && !chatHello && !hello)
        return Refuse(connection, asKind, Reason::HelloFirst);
    if (connection.greeted && (chatHello || hello))
        return Refuse(connection, asKind, Reason::BadMessage, "greeted already");
    // The greeting fixes the connection's type, which is why this test applies only after it.
    if (connection.greeted && handler->chat != connection.chat)
        return Refuse(connection, asKind, Reason::BadMessage,
                      connection.chat ? "a room request on a chat connection"
                                      : "a chat request on a room connection");
    double now = Now();
    // Messages refused above do not reach Take, but one with a malformed body does, because
    // decoding comes later.
    bool allowed = true;
    switch (handler->rate) {
    case RateClass::Control: allowed = connection.control.Take(kControlRate, now); break;
    case RateClass::Stream: allowed = connection.stream.Take(kStreamRate, now); break;
    case RateClass::ChatLine: allowed = connection.chatLines.Take(kChatLineRate, now); break;
    }
    if (!allowed)
        return Refuse(connection, handler->kind, Reason::TooFast);
    handler->run(*this, connection, packet.data, packet.dataLength);
}

void Server::Impl::WriteLog(bool warning, const std::string& line)
{
    if (options.useSpdlog) {
        // The line may hold text from a peer, so it is passed as an argument: as the format
        // string, its braces would be read as placeholders.
        if (warning)
            spdlog::warn("{}", line);
        else
            spdlog::info("{}", line);
    }
    if (options.logLine)
        options.logLine(line);
}

void Server::Impl::Refuse(Connection& connection, Kind request, Reason reason, const std::string& detail)
{
    refusals.fetch_add(1, std::memory_order_relaxed);
    double now = Now();
    // No timer closes the window. The first refusal at least a second after the window began
    // reports the suppressed count and starts a new one, so that summary appears only if another
    // refusal comes.
    if (now - connection.refusalWindow >= 1.0) {
        if (connection.refusalsSuppressed > 0)
            Warn("refused {} more messages from {} {} ({}) in the last second", connection.refusalsSuppressed,
                 connection.chat ? "chat" : "player", connection.id, connection.address);
        connection.refusalWindow = now;
        connection.refusalsInWindow = 0;
        connection.refusalsSuppressed = 0;
    }
    // A flood is counted, not echoed: the log gets the first few lines of each second, and so
    // does the peer, but for the requests that a game waits on (a greeting, the lobby, a room to
    // create or join): those it hears about every time, or it would wait for ever.
    bool awaited = request == Kind::Hello || request == Kind::JoinLobby || request == Kind::CreateRoom ||
                   request == Kind::JoinRoom || request == Kind::JoinRandomRoom;
    // The increment comes first, so refusals 1 to 20 are logged. With 50 in one window, 20 get a
    // line and 30 are counted as suppressed.
    bool logged = ++connection.refusalsInWindow <= kRefusalsLoggedPerSecond;
    if (!logged) {
        ++connection.refusalsSuppressed;
        if (!awaited)
            return;
    } else {
        std::string words = ReasonText(reason);
        Warn("refused {} from {} {} ({}): {}{}{}", KindName(static_cast<uint8_t>(request)),
             connection.chat ? "chat" : "player", connection.id, connection.address, words,
             detail.empty() ? "" : ": ", detail);
    }
    Refused r;
    r.request = static_cast<uint8_t>(request);
    r.reason = static_cast<uint8_t>(reason);
    // The cut is by bytes and may split a UTF-8 character. The test below then drops the whole
    // detail, because a reader that finds invalid text refuses the entire message and the peer
    // would lose the reason too.
    r.detail = detail.substr(0, kMaxDetailText);
    if (!IsPlainText(r.detail))
        r.detail.clear();
    Send(connection, r);
}

void Server::Impl::DisconnectLater(Connection& connection)
{
    // ENet sends the packets already queued first, so a refusal sent just before still goes out.
    // The connection stays in the map until the disconnect event.
    if (connection.peer)
        enet_peer_disconnect_later(connection.peer, 0);
}

Connection* Server::Impl::Find(uint32_t id)
{
    auto it = connections.find(id);
    return it == connections.end() ? nullptr : &it->second;
}

// Null both for a player in no room and for a room name no longer in the map, so callers need one
// test.
Room* Server::Impl::RoomOf(const Connection& connection)
{
    if (connection.room.empty())
        return nullptr;
    auto it = rooms.find(connection.room);
    return it == rooms.end() ? nullptr : &it->second;
}

void Server::Impl::SendBytes(Connection& to, const Bytes& bytes, bool stream)
{
    if (!to.peer)
        return;
    // Stream messages go unreliably on their own channel: a lost one is not sent again, and
    // control messages do not wait behind them.
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    // ENet takes the packet over only when the send succeeds; after a failure it is still ours to
    // free.
    if (enet_peer_send(to.peer, stream ? kStreamChannel : kControlChannel, packet) != 0)
        enet_packet_destroy(packet);
}

// All receivers share one packet, so the bytes are copied once. ENet counts a reference for each
// queued send and frees the packet after the last.
void Server::Impl::SendToMany(const std::vector<uint32_t>& to, const Bytes& bytes, uint32_t except,
                              bool stream)
{
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    for (uint32_t id : to)
        if (id != except)
            if (Connection* s = Find(id); s && s->peer)
                enet_peer_send(s->peer, stream ? kStreamChannel : kControlChannel, packet);
    // Nothing was queued, for example when the only id in the list is the excepted one, so ENet
    // will never free it.
    if (packet->referenceCount == 0)
        enet_packet_destroy(packet);
}

// ---- ServerThread ----------------------------------------------------------------------------

bool ServerThread::Start(ServerOptions options, std::string* error)
{
    // Starting again replaces the running server, and the old one must release its port first in
    // case the new one wants the same.
    Stop();
    auto s = std::make_unique<Server>(std::move(options));
    // Binds on the caller's thread, so a failure is returned directly and no thread is made.
    if (!s->Start(error))
        return false;
    server = std::move(s);
    // The thread holds a bare pointer, which stays valid because Stop joins before it resets the
    // server.
    thread = std::thread([s = server.get()] { s->Run(); });
    return true;
}

// The order matters: flag, join, then destroy, or Run would lose its Impl while serving. Must not
// be called from the serving thread, which cannot join itself.
void ServerThread::Stop()
{
    if (!server)
        return;
    server->Stop();
    if (thread.joinable())
        thread.join();
    server.reset();
}

int ServerThread::Port() const
{
    return server ? server->Port() : 0;
}
ServerStats ServerThread::Stats() const
{
    return server ? server->Stats() : ServerStats{};
}

} // namespace vt::server
