#pragma once
// The flight controller of a career flight: its level events, the landing aid in use, what the
// aircraft reports to it (the landing bonus, arrival on an airport, a stop at a service point),
// whether a tutorial step runs, and the neutral tilt handed to the tilt scheme.
#include "engine/scene/Event.h"
#include "game/core/Singleton.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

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

    /// Experience points of a landing by its stars (3, 4 or 5).
    static int LandingBonus(int stars);

    bool tutorialIsActive = false;
    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }

private:
    static constexpr float kEngineOffThrottle = 0.101f;
    LandingType landingType = LandingType::None;
    bool paused = false;
    float rememberedThrottle = 0;
    float tiltOrigin = 0;
};

} // namespace vt
