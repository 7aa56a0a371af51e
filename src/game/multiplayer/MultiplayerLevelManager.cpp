/*
 * Runs one client's side of a race: it builds the local aircraft, waits for a shared start, then
 * feeds controls to the aircraft and its figures to the race display. Start builds everything in a
 * fixed order and announces readiness last. A polling routine on the master sends the start,
 * StartGame sets the counter, and Update counts it down to raceStarted. Update reads the controls
 * into inputProperties and FixedUpdate applies them, so the two share that field. GamePause stores
 * the aircraft's state in fields from which GameResume restores it. Scene objects are held through
 * handles and looked up again at each use, since they may be gone.
 */
#include "game/multiplayer/MultiplayerLevelManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraManager.h"
#include "game/controls/InputSchemes.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerInGameInterface.h"
#include "game/multiplayer/NetworkView.h"
#include "game/multiplayer/RaceProperties.h"
#include "game/screens/InGameInterface.h"
#include "protocol/RaceRules.h"

namespace vt {

namespace {
constexpr int kLandingBonusPriority = 1000;
constexpr double kHeightScale = 3; // scene units to metres, vertically
// Taken off in full at height 0 and faded out linearly up to kSeaLevelBlendTop: at 5000 m half of
// it remains, so 5000 - 1250 + 625 shows 4375.
constexpr float kSeaLevelOffset = 1250;
constexpr float kSeaLevelBlendTop = 10000;

} // namespace

// ---- rules -----------------------------------------------------------------------------------

int MultiplayerLevelManager::LandingBonus(int stars)
{
    return LevelManager::LandingBonus(stars);
}

// From 10000 m up the offset cancels out and the true height is shown. Below that the result can
// be negative: a scene altitude of 0 gives -1250. With the default seaDepth of 370.4, a flight
// altitude of 0 becomes 1111 after scaling, then 1111 - 1250 + 138.875 = -0.125, which truncates
// to 0.
int MultiplayerLevelManager::SeaLevelAltitude(float sceneAltitude)
{
    float a = std::trunc(float(sceneAltitude * kHeightScale));
    // The cap of 1 on the ratio keeps the offset from turning into a bonus above the blend top.
    return int(std::trunc(a - kSeaLevelOffset + kSeaLevelOffset * std::min(a / kSeaLevelBlendTop, 1.0f)));
}

int MultiplayerLevelManager::CountdownValue(float elapsed)
{
    // The extra 1 makes truncation act as rounding up: 0.5 s gives 3.5 and shows 3, 2.5 s gives
    // 1.5 and shows 1. Update adds the frame time before it asks.
    return elapsed >= kCountdown ? 0 : int(std::trunc(kCountdown + 1 - elapsed));
}

// Looks at the other players only. With nobody else in the room the loop has nothing to refuse, so
// the result is true and a lone player can start.
bool MultiplayerLevelManager::AllPlayersReady()
{
    for (const online::NetPlayer* p : RaceNetwork::Client().OtherPlayers())
        if (!RaceProperties::Flag(p->customProperties, RaceProperties::kReady))
            return false;
    return true;
}

// ---- start-up --------------------------------------------------------------------------------

GameStatusTracker* MultiplayerLevelManager::GameStatus()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

// Without the player's progress it stops at once and initialized stays false, which keeps Update
// from reading controls and FixedUpdate from moving anything.
void MultiplayerLevelManager::Start()
{
    GameStatusTracker* status = GameStatus();
    if (!status) {
        Log::Error("a race needs the player's progress; none is loaded");
        return;
    }
    GameManager::multiplayer = true;
    if (auto* sounds = GameManager::Instance()->SoundLoader())
        sounds->FadeOutLoop();
    gameTimeManager = std::make_unique<GameTimeManager>(status->GameTime());
    selectedPlane = status->SelectedPlane();
    cameraInput = std::make_unique<CameraInput>();
    cameraInput->InitializeInput();

    // Both events are static and outlive this object, so OnDestroy has to remove these entries
    // again.
    LevelManager::onLevelComplete.Add(this, &MultiplayerLevelManager::LevelCompleted);
    LevelManager::onLevelFail.Add(this, &MultiplayerLevelManager::LevelFailed);

    // Copies of the others' objects come into this scene from now on, the view holders first.
    RaceNetwork& network = RaceNetwork::Get(world());
    network.SetSpawning(true);
    // The view is kept for StartCheck, which sends the start through it if this client is the
    // master.
    if (Object* holder = network.Instantiate(protocol::race::kViewHolderTemplate, Vec3(0), Quat(1, 0, 0, 0)))
        view = holder->GetComponent<NetworkView>();

    // The order matters: the display's first readouts need the aircraft, and the cameras need both
    // its flight body and its model.
    BuildAircraft();
    SetUpDisplay();
    LoadCameras();
    ApplyQuality();

    // Announced only after the aircraft, display and cameras are set up, because the master may
    // start the race as soon as it sees every flag.
    RaceNetwork::Client().SetLocalPlayerProperties({{RaceProperties::kReady, true}});
    StartRoutine("StartCheck", StartCheck());
    initialized = true;
}

// Makes two objects: the flight body exists only on this client, while the model is created
// through the race network so that the room sees it. Start has already checked that the progress
// exists, so status is used here without a test.
void MultiplayerLevelManager::BuildAircraft()
{
    GameStatusTracker* status = GameStatus();
    const online::NetPlayer* me = RaceNetwork::Client().LocalPlayer();
    int slot =
        RaceProperties::ColorSlot(me ? me->customProperties : RaceNetwork::Client().LocalPlayerProperties());
    Vec3 at(0);
    Quat facing(1, 0, 0, 0);
    // A slot beyond the list, or an empty entry in it, leaves the aircraft at the scene's origin
    // with no rotation.
    if (slot < int(startPosition.size()))
        if (Object* start = startPosition[slot].Get()) {
            at = start->transform.position();
            facing = start->transform.rotation();
        }
    const std::string name = ToString(selectedPlane);
    Object* plane = Resources::Instantiate("Airplanes/Engines/" + name + "-Engine", at, facing);
    if (!plane) {
        Log::Error("the aircraft {} has no flight body", name);
        return;
    }
    planeEngine = plane->GetComponent<PlaneEngine>();
    Object* graphics =
        RaceNetwork::Get(world()).Instantiate("Airplanes/Graphics/" + name + "-Graphics", at, facing);
    if (graphics) {
        // The model hangs under the flight body, so moving the body carries the model along.
        graphics->transform.SetParent(&plane->transform, true);
        planeVisuals = graphics->GetComponent<PlaneVisuals>();
    }
    // Compared in GetSeaLevelAltitude with the height shown, so it has to be set before the
    // display is first filled in.
    maxAltitude = PlanesCharacteristics::GetMaxAltitude(selectedPlane) + kCeilingHeadroom;
    if (PlaneEngine* engine = planeEngine.Get()) {
        const UpgradeVisual* upgrade = status->GetMyPlaneVisualUpgrade(selectedPlane);
        // An aircraft with no stored visual upgrade gets a default one. The visuals may be null
        // here if the model could not be made.
        engine->InitalizePlane(planeVisuals.Get(), upgrade ? *upgrade : UpgradeVisual(), 0, true,
                               float(PlanesCharacteristics::GetTopSpeed(selectedPlane)),
                               status->PlaneDamage());
        engine->SetVelocity(Vec3(0));
        engine->DeactivateLights();
    }
    if (PlaneVisuals* visuals = planeVisuals.Get()) {
        visuals->multiplayer = true;
        planeSounds = visuals->GetPlaneSounds();
        visuals->TurnOnLights(false);
        visuals->HideMultiplayername();
    }
}

void MultiplayerLevelManager::SetUpDisplay()
{
    // The interface the loader holds is preferred; the search through the scene is the fallback
    // when there is no loader or its screen is of another kind.
    if (AssetsLoaderManager* loader = AssetsLoaderManager::InstanceOrNull())
        if (Object* screen = loader->GetCurrentInterface())
            inGameInterface = screen->GetComponent<MultiplayerInGameInterface>();
    if (!inGameInterface)
        inGameInterface = world().FindObjectOfType<MultiplayerInGameInterface>();
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->Initialize();
    // Creates the input scheme for the first time: throttle 0, engine off, gear down, lights and
    // seat belt off. The display is found and initialized beforehand because UpdateInput hands it
    // the chosen scheme.
    UpdateInput(0, false, true, false, false);
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        if (PlaneEngine* engine = planeEngine.Get()) {
            // The readouts stand still until "GO!": the distance to the finish must be measured
            // before they are first filled in, or the countdown shows the finish 0 away.
            if (MultiplayerRadarManager* radar = display->radarManager.Get())
                radar->UpdateRadar(engine->transform());
            display->UpdateInterface(engine->GetForwardSpeed(), engine->GetRealVerticalSpeed(),
                                     GetSeaLevelAltitude(), engine->GetAltitide(), engine->OneWheelGrounded(),
                                     engine->GetLandingGearStatus(), engine->GetLightStatus(),
                                     engine->GetSeatBeltStatus(), engine->GetDrivingPhase());
        }
}

void MultiplayerLevelManager::LoadCameras()
{
    // Added even when the aircraft is incomplete; in that case it is left without initialization.
    cameraManager = object().AddComponent<CameraManager>();
    PlaneEngine* engine = planeEngine.Get();
    PlaneVisuals* visuals = planeVisuals.Get();
    if (!engine || !visuals)
        return;
    GameManager* gm = GameManager::InstanceOrNull();
    QualityLevel quality = gm ? gm->Settings()->GetQualityLevel() : QualityLevel::Medium;
    cameraManager->InitializeCameraManager(&engine->transform(), visuals->planeCameras, 0, quality,
                                           gm ? gm->ListenerHolder() : nullptr,
                                           engine->GetCameraProperties());
    // Asked only after the initialization, since the answer depends on the camera chosen there.
    visuals->ActivateInterior(cameraManager->IsInteriorCamera());
}

void MultiplayerLevelManager::ApplyQuality()
{
    QualityLevel quality = QualityLevel::High;
    if (GameManager* gm = GameManager::InstanceOrNull())
        quality = gm->Settings()->GetQualityLevel();
    ApplyGroundQuality(groundMat, quality);
    // Entries whose object is already gone are skipped.
    auto destroyAll = [this](std::vector<Handle<Object>>& list) {
        for (auto& o : list)
            if (Object* obj = o.Get())
                world().Destroy(obj);
    };
    // The tiers add up: Low removes the medium and the high objects, Medium removes only the high
    // ones, and High keeps all of them.
    if (quality == QualityLevel::Low)
        destroyAll(mediumQuality);
    if (quality != QualityLevel::High)
        destroyAll(highQuality);
}

// Undoes what Start registered, and copes with a Start that ended early: the input objects are
// tested or simply reset.
void MultiplayerLevelManager::OnDestroy()
{
    CancelInvoke();
    LevelManager::onLevelComplete.RemoveAll(this);
    LevelManager::onLevelFail.RemoveAll(this);
    if (RaceNetwork* network = world().FindObjectOfType<RaceNetwork>(true))
        network->SetSpawning(false);
    // The scheme is switched off before it is freed.
    if (userInput)
        userInput->DisableInput();
    userInput.reset();
    cameraInput.reset();
}

// ---- the start -------------------------------------------------------------------------------

Routine MultiplayerLevelManager::StartCheck()
{
    // Every client runs this loop, not just the master. A client that becomes master later
    // therefore takes over the check at its next pass, and the others leave the loop once
    // StartGame sets the flag.
    while (!allPlayersRedy) {
        co_await Seconds(kStartCheckPeriod);
        // Tested again because StartGame may have run during the wait; without this a new master
        // could send a second start.
        if (allPlayersRedy)
            break;
        auto& client = RaceNetwork::Client();
        if (!client.IsMasterClient())
            continue;
        if (!AllPlayersReady())
            continue;
        // Set before the call goes out, so this client sends the start once.
        allPlayersRedy = true;
        // The master's own view holder carries the start, whoever the master is by now.
        if (NetworkView* v = view.Get())
            v->RPC("StartRace", protocol::CallTarget::All, {client.NetworkTime()});
    }
}

void MultiplayerLevelManager::StartGame(double initialTime)
{
    allPlayersRedy = true;
    // Makes up for the time the message was under way: if it arrives 0.4 s after initialTime, the
    // counter begins at 0.4 and this client reaches "GO!" along with the rest. The lower bound of
    // 0 covers a local reading of the network time that lags behind initialTime.
    counter = float(std::max(0.0, RaceNetwork::Client().NetworkTime() - initialTime));
    startGame = true;
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->RefreshRadarPlayers();
}

// ---- frame and physics steps -----------------------------------------------------------------

void MultiplayerLevelManager::Update()
{
    // The countdown stands before the pause test, so it goes on while this client is paused and
    // stays in step with the room.
    if (startGame) {
        if (counter < kCountdown)
            counter += float(world().time.deltaTime);
        MultiplayerInGameInterface* display = inGameInterface.Get();
        if (counter < kCountdown) {
            if (display)
                display->UpdateGoText(float(CountdownValue(counter)));
        } else {
            // Cleared so that the "GO!" branch runs once per start. A counter that already begins
            // at 3 or more comes here in the first frame.
            startGame = false;
            raceStarted = true;
            if (display)
                display->UpdateGoText(0);
            else
                GameResume();
        }
    }
    if (isPaused || !initialized)
        return;
    if (userInput)
        inputProperties = userInput->GetUserInput();
    if (cameraInput)
        cameraInputProperties = cameraInput->GetCameraInput();
    if (CameraManager* cameras = cameraManager.Get())
        cameras->Steer(cameraInputProperties, world().time.deltaTime);
    if (PlaneEngine* engine = planeEngine.Get()) {
        // Altitude is passed every frame, but not while paused, because of the return above.
        if (gameTimeManager)
            gameTimeManager->UpdateTimeManager(float(engine->GetAltitide()));
        if (displayInfoIsActive)
            if (MultiplayerInGameInterface* display = inGameInterface.Get())
                display->UpdateDisplay(float(engine->GetForwardSpeed()), float(engine->GetAltitide()),
                                       engine->GetRotationX(), engine->GetRotationY(),
                                       engine->GetRotationZ());
    }
}

void MultiplayerLevelManager::FixedUpdate()
{
    if (isPaused || !initialized)
        return;
    // Before "GO!" the aircraft stands in its slot whatever the controls say; the camera follows.
    if (raceStarted)
        if (PlaneEngine* engine = planeEngine.Get())
            engine->Move(inputProperties);
    // Runs after the aircraft's move in the same step, and also before the start, as only Move
    // waits for raceStarted.
    if (CameraManager* cameras = cameraManager.Get())
        cameras->UpdateCamera();
}

// Has no end of its own: GamePause stops it by name and GameResume starts it anew. The flag tells
// GameResume that one is already running, so two never refresh the display side by side.
Routine MultiplayerLevelManager::UpdateInGameInterface()
{
    updateInterfaceCorutineRun = true;
    for (;;) {
        co_await Seconds(kInterfaceRefresh);
        if (isPaused)
            continue;
        PlaneEngine* engine = planeEngine.Get();
        MultiplayerInGameInterface* display = inGameInterface.Get();
        if (engine && display)
            display->UpdateInterface(engine->GetForwardSpeed(), engine->GetRealVerticalSpeed(),
                                     GetSeaLevelAltitude(), engine->GetAltitide(), engine->OneWheelGrounded(),
                                     engine->GetLandingGearStatus(), engine->GetLightStatus(),
                                     engine->GetSeatBeltStatus(), engine->GetDrivingPhase());
    }
}

// More than a getter: each call also tells the engine whether the height shown is above
// maxAltitude. While the race runs, the readout routine repeats this every 0.3 s.
int MultiplayerLevelManager::GetSeaLevelAltitude()
{
    PlaneEngine* engine = planeEngine.Get();
    if (!engine)
        return 0;
    int shown = SeaLevelAltitude(float(engine->GetSeaLevelAltitude() + seaDepth));
    engine->MaxAltitudeReached(shown > maxAltitude);
    return shown;
}

void MultiplayerLevelManager::UpdateInput(float throttle, bool engine, bool gear, bool lights, bool seatBelt)
{
    // Has to leave a scheme in userInput, because the lines below use it without a test.
    InputOptions scheme = StartChosenScheme(userInput, throttle, engine, gear, lights, seatBelt);
    // Read at once, so a physics step that comes before the next Update already works with the new
    // values.
    inputProperties = userInput->GetUserInput();
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->UpdateInput(scheme);
    // UpdateOrigin only stores the tilt value; it reaches the scheme here, at the next call.
    userInput->UpdateTilt(tiltValue);
}

// ---- pause and resume ------------------------------------------------------------------------

void MultiplayerLevelManager::GamePause()
{
    StopRoutine("UpdateInGameInterface");
    updateInterfaceCorutineRun = false;
    // The state is saved before the aircraft is paused. The gear comes from the last controls
    // read, the other values from the engine itself.
    if (PlaneEngine* engine = planeEngine.Get()) {
        acc = engine->GetAccPercent();
        landingGear = inputProperties.landingGear;
        engineOn = engine->GetEngineStatus();
        lightsOn = engine->GetLightStatus();
        seatBeltOn = engine->GetSeatBeltStatus();
        engine->PausePlane();
    }
    if (gameTimeManager)
        gameTimeManager->Disable();
    if (PlaneSounds* sounds = planeSounds.Get())
        sounds->PauseSounds();
    if (SoundsEffects* effects = SoundsEffects::InstanceOrNull())
        effects->PauseAllSounds();
    isPaused = true;
}

// Serves both the first start and the return from a pause. At a first start the saved fields still
// hold their defaults: no throttle, engine off, gear down.
void MultiplayerLevelManager::GameResume()
{
    if (!updateInterfaceCorutineRun)
        StartRoutine("UpdateInGameInterface", UpdateInGameInterface());
    if (gameTimeManager)
        gameTimeManager->Enable();
    // Rebuilds the scheme from the saved state, so that the controls and the aircraft agree. After
    // TurnOffTheEngine the throttle restored here is the engine-off value.
    UpdateInput(acc, engineOn, landingGear, lightsOn, seatBeltOn);
    if (PlaneEngine* engine = planeEngine.Get()) {
        engine->SetAccPercent(acc);
        // Relies on isPaused still being set, so the flag may only be cleared further down.
        if (isPaused)
            engine->ResumePlane();
    }
    if (PlaneSounds* sounds = planeSounds.Get())
        sounds->ResumeSounds();
    if (SoundsEffects* effects = SoundsEffects::InstanceOrNull())
        effects->ResumeAllSounds();
    isPaused = false;
    if (displayInfoIsActive)
        if (MultiplayerInGameInterface* display = inGameInterface.Get())
            display->ShowCockpitPanel(true);
}

// ---- events ----------------------------------------------------------------------------------

void MultiplayerLevelManager::AddLandingBonus(int stars)
{
    // Replaces the earlier bonus instead of adding to it: the race pays for the last landing
    // counted, and the race-complete window reads this field.
    xpBonus = LandingBonus(stars);
    InGameInterface::TriggerShowTextEvent(fmt::format("+ {} XP", xpBonus), kLandingBonusPriority,
                                          SoundNames::WarningNormal, stars);
}

void MultiplayerLevelManager::ShowDisplayInfo(bool value)
{
    if (displayInfoIsActive == value)
        return;
    displayInfoIsActive = value;
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->ShowCockpitPanel(value);
}

// The flag lets only the first report through, so the display hears of the finish once.
void MultiplayerLevelManager::LevelCompleted()
{
    if (levelComplete)
        return;
    levelComplete = true;
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->LevelComplete();
}

void MultiplayerLevelManager::LevelFailed(FailedCause)
{
    // A crash after the finish no longer counts, and neither does a second crash.
    if (levelFail || levelComplete)
        return;
    // Freezes the aircraft, its sounds and the readouts before the display shows the failure.
    GamePause();
    LevelManager::onLevelFail.RemoveAll(this);
    levelFail = true;
    if (MultiplayerInGameInterface* display = inGameInterface.Get())
        display->LevelFail();
}

// ---- cameras and queries ---------------------------------------------------------------------

Transform* MultiplayerLevelManager::GetActiveCamera() const
{
    CameraManager* cameras = cameraManager.Get();
    return cameras ? cameras->GetActiveCameraTransform() : nullptr;
}

Transform* MultiplayerLevelManager::GetPlaneTransform() const
{
    PlaneEngine* engine = planeEngine.Get();
    return engine ? &engine->transform() : nullptr;
}

Vec3 MultiplayerLevelManager::GetPlaneLocalPosition() const
{
    Transform* t = GetPlaneTransform();
    // Without an aircraft the result is the zero vector, which a caller cannot tell from a real
    // position there; GetPlaneTransform gives null instead.
    return t ? t->localPosition() : Vec3(0);
}

void MultiplayerLevelManager::ChangeCamera()
{
    CameraManager* cameras = cameraManager.Get();
    if (!cameras)
        return;
    cameras->NextCamera();
    // Read after the switch, so that the model's interior and the sound position both match the
    // new camera.
    bool inside = cameras->IsInteriorCamera();
    if (PlaneVisuals* visuals = planeVisuals.Get())
        visuals->ActivateInterior(inside);
    if (PlaneSounds* sounds = planeSounds.Get())
        sounds->ChangeSoundPosition(inside ? SoundPosition::Interior : SoundPosition::Exterior);
}

int MultiplayerLevelManager::GetIntCameraNumber() const
{
    CameraManager* cameras = cameraManager.Get();
    return cameras ? cameras->GetIntCurrentCamera() : 0;
}

void MultiplayerLevelManager::ResetCameraPosition()
{
    if (CameraManager* cameras = cameraManager.Get())
        cameras->ResetCameraPosition();
}

} // namespace vt
