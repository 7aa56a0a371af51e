#include "game/aircraft/PlaneSounds.h"

namespace vt {

// The sounds themselves are made with the flight body; the model only needs somewhere to send
// its calls.
void PlaneSounds::Initialize(float, float) {}
void PlaneSounds::EngineLoopSound(bool, float) {}
void PlaneSounds::LandingGearSound() {}
void PlaneSounds::TireSound() {}

} // namespace vt
