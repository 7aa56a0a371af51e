// A whole race's exchange for six players over a link that loses 5 % of its datagrams and
// delays each by 150 ms, both ways.
#include <atomic>
#include <map>
#include <queue>
#include <random>
#include <set>

#include <gtest/gtest.h>
#include <poll.h>

#include "RaceHarness.h"

using namespace vt::test;

namespace {

/// A UDP relay between clients and a server that drops and delays datagrams. Each client gets
/// its own upstream socket, so the server sees them apart.
class LossyProxy {
public:
    LossyProxy(int serverPort, double loss, double delaySeconds) : loss(loss), delay(delaySeconds)
    {
        front = Bound();
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<uint16_t>(serverPort));
        thread = std::thread([this] { Loop(); });
    }
    ~LossyProxy()
    {
        running = false;
        thread.join();
        close(front);
        for (auto& [port, fd] : upstream)
            close(fd);
    }
    int Port() const
    {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        getsockname(front, reinterpret_cast<sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }

private:
    struct Datagram {
        std::chrono::steady_clock::time_point due;
        int fd;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
        bool operator>(const Datagram& o) const { return due > o.due; }
    };

    static int Bound()
    {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        return fd;
    }
    void Pass(int fd, const sockaddr_in& to, const uint8_t* data, size_t size)
    {
        if (std::uniform_real_distribution<double>(0, 1)(random) < loss)
            return;
        auto due = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(delay));
        queue.push(Datagram{due, fd, to, std::vector<uint8_t>(data, data + size)});
    }
    void Loop()
    {
        uint8_t buffer[65536];
        while (running) {
            std::vector<pollfd> fds{{front, POLLIN, 0}};
            std::vector<uint16_t> ports{0};
            for (auto& [port, fd] : upstream) {
                fds.push_back({fd, POLLIN, 0});
                ports.push_back(port);
            }
            poll(fds.data(), fds.size(), 1);
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                sockaddr_in from{};
                socklen_t len = sizeof from;
                ssize_t n =
                    recvfrom(fds[i].fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (n <= 0)
                    continue;
                if (i == 0) {
                    uint16_t port = ntohs(from.sin_port);
                    if (!upstream.count(port)) {
                        upstream[port] = Bound();
                        clients[port] = from;
                    }
                    Pass(upstream[port], server, buffer, static_cast<size_t>(n));
                } else {
                    Pass(front, clients[ports[i]], buffer, static_cast<size_t>(n));
                }
            }
            auto now = std::chrono::steady_clock::now();
            while (!queue.empty() && queue.top().due <= now) {
                const Datagram& d = queue.top();
                sendto(d.fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to),
                       sizeof d.to);
                queue.pop();
            }
        }
    }

    double loss, delay;
    int front = -1;
    sockaddr_in server{};
    std::map<uint16_t, int> upstream;
    std::map<uint16_t, sockaddr_in> clients;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;
    std::mt19937 random{7640};
    std::atomic<bool> running{true};
    std::thread thread;
};

int32_t ColorOf(const NetPlayer& p)
{
    auto it = p.customProperties.find("Color");
    return it == p.customProperties.end() ? -1 : std::get<int32_t>(it->second);
}

bool FlagOf(const NetPlayer& p, const char* key)
{
    auto it = p.customProperties.find(key);
    return it != p.customProperties.end() && std::holds_alternative<bool>(it->second) &&
           std::get<bool>(it->second);
}

} // namespace

TEST(LossyLink, SixPlayersRaceThroughLossAndDelay)
{
    TestServer server;
    LossyProxy proxy(server.port, 0.05, 0.150);
    std::vector<std::unique_ptr<Player>> owned;
    Players six;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<Player>("Player_" + std::to_string(100 + i)));
        six.push_back(owned.back().get());
    }
    constexpr double kStep = 30; // seconds any one step may take on this link
    ServerAddress viaProxy{"127.0.0.1", proxy.Port(), false};
    for (Player* p : six)
        p->client.SetLocalPlayerProperties(
            {{"Plane", std::string("AAAA")}, {"Color", int32_t{0}}, {"Ready", false}, {"Waiting", false}});
    ASSERT_TRUE(ConnectAll(six, viaProxy, kStep));
    RoomOptions options;
    options.customRoomProperties = {
        {"xp", int32_t{0}}, {"plane", std::string("Ev55")}, {"player", six[0]->name}, {"visible", true}};
    options.customRoomPropertiesForLobby = {"xp", "plane", "player", "visible"};
    ASSERT_TRUE(Meet(six, "Lossy_Room", options, kStep));
    Player& master = *six[0];

    // Colours, then everyone waiting, then the master closes the room and calls the race.
    for (Player* p : six)
        p->client.RemoteCall(1, "ColorRequested", CallTarget::Master, {p->name});
    ASSERT_TRUE(Pump(
        six, [&] { return master.CallsNamed("ColorRequested") == 6; }, kStep));
    int slot = 1;
    for (const NetPlayer* other : master.client.OtherPlayers())
        master.client.SetPlayerProperties(other->actorNumber, {{"Color", int32_t{slot++}}});
    ASSERT_TRUE(Pump(
        six,
        [&] {
            std::set<int32_t> colours;
            for (Player* p : six)
                colours.insert(ColorOf(*p->client.LocalPlayer()));
            return colours == std::set<int32_t>{0, 1, 2, 3, 4, 5};
        },
        kStep));
    for (Player* p : six)
        p->client.SetLocalPlayerProperties({{"Waiting", true}});
    ASSERT_TRUE(Pump(
        six,
        [&] {
            for (const NetPlayer* o : master.client.OtherPlayers())
                if (!FlagOf(*o, "Waiting"))
                    return false;
            return true;
        },
        kStep));
    master.client.SetRoomOpen(false);
    master.client.RemoteCall(1, "GameOn", CallTarget::All);
    ASSERT_TRUE(Pump(
        six,
        [&] {
            for (Player* p : six)
                if (p->CallsNamed("GameOn") != 1)
                    return false;
            return true;
        },
        kStep));

    // The race scene: a view holder and an aircraft each, then ready.
    std::map<Player*, uint32_t> holder, plane;
    for (Player* p : six) {
        holder[p] = p->client.Instantiate("Multiplayer/NetworkViewHolder", {}, {});
        plane[p] = p->client.Instantiate("Airplanes/Graphics/Ev55-Graphics",
                                         {double(ColorOf(*p->client.LocalPlayer())), 0, 0}, {});
        p->client.onSerialize.Add(&p->life, "stream", [p, view = plane[p]] {
            p->client.SendState(view, Bytes{1, 2, 3, 4});
        });
        p->client.SetLocalPlayerProperties({{"Ready", true}});
    }
    ASSERT_TRUE(Pump(
        six,
        [&] {
            for (const NetPlayer* o : master.client.OtherPlayers())
                if (!FlagOf(*o, "Ready"))
                    return false;
            return true;
        },
        kStep));
    double startTime = master.client.NetworkTime();
    master.client.RemoteCall(holder[&master], "StartRace", CallTarget::All, {startTime});
    std::map<Player*, double> late;
    ASSERT_TRUE(Pump(
        six,
        [&] {
            for (Player* p : six)
                if (!late.count(p) && p->CallsNamed("StartRace") == 1)
                    late[p] = p->client.NetworkTime() - std::get<double>(p->calls.back().args[0]);
            return late.size() == 6;
        },
        kStep));
    for (auto& [p, seconds] : late) {
        EXPECT_GE(seconds, -0.05) << p->name; // the clocks agree
        EXPECT_LT(seconds, 3.0) << p->name;   // the call arrives before the countdown is over
    }
    // Every client saw every other's objects, and the streams flow through the loss.
    for (Player* p : six)
        p->states.clear();
    PumpFor(six, 3);
    for (Player* p : six) {
        EXPECT_EQ(p->instantiated.size(), 10u) << p->name;
        std::map<uint32_t, int> perSender;
        for (auto& [sender, bytes] : p->states)
            ++perSender[sender];
        EXPECT_EQ(perSender.size(), 5u) << p->name;
        for (auto& [sender, count] : perSender)
            EXPECT_GE(count, 15) << p->name << " from " << sender; // of about 30 sent
    }

    // The finish: each destroys its objects and leaves; every leave is answered.
    for (Player* p : six) {
        p->client.DestroyAllMine();
        p->client.LeaveRoom();
    }
    ASSERT_TRUE(Pump(
        six,
        [&] {
            for (Player* p : six)
                if (p->leftRoom != 1)
                    return false;
            return true;
        },
        kStep));
    for (Player* p : six)
        EXPECT_EQ(p->lost, 0) << p->name;
}
