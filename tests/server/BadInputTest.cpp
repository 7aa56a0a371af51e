// What a peer sends is outside input: a hand-made client tries what the real one never would.
#include <cstring>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "RaceHarness.h"
#include "protocol/RaceRules.h"

using namespace vt::test;

namespace {

// Looks through all refusals received so far, and none are cleared between requests. A caller that
// sends the same kind again must first wait for the number of refusals to grow.
bool HasRefusal(const RawClient& raw, Kind kind, Reason reason)
{
    for (const auto& r : raw.Refusals())
        if (r.request == static_cast<uint8_t>(kind) && r.reason == static_cast<uint8_t>(reason))
            return true;
    return false;
}

Bytes WithNanPosition(uint32_t view)
{
    std::string name = race::kViewHolderTemplate;
    Bytes b = Encode(Instantiate{view, name, {}, {}});
    double nan = std::numeric_limits<double>::quiet_NaN();
    // Overwrites the first coordinate in the finished message. It lies behind the kind (1 byte),
    // the view id (4), the name's length (2) and the name itself, so a 10-letter name puts it at
    // byte 17. This offset must follow any change to the message layout. The copy goes byte by
    // byte because the place need not be aligned for a double.
    std::memcpy(b.data() + 1 + 4 + 2 + name.size(), &nan, sizeof nan);
    return b;
}

} // namespace

TEST(BadInput, TheServerRefusesEachWithItsReasonAndLogsIt)
{
    TestServer server;
    // Sends its request as the very first message, with no hello before it. This and the wrong
    // version each get their own connection, so neither affects the main client.
    RawClient early(server.port);
    ASSERT_TRUE(early.Connected());
    early.Send(Encode(CreateRoom{"Early_Room", 6, true, true, {}, {}}));
    ASSERT_TRUE(early.WaitFor(Kind::Refused));
    EXPECT_TRUE(HasRefusal(early, Kind::CreateRoom, Reason::HelloFirst));

    RawClient old(server.port);
    old.Send(Encode(Hello{kProtocolVersion + 1, "3.1.3"}));
    ASSERT_TRUE(old.WaitFor(Kind::Refused));
    EXPECT_TRUE(HasRefusal(old, Kind::Hello, Reason::WrongVersion));

    // The hand-made client is the master of a room that a real player joins.
    RawClient raw(server.port);
    raw.Send(Encode(Hello{kProtocolVersion, "3.1.3"}));
    Bytes bytes;
    // The welcome's bytes are kept because they carry the player number, from which the client's
    // own view ids are worked out.
    ASSERT_TRUE(raw.WaitFor(Kind::Welcome, &bytes));
    Welcome welcome;
    ASSERT_TRUE(Decode(bytes, welcome));
    raw.Send(Encode(CreateRoom{"Raw_Room", 6, true, true, {}, {}}));
    ASSERT_TRUE(raw.WaitFor(Kind::RoomJoined));
    Player ann("Ann");
    ASSERT_TRUE(ConnectAll({&ann}, server.Address()));
    ann.client.JoinRoom("Raw_Room");
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.client.InRoom(); }));
    uint32_t annsPlane = ann.client.Instantiate("Airplanes/Graphics/Ev55-Graphics", {}, {});
    PumpFor({&ann}, 0.05);
    ASSERT_TRUE(raw.WaitFor(Kind::Instantiated));
    // Each player owns a block of view ids starting at the player number times kViewsPerPlayer.
    // With 1000 views a player, for example, player 2 would use 2001 here. No request with this id
    // succeeds, so several cases can use it.
    uint32_t mine = welcome.player * kViewsPerPlayer + 1;

    struct Case {
        const char* what;
        Bytes bytes;
        Kind kind;
        Reason reason;
        const char* logged; // in the log line with the request's name
    };
    // Each case breaks one rule and keeps the rest valid, so that the reason given can be traced
    // to that rule. Several share a kind and a reason, such as the property cases with BadValue,
    // and there the log text tells them apart.
    const Case cases[] = {
        {"an unknown template", Encode(Instantiate{mine, "Airplanes/Graphics/Zeppelin-Graphics", {}, {}}),
         Kind::Instantiate, Reason::UnknownTemplate, "Zeppelin"},
        {"another player's view id", Encode(Instantiate{annsPlane + 1, race::kViewHolderTemplate, {}, {}}),
         Kind::Instantiate, Reason::BadValue, "is not this player's"},
        {"a position that is not a number", WithNanPosition(mine), Kind::Instantiate, Reason::BadMessage,
         "not finite"},
        {"a colour slot out of range", Encode(SetPlayerProperties{0, {{"Color", int32_t{7}}}}),
         Kind::SetPlayerProperties, Reason::BadValue, "colour slot"},
        {"markup for an aircraft",
         Encode(SetPlayerProperties{0, {{"Plane", std::string("<color=red>x</color>")}}}),
         Kind::SetPlayerProperties, Reason::BadValue, "encoded aircraft"},
        {"a property the race lacks", Encode(SetPlayerProperties{0, {{"Money", int32_t{1}}}}),
         Kind::SetPlayerProperties, Reason::BadValue, "not a property"},
        {"a room aircraft that does not exist",
         Encode(SetRoomProperties{{{"plane", std::string("Zeppelin")}}}), Kind::SetRoomProperties,
         Reason::BadValue, "name of an aircraft"},
        {"a stream of another's object", Encode(State{annsPlane, {1, 2, 3}}), Kind::State, Reason::NotOwner,
         ""},
        {"destroying another's object", Encode(Destroy{annsPlane}), Kind::Destroy, Reason::NotOwner, ""},
        {"a call the race lacks", Encode(RemoteCall{1, "Explode", 0, {}}), Kind::RemoteCall,
         Reason::UnknownCall, "Explode"},
        {"a call on no object", Encode(RemoteCall{5555, "GameOn", 0, {}}), Kind::RemoteCall,
         Reason::UnknownView, ""},
        {"a start with a text for a time", Encode(RemoteCall{1, "StartRace", 0, {std::string("now")}}),
         Kind::RemoteCall, Reason::BadValue, "network time"},
        {"a name with a line break", Encode(SetNickname{"Ann\nBo"}), Kind::SetNickname, Reason::BadMessage,
         "plain UTF-8"},
        {"an empty nickname", Encode(SetNickname{""}), Kind::SetNickname, Reason::BadValue, ""},
        {"a chat line on a room connection", Encode(ChatPublish{"Raw_Room", "hi"}), Kind::ChatPublish,
         Reason::BadMessage, "chat request"},
    };
    for (const auto& c : cases) {
        size_t before = raw.Refusals().size();
        raw.Send(c.bytes, c.kind == Kind::State);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits for one more refusal than before, since an older one may already match. The five
        // seconds keep an unanswered request from hanging the test.
        while (raw.Refusals().size() == before && std::chrono::steady_clock::now() < until)
            raw.Pump(0.005);
        EXPECT_TRUE(HasRefusal(raw, c.kind, c.reason)) << c.what;
        EXPECT_GE(server.Logged({"refused " + KindName(static_cast<uint8_t>(c.kind)), c.logged}), 1)
            << c.what;
    }
    // The condition is never true, so this pumps for the full 0.1 seconds and gives anything
    // wrongly passed on time to reach Ann before the checks that she received nothing.
    Pump(
        {&ann}, [] { return false; }, 0.1);
    EXPECT_EQ(ann.instantiated.size(), 0u); // nothing refused reached the real player
    EXPECT_TRUE(ann.states.empty());
    // The refused destroy must leave her aircraft in place.
    EXPECT_TRUE(ann.client.Objects().count(annsPlane));
    EXPECT_EQ(ann.client.FindPlayer(welcome.player)->customProperties.count("Color"), 0u);

    // A flood is cut to the rate, and the log counts what it did not repeat.
    for (int i = 0; i < 200; ++i)
        raw.Send(Encode(TimeRequest{1.0}));
    // Longer than one second, so the next refusal falls into a new logging second and can report
    // how many lines were held back.
    raw.Pump(1.2);
    raw.Send(Encode(SetNickname{""})); // the next refusal, a second on, brings the count
    raw.Pump(0.2);
    EXPECT_TRUE(HasRefusal(raw, Kind::TimeRequest, Reason::TooFast));
    EXPECT_GE(server.Logged({"more messages from player"}), 1);
}

TEST(BadInput, InABusySecondTheLogIsCutButEveryCreateOrJoinIsStillAnswered)
{
    TestServer server;
    RawClient raw(server.port);
    raw.Send(Encode(Hello{kProtocolVersion, "3.1.3"}));
    ASSERT_TRUE(raw.WaitFor(Kind::Welcome));
    // Far more refusals in one go than the log takes in a second (and within the control rate):
    // calls outside a room fill the second, then the joins and creates that a game waits on.
    for (int i = 0; i < 30; ++i)
        raw.Send(Encode(RemoteCall{1, "GameOn", 0, {}}));
    for (int i = 0; i < 8; ++i) {
        raw.Send(Encode(JoinRoom{"Nowhere"}));
        raw.Send(Encode(JoinRandomRoom{{{"xp", int32_t{7}}}, 6}));
        raw.Send(Encode(CreateRoom{"", 6, true, true, {}, {}}));
    }
    raw.Pump(0.5);
    std::map<uint8_t, int> answered;
    // A kind seen for the first time starts at 0 in the map, so a request that got no answer at
    // all shows up as 0 and not as an absent entry.
    for (const auto& r : raw.Refusals())
        ++answered[r.request];
    // All eight of each must be answered even though the log's allowance is already used up:
    // limiting the log must not silence replies a game is waiting for.
    EXPECT_EQ(answered[uint8_t(Kind::JoinRoom)], 8);
    EXPECT_EQ(answered[uint8_t(Kind::JoinRandomRoom)], 8);
    EXPECT_EQ(answered[uint8_t(Kind::CreateRoom)], 8);
    // The calls beyond the logged few were neither echoed nor logged one by one.
    EXPECT_LT(answered[uint8_t(Kind::RemoteCall)], 30);
    // 30 calls and 3 * 8 = 24 joins and creates make 54 refusals, and the log must hold fewer
    // lines than that.
    EXPECT_LT(server.Logged({"refused "}), 30 + 24);
}
