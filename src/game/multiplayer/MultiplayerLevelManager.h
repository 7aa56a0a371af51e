#pragma once
// The race controller of the scene "MultiplayerGame": the career's flight controller without map
// streaming, weather, missions or time acceleration. It builds the local aircraft at the player's
// colour slot (its model shared with the room), sets up the race display, the camera and the input
// scheme, reports readiness, lets the master client start every client's 3 s countdown with the
// room's network time, runs the frame and physics steps, pauses and resumes, pays the landing
// bonus and hands the finish or a crash to the race display.
//
// Its object is the parent of the opponents' aircraft copies and of nothing else: the radar and
// the race map read every child as an opponent. No aircraft moves before "GO!", whatever the
// keys do: the physics step waits for the start.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Routine.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/controls/CameraInput.h"
#include "game/controls/CameraInputProperties.h"
#include "game/controls/GenericInput.h"
#include "game/controls/InputProperties.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/GameTimeManager.h"
#include "game/world/GroundMaterial.h"

namespace vt {

class GameStatusTracker;
class AssetsLoaderManager;
class SoundLoaderManager;
class MultiplayerInGameInterface;
class NetworkView;
class PlaneEngine;
class PlaneVisuals;
class PlaneSounds;
class CameraManager;

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    /// Seconds of the countdown, and between two tests of the master's start check.
    static constexpr float kCountdown = 3;
    static constexpr double kStartCheckPeriod = 1;
    static constexpr double kInterfaceRefresh = 0.3;
    static constexpr int kCeilingHeadroom = 2000;

    // ---- Set with the scene ----
    Handle<Object> destination;
    Handle<Object> origin;
    std::vector<Handle<Object>> startPosition; // by colour slot 0-5
    std::vector<Handle<Object>> lowQuality, mediumQuality, highQuality;
    std::vector<GroundMaterial> groundMat;
    Handle<Object> directionalLight;
    /// How far below the scene's origin the sea lies, units: as on the career's map, the sea-level
    /// readout shows 0 there.
    double seaDepth = 370.4;

    // ---- State that others read ----
    bool isPaused = false;
    bool tiltCalibrated = false;
    bool allPlayersRedy = false;
    bool startGame = false;
    bool raceStarted = false; // "GO!" was shown on this client
    bool updateInterfaceCorutineRun = false;
    bool landingGear = true, engineOn = false, lightsOn = false, seatBeltOn = false;
    bool displayInfoIsActive = false;
    bool levelComplete = false, levelFail = false;
    bool initialized = false;
    int maxAltitude = 0;
    float counter = 0;
    float tiltValue = 0;
    float acc = 0;
    int xpBonus = 0;
    PlaneName selectedPlane = PlaneName::Ev55;
    InputProperties inputProperties;
    CameraInputProperties cameraInputProperties;
    Handle<MultiplayerInGameInterface> inGameInterface;
    Handle<PlaneEngine> planeEngine;
    Handle<PlaneVisuals> planeVisuals;
    Handle<PlaneSounds> planeSounds;
    Handle<NetworkView> view;
    std::unique_ptr<GameTimeManager> gameTimeManager;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    void GamePause();
    void GameResume();
    void TurnOffTheEngine() { acc = kEngineOffThrottle; }
    void AddLandingBonus(int stars);
    void ShowDisplayInfo(bool value);
    bool DisplayInfoIsActive() const { return displayInfoIsActive; }
    void UpdateOrigin(float value) { tiltValue = value; }
    Transform* GetActiveCamera() const;
    Vec3 GetPlaneLocalPosition() const;
    Transform* GetPlaneTransform() const;
    void ChangeCamera();
    int GetIntCameraNumber() const;
    void ResetCameraPosition();
    void UpdateInput(float acc, bool engineOn, bool landingGear, bool lightsOn, bool seatBelt);
    int GetSeaLevelAltitude();
    void StartGame(double initialTime);
    int GetXP() const { return xpBonus; }
    IUserInput* GetUserInput() const { return userInput.get(); }
    CameraManager* GetCameraManager() const { return cameraManager.Get(); }

    /// The landing bonus of 3, 4 or 5 stars, in experience points.
    static int LandingBonus(int stars);
    /// The sea-level height shown, metres, from the flight model's altitude in scene units.
    static int SeaLevelAltitude(float sceneAltitude);
    /// What the countdown shows `counter` seconds after the master's start: 3, 2, 1, then 0 ("GO!").
    static int CountdownValue(float counter);
    /// Only the master tests: every other player's "Ready" is a flag that is set.
    static bool AllPlayersReady();

    void LevelCompleted();
    void LevelFailed(FailedCause cause);

private:
    static constexpr float kEngineOffThrottle = 0.101f;
    GameStatusTracker* GameStatus();
    void BuildAircraft();
    void SetUpDisplay();
    void LoadCameras();
    void ApplyQuality();
    Routine StartCheck();
    Routine UpdateInGameInterface();
    std::unique_ptr<IUserInput> userInput;
    std::unique_ptr<CameraInput> cameraInput;
    Handle<CameraManager> cameraManager;
};

} // namespace vt
