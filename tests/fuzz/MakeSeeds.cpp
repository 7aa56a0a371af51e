// Writes the fuzzers' first corpora from the real encoders: save files written by the save
// manager, aircraft payloads, race and chat conversations of both ends, and requests to the
// services. Usage: vantor-fuzz-seeds FOLDER (makes FOLDER/save, payload, wire-server,
// wire-client and http).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Frames.h"
#include "game/core/SaveManager.h"
#include "game/core/SavedRecords.h"
#include "game/multiplayer/MultiplayerSerialization.h"
#include "protocol/Messages.h"

using namespace vt;
using namespace vt::protocol;
namespace fs = std::filesystem;

namespace {

// Set by main before the seed functions run; they build their output paths from it.
fs::path root;

// Binary mode keeps the bytes exactly as encoded. A file of the same name from an earlier run is
// replaced.
void Write(const std::string& corpus, const std::string& name, const std::string& bytes)
{
    fs::create_directories(root / corpus);
    std::ofstream(root / corpus / name, std::ios::binary) << bytes;
}
// Building the string from a pair of iterators keeps zero bytes, where a C string would end at the
// first one.
void Write(const std::string& corpus, const std::string& name, const std::vector<uint8_t>& bytes)
{
    Write(corpus, name, std::string(bytes.begin(), bytes.end()));
}

// Goes through the save manager instead of Write, so the seed has the format of a real save. The
// folder is made here because Write, which makes it for the other corpora, is not involved.
template <Record T> void SaveSeed(const std::string& name, const T& record)
{
    const std::string path = (root / "save" / name).string();
    fs::create_directories(root / "save");
    SaveManager::Instance().Save(
        record, path, [](SaveResult, const std::string&) {}, true);
}

/// A conversation: frames of (selector, message).
struct Talk {
    std::vector<uint8_t> bytes;
    // Returns the talk itself so that a conversation reads as one chain, in sending order. The
    // encoded message must stay below 65536 bytes, as the frame's length has 16 bits: 300 bytes
    // are written as 2C 01.
    template <class M> Talk& Say(uint8_t selector, const M& message)
    {
        fuzz::AppendFrame(bytes, selector, Encode(message));
        return *this;
    }
    // A frame without a message, for selectors that are themselves the instruction: 0xF8 becomes
    // the three bytes F8 00 00.
    Talk& Do(uint8_t selector)
    {
        fuzz::AppendFrame(bytes, selector, {});
        return *this;
    }
};

// Two records with their default values and one with its fields filled in, so the corpus starts
// with both sparse and full saves.
void SaveSeeds()
{
    SaveSeed("game-fresh", SavedGameProperties{});
    SaveSeed("player-fresh", SavedPlayerProperties{});
    SavedPlayerProperties career;
    career.totalDollars = 123456;
    career.jobsDone = 42;
    career.flewDistance = 9876.5f;
    MyPlane plane;
    plane.name = PlaneName::Boeing777;
    plane.upgradeVisual.bodyColor = {{10, 20, 30, 255}};
    plane.upgradeVisual.bodyText = "VANTOR";
    // Letters outside ASCII take more than one byte in UTF-8, here five bytes for three letters,
    // so byte length and letter count differ in this seed.
    plane.upgradeVisual.tailText = "ÉTÉ";
    career.owenedPlanes.push_back(plane);
    // The selection is a string while the plane's own name is an enum value; the two have to name
    // the same plane for the record to be consistent.
    career.selectedPlane = "Boeing777";
    SaveSeed("player-career", career);
}

void PayloadSeeds()
{
    Write("payload", "default", MultiplayerSerialization::Serialize(MyPlane{}));
    MyPlane painted;
    painted.name = PlaneName::Concorde;
    painted.upgradeVisual.bodyColor = {{200, 10, 10, 255}, {255, 255, 255, 255}};
    painted.upgradeVisual.textLeftText = "F-BVFA";
    painted.upgradeVisual.tailText = "ÉLAN";
    Write("payload", "painted", MultiplayerSerialization::Serialize(painted));
}

void WireSeeds()
{
    // The server's end: two players meet in a room (slots 0 and 1), a chat of the first joins
    // its channel (slot 2; the harness puts the real ticket where the ticket is 0).
    Properties roomProps{{"xp", int32_t(1)}, {"plane", std::string("Boeing777")}, {"visible", true}};
    CreateRoom create;
    create.name = "Harriet's room";
    create.properties = roomProps;
    // Only two of the three room properties are listed; "visible" is left out, so the seed has
    // both kinds.
    create.listedKeys = {"xp", "plane"};
    Talk race;
    // Order carries the meaning here: each connection says hello before anything else, and the
    // room is created on connection 0 before connection 1 joins it by the same name.
    race.Say(0, Hello{kProtocolVersion, "0.1.0"})
        .Say(0, JoinLobby{"Lobby"})
        .Say(0, SetNickname{"Harriet"})
        .Say(0, create)
        .Say(1, Hello{kProtocolVersion, "0.1.0"})
        .Say(1, JoinRoom{create.name})
        .Say(1, SetPlayerProperties{0, {{"Ready", true}, {"Plane", std::string("AAAA")}}})
        .Say(0, RemoteCall{1, "GameOn", uint8_t(CallTarget::All), {}})
        .Say(0, Instantiate{1, "Plane", {1, 2, 3}, {}})
        .Say(0, State{1, {1, 2, 3, 4}})
        .Say(1, TimeRequest{12.5})
        .Say(2, ChatHello{kProtocolVersion, "vantor", "0.1.0", "Harriet", 0})
        .Say(2, ChatSubscribe{{create.name}, 5})
        .Say(2, ChatPublish{create.name, "hello"})
        .Say(0, SetRoomFlags{false, false})
        .Say(1, LeaveRoom{})
        .Do(0xF8);
    Write("wire-server", "room", race.bytes);
    Talk random;
    // The first random join comes before this talk has created a room; connection 1 then creates
    // one with the same "xp" value and connection 0 asks again. Later the property is sent with an
    // empty value, std::monostate.
    random.Say(0, Hello{kProtocolVersion, "0.1.0"})
        .Say(0, JoinRandomRoom{{{"xp", int32_t(1)}}, 6})
        .Say(1, Hello{kProtocolVersion, "0.1.0"})
        .Say(1, CreateRoom{"r", 2, true, true, {{"xp", int32_t(1)}}, {"xp"}})
        .Say(0, JoinRandomRoom{{{"xp", int32_t(1)}}, 0})
        .Say(0, SetRoomProperties{{{"xp", std::monostate{}}}})
        .Say(1, Destroy{1})
        .Do(0xF9);
    Write("wire-server", "random", random.bytes);

    // The game's end: odd selectors go to the chat client, 0xF0 and up are the player's own
    // requests (0xF1 creates a room).
    RoomJoined joined;
    joined.name = "room";
    joined.maxPlayers = 6;
    joined.properties = roomProps;
    // The numbers agree across the whole talk: 7 is the master and owns the object already in the
    // room, 8 is the number in the Welcome message, and 9 enters later. Object ids are the owner's
    // number times kViewsPerPlayer, plus 1.
    joined.master = 7;
    joined.players = {{7, "Harriet", {{"Plane", std::string("AAAA")}}}, {8, "Amelia", {}}};
    joined.objects = {{7 * kViewsPerPlayer + 1, 7, "Plane", {}, {}}};
    Talk game;
    // Follows a session from welcome to leaving. Player 9 enters before its properties, object and
    // state arrive, and its object is destroyed after them; 7 leaves before 8 becomes master.
    game.Say(0, Welcome{8, 100.5, 99})
        .Do(0xF0)
        .Say(0, LobbyJoined{"fuzz"})
        .Say(0, RoomList{2, {{"room", 1, 6, true, true, roomProps}}})
        .Do(0xF2)
        .Say(0, joined)
        .Say(0, PlayerEntered{{9, "Bessie", {}}})
        .Say(0, PlayerPropertiesChanged{9, "Bessie", {{"Color", int32_t(2)}}})
        .Say(0, RoomPropertiesChanged{{{"visible", false}}})
        .Say(0, RoomFlagsChanged{false, true})
        .Say(0, RemoteCallFrom{7, 1, "StartRace", {12.0}})
        .Say(0, Instantiated{{9 * kViewsPerPlayer + 1, 9, "Plane", {}, {}}})
        .Say(0, StateFrom{9, 9 * kViewsPerPlayer + 1, {1, 2, 3}})
        .Say(0, TimeReply{1, 2})
        .Say(0, Destroyed{9 * kViewsPerPlayer + 1})
        .Say(0, PlayerLeft{7})
        .Say(0, MasterChanged{8})
        .Say(0, Refused{uint8_t(Kind::JoinRoom), uint8_t(Reason::RoomFull), "room"})
        .Do(0xF5)
        .Say(1, ChatSubscribed{"room", true})
        .Say(1, ChatMessages{"room", {"Harriet"}, {"hello"}})
        .Say(1, ChatUnsubscribed{"room"})
        .Say(0, LeftRoom{});
    Write("wire-client", "race", game.bytes);
}

// Writes the layout LLVMFuzzerTestOneInput reads: route, credential, item length, item, body. For
// "achievement_trainee" on route 17 the file starts with the bytes 17, 0 and 19. An item must stay
// shorter than 80 bytes, because the fuzzer takes the length modulo 80.
void HttpSeed(const std::string& name, uint8_t route, uint8_t credential, const std::string& item,
              const nlohmann::json& body)
{
    std::string bytes;
    bytes += char(route);
    bytes += char(credential);
    bytes += char(item.size());
    bytes += item;
    // A null body has to become no bytes at all; dump would write the word "null".
    bytes += body.is_null() ? std::string() : body.dump();
    Write("http", name, bytes);
}

// The credential byte is 0 in each of these seeds, which leaves every route its own credential;
// trying others is left to the fuzzer's mutations.
void HttpSeeds()
{
    // Route numbers follow the fuzzer's table.
    HttpSeed("me", 0, 0, "", nullptr);
    HttpSeed("picture", 2, 0, "1.png", nullptr);
    HttpSeed("friend", 4, 0, "", {{"name", "Other"}});
    // In nlohmann/json's brace form a list of name and value pairs is an object and a list of
    // objects is an array, so "events" is an array holding one object.
    HttpSeed("app-event", 6, 0, "", {{"installation", "abc"}, {"events", {{{"text", "RewardCoins"}}}}});
    HttpSeed("share", 7, 0, "",
             {{"link", "https://store.example.com/vantor"},
              {"title", "Vantor"},
              {"description", "d"},
              {"picture", ""}});
    // The placeholder is written as it stands, since the token exists only once the fuzzer has
    // registered its account.
    HttpSeed("cloud-login", 8, 0, "", {{"token", "$TOKEN"}, {"title", "vantor"}, {"create", true}});
    HttpSeed("cloud-link", 9, 0, "", {{"token", "$TOKEN"}});
    HttpSeed("cloud-read", 10, 0, "", nullptr);
    HttpSeed("cloud-write", 11, 0, "", {{"data", {{"GameSave", "AAAA"}}}});
    // A write to the second account's data with the first one's cloud token: the fuzzer ends its
    // run if this is answered with 200.
    HttpSeed("cloud-other", 13, 0, "", {{"data", {{"GameSave", "AAAA"}}}});
    HttpSeed("games-signin", 15, 0, "", {{"key", "$KEY"}});
    HttpSeed("achievement", 17, 0, "achievement_trainee", {{"progress", 100}});
    HttpSeed("game-event", 18, 0, "achievement_dedicated", {{"increment", 3}});
    HttpSeed("board", 19, 0, "leaderboard_level_reached", nullptr);
    HttpSeed("score", 20, 0, "leaderboard_level_reached", {{"score", 12345}});
    HttpSeed(
        "analytics", 21, 0, "",
        {{"installation", "abc"},
         {"events",
          {{{"text", "UFO:Appear"}, {"time", 1700000000}}, {{"text", "Shop:Initiate"}, {"value", 2.5}}}}});
}

} // namespace

// A wrong argument count returns 2 before anything is written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantor-fuzz-seeds FOLDER\n");
        return 2;
    }
    root = argv[1];
    SaveSeeds();
    PayloadSeeds();
    WireSeeds();
    HttpSeeds();
    return 0;
}
