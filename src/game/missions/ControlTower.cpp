/*
 * Plans a mission's route and leads the flight along it. UpdateRequired looks up the two airports,
 * takes over the given waypoints or has BuildRoute make new ones, and then sets the altitudes.
 * Update shortens pointList from the front as the aircraft advances, and schedules ChangeAltitude
 * after each waypoint. The list's last entry is the destination; once it stands alone, lastPoint
 * is set and Update stops.
 */
#include "game/missions/ControlTower.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/GameManager.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/RadarManager.h"

namespace vt {

namespace {
constexpr double kFullTurn = 360;
constexpr double kWestBearing = 270;
constexpr float kMinutesPerHour = 60;
constexpr int kAltitudeStep = 100;           // cruise altitudes are whole hundreds
constexpr float kClimbMetresPerMinute = 500; // at top speed
} // namespace

GameStatusTracker* ControlTower::GameStatus()
{
    // Looked up on first use and again whenever the handle is empty; the result can still be null,
    // so callers test it.
    if (!gameStatus) {
        GameManager* gm = GameManager::InstanceOrNull();
        gameStatus = gm ? gm->GameStatus() : world().FindObjectOfType<GameStatusTracker>(true);
    }
    return gameStatus.Get();
}

Vec3 ControlTower::CalculateAirportPosition(const AirportSettings& airport, bool reverse)
{
    Vec3 p = MapDistance::AirportMapPosition(airport);
    if (reverse)
        p.x -= MapDistance::MapWidth();
    return p;
}

void ControlTower::UpdateRequired(RadarManager* radar, const std::vector<Vector3>& pathPoints)
{
    // The old route goes before anything can fail: after an early return with no waypoints given,
    // the list is empty and Update does nothing.
    lastPoint = false;
    pointList.clear();
    for (const Vector3& p : pathPoints)
        pointList.push_back(p.ToVec3());
    radarManager = radar;

    GameStatusTracker* status = GameStatus();
    auto list = Resources::Load<AirportProperties>("AirportsProperties");
    if (!status || !list) {
        Log::Error("the tower needs the player's progress and the airport list");
        return;
    }
    const CheckpointInformation& c = status->GetCheckpointInformation();
    const AirportSettings* from = list->Find(c.selectMissionAirport);
    const AirportSettings* to = list->Find(c.destinationAirport);
    if (!from || !to) {
        Log::Error("no route from \"{}\" to \"{}\"", c.selectMissionAirport, c.destinationAirport);
        return;
    }
    originPoz = CalculateAirportPosition(*from, false);
    // Must come before BuildRoute: BetweenAirports also sets directRoute, which decides between
    // one segment and two.
    const float km = radar ? radar->CalculateDistanceBetweenTwoAirports(*from, *to, directRoute)
                           : MapDistance::BetweenAirports(*from, *to, &directRoute);
    const int wholeKm = int(km);
    if (pointList.empty())
        BuildRoute(*from, *to, wholeKm);
    // Update reads pointList[1] and relies on this flag to keep it away from a list of one.
    if (pointList.size() == 1)
        lastPoint = true;
    if (radar && !pointList.empty()) {
        radar->SetPointPosition(pointList.front());
        radar->SetDestinationPosition(pointList.back());
    }
    initialized = true;
    SetCruiseAltitude(float(wholeKm));
}

void ControlTower::BuildRoute(const AirportSettings& from, const AirportSettings& to, int km)
{
    const double w = MapDistance::MapWidth();
    const Vec3 p = CalculateAirportPosition(from, false);
    const Vec3 q = CalculateAirportPosition(to, false);
    // Scene units per km of this route; airports are never less than a km apart.
    const double perKm = 1.0 / std::max(km, 1);
    if (directRoute) {
        // Set before CreatePath, which divides by it. A line of 100000 units for 2000 km gives 50
        // units per km.
        scaleFactor = float(std::trunc(glm::length(q - p)) * perKm);
        CreatePath(p, q);
        return;
    }
    // The same test as in MapDistance::Wrapped, so the route crosses the edge that the wrapped
    // distance was measured over.
    if (p.x < w / 2) {
        // Westwards over x = 0, where the line from P towards the shifted destination meets it.
        const Vec3 shifted = CalculateAirportPosition(to, true);
        scaleFactor = float(std::trunc(glm::length(shifted - p)) * perKm);
        double b = V3::SignedAngle(V3::Forward, Vec3(q.x - w, 0, q.z) - p, V3::Up);
        if (b < 0)
            b += kFullTurn;
        // The angle is how far the course turns from due west. With p.x = 1000 and a bearing of
        // 315, it is 45 degrees, so the edge is met 1000 units further along z.
        const double z = p.x * std::tan((b - kWestBearing) * Mathf::Deg2Rad) + p.z;
        CreatePath(p, Vec3(0, 0, z));
        // Starts at the same place as the edge point just added, seen from the other side.
        // CreatePath does not append its start, so the crossing is listed once.
        CreatePath(Vec3(w, 0, z), q);
    } else {
        // Eastwards over x = W: the same crossing, seen from the destination.
        const Vec3 shifted = CalculateAirportPosition(from, true);
        scaleFactor = float(std::trunc(glm::length(q - shifted)) * perKm);
        double b = V3::SignedAngle(V3::Forward, shifted - q, V3::Up);
        if (b < 0)
            b += kFullTurn;
        const double z = q.x * std::tan((b - kWestBearing) * Mathf::Deg2Rad) + q.z;
        CreatePath(p, Vec3(w, 0, z));
        CreatePath(Vec3(0, 0, z), q);
    }
}

void ControlTower::CreatePath(const Vec3& start, const Vec3& end)
{
    const Vec3 d = end - start;
    const int lengthKm = int(std::trunc(glm::length(d) / scaleFactor));
    // Waypoints are counted back from the end: 1700 km gives 3, lying 1500, 1000 and 500 km before
    // it, so the short remainder of 200 km comes first. Below 500 km only the end is added.
    nrOfpoints = lengthKm / minDistance;
    if (lengthKm >= minDistance) {
        const Vec3 along = V3::Normalize(d);
        const Vec3 side = V3::Normalize(glm::cross(d, V3::Up));
        const double w = MapDistance::MapWidth();
        for (int i = 0; i < nrOfpoints; ++i) {
            Vec3 point = end - along * double(nrOfpoints - i) * double(minDistance) * double(scaleFactor);
            // 0 leaves the point on the line, 1 and 2 push it to one side or the other by 15 to 39
            // km.
            const int k = Random::Range(0, 3);
            const int r = Random::Range(minDeviation, maxDeviation);
            const Vec3 offset = side * double(r) * double(scaleFactor);
            Vec3 moved = point;
            if (k == 1)
                moved += offset;
            else if (k == 2)
                moved -= offset;
            // An offset that leaves the map is taken back.
            if (moved.x >= 0 && moved.x <= w)
                point = moved;
            pointList.push_back(point);
        }
    }
    pointList.push_back(end);
}

void ControlTower::SetCruiseAltitude(float distance)
{
    GameStatusTracker* status = GameStatus();
    const PlaneName plane = status ? status->SelectedPlane() : PlaneName::Ev55;
    const float kmPerMinute = float(PlanesCharacteristics::GetTopSpeed(plane)) / kMinutesPerHour;
    // At a top speed of 600 km/h, or 10 km a minute, a mission of 355 km leaves 105 km and so 10.5
    // minutes.
    const float minutes = (distance - kClimbAndDescent) / kmPerMinute;
    const int ceiling = PlanesCharacteristics::GetMaxAltitude(plane);
    // The integer division drops the part below a hundred: 10.5 minutes give 5250, then 5200. The
    // ceiling is applied last and is not rounded.
    cruiseAltitude = std::min(int(minutes * kClimbMetresPerMinute) / kAltitudeStep * kAltitudeStep, ceiling);
    maxAltitude = ceiling;
    minLandingDistance = std::min(int(kmPerMinute * minutes), maxlandingDistance);
}

std::vector<Vector3> ControlTower::GetPathpoints()
{
    GameStatusTracker* status = GameStatus();
    // Not a plain getter: without an active mission it empties the list, which also stops Update.
    if (!status || !status->ActiveMission()) {
        pointList.clear();
        return {};
    }
    std::vector<Vector3> out;
    out.reserve(pointList.size());
    for (const Vec3& p : pointList)
        out.emplace_back(p);
    return out;
}

void ControlTower::Update()
{
    RadarManager* radar = radarManager.Get();
    if (!radar || pointList.empty() || !initialized || lastPoint)
        return;
    // Distances across the map's edge count like every other distance on the map.
    const Vec3 p = radar->CalculatePlanePosition();
    const double toFirst = MapDistance::Wrapped(p, pointList[0]);
    const double toSecond = MapDistance::Wrapped(p, pointList[1]);
    const bool reached = toFirst < kReachedDistance;
    // Lets a flight that passes wide of a waypoint go on: with the first 20000 units away and the
    // second 15000, the first is dropped. Beyond 50000 it stays, even if the second is nearer.
    const bool overtaken = toFirst < kOvertakeDistance && toFirst > toSecond;
    if (!reached && !overtaken)
        return;
    // Drops a change still pending from the previous waypoint, so that two close together cause
    // one change, timed from the later.
    CancelInvoke("ChangeAltitude");
    pointList.erase(pointList.begin());
    radar->SetPointPosition(pointList.front());
    if (pointList.size() == 1)
        lastPoint = true;
    Invoke("ChangeAltitude", kAltitudeChangeDelay, [this] { ChangeAltitude(); });
}

void ControlTower::ChangeAltitude()
{
    // Turns alternate between a random altitude in the 3000 m below the maximum and the maximum
    // itself, starting with the random one.
    if (max)
        cruiseAltitude = Random::Range(maxAltitude - kRandomAltitudeSpan, maxAltitude);
    else
        cruiseAltitude = maxAltitude;
    max = !max;
}

void ControlTower::OnDestroy()
{
    // The scheduled callback holds this object's pointer and must not run once the object is gone.
    CancelInvoke();
}

} // namespace vt
