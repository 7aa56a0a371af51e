#include "driver/PilotCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "driver/PilotLedger.h"
#include "engine/host/App.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/controls/GenericInput.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/missions/ControlTower.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/RadarManager.h"
#include "game/missions/ServicesPoints.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::drive {

namespace {

constexpr double kDefaultLimit = 3600; // seconds of game time

// ---- how the pilot flies; scene units are 10 m across and 3 m in height ----
constexpr double kMetresPerUnitUp = 3;
constexpr double kTaxiKmh = 32;         // along the guide line
constexpr double kTaxiSlowKmh = 14;     // the last stretch before a marker, and turns
constexpr double kTaxiLookahead = 7;    // units along the guide line
constexpr double kMarkerSlowDown = 18;  // units from the end of the guide line
constexpr double kLineUpDegrees = 8;    // heading error at which the take-off roll may start
constexpr double kRunwayLookahead = 45; // units along the centre line on the ground
constexpr double kGearUpMetres = 300;   // above the ground after lift-off, unless the lamp asks first
constexpr double kGearDownUnits = 600;  // before the touchdown marker, unless the lamp asks first
constexpr double kDefaultCruiseMetres = 3000;
constexpr double kMinClearanceMetres = 600; // above the ground below, on the way
constexpr double kMaxBankDegrees = 30;
constexpr double kFullBankSpeeds = 2.5; // times the landing speed up to which the pilot banks fully
constexpr double kBankSlack = 4;        // degrees past the bank wanted before the stick pushes back
constexpr double kMaxClimbDegrees = 10; // the steepest path the pilot climbs on
// The pitch stick loses its hold as the speed nears the top speed, and a fast aircraft low over
// rising ground needs it: near the ground and in the climb the pilot keeps below this share of
// the top speed, and below this speed.
constexpr double kLowTopSpeedShare = 0.55;
constexpr double kLowMaxKmh = 1300;
constexpr double kCruiseTopSpeedShare = 0.85;
constexpr double kLowMetres = 2000;        // above the ground: "low"
constexpr double kLowThrottleMetres = 300; // above the ground: the lever may go below the taxi band
constexpr double kMuchTooFast = 2.5;       // times the landing speed
// Up to this many times the landing speed the pitch stick keeps its gains; beyond, they fall with
// the square of the speed.
constexpr double kFullStickSpeeds = 1.5;
// Higher than this over the final approach fix's height, or off the runway's heading by more than
// this, the pilot does not begin the final but goes round: out along the centre line to a point
// this many fixes out, and back to the fix.
constexpr double kFinalTooHighUnits = 120;
constexpr double kFinalHeadingDegrees = 60;
constexpr double kGoAroundFixes = 3;
// On the approach the pilot flies fast only while the point it makes for lies within this of the
// nose.
constexpr double kFastTurnDegrees = 45;
// On the final, a go-around when still this high over the touchdown zone, or still airborne this
// far past it.
constexpr double kOverTouchdownUnits = 40;
constexpr double kPastTouchdownUnits = 500;
constexpr double kGlideSlopeDegrees = 3;
constexpr double kFinalFix = 1500;       // units out on the centre line where the final begins
constexpr double kFixReached = 400;      // units
constexpr double kApproachKm = 260;      // radar distance within which the descent may begin
constexpr double kTimeSpeedFromKm = 500; // a bought time speed is worth switching on beyond this
constexpr double kSlowDown = 3000;       // units before the final approach fix: down to approach speed
constexpr double kFlareUnits = 2.5;      // height above the runway at which the flare begins
// On the final: the track back to the centre line turns in by this much per unit of offset, up to
// the most given.
constexpr double kInterceptDegreesPerUnit = 0.6;
constexpr double kMaxInterceptDegrees = 25;
constexpr double kFinalBankDegrees = 20;
constexpr double kFinalPitchGain = 0.12; // stick per unit a second of climb-rate error
constexpr double kFlareBankDegrees = 5;
constexpr double kRingPassed = 60; // units: a ring this near, or behind, is flown through

/// How the flight is to end: normally, nosing into the ground on the way, or landing at the
/// destination with the gear up.
enum class Mode { Normal, Crash, GearUp };

enum class Phase { Taxi, LineUp, TakeOffRoll, Climb, Cruise, Approach, Final, Flare, Rollout, Autoland };

const char* PhaseName(Phase p)
{
    switch (p) {
    case Phase::Taxi: return "taxiing";
    case Phase::LineUp: return "lining up";
    case Phase::TakeOffRoll: return "taking off";
    case Phase::Climb: return "climbing";
    case Phase::Cruise: return "cruising";
    case Phase::Approach: return "on the approach";
    case Phase::Final: return "on the final";
    case Phase::Flare: return "flaring";
    case Phase::Rollout: return "rolling out";
    case Phase::Autoland: return "under autoland";
    }
    return "";
}

double Clamp(double v, double lo, double hi)
{
    return std::clamp(v, lo, hi);
}

/// What the player has in view this frame.
struct Sight {
    LevelManager* level = nullptr;
    PlaneEngine* engine = nullptr;
    GameStatusTracker* status = nullptr;
    bool running = false; // the flight is set up and not paused
    Vec3 position{0}, forward{0, 0, 1};
    double speedKmh = 0, groundKmh = 0;
    double heightMetres = 0; // above whatever lies below
    double seaLevelMetres = 0;
    double bankDegrees = 0; // right wing down positive
    bool grounded = false, allGrounded = false;
    bool gearDown = false, seatBelt = false;
    bool gearLampBlinking = false; // the display asks for the gear to be worked
    // The time-speed button: bought for this flight, and showing its switched-on face.
    bool timeSpeedOwned = false, timeSpeedOn = false;
    InputProperties controls;
    InputOptions scheme = InputOptions::Arrows;
    bool mission = false, atDestination = false;
    double radarBearing = 0, radarKm = 1000;
    std::vector<Vec3> guideLine;
};

class TestPilot {
public:
    TestPilot(Driver& driver, Mode m, bool human = false) : d(driver), hands(driver), mode(m)
    {
        hands.SetHuman(human);
    }

    bool Fly(const std::string& name, double limit, std::string& failure);

private:
    Driver& d;
    PilotHands hands;
    Mode mode;
    World& world() { return d.world(); }

    // ---- seeing ----
    Sight Look();
    const AirportSettings* Airport(const Sight& s, const std::string& name) const;
    Object* Marker(const Sight& s, const std::string& airport, const std::string& marker);
    std::vector<Vec3> ShownServicePoints(const Sight& s);
    /// The rings of the guided landing that show now.
    std::vector<Object*> Rings();

    // ---- deciding ----
    void Decide(const Sight& s);
    void Taxi(const Sight& s);
    void FollowTo(const Sight& s, const std::vector<Vec3>& path);
    void RunwayRoll(const Sight& s, const Vec3& touchdown, const Vec3& along, double throttle);
    void Climb(const Sight& s);
    /// Whether the descent to the destination begins now.
    bool TopOfDescent(const Sight& s);
    /// In the air on the destination's extended centre line, inside the final approach fix and
    /// facing the runway.
    bool OnFinal(const Sight& s);
    void Cruise(const Sight& s);
    void Approach(const Sight& s);
    /// Through the rings one after the other; false once the trail has brought the aircraft onto
    /// the final, where the pilot lands as without the rings.
    bool FollowRings(const Sight& s, const std::vector<Object*>& rings);
    /// Pitches for the climb rate that brings the height to the target; `gain` is stick per unit
    /// a second of climb-rate error.
    void HoldHeight(const Sight& s, double targetHeightUnits, double currentHeightUnits, double slopeUnits,
                    double gain = 0.06);
    void HoldSpeed(const Sight& s, double kmh);
    void Steer(const Sight& s, double bearingDegrees);
    void Bank(const Sight& s, double bearingDegrees);
    /// Banks to the angle given, right wing down positive.
    void BankTo(const Sight& s, double bankDegrees);
    /// Watches the runway slide by: updates the offsets from the centre line and their rates.
    void WatchRunway(const Vec3& touchdown, const Vec3& dir, const Sight& s);
    /// Onto the centre line and along it, crabbing into the wind as the runway's drift shows.
    void TrackCentreLine(const Sight& s, double maxBankDegrees);

    // ---- the hands ----
    void Act(const Sight& s);

    void Trace(const Sight& s);
    void Note(const Sight& s);

    Phase phase = Phase::Taxi;
    double throttle = 0, pitch = 0, roll = 0, rudder = 0;
    bool brake = false;
    // The pilot's estimate of its climb rate, scene units a second, from the height it sees.
    double lastHeight = 0, climbRate = 0, lastTime = -1;
    // The runway as the pilot sees it slide by on the final: where the aircraft lies along the
    // centre line and to its right (units), and how fast each changes (units a second).
    double runwayAlong = 0, runwayRight = 0, runwayTime = -1, alongRate = 0, rightRate = 0;
    bool crashing = false;
    // A bought time speed is switched on once, at cruise height.
    bool timeSpeedWanted = false, timeSpeedUsed = false;
    bool finalStarted = false;
    bool goingAround = false;
    // Out to the point beside the centre line first, on this side of it (1 right, -1 left).
    bool joining = false;
    double joinSide = 1;
    // The trail in the order it is flown, worked out when it appears; a ring flown through may
    // go, the others keep their places in it.
    Handle<Object> ringHolder;
    std::vector<Handle<Object>> ringChain;
    size_t ringIndex = 0;
    // Where the last ring flown through lies from the next one: the rings move with the world,
    // the offset between two of them does not.
    std::optional<Vec3> fromLastRing;
    Vec3 takeOffDirection{0};
    double lastTrace = -1;
    bool trace = std::getenv("VANTOR_PILOT_TRACE") != nullptr;
};

// ---------------------------------------------------------------------------------------------
// Seeing

Sight TestPilot::Look()
{
    Sight s;
    s.level = LevelManager::InstanceOrNull();
    if (GameManager* gm = GameManager::InstanceOrNull())
        s.status = gm->GameStatus();
    if (!s.level || !s.status)
        return s;
    s.engine = s.level->GetPlaneEngine();
    if (!s.engine)
        return s;
    s.running = s.level->initialized && !s.level->IsPaused();
    Transform& t = s.engine->transform();
    s.position = t.position();
    s.forward = t.forward();
    s.speedKmh = s.engine->GetForwardSpeed();
    s.groundKmh = s.engine->GetHorizontalSpeed();
    s.heightMetres = s.engine->GetAltitide();
    if (AsyncLoadManager* streamer = s.level->GetAsyncLoadManager())
        s.seaLevelMetres = (s.position.y - streamer->GetTileHolderPosition().y) * kMetresPerUnitUp;
    s.bankDegrees = s.engine->GetRotationZ();
    s.grounded = s.engine->OneWheelGrounded();
    s.allGrounded = s.engine->AllWheelsGrounded();
    s.gearDown = s.engine->GetLandingGearStatus();
    s.seatBelt = s.engine->GetSeatBeltStatus();
    if (InGameInterface* display = s.level->GetInGameInterface()) {
        s.gearLampBlinking = display->landingGearBlinkingActive;
        s.timeSpeedOwned = display->haveSpeed;
    }
    if (GameTimeManager* clock = s.level->GetGameTimeManager())
        s.timeSpeedOn = clock->IsManual();
    s.controls = s.level->inputProperties;
    if (SettingsManager* settings = GameManager::InstanceOrNull()->Settings())
        s.scheme = settings->SelectedInput();
    s.mission = s.status->ActiveMission();
    s.atDestination = s.mission && s.status->GetCurrentAirport() == s.status->GetDestinationAirport();
    auto* tower = s.level->object().GetComponent<ControlTower>();
    RadarManager* radar = s.level->GetRadarManager();
    if (radar && tower && tower->Initialized()) {
        s.radarBearing = radar->GetAngleToDestination();
        s.radarKm = radar->distanceToDestination;
    } else if (const AirportSettings* to =
                   s.mission ? Airport(s, s.status->GetDestinationAirport()) : nullptr) {
        // Without the tower's route the radar points nowhere: the pilot takes the bearing off
        // the world map, the shorter way round.
        Vec3 aim;
        MapDistance::Wrapped(s.level->GetPlaneWorldPosition(), MapDistance::AirportMapPosition(*to), nullptr,
                             &aim);
        s.radarBearing = BearingTo(s.forward, aim - s.level->GetPlaneWorldPosition());
        s.radarKm = s.level->DistanceToDestinationKm();
    }
    // The guide line is a copy of its template, or made in place when there is none.
    Object* line = world().Find("LineRendererGuidance(Clone)");
    if (!line)
        line = world().Find("LineRendererGuidance");
    if (line)
        if (auto* lr = line->GetComponent<LineRenderer>())
            s.guideLine = lr->useWorldSpace ? lr->positions : lr->WorldPoints(line->transform.localToWorld());
    return s;
}

const AirportSettings* TestPilot::Airport(const Sight& s, const std::string& name) const
{
    return s.level ? s.level->GetAirportsList().Find(name) : nullptr;
}

Object* TestPilot::Marker(const Sight& s, const std::string& airport, const std::string& marker)
{
    const AirportSettings* a = Airport(s, airport);
    return a ? world().Find(marker + "(Clone)_" + a->airportPrefab + "_" + a->airportName) : nullptr;
}

std::vector<Vec3> TestPilot::ShownServicePoints(const Sight& s)
{
    std::vector<Vec3> out;
    const std::string here = s.status ? s.status->GetCurrentAirport() : std::string();
    // The marker that matters: the mission point without a mission, the take-off point on the
    // way out, the mission-complete point at the destination.
    const ServicesPointType wanted = !s.mission        ? ServicesPointType::SelectMission
                                     : s.atDestination ? ServicesPointType::MissionComplete
                                                       : ServicesPointType::TakeOff;
    for (ServicesPoints* p : world().FindObjectsOfType<ServicesPoints>())
        if (p->Shown() && p->CurrentAirport() == here && p->type == wanted)
            out.push_back(p->transform().position());
    return out;
}

std::vector<Object*> TestPilot::Rings()
{
    std::vector<Object*> out;
    if (Object* holder = world().Find("HelpHolder"))
        for (Transform* ring : holder->transform.Children()) {
            const std::string& n = ring->object().name();
            if (ring->object().activeInHierarchy() && (n.rfind("Curve-", 0) == 0 || n.rfind("Line-", 0) == 0))
                out.push_back(&ring->object());
        }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Deciding

void TestPilot::Decide(const Sight& s)
{
    throttle = s.controls.accelerationPercent;
    pitch = roll = rudder = 0;
    brake = false;
    if (s.level->landingType == LandingType::Autoland && phase != Phase::Rollout && phase != Phase::Taxi) {
        phase = s.grounded ? Phase::Taxi : Phase::Autoland;
        if (phase == Phase::Autoland)
            return;
    }
    // The seat belt is fastened before the take-off and whenever its lamp asks for it.
    if (s.mission && !s.seatBelt &&
        (phase == Phase::Taxi || phase == Phase::LineUp || phase == Phase::Approach || phase == Phase::Final))
        hands.Click(kSeatBeltKey);

    switch (phase) {
    case Phase::Taxi:
    case Phase::LineUp:
    case Phase::TakeOffRoll:
        if (!s.grounded) {
            // A flight that starts in the air may start on the final already (a rescue).
            phase = phase == Phase::Taxi && OnFinal(s) ? Phase::Final : Phase::Climb;
            if (phase == Phase::Final)
                Approach(s);
            else
                Climb(s);
            return;
        }
        Taxi(s);
        return;
    case Phase::Climb:
    case Phase::Cruise:
        if (phase == Phase::Climb)
            Climb(s);
        else
            Cruise(s);
        // Once it has begun, the dive goes on to the ground.
        crashing = crashing || (mode == Mode::Crash && s.heightMetres > 300);
        if (crashing) {
            throttle = 1;
            pitch = -1;
        }
        return;
    case Phase::Approach:
    case Phase::Final:
    case Phase::Flare: Approach(s); return;
    case Phase::Rollout: {
        HoldSpeed(s, 0);
        brake = s.groundKmh > 2;
        throttle = 0;
        if (Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle"))
            RunwayRoll(s, last->transform.position(), last->transform.forward(), 0);
        throttle = 0;
        brake = s.groundKmh > 2;
        if (s.groundKmh < kTaxiKmh && (!s.guideLine.empty() || !ShownServicePoints(s).empty()))
            phase = Phase::Taxi;
        else if (s.groundKmh < kTaxiKmh)
            // Slowed down with nothing yet to follow: taxi on along the runway until the guide
            // line shows the way.
            if (Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle")) {
                RunwayRoll(s, last->transform.position(), last->transform.forward(), 0);
                HoldSpeed(s, kTaxiSlowKmh);
            }
        return;
    }
    case Phase::Autoland: return;
    }
}

void TestPilot::Taxi(const Sight& s)
{
    // Cleared for take-off at the take-off point; with no line and no marker to follow the
    // pilot makes for the runway.
    const bool readyForTakeOff =
        s.mission && !s.atDestination &&
        (s.level->ReadyForTakeOff() || (s.guideLine.empty() && ShownServicePoints(s).empty()));
    if (phase == Phase::Taxi && readyForTakeOff)
        phase = Phase::LineUp;
    if (phase == Phase::Taxi) {
        if (!s.guideLine.empty()) {
            FollowTo(s, s.guideLine);
            return;
        }
        std::vector<Vec3> points = ShownServicePoints(s);
        if (!points.empty()) {
            std::sort(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
                return FlatDistance(a, s.position) < FlatDistance(b, s.position);
            });
            FollowTo(s, {s.position, points.front()});
            return;
        }
        // Nothing to taxi to: stand still.
        throttle = 0;
        brake = s.groundKmh > 1;
        return;
    }
    Object* last = Marker(s, s.status->GetCurrentAirport(), "LastCircle");
    if (!last) {
        throttle = 0;
        brake = true;
        return;
    }
    const Vec3 touchdown = last->transform.position();
    const Vec3 runway = glm::normalize(Flat(last->transform.forward()));
    if (glm::length(takeOffDirection) < 0.5) {
        // The touchdown zone lies near the approach end: the longer run is away from it.
        takeOffDirection = glm::dot(s.position - touchdown, runway) < 0 ? runway : -runway;
    }
    const double error = BearingTo(s.forward, takeOffDirection);
    if (phase == Phase::LineUp && std::abs(error) < kLineUpDegrees)
        phase = Phase::TakeOffRoll;
    RunwayRoll(s, touchdown, takeOffDirection, phase == Phase::TakeOffRoll ? 1.0 : -1.0);
    if (phase == Phase::TakeOffRoll) {
        const double rotate = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed * 0.9;
        if (s.speedKmh > rotate)
            pitch = 0.6;
    }
}

void TestPilot::FollowTo(const Sight& s, const std::vector<Vec3>& path)
{
    // The nearest point of the line, then a point a little farther along it.
    size_t best = 0;
    double bestDistance = 1e18, bestT = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec3 a = Flat(path[i]), b = Flat(path[i + 1]), p = Flat(s.position);
        Vec3 ab = b - a;
        double len2 = glm::dot(ab, ab);
        double t = len2 > 0 ? Clamp(glm::dot(p - a, ab) / len2, 0, 1) : 0;
        double dist = glm::length(a + ab * t - p);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = i;
            bestT = t;
        }
    }
    Vec3 aim = path.back();
    double left = kTaxiLookahead;
    double toEnd = 0;
    if (path.size() >= 2) {
        Vec3 from = path[best] + (path[best + 1] - path[best]) * bestT;
        bool found = false;
        for (size_t i = best; i + 1 < path.size(); ++i) {
            Vec3 a = i == best ? from : path[i];
            double len = FlatDistance(path[i + 1], a);
            if (!found && len >= left) {
                aim = a + (path[i + 1] - a) * (left / len);
                found = true;
            } else if (!found) {
                left -= len;
            }
            toEnd += len;
        }
    } else {
        toEnd = FlatDistance(aim, s.position);
    }
    const double error = BearingTo(s.forward, aim - s.position);
    double speed = toEnd < kMarkerSlowDown || std::abs(error) > 35 ? kTaxiSlowKmh : kTaxiKmh;
    HoldSpeed(s, speed);
    Steer(s, error);
}

void TestPilot::RunwayRoll(const Sight& s, const Vec3& touchdown, const Vec3& along, double power)
{
    Vec3 dir = glm::normalize(Flat(along));
    double ahead = glm::dot(s.position - touchdown, dir);
    Vec3 aim = touchdown + dir * (ahead + kRunwayLookahead);
    double error = BearingTo(s.forward, aim - s.position);
    if (power < 0) {
        // Lining up: turn onto the centre line slowly.
        HoldSpeed(s, kTaxiSlowKmh);
        error = BearingTo(s.forward, dir) * 0.5 + error * 0.5;
    } else {
        throttle = power;
    }
    Steer(s, error);
}

void TestPilot::HoldSpeed(const Sight& s, double kmh)
{
    if (kmh <= 0) {
        throttle = 0;
        return;
    }
    if (s.grounded) {
        // The taxi band of the lever drives the wheels: below 0.45.
        double t = Clamp(0.2 + (kmh - s.groundKmh) * 0.012, 0.12, 0.42);
        throttle = t;
        brake = s.groundKmh > kmh + 8;
        if (brake)
            throttle = 0;
        return;
    }
    // On the way the lever may go below the taxi band, which a fast aircraft needs to fly slowly
    // (near the ground the lift may not carry it up any faster), and to slow down from a fast
    // cruise for the approach; low, and on the final, it stays above it, where a touchdown would
    // find it. (Slower than that the approach takes long: the world slows down near the end.)
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const bool high = s.heightMetres > kLowThrottleMetres;
    const bool onTheWay = phase == Phase::Climb || (phase == Phase::Cruise && high) ||
                          (phase == Phase::Approach && high && s.speedKmh > landing * kMuchTooFast);
    throttle = Clamp(0.55 + (kmh - s.speedKmh) * 0.01, onTheWay ? 0.2 : 0.46, 1.0);
}

void TestPilot::Steer(const Sight& s, double bearingDegrees)
{
    (void)s;
    rudder = Clamp(bearingDegrees / 25, -1, 1);
}

void TestPilot::Bank(const Sight& s, double bearingDegrees)
{
    // The roll quickens with the speed: well above the approach speed the pilot banks less.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double most =
        kMaxBankDegrees * Clamp(kFullBankSpeeds * landing / std::max(s.speedKmh, 1.0), 0.5, 1);
    BankTo(s, Clamp(bearingDegrees * 1.2, -most, most));
}

void TestPilot::BankTo(const Sight& s, double bank)
{
    // The stick sets the bank the aircraft rolls to, 35 degrees at full stick, and the roll grows
    // with the speed. A stick eased back toward the middle keeps rolling the aircraft its way
    // until it is there: so the pilot holds the stick at the bank wanted, and once past it by more
    // than a little pushes the other way rather than easing off, gently at speed.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double gentle = Clamp(landing / std::max(s.speedKmh, 1.0), 0.25, 1);
    const double over = s.bankDegrees - bank; // positive: too far to the right
    if (over > kBankSlack)
        roll = Clamp(std::min(bank, 0.0) / 35 - (over - kBankSlack) / 15 * gentle, -1, 0);
    else if (over < -kBankSlack)
        roll = Clamp(std::max(bank, 0.0) / 35 + (-over - kBankSlack) / 15 * gentle, 0, 1);
    else
        roll = Clamp(bank / 35, -1, 1);
}

void TestPilot::WatchRunway(const Vec3& touchdown, const Vec3& dir, const Sight& s)
{
    const Vec3 off = Flat(s.position - touchdown);
    const double along = glm::dot(off, dir), right = glm::dot(off, glm::cross(V3::Up, dir));
    const double now = world().time.unscaledTime;
    if (runwayTime >= 0 && now > runwayTime && now - runwayTime < 1) {
        const double dt = now - runwayTime;
        alongRate += ((along - runwayAlong) / dt - alongRate) * 0.2;
        rightRate += ((right - runwayRight) / dt - rightRate) * 0.2;
    } else {
        alongRate = rightRate = 0;
    }
    runwayAlong = along;
    runwayRight = right;
    runwayTime = now;
}

void TestPilot::TrackCentreLine(const Sight& s, double maxBankDegrees)
{
    // The track wanted: back toward the centre line at an angle that grows with the offset; the
    // track flown: how the runway drifts across the view.
    const double wanted =
        Clamp(-runwayRight * kInterceptDegreesPerUnit, -kMaxInterceptDegrees, kMaxInterceptDegrees);
    const double flown = alongRate > 1 ? std::atan2(rightRate, alongRate) * Mathf::Rad2Deg : 0;
    BankTo(s, Clamp((wanted - flown) * 1.5, -maxBankDegrees, maxBankDegrees));
}

void TestPilot::HoldHeight(const Sight& s, double targetUnits, double currentUnits, double slopeUnits,
                           double gain)
{
    // Up or down no steeper than the path allows at this speed (scene units are 10 m across and
    // 3 m up, the speed is km/h).
    const double steepest = s.speedKmh / 3.6 * std::tan(kMaxClimbDegrees * Mathf::Deg2Rad) / kMetresPerUnitUp;
    double wantedRate =
        Clamp((targetUnits - currentUnits) * 0.3, -std::max(25.0, steepest), std::max(10.0, steepest)) +
        slopeUnits;
    // The wings lift with the square of the speed: well above the approach speed a small touch
    // of the stick does what a full one does there.
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const double share = kFullStickSpeeds * landing / std::max(s.speedKmh, 1.0);
    const double authority = Clamp(share * share, 0.04, 1);
    pitch = Clamp(0.05 + (wantedRate - climbRate) * gain * authority, -0.7, 0.8);
}

/// The fastest the pilot flies here: a share of the top speed, and near the ground no faster than
/// the pitch stick keeps its hold.
double TopSpeedHere(const Sight& s, double share)
{
    const double top = PlanesCharacteristics::Get(s.level->selectedPlane).topSpeed;
    if (s.heightMetres < kLowMetres)
        return std::min(top * kLowTopSpeedShare, kLowMaxKmh);
    return top * share;
}

/// The tower's cruise altitude, but never so low over high ground that the ground comes near.
double CruiseMetres(const Sight& s)
{
    double metres = kDefaultCruiseMetres;
    if (auto* tower = s.level->object().GetComponent<ControlTower>())
        if (tower->Initialized() && tower->GetCruiseAltitude() > 0)
            metres = tower->GetCruiseAltitude();
    return std::max(metres, s.seaLevelMetres - s.heightMetres + kMinClearanceMetres);
}

bool TestPilot::TopOfDescent(const Sight& s)
{
    if (s.radarKm >= kApproachKm)
        return false;
    // With rings to follow, they set the way down.
    if (s.level->landingType == LandingType::Guided)
        return true;
    // Otherwise down the glide slope to the final approach fix, begun where it meets the aircraft.
    Object* last = Marker(s, s.status->GetDestinationAirport(), "LastCircle");
    if (!last)
        return s.radarKm < 60;
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const Vec3 fix = last->transform.position() - dir * kFinalFix;
    const double slope = std::tan(kGlideSlopeDegrees * Mathf::Deg2Rad);
    return s.position.y - last->transform.position().y > (FlatDistance(fix, s.position) + kFinalFix) * slope;
}

bool TestPilot::OnFinal(const Sight& s)
{
    Object* last = s.mission ? Marker(s, s.status->GetDestinationAirport(), "LastCircle") : nullptr;
    if (!last)
        return false;
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const Vec3 off = Flat(s.position - last->transform.position());
    const double along = glm::dot(off, dir), aside = glm::length(off - dir * along);
    return along > -kFinalFix && along < 0 && aside < 50 && std::abs(BearingTo(s.forward, dir)) < 30;
}

void TestPilot::Climb(const Sight& s)
{
    // Like a new pilot, it waits for the gear lamp to ask (or for a safe height).
    if (s.gearDown && (s.gearLampBlinking || s.heightMetres > kGearUpMetres) && climbRate > 0)
        hands.Click(kGearKey);
    HoldSpeed(s, TopSpeedHere(s, kLowTopSpeedShare));
    double target = CruiseMetres(s);
    // Climb straight ahead until clear of the airport, then turn by the radar.
    if (s.heightMetres > 150)
        Bank(s, s.radarBearing);
    else
        BankTo(s, 0);
    HoldHeight(s, target / kMetresPerUnitUp, s.seaLevelMetres / kMetresPerUnitUp, 0);
    if (s.heightMetres < 60)
        pitch = std::max(pitch, 0.35);
    if (s.seaLevelMetres > target - 150)
        phase = Phase::Cruise;
    if (s.mission && s.heightMetres > 150 && TopOfDescent(s))
        phase = Phase::Approach;
}

void TestPilot::Cruise(const Sight& s)
{
    if (s.gearDown)
        hands.Click(kGearKey);
    timeSpeedWanted = s.timeSpeedOwned && !s.timeSpeedOn && !timeSpeedUsed && s.radarKm > kTimeSpeedFromKm;
    HoldSpeed(s, TopSpeedHere(s, kCruiseTopSpeedShare));
    Bank(s, s.radarBearing);
    HoldHeight(s, CruiseMetres(s) / kMetresPerUnitUp, s.seaLevelMetres / kMetresPerUnitUp, 0);
    if (s.mission && TopOfDescent(s))
        phase = Phase::Approach;
}

void TestPilot::Approach(const Sight& s)
{
    if (phase == Phase::Approach && s.level->landingType == LandingType::Guided)
        if (std::vector<Object*> rings = Rings(); !rings.empty() && FollowRings(s, rings))
            return;
    const std::string destination = s.status->GetDestinationAirport();
    Object* last = destination.empty() ? nullptr : Marker(s, destination, "LastCircle");
    if (!last) {
        // The destination is still beyond the horizon: down to a safe height, by the radar.
        Bank(s, s.radarBearing);
        HoldSpeed(s, PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed * 1.6);
        HoldHeight(s, 1500 / kMetresPerUnitUp, s.heightMetres / kMetresPerUnitUp, 0);
        return;
    }
    const Vec3 touchdown = last->transform.position();
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const double along = glm::dot(s.position - touchdown, dir); // negative before the touchdown zone
    const double above = s.position.y - touchdown.y;
    const double slope = std::tan(kGlideSlopeDegrees * Mathf::Deg2Rad);
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    const Vec3 fix = touchdown - dir * kFinalFix;

    if (phase == Phase::Approach) {
        // To the final approach fix on the extended centre line, down the slope that ends there;
        // at cruise speed until near it. Going round, first out to a point farther along the
        // line, from which the fix lies ahead on the runway's heading.
        // Far out, a point farther along the line than the fix, which comes in to the fix as the
        // aircraft nears it: the way in curves onto the line rather than meeting it at an angle.
        // Coming from the far side of the field, the fix would be met facing away from the runway:
        // first out to a point beside the line, on the aircraft's side, from which the way to the
        // fix meets the line at an angle it can be flown onto.
        const Vec3 right = glm::cross(V3::Up, dir);
        const Vec3 fromFix = Flat(s.position - fix);
        if (!goingAround && !joining && glm::dot(fromFix, dir) > 0 && glm::length(fromFix) > kFixReached) {
            joining = true;
            joinSide = glm::dot(fromFix, right) < 0 ? -1 : 1;
        }
        const Vec3 join = fix - dir * kFinalFix + right * (kFinalFix * joinSide);
        if (joining && (goingAround || FlatDistance(join, s.position) < kFixReached))
            joining = false;
        const double lead = Clamp(0.5 * FlatDistance(fix, s.position) - kFixReached, 0, kFinalFix);
        const Vec3 aim = goingAround ? touchdown - dir * (kFinalFix * kGoAroundFixes)
                         : joining   ? join
                                     : fix - dir * lead;
        const double toFix = FlatDistance(aim, s.position) + (goingAround ? kFinalFix * (kGoAroundFixes - 1)
                                                              : joining   ? FlatDistance(join, fix)
                                                                          : 0);
        const double bearing = BearingTo(s.forward, aim - s.position);
        Bank(s, bearing);
        // Fast only on the way straight in: a wide turn at speed misses the point turned to, and
        // high above the slope the stick has too little hold at speed to bring the aircraft down,
        // so it slows down, with the air brake when much too fast.
        const double path = (kFinalFix + toFix) * slope;
        const bool wellAbove = above > 2 * path + kFinalTooHighUnits;
        if (toFix > kSlowDown && std::abs(bearing) < kFastTurnDegrees && !wellAbove) {
            HoldSpeed(s, TopSpeedHere(s, kCruiseTopSpeedShare));
        } else {
            HoldSpeed(s, landing * 1.35);
            brake = s.speedKmh > landing * kMuchTooFast;
        }
        const double groundSpeedUnits = s.speedKmh / 36;
        HoldHeight(s, path, above, toFix > kFixReached ? -groundSpeedUnits * slope : 0);
        if (!joining && FlatDistance(goingAround ? aim : fix, s.position) < kFixReached) {
            if (goingAround)
                goingAround = false;
            else if (above > kFinalFix * slope + kFinalTooHighUnits ||
                     std::abs(BearingTo(s.forward, dir)) > kFinalHeadingDegrees)
                goingAround = true;
            else
                phase = Phase::Final;
        }
        return;
    }
    if (s.gearDown ? mode == Mode::GearUp
                   : mode != Mode::GearUp && (s.gearLampBlinking || along > -kGearDownUnits))
        hands.Click(kGearKey);
    WatchRunway(touchdown, dir, s);
    if (phase == Phase::Final) {
        TrackCentreLine(s, kFinalBankDegrees);
        HoldSpeed(s, landing * 1.1);
        double groundSpeedUnits = s.speedKmh / 36;
        HoldHeight(s, -along * slope, above, -groundSpeedUnits * slope, kFinalPitchGain);
        if (above < kFlareUnits && along > -400)
            phase = Phase::Flare;
        // Too high over the touchdown zone, or past it in the air: round again.
        if ((along > 0 && above > kOverTouchdownUnits) || along > kPastTouchdownUnits) {
            phase = Phase::Approach;
            goingAround = true;
            std::printf("going round at %s: %.0f units over the touchdown zone, %.0f past it\n",
                        s.status->GetDestinationAirport().c_str(), above, along);
            std::fflush(stdout);
        }
        if (s.grounded)
            phase = Phase::Rollout;
        return;
    }
    // Flare: wings nearly level, power off, a gentle sink.
    TrackCentreLine(s, kFlareBankDegrees);
    throttle = 0.46;
    // With the gear up there is nothing to hold off on: the belly goes onto the runway.
    HoldHeight(s, 0, above, mode == Mode::GearUp ? -2.0 : -0.6);
    if (s.grounded)
        phase = Phase::Rollout;
}

bool TestPilot::FollowRings(const Sight& s, const std::vector<Object*>& rings)
{
    // The trail's order, worked out once: from the ring nearest the aircraft, each next ring the
    // nearest one not yet in the chain.
    Object* holder = world().Find("HelpHolder");
    if (holder != ringHolder.Get()) {
        ringHolder = holder;
        ringChain.clear();
        ringIndex = 0;
        fromLastRing.reset();
        std::vector<Object*> left = rings;
        Vec3 at = s.position;
        while (!left.empty()) {
            auto it = std::min_element(left.begin(), left.end(), [&](Object* a, Object* b) {
                return glm::length(a->transform.position() - at) < glm::length(b->transform.position() - at);
            });
            at = (*it)->transform.position();
            ringChain.push_back(*it);
            left.erase(it);
        }
    }
    // The next ring: the first one still there that is neither this near nor behind.
    std::optional<Vec3> passed;
    while (ringIndex < ringChain.size()) {
        Object* ring = ringChain[ringIndex].Get();
        if (ring) {
            Vec3 to = ring->transform.position() - s.position;
            if (glm::length(to) >= kRingPassed && glm::dot(Flat(to), Flat(s.forward)) >= 0)
                break;
            passed = ring->transform.position();
        }
        ++ringIndex;
    }
    const std::string destination = s.status->GetDestinationAirport();
    Object* last = Marker(s, destination, "LastCircle");
    if (ringIndex >= ringChain.size() || !last)
        return false;
    const Vec3 ring = ringChain[ringIndex]->transform.position();
    if (passed)
        fromLastRing = *passed - ring;
    // Once the next ring lies on the final, the rings have done their work: the landing itself
    // is flown by the runway.
    const Vec3 touchdown = last->transform.position();
    const Vec3 dir = glm::normalize(Flat(last->transform.forward()));
    const double ringAlong = glm::dot(Flat(ring - touchdown), dir);
    const double ringAside = glm::length(Flat(ring - touchdown) - dir * ringAlong);
    if (ringAlong > -kFinalFix && ringAlong < 0 && ringAside < 50) {
        phase = Phase::Final;
        return false;
    }
    const double landing = PlanesCharacteristics::Get(s.level->selectedPlane).landingSpeed;
    Bank(s, BearingTo(s.forward, ring - s.position));
    // Down the line from the last ring to the next.
    const double distance = FlatDistance(ring, s.position);
    const double groundSpeedUnits = std::max(1.0, s.speedKmh / 36);
    double target = ring.y;
    if (fromLastRing) {
        const double span = glm::length(Flat(*fromLastRing));
        if (span > distance)
            target = ring.y + fromLastRing->y * (distance / span);
    }
    const double slope = (ring.y - s.position.y) / std::max(distance, 1.0) * groundSpeedUnits;
    HoldSpeed(s, landing * 1.15);
    HoldHeight(s, target, s.position.y, std::min(slope, 0.0));
    if (s.gearDown ? mode == Mode::GearUp : mode != Mode::GearUp && s.gearLampBlinking)
        hands.Click(kGearKey);
    if (s.grounded)
        phase = Phase::Rollout;
    return true;
}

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

} // namespace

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
