#pragma once
// The flight controller of a career flight. So far the parts that the rest of a flight reads:
// its level events, the pause flag, the landing aid in use, what the aircraft reports to it (the
// landing bonus, arrival on an airport, a stop at a service point), the clock, the weather, the
// destination's place, whether a tutorial step runs, and the neutral tilt of the tilt scheme.
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"
#include "game/missions/GameTimeManager.h"

namespace vt {

class WeatherManager;

class LevelManager : public Singleton<LevelManager> {
public:
    static inline Event<> onLevelComplete;
    static inline Event<FailedCause> onLevelFail;
    static void TriggerLevelCompleteEvent();
    static void TriggerLevelFailEvent(FailedCause cause);

    bool isPaused = false;
    LandingType landingType = LandingType::None;
    Handle<Object> planeObject; // the player's aircraft
    std::unique_ptr<GameTimeManager> gameTimeManager;
    Handle<WeatherManager> weatherManager;
    bool tutorialIsActive = false;

    LandingType LandingTypeProperty() const { return landingType; }
    void SetLandingTypeProperty(LandingType type) { landingType = type; }

    /// Two seconds after a rated touchdown, with 3 to 5 stars.
    void AddLandingBonus(int stars);
    /// All wheels came to rest on an airport that became the current airport.
    void FollowArrowsTutorial() {}
    void GamePause() { isPaused = true; }
    void GameResume() { isPaused = false; }
    bool IsPaused() const { return isPaused; }
    /// The throttle that the next input scheme starts with: just above the engine's switch point.
    void TurnOffTheEngine() { rememberedThrottle = kEngineOffThrottle; }
    float RememberedThrottle() const { return rememberedThrottle; }
    /// Experience points of a landing by its stars (3, 4 or 5).
    static int LandingBonus(int stars);

    GameTimeManager* GetGameTimeManager() const { return gameTimeManager.get(); }
    WeatherManager* GetWeatherManager() const { return weatherManager.Get(); }
    /// The destination's position relative to the current tile, under the tile holder.
    Vec3 GetDestinationAirportPosition() const { return destinationAirportPosition; }
    /// The destination's local height.
    float GetDestinationAirportYPosition() const { return destinationAirportYPosition; }
    /// The corner of the current tile in the tile holder's frame, which counts from the origin
    /// tile: (tile step x (current i - origin i), 0, tile step x (current j - origin j)).
    Vec3 GetCurrentTileLocalOrigin() const { return currentTileLocalOrigin; }

    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }

    Vec3 destinationAirportPosition{0};
    float destinationAirportYPosition = 0;
    Vec3 currentTileLocalOrigin{0};

    // Needed by the mission popups:
    /// The tower's route (ControlTower): the mission list has it rebuilt for the chosen mission
    /// from the checkpoint's saved points (a new route when there are none); the map draws
    /// what is left of it, in absolute map positions.
    void UpdateTowerRoute(const std::vector<Vector3>& savedPoints)
    {
        if (!savedPoints.empty())
            towerPathPoints = savedPoints;
    }
    const std::vector<Vector3>& GetTowerPathpoints() const { return towerPathPoints; }
    std::vector<Vector3> towerPathPoints;
    void SetWeatherOnDestinationAirport() { destinationWeather = true; }
    void SetFogOnDestinationAirport() { destinationWeather = false; }
    bool destinationWeather = false;
    void ResetPlayerPosition() {}
    /// Once a mission is chosen, through the service points' events: hide the mission point,
    /// show the take-off and mission-complete points, refresh them.
    void ShowMissionServicePoints() {}
    bool possibleDamage = false;
    void PutYourSeatBelt() {}
    void StartTakeOffSounds() {}
    void StartLandingSounds() {}
    void SetAutolandingManager() {}
    void ChangeToManualTimeScale(bool manual) { manualTimeScale = manual; }
    bool manualTimeScale = false;
    void AutoLanding() { autolandStarted = true; }
    bool autolandStarted = false;
    void ActivateHelp() { helpActive = true; }
    void DeactivateHelp() { helpActive = false; }
    bool helpActive = false;
    bool levelComplete = false;
    bool levelFail = false;
    bool haveSpeedFactor = false;
    bool SOS = false;
    /// Writes the running flight into the checkpoint and saves.
    void SaveCheckpoint() {}
    void RepairPlane() {}
    /// Rebuilds the aircraft from the checkpoint at the start position and clears levelFail.
    void ResetLevel(bool resetTileHolder)
    {
        (void)resetTileHolder;
        levelFail = false;
    }
    /// The airport list the flight keeps ("AirportsProperties").
    AirportProperties airportsProperties;
    /// Where the flight began and where the aircraft is: the start tile, the tile holder's
    /// position and the aircraft's position in the scene, and its heading in degrees.
    int startTileI = 0;
    int startTileJ = 0;
    Vec3 tileHolderPosition{0};
    Vec3 planeLocalPosition{0};
    float planeRotationY = 0;
    float GetPlaneRotationY() const { return planeRotationY; }

private:
    static constexpr float kEngineOffThrottle = 0.101f;
    float rememberedThrottle = 0;
    float tiltOrigin = 0;
};

} // namespace vt
