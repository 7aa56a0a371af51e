/*
 * Sets up and holds together one flight. Start makes the clock and helper components, turns the
 * saved progress into a starting checkpoint and begins loading the level; when loading completes,
 * LevelLoaded builds the aircraft, then its cameras, then the display. The parts are kept as
 * handles that may be empty, so the methods test them before use and the queries at the end fall
 * back to stored or neutral values. The checkpoint is the shared state: LoadPlayerProperties
 * prepares it and the later loading steps read it. Static load and animation events call back into
 * this object until OnDestroy removes the handlers.
 */
#include "game/missions/LevelManager.h"

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneComputer.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneModel.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/GenericCameraScript.h"
#include "game/controls/CameraInput.h"
#include "game/controls/InputSchemes.h"
#include "game/core/AnimatorManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/ControlTower.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LandingHelp.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/missions/Waypoint.h"
#include "game/missions/XPManager.h"
#include "game/screens/DisplayManager.h"
#include "game/screens/InGameInterface.h"
#include "game/services/AnalyticsManager.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/ColliderManager.h"
#include "game/world/WeatherManager.h"

namespace vt {

namespace {
/// Above a rating's message: the bonus replaces any ordinary message on show.
constexpr int kLandingBonusPriority = 1000;
/// A checkpoint saved while parked on an airport has this height.
constexpr float kParkedHeight = -1000;
/// Ceiling headroom above the catalogue's maximum altitude, metres.
constexpr int kCeilingHeadroom = 2000;
/// The rescued aircraft after a crash at the destination.
constexpr float kRescueThrottle = 0.5f;
constexpr float kRescueRpm = 3000;
// Provisional: when the rescued aircraft has an engine, LoadPlayer replaces this with top speed
// along the aircraft's own forward direction.
const Vector3 kRescueVelocity(4.1f, 0, 0);
constexpr double kGarageDepth = -1000;

} // namespace

// ---------------------------------------------------------------------------------------------
// Level events

void LevelManager::TriggerLevelCompleteEvent()
{
    if (onLevelComplete.HasHandlers())
        onLevelComplete.Invoke();
}

void LevelManager::TriggerLevelFailEvent(FailedCause cause)
{
    if (onLevelFail.HasHandlers())
        onLevelFail.Invoke(cause);
}

// The amounts used while there is no XPManager. Every rating other than 4 or 5 gives 100,
// including 0.
int LevelManager::LandingBonus(int stars)
{
    switch (stars) {
    case 5: return 500;
    case 4: return 300;
    default: return 100;
    }
}

void LevelManager::AddLandingBonus(int stars)
{
    Log::Info("LANDING BONUS {} STARS", stars);
    // An automatic landing is logged but shows no bonus, and the XPManager is not asked for one.
    if (landingType == LandingType::Autoland)
        return;
    int bonus = xpManager ? xpManager->LandingBonus(stars) : LandingBonus(stars);
    InGameInterface::TriggerShowTextEvent(fmt::format("+ {} XP", bonus), kLandingBonusPriority,
                                          SoundNames::WarningNormal, stars);
}

// ---------------------------------------------------------------------------------------------
// Cached managers

GameStatusTracker* LevelManager::GameStatus()
{
    // Without a GameManager the progress is looked up in the world, whereas SoundLoader and
    // AssetsLoader give null in that case.
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : world().FindObjectOfType<GameStatusTracker>(true);
}

SoundLoaderManager* LevelManager::SoundLoader()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->SoundLoader() : nullptr;
}

AssetsLoaderManager* LevelManager::AssetsLoader()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->AssetsLoader() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void LevelManager::Start()
{
    GameManager::multiplayer = false;
    if (auto* sounds = SoundLoader())
        sounds->FadeOutLoop();
    // Checked before anything is created or subscribed. The loading methods called further down
    // use GameStatus without testing it again, so they rely on this return.
    GameStatusTracker* status = GameStatus();
    if (!status) {
        Log::Error("a flight needs the player's progress; none is loaded");
        return;
    }
    // Made ahead of the loading steps: InstatntiateWeather reads the clock unchecked, and
    // SetSmallPlaneSpeedfactor leaves the factors unset without it.
    gameTimeManager = std::make_unique<GameTimeManager>(status->GameTime());
    landingHelp = object().AddComponent<LandingHelp>();
    colliderManager = object().AddComponent<ColliderManager>();
    planeComputer = object().AddComponent<PlaneComputer>();
    controlTower = object().AddComponent<ControlTower>();

    onLevelComplete.Add(this, &LevelManager::LevelCompleted);
    onLevelFail.Add(this, &LevelManager::LevelFailed);
    // Subscribed before LoadLevel starts the loader, so that a load which completes at once is
    // still heard.
    AsyncLoadManager::onLoadComplete.Add(this, &LevelManager::LevelLoaded);
    subscribedLoad = true;
    AnimatorManager::onDoneAnimation.Add(this, &LevelManager::InterfaceAnimationDone);

    realGameTime = status->RealGameTime();
    // Has to precede LoadLevel, which is handed the checkpoint this call may rewrite, and
    // LoadPlayer, which needs the selected plane and the current airport.
    LoadPlayerProperties();
    LoadGarage();
    LoadLevel(status->GetCheckpointInformation());
    InstatntiateWeather();
    cameraInput = std::make_unique<CameraInput>();
    cameraInput->InitializeInput();
    StartRoutine("TurbulentZone", TurbulentZone());
    StartRoutine("UFOAppear", UFOAppear());
    // Both flags start from the same test, which is false as long as there is no aircraft engine.
    ambientWind = ambientAirport = PlaneIsGrounded();
    StartIntroCamera();
    ChangeLowShaders();
    StartTheFire();
    // A display the loader did not bring has no show animation to wait for.
    if (!displayFromLoader)
        InitializeInterface();
}

void LevelManager::OnDestroy()
{
    // The load and animation events are static and can outlive this object, so a handler left
    // behind would be called on a destroyed object. The same goes for pending invokes.
    CancelInvoke();
    onLevelComplete.RemoveAll(this);
    onLevelFail.RemoveAll(this);
    AsyncLoadManager::onLoadComplete.RemoveAll(this);
    AnimatorManager::onDoneAnimation.RemoveAll(this);
    if (userInput)
        userInput->DisableInput();
    userInput.reset();
    cameraInput.reset();
}

// Brings the checkpoint into line with the way the flight begins, then copies its control state
// into this object. A new game gets a fresh checkpoint at the current airport, a crash at the
// destination gets a corrected one, and the other options use the stored one as it is.
void LevelManager::LoadPlayerProperties()
{
    GameStatusTracker* status = GameStatus();
    crashedOnDestination = status->currentLoadingOption == LoadGameOptions::CrashedOnDestination;
    selectedPlane = status->SelectedPlane();
    if (auto list = Resources::Load<AirportProperties>("AirportsProperties"))
        airportProperties = *list;
    else
        Log::Error("the airport list \"AirportsProperties\" is missing");
    if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
        currentAirport = *a;
    else
        Log::Error("the current airport {} is not in the airport list", status->GetCurrentAirport());

    if (status->currentLoadingOption == LoadGameOptions::NewGame) {
        // Replaces the whole checkpoint, so whatever is not set here takes its default and nothing
        // of an earlier flight carries over.
        CheckpointInformation fresh;
        fresh.planeTransform.position = Vector3(currentAirport.airportLocalPosition);
        fresh.tileIIndex = currentAirport.tileIIndex;
        fresh.tileJIndex = currentAirport.tileJIndex;
        fresh.accPercent = 0;
        fresh.engineOn = false;
        fresh.landingGear = true;
        fresh.lightsOn = false;
        fresh.seatBeltOn = false;
        fresh.RPM = 0;
        fresh.currentAirport = currentAirport.airportName;
        status->SetCheckpointInformation(fresh);
    } else if (crashedOnDestination) {
        Log::Info("CRASHED ON DESTINATION");
        // A reference, so this edits the stored checkpoint in place: fields not named below, such
        // as missionXP and bonusXP, survive the crash.
        CheckpointInformation& c = status->Checkpoint();
        // Reset first, so that the rotation of the crashed aircraft is dropped along with its
        // position.
        c.planeTransform = SerializableTransform();
        c.planeTransform.position = Vector3(currentAirport.airportLocalPosition);
        c.tileIIndex = currentAirport.tileIIndex;
        c.tileJIndex = currentAirport.tileJIndex;
        c.accPercent = kRescueThrottle;
        c.engineOn = true;
        c.landingGear = true;
        c.seatBeltOn = true;
        c.velocityForward = kRescueVelocity;
        c.RPM = kRescueRpm;
        // LoadLevel sets the landing type again from the checkpoint and would lay the guided trail
        // if Guided were still stored here, so the property alone is not enough.
        c.landingType = LandingType::None;
        SetLandingTypeProperty(LandingType::None);
        landingPopupWasSeen = true;
        // The rescued aircraft starts with this prepared state: the checkpoint is written from it
        // once the aircraft stands on the approach (LoadPlayer), not from the crashed one.
    }
    // Read after the branches above, so the members take the prepared values: a new game starts
    // with the engine off and the gear down, a rescue with the engine on at half throttle.
    const CheckpointInformation& c = status->GetCheckpointInformation();
    acc = c.accPercent;
    landingGear = c.landingGear;
    engineOn = c.engineOn;
    lightsOn = c.lightsOn;
    seatBeltOn = c.seatBeltOn;
    haveSpeedFactor = c.haveSpeedFactor;
    readyForTakeOff = c.readyForTakeOff;
    ChangeToManualTimeScale(false);
}

void LevelManager::LoadGarage()
{
    // Placed 1000 units below the origin, out of the way of the flight. The flight goes on without
    // it.
    Object* garage = Resources::Instantiate("Garage/QX_Garage", Vec3(0, kGarageDepth, 0), Quat(1, 0, 0, 0));
    if (!garage)
        Log::Debug("no garage in this flight yet");
}

// Takes the checkpoint by value, so the start tile, XP and landing type stay as they were on entry
// even if the stored checkpoint changes during loading.
void LevelManager::LoadLevel(CheckpointInformation info)
{
    // An XPManager already on the object is reused, since a second one would split the score
    // between two components.
    xpManager = object().GetComponent<XPManager>();
    if (!xpManager)
        xpManager = object().AddComponent<XPManager>();
    asyncLoadManager = object().AddComponent<AsyncLoadManager>();
    asyncLoadManager->InitAsyncManager(info, airportProperties);
    xpManager->Initialize(info.missionXP, info.bonusXP);
    SetLandingTypeProperty(info.landingType);
    if (info.landingType == LandingType::Guided)
        ActivateHelp();
}

void LevelManager::InstatntiateWeather()
{
    Object* o = Resources::Instantiate("Light/WeatherObject");
    if (!o) {
        Log::Error("the weather \"Light/WeatherObject\" is missing");
        return;
    }
    weatherManager = o->GetComponent<WeatherManager>();
    // Without a tile holder to attach to, the weather object exists but stays uninitialised and
    // directionalLight is not set.
    if (!weatherManager || !asyncLoadManager)
        return;
    Transform* holder = asyncLoadManager->GetTileHolder();
    Vec3 p = GetPlaneLocalPosition();
    weatherManager->Initialize(*holder, gameTimeManager->GetHourOfDay(),
                               GameStatus()->Checkpoint().weatherProperties, gameTimeManager->GetDeltaTime(),
                               float(p.x), float(p.y), float(p.z), GetSeaLevelAltitude());
    directionalLight = weatherManager->GetDirectionalLight();
}

void LevelManager::LevelLoaded()
{
    // Makes this a one-time step: a later load event must not build a second aircraft, camera set
    // and display.
    if (subscribedLoad) {
        AsyncLoadManager::onLoadComplete.RemoveAll(this);
        subscribedLoad = false;
    }
    GameStatusTracker* status = GameStatus();
    // The order matters: LoadCameras needs the aircraft's transform, visuals and engine, and
    // LoadInterface shows the state of an aircraft that is already in place.
    LoadPlayer(status->GetCheckpointInformation());
    LoadCameras();
    LoadInterface();
}

// Finds an airport's marker by its exact object name. For the marker "StartPosition", a prefab P
// and an airport N, that is "StartPosition(Clone)_P_N", so renaming spawned markers breaks the
// lookup.
Object* LevelManager::AirportMarker(const AirportSettings& airport, const std::string& marker) const
{
    return world().Find(marker + "(Clone)_" + airport.airportPrefab + "_" + airport.airportName);
}

// Builds the aircraft in stages: body, starting place, visuals, then engine state. The corrections
// to the place go into the local copy of the checkpoint, not into the stored one.
void LevelManager::LoadPlayer(CheckpointInformation info)
{
    GameStatusTracker* status = GameStatus();
    const std::string name = ToString(selectedPlane);
    Object* plane = Resources::Instantiate("Airplanes/Engines/" + name + "-Engine");
    if (!plane) {
        Log::Error("the aircraft {} has no flight body", name);
        return;
    }
    planeObject = plane;
    planeEngine = plane->GetComponent<PlaneEngine>();
    if (!plane->GetComponent<Waypoint>())
        plane->AddComponent<Waypoint>();

    const LoadGameOptions option = status->currentLoadingOption;
    if (option == LoadGameOptions::NewGame) {
        if (Object* start = AirportMarker(currentAirport, "StartPosition")) {
            // Overrides the airport position that LoadPlayerProperties put into the fresh
            // checkpoint; without a marker that position stays in use.
            info.planeTransform = SerializableTransform(start->transform);
            KeepStartAsParked(start->transform);
        } else
            Log::Error("airport {} has no start position", currentAirport.airportName);
        PlayAnimationsWithPlanes();
    } else if (option == LoadGameOptions::CrashedOnDestination) {
        StopApproachRoutines();
        if (Object* loading = AirportMarker(currentAirport, "LoadingPosition")) {
            // The marker is moved only for as long as it takes to read its transform. With a
            // correction of 300, a marker at local x 5000 yields 4700 and then returns to 5000, so
            // a later rescue does not add up the shifts.
            Vec3 kept = loading->transform.localPosition();
            loading->transform.SetLocalPosition(
                kept - Vec3(PlanesCharacteristics::GetLandingCorrection(selectedPlane), 0, 0));
            info.planeTransform = SerializableTransform(loading->transform);
            loading->transform.SetLocalPosition(kept);
        }
    }
    // The height serves as a flag here, and -1000 is exact in a float, so the plain comparison
    // holds. The real height then comes from the start marker of the airport named in the
    // checkpoint.
    if (info.planeTransform.position.y == kParkedHeight) {
        if (auto* analytics = AnalyticsManager::Get(world()))
            analytics->NewDesignEvent("LoadPlayerOnAirport:" + info.currentAirport);
        if (const AirportSettings* parked = airportProperties.Find(info.currentAirport))
            if (Object* start = AirportMarker(*parked, "StartPosition"))
                info.planeTransform.position.y = float(start->transform.position().y);
        // A parked aircraft stands level. oldPlaneRotation is levelled too, because an aircraft
        // swapped in the garage takes its rotation from there.
        info.planeTransform.rotation.x = 0;
        oldPlaneRotation.x = 0;
    } else if (option != LoadGameOptions::NewGame) {
        // Neither parked nor a new game, so the aircraft counts as having taken off already.
        planeTakeOff = true;
    }
    plane->transform.SetLocalPosition(info.planeTransform.position.ToVec3());
    plane->transform.SetLocalEulerAngles(info.planeTransform.rotation.ToVec3());
    plane->transform.SetLocalScale(info.planeTransform.scale.ToVec3());
    // An aircraft changed in the garage takes the old one's place; a flight that starts with the
    // option has no old aircraft, and stays where the checkpoint put it.
    if (option == LoadGameOptions::PlaneChanged && replacingPlane) {
        plane->transform.SetPosition(oldPlanePoz);
        plane->transform.SetEulerAngles(oldPlaneRotation);
        // LoadInterface later passes this value to ShowDisplayInfo, so the flight-data display
        // starts hidden after a swap.
        displayInfoIsActive = false;
    }

    // Parented to the flight body, so the model moves with it. If the model or its component is
    // absent, planeVisuals is empty and later users skip their work.
    Object* graphics = Resources::Instantiate("Airplanes/Graphics/" + name + "-Graphics", &plane->transform);
    planeVisuals = graphics ? graphics->GetComponent<PlaneModel>() : nullptr;
    // A catalogue maximum of 12000, for example, gives a ceiling of 14000.
    maxAltitude = PlanesCharacteristics::GetMaxAltitude(selectedPlane) + kCeilingHeadroom;
    if (planeEngine) {
        const UpgradeVisual* upgrade = status->GetMyPlaneVisualUpgrade(selectedPlane);
        // The engine is initialised first; wind, velocity and lights are then applied on top of
        // that state.
        planeEngine->InitalizePlane(
            planeVisuals.Get(), upgrade ? *upgrade : UpgradeVisual(), info.RPM, info.landingGear,
            float(PlanesCharacteristics::GetTopSpeed(selectedPlane)), status->PlaneDamage());
        // Uses the forward direction of the placed aircraft, so it has to come after the rotation
        // is set above.
        if (option == LoadGameOptions::CrashedOnDestination)
            info.velocityForward = Vector3(PlaneEngine::ConvertToRigidbodyVelocity(
                plane->transform.forward() * double(PlanesCharacteristics::GetTopSpeed(selectedPlane))));
        planeEngine->SetWindSpeed(info.windSpeed, float(info.windAngle));
        planeEngine->SetVelocity(info.velocityForward.ToVec3());
        if (info.lightsOn)
            planeEngine->ActivateLights();
    }
    // Both the swap flag and the loading option are used up here, so that a later load is not
    // taken for another swap, new game or rescue.
    replacingPlane = false;
    SetSmallPlaneSpeedfactor();
    status->currentLoadingOption = LoadGameOptions::Default;
    if (PlaneComputer* computer = planeComputer.Get())
        computer->InitializePlaneComputer();
    if (auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get()))
        visuals->HideMultiplayername();
    // Comes last, when position, velocity and engine state have been applied.
    if (crashedOnDestination)
        SaveCheckpoint();
}

void LevelManager::LoadCameras()
{
    // After an aircraft swap the former cameras still belong to the old aircraft, so they go
    // before a new manager is added.
    if (CameraManager* old = cameraManager.Get())
        old->DestroyAllCameras();
    cameraManager = object().AddComponent<CameraManager>();
    // For these two aircraft the cameras follow a separate watch point instead of the aircraft
    // itself.
    dubasAvion = selectedPlane == PlaneName::SupermarineSpitfire || selectedPlane == PlaneName::JunkersJU52;
    Transform* target = GetPlaneTransform();
    if (dubasAvion) {
        // Created once and reused on later loads; it is put in place before the cameras receive it
        // as their target.
        if (!watchPoint)
            watchPoint = world().CreateObject("CameraTarget");
        PlaceWatchPoint();
        target = &watchPoint->transform;
    }
    auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get());
    PlaneEngine* engine = planeEngine.Get();
    // The manager stays attached but uninitialised if any of the three is absent.
    if (!visuals || !engine || !target)
        return;
    GameManager* gm = GameManager::InstanceOrNull();
    QualityLevel quality = gm ? gm->Settings()->GetQualityLevel() : QualityLevel::Medium;
    cameraManager->InitializeCameraManager(target, visuals->planeCameras, 0, quality,
                                           gm ? gm->ListenerHolder() : nullptr,
                                           engine->GetCameraProperties());
    // Matches the cabin model to the camera the flight starts with; ChangeCamera repeats this on
    // each switch.
    visuals->ActivateInterior(cameraManager->IsInteriorCamera());
}

void LevelManager::ChangeCamera()
{
    CameraManager* cameras = cameraManager.Get();
    if (!cameras)
        return;
    // Switches first and asks afterwards, so the cabin model and the engine sound follow the new
    // camera and not the one being left.
    cameras->NextCamera();
    bool inside = cameras->IsInteriorCamera();
    if (auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get())) {
        visuals->ActivateInterior(inside);
        if (PlaneSounds* sounds = visuals->GetPlaneSounds())
            sounds->ChangeSoundPosition(inside ? SoundPosition::Interior : SoundPosition::Exterior);
    }
}

void LevelManager::ResetCameraPosition()
{
    if (CameraManager* cameras = cameraManager.Get())
        cameras->ResetCameraPosition();
}

void LevelManager::StopCameraShaking()
{
    if (!engineOnFire)
        return;
    // A pause only holds the shake; the fire itself goes out on the ground.
    if (!isPaused)
        engineOnFire = false;
    if (CameraManager* cameras = cameraManager.Get())
        cameras->StopShakingCamera();
}

void LevelManager::StartTheFire()
{
    GameStatusTracker* status = GameStatus();
    // Any damage other than 0 starts the flight with the fire burning.
    if (!status || status->PlaneDamage() == 0)
        return;
    engineOnFire = true;
    if (CameraManager* cameras = cameraManager.Get())
        cameras->PrepareCameraForShake();
}

int LevelManager::GetIntCameraNumber() const
{
    CameraManager* cameras = cameraManager.Get();
    return cameras ? cameras->GetIntCurrentCamera() : 0;
}

void LevelManager::LoadInterface()
{
    AssetsLoaderManager* loader = AssetsLoader();
    Object* screen = loader ? loader->GetCurrentInterface() : nullptr;
    // Recorded before the fallback below creates a display. Start reads it: a display from the
    // loader waits for its show animation, one made here is initialised directly.
    displayFromLoader = screen != nullptr;
    if (!screen) {
        Object* canvas = world().Find("InterfaceCanvas");
        screen = Resources::Instantiate("Interfaces/InGameInterface", canvas ? &canvas->transform : nullptr);
        if (screen) {
            screen->transform.SetSiblingIndex(0);
            screen->SetName("InGameInterface");
            // Hands the new display to the loader, so that the next GetCurrentInterface call can
            // find it instead of a second one being made.
            if (loader)
                loader->SetCurrentInterface(screen);
        }
    }
    inGameInterface = screen ? screen->GetComponent<InGameInterface>() : nullptr;
    if (InGameInterface* display = inGameInterface.Get())
        display->Initialize(asyncLoadManager.Get());
    // Follows the display's own initialisation, because UpdateInput passes the chosen scheme on to
    // it. The controls start from the values taken from the checkpoint.
    UpdateInput(acc, engineOn, landingGear, lightsOn, seatBeltOn);
    UpdateInterface();
    if (InGameInterface* display = inGameInterface.Get())
        radarManager = display->radarManager.Get();
    // A tower route needs a destination, so it is set only while a mission is active.
    if (GameStatusTracker* status = GameStatus(); status && status->ActiveMission())
        UpdateTowerRoute(status->GetPathToDestination());
    // The flight-data display shows only with the cameras that ask for it.
    forceDisplayInfo = true;
    // Passes the current value back in; without the force flag ShowDisplayInfo would see no change
    // and return at once.
    ShowDisplayInfo(displayInfoIsActive);
}

void LevelManager::UpdateInput(float throttle, bool engine, bool gear, bool lights, bool seatBelt)
{
    // Must leave a scheme in userInput, since the next line uses it unchecked.
    InputOptions scheme = StartChosenScheme(userInput, throttle, engine, gear, lights, seatBelt);
    inputProperties = userInput->GetUserInput();
    if (InGameInterface* display = inGameInterface.Get())
        display->UpdateInput(scheme);
    // A newly started scheme does not know the tilt yet, so the present value is carried over.
    userInput->UpdateTilt(tiltValue);
}

void LevelManager::InterfaceAnimationDone(const AnimatorStateInfo& state)
{
    // The event is shared by animations in general, so others have to be filtered out by name.
    if (state.name != "ShowInterfaceAnimation")
        return;
    InitializeInterface();
    AnimatorManager::onDoneAnimation.Remove(this,
                                            &LevelManager::InterfaceAnimationDone); // the intro keeps its own
}

// The one-time intro camera of a first flight: it plays when the aircraft's model carries an
// animated intro camera; without one there is nothing to wait for, and the hint is used up so
// the display's first actions are not held back by it.
void LevelManager::StartIntroCamera()
{
    GameStatusTracker* status = GameStatus();
    if (!status || !status->CanShow(ShowOneTime::IntroCamera))
        return;
    auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get());
    Object* intro = visuals ? visuals->tutorialIntroCamera.Get() : nullptr;
    if (!intro || !intro->GetComponent<Animator>()) {
        status->MarkAsSeen(ShowOneTime::IntroCamera);
        return;
    }
    tutorialIsActive = true;
    // Registered under its own name, so that it can be removed without touching the display's
    // handler on the same event.
    AnimatorManager::onDoneAnimation.Add(this, "intro",
                                         [this](const AnimatorStateInfo& s) { IntroAnimationDone(s); });
    intro->SetActive(true);
    // The flight camera is switched off while the intro camera plays; IntroAnimationDone turns it
    // back on.
    if (CameraManager* cameras = cameraManager.Get())
        if (GenericCameraScript* active = cameras->GetActiveCameraScript())
            active->EnableCamera(false);
}

void LevelManager::IntroAnimationDone(const AnimatorStateInfo& state)
{
    if (state.name != "TutorialIntro")
        return;
    // Marked only when the animation has run to its end, so an intro broken off earlier is still
    // due on the next flight.
    if (GameStatusTracker* status = GameStatus())
        status->MarkAsSeen(ShowOneTime::IntroCamera);
    AnimatorManager::onDoneAnimation.Remove(this, "intro");
    if (auto* visuals = dynamic_cast<PlaneVisuals*>(planeVisuals.Get()))
        if (Object* intro = visuals->tutorialIntroCamera.Get())
            intro->SetActive(false);
    if (CameraManager* cameras = cameraManager.Get())
        if (GenericCameraScript* active = cameras->GetActiveCameraScript())
            active->EnableCamera(true);
    if (InGameInterface* display = inGameInterface.Get())
        display->MakeActions(true);
}

void LevelManager::ShowDisplayInfo(bool value)
{
    // Repeated calls with the same value cost nothing. The force flag lets one such call through
    // and is then cleared, so a newly built display receives its state.
    if (value == displayInfoIsActive && !forceDisplayInfo)
        return;
    forceDisplayInfo = false;
    displayInfoIsActive = value;
    if (InGameInterface* display = inGameInterface.Get())
        if (DisplayManager* info = display->displayManager.Get())
            info->ShowDislpay(value);
}

void LevelManager::InitializeInterface()
{
    // Reached from Start or from the end of the show animation. The display is built here only if
    // loading has not already done so.
    if (!inGameInterface) {
        Log::Info("INITIALIZE INTERFACE");
        LoadInterface();
    }
    GameResume();
    initialized = true;
}

// Looks up the two factors for the selected aircraft. LoadPlayer calls it each time, so a swapped
// aircraft does not keep the factors of the old one.
void LevelManager::SetSmallPlaneSpeedfactor()
{
    if (!gameTimeManager)
        return;
    speedfactorAdjustment = gameTimeManager->GetSpeedFactorAdjustment(selectedPlane);
    landingSpeedFactorDecraese = gameTimeManager->GetLandingSpeedFactorDecraese(selectedPlane);
}

// ---------------------------------------------------------------------------------------------
// Queries

int LevelManager::GetStartTileI() const
{
    // The start tile comes from the loader once there is one, and from the stored member before
    // that. GetTileI and GetTileJ give 0 instead.
    return asyncLoadManager ? asyncLoadManager->GetStartIIndex() : startTileI;
}
int LevelManager::GetStartTileJ() const
{
    return asyncLoadManager ? asyncLoadManager->GetStartJIndex() : startTileJ;
}
int LevelManager::GetTileI() const
{
    return asyncLoadManager ? asyncLoadManager->GetCurrentIIndex() : 0;
}
int LevelManager::GetTileJ() const
{
    return asyncLoadManager ? asyncLoadManager->GetCurrentJIndex() : 0;
}
Vec3 LevelManager::GetTileHolderPosition() const
{
    return asyncLoadManager ? asyncLoadManager->GetTileHolderPosition() : tileHolderPosition;
}
Transform* LevelManager::GetPlaneTransform() const
{
    Object* p = planeObject.Get();
    return p ? &p->transform : nullptr;
}
Vec3 LevelManager::GetPlaneForward() const
{
    Transform* t = GetPlaneTransform();
    // Without an aircraft this is the fixed forward axis, so callers still get a usable direction.
    return t ? t->forward() : V3::Forward;
}
float LevelManager::GetPlaneRotationY() const
{
    return planeEngine ? planeEngine->GetRotationY() : planeRotationY;
}
Vec3 LevelManager::GetPlaneLocalPosition() const
{
    Transform* t = GetPlaneTransform();
    return t ? t->localPosition() : planeLocalPosition;
}
Vec3 LevelManager::GetPlaneWorldPosition() const
{
    // The local position alone does not tell where the aircraft is on the map: the start tile and
    // the shift of the tile holder enter into it as well.
    return MapDistance::PlanePosition(GetPlaneLocalPosition(), GetStartTileI(), GetStartTileJ(),
                                      GetTileHolderPosition());
}
bool LevelManager::PlaneIsGrounded() const
{
    // One wheel on the ground is enough; without an engine the answer is false.
    return planeEngine && planeEngine->OneWheelGrounded();
}
float LevelManager::GetRaycastAltitude() const
{
    if (!planeEngine)
        return 0;
    // During an automatic landing the height comes from the engine's separate pause reading.
    return landingType == LandingType::Autoland ? planeEngine->GetRaycastAltitudeDistanceInPause()
                                                : planeEngine->GetRaycastAltitudeDistance();
}
float LevelManager::GetForwardSpeed() const
{
    // In the air under automatic landing the holder supplies the speed. On the ground, or without
    // a holder, the engine's own speed is used.
    if (landingType == LandingType::Autoland && !PlaneIsGrounded())
        if (AutolandingHolder* holder = autolandingManager.Get())
            return holder->GetForwardSpeed();
    return planeEngine ? float(planeEngine->GetForwardSpeed()) : 0;
}

float LevelManager::GetPlaneLatitude() const
{
    if (airportProperties.airportList.empty())
        return 0;
    // The sorted list is kept between calls and rebuilt when its length differs from that of the
    // airport list, so the usual call does no sorting.
    if (airportsOnLatitude.size() != airportProperties.airportList.size())
        airportsOnLatitude = MapDistance::SortByLatitude(airportProperties.airportList);
    return MapDistance::LatitudeAt(float(GetPlaneWorldPosition().z), airportsOnLatitude);
}

// Gives null when there is no active mission or the destination is not in the list; callers then
// use their stored values. The cast is there because GameStatus is not const, though it changes
// nothing in this object.
const AirportSettings* LevelManager::DestinationSettings() const
{
    GameStatusTracker* status = const_cast<LevelManager*>(this)->GameStatus();
    if (!status || !status->ActiveMission())
        return nullptr;
    return airportProperties.Find(status->GetDestinationAirport());
}

Vec3 LevelManager::GetCurrentTileLocalOrigin() const
{
    if (!asyncLoadManager)
        return currentTileLocalOrigin;
    // Counts tiles from the start tile: with start index 10 and current index 12, x is two map
    // steps. While the aircraft is in the start tile the result is zero.
    return {AsyncLoadManager::iMapStep * (GetTileI() - GetStartTileI()), 0,
            AsyncLoadManager::jMapStep * (GetTileJ() - GetStartTileJ())};
}

Vec3 LevelManager::GetDestinationAirportPosition() const
{
    const AirportSettings* d = DestinationSettings();
    if (!d)
        return destinationAirportPosition;
    // Measured from the tile the aircraft is in now, so the result changes as tiles are crossed.
    return d->GetDistance(GetTileI(), GetTileJ());
}

float LevelManager::GetDestinationAirportYPosition() const
{
    const AirportSettings* d = DestinationSettings();
    // Only the height from the airport's own settings, with no tile offset.
    return d ? float(d->airportLocalPosition.y) : destinationAirportYPosition;
}

} // namespace vt
