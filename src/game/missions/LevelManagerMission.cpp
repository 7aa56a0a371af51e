// The flight controller's part in a mission: the tower's route and its landing distance, the
// onboard computer's values once a frame, the service points' events when a mission is chosen,
// and the guide line over the taxiways.
#include <cmath>

#include "engine/scene/Object.h"
#include "game/aircraft/PlaneComputer.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/missions/ControlTower.h"
#include "game/missions/LevelManager.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"

namespace vt {

ControlTower* LevelManager::GetControlTower()
{
    // Added at start-up; a controller that stands in for a flight finds or gets one on first use.
    if (!controlTower)
        controlTower = object().GetComponent<ControlTower>();
    if (!controlTower)
        controlTower = object().AddComponent<ControlTower>();
    return controlTower.Get();
}

void LevelManager::UpdateTowerRoute(const std::vector<Vector3>& savedPoints)
{
    ControlTower* tower = GetControlTower();
    tower->UpdateRequired(radarManager.Get(), savedPoints);
    towerLandingDistance = float(tower->GetLandingDistance());
}

std::vector<Vector3> LevelManager::GetTowerPathpoints()
{
    return GetControlTower()->GetPathpoints();
}

void LevelManager::FeedPlaneComputer()
{
    PlaneComputer* computer = planeComputer.Get();
    PlaneEngine* engine = planeEngine.Get();
    if (!computer || !engine)
        return;
    ControlTower* tower = GetControlTower();
    const RadarManager* radar = radarManager.Get();
    const int fromOrigin =
        radar ? int(std::trunc(radar->CalculateDestinationDistance(tower->GetOriginPozition()))) : 0;
    const bool grounded = engine->OneWheelGrounded();
    computer->UpdateComputerData(GetSeaLevelAltitude(), tower->GetCruiseAltitude(),
                                 int(DistanceToDestinationKm()), fromOrigin, !grounded && !engine->CanFly(),
                                 grounded, float(tower->GetMaxAltitude()), isPaused,
                                 tower->GetLandingDistance(), engine->GetAltitide());
}

void LevelManager::ShowMissionServicePoints()
{
    ServicesPoints::TriggerHideServicePointEvent(ServicesPointType::SelectMission);
    ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::MissionComplete);
    ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::TakeOff);
    ServicesPoints::TriggerRefreshServicePointEvent();
}

void LevelManager::NavigateTo(ServicesPointType target)
{
    RadarManager* radar = radarManager.Get();
    PathFinding* finder = radar ? radar->pathfindingManager.Get() : nullptr;
    Transform* plane = GetPlaneTransform();
    if (finder && plane)
        finder->NavigateTo(*plane, target);
}

} // namespace vt
