/*
 * Lets several running games keep step with each other and shows what this one sees of an online
 * race. The waiting commands hand a condition to Driver::StepUntil, which runs the game until it
 * holds or the time is up, so the game carries on while a command waits. RoomJson joins two
 * sources in one line: the network client for the room and its players, and the scene for the
 * aircraft shown, found in the race or else in the waiting room. Games signal each other through
 * files, made by raise and waited for by await.
 */
#include "driver/RoomCommands.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "driver/DriverCommands.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/multiplayer/ChatManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/MultiplayerWaitingInterface.h"
#include "game/multiplayer/NetworkView.h"
#include "game/multiplayer/RaceProperties.h"

namespace vt::drive {

namespace {

// These texts go into the JSON as they are, so a test that reads "state" depends on their
// spelling. The switch has no default label, which lets a compiler warn when a new state is not
// handled; "?" covers a value outside the list.
const char* StateName(online::ClientState state)
{
    switch (state) {
    case online::ClientState::Disconnected: return "Disconnected";
    case online::ClientState::Connecting: return "Connecting";
    case online::ClientState::ConnectedToMaster: return "ConnectedToMaster";
    case online::ClientState::InLobby: return "InLobby";
    case online::ClientState::Joining: return "Joining";
    case online::ClientState::InRoom: return "InRoom";
    case online::ClientState::Leaving: return "Leaving";
    }
    return "?";
}

/// The race's chat has subscribed to the room's channel, so that it hears what is said from now.
bool ChatListening(Driver& d)
{
    // Each test guards the next: the chat may not be in the scene yet, its client may not be made,
    // and front() on an empty list is undefined. Only the first channel name is looked at.
    auto* chat = d.world().FindObjectOfType<ChatManager>();
    return chat && chat->chatClient && !chat->channelNames.empty() &&
           chat->chatClient->TryGetChannel(chat->channelNames.front()) != nullptr;
}

// The position as [x, y, z], rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then
// 12.35.
nlohmann::ordered_json At(const Transform& t)
{
    Vec3 p = t.position();
    auto r = [](double v) { return std::round(v * 100) / 100; };
    return nlohmann::ordered_json::array({r(p.x), r(p.y), r(p.z)});
}

/// The paint a model shows: its body colours as #rrggbb and its body lettering.
nlohmann::ordered_json Paint(Object& model)
{
    nlohmann::ordered_json out;
    out["name"] = model.name();
    out["at"] = At(model.transform);
    // The visuals may sit on the model itself or on one of its direct children, where the first
    // found is taken; deeper levels are not searched.
    auto* visuals = model.GetComponent<PlaneVisuals>();
    if (!visuals)
        for (int i = 0; i < model.transform.childCount() && !visuals; ++i)
            visuals = model.transform.GetChild(i)->object().GetComponent<PlaneVisuals>();
    // Such a model is still listed with its name and place, so a reader of the JSON must allow for
    // a missing "paint" and "text".
    if (!visuals)
        return out;
    UpgradeVisual shown = visuals->CurrentVisual();
    nlohmann::ordered_json colours = nlohmann::ordered_json::array();
    // Colour parts are taken to run from 0 to 1, each giving two hex digits: 1, 0.5 and 0 become
    // 255, 128 and 0, written #ff8000.
    for (const CustomColor& c : shown.bodyColor)
        colours.push_back(fmt::format("#{:02x}{:02x}{:02x}", int(std::lround(c.r * 255)),
                                      int(std::lround(c.g * 255)), int(std::lround(c.b * 255))));
    out["paint"] = colours;
    out["text"] = shown.bodyText;
    return out;
}

} // namespace

std::string RoomJson(Driver& d)
{
    auto& client = RaceNetwork::Client();
    // The ordered kind keeps keys in the order they are added, so the line reads in the order of
    // the code below.
    nlohmann::ordered_json j;
    j["state"] = StateName(client.State());
    j["nick"] = client.NickName();
    // The network time is asked for only while connected; 0 stands for no connection.
    j["networkTime"] = client.IsConnected() ? client.NetworkTime() : 0.0;
    if (client.InLobby()) {
        nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
        for (const online::RoomInfo& r : client.RoomList())
            rooms.push_back({{"room", r.name}, {"players", r.playerCount}, {"open", r.isOpen}});
        j["rooms"] = rooms;
    }
    // Outside a room these keys are left out altogether, so the presence of "room" tells whether
    // the game is in one.
    if (const online::NetRoom* room = client.CurrentRoom()) {
        j["room"] = room->name;
        j["open"] = room->isOpen;
        j["visible"] = room->isVisible;
        j["master"] = client.IsMasterClient();
        nlohmann::ordered_json players = nlohmann::ordered_json::array();
        for (const online::NetPlayer& p : room->players)
            players.push_back(
                {{"nick", p.nickName},
                 {"color", RaceProperties::ColorSlot(p.customProperties)},
                 {"waiting", RaceProperties::Flag(p.customProperties, RaceProperties::kWaiting)},
                 {"ready", RaceProperties::Flag(p.customProperties, RaceProperties::kReady)},
                 {"local", p.isLocal}});
        j["players"] = players;
    }
    // The others' models: their aircraft copies in the race, their stands in the waiting room.
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    // The race is looked for first and the waiting room only if there is none. "others" is written
    // in any case and is an empty list when neither is found.
    if (auto* race = d.world().FindObjectOfType<MultiplayerLevelManager>()) {
        Transform& holder = race->object().transform;
        // The other players' aircraft are the direct children of the race's own object;
        // until-players counts the same children.
        for (int i = 0; i < holder.childCount(); ++i)
            shown.push_back(Paint(holder.GetChild(i)->object()));
        j["raceStarted"] = race->raceStarted;
        j["chat"] = ChatListening(d);
        j["paused"] = race->isPaused;
        j["throttle"] = std::round(race->inputProperties.accelerationPercent * 100) / 100;
        j["engine"] = race->inputProperties.engineOn;
        j["brake"] = race->inputProperties.brake;
        // The plane and its engine may each be missing, and then their keys are left out.
        if (Transform* plane = race->GetPlaneTransform())
            j["at"] = At(*plane);
        if (PlaneEngine* engine = race->planeEngine.Get()) {
            j["kmh"] = engine->GetForwardSpeed();
            j["rpm"] = std::round(engine->GetRPM());
        }
        // The player's colour slot also picks the start position. A slot past the end of the list,
        // or an empty entry, leaves "start" out.
        int slot = RaceProperties::ColorSlot(client.LocalPlayerProperties());
        if (slot < int(race->startPosition.size()))
            if (Object* start = race->startPosition[size_t(slot)].Get())
                j["start"] = At(start->transform);
    } else if (auto* waiting = d.world().FindObjectOfType<LoadMultiplayerGame>()) {
        // Counting begins at 1, so the first position is not listed among the others. A stand with
        // no model on it is skipped, and "stand" keeps its index in planePositions, so gaps stay
        // visible.
        for (size_t i = 1; i < waiting->planePositions.size(); ++i)
            if (Object* stand = waiting->planePositions[i].Get();
                stand && stand->transform.childCount() > 0) {
                auto model = Paint(stand->transform.GetChild(0)->object());
                model["stand"] = i;
                shown.push_back(model);
            }
    }
    j["others"] = shown;
    // An indent of -1 keeps everything on one line. Names come from other players and may hold
    // broken UTF-8, on which dump would throw by default; "replace" puts in the replacement
    // character instead.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RegisterRoomCommands()
{
    Driver::Register(
        "await", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            double seconds = Driver::kDefaultWait;
            // The number is read straight into seconds, so the default stays only when the word is
            // left out; a word that is no number gives the usage.
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !(std::istringstream(w[2]) >> seconds))) {
                f = "usage: await FILE [SECONDS]";
                return false;
            }
            // The path is used as given, relative to the working directory, unlike that of the
            // file command, which looks in the private folder.
            if (!d.StepUntil([&] { return std::filesystem::exists(w[1]); }, seconds)) {
                f = w[1] + " did not appear";
                return false;
            }
            return true;
        });
    // The other side of await: a file that another game (or the test) waits for.
    Driver::Register("raise",
                     [](Driver&, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() != 2) {
                             f = "usage: raise FILE";
                             return false;
                         }
                         // The temporary stream is closed at the end of this statement, before the
                         // check below. What is written does not matter to await, which only tests
                         // that the file exists.
                         std::ofstream(w[1]) << "go\n";
                         if (!std::filesystem::exists(w[1])) {
                             f = "cannot write " + w[1];
                             return false;
                         }
                         return true;
                     });
    // A line said in the room reaches only the chats that have subscribed to its channel.
    Driver::Register("until-chat",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         double seconds = Driver::kDefaultWait;
                         if (w.size() > 2 || (w.size() == 2 && !(std::istringstream(w[1]) >> seconds))) {
                             f = "usage: until-chat [SECONDS]";
                             return false;
                         }
                         // The chat is looked up again at each check, so the command may be given
                         // before the race's scene has one.
                         if (!d.StepUntil([&] { return ChatListening(d); }, seconds)) {
                             f = "the race's chat did not subscribe to the room's channel";
                             return false;
                         }
                         return true;
                     });
    // Players who leave, or whose game dies, are gone once the server has noticed: run until the
    // room holds that many, and in the race until their aircraft have gone with them.
    Driver::Register("until-players",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         int players = 0;
                         double seconds = Driver::kDefaultWait;
                         // The count includes this game's own player, hence at least 1.
                         if (w.size() < 2 || w.size() > 3 || !(std::istringstream(w[1]) >> players) ||
                             players < 1 || (w.size() == 3 && !(std::istringstream(w[2]) >> seconds))) {
                             f = "usage: until-players N [SECONDS]";
                             return false;
                         }
                         auto& client = RaceNetwork::Client();
                         bool done = d.StepUntil(
                             [&] {
                                 // Fetched again at each check, because the client can leave or
                                 // change its room while the game runs. The count must match
                                 // exactly, so the command waits for players to join as well as to
                                 // leave.
                                 const online::NetRoom* room = client.CurrentRoom();
                                 if (!room || room->PlayerCount() != players)
                                     return false;
                                 auto* race = d.world().FindObjectOfType<MultiplayerLevelManager>();
                                 // The player's own aircraft is not among these children: 3
                                 // players mean 2 copies. Outside a race the room's count alone
                                 // decides.
                                 return !race || race->object().transform.childCount() == players - 1;
                             },
                             seconds);
                         if (!done)
                             f = fmt::format("the room did not come to hold {} players", players);
                         return done;
                     });
    // What another game sends (a chat line, a name) shows after a while: run until it does.
    Driver::Register("until-text", [](Driver& d, const std::vector<std::string>& w, const std::string& rest,
                                      std::string& f) {
        double seconds = 0;
        std::istringstream in(rest);
        std::string want;
        // The seconds come first because the text takes all the rest of the line, spaces included:
        // "30 Race over" gives 30 and "Race over". The ws skips the blanks between them, and a
        // line with no text after the number fails.
        if (w.size() < 3 || !(in >> seconds) || !std::getline(in >> std::ws, want)) {
            f = "usage: until-text SECONDS TEXT";
            return false;
        }
        auto lower = [](std::string s) {
            for (char& c : s)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            // tolower is undefined for negative values, which a plain char can hold for bytes
            // outside ASCII, hence the cast.
            return s;
        };
        want = lower(want);
        // The labels are gathered anew at each check, and the text may stand anywhere inside one,
        // in upper or lower case.
        bool seen = d.StepUntil(
            [&] {
                for (const std::string& t : d.VisibleTexts())
                    if (lower(t).find(want) != std::string::npos)
                        return true;
                return false;
            },
            seconds);
        if (!seen)
            f = "no visible label came to contain \"" + want + "\"";
        return seen;
    });
}

} // namespace vt::drive
