#pragma once
// The onboard warnings computer of a career flight: too low away from airports, above the
// aircraft's ceiling, off the cruise altitude that the tower gave (with an experience penalty from
// the third warning), and stalling. It does not read the aircraft: the flight controller feeds it
// once a frame while a mission is flown without a landing aid, and stops it once an aid is chosen.
//
// Three routines check the fed values on engine time. Heights are shown metres, distances km. A
// paused flight hears nothing, and a stopped computer has no fresh data to warn from.
#include <string>

#include "engine/scene/Component.h"

namespace vt {

class InGameInterface;

class PlaneComputer : public Component {
public:
    /// Metres of tolerance around the cruise altitude and above the ceiling; also the height
    /// under which the aircraft flies low.
    static constexpr int altitudeMargin = 1000;
    static constexpr double kMinMaxPeriod = 1;  // engine seconds
    static constexpr double kCruisePeriod = 30; // engine seconds
    static constexpr double kStallPeriod = 1;   // engine seconds
    static constexpr int kAltitudePriority = 100;
    static constexpr int kCruisePriority = 2;
    static constexpr int kPenaltyPriority = 10;
    static constexpr int kStallPriority = 101;
    /// Cruise warnings before the third, which costs experience.
    static constexpr int kFreeWarnings = 2;

    /// (Re)starts the three checks on a grounded aircraft; called when the aircraft is built.
    void InitializePlaneComputer();
    /// Once a frame from the flight controller; clears `stop`.
    void UpdateComputerData(int planeAltitude, int cruiseAltitude, int distanceToDestination,
                            int distanceFromOrigin, bool stall, bool grounded, float maxAltitude,
                            bool isPause, int landingDistance, int groundAltitude);
    /// Ends the blinking of the height readouts; the checks stay silent until fresh data comes.
    void StopComputer();
    bool Stopped() const { return stop; }

    void OnDestroy() override;

private:
    Routine CheckMinMaxAltitude();
    Routine CheckCruiseAltitude();
    Routine CheckStallSpeed();
    /// Not on the ground, not paused (by the fed flag or the flight itself) and not stopped.
    bool IsWatching() const;
    InGameInterface* Display() const;
    static void Warn(const std::string& text, int priority, bool altitudeSound);

    float maxAltitude = 0;
    bool isPause = false;
    float cruiseAltitude = 0;
    int minDistanceFromAirports = 0;
    int groundAltitude = 0;
    int planeAltitude = 0;
    int distanceToDestination = 0;
    int distanceFromOrigin = 0;
    bool stall = false;
    bool grounded = true;
    float oldCruiseAltitude = 0;
    bool stop = false;
    float minDistanceToOrigin = 15; // km
};

} // namespace vt
