#pragma once
// Submits the four scores and opens the leaderboards screen; it is signed in when the achievements
// manager is.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/TextIds.h"

namespace vt {

class AchievementsManager;
class GameStatusTracker;

/// The leaderboards' ids on the game services, in the statistics popup's order.
inline constexpr const char* kLeaderboardAllTimeEarnings = "leaderboard_all_time_earnings";
inline constexpr const char* kLeaderboardOverallDistance = "leaderboard_overall_distance_flew";
inline constexpr const char* kLeaderboardLevelReached = "leaderboard_level_reached";
inline constexpr const char* kLeaderboardHoursPlayed = "leaderboard_hours_played";

struct LeaderboardInfo {
    const char* id;
    TextIds title;
    TextIds tab; // the short name on its tab
};
/// The four leaderboards, in their order.
const std::vector<LeaderboardInfo>& Leaderboards();

/// The four scores of the statistics popup's submit button, in their order: all-time dollars,
/// flown distance (whole km), total experience and real play time in whole milliseconds.
std::vector<std::pair<std::string, int64_t>> LeaderboardScores(const GameStatusTracker& tracker);

class LeaderboardManager : public Component {
public:
    Handle<AchievementsManager> achievementsManager;

    void Start() override;
    /// Sends a score; `done`, when given, hears whether the board took it (false at once when
    /// the player is not signed in to the game services).
    void SubmitScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done = {});
    void ShowLeaderboard();

private:
    AchievementsManager* Sign();
};

} // namespace vt
