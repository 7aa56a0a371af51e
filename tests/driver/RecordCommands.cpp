#include "driver/RecordCommands.h"

#include <cstdio>
#include <sstream>

#include "driver/DriverCommands.h"
#include "engine/io/Record.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"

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
                         Json record = ToJson(tracker->GetUserSavedProperties());
                         Json* field = Find(record, w[1]);
                         if (!field) {
                             f = "the player record has no field " + w[1];
                             return false;
                         }
                         // A value that reads as JSON is taken as such; anything else is a text.
                         Json parsed = Json::parse(value, nullptr, false);
                         *field = parsed.is_discarded() ? Json(value) : parsed;
                         SavedPlayerProperties changed;
                         RecordReport report;
                         FromJson(record, changed, &report);
                         if (!report.problems.empty()) {
                             f = "set " + w[1] + ": " + report.problems.front();
                             return false;
                         }
                         tracker->SetUserSavedProperties(changed);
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
}

} // namespace vt::drive
