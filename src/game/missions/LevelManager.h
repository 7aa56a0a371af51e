#pragma once
// The flight controller of a career flight: one component in the scene "Game", reached by every
// other part of a flight through Instance(). It owns the flight's state (the aircraft, the input
// scheme, the clock, the weather, the landing aids, the pause and mission flags), starts a flight
// from the checkpoint, runs it once a frame and once a physics step, moves the world under the
// aircraft, and handles the end of a mission and the rebuild of the aircraft.
//
// Split by topic: LevelManager.cpp (start-up and loading), LevelManagerLoops.cpp (frame and
// physics steps, pause and resume, re-centring), LevelManagerServices.cpp (level events,
// checkpoint save, rebuild, time speed, the garage), LevelManagerLanding.cpp (the landing aids,
// putting the aircraft on an airport), LevelManagerMission.cpp (the tower's route, the onboard
// computer, the service points and the guide line).
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/controls/CameraInput.h"
#include "game/controls/CameraInputProperties.h"
#include "game/controls/GenericInput.h"
#include "game/controls/InputProperties.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/ServicesPoints.h"
#include "game/world/GroundMaterial.h"

namespace vt {

class AsyncLoadManager;
class AutolandingHolder;
class ControlTower;
class InGameInterface;
class LandingHelp;
class PlaneComputer;
class RadarManager;
class CameraManager;
class ColliderManager;
class GameStatusTracker;
class PathFinding;
class PlaneEngine;
class PlaneModel;
class SoundLoaderManager;
class AssetsLoaderManager;
class WeatherManager;
class XPManager;

class LevelManager : public Singleton<LevelManager> {
public:
    static inline Event<> onLevelComplete;
    static inline Event<FailedCause> onLevelFail;
    static void TriggerLevelCompleteEvent();
    static void TriggerLevelFailEvent(FailedCause cause);

    /// Above this distance from the scene origin on x or z the world is re-centred.
    static constexpr double kRecentreDistance = 15;
    /// The pause flag's display refresh period, engine seconds.
    static constexpr double kInterfaceRefresh = 0.3;
    /// Where the first flight's skip ahead puts the aircraft: this far out before the
    /// destination's last circle and this high above it, heading in. Far enough out for the
    /// rings' curve to come down at about the glide slope's angle; nearer, its two control
    /// arms of 2,500 cross over and the rings would drop nearly straight down halfway.
    static constexpr double kSkipDistance = 8000;
    static constexpr double kSkipHeight = 400;

    // ---- state that the rest of a flight reads ----
    bool isPaused = false;
    bool initialized = false;
    bool levelComplete = false;
    bool levelFail = false;
    bool doNotResume = false;
    bool SOS = false;
    LandingType landingType = LandingType::None;
    bool landingPopupWasSeen = false;
    bool haveSpeedFactor = false;
    bool readyForTakeOff = false;
    bool crashedOnDestination = false;
    bool engineOnFire = false;
    bool findingPath = true;
    bool displayInfoIsActive = false;
    bool planeTakeOff = false;
    bool tutorialIsActive = false;
    bool dubasAvion = false;
    bool ambientWind = false, ambientAirport = false;
    double realGameTime = 0;
    PlaneName selectedPlane = PlaneName::Ev55;
    AirportSettings currentAirport;
    AirportProperties airportProperties;
    float acc = 0;
    bool landingGear = true, engineOn = false, lightsOn = false, seatBeltOn = false;
    int maxAltitude = 0;
    float speedfactorAdjustment = 1, landingSpeedFactorDecraese = 1;
    float tiltValue = 0;
    Vec3 oldPlanePoz{0}, oldPlaneRotation{0};
    InputProperties inputProperties;
    CameraInputProperties cameraInputProperties;

    Handle<Object> planeObject; // the player's aircraft (the engine object)
    std::unique_ptr<GameTimeManager> gameTimeManager;
    Handle<WeatherManager> weatherManager;
    Handle<Object> directionalLight;
    Handle<Object> watchPoint;

    // ---- start-up and loading ----
    void Start() override;
    void OnDestroy() override;
    void LoadPlayerProperties();
    void LoadGarage();
    void LoadLevel(CheckpointInformation info);
    void InstatntiateWeather();
    void LevelLoaded();
    void LoadPlayer(CheckpointInformation info);
    void LoadCameras();
    void LoadInterface();
    void UpdateInput(float throttle, bool engine, bool gear, bool lights, bool seatBelt);
    /// Builds the selected steering scheme again with the switches as they stand
    /// (LevelManagerInput.cpp).
    void RebuildInputScheme();
    void InterfaceAnimationDone(const AnimatorStateInfo& state);
    void IntroAnimationDone(const AnimatorStateInfo& state);
    void InitializeInterface();
    void SetSmallPlaneSpeedfactor();
    /// The ground materials that the graphics quality re-shades (set with the scene), and the
    /// switch itself: the plain ground on Low, the detailed one above (LevelManagerQuality.cpp).
    std::vector<GroundMaterial> groundMat;
    void ChangeLowShaders();

    // ---- frame and physics steps ----
    void Update() override;
    void FixedUpdate() override;
    void GamePause();
    void GameResume();
    bool IsPaused() const { return isPaused; }
    void ResetPlayerPosition();
    void FindingPath(bool val);
    /// On the ground, draws the guide line to the service point that comes next: the mission
    /// point without a mission, the mission-complete point at the destination, else the take-off
    /// point until the flight is cleared.
    void GuideToNextServicePoint();
    /// The sea-level height shown to the player, metres; also tells the flight model whether it
    /// is above its ceiling.
    int GetSeaLevelAltitude();
    void SetBuildingsLights(float hour);
    void ActivateAmbientSoundsEffects(int altitude);
    /// The factor by which the world moves faster than the aircraft, for the current clock.
    float TimeAccelerationFactor() const;

    // ---- mission end and flight services ----
    void LevelCompleted();
    void LevelFailed(FailedCause cause);
    void SaveCheckpoint();
    void ResetLevel(bool resetTileHolder);
    LandingType LandingTypeProperty() const { return landingType; }
    void SetLandingTypeProperty(LandingType type);
    bool HaveSpeedFactor() const { return haveSpeedFactor; }
    void RepairPlane();
    void ChangeToManualTimeScale(bool val);
    /// Two seconds after a rated touchdown, with 3 to 5 stars.
    void AddLandingBonus(int stars);
    /// The throttle that the next input scheme starts with: just above the engine's switch point.
    void TurnOffTheEngine() { acc = kEngineOffThrottle; }
    /// Shows or hides the cockpit's flight-data display (the nose camera shows it).
    void ShowDisplayInfo(bool value);
    bool DisplayInfoIsActive() const { return displayInfoIsActive; }
    /// The next camera; the cockpit interior shows for the interior camera.
    void ChangeCamera();
    void ResetCameraPosition();
    void StopCameraShaking();
    void StartTheFire();
    CameraManager* GetCameraManager() const { return cameraManager.Get(); }
    InGameInterface* GetInGameInterface() const { return inGameInterface.Get(); }
    RadarManager* GetRadarManager() const { return radarManager.Get(); }
    /// One refresh of the display's values.
    void UpdateInterface();
    int GetIntCameraNumber() const;
    /// Experience points of a landing by its stars (3, 4 or 5).
    static int LandingBonus(int stars);

    // ---- in-flight events ----
    bool givePrizeForSeatBelt = false;
    bool canPlayVoiceSound = true;
    bool readyForLanding = false;
    bool inFlightSoundOn = false;
    bool turbulenceOn = false;
    bool possibleDamage = false;
    float current200Time = 5, current100Time = 5, current50Time = 5;
    Handle<Object> ufoObject;
    /// The tower's landing distance in kilometres, set when a mission's route is given.
    float towerLandingDistance = 0;
    void CheckSeatBeltTakeOffLanding(int altitude);
    void PutYourSeatBelt();
    void GivePrizeForSeatBeltOn();
    void StartCanTakeOffSeatBelt(bool takeoff);
    void StartTakeOffSounds();
    void StartLandingSounds();
    void ShakeCamera();
    void ShowEngineFailure();
    /// The engine-failure trigger and the altitude call-outs of one running frame.
    void CheckEngineFailure();
    void AltitudeCallOuts();
    /// Kilometres from the aircraft to the mission's destination; 1000 without a mission.
    float DistanceToDestinationKm() const;

    // ---- the display's calls ----
    bool tiltCalibrated = false; // the tilt popup was offered in this flight
    Handle<Object> MakeScreenshotInterface, ShareScreenshotInterface; // the capture and share views
    /// Puts the aircraft on an airport: with a transform (the end of autoland) at that pose, at
    /// the destination, which becomes the current airport; without one at the current airport's
    /// start position.
    void PutPlaneOnStart(Transform* transformPosition = nullptr);
    /// Leaves the flight for the garage inside the flight scene.
    void EnableGarage();
    /// Takes the guided-landing rings away.
    void DeactivateHelp();

    // ---- queries ----
    GameStatusTracker* GameStatus();
    SoundLoaderManager* SoundLoader();
    AssetsLoaderManager* AssetsLoader();
    const AirportProperties& GetAirportsList() const { return airportProperties; }
    int GetStartTileI() const;
    int GetStartTileJ() const;
    int GetTileI() const;
    int GetTileJ() const;
    Vec3 GetTileHolderPosition() const;
    Transform* GetPlaneTransform() const;
    Vec3 GetPlaneForward() const;
    float GetPlaneRotationY() const;
    Vec3 GetPlaneLocalPosition() const;
    Vec3 GetPlaneWorldPosition() const;
    bool PlaneIsGrounded() const;
    float GetRaycastAltitude() const;
    float GetForwardSpeed() const;
    /// The latitude under the aircraft, between the airports north and south of it.
    float GetPlaneLatitude() const;
    PlaneEngine* GetPlaneEngine() const { return planeEngine.Get(); }
    AsyncLoadManager* GetAsyncLoadManager() const { return asyncLoadManager.Get(); }
    IUserInput* GetUserInput() const { return userInput.get(); }
    XPManager* GetXPManager() const { return xpManager.Get(); }
    bool ReadyForTakeOff() const { return readyForTakeOff; }
    void SetReadyForTakeOff(bool v) { readyForTakeOff = v; }
    void UpdateOrigin(float value) { tiltValue = value; }

    GameTimeManager* GetGameTimeManager() const { return gameTimeManager.get(); }
    WeatherManager* GetWeatherManager() const { return weatherManager.Get(); }
    /// The destination's position relative to the current tile, under the tile holder.
    Vec3 GetDestinationAirportPosition() const;
    /// The destination's local height.
    float GetDestinationAirportYPosition() const;
    /// The corner of the current tile in the tile holder's frame, which counts from the origin
    /// tile: (tile step x (current i - origin i), 0, tile step x (current j - origin j)).
    Vec3 GetCurrentTileLocalOrigin() const;

    /// Scene values a test may set in place of the streamer's and the aircraft's answers.
    int startTileI = 0, startTileJ = 0;
    Vec3 tileHolderPosition{0};
    Vec3 planeLocalPosition{0};
    float planeRotationY = 0;
    Vec3 destinationAirportPosition{0};
    float destinationAirportYPosition = 0;
    Vec3 currentTileLocalOrigin{0};

    // ---- the mission popups' calls ----
    /// Gives the tower the checkpoint's mission: a saved route is kept as it stands, an empty one
    /// is drawn anew. The tower's landing distance then opens the landing options.
    void UpdateTowerRoute(const std::vector<Vector3>& savedPoints);
    /// What is left of the tower's route, in absolute map positions; nothing without a mission.
    std::vector<Vector3> GetTowerPathpoints();
    void SetWeatherOnDestinationAirport();
    void SetFogOnDestinationAirport();
    /// Once a mission is chosen, through the service points' events: hide the mission point,
    /// show the take-off and mission-complete points, refresh them.
    void ShowMissionServicePoints();
    /// Finds the destination's autoland holder and hands its taxiways to the path finder.
    void SetAutolandingManager();
    /// Hands the last part of the flight to the destination's landing animation.
    void AutoLanding();
    void OpenLandingGear();
    /// Lays the guided-landing rings from the aircraft to the destination's runway.
    void ActivateHelp();
    /// Puts the aircraft on the destination's approach, kSkipDistance out and kSkipHeight up, at
    /// top speed.
    void SkipToDestination();
    /// The two airliners in the background of the current airport.
    void PlayAnimationsWithPlanes();
    ControlTower* GetControlTower();
    LandingHelp* GetLandingHelp() const { return landingHelp.Get(); }
    PlaneComputer* GetPlaneComputer() const { return planeComputer.Get(); }
    AutolandingHolder* GetAutolandingManager() const { return autolandingManager.Get(); }

private:
    static constexpr float kEngineOffThrottle = 0.101f;
    Wait FlightSeconds(double seconds);
    void PlayVoice(const std::string& stem, int count);
    Routine CanPlayVoiceSound(double waitingTime);
    Routine CanTakeOffSeatBelt(bool takeoff);
    Routine PleasePutYourSeatBelt();
    Routine TakeOffSounds();
    Routine InFlightSounds();
    Routine LandingSounds();
    Routine TurbulentZone();
    Routine UFOAppear();
    /// Ends what a crashed approach left running: its seat-belt checks and its voices.
    void StopApproachRoutines();
    /// Keeps the start position in the checkpoint as a parked place (a fresh start's own).
    void KeepStartAsParked(const Transform& start);
    void SeatBeltPenalty();
    Routine UpdateInGameInterface();
    void PlaceWatchPoint();
    const AirportSettings* DestinationSettings() const;
    Object* AirportMarker(const AirportSettings& airport, const std::string& marker) const;

    Handle<PlaneEngine> planeEngine;
    Handle<PlaneModel> planeVisuals;
    Handle<AsyncLoadManager> asyncLoadManager;
    Handle<ColliderManager> colliderManager;
    Handle<XPManager> xpManager;
    mutable std::vector<MapDistance::AirportsOnLatitude> airportsOnLatitude;
    std::unique_ptr<IUserInput> userInput;
    std::unique_ptr<CameraInput> cameraInput;
    Handle<CameraManager> cameraManager;
    Handle<InGameInterface> inGameInterface;
    Handle<RadarManager> radarManager;
    Handle<LandingHelp> landingHelp;
    Handle<PlaneComputer> planeComputer;
    Handle<ControlTower> controlTower;
    Handle<AutolandingHolder> autolandingManager;
    /// The next LoadPlayer replaces an aircraft of this flight (oldPlanePoz and oldPlaneRotation).
    bool replacingPlane = false;
    /// The onboard computer's values of one running frame of a mission without a landing aid.
    void FeedPlaneComputer();
    /// Draws the guide line from the aircraft to a service point of the current airport.
    void NavigateTo(ServicesPointType target);
    bool updateInterfaceCorutineRun = false;
    bool subscribedLoad = false;
    bool displayFromLoader = false;
    bool forceDisplayInfo = false;
    void StartIntroCamera();

public:
    // Needed by the garage:
    void ActivateGarageCamera();
    void DisableGarage();
    void DeActivateGarageCamera();
    void StartTakingPicture();
    void DeActivateGarageCameraScreenshot();
    /// Gives the UFO its chance at once; its cycle starts again from now.
    void GiveUFOItsChance()
    {
        StopRoutine("UFOAppear");
        StartRoutine("UFOAppear", UFOAppear());
    }

private:
    class GarageProperties* Garage();
    /// The flight's cameras that the garage switched off, to switch on again.
    std::vector<Handle<Component>> flightCameras;

public:
    // ---- the first flight's lessons (LevelManagerTutorial.cpp) ----
    bool showTakeOffBlink = true, showLandingBlink = true;
    bool showRadarTutorial = false, skipTime = false, reduceSpeed = false, vSpeedTutorial = false;
    Handle<Object> landingpoz; // the destination's loading position, watched by the slow-down lesson
    /// Once a running frame: opens the lesson that the flight's situation calls for, and makes
    /// the gear indication blink on every climb and approach.
    void CheckForTutorial();
    /// Once a running frame on the ground: the hints of the way (the mission point on the first
    /// roll without a mission), of an over-fast taxi and of a take-off begun off the runway.
    void CheckGroundHints();
    /// Once a frame while paused: the seat-belt key works the switch kept by the pause.
    void SwitchesWhilePaused();
    /// Standing still on the ground for a while with nothing on show: the hint of the next step,
    /// with the throttle's key on a desktop. True when it spoke.
    bool HintStandingStill(int speed);
    double standingFor = 0; // engine seconds of standing still, below zero after a hint
    static constexpr double kStandingHintSeconds = 4;
    static constexpr double kStandingHintRepeat = 16;
    /// The aircraft stands within the current airport's runway.
    bool OnRunway() const;
    bool missionPointHinted = false; // the first roll of this flight was told where to go
    double groundHintWait = 0;       // engine seconds before the next taxi or runway warning
    bool airborneSinceHint = false;  // a touchdown gives the landing's own messages the stage
    static constexpr double kTouchdownQuiet = 8;
    static constexpr int kTaxiLimitKmh = 50;   // a gentle taxi keeps under this (27 kn)
    static constexpr int kTakeOffRunKmh = 100; // a take-off run off the runway is warned below this
    static constexpr double kGroundHintRepeat = 6;
    /// On the ground, the display's pointer towards the way when the guide line ahead is out of
    /// the view: a point this far along the line, inside this margin of the view's edges.
    void PointTheWayOnTheGround();
    static constexpr double kGuideLookAhead = 6; // scene units
    static constexpr double kGuideViewMargin = 0.08;
    /// All wheels came to rest on an airport that became the current airport.
    void FollowArrowsTutorial();
    void ReduceToGreen();
    void BrakeTutorial();
    void ShowFollowArrowsTutorial();
    void ShowReduceToGreen();
    void ShowBrakeTutorial();
    /// A lesson due while a popup is open looks again a moment later, under the routine's name.
    bool LessonWaits(const char* routine, void (LevelManager::*show)());
    void StartReducingSpeed();

private:
    /// Game-clock seconds, counted only while the flight runs.
    Routine CountForVSpeed();
    Routine CoutForSkipTime();
    bool countingVSpeed = false, countingSkipTime = false;
};

} // namespace vt
