// Rooms, the lobby, the master client and the sender checks, with a real server and real
// clients on loopback.
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "RaceHarness.h"

using namespace vt::test;

namespace {

constexpr uint32_t kScriptsHolderView = 1; // a view placed in the waiting-room scene

// Holds the server and every client a test makes. Members are destroyed in reverse order, so the
// clients go while the server still runs.
struct Room6 : ::testing::Test {
    TestServer server;
    std::vector<std::unique_ptr<Player>> owned;
    // Everyone made so far, across calls to Make, so pumping this services clients outside the
    // room under test too.
    Players players;

    Players Make(int count, const std::string& prefix = "Player_")
    {
        Players made;
        for (int i = 0; i < count; ++i) {
            // The number grows with everyone made, not per call: the first three are Player_4821
            // to Player_4823, and after six of them a Late_ player is Late_4827. Each Player is on
            // the heap because its callbacks capture `this` and the tests keep pointers, so it
            // must not move when `owned` grows.
            owned.push_back(std::make_unique<Player>(prefix + std::to_string(4821 + owned.size())));
            made.push_back(owned.back().get());
            players.push_back(made.back());
        }
        return made;
    }
    Properties RaceRoom(int xp, bool visible)
    {
        return {{"xp", int32_t{xp}},
                {"plane", std::string("Concorde")},
                {"player", std::string("Ann")},
                {"visible", visible}};
    }
    RoomOptions Options(int xp, bool visible)
    {
        // The player limit is left at its default, which the lobby test expects to see listed as
        // 6.
        RoomOptions o;
        o.isVisible = visible;
        o.customRoomProperties = RaceRoom(xp, visible);
        o.customRoomPropertiesForLobby = {"xp", "plane", "player", "visible"};
        return o;
    }
};

} // namespace

TEST_F(Room6, SixPlayersMeetWithSixColoursAndASeventhIsRefused)
{
    // The port stays 0 when the server failed to start, so this check stands for the start itself.
    ASSERT_NE(server.port, 0);
    Players six = Make(6), seventh = Make(1, "Late_");
    ASSERT_TRUE(ConnectAll(players, server.Address()));
    // Everyone starts at colour 0 and the master is given no other, so it keeps 0 while the rest
    // get 1 to 5.
    for (Player* p : players)
        p->client.SetLocalPlayerProperties({{"Color", int32_t{0}}, {"Ready", false}, {"Waiting", false}});
    ASSERT_TRUE(Meet(six, "Ann_Room", Options(100, true)));
    Player& master = *six[0];
    EXPECT_TRUE(master.client.IsMasterClient());

    // The colour handshake: everyone asks the master, which numbers the others in join order.
    for (Player* p : six)
        p->client.RemoteCall(kScriptsHolderView, "ColorRequested", CallTarget::Master, {p->name});
    // Six, not five: the master asks too, and its call to CallTarget::Master comes back to itself.
    ASSERT_TRUE(Pump(players, [&] { return master.CallsNamed("ColorRequested") == 6; }));
    int slot = 1;
    for (const NetPlayer* other : master.client.OtherPlayers())
        master.client.SetPlayerProperties(other->actorNumber, {{"Color", int32_t{slot++}}});
    // Reads each player's own copy, so a new colour counts only after it has reached its owner.
    // Equal colours fall together in the set: while all hold 0 its size is 1.
    auto colours = [&] {
        std::set<int32_t> seen;
        for (Player* p : six)
            if (auto c = p->client.LocalPlayerProperties().find("Color");
                c != p->client.LocalPlayerProperties().end())
                seen.insert(std::get<int32_t>(c->second));
        return seen;
    };
    ASSERT_TRUE(Pump(players, [&] { return colours().size() == 6; })) << colours().size() << " colours";
    EXPECT_EQ(colours(), (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    // Every client sees the same colour for each player.
    for (Player* p : six)
        for (const NetPlayer& q : p->client.CurrentRoom()->players)
            EXPECT_EQ(q.customProperties.at("Color"),
                      master.client.FindPlayer(q.actorNumber)->customProperties.at("Color"));

    seventh[0]->client.JoinRoom("Ann_Room");
    ASSERT_TRUE(Pump(players, [&] { return seventh[0]->joinFailed == 1; }));
    EXPECT_TRUE(seventh[0]->Refused(Kind::JoinRoom, Reason::RoomFull));
    EXPECT_FALSE(seventh[0]->client.InRoom());
    EXPECT_EQ(server.Logged({"refused JoinRoom", "the room is full"}), 1);
    // Keeps servicing for a moment so that a seventh entry, had one slipped through, would reach
    // the six before they count.
    PumpFor(players, 0.1);
    for (Player* p : six)
        EXPECT_EQ(p->client.CurrentRoom()->PlayerCount(), 6);
}

TEST_F(Room6, PublicRoomsAreListedPrivateOnesAreJoinedByNameRandomJoinMatchesProperties)
{
    Players p = Make(5);
    Player &ann = *p[0], &bo = *p[1], &cy = *p[2], &di = *p[3], &lobby = *p[4];
    ASSERT_TRUE(ConnectAll(players, server.Address()));
    lobby.client.JoinLobby("aaa");
    ASSERT_TRUE(Pump(players, [&] { return lobby.client.InLobby(); }));

    ann.client.CreateRoom("Ann_Room", Options(100, true));
    bo.client.CreateRoom("Bo_Room", Options(200, false));
    ASSERT_TRUE(Pump(players, [&] { return ann.client.InRoom() && bo.client.InRoom(); }));
    ASSERT_TRUE(Pump(players, [&] { return lobby.client.RoomList().size() == 1; }));
    const RoomInfo& listed = lobby.client.RoomList()[0];
    EXPECT_EQ(listed.name, "Ann_Room");
    EXPECT_EQ(listed.playerCount, 1);
    EXPECT_EQ(listed.maxPlayers, 6);
    EXPECT_EQ(std::get<std::string>(listed.customProperties.at("plane")), "Concorde");

    // A private room is never listed, but its name lets a friend in.
    cy.client.JoinRoom("Bo_Room");
    ASSERT_TRUE(Pump(players, [&] { return cy.client.InRoom(); }));
    EXPECT_EQ(cy.client.CurrentRoom()->name, "Bo_Room");
    // The 0.6 s is longer than the half second between updates, so Bo's room would have shown up
    // by the next line if Cy's joining had listed it.
    PumpFor(players, 0.6); // the lobby hears of changes twice a second
    ASSERT_EQ(lobby.client.RoomList().size(), 1u);

    // Random joins match only rooms whose properties equal the expected ones.
    di.client.JoinRandomRoom({{"xp", int32_t{150}}, {"visible", true}}, 6);
    // The rooms hold `xp` 100 and 200, so 150 matches neither.
    ASSERT_TRUE(Pump(players, [&] { return di.randomFailed == 1; }));
    EXPECT_TRUE(di.Refused(Kind::JoinRandomRoom, Reason::NoMatch));
    di.client.JoinRandomRoom({{"xp", int32_t{200}}, {"visible", true}}, 6); // the private one has 200
    // Waits on the count, since Refused would already be true from the first attempt.
    ASSERT_TRUE(Pump(players, [&] { return di.randomFailed == 2; }));
    di.client.JoinRandomRoom({{"xp", int32_t{100}}, {"visible", true}}, 6);
    ASSERT_TRUE(Pump(players, [&] { return di.client.InRoom(); }));
    EXPECT_EQ(di.client.CurrentRoom()->name, "Ann_Room");

    // A taken name fails the creation; a closed room takes nobody and leaves the list's "open".
    lobby.client.CreateRoom("Ann_Room", Options(0, true));
    ASSERT_TRUE(Pump(players, [&] { return lobby.createFailed == 1; }));
    EXPECT_TRUE(lobby.Refused(Kind::CreateRoom, Reason::NameTaken));
    EXPECT_TRUE(lobby.client.InLobby());
    // Ann made the room and so is its master, which SetRoomOpen needs: the same request from
    // another player is refused in a later test.
    ann.client.SetRoomOpen(false);
    // The closed room stays in the list with isOpen false; the empty check comes first because
    // element 0 is read next.
    ASSERT_TRUE(Pump(players,
                     [&] { return !lobby.client.RoomList().empty() && !lobby.client.RoomList()[0].isOpen; }));
    lobby.client.JoinRoom("Ann_Room");
    ASSERT_TRUE(Pump(players, [&] { return lobby.joinFailed == 1; }));
    EXPECT_TRUE(lobby.Refused(Kind::JoinRoom, Reason::RoomClosed));
    lobby.client.JoinRoom("Nobody_Room");
    ASSERT_TRUE(Pump(players, [&] { return lobby.joinFailed == 2; }));
    EXPECT_TRUE(lobby.Refused(Kind::JoinRoom, Reason::NoSuchRoom));

    // Leaving answers, brings the client back to the service, and an empty room closes.
    bo.client.LeaveRoom();
    cy.client.LeaveRoom();
    // Cy had joined Bo's room, so it empties only when both are gone, and the log line is expected
    // once.
    ASSERT_TRUE(Pump(players, [&] { return bo.leftRoom == 1 && cy.leftRoom == 1; }));
    EXPECT_EQ(bo.client.State(), ClientState::ConnectedToMaster);
    EXPECT_EQ(server.Logged({"room 'Bo_Room' is empty"}), 1);
}

TEST_F(Room6, WhenTheMasterLeavesTheNextOldestTakesOver)
{
    Players p = Make(3);
    ASSERT_TRUE(ConnectAll(players, server.Address()));
    ASSERT_TRUE(Meet(p, "Ann_Room"));
    // The test takes p[1] as the next oldest, since Meet sends its join before p[2]'s. Its id is
    // noted now to compare with later.
    uint32_t second = p[1]->client.LocalId();
    p[0]->client.LeaveRoom();
    ASSERT_TRUE(Pump(players, [&] { return p[1]->client.IsMasterClient() && p[2]->masterSwitches == 1; }));
    EXPECT_EQ(p[2]->client.CurrentRoom()->masterClientId, second);
    EXPECT_FALSE(p[2]->client.IsMasterClient());

    // The new master starts the race; the old one, now outside, and the others cannot.
    p[2]->client.RemoteCall(kScriptsHolderView, "GameOn", CallTarget::All);
    p[1]->client.RemoteCall(kScriptsHolderView, "GameOn", CallTarget::All);
    // Both calls go to everyone, so p[2] would count two GameOn calls if its own had been let
    // through.
    ASSERT_TRUE(Pump(players, [&] {
        return p[2]->CallsNamed("GameOn") == 1 && p[2]->Refused(Kind::RemoteCall, Reason::NotMaster);
    }));
    PumpFor(players, 0.1);
    EXPECT_EQ(p[1]->CallsNamed("GameOn"), 1);
    EXPECT_EQ(p[2]->calls.at(0).sender, second);
}

// The server sets every sender and lets only the master and owners do their part.
TEST_F(Room6, OnlyTheMasterStartsAndColoursAndOnlyOwnersStreamOrDestroy)
{
    Players p = Make(3);
    Player &master = *p[0], &bo = *p[1], &cy = *p[2];
    ASSERT_TRUE(ConnectAll(players, server.Address()));
    ASSERT_TRUE(Meet(p, "Ann_Room"));
    uint32_t boId = bo.client.LocalId(), cyId = cy.client.LocalId();

    struct Attempt {
        const char* method;
        std::vector<Value> args;
    };
    const Attempt masterOnly[] = {
        {"GameOn", {}}, {"StartRace", {5.0}}, {"SetPlayerColor", {std::string("Ann")}}};
    for (const auto& a : masterOnly)
        bo.client.RemoteCall(kScriptsHolderView, a.method, CallTarget::All, a.args);
    bo.client.SetPlayerProperties(cyId, {{"Color", int32_t{4}}});
    bo.client.SetRoomProperties({{"xp", int32_t{999999}}});
    bo.client.SetRoomOpen(false);
    master.client.SetPlayerProperties(cyId, {{"Ready", true}}); // the master sets only colours
    // Bo's six are the three calls, the player property, the room property and the closing; the
    // master's one is its try at `Ready`.
    ASSERT_TRUE(Pump(players, [&] { return bo.refusals.size() == 6 && master.refusals.size() == 1; }));
    for (const auto& r : bo.refusals)
        EXPECT_EQ(r.reason, Reason::NotMaster) << KindName(static_cast<uint8_t>(r.request));
    PumpFor(players, 0.1);
    EXPECT_TRUE(cy.calls.empty());
    EXPECT_EQ(cy.client.LocalPlayerProperties().count("Color"), 0u);
    EXPECT_EQ(cy.client.LocalPlayerProperties().count("Ready"), 0u);
    // The refused changes are undone on the sender too.
    EXPECT_EQ(bo.client.FindPlayer(cyId)->customProperties.count("Color"), 0u);
    // Meet was given no options, so the room had no `xp` before; a count of 0 means Bo's own copy
    // dropped the 999999.
    EXPECT_EQ(bo.client.CurrentRoom()->customProperties.count("xp"), 0u);
    EXPECT_TRUE(bo.client.CurrentRoom()->isOpen);
    // GameOn was tried once, and the three fragments must share one line, so the other refused
    // calls don't count.
    EXPECT_EQ(server.Logged({"refused RemoteCall", "only the room's master client", "GameOn"}), 1);

    // A call carries its true sender, whatever the arguments say.
    bo.client.RemoteCall(kScriptsHolderView, "ColorRequested", CallTarget::Master,
                         {std::string("Player_4823")});
    ASSERT_TRUE(Pump(players, [&] { return master.CallsNamed("ColorRequested") == 1; }));
    // The argument is Cy's name (third made, 4821 + 2 = 4823), yet the sender must be Bo's id.
    EXPECT_EQ(master.calls.back().sender, boId);
    // Bo aimed three calls at all and one at the master; an empty list shows none of them ran on
    // Bo's side.
    EXPECT_TRUE(bo.calls.empty());

    // Objects: only the owner streams and destroys.
    uint32_t view = bo.client.Instantiate("Airplanes/Graphics/Concorde-Graphics", {1, 2, 3}, {});
    ASSERT_NE(view, 0u);
    ASSERT_TRUE(
        Pump(players, [&] { return master.instantiated.size() == 1 && cy.instantiated.size() == 1; }));
    EXPECT_EQ(cy.instantiated[0].owner, boId);
    EXPECT_EQ(cy.instantiated[0].position, (Vec3{1, 2, 3}));
    bo.client.SendState(view, {1, 2, 3});
    ASSERT_TRUE(Pump(players, [&] { return cy.states.size() == 1 && master.states.size() == 1; }));
    EXPECT_EQ(cy.states[0].first, boId);
    cy.client.Destroy(
        view); // not its own: the client does not even ask (the server's check is in BadInputTest)
    EXPECT_TRUE(cy.client.Objects().count(view));

    bo.client.Destroy(view);
    ASSERT_TRUE(Pump(players, [&] { return cy.destroyed.size() == 1 && master.destroyed.size() == 1; }));
    EXPECT_EQ(cy.destroyed[0], view);
}

TEST_F(Room6, ALeaversObjectsGoAndALateJoinerSeesTheOthers)
{
    Players p = Make(3);
    Player &ann = *p[0], &bo = *p[1], &cy = *p[2];
    ASSERT_TRUE(ConnectAll(players, server.Address()));
    ASSERT_TRUE(Meet({&ann, &bo}, "Ann_Room"));
    uint32_t holder = ann.client.Instantiate("Multiplayer/NetworkViewHolder", {}, {});
    uint32_t plane = bo.client.Instantiate("Airplanes/Graphics/Ev55-Graphics", {5, 0, 5}, {});
    // Waits for the objects to be announced before Cy asks to join, so that Cy learns of them as a
    // late joiner.
    ASSERT_TRUE(Pump(players, [&] { return ann.instantiated.size() == 1 && bo.instantiated.size() == 1; }));
    cy.client.JoinRoom("Ann_Room");
    ASSERT_TRUE(Pump(players, [&] { return cy.instantiated.size() == 2; }));
    std::set<uint32_t> seen{cy.instantiated[0].viewId, cy.instantiated[1].viewId};
    EXPECT_EQ(seen, (std::set<uint32_t>{holder, plane}));

    bo.client.LeaveRoom();
    ASSERT_TRUE(Pump(players, [&] { return ann.left.size() == 1 && cy.left.size() == 1; }));
    // Bo destroyed nothing, so this comes from leaving alone. There is no more pumping after the
    // news of the leaver, so the destroy must have arrived by then. Comparing the whole list also
    // shows Ann's holder was spared.
    EXPECT_EQ(ann.destroyed, std::vector<uint32_t>{plane});
    EXPECT_EQ(cy.destroyed, std::vector<uint32_t>{plane});
    EXPECT_EQ(cy.client.Objects().size(), 1u);
}
