#include "driver/PilotCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "driver/PilotLedger.h"
#include "driver/TestPilot.h"
#include "engine/host/App.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/GenericInput.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/LevelManager.h"

namespace vt::drive {

namespace pilot {

// ---------------------------------------------------------------------------------------------
// The hands

void TestPilot::Act(const Sight& s)
{
    hands.Clear();
    // The throttle keys move the lever a notch a tap: near enough is within a notch.
    hands.Chase(kThrottleKeys, s.controls.accelerationPercent, throttle, 0.6 * ThrottleKeys::kNotch);
    if (s.scheme == InputOptions::Tilt) {
        hands.Chase(kTiltPitchKeys, s.controls.rotationX, pitch, 0.04);
        hands.Chase(kTiltRollKeys, s.controls.rotationZ, roll, 0.04);
    } else {
        hands.Chase(kPitchKeys, s.controls.rotationX, pitch, 0.04);
        hands.Chase(kRollKeys, s.controls.rotationZ, roll, 0.04);
    }
    hands.Chase(kRudderKeys, s.controls.rotationY, rudder, 0.05);
    hands.Hold(kBrakeKey, brake);
}

void TestPilot::Trace(const Sight& s)
{
    double now = world().time.unscaledTime;
    if (!trace || now - lastTrace < 1)
        return;
    lastTrace = now;
    std::fprintf(stderr,
                 "pilot %7.1fs %-16s speed %4.0f height %5.0f sea %6.0f climb %5.1f bank %5.1f | radar %6.1f "
                 "%6.0fkm | thr %.2f/%.2f pitch %.2f/%.2f roll %.2f/%.2f yaw %.2f/%.2f%s%s line %zu\n",
                 now, PhaseName(phase), s.speedKmh, s.heightMetres, s.seaLevelMetres, climbRate,
                 s.bankDegrees, s.radarBearing, s.radarKm, s.controls.accelerationPercent, throttle,
                 s.controls.rotationX, pitch, s.controls.rotationZ, roll, s.controls.rotationY, rudder,
                 brake ? " brake" : "", s.gearDown ? " gear" : "", s.guideLine.size());
    // Where the aircraft lies from the destination's touchdown zone: along the runway (negative
    // before it) and to its right.
    if (Object* last = s.mission ? Marker(s, s.status->GetDestinationAirport(), "LastCircle") : nullptr) {
        const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
        const Vec3 off = Flat(s.position - last->transform.position());
        std::fprintf(stderr, "pilot   runway along %7.0f right %6.1f above %6.1f", glm::dot(off, dir),
                     glm::dot(off, glm::cross(V3::Up, dir)), s.position.y - last->transform.position().y);
        // On the ground, the guide line in the same frame.
        if (s.grounded)
            for (const Vec3& p : s.guideLine) {
                const Vec3 q = Flat(p - last->transform.position());
                std::fprintf(stderr, " (%.0f %.0f)", glm::dot(q, dir), glm::dot(q, glm::cross(V3::Up, dir)));
            }
        std::fprintf(stderr, "\n");
    }
}

void TestPilot::Note(const Sight& s)
{
    Ledger& l = TheLedger();
    if (!s.status || !s.level)
        return;
    // A crash at the destination keeps the mission: a rescue or a paid autoland carries it on to
    // its prize, with the landing aid chosen afterwards. Any other failure pays nothing, and the
    // mission taken again afterwards starts a new account.
    if (s.level->levelFail) {
        if (l.open && s.status->currentLoadingOption == LoadGameOptions::CrashedOnDestination)
            l.aid = LandingType::None;
        else
            l.open = false;
        return;
    }
    if (!s.mission) {
        l.open = l.open && s.level->levelComplete;
        return;
    }
    const std::string destination = s.status->GetDestinationAirport();
    if (!l.open || l.destination != destination) {
        l = Ledger();
        l.open = true;
        l.destination = destination;
        l.dollars = s.status->TotalDollars();
        l.coins = s.status->TotalCoins();
        l.xp = s.status->TotalXP();
        l.jobs = s.status->JobsDone();
        l.distance = s.status->GetCheckpointInformation().missionDistance;
        l.prize = s.status->GetCheckpointInformation().prize;
        l.bonus = l.distance / 10;
    }
    if (s.level->landingType != LandingType::None && l.aid == LandingType::None) {
        // Autoland is paid in coins when it is chosen: the mission's coins count from here.
        l.aid = s.level->landingType;
        l.coins = s.status->TotalCoins();
    }
    if (GameTimeManager* clock = s.level->GetGameTimeManager())
        l.hour = clock->GetHourOfDay();
}

bool TestPilot::Fly(const std::string& name, double limit, std::string& failure)
{
    const double start = world().time.unscaledTime;
    for (;;) {
        if (d.Ready(name))
            return true;
        if (world().time.unscaledTime - start > limit || d.app().quitting()) {
            Sight s = Look();
            failure =
                fmt::format("{} did not appear within {} seconds; the pilot was {} at {:.0f} km/h, {:.0f} m "
                            "above the ground, {:.0f} km from the destination",
                            name, limit, PhaseName(phase), s.speedKmh, s.heightMetres, s.radarKm);
            return false;
        }
        // A full-screen advert is closed by its button, as a player closes it.
        if (d.Ready("CloseAdvertButton") && ui::IsTappable(world(), "CloseAdvertButton")) {
            hands.ReleaseAll();
            std::string why;
            if (!d.Run("tap CloseAdvertButton", why)) {
                failure = "could not close the advert: " + why;
                return false;
            }
            continue;
        }
        const std::string popup = OpenPopupName();
        if (!popup.empty()) {
            // Letting go of the keys takes a frame, after which the object waited for may be there.
            if (hands.ReleaseAll())
                continue;
            if (popup.rfind("Tutorial", 0) == 0 || popup == "CalibrateTiltPopup") {
                std::string why;
                // Only the open lesson's own button, once it takes input: the one before may
                // still be on its way out, and the one waited for must be seen before it closes.
                Object* open = AssetsLoaderManager::currentPopup.Get();
                Object* close = world().Find("CloseButton");
                if (open && close && close->transform.IsChildOf(&open->transform) && d.Ready("CloseButton") &&
                    ui::IsTappable(world(), "CloseButton")) {
                    if (trace)
                        std::fprintf(stderr, "pilot closes %s\n", popup.c_str());
                    if (!d.Run("tap CloseButton", why)) {
                        failure = "could not close " + popup + ": " + why;
                        return false;
                    }
                    continue;
                }
            } else if (popup != name) {
                // Popups that are up for a moment and go by themselves are waited out.
                if (!d.StepUntil([&] { return OpenPopupName() != popup || d.Ready(name); }, 10)) {
                    failure = fmt::format("{} is open and asks for a choice; the pilot was {}", popup,
                                          PhaseName(phase));
                    return false;
                }
                continue;
            }
        }
        Sight s = Look();
        Note(s);
        if (timeSpeedWanted && s.running) {
            // The time-speed button is pressed as a player presses it, with the keys let go.
            timeSpeedWanted = false;
            timeSpeedUsed = true;
            hands.ReleaseAll();
            std::string why;
            if (!d.Run("tap SpeedX", why)) {
                failure = "could not press the time-speed button: " + why;
                return false;
            }
            GameTimeManager* clock = s.level->GetGameTimeManager();
            if (!d.StepUntil([&] { return clock && clock->IsManual(); }, 2)) {
                failure = "the bought time-speed button did not switch the time speed on";
                return false;
            }
            std::printf("time speed on, %.0f km from the destination\n", s.radarKm);
            std::fflush(stdout);
            continue;
        }
        if (s.running && s.engine) {
            double now = world().time.unscaledTime;
            double h = s.seaLevelMetres / kMetresPerUnitUp;
            if (lastTime >= 0 && now > lastTime)
                climbRate += ((h - lastHeight) / (now - lastTime) - climbRate) * 0.15;
            lastHeight = h;
            lastTime = now;
            Decide(s);
            Act(s);
            Trace(s);
        } else {
            hands.Clear();
            lastTime = -1;
        }
        hands.Step();
    }
}

} // namespace pilot

using namespace pilot;

void RegisterPilotCommand()
{
    RegisterPayCheck();
    Driver::Register("pilot",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         size_t at = 1;
                         Mode mode = Mode::Normal;
                         // "human": the keys are worked no faster than a player's fingers.
                         const bool human = w.size() > 1 && w[1] == "human";
                         if (human)
                             ++at;
                         if (w.size() > at && w[at] == "crash")
                             mode = Mode::Crash, ++at;
                         else if (w.size() > at && w[at] == "gearup")
                             mode = Mode::GearUp, ++at;
                         if (w.size() < at + 2 || w.size() > at + 3 || w[at] != "until") {
                             f = "usage: pilot [human] [crash|gearup] until NAME [SECONDS]";
                             return false;
                         }
                         double limit = kDefaultLimit;
                         if (w.size() == at + 3) {
                             if (!ParseAmount(w[at + 2], limit) || limit <= 0) {
                                 f = "'" + w[at + 2] + "' is not a number of seconds";
                                 return false;
                             }
                         }
                         TestPilot pilot(d, mode, human);
                         return pilot.Fly(w[at + 1], limit, f);
                     });
}

} // namespace vt::drive
