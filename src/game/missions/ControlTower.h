#pragma once
// The tower: when a mission is chosen it gives the flight a route, a cruise altitude and a landing
// distance. The route is a list of waypoints in absolute map positions (tile step x tile index +
// local position, y 0), about one every 500 km, each pushed a random distance to one side; the
// last is the destination. When the wrapped map is shorter the other way round, the route runs to
// the map's edge and goes on from the opposite edge at the same z.
//
// While flying, the tower drops each waypoint as the aircraft reaches it, points the radar at the
// next one, and changes the requested cruise altitude ten seconds (engine time) later. Altitudes
// are in the units of the shown sea-level height (metres), distances in km.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/GameStatusTracker.h"
#include "game/world/SerializableTransform.h"

namespace vt {

class RadarManager;
struct AirportSettings;

class ControlTower : public Component {
public:
    static constexpr int minDistance = 500;        // km between waypoints
    static constexpr int minDeviation = 15;        // side offset, km, lowest
    static constexpr int maxDeviation = 40;        // side offset, km, excluded
    static constexpr int maxlandingDistance = 450; // km
    /// A waypoint within this many scene units is reached.
    static constexpr double kReachedDistance = 3500;
    /// Within this many units, a waypoint that lies behind the next one is overtaken.
    static constexpr double kOvertakeDistance = 50000;
    /// Engine seconds from a waypoint to the next altitude change.
    static constexpr double kAltitudeChangeDelay = 10;
    /// Span of the random cruise altitudes below the maximum, metres.
    static constexpr int kRandomAltitudeSpan = 3000;
    /// The first part of a mission that the cruise time leaves out, km.
    static constexpr float kClimbAndDescent = 250;

    /// Sets up the route of the checkpoint's mission. An empty list builds a new route; a saved
    /// one is used unchanged.
    void UpdateRequired(RadarManager* radarManager, const std::vector<Vector3>& pathPoints);
    /// An airport's map position; with `reverse`, shifted west by the map's width.
    static Vec3 CalculateAirportPosition(const AirportSettings& airport, bool reverse);
    /// Appends the waypoints of one straight segment from start to end, then the end itself.
    void CreatePath(const Vec3& start, const Vec3& end);
    /// Cruise altitude, maximum altitude and landing distance for a mission of that many km.
    void SetCruiseAltitude(float distance);

    /// The remaining route while a mission is active; otherwise clears it and returns nothing.
    std::vector<Vector3> GetPathpoints();
    Vec3 GetOriginPozition() const { return originPoz; }
    int GetCruiseAltitude() const { return cruiseAltitude; }
    int GetMaxAltitude() const { return maxAltitude; }
    int GetLandingDistance() const { return minLandingDistance; }
    /// Stops advancing the waypoints until the next route.
    void ResetPath() { initialized = false; }

    const std::vector<Vec3>& Points() const { return pointList; }
    bool Initialized() const { return initialized; }
    bool LastPoint() const { return lastPoint; }
    bool DirectRoute() const { return directRoute; }
    float ScaleFactor() const { return scaleFactor; }

    void Update() override;
    void OnDestroy() override;

private:
    GameStatusTracker* GameStatus();
    void BuildRoute(const AirportSettings& from, const AirportSettings& to, int km);
    void ChangeAltitude();

    Handle<GameStatusTracker> gameStatus;
    int cruiseAltitude = 0;
    int maxAltitude = 0;
    int minLandingDistance = 0;
    int nrOfpoints = 0;
    float scaleFactor = 1;
    std::vector<Vec3> pointList;
    Handle<RadarManager> radarManager;
    bool initialized = false;
    bool lastPoint = false;
    bool directRoute = true;
    bool max = true;
    Vec3 originPoz{0};
};

} // namespace vt
