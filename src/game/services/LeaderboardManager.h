#pragma once
// Scores and achievements of the game services, as the screens use them.
#include <string>

namespace vt {

class LeaderboardManager {
public:
    static void SubmitScore(const std::string& leaderboardId, long long score);
    static void ShowLeaderboardUI();
};

class AchievementsManager {
public:
    static void ShowAchievementsUI();
};

} // namespace vt
