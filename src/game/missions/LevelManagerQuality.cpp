// The flight controller's part in the graphics quality: the ground's look for the quality level.
#include "game/core/SettingsManager.h"
#include "game/missions/LevelManager.h"

namespace vt {

void LevelManager::ChangeLowShaders()
{
    ApplyGroundQuality(groundMat, QualitySettings::Level());
}

} // namespace vt
