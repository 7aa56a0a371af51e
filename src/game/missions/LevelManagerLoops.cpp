// The flight controller's frame and physics steps, pause and resume, and the re-centring of the
// world under the aircraft.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/aircraft/PlaneComputer.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneModel.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/cameras/CameraManager.h"
#include "game/controls/CameraInput.h"
#include "game/controls/GenericInput.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/screens/DisplayManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/ColliderManager.h"
#include "game/world/NightLights.h"
#include "game/world/WeatherManager.h"

namespace vt {

namespace {
constexpr double kHeightScale = 3; // scene units to metres, vertically
// Taken off in full at a height of zero and given back step by step up to kSeaLevelBlendTop, where
// nothing of it is left.
constexpr float kSeaLevelOffset = 1250;
constexpr float kSeaLevelBlendTop = 10000;
constexpr int kAmbientHeight = 5;
// Distance at which the landing cap on acceleration equals the clock's full factor; nearer, the
// cap shrinks in proportion.
constexpr float kLandingFadeKm = 200;
} // namespace

// One frame: switches and camera input are read first, then the clock moves, and everything after
// works from that hour and from one altitude sample. FixedUpdate flies with the inputProperties
// kept here. The running part is skipped while paused, but the real-time count, the held camera
// and the weather go on.
void LevelManager::Update()
{
    // Added before the pause test, so paused frames count too.
    realGameTime += world().time.deltaTime;
    if (isPaused && initialized && userInput)
        SwitchesWhilePaused();
    if (!isPaused && initialized) {
        if (userInput)
            inputProperties = userInput->GetUserInput();
        if (cameraInput)
            cameraInputProperties = cameraInput->GetCameraInput();
        // Without an engine the altitude is 0, which the code below treats as being on the ground.
        int altitude = planeEngine ? planeEngine->GetAltitide() : 0;
        gameTimeManager->UpdateTimeManager(float(altitude));
        float hour = gameTimeManager->GetHourOfDay();
        if (auto* weather = weatherManager.Get())
            weather->SetDayTime(hour);
        SetBuildingsLights(hour);
        if (CameraManager* cameras = cameraManager.Get())
            cameras->Steer(cameraInputProperties, world().time.deltaTime);
        if (RadarManager* radar = radarManager.Get())
            radar->UpdateRadar();
        if (auto* colliders = colliderManager.Get(); colliders && planeEngine)
            colliders->UpdateColliders(planeEngine->GetAirport());
        if (GameStatusTracker* status = GameStatus(); status && status->ActiveMission()) {
            CheckSeatBeltTakeOffLanding(altitude);
            // Once a landing type is chosen the computer is stopped on each frame instead of fed.
            // Autoland gets no altitude call-outs.
            if (landingType != LandingType::None) {
                if (PlaneComputer* computer = planeComputer.Get())
                    computer->StopComputer();
                if (landingType != LandingType::Autoland)
                    AltitudeCallOuts();
            } else {
                FeedPlaneComputer();
            }
            // The distance is worked out only while no landing type is chosen and the popup is
            // still due.
            if (landingType == LandingType::None && !landingPopupWasSeen &&
                DistanceToDestinationKm() <= towerLandingDistance) {
                // Within the tower's landing distance: the landing aid is asked for once.
                landingPopupWasSeen = true;
                // The pause takes hold inside a running frame: the rest of this block still runs
                // once with isPaused already true, and the next frame skips it.
                GamePause();
                if (AssetsLoaderManager* loader = AssetsLoader()) {
                    // The screen showing now is looked up before the popup loads; with no screen,
                    // null is passed in place of its controller.
                    Object* screen = loader->GetCurrentInterface();
                    loader->Load(PopupNames::LandingOptionsPopup,
                                 screen ? screen->GetComponent<GenericInterfaceController>() : nullptr);
                }
            }
            CheckEngineFailure();
        }
        ActivateAmbientSoundsEffects(altitude);
        PointTheWayOnTheGround();
        CheckForTutorial();
        CheckGroundHints();
        if (displayInfoIsActive && planeEngine)
            if (InGameInterface* display = inGameInterface.Get())
                display->UpdateDisplay(float(planeEngine->GetForwardSpeed()),
                                       float(planeEngine->GetAltitide()), planeEngine->GetRotationX(),
                                       planeEngine->GetRotationY(), planeEngine->GetRotationZ());
        // The ground test follows the shake call, so on the ground the shake is stopped again
        // within the same frame.
        if (engineOnFire)
            if (CameraManager* cameras = cameraManager.Get()) {
                cameras->CameraShakeForFire();
                if (PlaneIsGrounded())
                    StopCameraShaking();
            }
    }
    // While resuming is barred the player can still turn and zoom the camera. The input is read
    // here because the running block does not read it in a paused frame; FixedUpdate updates the
    // camera for the same case.
    if (doNotResume && cameraInput)
        if (CameraManager* cameras = cameraManager.Get()) {
            cameraInputProperties = cameraInput->GetCameraInput();
            cameras->RotateCamera(float(cameraInputProperties.rotateCamera.x),
                                  float(cameraInputProperties.rotateCamera.y));
            cameras->ZoomCamera(cameraInputProperties.zoomInOutCamera);
        }
    // Outside the pause test, so the weather is still fed behind a popup; the hour and the time
    // step come from the game clock, not from the frame.
    if (auto* weather = weatherManager.Get()) {
        Vec3 p = GetPlaneLocalPosition();
        float latitude = GetPlaneLatitude();
        weather->SetWeather(gameTimeManager->GetHourOfDay(), gameTimeManager->GetDeltaTime(), latitude,
                            float(p.x), float(p.y), float(p.z), GetSeaLevelAltitude(), GetRaycastAltitude(),
                            GetForwardSpeed());
    }
}

// Puts the watch point on the aircraft with its y and z angles but an x angle of zero, so it does
// not tip with the aircraft about that axis.
void LevelManager::PlaceWatchPoint()
{
    Object* target = watchPoint.Get();
    Transform* plane = GetPlaneTransform();
    if (!target || !plane)
        return;
    target->transform.SetPosition(plane->position());
    Vec3 e = plane->eulerAngles();
    target->transform.SetEulerAngles({0, e.y, e.z});
}

// Extra speed for the streamed world, counted from speed level 1, which gives 0; level 3 gives
// twice speedfactorAdjustment. While landing, the factor is divided by landingSpeedFactorDecraese
// and also capped by the distance left: at 50.9 km the kilometres are cut to 50, so the cap is
// 50/200, a quarter of the reduced maximum. Under 1 km the cap is 0 and acceleration ends.
float LevelManager::TimeAccelerationFactor() const
{
    if (!gameTimeManager)
        return 0;
    float f = (gameTimeManager->GetSpeedLevel() - 1) * speedfactorAdjustment;
    if (landingType != LandingType::None) {
        float km = std::trunc(DistanceToDestinationKm());
        f = std::min(f / landingSpeedFactorDecraese, gameTimeManager->GetMaxSpeedFactor() *
                                                         speedfactorAdjustment / landingSpeedFactorDecraese *
                                                         (km / kLandingFadeKm));
    }
    return f;
}

// One physics step, in a fixed order: the engine moves, the world is re-centred if needed, then
// the streamer gets the velocity as it stands after both. The camera comes last so that it follows
// the final position of the step.
void LevelManager::FixedUpdate()
{
    CameraManager* cameras = cameraManager.Get();
    if (!isPaused) {
        PlaneEngine* engine = planeEngine.Get();
        if (initialized && engine) {
            if (dubasAvion)
                PlaceWatchPoint();
            engine->Move(inputProperties);
            Vec3 p = engine->transform().position();
            // The axes are tested separately, so the limit is a square around the origin. Height
            // is not tested.
            if (std::abs(p.x) > kRecentreDistance || std::abs(p.z) > kRecentreDistance)
                ResetPlayerPosition();
            if (auto* streamer = asyncLoadManager.Get()) {
                Vec3 v = engine->GetVelocity();
                streamer->MoveParrent(v.x, v.y, v.z, TimeAccelerationFactor(),
                                      engine->GetVerticalScalefactor());
            }
        }
        if (cameras)
            cameras->UpdateCamera();
    }
    if (doNotResume && cameras)
        cameras->UpdateCamera();
}

// Height for the instruments and the weather, in whole units. Below kSeaLevelBlendTop the offset
// is only partly given back: 5000 shows as 5000 - 1250 + 625 = 4375, while 10000 and more show
// unchanged. Low values can come out negative.
int LevelManager::GetSeaLevelAltitude()
{
    if (!planeEngine || !asyncLoadManager)
        return 0;
    float a = std::trunc(
        float((planeEngine->GetSeaLevelAltitude() - asyncLoadManager->GetGroundAltitude()) * kHeightScale));
    float blend = a / kSeaLevelBlendTop > 1 ? kSeaLevelOffset : a / kSeaLevelBlendTop * kSeaLevelOffset;
    int shown = int(std::trunc(a - kSeaLevelOffset + blend));
    // Reading the height also reports to the engine, on each call, whether it lies above
    // maxAltitude; exactly at the limit counts as not above.
    planeEngine->MaxAltitudeReached(shown > maxAltitude);
    return shown;
}

// Re-centres the world, then settles whether ground guidance goes on. Called by FixedUpdate when
// the aircraft strays too far, and when it is put back on an airport after autoland.
void LevelManager::ResetPlayerPosition()
{
    PlaneEngine* engine = planeEngine.Get();
    AsyncLoadManager* streamer = asyncLoadManager.Get();
    if (!engine || !streamer)
        return;
    // Kept before the engine's position is reset: the streamer and the camera both need the offset
    // the aircraft had until now.
    Vec3 p = engine->transform().position();
    streamer->UpdateParent(p.x, p.z);
    if (CameraManager* cameras = cameraManager.Get())
        if (Transform* cam = cameras->GetActiveCameraTransform()) {
            Vec3 c = cam->position();
            cameras->SetCameraPosition(float(c.x), float(c.z), float(p.x), float(p.z));
        }
    engine->ResetPosition();
    // The watch point copies the aircraft's position, so it is placed again after the reset;
    // otherwise it would stay at the old spot until a later step.
    if (dubasAvion)
        PlaceWatchPoint();
    // One wheel on the ground is enough to turn guidance on, even if it was off.
    if (engine->OneWheelGrounded())
        findingPath = true;
    // With no wheel down, an altitude of 0 still passes as grounded, and then the earlier
    // findingPath decides. In the air at altitude 30 guidance is switched off.
    if ((!engine->OneWheelGrounded() && engine->GetAltitide() != 0) || !findingPath) {
        FindingPath(false);
        return;
    }
    GuideToNextServicePoint();
}

// Picks the next stop by mission state: none active leads to mission selection, being at the
// destination leads to completion, and otherwise the way is to take-off. Once ready for take-off
// no new route is asked for.
void LevelManager::GuideToNextServicePoint()
{
    GameStatusTracker* status = GameStatus();
    if (!status)
        return;
    if (!status->ActiveMission())
        NavigateTo(ServicesPointType::SelectMission);
    else if (status->GetCurrentAirport() == status->GetDestinationAirport())
        NavigateTo(ServicesPointType::MissionComplete);
    else if (!readyForTakeOff)
        NavigateTo(ServicesPointType::TakeOff);
}

// Works out the screen direction towards the next guide point. The display is told on every call,
// with zero when there is no target, the aircraft is off the ground or the point is already in
// view, so an old direction does not linger.
void LevelManager::PointTheWayOnTheGround()
{
    InGameInterface* display = inGameInterface.Get();
    if (!display)
        return;
    Vec2f direction(0);
    RadarManager* radar = radarManager.Get();
    PathFinding* finder = radar ? radar->pathfindingManager.Get() : nullptr;
    CameraManager* cameras = cameraManager.Get();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    Vec3 ahead;
    bool target = findingPath && finder && planeEngine &&
                  finder->PointAhead(planeEngine->transform().position(), kGuideLookAhead, ahead);
    // At the take-off point the guide line has ended: until the run begins, the way is along the
    // runway, towards its middle.
    if (!target && readyForTakeOff && planeEngine && planeEngine->GetHorizontalSpeed() < kTaxiLimitKmh)
        if (const Object* middle = AirportMarker(currentAirport, "RandomPlaneLandingTakeOff")) {
            ahead = middle->transform.position();
            target = true;
        }
    if (target && camera && planeEngine && PlaneIsGrounded()) {
        const float width = float(ui::Screen::Width()), height = float(ui::Screen::Height());
        // The floor of 1 on the height keeps a zero-sized screen from dividing by zero.
        Vec3 v = camera->WorldToViewportPoint(ahead, width / std::max(1.f, height));
        // In view means in front of the camera and inside a border of kGuideViewMargin on all four
        // sides; a point just within the edge still gets a pointer.
        const bool inView = v.z > 0 && v.x > kGuideViewMargin && v.x < 1 - kGuideViewMargin &&
                            v.y > kGuideViewMargin && v.y < 1 - kGuideViewMargin;
        if (!inView) {
            // Behind the camera the projection comes out mirrored.
            Vec2f d(float(v.x - 0.5) * width, float(v.y - 0.5) * height);
            if (v.z <= 0)
                d = -d;
            // A point straight behind projects onto the middle and has no direction of its own, so
            // a fixed one is used.
            if (glm::length(d) < 1e-3f)
                d = {0, -1};
            direction = d;
        }
    }
    display->PointTheWay(direction);
}

// Turning guidance on only sets the flag; the route itself comes from NavigateTo. Turning it off
// also stops the path finder, and only on the change, so repeated calls cost nothing.
void LevelManager::FindingPath(bool val)
{
    if (findingPath == val)
        return;
    findingPath = val;
    if (!val)
        if (RadarManager* radar = radarManager.Get())
            if (PathFinding* finder = radar->pathfindingManager.Get())
                finder->StopFindPath();
}

// Freezes the flight and keeps the throttle and switches in members, from which GameResume
// rebuilds the input scheme. They are read before PausePlane, while the engine still holds its
// running state.
void LevelManager::GamePause()
{
    StopRoutine("UpdateInGameInterface");
    // The stopped routine cannot clear this itself, and left true it would keep GameResume from
    // starting the panel again.
    updateInterfaceCorutineRun = false;
    if (PlaneEngine* engine = planeEngine.Get()) {
        acc = engine->GetAccPercent();
        // The sign as the scheme holds it, before the controls are read again below: a press of
        // this frame has not reached the flight model yet.
        seatBeltOn = userInput ? userInput->Switches().seatBeltOn : engine->GetSeatBeltStatus();
        // The scheme's own record: a switch thrown since this frame's copy counts.
        landingGear = userInput ? userInput->GetUserInput().landingGear : inputProperties.landingGear;
        engineOn = engine->GetEngineStatus();
        lightsOn = engine->GetLightStatus();
        engine->PausePlane();
    }
    if (gameTimeManager)
        gameTimeManager->Disable();
    if (PlaneModel* visuals = planeVisuals.Get())
        if (PlaneSounds* sounds = visuals->GetPlaneSounds())
            sounds->PauseSounds();
    if (SoundsEffects* effects = SoundsEffects::InstanceOrNull())
        effects->PauseAllSounds();
    isPaused = true;
    StopCameraShaking();
}

void LevelManager::SwitchesWhilePaused()
{
    // The seat-belt sign is often asked for just as a popup opens: the key still works the
    // switch that the flight takes back when it resumes.
    if (!Input::GetKeyDown(KeyCode::X))
        return;
    // Only the kept copy changes here; the input scheme receives it through UpdateInput in
    // GameResume.
    seatBeltOn = !seatBeltOn;
    if (InGameInterface* display = inGameInterface.Get())
        display->StopBlinking(ClippingType::SeatBeltBlinking);
}

// Undoes GamePause from the values kept there. While doNotResume is set it returns before touching
// anything, so the flight stays paused.
void LevelManager::GameResume()
{
    if (doNotResume)
        return;
    // The flag guards against a second refresh loop when resume is called without a pause before
    // it.
    if (!updateInterfaceCorutineRun)
        StartRoutine("UpdateInGameInterface", UpdateInGameInterface());
    if (gameTimeManager)
        gameTimeManager->Enable();
    // The scheme is built with the kept switches and the engine gets its throttle back before
    // isPaused clears, so the next frame does not read controls in another state.
    UpdateInput(acc, engineOn, landingGear, lightsOn, seatBeltOn);
    if (PlaneEngine* engine = planeEngine.Get()) {
        engine->SetAccPercent(acc);
        engine->ResumePlane();
    }
    if (PlaneModel* visuals = planeVisuals.Get())
        if (PlaneSounds* sounds = visuals->GetPlaneSounds())
            sounds->ResumeSounds();
    if (SoundsEffects* effects = SoundsEffects::InstanceOrNull())
        effects->ResumeAllSounds();
    SetSmallPlaneSpeedfactor();
    isPaused = false;
    if (InGameInterface* display = inGameInterface.Get()) {
        if (displayInfoIsActive)
            if (DisplayManager* info = display->displayManager.Get())
                info->ShowDislpay(true);
        // The speed button is offered only before a landing type is chosen and without a crash at
        // the destination.
        display->EnableDisableSpeedButton(landingType == LandingType::None && !crashedOnDestination);
    }
    // GamePause stopped the shaking, so a burning engine needs the camera made ready again before
    // Update resumes the shake.
    if (engineOnFire)
        if (CameraManager* cameras = cameraManager.Get())
            cameras->PrepareCameraForShake();
}

void LevelManager::UpdateInterface()
{
    InGameInterface* display = inGameInterface.Get();
    PlaneEngine* engine = planeEngine.Get();
    if (!display || !engine)
        return;
    // The throttle shown is the player's input from this frame's copy; speeds, gear, lights and
    // seat-belt sign come from the engine itself.
    display->UpdateInterface(inputProperties.accelerationPercent, engine->GetForwardSpeed(),
                             engine->GetRealVerticalSpeed(), GetSeaLevelAltitude(), engine->GetAltitide(),
                             engine->OneWheelGrounded(), engine->GetLandingGearStatus(),
                             engine->GetLightStatus(), engine->GetSeatBeltStatus(), engine->GetDrivingPhase(),
                             gameTimeManager && gameTimeManager->IsManual(), haveSpeedFactor);
}

// Refreshes the panel every kInterfaceRefresh seconds rather than each frame. The loop has no end
// of its own: GamePause stops it by its name, which must match the one used in GameResume.
Routine LevelManager::UpdateInGameInterface()
{
    updateInterfaceCorutineRun = true;
    for (;;) {
        if (!isPaused)
            UpdateInterface();
        co_await Seconds(kInterfaceRefresh);
    }
}

void LevelManager::SetBuildingsLights(float hour)
{
    // Reported once a frame; the lights themselves switch only when day turns to night or back.
    NightLights::SetHour(hour);
}

// The two flags act as a latch, so sound calls are made only on crossing kAmbientHeight: going
// from 4 to 5 stops the airport sound once, and dropping back to 4 starts it once. The flags
// change even when there is no sound object, so a missed start is not tried again until the next
// crossing.
void LevelManager::ActivateAmbientSoundsEffects(int altitude)
{
    SoundsEffects* effects = SoundsEffects::InstanceOrNull();
    if (altitude < kAmbientHeight) {
        if (!ambientAirport) {
            ambientAirport = true;
            ambientWind = false;
            if (effects)
                effects->PlaySound(SoundEffectType::AmbientAirport, 1);
        }
    } else if (!ambientWind) {
        ambientWind = true;
        ambientAirport = false;
        if (effects)
            effects->StopSound(SoundEffectType::AmbientAirport);
    }
}

} // namespace vt
