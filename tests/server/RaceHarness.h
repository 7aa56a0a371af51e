#pragma once
// Real servers and real clients on loopback for the server's tests: a server on a thread with
// its log kept, players that record what their client hears, and a pump that services every
// client until a condition holds.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackPorts.h"
#include "online/MultiplayerClient.h"
#include "server/Server.h"

namespace vt::test {

using namespace vt::online;
using namespace vt::protocol;

struct TestServer {
    server::ServerThread thread;
    std::mutex mutex;
    std::vector<std::string> lines;
    int port = 0;

    explicit TestServer(int wantedPort = 0)
    {
        server::ServerOptions options;
        options.port = wantedPort;
        options.useSpdlog = false;
        options.logLine = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
        std::string error;
        if (thread.Start(options, &error))
            port = thread.Port();
    }
    ~TestServer() { thread.Stop(); } // before the log it writes to goes
    ServerAddress Address() const { return ServerAddress{"127.0.0.1", port, false}; }
    /// The log lines that contain every fragment.
    int Logged(std::initializer_list<std::string> fragments)
    {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& line : lines) {
            bool all = true;
            for (const auto& f : fragments)
                all = all && line.find(f) != std::string::npos;
            n += all;
        }
        return n;
    }
};

/// A client and what it heard.
struct Player {
    MultiplayerClient client;
    std::string name;
    Lifetime life;
    std::vector<RemoteCallInfo> calls;
    std::vector<Refusal> refusals;
    std::vector<NetPlayer> entered, left;
    std::vector<NetObject> instantiated;
    std::vector<uint32_t> destroyed;
    std::vector<std::pair<uint32_t, Bytes>> states; // sender, payload
    int createFailed = 0, joinFailed = 0, randomFailed = 0, leftRoom = 0, lost = 0, failedToConnect = 0;
    int masterSwitches = 0, roomLists = 0;

    explicit Player(std::string nick) : name(std::move(nick))
    {
        client.SetNickName(name);
        client.onRemoteCall.Add(&life, "t", [this](const RemoteCallInfo& c) { calls.push_back(c); });
        client.onRefused.Add(&life, "t", [this](const Refusal& r) { refusals.push_back(r); });
        client.onPlayerEntered.Add(&life, "t", [this](const NetPlayer& p) { entered.push_back(p); });
        client.onPlayerLeft.Add(&life, "t", [this](const NetPlayer& p) { left.push_back(p); });
        client.onInstantiate.Add(&life, "t", [this](const NetObject& o) { instantiated.push_back(o); });
        client.onDestroy.Add(&life, "t", [this](uint32_t v) { destroyed.push_back(v); });
        client.onState.Add(&life, "t", [this](uint32_t, uint32_t sender, const Bytes& b) {
            states.emplace_back(sender, b);
        });
        client.onCreateRoomFailed.Add(&life, "t", [this](const Refusal&) { ++createFailed; });
        client.onJoinRoomFailed.Add(&life, "t", [this](const Refusal&) { ++joinFailed; });
        client.onJoinRandomFailed.Add(&life, "t", [this](const Refusal&) { ++randomFailed; });
        client.onLeftRoom.Add(&life, "t", [this] { ++leftRoom; });
        client.onConnectionLost.Add(&life, "t", [this] { ++lost; });
        client.onFailedToConnect.Add(&life, "t", [this](const std::string&) { ++failedToConnect; });
        client.onMasterClientSwitched.Add(&life, "t", [this](const NetPlayer&) { ++masterSwitches; });
        client.onRoomListUpdate.Add(&life, "t", [this] { ++roomLists; });
    }
    bool Refused(Kind kind, Reason reason) const
    {
        for (const auto& r : refusals)
            if (r.request == kind && r.reason == reason)
                return true;
        return false;
    }
    int CallsNamed(const std::string& method) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.method == method;
        return n;
    }
};

using Players = std::vector<Player*>;

/// Services every client until `done` holds; false after `seconds` without it.
inline bool Pump(const Players& players, const std::function<bool()>& done, double seconds = 5)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (Player* p : players)
            p->client.Service();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// Services every client for a while, for things that must not happen.
inline void PumpFor(const Players& players, double seconds)
{
    Pump(
        players, [] { return false; }, seconds);
}

inline bool ConnectAll(const Players& players, const ServerAddress& address, double seconds = 5)
{
    for (Player* p : players)
        p->client.Connect(address, "3.1.3");
    return Pump(
        players,
        [&] {
            for (Player* p : players)
                if (!p->client.IsConnected())
                    return false;
            return true;
        },
        seconds);
}

/// The first player creates the room, the others join it by name.
inline bool Meet(const Players& players, const std::string& room, RoomOptions options = {},
                 double seconds = 10)
{
    players[0]->client.CreateRoom(room, options);
    if (!Pump(
            players, [&] { return players[0]->client.InRoom(); }, seconds))
        return false;
    for (size_t i = 1; i < players.size(); ++i)
        players[i]->client.JoinRoom(room);
    return Pump(
        players,
        [&] {
            for (Player* p : players)
                if (!p->client.InRoom() ||
                    p->client.CurrentRoom()->PlayerCount() != static_cast<int>(players.size()))
                    return false;
            return true;
        },
        seconds);
}

} // namespace vt::test

namespace vt::test {

/// A client that speaks the protocol by hand, to send what the real client never would.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    bool Connected() const { return connected; }
    void Send(const Bytes& bytes, bool stream = false);
    /// Services the connection for a while, keeping what arrives.
    void Pump(double seconds);
    /// Services until a message of that kind arrives (and returns it), or gives up.
    bool WaitFor(Kind kind, Bytes* out = nullptr, double seconds = 5);
    std::vector<Refused> Refusals() const;
    std::vector<Bytes> received;

private:
    void* host = nullptr;
    void* peer = nullptr;
    bool connected = false;
};

} // namespace vt::test
