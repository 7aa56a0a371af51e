#pragma once
// The server's state and handlers, shared by its files (network, rooms, objects, chat).
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include <enet/enet.h>
#include <fmt/format.h>

#include "protocol/Messages.h"
#include "protocol/RaceRules.h"
#include "server/Server.h"

namespace vt::server {

using namespace vt::protocol;

inline constexpr double kRoomListInterval = 0.5; // seconds between room-list pushes to the lobby

/// A token bucket: `rate.perSecond` messages a second, `rate.burst` at once.
struct Bucket {
    double tokens = -1;
    double last = 0;
    bool Take(const Rate& rate, double now)
    {
        if (tokens < 0)
            tokens = rate.burst;
        tokens = std::min(rate.burst, tokens + (now - last) * rate.perSecond);
        last = now;
        if (tokens < 1)
            return false;
        tokens -= 1;
        return true;
    }
};

struct Connection {
    uint32_t id = 0;
    ENetPeer* peer = nullptr;
    std::string address;
    bool greeted = false;
    bool chat = false; // a chat connection rather than a room-service one

    // Room service.
    std::string nickname;
    Properties properties;
    bool inLobby = false;
    std::string room; // empty outside a room
    uint64_t chatTicket = 0;

    // Chat.
    uint32_t chatOwner = 0; // the room-service player this chat speaks for
    std::set<std::string> channels;
    uint8_t status = 0;

    Bucket control, stream, chatLines;
    double refusalWindow = 0;
    int refusalsInWindow = 0;
    int refusalsSuppressed = 0;
};

struct NetObject {
    uint32_t view = 0;
    uint32_t owner = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation;
};

struct Room {
    std::string name;
    uint8_t maxPlayers = kMaxRoomPlayers;
    bool open = true;
    bool visible = true;
    Properties properties;
    std::vector<std::string> listedKeys;
    std::vector<uint32_t> members; // in the order they joined; the master is elected from the front
    uint32_t master = 0;
    std::map<uint32_t, NetObject> objects;
    std::deque<std::pair<std::string, std::string>> chat; // sender, line
    std::set<uint32_t> chatSubscribers;                   // chat connections
};

struct Server::Impl {
    explicit Impl(ServerOptions o) : options(std::move(o)), random(std::random_device{}()) {}

    ServerOptions options;
    ENetHost* host = nullptr;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::mt19937_64 random;

    uint32_t nextConnection = 1;
    std::unordered_map<uint32_t, Connection> connections;
    std::map<std::string, Room> rooms;
    std::unordered_map<uint64_t, uint32_t> tickets; // chat ticket -> player
    int greetedPlayers = 0;
    bool roomListDirty = false;
    double roomListSent = 0;

    // Figures for Stats, written by the serving thread.
    std::atomic<double> cpuSeconds{0};
    std::atomic<uint64_t> messagesIn{0};
    std::atomic<uint64_t> refusals{0};
    std::atomic<int> playerCount{0};
    std::atomic<int> roomCount{0};

    double Now() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    // Server.cpp: the network.
    bool Start(std::string* error);
    void Run();
    void Serve(ENetEvent& event);
    void Connected(ENetPeer* peer);
    void Disconnected(ENetPeer* peer);
    void Received(Connection& connection, const ENetPacket& packet);
    void Shutdown();
    void UpdateFigures();
    template <class... A> void Info(fmt::format_string<A...> f, A&&... a)
    {
        WriteLog(false, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> void Warn(fmt::format_string<A...> f, A&&... a)
    {
        WriteLog(true, fmt::format(f, std::forward<A>(a)...));
    }
    void WriteLog(bool warning, const std::string& line);

    template <class M> void Send(Connection& to, const M& message, bool stream = false)
    {
        SendBytes(to, Encode(message), stream);
    }
    /// A connection with no peer (one a fuzzer feeds) takes nothing and cannot be closed.
    void SendBytes(Connection& to, const Bytes& bytes, bool stream);
    void DisconnectLater(Connection& connection);
    /// One packet to every member of a room (but `except`).
    template <class M>
    void SendRoom(const Room& room, const M& message, uint32_t except = 0, bool stream = false)
    {
        SendToMany(room.members, Encode(message), except, stream);
    }
    void SendToMany(const std::vector<uint32_t>& to, const Bytes& bytes, uint32_t except, bool stream);
    void Refuse(Connection& connection, Kind request, Reason reason, const std::string& detail = "");
    Connection* Find(uint32_t id);
    Room* RoomOf(const Connection& connection);

    // ServerRooms.cpp: greeting, lobby, rooms, properties.
    void OnHello(Connection& s, Hello& m);
    void OnJoinLobby(Connection& s, JoinLobby& m);
    void OnLeaveLobby(Connection& s, LeaveLobby& m);
    void OnSetNickname(Connection& s, SetNickname& m);
    void OnCreateRoom(Connection& s, CreateRoom& m);
    void OnJoinRoom(Connection& s, JoinRoom& m);
    void OnJoinRandomRoom(Connection& s, JoinRandomRoom& m);
    void OnLeaveRoom(Connection& s, LeaveRoom& m);
    void OnSetRoomProperties(Connection& s, SetRoomProperties& m);
    void OnSetRoomFlags(Connection& s, SetRoomFlags& m);
    void OnSetPlayerProperties(Connection& s, SetPlayerProperties& m);
    void Enter(Connection& s, Room& room);
    void Leave(Connection& s);
    PlayerInfo InfoOf(const Connection& s) const;
    void SendRoomList(Connection& s);
    void FlushRoomList();

    // ServerObjects.cpp: remote calls, networked objects, states, time.
    void OnRemoteCall(Connection& s, RemoteCall& m);
    void OnInstantiate(Connection& s, Instantiate& m);
    void OnDestroy(Connection& s, Destroy& m);
    void OnState(Connection& s, State& m);
    void OnTimeRequest(Connection& s, TimeRequest& m);
    void RemoveObjectsOf(Room& room, uint32_t owner);

    // ServerChat.cpp: the rooms' channels.
    void OnChatHello(Connection& s, ChatHello& m);
    void OnChatSubscribe(Connection& s, ChatSubscribe& m);
    void OnChatUnsubscribe(Connection& s, ChatUnsubscribe& m);
    void OnChatPublish(Connection& s, ChatPublish& m);
    void OnChatSetStatus(Connection& s, ChatSetStatus& m);
    /// Takes the chats of a player that left a room off that room's channel.
    void DropFromChannel(uint32_t player, Room& room);
    void ForgetChat(Connection& chat);
};

} // namespace vt::server
