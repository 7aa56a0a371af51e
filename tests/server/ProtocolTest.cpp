// The wire messages and the race's rules, without a network.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "protocol/Messages.h"
#include "protocol/RaceRules.h"

using namespace vt::protocol;

TEST(Protocol, MessagesReadBackAsWritten)
{
    // The fields cover different value types, a nested list of players with their own properties,
    // and an object with fractions and a negative number, so a field written and read in a
    // different order or width would show up.
    RoomJoined joined;
    joined.name = "Ann_Room";
    joined.maxPlayers = 6;
    joined.visible = false;
    joined.properties = {{"xp", int32_t{1200}}, {"plane", std::string("Concorde")}, {"visible", false}};
    joined.listedKeys = {"xp", "plane"};
    joined.master = 3;
    // The second name ends in a character of two UTF-8 bytes, so a length counted in characters
    // instead of bytes would not read back.
    joined.players = {{3, "Ann", {{"Color", int32_t{0}}}}, {7, "Bo\xc3\xa9", {{"Ready", true}}}};
    joined.objects = {{3001, 3, "Multiplayer/NetworkViewHolder", {1.5, -2, 1e6}, {0, 0.7, 0, 0.7}}};
    Bytes bytes = Encode(joined);
    RoomJoined back;
    std::string why;
    ASSERT_TRUE(Decode(bytes, back, &why)) << why;
    EXPECT_EQ(back.name, "Ann_Room");
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(back.properties, joined.properties);
    EXPECT_EQ(back.listedKeys, joined.listedKeys);
    ASSERT_EQ(back.players.size(), 2u);
    EXPECT_EQ(back.players[1].nickname, "Bo\xc3\xa9");
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects[0].position, joined.objects[0].position);
    EXPECT_EQ(back.objects[0].rotation, joined.objects[0].rotation);

    RemoteCall call{1, "StartRace", 0, {12.25}};
    RemoteCall callBack;
    ASSERT_TRUE(Decode(Encode(call), callBack));
    // std::get throws if the argument came back as another type, so this checks the type as well
    // as the number.
    EXPECT_EQ(std::get<double>(callBack.args.at(0)), 12.25);
}

// Every read checks its bound, and a refusal says why.
TEST(Protocol, MalformedMessagesAreRefusedWithAReason)
{
    // The bad rows rely on Encode writing the text as it is given, so that the refusal comes from
    // Decode.
    auto withText = [](std::string text) { return Encode(JoinRoom{std::move(text)}); };
    auto nanPosition = [] {
        Bytes b = Encode(Instantiate{1001, "Multiplayer/NetworkViewHolder", {}, {}});
        double nan = std::numeric_limits<double>::quiet_NaN();
        // Finds the first position number: 1 byte of kind, 4 of id, 2 of text length and the 29
        // letters of the template put it at offset 36. A change to the layout of Instantiate has
        // to be followed here.
        size_t at = 1 + 4 + 2 + std::string("Multiplayer/NetworkViewHolder").size();
        std::memcpy(b.data() + at, &nan, sizeof nan);
        return b;
    };
    auto manyProperties = [] {
        SetPlayerProperties m;
        // Nine different keys, k0 to k8, so the refusal is for their number and not for a repeat.
        for (int i = 0; i < 9; ++i)
            m.properties["k" + std::to_string(i)] = true;
        return Encode(m);
    };
    // Properties are held by key, so a message object cannot carry the same key twice. The bytes
    // are therefore written by hand: the kind, a count of 2, then "xp" with its value two times.
    auto duplicateKey = [] {
        Writer w;
        w.U8(static_cast<uint8_t>(Kind::SetRoomProperties));
        w.U16(2);
        for (int i = 0; i < 2; ++i) {
            w.Text("xp", 0);
            w.Any(int32_t{1});
        }
        return w.bytes;
    };
    // The message itself is complete; the one extra byte has to be enough for a refusal.
    auto trailing = [] {
        Bytes b = Encode(LeaveRoom{});
        b.push_back(0);
        return b;
    };
    // One byte over the limit, the smallest payload that has to be refused.
    auto bigPayload = [] { return Encode(State{1001, Bytes(kMaxStatePayload + 1, 7)}); };
    using Reads = std::function<bool(const Bytes&, std::string*)>;
    // Turns a message type into a reader with a common signature, so that one table can hold rows
    // for different messages. The argument serves to name the type; each read decodes into a fresh
    // message.
    auto as = []<class M>(M) -> Reads {
        return [](const Bytes& b, std::string* why) {
            M m;
            return Decode(b, m, why);
        };
    };
    struct Case {
        const char* what;
        Bytes bytes;
        Reads read;
        // A piece of the expected explanation, so the full wording may change as long as this part
        // stays.
        const char* reason;
    };
    const Reads room = as(JoinRoom{});
    // Each row breaks one rule. Among the texts, c0 af is a slash spelled in two bytes where one
    // is required, and e2 80 ae is the character that reverses the direction of the text after it.
    const Case cases[] = {
        {"cut short",
         [] {
             Bytes b = Encode(JoinRoom{"Ann_Room"});
             // Five bytes cannot hold even the eight letters of the name.
             b.resize(5);
             return b;
         }(),
         room, "ends early"},
        {"name over its limit", withText(std::string(kMaxRoomName + 1, 'a')), room, "longer than"},
        {"a control character", withText("Ann\nRoom"), room, "plain UTF-8"},
        {"broken UTF-8", withText("Ann\xc3"), room, "plain UTF-8"},
        {"an overlong encoding", withText("\xc0\xaf"), room, "plain UTF-8"},
        {"a direction override", withText("Ann\xe2\x80\xaeRoom"), room, "plain UTF-8"},
        {"a number that is not finite", nanPosition(), as(Instantiate{}), "not finite"},
        {"too many properties", manyProperties(), as(SetPlayerProperties{}), "more than"},
        {"a key given twice", duplicateKey(), as(SetRoomProperties{}), "twice"},
        {"bytes left over", trailing(), as(LeaveRoom{}), "left over"},
        {"a payload over its limit", bigPayload(), as(State{}), "longer than"},
        {"another kind", Encode(LeaveLobby{}), room, "expected"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(c.read(c.bytes, &why)) << c.what;
        // The reason is checked too, because a message refused for some other fault would not show
        // that the rule in its row works.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(Protocol, RaceRulesAcceptTheVocabularyAndNothingElse)
{
    EXPECT_TRUE(race::IsRaceTemplate("Multiplayer/NetworkViewHolder"));
    EXPECT_TRUE(race::IsRaceTemplate("Airplanes/Graphics/Concorde-Graphics"));
    // The next three each miss in one way: an unknown aircraft in the right form, a known aircraft
    // in another folder, and no aircraft name at all between prefix and suffix.
    EXPECT_FALSE(race::IsRaceTemplate("Airplanes/Graphics/Zeppelin-Graphics"));
    EXPECT_FALSE(race::IsRaceTemplate("Airplanes/Engines/Concorde-Engine"));
    EXPECT_FALSE(race::IsRaceTemplate("Airplanes/Graphics/-Graphics"));

    struct PropertyCase {
        bool player;
        const char* key;
        Value value;
        bool ok;
    };
    // The rows go to the edges and mix up types: Color takes 0 and 5 but neither 6 nor -1, and 2.0
    // is refused for being a double although 2 is in range. Keys depend on case and owner: "Plane"
    // belongs to a player, "plane" to a room.
    const PropertyCase properties[] = {
        {true, "Color", int32_t{0}, true},
        {true, "Color", int32_t{5}, true},
        {true, "Color", int32_t{6}, false},
        {true, "Color", int32_t{-1}, false},
        {true, "Color", 2.0, false},
        {true, "Ready", true, true},
        {true, "Ready", int32_t{1}, false},
        {true, "Plane", std::string("AAAA+/=="), true},
        {true, "Plane", std::string("<b>bold</b>"), false},
        {true, "Score", int32_t{1}, false},
        {true, "Color", Value{}, true}, // removal
        {false, "plane", std::string("Boeing777X"), true},
        {false, "plane", std::string("Zeppelin"), false},
        {false, "xp", int32_t{-5}, false},
        {false, "visible", false, true},
        {false, "player", std::string(41, 'a'), false},
    };
    for (const auto& c : properties) {
        // Both checks return the reason for a refusal, and an empty text means the value is
        // allowed.
        auto why =
            c.player ? race::CheckPlayerProperty(c.key, c.value) : race::CheckRoomProperty(c.key, c.value);
        EXPECT_EQ(why.empty(), c.ok) << c.key << ": " << why;
    }

    struct CallCase {
        const char* method;
        std::vector<Value> args;
        bool ok;
    };
    // Arguments are checked for number, type and value: GameOn with one argument has too many,
    // "soon" is not a time, and -1.0 is a double but out of range.
    const CallCase calls[] = {
        {"GameOn", {}, true},
        {"GameOn", {true}, false},
        {"StartRace", {12.5}, true},
        {"StartRace", {-1.0}, false},
        {"StartRace", {std::string("soon")}, false},
        {"ColorRequested", {std::string("Ann")}, true},
        {"ColorRequested", {std::string("")}, false},
        {"SetPlayerColor", {int32_t{3}}, false},
    };
    for (const auto& c : calls) {
        auto rule = race::FindCall(c.method);
        // Ends the test before the rule is dereferenced below, should a method be unknown.
        ASSERT_NE(rule, nullptr) << c.method;
        EXPECT_EQ(race::CheckCallArgs(*rule, c.args).empty(), c.ok) << c.method;
    }
    EXPECT_EQ(race::FindCall("Explode"), nullptr);
    // Starting the game is kept to the master, while a colour may be requested by any player.
    EXPECT_TRUE(race::FindCall("GameOn")->masterOnly);
    EXPECT_FALSE(race::FindCall("ColorRequested")->masterOnly);
}
