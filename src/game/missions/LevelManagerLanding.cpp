// The flight controller's landing aids (the guided rings, autoland), the skip to the destination's
// approach, the ambient airliners, and putting the aircraft back on an airport: where autoland
// left it, or at the start position.
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/GenericCameraScript.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/LandingHelp.h"
#include "game/missions/LevelManager.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/world/AsyncLoadManager.h"

namespace vt {

namespace {
/// Where a skip puts the aircraft from the destination's last circle, along the circle's own axes.
const Vec3 kSkipOffset(0, LevelManager::kSkipHeight, -LevelManager::kSkipDistance);

void PlaceBody(PlaneEngine& engine, const Vec3& position, const Quat& rotation)
{
    engine.transform().SetPosition(position);
    engine.transform().SetRotation(rotation);
    if (auto* body = engine.object().GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    }
}

// Both depth ranges of the active rig: its horizon camera left on would draw the flight's frozen
// view over whatever films the aircraft meanwhile.
void SetActiveCameraEnabled(CameraManager* cameras, bool enabled)
{
    if (cameras)
        if (GenericCameraScript* active = cameras->GetActiveCameraScript())
            active->EnableCamera(enabled);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Guided rings

void LevelManager::ActivateHelp()
{
    const AirportSettings* destination = DestinationSettings();
    LandingHelp* help = landingHelp.Get();
    Transform* plane = GetPlaneTransform();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!destination || !help || !plane || !streamer)
        return;
    Object* loading = AirportMarker(*destination, "LoadingPosition");
    Object* last = AirportMarker(*destination, "LastCircle");
    if (!loading || !last) {
        Log::Error("the destination {} has no approach markers for the rings", destination->airportName);
        return;
    }
    // The rings end where this aircraft touches down: the threshold moves back by its correction
    // while they are laid, and comes back after.
    const Vec3 kept = loading->transform.localPosition();
    loading->transform.SetLocalPosition(
        kept - Vec3(PlanesCharacteristics::GetLandingCorrection(selectedPlane), 0, 0));
    help->Activate(*streamer->GetTileHolder(), loading->transform, last->transform, *plane);
    loading->transform.SetLocalPosition(kept);
}

void LevelManager::DeactivateHelp()
{
    if (LandingHelp* help = landingHelp.Get())
        help->Deactivate();
}

// ---------------------------------------------------------------------------------------------
// Autoland

void LevelManager::SetAutolandingManager()
{
    const AirportSettings* destination = DestinationSettings();
    if (!destination)
        return;
    Object* holder = AirportMarker(*destination, "PlaneHolder");
    autolandingManager = holder ? holder->GetComponent<AutolandingHolder>() : nullptr;
    if (!autolandingManager)
        Log::Error("the destination {} has no autoland holder", destination->airportName);
    RadarManager* radar = radarManager.Get();
    if (PathFinding* finder = radar ? radar->pathfindingManager.Get() : nullptr)
        if (Object* points = world().Find(RadarManager::GuidancePointsName(*destination)))
            finder->SetPointsList(&points->transform);
}

void LevelManager::OpenLandingGear()
{
    if (userInput)
        userInput->ActivateLandingGear();
    if (PlaneEngine* engine = planeEngine.Get())
        engine->OpenLandingGear();
    if (auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get()))
        visuals->OpenLandingGear();
}

void LevelManager::AutoLanding()
{
    if (!autolandingManager)
        SetAutolandingManager();
    PlaneEngine* engine = planeEngine.Get();
    if (engine && !engine->GetLandingGearStatus())
        OpenLandingGear();
    if (userInput) {
        userInput->DeactivateLights();
        userInput->ActivateSeatBelt();
    }
    if (engine) {
        engine->DeactivateLights();
        engine->ActivateSeatBelt();
    }
    GamePause();
    CameraManager* cameras = cameraManager.Get();
    SetActiveCameraEnabled(cameras, false);
    auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get());
    if (visuals)
        visuals->HideJetTrail();
    if (AutolandingHolder* holder = autolandingManager.Get()) {
        // Out of the tile holder: the animation is authored in the airport's place at this moment.
        holder->transform().SetParent(nullptr, true);
        holder->EnableAutolandingObject(true);
    }
    if (visuals)
        visuals->ActivateInterior(false);
    // The chase camera is the one that comes back at the end; until then the holder's camera
    // films the landing.
    if (cameras)
        cameras->SwitchCamera(0);
    SetActiveCameraEnabled(cameras, false);
    ShowDisplayInfo(false);
}

// ---------------------------------------------------------------------------------------------
// Skipping ahead, and the airliners of the airport

void LevelManager::SkipToDestination()
{
    const AirportSettings* destination = DestinationSettings();
    PlaneEngine* engine = planeEngine.Get();
    if (!destination || !engine)
        return;
    Object* last = AirportMarker(*destination, "LastCircle");
    if (!last) {
        Log::Error("the destination {} has no last circle to skip to", destination->airportName);
        return;
    }
    const Transform& circle = last->transform;
    const Vec3 position = circle.position() + circle.rotation() * kSkipOffset;
    PlaceBody(*engine, position, circle.rotation());
    engine->SetVelocity(PlaneEngine::ConvertToRigidbodyVelocity(
        engine->transform().forward() * double(PlanesCharacteristics::GetTopSpeed(selectedPlane))));
    if (CameraManager* cameras = cameraManager.Get())
        cameras->UpdateCamera();
}

void LevelManager::PlayAnimationsWithPlanes()
{
    if (!RandomPlaneAnimations::PlaysAt(currentAirport.airportPrefab))
        return;
    Object* o = AirportMarker(currentAirport, "RandomPlaneLandingTakeOff");
    if (auto* planes = o ? o->GetComponent<RandomPlaneAnimations>() : nullptr)
        planes->PlayAnimation();
}

// ---------------------------------------------------------------------------------------------
// Back on an airport

void LevelManager::PutPlaneOnStart(Transform* transformPosition)
{
    PlaneEngine* engine =
        planeEngine ? planeEngine.Get() : (planeObject ? planeObject->GetComponent<PlaneEngine>() : nullptr);
    if (!engine)
        return;
    GameStatusTracker* status = GameStatus();
    CameraManager* cameras = cameraManager.Get();
    ServicesPointType target = ServicesPointType::SelectMission;
    if (!transformPosition) {
        if (status)
            if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
                currentAirport = *a;
        if (Object* start = AirportMarker(currentAirport, "StartPosition"))
            PlaceBody(*engine, start->transform.position(), start->transform.rotation());
        engine->RemoveInertia();
        if (cameras)
            cameras->UpdateCamera();
        PlayAnimationsWithPlanes();
    } else {
        if (gameTimeManager && AutolandingHolder::LightsOnAt(gameTimeManager->GetHourOfDay()))
            engine->ActivateLights();
        else
            engine->DeactivateLights();
        PlaceBody(*engine, transformPosition->position(), transformPosition->rotation());
        engine->RemoveInertia();
        if (cameras)
            cameras->UpdateCamera();
        if (status && status->ActiveMission()) {
            status->SetCurrentAirport(status->GetDestinationAirport());
            status->SaveGameStatus();
        }
        SetActiveCameraEnabled(cameras, true);
        engine->StopPlaneAutolanding();
        GameResume();
        ResetPlayerPosition();
        target = ServicesPointType::MissionComplete;
    }
    NavigateTo(target);
}

} // namespace vt
