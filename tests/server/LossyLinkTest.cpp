// A whole race's exchange for six players over a link that loses 5 % of its datagrams and
// delays each by 150 ms, both ways.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "LossyProxy.h"
#include "RaceHarness.h"

using namespace vt::test;

namespace {

// Gives the player's colour number, or -1 while the property is missing. -1 lies outside the 0 to
// 5 the test waits for, so a client without a colour keeps that wait going. A Color of another
// type would make std::get throw.
int32_t ColorOf(const NetPlayer& p)
{
    auto it = p.customProperties.find("Color");
    return it == p.customProperties.end() ? -1 : std::get<int32_t>(it->second);
}

// A missing key and a value that is not a bool both read as false, so the waits below go on
// pumping until the real flag has arrived.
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
    // The delay is in seconds and applies in both directions, so a question and its answer take at
    // least 300 ms. Declared after the server and before the players, the proxy outlives the
    // clients that use it and is gone before the server is.
    LossyProxy proxy(server.port, 0.05, 0.150);
    std::vector<std::unique_ptr<Player>> owned;
    Players six;
    for (int i = 0; i < 6; ++i) {
        // The owning pointers keep every Player at a fixed address while the vector grows, so the
        // raw pointers in `six` stay valid. The names run from Player_100 to Player_105.
        owned.push_back(std::make_unique<Player>("Player_" + std::to_string(100 + i)));
        six.push_back(owned.back().get());
    }
    constexpr double kStep = 30; // seconds any one step may take on this link
    // The last field is false so that silence on this slow link does not lead a client to start a
    // server of its own beside the tested one.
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
    // The master sends this request too, so the full count is six and not five.
    ASSERT_TRUE(Pump(
        six, [&] { return master.CallsNamed("ColorRequested") == 6; }, kStep));
    // The master keeps the colour 0 it began with, and the five others get 1 to 5.
    int slot = 1;
    for (const NetPlayer* other : master.client.OtherPlayers())
        master.client.SetPlayerProperties(other->actorNumber, {{"Color", int32_t{slot++}}});
    ASSERT_TRUE(Pump(
        six,
        [&] {
            // Each colour is read from the client it belongs to, so the wait ends when the
            // master's changes have reached their owners. Two players with the same colour would
            // leave the set one short.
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
            // CallTarget::All includes the sender, so the master is checked like the rest.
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
        // The colour doubles as the x position, so the six aircraft start at 0 to 5 and no two
        // share a place.
        plane[p] = p->client.Instantiate("Airplanes/Graphics/Ev55-Graphics",
                                         {double(ColorOf(*p->client.LocalPlayer())), 0, 0}, {});
        // The view id is copied into the callback, so the callback does not depend on the local
        // map, which is destroyed before the clients.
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
            // The delay is noted the first time the call is seen and then left alone. With a start
            // time of 12.0 and a local clock of 12.35 it is 0.35. Reading calls.back() relies on
            // StartRace being the latest call recorded.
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
    // The states were cleared just before, so the counts below cover these three seconds and
    // nothing from the earlier waits.
    PumpFor(six, 3);
    for (Player* p : six) {
        // Five other players with two objects each make ten; a client's own objects are not in the
        // count.
        EXPECT_EQ(p->instantiated.size(), 10u) << p->name;
        std::map<uint32_t, int> perSender;
        for (auto& [sender, bytes] : p->states)
            ++perSender[sender];
        // One streamed aircraft from each of the five others; the view holders send no state.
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
    // The loss may slow the exchange but must not have cost anyone the connection.
    for (Player* p : six)
        EXPECT_EQ(p->lost, 0) << p->name;
}
