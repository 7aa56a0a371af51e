/*
 * Turns flight values fed from outside into spoken and blinking warnings. UpdateComputerData only
 * stores the values; three endless routines wake on their own periods, ask IsWatching whether a
 * warning is allowed, and judge whatever was stored last. Their texts all leave through Warn,
 * while the height readouts blink through the InGameInterface. InitializePlaneComputer must run
 * first to start the routines, and StopComputer silences them without ending them, so the next
 * feed brings them back.
 */
#include "game/aircraft/PlaneComputer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {
const Color kRed(1, 0, 0, 1);
constexpr int kShownStep = 100; // the asked altitude is shown in whole hundreds
constexpr int kNoStars = 0;

/// The low-altitude warning says how high above the ground is high enough, as the blinking ground
/// readout shows it, and without a touch screen which keys lift the nose.
std::string LowAltitudeText()
{
    // The number and its unit both come from GeneralFunctions, so they must be changed together or
    // the text would name a height in the wrong unit.
    std::string text = TextLoaderManager::GetText(TextIds::LowAltitude) + " " +
                       std::to_string(GeneralFunctions::GetAltitude(PlaneComputer::altitudeMargin)) +
                       GeneralFunctions::GetAltitudeUnit();
    if (!Input::hasTouchScreen())
        text += "   " + TextLoaderManager::GetText(TextIds::Key) + " W";
    return text;
}
} // namespace

void PlaneComputer::InitializePlaneComputer()
{
    // Without this a second call would leave two sets of checks running and double every warning.
    StopAllRoutines();
    // Keeps IsWatching false until the first feed reports the aircraft airborne.
    grounded = true;
    StartRoutine("CheckMinMaxAltitude", CheckMinMaxAltitude());
    StartRoutine("CheckCruiseAltitude", CheckCruiseAltitude());
    StartRoutine("CheckStallSpeed", CheckStallSpeed());
}

void PlaneComputer::UpdateComputerData(int planeAltitude_, int cruiseAltitude_, int distanceToDestination_,
                                       int distanceFromOrigin_, bool stall_, bool grounded_,
                                       float maxAltitude_, bool isPause_, int landingDistance,
                                       int groundAltitude_)
{
    planeAltitude = planeAltitude_;
    cruiseAltitude = float(cruiseAltitude_);
    distanceToDestination = distanceToDestination_;
    distanceFromOrigin = distanceFromOrigin_;
    stall = stall_;
    grounded = grounded_;
    maxAltitude = maxAltitude_;
    isPause = isPause_;
    minDistanceFromAirports = landingDistance;
    groundAltitude = groundAltitude_;
    // Any feed revives a stopped computer, so the caller has to cease feeding for StopComputer to
    // last.
    stop = false;
}

void PlaneComputer::StopComputer()
{
    // Repeated calls return here, so the interface is searched for only on the first call after a
    // feed.
    if (stop)
        return;
    if (InGameInterface* display = Display()) {
        display->StopBlinking(ClippingType::AltitudeTextBlinking);
        display->StopBlinking(ClippingType::GroundTextBlinking);
    }
    stop = true;
}

void PlaneComputer::OnDestroy()
{
    if (InGameInterface* display = Display()) {
        display->StopBlinking(ClippingType::AltitudeTextBlinking);
        display->StopBlinking(ClippingType::GroundTextBlinking);
    }
    StopAllRoutines();
}

InGameInterface* PlaneComputer::Display() const
{
    // Looked up anew on each call and not cached, so no pointer outlives the interface; the result
    // can be null, and callers test it.
    return world().FindObjectOfType<InGameInterface>();
}

bool PlaneComputer::IsWatching() const
{
    // The controller feeds the computer only while the flight runs, so the fed flag alone never
    // learns of a pause: ask the flight itself as well.
    const LevelManager* level = LevelManager::InstanceOrNull();
    const bool flightPaused = level && level->IsPaused();
    return !grounded && !isPause && !flightPaused && !stop;
}

void PlaneComputer::Warn(const std::string& text, int priority, bool altitudeSound)
{
    InGameInterface::TriggerShowTextEvent(
        text, priority, altitudeSound ? SoundNames::WarningAltitude : SoundNames::WarningNormal, kNoStars);
}

Routine PlaneComputer::CheckMinMaxAltitude()
{
    for (;;) {
        co_await Seconds(kMinMaxPeriod);
        // A skipped check neither starts nor stops blinking; the readouts stay as they were until
        // a later check, StopComputer or OnDestroy.
        if (!IsWatching())
            continue;
        InGameInterface* display = Display();
        // Flying low is accepted near both airports: within the landing distance of the
        // destination and up to 30 km (twice 15) from the origin. All three conditions must hold
        // for a warning.
        const bool low = groundAltitude < altitudeMargin && minDistanceFromAirports < distanceToDestination &&
                         2 * minDistanceToOrigin < float(distanceFromOrigin);
        if (low) {
            Log::Info("Low Altitude Warning");
            Warn(LowAltitudeText(), kAltitudePriority, true);
            if (display)
                display->StartBlinking(ClippingType::GroundTextBlinking, true);
        } else if (display) {
            display->StopBlinking(ClippingType::GroundTextBlinking);
        }
        // With a ceiling of 12000 and the margin of 1000, the warning begins at 13001. It is
        // tested apart from the low warning, and each has its own blinking readout.
        if (maxAltitude + float(altitudeMargin) < float(planeAltitude)) {
            Log::Info("High Altitude Warning {} {}", planeAltitude, maxAltitude);
            Warn(TextLoaderManager::GetText(TextIds::HighAltitude), kAltitudePriority, true);
            if (display)
                display->StartBlinking(ClippingType::AltitudeTextBlinking, true);
        } else if (display) {
            display->StopBlinking(ClippingType::AltitudeTextBlinking);
        }
    }
}

Routine PlaneComputer::CheckCruiseAltitude()
{
    // Local to the routine, so restarting the checks also restarts the count.
    int warnings = 0;
    for (;;) {
        // Climb and approach are left out: the aircraft must be more than 15 km from the origin
        // and farther from the destination than the landing distance.
        const bool enRoute = minDistanceFromAirports < distanceToDestination &&
                             minDistanceToOrigin < float(distanceFromOrigin);
        if (IsWatching() && enRoute) {
            // A new cruise altitude from the feed grants two fresh free warnings.
            if (cruiseAltitude != oldCruiseAltitude) {
                oldCruiseAltitude = cruiseAltitude;
                warnings = 0;
            }
            const float shown = float(planeAltitude);
            // For a cruise altitude of 5000, heights from 4000 to 6000 pass, both ends included.
            if (shown < cruiseAltitude - float(altitudeMargin) ||
                shown > cruiseAltitude + float(altitudeMargin)) {
                const int asked = GeneralFunctions::GetAltitude(cruiseAltitude) / kShownStep * kShownStep;
                std::string text = TextLoaderManager::GetText(TextIds::PleaseReach) + " " +
                                   std::to_string(asked) + GeneralFunctions::GetAltitudeUnit();
                // Counts 0 and 1 give plain warnings; from the third on, the count stays at 2 and
                // each warning is red, names the penalty and has the higher priority.
                if (warnings < kFreeWarnings) {
                    ++warnings;
                    Warn(text, kCruisePriority, false);
                } else {
                    XPManager* xp = XPManager::InstanceOrNull();
                    // Without an XPManager the text shows a penalty of 0.
                    const int penalty = xp ? xp->XPPenalty() : 0;
                    Warn(GeneralFunctions::ColoredText(fmt::format("{}      -{}xp", text, penalty), kRed),
                         kPenaltyPriority, false);
                }
            }
        }
        // The wait comes after the check, so a skipped check also costs the full 30 seconds before
        // the next one.
        co_await Seconds(kCruisePeriod);
    }
}

Routine PlaneComputer::CheckStallSpeed()
{
    for (;;) {
        co_await Seconds(kStallPeriod);
        // Repeats each second for as long as the fed stall flag holds.
        if (stall && IsWatching())
            Warn(GeneralFunctions::ColoredText(TextLoaderManager::GetText(TextIds::StallSpeed), kRed),
                 kStallPriority, true);
    }
}

} // namespace vt
