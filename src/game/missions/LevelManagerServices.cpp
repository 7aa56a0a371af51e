// The flight controller around the end of a mission: the level events' handlers, the checkpoint
// save, the rebuild of the aircraft, the landing aid and the manual time speed.
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/cameras/CameraManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/WeatherManager.h"

namespace vt {

namespace {
constexpr float kParkedHeight = -1000;

int WrapIndex(int index, int length)
{
    int r = index % length;
    return r < 0 ? r + length : r;
}
} // namespace

void LevelManager::LevelCompleted()
{
    if (levelComplete)
        return;
    RepairPlane();
    levelComplete = true;
    tutorialIsActive = false;
    crashedOnDestination = false;
    Log::Info("LEVEL COMPLETE");
}

void LevelManager::LevelFailed(FailedCause)
{
    if (levelFail)
        return;
    GamePause();
    levelFail = true;
    Log::Info("LEVEL FAILED");
}

void LevelManager::SaveCheckpoint()
{
    GameStatusTracker* status = GameStatus();
    PlaneEngine* engine = planeEngine.Get();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!status || !engine || !streamer)
        return;
    const CheckpointInformation old = status->GetCheckpointInformation();
    CheckpointInformation c;
    c.tileIIndex = WrapIndex(streamer->GetCurrentIIndex(), AsyncLoadManager::iMapLength);
    c.tileJIndex = WrapIndex(streamer->GetCurrentJIndex(), AsyncLoadManager::jMapLength);
    c.velocityForward = Vector3(engine->GetVelocity());
    c.accPercent = engine->GetAccPercent();
    c.landingGear = engine->GetLandingGearStatus();
    c.engineOn = engine->GetEngineStatus();
    c.lightsOn = engine->GetLightStatus();
    c.seatBeltOn = engine->GetSeatBeltStatus();
    c.RPM = engine->GetRPM();
    c.prize = status->GetCurrentMissionPrize();
    c.destinationAirport = status->GetDestinationAirport();
    if (auto* weather = weatherManager.Get())
        c.weatherProperties = weather->GetWeatherProperties();
    else
        c.weatherProperties = old.weatherProperties;
    if (auto* xp = xpManager.Get()) {
        c.missionXP = xp->MissionXP();
        c.bonusXP = xp->BonusXP();
    }
    c.landingType = landingType;
    c.haveSpeedFactor = haveSpeedFactor;
    c.readyForTakeOff = readyForTakeOff;
    c.selectMissionAirport = old.selectMissionAirport;
    c.missionDistance = old.missionDistance;
    c.windSpeed = old.windSpeed;
    c.windAngle = old.windAngle;
    c.pathPoints = old.pathPoints;
    c.planeDamage = status->PlaneDamage();
    c.currentAirport = old.currentAirport;

    Transform& plane = engine->transform();
    double y = engine->GetSeaLevelAltitude() - streamer->GetGroundAltitude();
    if (engine->AllWheelsGrounded() && !engine->GetAirport().empty()) {
        if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
            c.currentAirport = a->airportName;
        y = kParkedHeight;
    }
    Vec3 holder = streamer->GetTileHolderPosition();
    Vec3 p = plane.position();
    double x = p.x - holder.x +
               AsyncLoadManager::iMapStep * (streamer->GetStartIIndex() - streamer->GetCurrentIIndex());
    double z = p.z - holder.z +
               AsyncLoadManager::jMapStep * (streamer->GetStartJIndex() - streamer->GetCurrentJIndex());
    c.planeTransform.position = Vector3(float(x), float(y), float(z));
    c.planeTransform.rotation = Vector3(plane.eulerAngles());
    c.planeTransform.scale = Vector3(1, 1, 1);

    status->SetCheckpointInformation(c);
    if (gameTimeManager)
        status->SetGameTime(gameTimeManager->GetGameTime());
    status->SetRealGameTime(realGameTime);
    status->SaveGameStatus();
}

void LevelManager::ResetLevel(bool resetTileHolder)
{
    if (CameraManager* cameras = cameraManager.Get())
        cameras->DestroyAllCameras();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (resetTileHolder) {
        if (streamer)
            streamer->ResetTileHolder();
    } else if (Transform* plane = GetPlaneTransform()) {
        oldPlanePoz = plane->position();
        oldPlaneRotation = plane->eulerAngles();
    }
    if (Object* plane = planeObject.Get())
        world().DestroyImmediate(plane);
    LoadPlayerProperties();
    LoadPlayer(GameStatus()->GetCheckpointInformation());
    LoadCameras();
    levelFail = false;
    ResetPlayerPosition();
}

void LevelManager::SetLandingTypeProperty(LandingType type)
{
    if (type == LandingType::None)
        landingPopupWasSeen = false;
    landingType = type;
}

void LevelManager::RepairPlane()
{
    if (GameStatusTracker* status = GameStatus())
        status->SetPlaneDamage(0);
    if (PlaneEngine* engine = planeEngine.Get())
        engine->DamagePlane(0);
    engineOnFire = false;
    StopCameraShaking();
}

void LevelManager::SetWeatherOnDestinationAirport()
{
    GameStatusTracker* status = GameStatus();
    WeatherManager* weather = weatherManager.Get();
    if (!status || !weather)
        return;
    const WeatherProperties& w = status->GetCheckpointInformation().weatherProperties;
    weather->SetDestinationAirportWeather(w.weatherOnAirport, w.weatherAirportType, w.weatherAirportLevel);
}

void LevelManager::SetFogOnDestinationAirport()
{
    if (WeatherManager* weather = weatherManager.Get())
        weather->SetDestinationAirportFog();
}

void LevelManager::EnableGarage()
{
    Log::Info("GARAGE");
    if (!doNotResume) {
        SaveCheckpoint();
        GamePause();
    }
    doNotResume = false;
}

void LevelManager::DeactivateHelp() {}

void LevelManager::ChangeToManualTimeScale(bool val)
{
    if (gameTimeManager)
        gameTimeManager->SetManualSpeedFactor(val);
}

} // namespace vt
