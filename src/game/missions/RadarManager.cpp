/*
 * Works at two rates: RefreshRadar recomputes distance and bearing on a repeating timer, while
 * UpdateRadar turns the beam by frame time and places the sign from those stored results.
 * Initialize comes first, since it loads the airports, starts the timer and creates the path
 * finder. The distance and bearing methods start from CalculatePlanePosition, and those for
 * airports scale the result by a coefficient that depends on latitude. When the tracked current
 * airport changes, RefreshRadar also moves ground guidance over to the new one.
 */
#include "game/missions/RadarManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/PathFinding.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/MapGrid.h"

namespace vt {

namespace {
constexpr const char* kRefreshCall = "RefreshRadar";
constexpr size_t kShortNameLetters = 3;
} // namespace

// Looks the tracker up on first use and keeps the handle; while there is no GameManager each call
// tries again, so callers must accept null. The const_cast lets const queries fill this cache.
GameStatusTracker* RadarManager::Status() const
{
    if (!gameStatus)
        if (auto* gm = GameManager::InstanceOrNull())
            const_cast<RadarManager*>(this)->gameStatus = gm->GameStatus();
    return gameStatus.Get();
}

Object* RadarManager::Plane() const
{
    auto* level = LevelManager::InstanceOrNull();
    return level ? level->planeObject.Get() : nullptr;
}

// One wheel on the ground is enough. A missing aircraft or engine counts as not grounded.
bool RadarManager::PlaneGrounded() const
{
    Object* plane = Plane();
    auto* engine = plane ? plane->GetComponent<PlaneEngine>() : nullptr;
    return engine && engine->OneWheelGrounded();
}

// The template name appears twice: prefab "A" with airport name "B" gives
// "A_GuidancePoints(Clone)_A_B". World lookups use this exact string.
std::string RadarManager::GuidancePointsName(const AirportSettings& airport)
{
    return airport.airportPrefab + "_GuidancePoints(Clone)_" + airport.airportPrefab + "_" +
           airport.airportName;
}

// Linear up to range, then held at the rim. With maxDist 80 and range 100, 50 km gives 40 and 150
// km gives 80.
float RadarManager::SignDistance(float km, float maxDist, float range)
{
    if (km > range)
        return maxDist;
    return maxDist / range * km;
}

void RadarManager::Initialize(AsyncLoadManager* manager)
{
    asyncLoadManager = manager;
    mapLengthOnJ = float(MapDistance::MapLengthOnJ());
    if (auto list = Resources::Load<AirportProperties>("AirportsProperties"))
        airportProperties = *list;
    GameStatusTracker* status = Status();
    if (status)
        if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
            currentAirport = *a;
    InvokeRepeating(kRefreshCall, 0, timeToRefreshRadar, [this] { RefreshRadar(); });
    ShowAirTargets(false);
    // Called directly to load the destination that is already set; the handler added next covers
    // later changes.
    ChangeDestination();
    onDestinationChanged.Add(this, &RadarManager::ChangeDestination);
    // GetPlaneLatitude passes this list to its lookup, so it must be filled before latitudes are
    // asked for.
    airportsOnLatitude = MapDistance::SortByLatitude(airportProperties.airportList);

    pathfindingManager = object().AddComponent<PathFinding>();
    pathfindingManager->Initialize();
    // Must precede the NavigateTo calls below, which do nothing until the finder has a points
    // holder.
    GiveGuidancePoints();

    Object* plane = Plane();
    if (!plane || !status || !PlaneGrounded())
        return;
    if (status->ActiveMission()) {
        // Destination equal to the current airport means the flight is done, so the line leads to
        // the completion point. Otherwise it leads to take-off, unless the aircraft is already
        // marked ready for it.
        if (status->GetDestinationAirport() == status->GetCurrentAirport())
            pathfindingManager->NavigateTo(plane->transform, ServicesPointType::MissionComplete);
        else if (!status->GetCheckpointInformation().readyForTakeOff)
            pathfindingManager->NavigateTo(plane->transform, ServicesPointType::TakeOff);
    } else {
        Log::Info("SELECT MISSION 1");
        pathfindingManager->NavigateTo(plane->transform, ServicesPointType::SelectMission);
    }
}

void RadarManager::GiveGuidancePoints()
{
    PathFinding* finder = pathfindingManager.Get();
    if (!finder || currentAirport.airportName.empty())
        return;
    if (Object* points = world().Find(GuidancePointsName(currentAirport)))
        finder->SetPointsList(&points->transform);
}

void RadarManager::ChangeDestination()
{
    GameStatusTracker* status = Status();
    std::string name = status ? status->GetDestinationAirport() : std::string();
    const AirportSettings* entry = name.empty() ? nullptr : airportProperties.Find(name);
    // With no destination, or one not in the list, the entry is reset to defaults rather than
    // keeping the previous airport.
    destinationAirport = entry ? *entry : AirportSettings{};
    if (auto* level = LevelManager::InstanceOrNull())
        if (status)
            level->SetReadyForTakeOff(status->GetCheckpointInformation().readyForTakeOff);
}

void RadarManager::ShowAirTargets(bool val)
{
    if (Object* o = destinationAirportOnRadar.Get())
        o->SetActive(val);
    // The runway arrow guides to the destination as the sign does: it goes with it, once the
    // aircraft is on the ground or the mission has ended, and the next approach shows it again.
    if (Object* arrow = runwayDirectionObj.Get(); arrow && !val)
        arrow->SetActive(false);
}

// Converts the aircraft's scene position to an absolute map position, using the streamer's start
// indices and tile holder offset. With a streamer but no aircraft the result is the origin.
Vec3 RadarManager::CalculatePlanePosition() const
{
    Object* plane = Plane();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!streamer) {
        // Not initialised with a streamer: the flight controller knows where the aircraft is.
        LevelManager* level = LevelManager::InstanceOrNull();
        return level ? level->GetPlaneWorldPosition() : Vec3(0);
    }
    if (!plane)
        return {0, 0, 0};
    return MapDistance::PlanePosition(plane->transform.position(), streamer->GetStartIIndex(),
                                      streamer->GetStartJIndex(), streamer->GetTileHolderPosition());
}

float RadarManager::GetPlaneLatitude() const
{
    Object* plane = Plane();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!plane || !streamer)
        return 0;
    // Absolute position along the j axis: start tile offset, less the holder's shift, plus the
    // aircraft's own z. Were the step 1000, start index 3, holder z -200 and aircraft z 50, p
    // would be 3000 + 200 + 50 = 3250.
    double p = MapGrid::jMapStep * streamer->GetStartJIndex() - streamer->GetTileHolderPosition().z +
               plane->transform.position().z;
    return MapDistance::LatitudeAt(float(p), airportsOnLatitude);
}

float RadarManager::CoefficientToDestination() const
{
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    // The remainder brings an index beyond one map length back into the range of a single map.
    int j = streamer ? streamer->GetCurrentJIndex() % MapGrid::jMapLength : 0;
    return EarthDistance::GetEarthCoefficient(j, GetPlaneLatitude(), destinationAirport.tileJIndex,
                                              destinationAirport.airportLatitude);
}

float RadarManager::CalculateDestinationDistance(const Vec3& airportPosition) const
{
    return float(
        MapDistance::WrappedKm(CalculatePlanePosition(), airportPosition, CoefficientToDestination()));
}

// Distance and bearing both come from the wrapped measure: the bearing is taken to aim, the point
// Wrapped hands back, not to airportPosition itself. Without an aircraft both angles stay 0.
RadarManager::RadarInfo RadarManager::CalculateDestinationInfo(const Vec3& airportPosition) const
{
    RadarInfo info;
    const Vec3 a = CalculatePlanePosition();
    Vec3 aim;
    double d = MapDistance::Wrapped(a, airportPosition, nullptr, &aim);
    // Scaled map units to kilometres: d = 50000 with a coefficient of 1 gives 50.
    info.distanceToTarget = float(d * CoefficientToDestination() / 1000.0);
    Object* plane = Plane();
    if (plane) {
        // Height is removed from the nose direction so that pitch does not disturb the bearing.
        Vec3 forward = plane->transform.forward();
        info.angleToTarget =
            float(V3::SignedAngle({forward.x, 0, forward.z}, aim - Vec3(a.x, 0, a.z), V3::Up));
        // Zero when the heading is the airport's rotation plus 90: heading 100 with rotation 10
        // gives 100 - 10 - 90 = 0. The difference is not folded into -180 to 180; it is used as a
        // rotation, where whole turns do not matter.
        info.angleToRunway =
            float(plane->transform.eulerAngles().y - destinationAirport.airportRotation - 90);
    }
    info.targetName = destinationAirport.airportName;
    return info;
}

// Same measure as for the destination, but with a coefficient worked out for the given airport, so
// it does not depend on the current mission.
float RadarManager::CalculateDistanceBetweenPlaneAndAirport(const AirportSettings& airport) const
{
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    int j = streamer ? streamer->GetCurrentJIndex() % MapGrid::jMapLength : 0;
    float k = EarthDistance::GetEarthCoefficient(j, GetPlaneLatitude(), airport.tileJIndex,
                                                 airport.airportLatitude);
    return float(MapDistance::WrappedKm(CalculatePlanePosition(), CalculateAirportMapPosition(airport), k));
}

// Measures straight between the two map positions, with neither the wrap nor the latitude
// coefficient used for airports.
RadarManager::RadarInfo RadarManager::CalculateDistanceToGroundTarget(const AirportSettings& airport,
                                                                      const Vec3& point) const
{
    RadarInfo info;
    const Vec3 a = CalculatePlanePosition();
    const Vec3 target = CalculateAirportPointPosition(airport, point);
    info.distanceToTarget = float(V3::Distance(a, target));
    if (Object* plane = Plane()) {
        Vec3 forward = plane->transform.forward();
        info.angleToTarget = float(V3::SignedAngle({forward.x, 0, forward.z}, target - a, V3::Up));
    }
    info.targetName = currentAirport.airportName;
    return info;
}

void RadarManager::RefreshRadar()
{
    GameStatusTracker* status = Status();
    // Two targets are in play: the bearing goes to pointPosition, the distance shown to
    // destinationPosition. They are set separately.
    destinationRadarInfo = CalculateDestinationInfo(pointPosition);
    bool mission = status && status->ActiveMission();
    // Without a mission the fixed 1000 km stands in for a measured distance.
    distanceToDestination = mission ? CalculateDestinationDistance(destinationPosition) : kNoMissionDistance;
    if (!status || currentAirport.airportName == status->GetCurrentAirport())
        return;
    const AirportSettings* entry = airportProperties.Find(status->GetCurrentAirport());
    if (!entry)
        return;
    // Stored before the work below, so the change of airport is handled once and not on each timer
    // call.
    currentAirport = *entry;
    Object* points = world().Find(GuidancePointsName(currentAirport));
    if (!points)
        return;
    // The finder gets the new points first, so a route requested from here on is searched among
    // them.
    if (PathFinding* finder = pathfindingManager.Get())
        finder->SetPointsList(&points->transform);
    if (auto* level = LevelManager::InstanceOrNull()) {
        level->FindingPath(true);
        level->DeactivateHelp();
        // The line shows as the wheels touch the new airport, not only once the aircraft has
        // rolled far enough for the next re-centring: the first lesson on the ground says to
        // follow it.
        if (PlaneEngine* engine = level->GetPlaneEngine(); engine && engine->OneWheelGrounded())
            level->GuideToNextServicePoint();
    }
    if (auto* effects = SoundsEffects::InstanceOrNull())
        effects->StopSound(SoundEffectType::LandingWind);
}

void RadarManager::UpdateRadar()
{
    if (Object* beam = radarDetector.Get()) {
        Vec3 e = beam->transform.localEulerAngles();
        // A full turn takes 3 seconds, or 120 degrees per second: a frame of 0.02 s adds 2.4
        // degrees, whatever the frame rate.
        e.z += world().time.deltaTime * 360.0 / kBeamTurnSeconds;
        beam->transform.SetLocalEulerAngles(e);
    }
    // The sign and arrow belong to flight; on the ground they are hidden on every call.
    if (!PlaneGrounded()) {
        GameStatusTracker* status = Status();
        SetDestinationSignOnRadar(destinationRadarInfo, status && status->ActiveMission());
    } else {
        ShowAirTargets(false);
    }
}

void RadarManager::SetDestinationSignOnRadar(const RadarInfo& info, bool activeMission)
{
    Object* holder = destinationAirportOnRadar.Get();
    if (!holder)
        return;
    if (!activeMission) {
        ShowAirTargets(false);
        return;
    }
    holder->SetActive(true);
    // The arrow shows only while a landing type is set. Just its z angle is replaced, keeping the
    // tilt it was given in the content.
    if (Object* arrow = runwayDirectionObj.Get()) {
        auto* level = LevelManager::InstanceOrNull();
        bool aid = level && level->LandingTypeProperty() != LandingType::None;
        arrow->SetActive(aid);
        if (aid) {
            Vec3 e = arrow->transform.localEulerAngles();
            arrow->transform.SetLocalEulerAngles({e.x, e.y, info.angleToRunway});
        }
    }
    ui::RectTransform* sign = destinationAirportSignOnRadar.Get();
    auto* face = holder->transform.parent()
                     ? holder->transform.parent()->object().GetComponent<ui::RectTransform>()
                     : nullptr;
    // Half the face less half the sign keeps the whole sign inside the rim: widths 200 and 20 give
    // 100 - 10 = 90. If either rectangle is missing, the last value is kept.
    if (face && sign)
        maxDistOnRadar = face->size().x * 0.5f - sign->size().x * 0.5f;
    // Bearings grow clockwise while a positive z rotation turns the other way, hence the minus: a
    // target 30 degrees to the right gives -30.
    holder->transform.SetLocalEulerAngles({0, 0, -info.angleToTarget});
    float along = SignDistance(distanceToDestination, maxDistOnRadar, distanceToBeOnRadar);
    if (sign)
        sign->transform().SetLocalPosition({0, along, 0});
    // The line takes the same length as the sign's offset, so the two move together.
    if (ui::RectTransform* line = destinationAirportLineOnRadar.Get())
        line->SetSizeDelta({line->sizeDelta().x, along});
}

std::string RadarManager::GetDistanceToDestination() const
{
    GameStatusTracker* status = Status();
    // The dash covers no mission, an aircraft on the ground and an unset destination; the last
    // shows as an empty name once RefreshRadar has run.
    if (!status || !status->ActiveMission() || PlaneGrounded() || destinationRadarInfo.targetName.empty())
        return "-";
    // Names shorter than three characters are used whole, as substr stops at the end of the
    // string.
    std::string shortName = destinationRadarInfo.targetName.substr(0, kShortNameLetters);
    return fmt::format(
        "{}: {}{}", shortName,
        GeneralFunctions::FormatThousands(GeneralFunctions::GetDistance(distanceToDestination)),
        GeneralFunctions::GetDistanceUnit());
}

void RadarManager::OnDestroy()
{
    // The event is static and outlives this object, and the timer's lambda holds this, so both
    // must be released or they could call into a destroyed component.
    onDestinationChanged.Remove(this, &RadarManager::ChangeDestination);
    CancelInvoke(kRefreshCall);
}

} // namespace vt
