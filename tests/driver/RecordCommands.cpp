#include "driver/RecordCommands.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "driver/DriverCommands.h"
#include "engine/io/Record.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "online/MultiplayerClient.h"

namespace vt::drive {

namespace {

GameStatusTracker* Tracker()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

/// The JSON value of a field by its dotted path, or null when the path names none.
Json* Find(Json& root, const std::string& path)
{
    Json* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (!at->is_object() || !at->contains(part))
            return nullptr;
        at = &(*at)[part];
    }
    return at;
}

} // namespace

void RegisterRecordCommands()
{
    Driver::Register("set",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() < 3) {
                             f = "usage: set FIELD VALUE";
                             return false;
                         }
                         GameStatusTracker* tracker = Tracker();
                         if (!tracker) {
                             f = "no player record is loaded";
                             return false;
                         }
                         std::string value = w[2];
                         for (size_t i = 3; i < w.size(); ++i)
                             value += " " + w[i];
                         // "game.FIELD" sets a field of the game record instead.
                         const bool game = w[1].rfind("game.", 0) == 0;
                         const std::string path = game ? w[1].substr(5) : w[1];
                         Json record = game ? ToJson(tracker->GetGameSavedProperties())
                                            : ToJson(tracker->GetUserSavedProperties());
                         Json* field = Find(record, path);
                         if (!field) {
                             f = "the player record has no field " + w[1];
                             return false;
                         }
                         // A value that reads as JSON is taken as such; anything else is a text.
                         Json parsed = Json::parse(value, nullptr, false);
                         *field = parsed.is_discarded() ? Json(value) : parsed;
                         RecordReport report;
                         if (game) {
                             SavedGameProperties changed;
                             FromJson(record, changed, &report);
                             if (report.problems.empty())
                                 tracker->SetGameSavedProperties(changed);
                         } else {
                             SavedPlayerProperties changed;
                             FromJson(record, changed, &report);
                             if (report.problems.empty())
                                 tracker->SetUserSavedProperties(changed);
                         }
                         if (!report.problems.empty()) {
                             f = "set " + w[1] + ": " + report.problems.front();
                             return false;
                         }
                         tracker->SaveGameStatus(true);
                         d.Step();
                         return true;
                     });
    Driver::Register(
        "print", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            GameStatusTracker* tracker = Tracker();
            if (w.size() == 2 && w[1] == "texts") {
                std::printf("%s\n", d.VisibleTextsJson().c_str());
            } else if (w.size() == 2 && (w[1] == "player" || w[1] == "game") && tracker) {
                std::string line = w[1] == "player" ? ToJsonText(tracker->GetUserSavedProperties())
                                                    : ToJsonText(tracker->GetGameSavedProperties());
                std::printf("%s\n", line.c_str());
            } else {
                f = tracker ? "usage: print player|game|texts" : "no player record is loaded";
                return false;
            }
            std::fflush(stdout);
            return true;
        });
    // The device's clock moves by that many seconds (negative: it is set back).
    Driver::Register("clock",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         double seconds = 0;
                         try {
                             if (w.size() != 2)
                                 throw std::invalid_argument("usage");
                             seconds = std::stod(w[1]);
                         } catch (const std::exception&) {
                             f = "usage: clock SECONDS";
                             return false;
                         }
                         static double offset = 0;
                         offset += seconds;
                         const double shift = offset;
                         WallClock::Set([shift] {
                             using namespace std::chrono;
                             return duration<double>(system_clock::now().time_since_epoch()).count() + shift;
                         });
                         d.Step();
                         return true;
                     });
    // The game is closed and started again on the same private folder: what was not saved is
    // lost, and the records are read back from the files.
    Driver::Register("restart",
                     [](Driver& d, const std::vector<std::string>&, const std::string&, std::string&) {
                         // A closed game's connections close with it.
                         online::MultiplayerClient::Shared().Disconnect();
                         if (GameManager* gm = GameManager::InstanceOrNull())
                             d.world().DestroyImmediate(&gm->object());
                         AssetsLoaderManager::currentPopup.Reset();
                         AssetsLoaderManager::previosPopup.clear();
                         d.world().LoadSceneNow("MainScene");
                         d.Step();
                         return true;
                     });
}

} // namespace vt::drive
