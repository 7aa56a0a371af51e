/*
 * Registers the driver commands that set up and inspect what a scenario runs on: the saved
 * records, the random source, the wall clock, the private folder and the running game itself. A
 * command that fails puts the reason in its last argument and returns false. The records are
 * reached through the GameManager's GameStatusTracker, so setting or printing one needs a live
 * GameManager. A change is made on a JSON copy, converted back, handed to the tracker and saved,
 * in that order, and a problem on the way stops it before the tracker sees anything.
 */
#include "driver/RecordCommands.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "driver/DriverCommands.h"
#include "driver/RoomCommands.h"
#include "engine/io/Files.h"
#include "engine/io/Record.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "online/MultiplayerClient.h"

namespace vt::drive {

namespace {

// Null without a GameManager, and otherwise whatever GameStatus() gives, so that callers have one
// pointer to test for both cases.
GameStatusTracker* Tracker()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

/// The JSON value of a field by its dotted path (numbers index lists), or null when the path
/// names none.
Json* Find(Json& root, const std::string& path)
{
    // The result points into root, so writing through it changes root itself; it must not be used
    // once root is gone. An empty path has no parts and gives root.
    Json* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        // A number picks an entry of a list ("owenedPlanes.0.upgradeVisual").
        if (at->is_array() && !part.empty() && part.size() < 10 &&
            part.find_first_not_of("0123456789") == std::string::npos) {
            // At most nine digits get here, so the largest index is 999999999 and stoul cannot
            // overflow and throw.
            size_t index = std::stoul(part);
            if (index >= at->size())
                return nullptr;
            at = &(*at)[index];
            continue;
        }
        // A word used on a list ends here too, as a list is no object, while a number used on an
        // object is looked up as a key. The contains test has to come first, because operator[] on
        // a mutable object would add a missing key as null.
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
                         // The words of a longer value are joined again with single spaces: the
                         // words Red and Kite become "Red Kite", which is no JSON and is stored as
                         // a text, while 12 is stored as a number and true as a boolean.
                         for (size_t i = 3; i < w.size(); ++i)
                             value += " " + w[i];
                         // "game.FIELD" sets a field of the game record instead.
                         const bool game = w[1].rfind("game.", 0) == 0;
                         // The five characters of "game." are cut off, so "game.a.b" looks up
                         // "a.b" in the game record. The prefix wins over a field of the player
                         // record called "game", whose inside cannot be reached this way.
                         const std::string path = game ? w[1].substr(5) : w[1];
                         // The whole record becomes JSON so that Find can reach a field by its
                         // name; the tracker's own record is not touched by the edit.
                         Json record = game ? ToJson(tracker->GetGameSavedProperties())
                                            : ToJson(tracker->GetUserSavedProperties());
                         // Only a field that is already there can be set. A mistyped name or an
                         // index past the end of a list fails here and adds nothing.
                         Json* field = Find(record, path);
                         if (!field) {
                             f = "the player record has no field " + w[1];
                             return false;
                         }
                         // A value that reads as JSON is taken as such; anything else is a text.
                         Json parsed = Json::parse(value, nullptr, false);
                         *field = parsed.is_discarded() ? Json(value) : parsed;
                         // Any problem FromJson lists keeps the changed record from the tracker,
                         // and the return below then skips the save too, so a refused value leaves
                         // the record as it was.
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
                         // Reached only once the tracker has taken the new record. The step lets
                         // the game run on with it before the next command.
                         tracker->SaveGameStatus(true);
                         d.Step();
                         return true;
                     });
    Driver::Register(
        "print", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            // May be null here: "texts" and "room" do not need a record and still work, and only
            // "player" and "game" ask for the tracker.
            GameStatusTracker* tracker = Tracker();
            if (w.size() == 2 && w[1] == "texts") {
                std::printf("%s\n", d.VisibleTextsJson().c_str());
            } else if (w.size() == 2 && w[1] == "room") {
                std::printf("%s\n", RoomJson(d).c_str());
            } else if (w.size() == 2 && (w[1] == "player" || w[1] == "game") && tracker) {
                std::string line = w[1] == "player" ? ToJsonText(tracker->GetUserSavedProperties())
                                                    : ToJsonText(tracker->GetGameSavedProperties());
                std::printf("%s\n", line.c_str());
            } else {
                f = tracker ? "usage: print player|game|texts|room" : "no player record is loaded";
                return false;
            }
            // Output to a pipe is buffered, so without the flush a test reading it could wait for
            // a line already printed.
            std::fflush(stdout);
            return true;
        });
    // A popup opened by name over the screen on show, as the game opens it, to look at.
    Driver::Register(
        "open", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            GameManager* gm = GameManager::InstanceOrNull();
            AssetsLoaderManager* loader = gm ? gm->AssetsLoader() : nullptr;
            if (w.size() != 2 || !loader) {
                f = loader ? "usage: open POPUP" : "no game manager";
                return false;
            }
            // Tested before the load, so that a mistyped name fails as a command with its own
            // message.
            if (!Resources::HasTemplate("Popups/" + w[1])) {
                f = "no popup named " + w[1];
                return false;
            }
            // With no screen on show the popup is loaded with a null controller.
            Object* screen = loader->GetCurrentInterface();
            loader->Load(w[1], screen ? screen->GetComponent<GenericInterfaceController>() : nullptr);
            d.Step();
            return true;
        });
    // The game's random source starts again from that seed, so that what a scenario does next
    // draws the same numbers on every run (a chosen mission's wind, weather and engine failure).
    Driver::Register("seed",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         // Wrong word counts, text that is no number and numbers too large for
                         // stoull all end in the one catch below, which answers with the usage.
                         uint64_t seed = 0;
                         try {
                             size_t used = 0;
                             if (w.size() != 2)
                                 throw std::invalid_argument("usage");
                             seed = std::stoull(w[1], &used);
                             // stoull stops quietly at the first character it cannot use: "12x"
                             // gives 12 with used at 2, and the word's length of 3 shows that
                             // something was left over.
                             if (used != w[1].size())
                                 throw std::invalid_argument(w[1]);
                         } catch (const std::exception&) {
                             f = "usage: seed N";
                             return false;
                         }
                         d.world().random().Seed(seed);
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
                         // Kept between calls, so moves add up: clock 60 and then clock -20 leave
                         // the time 40 seconds ahead. It belongs to the process and so outlives a
                         // restart command.
                         static double offset = 0;
                         offset += seconds;
                         // A static cannot be captured by value, so the clock function gets this
                         // copy.
                         const double shift = offset;
                         WallClock::Set([shift] {
                             using namespace std::chrono;
                             // The system clock is read again at each call, so the moved clock
                             // still runs at its normal rate.
                             return duration<double>(system_clock::now().time_since_epoch()).count() + shift;
                         });
                         d.Step();
                         return true;
                     });
    // "file NAME" holds when the private folder has that file, "file NAME gone" when it has not.
    Driver::Register(
        "file", [](Driver&, const std::vector<std::string>& w, const std::string&, std::string& f) {
            const bool gone = w.size() == 3 && w[2] == "gone";
            // A name with ".." is refused, so that it cannot climb out of the private folder.
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !gone) ||
                w[1].find("..") != std::string::npos) {
                f = "usage: file NAME [gone]";
                return false;
            }
            // One test covers both forms: it fails when the file exists and should be gone, and
            // when it is missing and should be there.
            if (Files::Exists(Files::DataDir() + "/" + w[1]) == gone) {
                f = gone ? w[1] + " is still in the private folder" : w[1] + " is not in the private folder";
                return false;
            }
            return true;
        });
    // The game is closed and started again on the same private folder: what was not saved is
    // lost, and the records are read back from the files.
    Driver::Register("restart",
                     [](Driver& d, const std::vector<std::string>&, const std::string&, std::string&) {
                         // A closed game's connections close with it.
                         online::MultiplayerClient::Shared().Disconnect();
                         // The old manager has to go before MainScene is loaded below, so that the
                         // new game does not start beside it with its unsaved state.
                         if (GameManager* gm = GameManager::InstanceOrNull())
                             d.world().DestroyImmediate(&gm->object());
                         // These two are static and do not go away with the manager; left alone,
                         // they would carry the closed game's popups into the new one.
                         AssetsLoaderManager::currentPopup.Reset();
                         AssetsLoaderManager::previosPopup.clear();
                         d.world().LoadSceneNow("MainScene");
                         d.Step();
                         return true;
                     });
}

} // namespace vt::drive
