#pragma once
// The test pilot behind the "pilot" command (see PilotCommand.h): what it sees, how it decides and
// how it flies. Its parts: seeing (PilotSight.cpp), the ground (PilotGround.cpp), the air
// (PilotAir.cpp), and the hands and the flight's loop (PilotCommand.cpp).
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "engine/scene/Object.h"
#include "game/controls/InputProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {
class GameStatusTracker;
class LevelManager;
class PlaneEngine;
struct AirportSettings;
} // namespace vt

namespace vt::drive::pilot {

inline constexpr double kDefaultLimit = 3600; // seconds of game time

// ---- how the pilot flies; scene units are 10 m across and 3 m in height ----
inline constexpr double kMetresPerUnitUp = 3;
inline constexpr double kTaxiKmh = 32;         // along the guide line
inline constexpr double kTaxiSlowKmh = 14;     // the last stretch before a marker, and turns
inline constexpr double kTaxiLookahead = 7;    // units along the guide line
inline constexpr double kMarkerSlowDown = 18;  // units from the end of the guide line
inline constexpr double kLineUpDegrees = 8;    // heading error at which the take-off roll may start
inline constexpr double kRunwayLookahead = 45; // units along the centre line on the ground
inline constexpr double kGearUpMetres = 300;   // above the ground after lift-off, unless the lamp asks first
inline constexpr double kGearDownUnits = 600;  // before the touchdown marker, unless the lamp asks first
inline constexpr double kDefaultCruiseMetres = 3000;
inline constexpr double kMinClearanceMetres = 600; // above the ground below, on the way
inline constexpr double kMaxBankDegrees = 30;
inline constexpr double kFullBankSpeeds = 2.5; // times the landing speed up to which the pilot banks fully
inline constexpr double kBankSlack = 4;        // degrees past the bank wanted before the stick pushes back
inline constexpr double kMaxClimbDegrees = 10; // the steepest path the pilot climbs on
// The pitch stick loses its hold as the speed nears the top speed, and a fast aircraft low over
// rising ground needs it: near the ground and in the climb the pilot keeps below this share of
// the top speed, and below this speed.
inline constexpr double kLowTopSpeedShare = 0.55;
inline constexpr double kLowMaxKmh = 1300;
inline constexpr double kCruiseTopSpeedShare = 0.85;
inline constexpr double kLowMetres = 2000;        // above the ground: "low"
inline constexpr double kLowThrottleMetres = 300; // above the ground: the lever may go below the taxi band
inline constexpr double kMuchTooFast = 2.5;       // times the landing speed
// Up to this many times the landing speed the pitch stick keeps its gains; beyond, they fall with
// the square of the speed.
inline constexpr double kFullStickSpeeds = 1.5;
// Higher than this over the final approach fix's height, or off the runway's heading by more than
// this, the pilot does not begin the final but goes round: out along the centre line to a point
// this many fixes out, and back to the fix.
inline constexpr double kFinalTooHighUnits = 120;
inline constexpr double kFinalHeadingDegrees = 60;
inline constexpr double kGoAroundFixes = 3;
// On the approach the pilot flies fast only while the point it makes for lies within this of the
// nose.
inline constexpr double kFastTurnDegrees = 45;
// On the final, a go-around when still this high over the touchdown zone, or still airborne this
// far past it.
inline constexpr double kOverTouchdownUnits = 40;
inline constexpr double kPastTouchdownUnits = 500;
inline constexpr double kGlideSlopeDegrees = 3;
inline constexpr double kFinalFix = 1500;       // units out on the centre line where the final begins
inline constexpr double kFixReached = 400;      // units
inline constexpr double kApproachKm = 260;      // radar distance within which the descent may begin
inline constexpr double kTimeSpeedFromKm = 500; // a bought time speed is worth switching on beyond this
inline constexpr double kSlowDown = 3000;       // units before the final approach fix: down to approach speed
inline constexpr double kFlareUnits = 2.5;      // height above the runway at which the flare begins
// On the final: the track back to the centre line turns in by this much per unit of offset, up to
// the most given.
inline constexpr double kInterceptDegreesPerUnit = 0.6;
inline constexpr double kMaxInterceptDegrees = 25;
inline constexpr double kFinalBankDegrees = 20;
inline constexpr double kFinalPitchGain = 0.12; // stick per unit a second of climb-rate error
inline constexpr double kFlareBankDegrees = 5;
inline constexpr double kRingPassed = 60; // units: a ring this near, or behind, is flown through

/// How the flight is to end: normally, nosing into the ground on the way, or landing at the
/// destination with the gear up.
enum class Mode { Normal, Crash, GearUp };

enum class Phase { Taxi, LineUp, TakeOffRoll, Climb, Cruise, Approach, Final, Flare, Rollout, Autoland };

inline const char* PhaseName(Phase p)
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

inline double Clamp(double v, double lo, double hi)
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

} // namespace vt::drive::pilot
