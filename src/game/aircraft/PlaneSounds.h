#pragma once
// The aircraft's engine, gear and tyre sounds, on the aircraft's model. The model initialises
// it and feeds it once a physics step.
#include "engine/scene/Component.h"

namespace vt {

class PlaneSounds : public Component {
public:
    /// RPM at which the loop reaches full volume (minRPM) and the RPM range of the pitch above it.
    void Initialize(float minRPM, float maxRPM);
    void EngineLoopSound(bool engineOn, float appRotation);
    void LandingGearSound();
    void TireSound();
};

} // namespace vt
