// The race server's relay: 600 players in 100 rooms, each streaming its aircraft ten times a
// second. Figures: the serving thread's share of one core, and the delay from a state's
// sending to its arrival at each other player of the room (50th and 99th percentile).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <enet/enet.h>

#include "Bench.h"
#include "protocol/Messages.h"
#include "server/Server.h"

namespace vt::bench {
namespace {

using namespace vt::protocol;
using Clock = std::chrono::steady_clock;

// 100 rooms over 4 threads make 25 rooms and 150 players a thread. The rooms are shared out by
// whole-number division, so kRooms must stay a multiple of kClientThreads or some rooms are never
// made.
constexpr int kRooms = 100;
constexpr int kPlayersPerRoom = 6;
constexpr int kClientThreads = 4;
constexpr auto kStreamPeriod = std::chrono::milliseconds(100); // ten states a second
constexpr size_t kStateBytes = 33;                             // position, rotation, engine speed, gear
constexpr double kWarmSeconds = 2;
constexpr double kMeasureSeconds = 6;
constexpr double kSetUpSeconds = 30;

// Sender and receiver run in one process and read the same steady clock, so a stamp from one
// thread can be subtracted from the time on another.
int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

/// One thread's players: whole rooms, on one client host.
struct Crowd {
    // A member's place in the vector matters: rooms lie one after another, kPlayersPerRoom members
    // each, with the creator first. Run and Handle both find members by index.
    struct Member {
        ENetPeer* peer = nullptr;
        uint32_t id = 0;
        bool creator = false;
        int room = 0;
        bool inRoom = false;
        bool sentJoin = false;
        bool streaming = false;
        Clock::time_point nextState;
    };
    int firstRoom = 0, rooms = 0;
    std::vector<Member> members;
    std::vector<double> delaysMs;
    // Both flags belong to RelayBench, which joins the threads before it returns, so they outlive
    // each use here.
    std::atomic<bool>* measuring = nullptr;
    std::atomic<bool>* stop = nullptr;
    // Atomic because the main thread reads it while this crowd's thread counts players up.
    std::atomic<int> streaming{0};
    bool failed = false;

    // States go unreliably, so a lost one is not sent again; control messages go reliably. ENet
    // takes over the packet when the send succeeds, so it is destroyed here just on failure.
    void Send(Member& m, const Bytes& bytes, bool stream)
    {
        ENetPacket* p =
            enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(m.peer, stream ? kStreamChannel : kControlChannel, p) != 0)
            enet_packet_destroy(p);
    }

    // Connects the members, then until told to stop handles what has arrived, sends what is due
    // and flushes. The host and its peers are used from this one thread, as ENet does not lock
    // them.
    void Run(int port)
    {
        ENetHost* host = enet_host_create(nullptr, members.size() + 8, kChannelCount, 0, 0);
        if (!host) {
            failed = true;
            return;
        }
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        for (size_t i = 0; i < members.size(); ++i) {
            members[i].peer = enet_host_connect(host, &address, kChannelCount, 0);
            // The index travels in the peer's data pointer, and Handle turns it back to find the
            // member.
            members[i].peer->data = reinterpret_cast<void*>(i);
        }
        auto start = Clock::now();
        ENetEvent event;
        while (!stop->load()) {
            // Waits at most 1 ms, so due states are not held up; the inner loop then drains
            // further events without waiting.
            int got = enet_host_service(host, &event, 1);
            while (got > 0) {
                Handle(event);
                got = enet_host_check_events(host, &event);
            }
            auto now = Clock::now();
            for (auto& m : members) {
                // A player who has been welcomed joins once the creator is in the room, since the
                // room must exist first. The division finds the creator: member 8 gives 8 / 6 * 6
                // = 6, the first of the second room.
                if (m.id && !m.creator && !m.sentJoin &&
                    members[(&m - members.data()) / kPlayersPerRoom * kPlayersPerRoom].inRoom) {
                    Send(m, Encode(JoinRoom{"Bench_" + std::to_string(m.room)}), false);
                    m.sentJoin = true;
                }
                if (m.streaming && now >= m.nextState) {
                    Bytes payload(kStateBytes, 0);
                    int64_t stamp = NowNanoseconds();
                    // The send time takes the first 8 bytes of the payload, where Handle reads it
                    // back; the remaining 25 stay zero.
                    std::memcpy(payload.data(), &stamp, sizeof stamp);
                    Send(m, Encode(State{m.id * kViewsPerPlayer + 1, payload}), true);
                    // Stepping from the planned time, not from now, keeps the mean rate at ten a
                    // second: a late player catches up one state a pass.
                    m.nextState += kStreamPeriod;
                }
            }
            // Sends what is queued at once; left to the next service call, the wait would count in
            // the measured delay.
            enet_host_flush(host);
            if (streaming.load() < static_cast<int>(members.size()) &&
                std::chrono::duration<double>(now - start).count() > kSetUpSeconds) {
                failed = true;
                break;
            }
        }
        for (auto& m : members)
            enet_peer_disconnect_now(m.peer, 0);
        enet_host_destroy(host);
    }

    // Takes a player through its set-up: connected sends Hello, Welcome gives the id, and
    // RoomJoined makes the aircraft and starts the streaming. Events other than a receive carry no
    // packet, so the early returns have nothing to free.
    void Handle(ENetEvent& event)
    {
        Member& m = members[reinterpret_cast<size_t>(event.peer->data)];
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Send(m, Encode(Hello{kProtocolVersion, "bench"}), false);
            return;
        }
        if (event.type != ENET_EVENT_TYPE_RECEIVE)
            return;
        const uint8_t* data = event.packet->data;
        size_t size = event.packet->dataLength;
        switch (static_cast<Kind>(data[0])) {
        case Kind::Welcome: {
            Welcome w;
            if (Decode(data, size, w)) {
                m.id = w.player;
                if (m.creator)
                    Send(m,
                         Encode(CreateRoom{
                             "Bench_" + std::to_string(m.room), kPlayersPerRoom, true, true, {}, {}}),
                         false);
            }
            break;
        }
        case Kind::RoomJoined: {
            m.inRoom = true;
            Send(m,
                 Encode(Instantiate{m.id * kViewsPerPlayer + 1, "Airplanes/Graphics/Ev55-Graphics", {}, {}}),
                 false);
            m.streaming = true;
            // Spread the players over the period, as real ones would be.
            m.nextState = Clock::now() + std::chrono::milliseconds(std::rand() % 100);
            ++streaming;
            break;
        }
        case Kind::StateFrom: {
            StateFrom s;
            // Delays count just while measuring, which keeps set-up and warm-up out. The size is
            // checked before the stamp is copied out; nanoseconds over 1e6 give milliseconds.
            if (measuring->load() && Decode(data, size, s) && s.payload.size() >= sizeof(int64_t)) {
                int64_t stamp = 0;
                std::memcpy(&stamp, s.payload.data(), sizeof stamp);
                delaysMs.push_back((NowNanoseconds() - stamp) / 1e6);
            }
            break;
        }
        default: break;
        }
        enet_packet_destroy(event.packet);
    }
};

int RelayBench()
{
    server::ServerThread server;
    server::ServerOptions options;
    options.port = 0;
    options.useSpdlog = false;
    options.maxPlayers = kRooms * kPlayersPerRoom + 100;
    std::string error;
    if (!server.Start(options, &error)) {
        std::fprintf(stderr, "relay: %s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> measuring{false}, stop{false};
    std::vector<std::unique_ptr<Crowd>> crowds;
    int roomsEach = kRooms / kClientThreads;
    for (int t = 0; t < kClientThreads; ++t) {
        auto crowd = std::make_unique<Crowd>();
        crowd->measuring = &measuring;
        crowd->stop = &stop;
        for (int r = 0; r < roomsEach; ++r)
            for (int p = 0; p < kPlayersPerRoom; ++p) {
                Crowd::Member m;
                m.room = t * roomsEach + r;
                // The first of each six creates the room; Run relies on this order.
                m.creator = p == 0;
                crowd->members.push_back(m);
            }
        crowds.push_back(std::move(crowd));
    }
    std::vector<std::thread> threads;
    // Each thread holds a reference to an element of crowds, so the vector must not grow or shrink
    // until they are joined.
    for (auto& c : crowds)
        threads.emplace_back([&c, port = server.Port()] { c->Run(port); });

    auto allStreaming = [&] {
        for (auto& c : crowds)
            if (c->failed || c->streaming.load() < static_cast<int>(c->members.size()))
                return false;
        return true;
    };
    auto setUpUntil = Clock::now() + std::chrono::duration<double>(kSetUpSeconds);
    while (!allStreaming() && Clock::now() < setUpUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool ready = allStreaming();
    if (ready) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
        // The server's figures are taken on both sides of the measured span, so their difference
        // leaves out the set-up and the warm-up.
        auto before = server.Stats();
        measuring = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        measuring = false;
        auto after = server.Stats();
        stop = true;
        // The delays are plain vectors filled by these threads, so they may be read once the
        // threads have ended.
        for (auto& t : threads)
            t.join();
        std::vector<double> delays;
        for (auto& c : crowds)
            delays.insert(delays.end(), c->delaysMs.begin(), c->delaysMs.end());
        std::sort(delays.begin(), delays.end());
        // 0.6 s of processor time over 6 s of wall time gives 10%.
        double cpu = (after.cpuSeconds - before.cpuSeconds) / (after.wallSeconds - before.wallSeconds) * 100;
        // Each state goes to the 5 others in its room: 100 * 6 * 5 * 6 s * 1000 / 100 ms = 180000
        // arrivals expected.
        double expected = kRooms * kPlayersPerRoom * (kPlayersPerRoom - 1) * kMeasureSeconds * 1000.0 /
                          kStreamPeriod.count();
        Report("relay_cpu_percent", cpu, "%");
        Report("relay_p50_ms", delays.empty() ? 0 : delays[delays.size() / 2], "ms");
        Report("relay_p99_ms", delays.empty() ? 0 : delays[delays.size() * 99 / 100], "ms");
        Report("relay_delivered_percent", delays.size() / expected * 100, "%");
        Report("relay_period_ms", static_cast<double>(kStreamPeriod.count()), "ms");
        return 0;
    }
    // The threads must be joined on this path too, as destroying a running std::thread ends the
    // program.
    stop = true;
    for (auto& t : threads)
        t.join();
    std::fprintf(stderr, "relay: the 600 players did not all get into their rooms in %.0f s\n",
                 kSetUpSeconds);
    return 1;
}

Register relay("relay", RelayBench);

} // namespace
} // namespace vt::bench
