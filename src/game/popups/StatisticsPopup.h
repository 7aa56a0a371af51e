#pragma once
// The career's statistics: money earned, experience and level, distance, play time and jobs, with
// the game services' leaderboards and achievements.
#include <string>

#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"

namespace vt {

class StatisticsPopup : public GenericPopup {
public:
    Handle<ui::Text> progressText, creditsText, creditsValueText, dollarsText, dollarsValueText;
    Handle<ui::Text> xpPointsText, xpPointsValueText, flewDistanceText, flewDistanceValueText;
    Handle<ui::Text> playTimeText, playTimeValueText, jobsDoneText, jobsDoneValueText;
    Handle<ui::Text> viewScoreText, submitScoreText, achievementsText;
    Handle<ui::Text> levelLeftText, levelRightText, xpToNextLevelText;
    /// Its x scale is the share of the present level already earned.
    Handle<Object> levelProgressBar;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;

    /// A whole number with a comma between thousands: 12345 -> "12,345".
    static std::string WithSeparators(long long value);
    /// Seconds as days, hours, minutes and seconds: "01:02:03:04".
    static std::string PlayTime(double seconds);

private:
    /// The submit button says it is waiting, then whether the boards took the scores.
    void SubmitScores();
    void ScoreAnswered(bool ok);
    int scoresAwaited = 0;
    bool scoresTaken = true;
};

} // namespace vt
