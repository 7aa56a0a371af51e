#pragma once
// A fog that comes and goes on a cycle of game hours: from a random hour it builds up over one
// game hour, stays 7 to 14 hours the first time and 3 to 6 hours later, then fades out over one
// game hour. A fade moves the particle limits of a pair of fog particle systems, at a rate that
// follows the in-game clock, so a paused flight's fog stands still.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace vt {

class GameTimeManager;

class FogCircle : public Component {
public:
    enum class FogState { None, Appear, Full, Disappear };

    Handle<ParticleSystem> primaryParticleSystem; // content
    Handle<ParticleSystem> secondaryParticleSystem;
    GameTimeManager* gameTimeManager = nullptr; // the flight's clock, taken when the cycle starts
    FogState fogState = FogState::None;
    float hourToDoSomething = 0; // the hour of the day of the next step
    int maxPrimary = 0, maxSecondary = 0;

    void Start() override;
    /// The fog's length in hours for the current cycle.
    int Duration() const { return duration; }
    /// One frame of the cycle at an hour of the day.
    void Step(float hour);

private:
    Routine Cycle();
    Routine Fade(int primaryTarget, int secondaryTarget);
    void StartFade(int primaryTarget, int secondaryTarget);
    void SetLimits(int primary, int secondary);
    int duration = 0;
};

} // namespace vt
