// The flight controller around the end of a mission: the level events' handlers, the checkpoint
// save, the rebuild of the aircraft, the landing aid and the manual time speed.
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/missions/ControlTower.h"
#include "game/missions/LevelManager.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/WeatherManager.h"

// Needed by the garage:
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "game/core/AnimatorManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/screens/GarageProperties.h"
#include "game/screens/ShareScreenshot.h"
#include "game/services/AchievementsManager.h"
#include "game/services/AnalyticsManager.h"

namespace vt {

namespace {
// Written in place of a real height when the aircraft stands at an airport. KeepStartAsParked in
// LevelManagerRestart.cpp writes the same number, so the two must change together.
constexpr float kParkedHeight = -1000;
/// Degrees of latitude from which the destination's weather is rain.
constexpr float kRainLatitude = 22;

// Brings a tile index into 0..length-1 on a map that repeats. C++ keeps the dividend's sign in %,
// so a negative remainder needs length added: with length 10, index -1 leaves -1 and returns 9,
// while 10 returns 0. The length must be positive.
int WrapIndex(int index, int length)
{
    int r = index % length;
    return r < 0 ? r + length : r;
}
} // namespace

// Closes the mission once: a repeated event returns at the flag and pays nothing more. ResetLevel
// clears levelFail but not this flag, so rebuilding the aircraft does not make the same mission
// payable again.
void LevelManager::LevelCompleted()
{
    if (levelComplete)
        return;
    RepairPlane();
    levelComplete = true;
    tutorialIsActive = false;
    crashedOnDestination = false;
    if (auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get()))
        visuals->enginesJetWasSeen = false;
    Log::Info("LEVEL COMPLETE");
    // The reverse of ShowMissionServicePoints for these two: the finish point goes and the job
    // point comes back.
    ServicesPoints::TriggerHideServicePointEvent(ServicesPointType::MissionComplete);
    ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::SelectMission);
    if (RadarManager* radar = radarManager.Get()) {
        if (PathFinding* finder = radar->pathfindingManager.Get())
            finder->StopFindPath();
        radar->ShowAirTargets(false); // the destination is reached: nothing left to point at
    }
    GameStatusTracker* status = GameStatus();
    InGameInterface* display = inGameInterface.Get();
    // The closing lesson hands over to the prize itself; a game without that lesson pays at once.
    const bool lesson = Resources::HasTemplate("Popups/" + ToString(PopupNames::TutorialComplete));
    // When the lesson opens, LevelComplete is not called here, since calling both would run the
    // ending twice. With the lesson already seen, or no status to ask, the display takes the
    // direct path.
    if (lesson && status && status->CanShow(ShowOneTime::TutorialComplete)) {
        if (AssetsLoaderManager* loader = AssetsLoader())
            loader->Load(PopupNames::TutorialComplete, display);
        status->MarkAsSeen(ShowOneTime::TutorialComplete);
    } else if (display) {
        display->LevelComplete();
    }
}

// The cause is ignored, so all failures end alike. The flag stops a second event from pausing and
// showing the screen again, and it holds until ResetLevel clears it; the lessons after the landing
// also stay away while it is set.
void LevelManager::LevelFailed(FailedCause)
{
    if (levelFail)
        return;
    GamePause();
    levelFail = true;
    Log::Info("LEVEL FAILED");
    // The paused radar would go on pointing at a destination that the flight no longer reaches.
    if (RadarManager* radar = radarManager.Get())
        radar->ShowAirTargets(false);
    if (InGameInterface* display = inGameInterface.Get())
        display->LevelFail();
}

// Builds a new checkpoint from the live flight, fills in from the previous one what the flight
// does not hold, then stores and saves it. Without the status, the engine or the streamer it
// leaves the previous checkpoint as it was. EnableGarage relies on it, because ResetLevel rebuilds
// the aircraft from this record.
void LevelManager::SaveCheckpoint()
{
    GameStatusTracker* status = GameStatus();
    PlaneEngine* engine = planeEngine.Get();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!status || !engine || !streamer)
        return;
    // A copy, taken before the new record replaces the stored one. A field that is neither read
    // from the flight nor carried over from here falls back to its default, so a new checkpoint
    // field needs a line below.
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
    c.pathPoints = GetTowerPathpoints();
    c.planeDamage = status->PlaneDamage();
    c.currentAirport = old.currentAirport;

    Transform& plane = engine->transform();
    // Height is kept relative to the streamer's ground: 300 above the sea over ground at 120 is
    // saved as 180.
    double y = engine->GetSeaLevelAltitude() - streamer->GetGroundAltitude();
    // Both conditions are needed: wheels down away from an airport keep the real height. If the
    // airport's settings are not found, the height is still marked as parked and the previous
    // airport name stays.
    if (engine->AllWheelsGrounded() && !engine->GetAirport().empty()) {
        if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
            c.currentAirport = a->airportName;
        y = kParkedHeight;
    }
    // The position is taken from the tile holder and then moved by the tiles crossed since the
    // start, to go with the tile indexes saved above. With start index 5 and current index 7, two
    // steps are taken off x. The difference uses the indexes as the streamer gives them, because
    // wrapped ones would jump by a whole map length at the edge.
    Vec3 holder = streamer->GetTileHolderPosition();
    Vec3 p = plane.position();
    double x = p.x - holder.x +
               AsyncLoadManager::iMapStep * (streamer->GetStartIIndex() - streamer->GetCurrentIIndex());
    double z = p.z - holder.z +
               AsyncLoadManager::jMapStep * (streamer->GetStartJIndex() - streamer->GetCurrentJIndex());
    // The narrowing to float comes last, after the holder's offset is removed in double.
    c.planeTransform.position = Vector3(float(x), float(y), float(z));
    c.planeTransform.rotation = Vector3(plane.eulerAngles());
    c.planeTransform.scale = Vector3(1, 1, 1);

    // The record, the game clock and the real flying time must all be in the status before
    // SaveGameStatus, or the save would hold their earlier values.
    status->SetCheckpointInformation(c);
    if (gameTimeManager)
        status->SetGameTime(gameTimeManager->GetGameTime());
    status->SetRealGameTime(realGameTime);
    status->SaveGameStatus();
}

// Rebuilds the aircraft and its cameras from the last checkpoint. With true, used for a rescue,
// the tile holder is reset; with false, used for a changed aircraft, the new one is to take the
// old one's place.
void LevelManager::ResetLevel(bool resetTileHolder)
{
    if (CameraManager* cameras = cameraManager.Get())
        cameras->DestroyAllCameras();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (resetTileHolder) {
        if (streamer)
            streamer->ResetTileHolder();
    } else if (Transform* plane = GetPlaneTransform()) {
        // The place and rotation have to be read before the old aircraft is destroyed below.
        oldPlanePoz = plane->position();
        oldPlaneRotation = plane->eulerAngles();
        replacingPlane = true;
    }
    if (Object* plane = planeObject.Get())
        world().DestroyImmediate(plane);
    LoadPlayerProperties();
    LoadPlayer(GameStatus()->GetCheckpointInformation());
    // The rebuilt aircraft waits with the paused flight (the display is still coming in), so that
    // it neither falls nor drifts from the old one's place before the flight resumes.
    if (isPaused)
        if (PlaneEngine* engine = planeEngine.Get())
            engine->PausePlane();
    LoadCameras();
    // From here a new failure can be reported again.
    levelFail = false;
    ResetPlayerPosition();
    ServicesPoints::TriggerRefreshServicePointEvent();
}

// Sets or drops the landing aid. Dropping it also forgets that the landing popup was seen;
// choosing an aid leaves that as it is. The display is optional, and the type is stored without it
// too.
void LevelManager::SetLandingTypeProperty(LandingType type)
{
    // A landing aid takes the time speed away; without one it may come back.
    if (InGameInterface* display = inGameInterface.Get())
        display->EnableDisableSpeedButton(type == LandingType::None);
    if (type == LandingType::None)
        landingPopupWasSeen = false;
    landingType = type;
}

void LevelManager::RepairPlane()
{
    // SaveCheckpoint takes the damage from the status, not from the engine, so clearing the engine
    // alone would bring the damage back with the next save.
    if (GameStatusTracker* status = GameStatus())
        status->SetPlaneDamage(0);
    if (PlaneEngine* engine = planeEngine.Get())
        engine->DamagePlane(0);
    if (InGameInterface* display = inGameInterface.Get())
        display->SetEngineToBreak();
    // A repaired engine no longer burns, in the air too: the shake ends with the fire.
    if (engineOnFire)
        if (CameraManager* cameras = cameraManager.Get())
            cameras->StopShakingCamera();
    engineOnFire = false;
}

// Chooses the destination's weather from its latitude: 45 gives rain, 10 a clear sky, and exactly
// 22 already rain.
void LevelManager::SetWeatherOnDestinationAirport()
{
    const AirportSettings* destination = DestinationSettings();
    WeatherManager* weather = weatherManager.Get();
    if (!destination || !weather)
        return;
    const int r = Random::Range(0, 3);
    // Rain from the subtropics outwards; below them the sky stays clear.
    const WeatherType type =
        destination->airportLatitude >= kRainLatitude ? WeatherType::Rain : WeatherType::ClearSky;
    GameManager* gm = GameManager::InstanceOrNull();
    // The random strength counts at high quality alone; at other levels, or without a game
    // manager, precipitation stays light.
    const bool high = gm && gm->Settings()->GetQualityLevel() == QualityLevel::High;
    weather->SetDestinationAirportWeather(true, type,
                                          high ? PrecipitationLevel(r) : PrecipitationLevel::Light);
}

void LevelManager::SetFogOnDestinationAirport()
{
    if (WeatherManager* weather = weatherManager.Get())
        weather->SetDestinationAirportFog();
}

void LevelManager::ChangeToManualTimeScale(bool val)
{
    if (gameTimeManager)
        gameTimeManager->SetManualSpeedFactor(val);
}

// ---------------------------------------------------------------------------------------------
// The switch between the flight and the garage inside the flight scene, and
// the photo mode that leaves the garage for the paused flight.

GarageProperties* LevelManager::Garage()
{
    return GarageProperties::InstanceOrNull();
}

// First half of the way to the garage. The flight is saved and paused now, while the cameras and
// sounds change in ActivateGarageCamera, once the transition reaches its middle.
void LevelManager::EnableGarage()
{
    // The loader takes the display away on the way to the garage; the way back brings a new one.
    inGameInterface.Reset();
    if (Object* sun = directionalLight.Get())
        sun->SetActive(false);
    GameStatusTracker* status = GameStatus();
    if (status && status->RealGameTime() >= kPuttingInTheHoursSeconds)
        if (GameManager* gm = GameManager::InstanceOrNull())
            if (AchievementsManager* a = gm->Achievements())
                a->SumbitAchievement(AchievementName::achievement_putting_in_the_hours);
    // StartTakingPicture sets this flag. Coming back from the photo mode, the flight is still the
    // paused one that was saved on the first visit, so neither step is repeated.
    if (!doNotResume) {
        SaveCheckpoint();
        GamePause();
    }
    // Leaving the photo mode: its views go with the display they hang on.
    MakeScreenshotInterface.Reset();
    ShareScreenshotInterface.Reset();
    // Removing before adding keeps a single subscription even if this runs twice before the
    // transition; a doubled handler would run twice.
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this, &LevelManager::ActivateGarageCamera);
    AssetsLoaderManager::onMiddleTransitionReached.Add(this, &LevelManager::ActivateGarageCamera);
    // Cleared so that the next visit from a running flight saves and pauses again.
    doNotResume = false;
}

void LevelManager::ActivateGarageCamera()
{
    // The event is shared by both directions, so a handler left on it would bring the garage back
    // up in the middle of the return.
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this, &LevelManager::ActivateGarageCamera);
    if (GarageProperties* garage = Garage()) {
        // The stand shows the flight's aircraft in its saved livery, whatever was last on it.
        if (GameStatusTracker* status = GameStatus())
            garage->InstantiatePlane(status->SelectedPlane());
        garage->ShowGarage(true);
    }
    // Remembers the cameras switched off here, leaving out those under the garage, so that
    // DeActivateGarageCamera can switch the same ones on again.
    flightCameras.clear();
    for (Camera* camera : world().FindObjectsOfType<Camera>()) {
        GarageProperties* garage = Garage();
        if (garage && camera->transform().IsChildOf(&garage->transform()))
            continue;
        camera->SetEnabled(false);
        flightCameras.push_back(Handle<Component>(camera));
    }
    if (SoundLoaderManager* sounds = SoundLoader()) {
        int track = Random::Range(1, 4);
        // Counts on the music tracks following one another in the enum: a draw of 2 gives the
        // entry right after Music1.
        sounds->AddLoopSound(SoundNames(int(SoundNames::Music1) + track - 1), true, true);
        sounds->AddFxSound(SoundNames::AmbienGarage, true);
    }
}

// Only subscribes; the return itself happens in DeActivateGarageCamera at the middle of the
// transition.
void LevelManager::DisableGarage()
{
    AnimatorManager::onDoneAnimation.Remove(this, &LevelManager::InterfaceAnimationDone);
    AnimatorManager::onDoneAnimation.Add(this, &LevelManager::InterfaceAnimationDone);
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this, &LevelManager::DeActivateGarageCamera);
    AssetsLoaderManager::onMiddleTransitionReached.Add(this, &LevelManager::DeActivateGarageCamera);
}

// Brings the flight back: garage and its sounds off, display, sun and cameras on, then a rebuild
// if the aircraft was changed or a rescue was asked for. The photo mode runs it too.
void LevelManager::DeActivateGarageCamera()
{
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this, &LevelManager::DeActivateGarageCamera);
    if (GarageProperties* garage = Garage())
        garage->ShowGarage(false);
    if (SoundLoaderManager* sounds = SoundLoader()) {
        sounds->FadeOutLoop();
        sounds->StopFxSounds();
    }
    // Has to come before the rescue below, since SetLandingTypeProperty switches a button on the
    // display.
    LoadInterface();
    if (Object* sun = directionalLight.Get())
        sun->SetActive(true);
    // A handle gives null if its camera has gone in the meantime, and that one is skipped.
    for (auto& camera : flightCameras)
        if (Component* c = camera.Get())
            c->SetEnabled(true);
    flightCameras.clear();
    GameStatusTracker* status = GameStatus();
    // A rescue drops the landing aid, its rings and the tower's route.
    if (SOS) {
        SetLandingTypeProperty(LandingType::None);
        DeactivateHelp();
        GetControlTower()->ResetPath();
    }
    const bool planeChanged = status && status->currentLoadingOption == LoadGameOptions::PlaneChanged;
    // A changed aircraft wins when both are set: the rebuild then keeps the old place instead of
    // resetting the tile holder.
    if (SOS || planeChanged) {
        if (planeChanged) {
            // Read before ResetLevel, which destroys the aircraft whose wheels are asked about.
            const bool grounded = planeEngine && planeEngine->AllWheelsGrounded();
            if (auto* analytics = AnalyticsManager::Get(world()))
                analytics->NewDesignEvent(grounded ? "PlaneChanged:Ground" : "PlaneChanged:Air");
            ResetLevel(false);
        } else {
            ResetLevel(true);
        }
        // Both requests are used up here; left set, they would rebuild the aircraft on the next
        // return as well.
        if (status)
            status->currentLoadingOption = LoadGameOptions::Default;
        SOS = false;
    }
}

// Marks the coming return as one for a photo. The flag stays up until EnableGarage reads and
// clears it.
void LevelManager::StartTakingPicture()
{
    doNotResume = true;
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this,
                                                          &LevelManager::DeActivateGarageCameraScreenshot);
    AssetsLoaderManager::onMiddleTransitionReached.Add(this, &LevelManager::DeActivateGarageCameraScreenshot);
}

void LevelManager::DeActivateGarageCameraScreenshot()
{
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this,
                                                          &LevelManager::DeActivateGarageCameraScreenshot);
    // The ordinary return goes first, so that LoadInterface has run before the display is looked
    // up by name below.
    DeActivateGarageCamera();
    Object* display = world().Find("InGameInterface");
    Transform* parent = display ? &display->transform : nullptr;
    // Without a display object the views hang on the loader's canvas; with neither, they stay
    // without a parent.
    if (!parent)
        if (AssetsLoaderManager* loader = AssetsLoader())
            parent = loader->InterfaceCanvas();
    Object* capture = Resources::Instantiate("Interfaces/MakeScreenshot");
    Object* share = Resources::Instantiate("Interfaces/ShareScreenshot");
    for (Object* view : {capture, share})
        if (view && parent)
            view->transform.SetParent(parent, false);
    // Kept so that EnableGarage can let go of both views on the way back.
    MakeScreenshotInterface = capture;
    ShareScreenshotInterface = share;
    // The capture view comes first; the sharing view waits hidden.
    if (share)
        share->SetActive(false);
}

} // namespace vt
