/*
 * Fills the statistics screen once, in Start, from the career's status tracker, and sends the
 * scores to the leaderboards on request. The labels are set before the tracker is looked up, so
 * without one the titles still appear and the values are left alone. A submission sends one
 * request for each board and counts the answers down in scoresAwaited; until that reaches zero,
 * further presses of the submit button are ignored. The last answer puts the overall result on the
 * button.
 */
#include "game/popups/StatisticsPopup.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementsManager.h"
#include "game/services/LeaderboardManager.h"

namespace vt {

namespace {
constexpr long long kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr double kMillisecondsPerSecond = 1000;
} // namespace

std::string StatisticsPopup::WithSeparators(long long value)
{
    return GeneralFunctions::FormatThousands(value);
}

// Negative time counts as zero and fractions of a second are dropped. 93784.9 seconds gives 1 day,
// then 7384 / 3600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds: "01:02:03:04". Days simply grow
// wider past 99.
std::string StatisticsPopup::PlayTime(double seconds)
{
    long long s = (long long)std::floor(std::max(0.0, seconds));
    return fmt::format("{:02}:{:02}:{:02}:{:02}", s / kSecondsPerDay, s % kSecondsPerDay / kSecondsPerHour,
                       s % kSecondsPerHour / kSecondsPerMinute, s % kSecondsPerMinute);
}

void StatisticsPopup::Start()
{
    GenericPopup::Start();
    Show(progressText, T(TextIds::Statistics));
    Show(creditsText, T(TextIds::Credits));
    Show(dollarsText, T(TextIds::Coins));
    Show(xpPointsText, "XP " + T(TextIds::Points));
    Show(flewDistanceText, T(TextIds::FlewDistance));
    Show(playTimeText, T(TextIds::PlayTime));
    Show(jobsDoneText, T(TextIds::JobsDone));
    Show(viewScoreText, T(TextIds::ViewScore));
    Show(submitScoreText, T(TextIds::SubmitScore));
    Show(achievementsText, T(TextIds::Achievements));
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    int level = status->GetUserXPLevel();
    int perLevel = status->xpToLevelUp;
    // Levels are counted from 0 in the tracker and from 1 on screen, so the left label adds 1 and
    // the right one, the next level, adds 2.
    Show(levelLeftText, T(TextIds::Level) + " " + std::to_string(level + 1));
    Show(levelRightText, T(TextIds::Level) + " " + std::to_string(level + 2));
    // Experience earned since the present level began. At 1000 a level, a total of 3250 on level 3
    // leaves 250: the text reads "250 / 1,000" and the bar is a quarter full. The product is taken
    // in long long so that it cannot overflow an int.
    long long inLevel = (long long)status->TotalXP() - (long long)perLevel * level;
    Show(xpToNextLevelText, WithSeparators(inLevel) + " / " + WithSeparators(perLevel));
    if (Object* bar = levelProgressBar.Get()) {
        Vec3 scale = bar->transform.localScale();
        // A level size of zero gives an empty bar instead of a division by zero.
        scale.x = perLevel > 0 ? double(inLevel) / double(perLevel) : 0.0;
        bar->transform.SetLocalScale(scale);
    }
    Show(creditsValueText, WithSeparators(status->AllTimeCoins()));
    Show(dollarsValueText, WithSeparators(status->AllTimeDollars()));
    Show(jobsDoneValueText, WithSeparators(status->JobsDone()));
    Show(flewDistanceValueText, WithSeparators(GeneralFunctions::GetDistance(status->FlewDistance())) +
                                    GeneralFunctions::GetDistanceUnit());
    Show(xpPointsValueText, std::to_string(status->TotalXP()));
    Show(playTimeValueText, PlayTime(status->RealGameTime()));
}

void StatisticsPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    GameStatusTracker* status = gameStatus();
    GameManager* gm = GameManager::InstanceOrNull();
    if (name == "CloseButton") {
        ClosePopup();
    } else if (name == "ViewScoreButton" && gm) {
        gm->Leaderboards()->ShowLeaderboard();
    } else if (name == "AchievementsButton" && gm) {
        gm->Achievements()->ShowAchievements();
    } else if (name == "SubmitScoreButton" && status && gm && scoresAwaited == 0) {
        SubmitScores();
    }
}

void StatisticsPopup::SubmitScores()
{
    GameStatusTracker* status = gameStatus();
    GameManager* gm = GameManager::InstanceOrNull();
    if (!status || !gm)
        return;
    const auto scores = LeaderboardScores(*status);
    // The count is complete before the first score goes out, so an answer that arrives during the
    // loop cannot be mistaken for the last one.
    scoresAwaited = int(scores.size());
    scoresTaken = true;
    Show(submitScoreText, T(TextIds::Waiting) + "...");
    // An answer may come after the popup has closed; the handle then gives null and the answer is
    // dropped.
    Handle<StatisticsPopup> self = this;
    for (const auto& [board, score] : scores)
        gm->Leaderboards()->SubmitScore(score, board, [self](bool ok) {
            if (StatisticsPopup* popup = self.Get())
                popup->ScoreAnswered(ok);
        });
}

// One refusal makes the whole submission fail: answers of true, false, true end in Failed. The
// text changes only when the last answer is in, and the count never drops below zero.
void StatisticsPopup::ScoreAnswered(bool ok)
{
    scoresTaken = scoresTaken && ok;
    if (scoresAwaited > 0 && --scoresAwaited == 0)
        Show(submitScoreText, T(scoresTaken ? TextIds::Successful : TextIds::Failed));
}

} // namespace vt
