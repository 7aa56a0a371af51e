#pragma once
// Game-services sign-in, the twelve achievements and their screen. Sign-in is silent, with the key
// made for this installation. Each achievement is reported at most once a run, and only while
// signed in; an unlock that is new to the service shows a toast. Failures are dropped with a log
// line: callers never wait.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Enum.h"
#include "engine/scene/Component.h"
#include "game/core/TextIds.h"

namespace vt {

namespace online {
class GameServicesClient;
}
class GameStatusTracker;

VT_ENUM(AchievementName, achievement_trying_new_things, achievement_trainee, achievement_second_officer,
        achievement_senior_first_officer, achievement_dedicated, achievement_flying_is_my_calling,
        achievement_i_like_planes, achievement_first_officer, achievement_be_there_in_a_flash,
        achievement_captain, achievement_putting_in_the_hours, achievement_senior_captain)

struct Achievement {
    AchievementName name{};
    std::string idGoogle; // the achievement's id on the game services
    bool achivementComplete = false;
};

/// What the achievements screen and the toast say about one achievement.
struct AchievementText {
    AchievementName name;
    TextIds title;
    TextIds description;
};
const AchievementText& TextOf(AchievementName name);

/// The achievements a mission-complete popup reports, in its order, for the job count, the
/// experience level and the flown distance (km) after the job was counted.
std::vector<AchievementName> MissionCompleteAchievements(int jobsDone, int xpLevel, double flewDistanceKm);
/// The display's refresh unlocks achievement_be_there_in_a_flash above this forward speed (km/h,
/// before the units setting converts it).
inline constexpr double kFlashSpeedKmh = 1234;
/// Opening the garage from a flight unlocks achievement_putting_in_the_hours after this much real
/// play time in total (seconds).
inline constexpr double kPuttingInTheHoursSeconds = 5 * 3600;

class AchievementsManager : public Component {
public:
    bool login = false;
    std::vector<Achievement> achievementsList;

    AchievementsManager();
    void Initialize();
    void LogiInServices();
    void SumbitAchievement(AchievementName name);
    void SubmitEvent(AchievementName name, uint32_t value);
    void ShowAchievements();

    /// The game-services client, for the leaderboards and the screens.
    online::GameServicesClient& Services();
    /// Sign-ins started and answered, for the screens' "signing in" line.
    bool signingIn() const { return pending; }

    ~AchievementsManager() override;
    void OnDestroy() override;

private:
    /// Reports go one after another, so unlocks reach the service, and their toasts the
    /// player, in the order they were won.
    void ReportNext();
    std::unique_ptr<online::GameServicesClient> client;
    std::deque<Achievement> reports;
    bool reporting = false;
    bool pending = false;
};

} // namespace vt
