#pragma once
// Scores and achievements of the game services, as the screens use them.
#include <string>

#include "game/services/AchievementsManager.h"

namespace vt {

class LeaderboardManager {
public:
    static void SubmitScore(const std::string& leaderboardId, long long score);
    static void ShowLeaderboardUI();
};

} // namespace vt
