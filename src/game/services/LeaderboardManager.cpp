/*
 * Sends the player's scores to the online boards and opens the screen that shows them. Both paths
 * first find the AchievementsManager, whose login flag decides whether the service is used, and a
 * service answer can clear that flag for later calls. The board table's order also fixes the tab
 * indexes of the leaderboards screen.
 */
#include "game/services/LeaderboardManager.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/services/AchievementsManager.h"
#include "game/services/LeaderboardsScreen.h"
#include "online/GameServicesClient.h"

namespace vt {

namespace {
constexpr double kMillisecondsPerSecond = 1000;
}

const std::vector<LeaderboardInfo>& Leaderboards()
{
    // Positions matter: LeaderboardsScreen uses them as tab indexes and its ScoreText picks a
    // format by the same number, so a board moved here must move there too.
    static const std::vector<LeaderboardInfo> boards{
        {kLeaderboardAllTimeEarnings, TextIds::AllTimeEarnings, TextIds::Earnings},
        {kLeaderboardOverallDistance, TextIds::FlewDistance, TextIds::Distance},
        {kLeaderboardLevelReached, TextIds::Experience, TextIds::Experience},
        {kLeaderboardHoursPlayed, TextIds::PlayTime, TextIds::Time},
    };
    return boards;
}

std::vector<std::pair<std::string, int64_t>> LeaderboardScores(const GameStatusTracker& tracker)
{
    // Fractions are cut, not rounded: a distance of 1234.9 goes as 1234. Play time of 90.5 seconds
    // goes as 90500, which ScoreText divides by 1000 again.
    return {
        {kLeaderboardAllTimeEarnings, tracker.AllTimeDollars()},
        {kLeaderboardOverallDistance, static_cast<int64_t>(std::trunc(tracker.FlewDistance()))},
        {kLeaderboardLevelReached, tracker.TotalXP()},
        {kLeaderboardHoursPlayed, static_cast<int64_t>(tracker.RealGameTime() * kMillisecondsPerSecond)},
    };
}

// Looks from near to far: the cached handle, this object, the GameManager, then the world. A
// search that finds nothing leaves the handle null, so the next call searches again.
AchievementsManager* LeaderboardManager::Sign()
{
    if (AchievementsManager* am = achievementsManager.Get())
        return am;
    AchievementsManager* am = object().GetComponent<AchievementsManager>();
    if (!am)
        if (auto* gm = GameManager::InstanceOrNull())
            am = gm->Achievements();
    if (!am)
        am = world().FindObjectOfType<AchievementsManager>(true);
    achievementsManager = am;
    return am;
}

void LeaderboardManager::Start()
{
    Sign();
}

void LeaderboardManager::SubmitScore(int64_t score, const std::string& leaderboardId,
                                     std::function<void(bool)> done)
{
    AchievementsManager* am = Sign();
    if (!am || !am->login) {
        if (done)
            done(false);
        return;
    }
    // The answer can come after the manager is gone, so the callback holds a handle to it and its
    // own copy of the board's id.
    Handle<AchievementsManager> sign = am;
    am->Services().SubmitScore(leaderboardId, score,
                               [leaderboardId, sign, done = std::move(done)](const online::ServiceResult& r) {
                                   // Clearing login makes the next SubmitScore fail at once and
                                   // the next ShowLeaderboard start a sign-in.
                                   if (r.signInAgain())
                                       if (AchievementsManager* a = sign.Get())
                                           a->login = false;
                                   if (!r.ok)
                                       Log::Debug("score for {} not taken: {}", leaderboardId, r.error);
                                   if (done)
                                       done(r.ok);
                               });
}

void LeaderboardManager::ShowLeaderboard()
{
    AchievementsManager* am = Sign();
    if (!am)
        return;
    if (am->login)
        LeaderboardsScreen::Open(world(), *am);
    else
        am->LogiInServices();
}

} // namespace vt
