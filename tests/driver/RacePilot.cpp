#include "driver/RacePilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "engine/host/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/multiplayer/MultiplayerInGameInterface.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace vt::drive {

namespace {

constexpr double kDefaultLimit = 600; // seconds of game time

// ---- how the racer flies; scene units are 10 m across and 3 m in height ----
constexpr double kUnitsPerKmh = 1 / 36.0;
constexpr double kGearUpMetres = 30;  // above the ground after lift-off
constexpr double kMinimumMetres = 90; // never lower than this between the fields
constexpr double kMaxBankDegrees = 35;
constexpr double kRingPassed = 30;       // units: a ring this near, or behind, is flown through
constexpr double kTouchdownBefore = 130; // units before the finish point, on the runway
constexpr double kGearDownUnits = 260;   // before the touchdown
constexpr double kGlideSlopeDegrees = 3;
constexpr double kFinalLookahead = 400; // units along the centre line in the air
constexpr double kFlareUnits = 1.8;     // height above the runway at which the flare begins
constexpr double kRunwayLookahead = 30; // units along the centre line on the ground
constexpr double kRolloutSlowKmh = 40;  // over the finish point, slow enough to be seen there
constexpr double kBraking = 3;          // units a second squared that the racer plans to brake
constexpr double kTaxiKmh = 30;         // back to the finish point, when it went by
constexpr double kTaxiSlowKmh = 12;     // the last units onto it
constexpr double kSlowDown = 2.5;       // units a second squared that the racer plans to lose

enum class Phase { Waiting, TakeOffRoll, Course, Final, Flare, Rollout, Taxi };

const char* PhaseName(Phase p)
{
    switch (p) {
    case Phase::Waiting: return "waiting for the start";
    case Phase::TakeOffRoll: return "taking off";
    case Phase::Course: return "flying the course";
    case Phase::Final: return "on the final";
    case Phase::Flare: return "flaring";
    case Phase::Rollout: return "rolling out";
    case Phase::Taxi: return "taxiing onto the finish";
    }
    return "";
}

/// What the racer has in view this frame.
struct Sight {
    MultiplayerLevelManager* race = nullptr;
    PlaneEngine* engine = nullptr;
    bool running = false; // "GO!" was shown and the race is not paused
    Vec3 position{0}, forward{0, 0, 1};
    double speedKmh = 0, groundKmh = 0;
    double heightMetres = 0; // above whatever lies below
    double bankDegrees = 0;  // right wing down positive
    bool grounded = false, gearDown = false;
    InputProperties controls;
    double radarBearing = 0, radarUnits = 0;
    bool finishSeen = false;
    Vec3 finish{0}, runway{1, 0, 0}; // the finish gate and its runway's direction
    std::vector<Vec3> rings;         // in the course's order
};

class RacePilot {
public:
    explicit RacePilot(Driver& driver) : d(driver), hands(driver) {}

    bool Fly(const std::string& name, double limit, std::string& failure);
    /// Flies on for that many seconds of game time, keys held as they were, and stops there.
    bool FlyFor(double seconds, std::string& failure);
    /// The race this pilot flies in, so that a later span goes on with the same pilot.
    Handle<MultiplayerLevelManager> race;

private:
    Driver& d;
    PilotHands hands;
    World& world() { return d.world(); }

    Sight Look();

    void Decide(const Sight& s);
    void TakeOff(const Sight& s);
    void Course(const Sight& s);
    void Final(const Sight& s);
    void Rollout(const Sight& s);
    void HoldHeight(double targetUnits, double currentUnits, double slopeUnits);
    void HoldAirSpeed(const Sight& s, double kmh);
    void HoldGroundSpeed(const Sight& s, double kmh);
    void Bank(const Sight& s, double bearingDegrees);
    void Steer(double bearingDegrees) { rudder = std::clamp(bearingDegrees / 25, -1.0, 1.0); }
    /// The runway's direction that lands towards the finish point from where the aircraft is.
    Vec3 LandingDirection(const Sight& s) const;
    double LandingKmh(const Sight& s) const
    {
        return PlanesCharacteristics::Get(s.race->selectedPlane).landingSpeed;
    }

    void Act(const Sight& s);
    void Trace(const Sight& s);

    Phase phase = Phase::Waiting;
    double throttle = 0, pitch = 0, roll = 0, rudder = 0;
    bool brake = false;
    double lastHeight = 0, climbRate = 0, lastTime = -1; // units and units a second
    size_t ringIndex = 0;
    Vec3 startHeading{0};
    Vec3 landing{0};
    double lastTrace = -1;
    bool trace = std::getenv("VANTOR_PILOT_TRACE") != nullptr;
    double spanEnds = -1; // game time at which a span of `FlyFor` ends
};

// ---------------------------------------------------------------------------------------------
// Seeing

Sight RacePilot::Look()
{
    Sight s;
    s.race = MultiplayerLevelManager::InstanceOrNull();
    if (!s.race || !s.race->initialized)
        return s;
    s.engine = s.race->planeEngine.Get();
    if (!s.engine)
        return s;
    s.running = s.race->raceStarted && !s.race->isPaused;
    Transform& t = s.engine->transform();
    s.position = t.position();
    s.forward = t.forward();
    s.speedKmh = s.engine->GetForwardSpeed();
    s.groundKmh = s.engine->GetHorizontalSpeed();
    s.heightMetres = s.engine->GetAltitide();
    s.bankDegrees = s.engine->GetRotationZ();
    s.grounded = s.engine->OneWheelGrounded();
    s.gearDown = s.engine->GetLandingGearStatus();
    s.controls = s.race->inputProperties;
    if (MultiplayerInGameInterface* display = s.race->inGameInterface.Get())
        if (MultiplayerRadarManager* radar = display->radarManager.Get())
            if (Object* holder = radar->airportHolder.Get()) {
                // The finish's icon sits on a holder turned against the bearing.
                double z = holder->transform.localEulerAngles().z;
                s.radarBearing = -std::remainder(z, 360.0);
                s.radarUnits = radar->distanceToDestination;
            }
    if (Object* gate = world().Find("FinishPoint")) {
        s.finishSeen = true;
        s.finish = gate->transform.position();
        s.runway = glm::normalize(Flat(gate->transform.forward()));
    }
    if (Object* holder = world().Find("CourseRings"))
        for (Transform* ring : holder->transform.Children())
            s.rings.push_back(ring->position());
    return s;
}

// ---------------------------------------------------------------------------------------------
// Deciding

void RacePilot::Decide(const Sight& s)
{
    throttle = s.controls.accelerationPercent;
    pitch = roll = rudder = 0;
    brake = false;
    if (phase == Phase::Waiting) {
        startHeading = Flat(s.forward);
        phase = Phase::TakeOffRoll;
    }
    switch (phase) {
    case Phase::Waiting:
    case Phase::TakeOffRoll:
        if (!s.grounded && s.heightMetres > 3) {
            phase = Phase::Course;
            Course(s);
        } else {
            TakeOff(s);
        }
        return;
    case Phase::Course: Course(s); return;
    case Phase::Final:
    case Phase::Flare: Final(s); return;
    case Phase::Rollout:
    case Phase::Taxi: Rollout(s); return;
    }
}

void RacePilot::TakeOff(const Sight& s)
{
    // Full power straight down the runway; the nose comes up just short of the landing speed.
    throttle = 1;
    Steer(BearingTo(s.forward, startHeading));
    if (s.speedKmh > LandingKmh(s) * 0.9)
        pitch = 0.6;
}

Vec3 RacePilot::LandingDirection(const Sight& s) const
{
    return glm::dot(s.finish - s.position, s.runway) >= 0 ? s.runway : -s.runway;
}

void RacePilot::Course(const Sight& s)
{
    if (s.gearDown && s.heightMetres > kGearUpMetres && climbRate > 0)
        hands.Click(kGearKey);
    // Through the rings in their order; a ring passed close by or left behind is done.
    while (ringIndex < s.rings.size()) {
        Vec3 to = s.rings[ringIndex] - s.position;
        if (glm::length(to) < kRingPassed || glm::dot(Flat(to), Flat(s.forward)) < 0)
            ++ringIndex;
        else
            break;
    }
    const double landingKmh = LandingKmh(s);
    // The way left to the touchdown, for the speed the racer may still carry.
    const Vec3 dir = LandingDirection(s);
    const Vec3 touchdown = s.finish - dir * kTouchdownBefore;
    double left = FlatDistance(touchdown, s.position);
    Vec3 aim;
    double aimHeight;
    if (ringIndex < s.rings.size()) {
        aim = s.rings[ringIndex];
        aimHeight = aim.y; // the rings lie on the way: the straight line's length will do
    } else {
        // The rings are behind: onto the glide slope.
        phase = Phase::Final;
        Final(s);
        return;
    }
    const double approachUnits = landingKmh * 1.2 * kUnitsPerKmh;
    const double mayCarry = std::sqrt(approachUnits * approachUnits + 2 * kSlowDown * left) / kUnitsPerKmh;
    HoldAirSpeed(s, mayCarry);
    if (s.heightMetres < 10 && climbRate < 1)
        roll = std::clamp(-s.bankDegrees / 35, -1.0, 1.0); // wings level until clear of the ground
    else
        Bank(s, BearingTo(s.forward, aim - s.position));
    const double distance = std::max(FlatDistance(aim, s.position), 1.0);
    const double groundUnits = std::max(1.0, s.speedKmh * kUnitsPerKmh);
    double slope = (aimHeight - s.position.y) / distance * groundUnits;
    HoldHeight(aimHeight, s.position.y, std::clamp(slope, -8.0, 8.0));
    // Over high ground the height below comes first.
    if (s.heightMetres < kMinimumMetres && FlatDistance(s.position, s.finish) > 600 &&
        FlatDistance(s.position, s.rings.front()) > 200 && !s.grounded && ringIndex > 0)
        pitch = std::max(pitch, 0.4);
    if (s.heightMetres < 15 && !s.grounded)
        pitch = std::max(pitch, 0.35);
}

void RacePilot::Final(const Sight& s)
{
    if (glm::length(landing) < 0.5)
        landing = LandingDirection(s);
    const Vec3 dir = landing;
    const Vec3 touchdown = s.finish - dir * kTouchdownBefore;
    const double along = glm::dot(s.position - touchdown, dir); // negative before the touchdown
    const double above = s.position.y - touchdown.y;
    const double slope = std::tan(kGlideSlopeDegrees * Mathf::Deg2Rad);
    const double landingKmh = LandingKmh(s);
    // The gear is the big brake: down late, so that the way in is flown fast.
    const bool late = along > -kGearDownUnits;
    if (!s.gearDown && late)
        hands.Click(kGearKey);
    if (s.grounded) {
        phase = Phase::Rollout;
        Rollout(s);
        return;
    }
    // Along the centre line a little ahead, the nearer the lower.
    const double lookahead = std::clamp(s.speedKmh * kUnitsPerKmh * 8, 80.0, kFinalLookahead);
    const Vec3 aim = touchdown + dir * (along + lookahead);
    if (phase == Phase::Final) {
        Bank(s, BearingTo(s.forward, aim - s.position));
        HoldAirSpeed(s, landingKmh * (late ? 1.1 : 2.5));
        const double groundUnits = s.speedKmh * kUnitsPerKmh;
        HoldHeight(std::max(-along, 0.0) * slope, above, along < 0 ? -groundUnits * slope : -1.0);
        if (above < kFlareUnits || (along > -40 && above < kFlareUnits * 2))
            phase = Phase::Flare;
        return;
    }
    // The flare: wings level, power off, a gentle sink.
    Bank(s, BearingTo(s.forward, aim - s.position) * 0.5);
    throttle = 0.46;
    HoldHeight(0, above, -1.2);
}

void RacePilot::Rollout(const Sight& s)
{
    const Vec3 dir = glm::length(landing) > 0.5 ? landing : LandingDirection(s);
    const double toFinish = glm::dot(s.finish - s.position, dir); // along the runway
    const double off = FlatDistance(s.position, s.finish);
    if (phase == Phase::Rollout && (toFinish < -1 || s.groundKmh < kTaxiSlowKmh))
        phase = Phase::Taxi;
    if (phase == Phase::Rollout) {
        // Down the centre line, slowing so as to cross the finish point at a roll.
        const double ahead = glm::dot(s.position - s.finish, dir);
        Vec3 aim = s.finish + dir * std::min(ahead + kRunwayLookahead, 0.0);
        if (toFinish < kRunwayLookahead)
            aim = s.finish + dir * (ahead + kRunwayLookahead);
        Steer(BearingTo(s.forward, aim - s.position));
        // As fast as the brakes allow for crossing the point at a roll.
        const double slow = kRolloutSlowKmh * kUnitsPerKmh;
        HoldGroundSpeed(s, std::sqrt(slow * slow + 2 * kBraking * std::max(toFinish, 0.0)) / kUnitsPerKmh);
        return;
    }
    // Onto the point itself, slowly, turning back if it went by.
    Steer(BearingTo(s.forward, s.finish - s.position));
    HoldGroundSpeed(s, off < 10 ? kTaxiSlowKmh : kTaxiKmh);
}

void RacePilot::HoldGroundSpeed(const Sight& s, double kmh)
{
    // The taxi band of the lever drives the wheels: below 0.45.
    throttle = std::clamp(0.2 + (kmh - s.groundKmh) * 0.012, 0.12, 0.42);
    brake = s.groundKmh > kmh + 6;
    if (brake)
        throttle = 0.12;
}

void RacePilot::HoldAirSpeed(const Sight& s, double kmh)
{
    throttle = std::clamp(0.55 + (kmh - s.speedKmh) * 0.01, 0.46, 1.0);
    // The air brakes, when the lever alone would be too slow.
    brake = s.speedKmh > kmh * 1.08 + 15;
}

void RacePilot::Bank(const Sight& s, double bearingDegrees)
{
    double bank = std::clamp(bearingDegrees * 1.2, -kMaxBankDegrees, kMaxBankDegrees);
    roll = std::clamp(bank / 35 + (bank - s.bankDegrees) * 0.01, -1.0, 1.0);
}

void RacePilot::HoldHeight(double targetUnits, double currentUnits, double slopeUnits)
{
    double wantedRate = std::clamp((targetUnits - currentUnits) * 0.4, -25.0, 10.0) + slopeUnits;
    pitch = std::clamp(0.05 + (wantedRate - climbRate) * 0.15, -0.7, 0.8);
}

// ---------------------------------------------------------------------------------------------
// The hands

void RacePilot::Act(const Sight& s)
{
    hands.Clear();
    hands.Chase(kThrottleKeys, s.controls.accelerationPercent, throttle, 0.02);
    hands.Chase(kPitchKeys, s.controls.rotationX, pitch, 0.04);
    hands.Chase(kRollKeys, s.controls.rotationZ, roll, 0.04);
    hands.Chase(kRudderKeys, s.controls.rotationY, rudder, 0.05);
    hands.Hold(kBrakeKey, brake);
}

void RacePilot::Trace(const Sight& s)
{
    double now = world().time.unscaledTime;
    if (!trace || now - lastTrace < 1)
        return;
    lastTrace = now;
    std::fprintf(
        stderr,
        "racer %7.1fs %-22s speed %4.0f height %5.0f y %6.1f climb %5.1f bank %5.1f | radar %6.1f %6.0f "
        "ring %zu | thr %.2f/%.2f pitch %.2f/%.2f roll %.2f/%.2f yaw %.2f/%.2f%s%s\n",
        now, PhaseName(phase), s.speedKmh, s.heightMetres, s.position.y, climbRate, s.bankDegrees,
        s.radarBearing, s.radarUnits, ringIndex, s.controls.accelerationPercent, throttle,
        s.controls.rotationX, pitch, s.controls.rotationZ, roll, s.controls.rotationY, rudder,
        brake ? " brake" : "", s.gearDown ? " gear" : "");
}

bool RacePilot::FlyFor(double seconds, std::string& failure)
{
    spanEnds = world().time.unscaledTime + seconds;
    bool flown = Fly("", seconds + 1, failure);
    spanEnds = -1;
    return flown;
}

bool RacePilot::Fly(const std::string& name, double limit, std::string& failure)
{
    const double start = world().time.unscaledTime;
    for (;;) {
        if (spanEnds >= 0 ? world().time.unscaledTime >= spanEnds : d.Ready(name))
            return true;
        if (world().time.unscaledTime - start > limit || d.app().quitting()) {
            Sight s = Look();
            failure =
                fmt::format("{} did not appear within {} seconds; the racer was {} at {:.0f} km/h, {:.0f} m "
                            "above the ground, {:.0f} units from the finish",
                            name, limit, PhaseName(phase), s.speedKmh, s.heightMetres, s.radarUnits);
            return false;
        }
        const std::string popup = OpenPopupName();
        if (!popup.empty() && popup != name) {
            hands.ReleaseAll();
            failure = fmt::format("{} is open; the racer was {}", popup, PhaseName(phase));
            return false;
        }
        Sight s = Look();
        if (s.running && s.engine && s.finishSeen) {
            double now = world().time.unscaledTime;
            if (lastTime >= 0 && now > lastTime)
                climbRate += ((s.position.y - lastHeight) / (now - lastTime) - climbRate) * 0.15;
            lastHeight = s.position.y;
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

} // namespace

void RegisterRacePilot()
{
    // "racepilot for SECONDS" flies a span and leaves the keys as they are, so that pictures can be
    // taken on the way; the next span goes on with the same pilot while the same race lasts.
    // A pilot still held at the end of the script stays reachable here: it lets go of no keys
    // once the game is gone.
    static RacePilot* span = nullptr;
    Driver::Register("racepilot",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         const bool until = w.size() >= 3 && w.size() <= 4 && w[1] == "until";
                         const bool forSpan = w.size() == 3 && w[1] == "for";
                         if (!until && !forSpan) {
                             f = "usage: racepilot until NAME [SECONDS] | racepilot for SECONDS";
                             return false;
                         }
                         double limit = kDefaultLimit;
                         if (forSpan || w.size() == 4) {
                             const std::string& figure = w.back();
                             if (!ParseAmount(figure, limit) || limit <= 0) {
                                 f = "'" + figure + "' is not a number of seconds";
                                 return false;
                             }
                         }
                         MultiplayerLevelManager* race = MultiplayerLevelManager::InstanceOrNull();
                         if (span && span->race.Get() != race) {
                             delete span;
                             span = nullptr;
                         }
                         if (forSpan) {
                             if (!span) {
                                 span = new RacePilot(d);
                                 span->race = race;
                             }
                             return span->FlyFor(limit, f);
                         }
                         std::unique_ptr<RacePilot> pilot(std::exchange(span, nullptr));
                         if (!pilot)
                             pilot = std::make_unique<RacePilot>(d);
                         return pilot->Fly(w[2], limit, f);
                     });
}

} // namespace vt::drive
