// Whole games race each other through a real server on loopback: each game is a process of its
// own, played by the driver from its title screen, and the games meet only through the server.
// The test keeps them in step with flag files that a game awaits, and reads what each game saw
// from the room reports it prints (`print room`).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "LossyProxy.h"
#include "RaceHarness.h"
#include "SanitizedBuild.h"

using namespace vt::test;
using Json = nlohmann::json;

namespace {

/// A player of these tests: a name and a paint of its own.
struct Pilot {
    std::string name;
    double r, g, b;
    std::string Hex() const
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", int(r * 255 + 0.5), int(g * 255 + 0.5),
                      int(b * 255 + 0.5));
        return text;
    }
};

const Pilot kPilots[] = {
    {"Ann", 1, 0, 0},       {"Bob", 0, 0.6, 1}, {"Cat", 1, 0.8, 0}, {"Dan", 0.2, 0.8, 0.2},
    {"Eve", 0.6, 0.2, 0.8}, {"Fay", 1, 1, 1},   {"Gus", 0, 0, 0},
};

/// From the title screen to the lobby, connected, with the pilot's name and paint.
std::string Prelude(const Pilot& p)
{
    char paint[160];
    std::snprintf(paint, sizeof paint, "[{\"r\":%g,\"g\":%g,\"b\":%g,\"a\":1}]", p.r, p.g, p.b);
    return "until MultiplayerButton 90\n"
           "set game.playerName " +
           p.name +
           "\n"
           "set owenedPlanes.0.upgradeVisual.bodyColor " +
           paint +
           "\n"
           "tap MultiplayerButton\n"
           "until CreateRoom 90\n";
}

/// From the race back to the lobby through the pause popup.
const char* kLeaveTheRace = "tap MenuButton\n"
                            "tap DisconnectButton\n"
                            "until MultiplayerInterface 60\n"
                            "until CreateRoom 60\n";

/// The racing test pilot flies the course to the finish, where the game shows what it paid; then
/// back to the lobby.
const char* kToTheFinish = "racepilot until MultiplayerLevelCompletePopup 300\n"
                           "print player\n"
                           "print texts\n"
                           "tap ContinueButton\n"
                           "until MultiplayerInterface 60\n"
                           "until CreateRoom 60\n";

/// Chat: open the panel, type a line, send it, close the panel again (a moment later: two quick
/// taps on the chat button would be a double tap).
std::string Say(const std::string& line)
{
    return "tap ChatButton\n"
           "tap ChatInput\n"
           "type " +
           line +
           "\n"
           "key Return\n"
           "wait 0.5\n"
           "tap ChatButton\n";
}

class RaceGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = ::testing::TempDir() + "vantor-race-" + std::to_string(getpid()) + "-" + info->name() + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        games.clear();
        server.reset();
        if (!HasFailure())
            std::filesystem::remove_all(dir);
    }

    /// The server program on a free port and its online services on another, both of which the
    /// games use; false when it did not come up.
    bool StartServer(const std::vector<std::string>& more = {})
    {
        serverPort = FreeUdpPort();
        httpPort = FreeTcpPort();
        std::vector<std::string> args{VANTOR_SERVER_PROGRAM,
                                      "--bind",
                                      "127.0.0.1",
                                      "--port",
                                      std::to_string(serverPort),
                                      "--http-port",
                                      std::to_string(httpPort),
                                      "--http-bind",
                                      "127.0.0.1",
                                      "--data",
                                      dir + "services.db"};
        args.insert(args.end(), more.begin(), more.end());
        server = std::make_unique<ChildProcess>(args, dir + "server.log");
        return server->WaitForOutput("serving rooms and chat", 30);
    }
    /// A game that the driver plays with the script; "@FLAG(name)" in it is that flag's file.
    /// Each game has a private folder of its own, fresh unless `again` starts it once more.
    ChildProcess& Game(const std::string& name, std::string script, int port = 0, bool again = false)
    {
        for (size_t at; (at = script.find("@FLAG(")) != std::string::npos;) {
            size_t end = script.find(')', at);
            script.replace(at, end + 1 - at, Flag(script.substr(at + 6, end - at - 6)));
        }
        const std::string run = again ? name + "-again" : name;
        const std::string path = dir + run + ".txt";
        std::ofstream(path) << script;
        std::vector<std::string> args{VANTOR_DRIVE_PROGRAM,
                                      "--data-dir",
                                      dir + name,
                                      "--seed",
                                      std::to_string(games.size() + 1),
                                      "--server",
                                      "127.0.0.1:" + std::to_string(port ? port : serverPort),
                                      "--http-port",
                                      std::to_string(httpPort),
                                      path};
        if (!again)
            args.insert(args.begin() + 1, "--fresh");
        games.push_back(std::make_unique<ChildProcess>(args, dir + run + ".log"));
        return *games.back();
    }
    std::string Flag(const std::string& name) const { return dir + name + ".flag"; }
    void Raise(const std::string& name) const { std::ofstream(Flag(name)) << "go\n"; }

    /// Every room report a game printed, in order.
    static std::vector<Json> Reports(const ChildProcess& game)
    {
        std::vector<Json> out;
        for (const std::string& line : game.LinesStartingWith("{\"state\":"))
            out.push_back(Json::parse(line, nullptr, false));
        return out;
    }
    static std::string Tail(const ChildProcess& game)
    {
        std::string all = game.Output();
        return all.size() > 6000 ? all.substr(all.size() - 6000) : all;
    }

    std::string dir;
    int serverPort = 0, httpPort = 0;
    std::unique_ptr<ChildProcess> server;
    std::vector<std::unique_ptr<ChildProcess>> games;
};

constexpr double kGameTime = 240; // the longest any one game of these tests may take

/// The others' aircraft in a report: nickname -> {colour slot, paint}.
std::map<std::string, std::pair<int, std::string>> Opponents(const Json& report)
{
    std::map<std::string, std::pair<int, std::string>> out;
    for (const Json& o : report["others"]) {
        std::string name = o["name"];
        size_t cut = name.rfind('_');
        std::string paint = o.contains("paint") && !o["paint"].empty() ? std::string(o["paint"][0]) : "";
        out[name.substr(0, cut)] = {std::atoi(name.c_str() + cut + 1), paint};
    }
    return out;
}

/// The player record a game printed (`print player`), the last one unless told otherwise.
Json PlayerRecord(const ChildProcess& game, size_t index = ~size_t(0))
{
    auto lines = game.LinesStartingWith("{\"totalCoins\":");
    if (lines.empty())
        return Json();
    return Json::parse(lines[std::min(index, lines.size() - 1)], nullptr, false);
}

/// Into the race in the fighter that the racers of these tests fly: fast down the course, and
/// slow enough over the fence to land on the finish runway.
const char* kRacer = "set owenedPlanes.0.name 21\n"
                     "set selectedPlane F22Raptor\n";

/// Paid at the finish as the popup says: 10,000 to 14,999 dollars, 10 to 19 coins over the fresh
/// record's 150, and the landing bonus, if any, as experience; the popup shows the dollars.
void ExpectPaidAtTheFinish(const ChildProcess& game)
{
    Json record = PlayerRecord(game);
    const std::string all = game.Output();
    ASSERT_FALSE(record.is_null()) << all.substr(all.size() > 6000 ? all.size() - 6000 : 0);
    const int dollars = record["totalDollars"], coins = int(record["totalCoins"]) - 150;
    const int xp = record["totalXp"];
    EXPECT_GE(dollars, 10000);
    EXPECT_LE(dollars, 14999);
    EXPECT_GE(coins, 10);
    EXPECT_LE(coins, 19);
    EXPECT_TRUE(xp == 0 || xp == 100 || xp == 300 || xp == 500) << xp;
    const auto texts = game.LinesStartingWith("[\"");
    ASSERT_FALSE(texts.empty());
    char figure[32];
    std::snprintf(figure, sizeof figure, "\"%d,%03d\"", dollars / 1000, dollars % 1000);
    EXPECT_NE(texts.back().find(figure), std::string::npos) << figure << " in " << texts.back();
}

} // namespace

TEST_F(RaceGames,
       SixMeetInSixColoursSeeEachOthersPaintStartTogetherChatAndArePaidAtTheFinishWhileASeventhIsRefused)
{
    SKIP_WHEN_SANITIZED();
    ASSERT_TRUE(StartServer()) << server->Output();
    const Pilot& ann = kPilots[0];
    // The master opens a public room, waits for five more, lets a seventh be turned away, starts
    // the race and says hello; once the last to join has answered, all six race to the finish.
    ChildProcess& master = Game("Ann", Prelude(ann) + kRacer +
                                           "tap CreateRoom\n"
                                           "until Player5 120\n"
                                           "print room\n"
                                           "await @FLAG(seventh) 120\n"
                                           "until PlayButton 60\n"
                                           "tap PlayButton\n"
                                           "until MenuButton 90\n"
                                           "expect GO!\n"
                                           "until-chat 60\n"
                                           "print room\n"
                                           "await @FLAG(listening) 120\n" +
                                           Say("Hello from Ann") +
                                           "until-text 60 Fay: Fay is here\n"
                                           "print room\n" +
                                           kToTheFinish);
    std::vector<ChildProcess*> others;
    for (int i = 1; i < 6; ++i) {
        const Pilot& p = kPilots[i];
        std::string script = Prelude(p) + kRacer +
                             "until Join 120\n"
                             "tap Join\n"
                             "until Player5 120\n"
                             "print room\n"
                             "until MenuButton 150\n"
                             "expect GO!\n"
                             "until-chat 60\n"
                             "print room\n"
                             "until-text 60 Ann: Hello from Ann\n";
        if (p.name == "Fay")
            script += Say("Fay is here");
        script += "print room\n" + std::string(kToTheFinish);
        others.push_back(&Game(p.name, script));
    }
    // The seventh comes once the room is full and tries it by name.
    ASSERT_TRUE(master.WaitForOutput("{\"state\":\"InRoom\"", kGameTime)) << Tail(master);
    ChildProcess& seventh = Game("Gus", Prelude(kPilots[6]) + "tap RoomName\n"
                                                              "type Ann_Room\n"
                                                              "key Return\n"
                                                              "tap JoinPrivate\n"
                                                              "until PrivateRoomErrorPopup 60\n"
                                                              "expect Ann_Room\n"
                                                              "print room\n");
    EXPECT_EQ(seventh.Wait(kGameTime), 0) << Tail(seventh);
    Raise("seventh");
    // A line reaches only the chats subscribed when it is said (none keeps an earlier history):
    // Ann speaks once the five listen, which each says with its report at "GO!".
    for (ChildProcess* g : others)
        ASSERT_TRUE(g->WaitForOutput("{\"state\":\"InRoom\"", kGameTime, 2)) << Tail(*g);
    Raise("listening");

    EXPECT_EQ(master.Wait(2 * kGameTime), 0) << Tail(master);
    for (ChildProcess* g : others)
        EXPECT_EQ(g->Wait(2 * kGameTime), 0) << Tail(*g);
    server->Kill(SIGTERM);
    // The server turned the seventh away for the room being full, and said so.
    EXPECT_EQ(ChildProcess::Count(server->Output(), "the room is full: Ann_Room"), 1) << server->Output();

    // Every game listed six players and showed the five others' aircraft on the stands in their
    // own paint; at "GO!" it had the six in six colour slots and the five others' aircraft in the
    // race, named by their slots and painted as their owners painted them.
    std::vector<ChildProcess*> six{&master};
    six.insert(six.end(), others.begin(), others.end());
    for (size_t i = 0; i < six.size(); ++i) {
        auto reports = Reports(*six[i]);
        ASSERT_EQ(reports.size(), 3u) << Tail(*six[i]);
        const Json& waiting = reports[0];
        const Json& go = reports[1];
        EXPECT_EQ(waiting["players"].size(), 6u) << waiting.dump();
        std::multiset<std::string> onStands, othersPaint;
        for (const Json& o : waiting["others"])
            onStands.insert(std::string(o["paint"][0]));
        for (const Pilot& k : kPilots)
            if (k.name != kPilots[i].name && k.name != "Gus")
                othersPaint.insert(k.Hex());
        EXPECT_EQ(onStands, othersPaint) << waiting.dump();

        EXPECT_TRUE(go["raceStarted"]) << go.dump();
        EXPECT_TRUE(go["chat"]) << go.dump();
        std::set<int> slots;
        for (const Json& p : go["players"])
            slots.insert(int(p["color"]));
        EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5})) << go.dump();
        auto seen = Opponents(go);
        EXPECT_EQ(seen.size(), 5u) << go.dump();
        for (const Json& p : go["players"]) {
            std::string nick = p["nick"];
            if (p["local"])
                continue;
            auto pilot = std::find_if(std::begin(kPilots), std::end(kPilots),
                                      [&](const Pilot& k) { return k.name == nick; });
            ASSERT_NE(pilot, std::end(kPilots));
            ASSERT_TRUE(seen.count(nick)) << nick << " missing in " << go.dump();
            EXPECT_EQ(seen[nick].first, int(p["color"])) << nick;
            EXPECT_EQ(seen[nick].second, pilot->Hex()) << nick << " as seen by " << go["nick"];
        }
    }
    // They started together: every "GO!" fell within a second of the room's clock.
    double first = 1e18, last = -1e18;
    for (ChildProcess* g : six) {
        auto reports = Reports(*g);
        if (reports.size() < 2)
            continue;
        first = std::min(first, double(reports[1]["networkTime"]));
        last = std::max(last, double(reports[1]["networkTime"]));
    }
    EXPECT_LT(last - first, 1.0);
    // Each of the six flew the course to the finish and was paid there.
    for (ChildProcess* g : six)
        ExpectPaidAtTheFinish(*g);
    // The seventh stayed in the lobby.
    auto turnedAway = Reports(seventh);
    ASSERT_EQ(turnedAway.size(), 1u);
    EXPECT_EQ(turnedAway[0]["state"], "InLobby");
}

TEST_F(RaceGames, APrivateRoomIsJoinedByNameARandomOneByItsPropertiesAndASecondRaceFollowsTheFirst)
{
    ASSERT_TRUE(StartServer()) << server->Output();
    // Ann opens a private room, races Bob in it, and back in the lobby looks for a random room:
    // there is none, so the game opens a public one, which Bob's random join finds.
    ChildProcess& ann = Game("Ann", Prelude(kPilots[0]) +
                                        "tap CreatePrivate\n"
                                        "until PlayButton 60\n"
                                        "print room\n"
                                        "until Player1 120\n"
                                        "until PlayButton 60\n"
                                        "tap PlayButton\n"
                                        "until MenuButton 90\n"
                                        "expect GO!\n"
                                        "print room\n" +
                                        kLeaveTheRace +
                                        "tap JoinRandom\n"
                                        "until PlayButton 60\n"
                                        "print room\n"
                                        "until Player1 120\n"
                                        "until PlayButton 60\n"
                                        "tap PlayButton\n"
                                        "until MenuButton 90\n"
                                        "expect GO!\n"
                                        "print room\n"
                                        "await @FLAG(seen) 120\n" +
                                        kLeaveTheRace);
    ChildProcess& bob = Game("Bob", Prelude(kPilots[1]) +
                                        "await @FLAG(private) 120\n"
                                        "wait 2\n"
                                        "print room\n"
                                        "tap RoomName\n"
                                        "type Ann_Room\n"
                                        "key Return\n"
                                        "tap JoinPrivate\n"
                                        "until Player1 60\n"
                                        "print room\n"
                                        "until MenuButton 120\n"
                                        "expect GO!\n" +
                                        kLeaveTheRace +
                                        "await @FLAG(random) 120\n"
                                        "tap JoinRandom\n"
                                        "until Player1 60\n"
                                        "print room\n"
                                        "until MenuButton 120\n"
                                        "expect GO!\n"
                                        "until-players 2 60\n"
                                        "print room\n" +
                                        kLeaveTheRace);
    ASSERT_TRUE(ann.WaitForOutput("{\"state\":\"InRoom\"", kGameTime)) << Tail(ann);
    Raise("private");
    ASSERT_TRUE(ann.WaitForOutput("{\"state\":\"InRoom\"", kGameTime, 3)) << Tail(ann);
    Raise("random");
    // Ann stays in the second race until Bob has seen her in it: a slow game reaches the start
    // later than a quick one, which would otherwise have left already.
    ASSERT_TRUE(bob.WaitForOutput("{\"state\":\"InRoom\"", kGameTime, 3)) << Tail(bob);
    Raise("seen");
    EXPECT_EQ(ann.Wait(kGameTime), 0) << Tail(ann);
    EXPECT_EQ(bob.Wait(kGameTime), 0) << Tail(bob);

    auto a = Reports(ann), b = Reports(bob);
    ASSERT_EQ(a.size(), 4u) << Tail(ann);
    ASSERT_EQ(b.size(), 4u) << Tail(bob);
    // The private room was never listed, and Bob got in by its name.
    EXPECT_EQ(a[0]["room"], "Ann_Room");
    EXPECT_FALSE(a[0]["visible"]);
    EXPECT_EQ(b[0]["state"], "InLobby");
    EXPECT_TRUE(b[0]["rooms"].empty()) << b[0].dump();
    EXPECT_EQ(b[1]["room"], "Ann_Room");
    EXPECT_TRUE(a[1]["raceStarted"]);
    // The random room has a generated name, is public, and holds the same two for a second race.
    std::string random = a[2]["room"];
    EXPECT_EQ(random.size(), 36u) << random;
    EXPECT_TRUE(a[2]["visible"]);
    EXPECT_EQ(b[2]["room"], random);
    EXPECT_EQ(b[2]["players"].size(), 2u);
    EXPECT_TRUE(a[3]["raceStarted"]);
    EXPECT_TRUE(b[3]["raceStarted"]);
    EXPECT_EQ(Opponents(b[3]).count("Ann"), 1u) << b[3].dump();
}

TEST_F(RaceGames, MastersLeaveInTheWaitingRoomBeforeTheStartAndInTheRaceAGameIsKilledAndThenTheServer)
{
    SKIP_WHEN_SANITIZED();
    ASSERT_TRUE(StartServer()) << server->Output();
    // Five join in turn, so that the order of the masters is known: Ann, Bob, Cat, then Dan.
    // Each waits for the one before it, and that one for its own turn: on a loaded machine the
    // fifth waits four joins and four waiting rooms long, so the waits are the whole game's.
    const std::string joinInTurn = "until Join 120\n"
                                   "tap Join\n"
                                   "until Player1 120\n"
                                   "print room\n";
    auto after = [](const std::string& name) { return "await @FLAG(" + name + ") 240\n"; };
    // Ann opens the room and leaves it from the waiting room once all five are there.
    ChildProcess& ann = Game("Ann", Prelude(kPilots[0]) + "tap CreateRoom\n"
                                                          "until PlayButton 60\n"
                                                          "print room\n"
                                                          "until Player4 240\n"
                                                          "back\n"
                                                          "until CreateRoom 60\n");
    // Bob is master next: he starts the race and quits the game before it has started.
    ChildProcess& bob = Game("Bob", Prelude(kPilots[1]) + after("Ann") + joinInTurn +
                                        "until PlayButton 240\n"
                                        "tap PlayButton\n"
                                        "until FinishPoint 60\n");
    // Cat is master after him: her start check starts the race; she leaves during it.
    ChildProcess& cat = Game("Cat", Prelude(kPilots[2]) + after("Bob") + joinInTurn +
                                        "until MenuButton 240\n"
                                        "expect GO!\n"
                                        "print room\n" +
                                        kLeaveTheRace);
    // Dan races until he is killed.
    ChildProcess& dan = Game("Dan", Prelude(kPilots[3]) + after("Cat") + joinInTurn +
                                        "until MenuButton 240\n"
                                        "print room\n"
                                        "key LeftShift 2\n"
                                        "wait 120\n");
    // Eve sees the others go one by one, and the server's end sends her to the lobby.
    ChildProcess& eve = Game("Eve", Prelude(kPilots[4]) + after("Dan") + joinInTurn +
                                        "until MenuButton 240\n"
                                        "expect GO!\n"
                                        "print room\n"
                                        "await @FLAG(killed) 120\n"
                                        "until-players 1 60\n"
                                        "print room\n"
                                        "await @FLAG(serverGone) 120\n"
                                        "until MultiplayerInterface 60\n"
                                        "print room\n");
    std::pair<const char*, ChildProcess*> inTurn[] = {
        {"Ann", &ann}, {"Bob", &bob}, {"Cat", &cat}, {"Dan", &dan}};
    for (auto& [name, game] : inTurn) {
        ASSERT_TRUE(game->WaitForOutput("{\"state\":\"InRoom\"", kGameTime)) << name << Tail(*game);
        Raise(name);
    }
    EXPECT_EQ(ann.Wait(kGameTime), 0) << Tail(ann);
    EXPECT_EQ(bob.Wait(kGameTime), 0) << Tail(bob);
    EXPECT_EQ(cat.Wait(kGameTime), 0) << Tail(cat);
    // Dan is killed in the middle of the race; Eve races on alone.
    ASSERT_TRUE(dan.WaitForOutput("{\"state\":\"InRoom\"", kGameTime, 2)) << Tail(dan);
    dan.Kill(SIGKILL);
    Raise("killed");
    ASSERT_TRUE(eve.WaitForOutput("{\"state\":\"InRoom\"", kGameTime, 3)) << Tail(eve);
    server->Kill(SIGKILL);
    Raise("serverGone");
    EXPECT_EQ(eve.Wait(kGameTime), 0) << Tail(eve);

    // Cat and Eve raced with Dan and each other after the two masters had gone.
    auto c = Reports(cat), e = Reports(eve);
    ASSERT_EQ(c.size(), 2u) << Tail(cat);
    ASSERT_EQ(e.size(), 4u) << Tail(eve);
    EXPECT_TRUE(c[1]["raceStarted"]);
    EXPECT_TRUE(c[1]["master"]) << c[1].dump();
    EXPECT_EQ(c[1]["players"].size(), 3u) << c[1].dump();
    EXPECT_EQ(Opponents(e[1]).size(), 2u) << e[1].dump();
    // Once Cat had left and Dan was gone, Eve was master of a room of one, with no copies left.
    EXPECT_TRUE(e[2]["raceStarted"]);
    EXPECT_TRUE(e[2]["master"]) << e[2].dump();
    EXPECT_EQ(e[2]["players"].size(), 1u) << e[2].dump();
    EXPECT_TRUE(e[2]["others"].empty()) << e[2].dump();
    // And the server's end left her in the lobby screen, out of any room.
    EXPECT_FALSE(e[3].contains("room")) << e[3].dump();
}

TEST_F(RaceGames, ThreeRaceToTheFinishThroughALinkThatLosesAndDelaysTheirTrafficAndArePaid)
{
    SKIP_WHEN_SANITIZED();
    ASSERT_TRUE(StartServer()) << server->Output();
    // Every datagram of the games, rooms and chat alike, goes through the relay: 5 % lost and
    // 150 ms late each way.
    LossyProxy link(serverPort, 0.05, 0.150);
    // Each racer flies the course to the finish, prints the room there and what it was paid, and
    // waits at the finish until all three are in; then it looks at the others once more and goes
    // back to the lobby.
    auto atTheFinish = []() -> std::string {
        return "racepilot until MultiplayerLevelCompletePopup 300\n"
               "print room\n"
               "print player\n"
               "print texts\n"
               "await @FLAG(finished) 240\n"
               "wait 3\n"
               "print room\n"
               "tap ContinueButton\n"
               "until MultiplayerInterface 60\n"
               "until CreateRoom 60\n";
    };
    // Ann speaks once both listen: a chat hears only what is said after it has subscribed.
    ChildProcess& ann = Game("Ann",
                             Prelude(kPilots[0]) + kRacer +
                                 "tap CreateRoom\n"
                                 "until Player2 120\n"
                                 "until PlayButton 60\n"
                                 "tap PlayButton\n"
                                 "until MenuButton 90\n"
                                 "expect GO!\n"
                                 "print room\n"
                                 "await @FLAG(Bob-listens) 120\n"
                                 "await @FLAG(Cat-listens) 120\n"
                                 "until-chat 60\n" +
                                 Say("Hello through the haze") + atTheFinish(),
                             link.Port());
    // Bob opens the throttle in the countdown, which moves nothing before "GO!".
    ChildProcess& bob = Game("Bob",
                             Prelude(kPilots[1]) + kRacer +
                                 "until Join 120\n"
                                 "tap Join\n"
                                 "until FinishPoint 150\n"
                                 "key LeftShift 1.5\n"
                                 "until MenuButton 150\n"
                                 "print room\n"
                                 "until-chat 60\n"
                                 "raise @FLAG(Bob-listens)\n"
                                 "until-text 60 Ann: Hello through the haze\n" +
                                 atTheFinish(),
                             link.Port());
    ChildProcess& cat = Game("Cat",
                             Prelude(kPilots[2]) + kRacer +
                                 "until Join 120\n"
                                 "tap Join\n"
                                 "until MenuButton 150\n"
                                 "print room\n"
                                 "until-chat 60\n"
                                 "raise @FLAG(Cat-listens)\n"
                                 "until-text 60 Ann: Hello through the haze\n" +
                                 atTheFinish(),
                             link.Port());
    ChildProcess* three[] = {&ann, &bob, &cat};
    for (ChildProcess* g : three)
        ASSERT_TRUE(g->WaitForOutput("{\"state\":\"InRoom\"", 2 * kGameTime, 2)) << Tail(*g);
    Raise("finished");
    for (ChildProcess* g : three)
        EXPECT_EQ(g->Wait(kGameTime), 0) << Tail(*g);
    // The relay really lost about one datagram in twenty.
    const double lost = double(link.dropped) / double(link.dropped + link.passed);
    EXPECT_GT(lost, 0.03);
    EXPECT_LT(lost, 0.07);

    auto distance = [](const Json& p, const Json& q) {
        double dx = double(p[0]) - double(q[0]), dz = double(p[2]) - double(q[2]);
        return std::sqrt(dx * dx + dz * dz);
    };
    std::map<std::string, Json> finished; // each racer's own place at the end
    for (ChildProcess* g : three) {
        auto reports = Reports(*g);
        ASSERT_EQ(reports.size(), 3u) << Tail(*g);
        // Nothing moved before "GO!", whatever the keys did in the countdown.
        EXPECT_LT(distance(reports[0]["at"], reports[0]["start"]), 0.05) << reports[0].dump();
        // The finish stopped the aircraft on the finish point, 3,000 units down the course, and
        // paused the race.
        const Json& end = reports[1];
        EXPECT_GT(distance(end["at"], end["start"]), 2800) << end.dump();
        EXPECT_TRUE(end["paused"]) << end.dump();
        finished[end["nick"]] = reports[2]["at"];
        ExpectPaidAtTheFinish(*g);
    }
    // Once all three had finished, each saw the others' copies where the others had stopped.
    for (ChildProcess* g : three) {
        const Json last = Reports(*g)[2];
        auto seen = Opponents(last);
        EXPECT_EQ(seen.size(), 2u) << last.dump();
        for (const Json& o : last["others"]) {
            std::string name = o["name"];
            const Json& there = finished[name.substr(0, name.rfind('_'))];
            ASSERT_FALSE(there.is_null()) << name;
            EXPECT_LT(distance(o["at"], there), 3.0) << name << " at " << o["at"] << ", not " << there;
        }
    }
    // The prize is on disk: each game started again shows the record it was paid into.
    std::vector<ChildProcess*> again;
    for (const char* name : {"Ann", "Bob", "Cat"})
        again.push_back(&Game(name, "until MultiplayerButton 90\nprint player\n", 0, true));
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->Wait(kGameTime), 0) << Tail(*again[i]);
        Json saved = PlayerRecord(*again[i]), paid = PlayerRecord(*three[i]);
        ASSERT_FALSE(saved.is_null()) << Tail(*again[i]);
        for (const char* field : {"totalDollars", "totalCoins", "totalXp", "allTimeDollars", "allTimeCoins"})
            EXPECT_EQ(saved[field], paid[field]) << field;
    }
}

TEST_F(RaceGames, ALobbyTriesTenRoomNamesWhenTheServerHasNoRoomLeftAndThenSaysSo)
{
    ASSERT_TRUE(StartServer({"--max-rooms", "1"})) << server->Output();
    ChildProcess& ann = Game("Ann", Prelude(kPilots[0]) + "tap CreateRoom\n"
                                                          "until PlayButton 60\n"
                                                          "print room\n"
                                                          "await @FLAG(done) 120\n");
    ASSERT_TRUE(ann.WaitForOutput("{\"state\":\"InRoom\"", kGameTime)) << Tail(ann);
    ChildProcess& bob = Game("Bob", Prelude(kPilots[1]) + "tap CreateRoom\n"
                                                          "until MultiplayerErrorPopup 60\n"
                                                          "print room\n");
    EXPECT_EQ(bob.Wait(kGameTime), 0) << Tail(bob);
    Raise("done");
    EXPECT_EQ(ann.Wait(kGameTime), 0) << Tail(ann);
    EXPECT_EQ(ChildProcess::Count(server->Output(), "refused CreateRoom"), 10) << server->Output();
    auto b = Reports(bob);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["state"], "InLobby");
}
