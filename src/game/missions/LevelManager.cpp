#include "game/missions/LevelManager.h"

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {
/// Above a rating's message: the bonus replaces any ordinary message on show.
constexpr int kLandingBonusPriority = 1000;
} // namespace

void LevelManager::TriggerLevelCompleteEvent()
{
    if (onLevelComplete.HasHandlers())
        onLevelComplete.Invoke();
}

void LevelManager::TriggerLevelFailEvent(FailedCause cause)
{
    if (onLevelFail.HasHandlers())
        onLevelFail.Invoke(cause);
}

int LevelManager::LandingBonus(int stars)
{
    switch (stars) {
    case 5: return 500;
    case 4: return 300;
    default: return 100;
    }
}

void LevelManager::AddLandingBonus(int stars)
{
    Log::Info("LANDING BONUS {} STARS", stars);
    if (landingType == LandingType::Autoland)
        return;
    int bonus = LandingBonus(stars);
    InGameInterface::TriggerShowTextEvent(fmt::format("+ {} XP", bonus), kLandingBonusPriority,
                                          SoundNames::WarningNormal, stars);
}

} // namespace vt
