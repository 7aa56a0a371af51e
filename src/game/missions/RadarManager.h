#pragma once
// The radar of the in-flight display. It knows the aircraft's absolute place on the map and its
// latitude, gives the distance in kilometres to the destination and the bearing to the tower's
// next route point, sweeps its beam, places the destination sign (on the rim beyond 100 km,
// nearer the centre as the destination nears) and the runway arrow, writes the display's distance
// text, and hands a newly reached airport's guidance points to the ground path finder.
//
// Bearings are degrees about the world's up axis, positive clockwise seen from above. Map
// positions are absolute: tile step x tile index + the position within the tile.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/EarthDistance.h"

namespace vt {

class AsyncLoadManager;
class GameStatusTracker;
class PathFinding;
namespace ui {
class RectTransform;
}

class RadarManager : public Component {
public:
    struct RadarInfo {
        std::string targetName;
        float distanceToTarget = 0; // km
        float angleToTarget = 0;    // degrees
        float angleToRunway = 0;    // degrees
    };

    static inline Event<> onDestinationChanged;
    static void TriggerDestinationChangedEvent()
    {
        if (onDestinationChanged.HasHandlers())
            onDestinationChanged.Invoke();
    }

    // Content.
    Handle<Object> destinationAirportOnRadar; // turns to the bearing; its parent is the face
    Handle<ui::RectTransform> destinationAirportSignOnRadar;
    Handle<ui::RectTransform> destinationAirportLineOnRadar;
    Handle<Object> radarDetector; // the beam
    Handle<Object> runwayDirectionObj;

    AirportProperties airportProperties;
    AirportSettings currentAirport;
    AirportSettings destinationAirport;
    Handle<AsyncLoadManager> asyncLoadManager;
    float distanceToBeOnRadar = 100; // km
    float timeToRefreshRadar = 0.1f; // s
    RadarInfo destinationRadarInfo;
    std::vector<MapDistance::AirportsOnLatitude> airportsOnLatitude;
    float mapLengthOnJ = 0;
    Handle<PathFinding> pathfindingManager;
    Vec3 destinationPosition{0};
    Vec3 pointPosition{0};
    float distanceToDestination = kNoMissionDistance;
    float maxDistOnRadar = 0;

    static constexpr float kNoMissionDistance = 1000; // km
    static constexpr double kBeamTurnSeconds = 3;

    void Initialize(AsyncLoadManager* manager);
    void ChangeDestination();
    void SetPointPosition(const Vec3& point) { pointPosition = point; }
    void SetDestinationPosition(const Vec3& destination) { destinationPosition = destination; }
    void RefreshRadar();
    void UpdateRadar();
    void ShowAirTargets(bool val);
    void SetDestinationSignOnRadar(const RadarInfo& info, bool activeMission);
    std::string GetDistanceToDestination() const;
    int GetDistanceToDestinationInKm() const { return int(distanceToDestination); }
    float GetAngleToDestination() const { return destinationRadarInfo.angleToTarget; }
    float GetPlaneLatitude() const;
    Vec3 CalculatePlanePosition() const;
    static Vec3 CalculateAirportMapPosition(const AirportSettings& airport)
    {
        return MapDistance::AirportMapPosition(airport);
    }
    static Vec3 CalculateAirportPointPosition(const AirportSettings& airport, const Vec3& point)
    {
        return MapDistance::AirportPointPosition(airport, point);
    }
    float CalculateDestinationDistance(const Vec3& airportPosition) const;
    RadarInfo CalculateDestinationInfo(const Vec3& airportPosition) const;
    static float CalculateDistanceBetweenTwoAirports(const AirportSettings& firstAirport,
                                                     const AirportSettings& secondAirport, bool& directRoute)
    {
        return MapDistance::BetweenAirports(firstAirport, secondAirport, &directRoute);
    }
    float CalculateDistanceBetweenPlaneAndAirport(const AirportSettings& airport) const;
    RadarInfo CalculateDistanceToGroundTarget(const AirportSettings& airport, const Vec3& point) const;

    /// The guidance-point object of an airport: template + "_GuidancePoints(Clone)_" + template
    /// + "_" + name.
    static std::string GuidancePointsName(const AirportSettings& airport);
    /// Where the sign sits from the centre of the face, units, for a distance in km.
    static float SignDistance(float km, float maxDist, float range);

    void OnDestroy() override;

private:
    GameStatusTracker* Status() const;
    Object* Plane() const;
    bool PlaneGrounded() const;
    float CoefficientToDestination() const;
    void GiveGuidancePoints();
    Handle<GameStatusTracker> gameStatus;
};

} // namespace vt
