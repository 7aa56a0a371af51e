#include "game/services/LeaderboardManager.h"

#include "online/ServiceClients.h"

namespace vt {

void LeaderboardManager::SubmitScore(const std::string& leaderboardId, long long score)
{
    online::GameServicesClient::Instance().SubmitScore(leaderboardId, score, nullptr);
}

void LeaderboardManager::ShowLeaderboardUI()
{
    online::GameServicesClient::Instance().ShowLeaderboards();
}

} // namespace vt
