#pragma once
// The guide line over the airport's taxiways: a best-first search through the airport's waypoint
// graph from the aircraft to the next service point, drawn just above the ground. The waypoint
// the aircraft passed last is refused the first time the search meets it, so a new route never
// turns back through it.
#include <stack>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/missions/ServicesPoints.h"

namespace vt {

class LineRenderer;
class Transform;
class Waypoint;

class PathFinding : public Component {
public:
    /// Creates the guide line "LineRendererGuidance".
    void Initialize();
    /// Switches to an airport's waypoint holder and its four named waypoints.
    void SetPointsList(Transform* pointsList);
    /// Finds and draws the route from the aircraft (which carries its own waypoint) to the point.
    void NavigateTo(Transform& startPos, ServicesPointType destinationPos);
    Waypoint* FindClosestWaypoint(const Transform& target);
    void CheckLastCheckpoint(const Transform& startPos);
    void StopFindPath();

    const std::vector<Waypoint*>& route() const { return drawnRoute; }
    /// The point of the drawn line this far (scene units) on from where it passes nearest to
    /// `from`, over the ground; false when no line is drawn.
    bool PointAhead(const Vec3& from, double ahead, Vec3& point) const;
    int failedSearches() const { return countPaths; }
    Waypoint* lastSeen() const { return lastWaypointSeen.Get(); }

    void OnDestroy() override;

    /// Height of the line above the waypoints, scene units.
    static constexpr double kLineLift = 0.005;

private:
    std::vector<Waypoint*> Waypoints() const;
    void Search(Transform& startPos, ServicesPointType destinationPos);
    void Draw();

    std::stack<Waypoint*> currentPath;
    std::vector<Waypoint*> drawnRoute;
    Handle<LineRenderer> lineRenderer;
    Handle<Object> pointsHolder;
    Handle<Waypoint> selectMissionWaypoint, levelCompleteWaypoint, takeoffFirstWaypoint,
        takeoffSecondWaypoint;
    Handle<Waypoint> lastWaypointSeen;
    int countPaths = 0;
};

} // namespace vt
