/*
 * Provides the script commands that set up a career and test what the player was given. The start
 * of a flight is written through Driver::Run as a series of `set` lines, while job offers go
 * straight into the status tracker's missionInfo. Reading back turns the player record into JSON
 * and walks a dotted path through it. In-flight messages are gathered by a listener from
 * registration on, so a later command can look back over them.
 */
#include "driver/CareerRecordCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "content/world/AirportList.h"
#include "driver/DriverCommands.h"
#include "engine/io/Record.h"
#include "engine/math/Math.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SoundLoaderManager.h"
#include "game/popups/SelectMissionPopup.h"
#include "game/screens/InGameInterface.h"

namespace vt::drive {

namespace {

// The start position in the airport's frame (x along the runway), and its yaw there: on the
// apron, facing the mission point.
constexpr double kStartX = -104, kStartZ = 28, kStartYaw = 270;
// The checkpoint's height for an aircraft parked at an airport.
constexpr double kParked = -1000;

/// Every in-flight message shown so far, with its sound.
std::vector<std::pair<std::string, SoundNames>>& Messages()
{
    // One list shared by the onShowText listener, which appends, and `shown`, which searches.
    // Nothing here empties it, so a message from early in a script still matches at its end.
    static std::vector<std::pair<std::string, SoundNames>> messages;
    return messages;
}

// Works byte by byte, for comparing without regard to case. The lambda takes an unsigned char
// because std::toupper is undefined for a negative char, as bytes beyond ASCII can be.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

void RegisterCareerRecordCommands()
{
    Driver::Register(
        "home", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            if (w.size() != 2) {
                f = "usage: home AIRPORT";
                return false;
            }
            const AirportSettings* a = AirportList::Get().Find(w[1]);
            if (!a) {
                f = "no airport named " + w[1];
                return false;
            }
            // Turns the start offset from the airport's frame into the world's and adds the
            // airport's position. With a rotation of 0 the aircraft stands at (-104, +28) from the
            // airport; with 90, cos is 0 and sin is 1, which gives (+28, +104).
            const double r = a->airportRotation * Mathf::Deg2Rad;
            const double x = a->airportLocalPosition.x + kStartX * std::cos(r) + kStartZ * std::sin(r);
            const double z = a->airportLocalPosition.z - kStartX * std::sin(r) + kStartZ * std::cos(r);
            // fmod brings the sum back under a full turn: a rotation of 180 gives 450, written as
            // 90.
            const double yaw = std::fmod(a->airportRotation + kStartYaw, 360.0);
            const std::string lines[] = {
                "set currentAirport " + a->airportName,
                fmt::format("set checkpointInformation.tileIIndex {}", a->tileIIndex),
                fmt::format("set checkpointInformation.tileJIndex {}", a->tileJIndex),
                "set checkpointInformation.currentAirport " + a->airportName,
                fmt::format(
                    R"(set checkpointInformation.planeTransform.position {{"x":{:.1f},"y":{},"z":{:.1f}}})",
                    x, kParked, z),
                fmt::format(R"(set checkpointInformation.planeTransform.rotation {{"x":0,"y":{:.1f},"z":0}})",
                            yaw),
            };
            // Each line runs as if the script held it, and the first failure ends the command with
            // that line's own message in f. Fields set by the lines before it are not put back.
            for (const std::string& line : lines)
                if (!d.Run(line, f))
                    return false;
            return true;
        });
    // "offer AIRPORT...": the mission list at the current airport offers those jobs, as the list
    // would draw them, whatever their distance; the list shows them when it next opens there.
    Driver::Register(
        "offer", [](Driver&, const std::vector<std::string>& w, const std::string&, std::string& f) {
            GameManager* gm = GameManager::InstanceOrNull();
            GameStatusTracker* tracker = gm ? gm->GameStatus() : nullptr;
            if (w.size() < 2 || !tracker) {
                f = tracker ? "usage: offer AIRPORT..." : "no player record is loaded";
                return false;
            }
            const AirportProperties& list = AirportList::Get();
            const AirportSettings* here = list.Find(tracker->GetCurrentAirport());
            if (!here) {
                f = "the current airport " + tracker->GetCurrentAirport() + " is not on the list";
                return false;
            }
            const std::vector<MissionInfo> all = SelectMissionPopup::OffersInRange(list, *here, 1e9f);
            std::vector<MissionInfo> offers;
            for (size_t i = 1; i < w.size(); ++i) {
                // Names match exactly, case included. Offers keep the order of the words, and an
                // airport named twice is added twice.
                auto it = std::find_if(all.begin(), all.end(),
                                       [&](const MissionInfo& m) { return ToString(m.airportName) == w[i]; });
                if (it == all.end()) {
                    f = "no job from " + here->airportName + " to " + w[i] + " can be offered";
                    return false;
                }
                offers.push_back(*it);
            }
            // The tracker's list is replaced only once every name has been found, so a failed
            // `offer` leaves the old one as it was.
            tracker->missionInfo = offers;
            return true;
        });
    Driver::Register("has",
                     [](Driver&, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         GameManager* gm = GameManager::InstanceOrNull();
                         GameStatusTracker* tracker = gm ? gm->GameStatus() : nullptr;
                         if (w.size() < 3 || !tracker) {
                             f = tracker ? "usage: has FIELD VALUE" : "no player record is loaded";
                             return false;
                         }
                         // The line was split at blanks, so the value is put together again with
                         // one space between words; a run of blanks in the script becomes a single
                         // one.
                         std::string text = w[2];
                         for (size_t i = 3; i < w.size(); ++i)
                             text += " " + w[i];
                         Json at = ToJson(tracker->GetUserSavedProperties());
                         std::stringstream parts(w[1]);
                         std::string part;
                         while (std::getline(parts, part, '.')) {
                             // A part is an index only for an array, and the tests run left to
                             // right: at most nine digits keep std::stoul from overflowing, and
                             // digits alone keep it from throwing. In an array of 3, "2" is
                             // accepted and "3" ends in the failure below.
                             const bool index = at.is_array() && !part.empty() && part.size() < 10 &&
                                                part.find_first_not_of("0123456789") == std::string::npos &&
                                                std::stoul(part) < at.size();
                             if (index) {
                                 at = Json(at[std::stoul(part)]);
                             } else if (at.is_object() && at.contains(part)) {
                                 at = Json(at[part]);
                             } else {
                                 f = "the player record has no field " + w[1];
                                 return false;
                             }
                         }
                         // With exceptions off, text that is not JSON comes back as discarded and
                         // is then taken as a plain string. So 50 is compared as a number, "50" in
                         // quotes as a string, and two bare words as one string with a space.
                         Json wanted = Json::parse(text, nullptr, false);
                         if (wanted.is_discarded())
                             wanted = Json(text);
                         if (at != wanted) {
                             f = fmt::format("{} is {}, not {}", w[1], at.dump(), wanted.dump());
                             return false;
                         }
                         return true;
                     });
    InGameInterface::onShowText.RemoveStatic("shown-messages");
    InGameInterface::onShowText.AddStatic(
        "shown-messages",
        [](const std::string& text, int, SoundNames sound, int) { Messages().emplace_back(text, sound); });
    Driver::Register("shown",
                     [](Driver&, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         SoundNames sound{};
                         if (w.size() < 3 || !Parse(w[1], sound)) {
                             f = "usage: shown SOUND TEXT";
                             return false;
                         }
                         std::string text = w[2];
                         for (size_t i = 3; i < w.size(); ++i)
                             text += " " + w[i];
                         std::string seen;
                         // A message must both hold the text and carry the sound. One with the
                         // right text but another sound is remembered for the failure line, the
                         // latest replacing the one before.
                         for (const auto& [message, with] : Messages()) {
                             if (Upper(message).find(Upper(text)) != std::string::npos && with == sound) {
                                 std::printf("shown: %s\n", message.c_str());
                                 std::fflush(stdout);
                                 return true;
                             }
                             if (Upper(message).find(Upper(text)) != std::string::npos)
                                 seen = fmt::format(" ('{}' came with {})", message, ToString(with));
                         }
                         f = fmt::format("no message '{}' with the sound {} was shown{}", text, w[1], seen);
                         return false;
                     });
}

} // namespace vt::drive
