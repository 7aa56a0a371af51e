#include "game/services/AchievementsManager.h"

#include "engine/io/Log.h"
#include "online/ServiceClients.h"

namespace vt {

void AchievementsManager::Initialize()
{
    authenticated = false;
    Log::Info("game services: unavailable");
}

void AchievementsManager::ReportProgress(const std::string& achievementId, double progress)
{
    if (!authenticated)
        Log::Debug("achievement {} at {} not reported: not signed in", achievementId, progress);
}

void AchievementsManager::ShowAchievements()
{
    ShowAchievementsUI();
}

void AchievementsManager::ShowAchievementsUI()
{
    if (!online::GameServicesClient::Instance().ShowAchievements())
        Log::Info("achievements: unavailable");
}

} // namespace vt
