// The flight controller's part in a steering scheme chosen while the flight stands: the scheme is
// built again at once, so its controls show before the next lesson rather than at the next resume.
#include "game/missions/LevelManager.h"

namespace vt {

void LevelManager::RebuildInputScheme()
{
    if (!userInput)
        return;
    // Paused, the switches were kept by the pause; running, this frame's copy holds them.
    if (isPaused) {
        UpdateInput(acc, engineOn, landingGear, lightsOn, seatBeltOn);
        return;
    }
    const InputProperties now = inputProperties;
    UpdateInput(now.accelerationPercent, now.engineOn, now.landingGear, now.lightsOn, now.seatBeltOn);
}

} // namespace vt
