#pragma once
// The flight controller of a career flight: its level events, the landing aid in use, and what
// the aircraft reports to it (the landing bonus, arrival on an airport, a stop at a service point).
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

class PlaneEngine;

class LevelManager : public Singleton<LevelManager> {
public:
    static inline Event<> onLevelComplete;
    static inline Event<FailedCause> onLevelFail;
    static void TriggerLevelCompleteEvent();
    static void TriggerLevelFailEvent(FailedCause cause);

    LandingType LandingTypeProperty() const { return landingType; }
    void SetLandingTypeProperty(LandingType type) { landingType = type; }

    /// Two seconds after a rated touchdown, with 3 to 5 stars.
    void AddLandingBonus(int stars);
    /// All wheels came to rest on an airport that became the current airport.
    void FollowArrowsTutorial() {}
    void GamePause() { paused = true; }
    void GameResume() { paused = false; }
    bool IsPaused() const { return paused; }
    /// The throttle that the next input scheme starts with: just above the engine's switch point.
    void TurnOffTheEngine() { rememberedThrottle = kEngineOffThrottle; }
    float RememberedThrottle() const { return rememberedThrottle; }

    /// Shows or hides the cockpit's flight-data display (the nose camera shows it).
    void ShowDisplayInfo(bool value) { displayInfoIsActive = value; }
    bool DisplayInfoIsActive() const { return displayInfoIsActive; }
    /// Starts the seat-belt check (take-off, or the end of turbulence); counted until the
    /// in-flight events run it.
    void StartCanTakeOffSeatBelt(bool /*takeoff*/) { ++seatBeltChecks; }
    int SeatBeltChecks() const { return seatBeltChecks; }

    /// The aircraft's flight model.
    Handle<PlaneEngine> planeEngine;

    /// Experience points of a landing by its stars (3, 4 or 5).
    static int LandingBonus(int stars);

private:
    static constexpr float kEngineOffThrottle = 0.101f;
    LandingType landingType = LandingType::None;
    bool paused = false;
    float rememberedThrottle = 0;
    bool displayInfoIsActive = false;
    int seatBeltChecks = 0;
};

} // namespace vt
