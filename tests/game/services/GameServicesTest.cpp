// Achievements and leaderboards against the real services: the silent sign-in, unlocks reported
// once a run with a toast for new ones, and both screens showing what the service holds.
#include "game/services/AchievementToast.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/LeaderboardsScreen.h"
#include "game/services/ServicesFixture.h"

using namespace vt;
using namespace vt::testing;

namespace {

using A = AchievementName;

// Job counts match by equality while levels match from their threshold up: 3 jobs unlock the
// trainee milestone and 4 unlock nothing, yet level 12 still yields both the level 5 and the level
// 10 ranks. The vectors are compared whole, so a change in the order of the unlocks fails too.
TEST(MissionCompleteAchievements, MilestonesAreMetExactlyAndInThePopupsOrder)
{
    struct Case {
        int jobs, level;
        double km;
        std::vector<A> unlocked;
    };
    // The last two rows bracket the distance milestone: 1e6 km meets it, 999999.5 does not, so the
    // distance must not be rounded up before the comparison. Their 51 and 7 jobs add nothing.
    const std::vector<Case> cases{
        {3, 0, 0, {A::achievement_trainee}},
        {4, 0, 0, {}},
        {10, 4, 0, {A::achievement_second_officer}},
        {20, 5, 0, {A::achievement_senior_first_officer, A::achievement_first_officer}},
        {100,
         10,
         0,
         {A::achievement_flying_is_my_calling, A::achievement_first_officer, A::achievement_captain}},
        {51, 12, 1e6, {A::achievement_senior_captain, A::achievement_first_officer, A::achievement_captain}},
        {7, 0, 999999.5, {}},
    };
    for (auto& c : cases)
        EXPECT_EQ(MissionCompleteAchievements(c.jobs, c.level, c.km), c.unlocked)
            << c.jobs << " jobs, level " << c.level;
}

TEST_F(ServicesTest, UnlocksAndScoresAppearOnTheirScreens)
{
    StartServices();
    Launch("player");
    achievements->Initialize();
    ASSERT_TRUE(RunUntil([&] { return achievements->login; }));
    // The list of toasts is shared by the whole class, so only entries added after this count are
    // compared below.
    const size_t toastsBefore = AchievementToast::Shown().size();

    // A completion at level 10 with three jobs done, as the mission-complete popup reports it.
    for (A name : MissionCompleteAchievements(3, 10, 0))
        achievements->SumbitAchievement(name);
    // The loop above already reported this one, since 3 jobs include it, so a fourth toast here
    // would be a failure.
    achievements->SumbitAchievement(A::achievement_trainee); // once a run
    ASSERT_TRUE(RunUntil([&] { return AchievementToast::Shown().size() >= toastsBefore + 3; }));
    // The wait above ends at the third toast. These extra frames give a repeated one time to show
    // up before the exact comparison.
    Frames(30);
    const std::vector<std::string> toasts(AchievementToast::Shown().begin() + toastsBefore,
                                          AchievementToast::Shown().end());
    EXPECT_EQ(toasts, (std::vector<std::string>{"TRAINEE", "FIRST OFFICER", "CAPTAIN"}));

    achievements->ShowAchievements();
    AchievementsScreen* screen = world->FindObjectOfType<AchievementsScreen>();
    ASSERT_TRUE(screen);
    // The screen exists as soon as it is asked for, but its rows come later, so nothing may be
    // read from it before this.
    ASSERT_TRUE(RunUntil([&] { return screen->loaded(); }));
    ASSERT_EQ(screen->rows().size(), 12u);
    std::vector<A> unlocked;
    for (auto& row : screen->rows())
        if (row.unlocked)
            unlocked.push_back(row.name);
    EXPECT_EQ(unlocked,
              (std::vector<A>{A::achievement_trainee, A::achievement_first_officer, A::achievement_captain}));
    EXPECT_EQ(screen->statusText.Get()->text(), "3 / 12");
    screen->closeButton.Get()->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(world->FindObjectOfType<AchievementsScreen>(), nullptr);

    // The statistics popup's four scores, then the boards.
    tracker->SetAllTimeDollars(250000);
    // The fraction is dropped, not rounded: 1234.9 is submitted as 1234.
    tracker->SetFlewDistance(1234.9f);
    tracker->SetTotalXP(12345);
    // Play time is set in seconds and submitted in milliseconds, so 3723.5 becomes 3723500.
    tracker->SetRealGameTime(3723.5);
    auto scores = LeaderboardScores(*tracker);
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_EQ(scores[1].second, 1234);
    EXPECT_EQ(scores[3].second, 3723500);
    for (auto& [board, score] : scores)
        leaderboards->SubmitScore(score, board);
    // All four submissions must be finished before a board is opened, or its page could be fetched
    // without the player's score.
    ASSERT_TRUE(RunUntil([&] { return world->GetSystem<HttpSystem>()->client.Pending() == 0; }));
    leaderboards->ShowLeaderboard();
    LeaderboardsScreen* boards = world->FindObjectOfType<LeaderboardsScreen>();
    ASSERT_TRUE(boards);
    for (int i = 0; i < 4; ++i) {
        // The screen opens on board 0, so only the other three need their tab clicked.
        if (i > 0)
            boards->tabs[static_cast<size_t>(i)].Get()->onClick.Invoke();
        // Checking the board number as well keeps the previous tab's page from passing for the new
        // one.
        ASSERT_TRUE(RunUntil([&] { return boards->loaded() && boards->board() == i && boards->page().mine; }))
            << i;
        EXPECT_EQ(boards->page().mine->score, scores[static_cast<size_t>(i)].second) << i;
        EXPECT_EQ(boards->page().mine->rank, 1);
        EXPECT_EQ(boards->noteText.Get()->text(), "") << "a board with rows has no note over them";
    }
    // Each board's score reads as the statistics popup counts it.
    const char* shown[] = {"$250,000", "1,234 KM", "12,345 XP", "00:01:02:03"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(LeaderboardsScreen::ScoreText(i, scores[static_cast<size_t>(i)].second), shown[i]) << i;
    // The last tab clicked is still open, so the status line carries the play time.
    EXPECT_EQ(boards->statusText.Get()->text(), "YOU: #1   00:01:02:03");
}

TEST_F(ServicesTest, SignedOutTheScreensStartASignInAndReportsAreDropped)
{
    // Nothing listens: the sign-in fails, the reports go nowhere and no screen opens.
    UseServer(test::FreeTcpPort());
    Launch("player");
    achievements->Initialize();
    // Waits for the attempt to end, whatever its result; waiting for a login would only time out
    // here.
    ASSERT_TRUE(RunUntil([&] { return !achievements->signingIn(); }));
    EXPECT_FALSE(achievements->login);
    achievements->SumbitAchievement(A::achievement_trainee);
    // A report made while signed out leaves the local entry locked as well.
    EXPECT_FALSE(achievements->achievementsList[1].achivementComplete);

    StartServices(); // the service comes back; the button signs in and shows nothing yet
    achievements->ShowAchievements();
    EXPECT_TRUE(achievements->signingIn());
    ASSERT_TRUE(RunUntil([&] { return achievements->login; }));
    EXPECT_EQ(world->FindObjectOfType<AchievementsScreen>(), nullptr);
    // With the sign-in done, the same kind of button now opens its screen at once.
    leaderboards->ShowLeaderboard();
    EXPECT_NE(world->FindObjectOfType<LeaderboardsScreen>(), nullptr);
}

TEST_F(ServicesTest, TheInstallationKeepsOnePlayerAcrossRuns)
{
    StartServices();
    Launch("player");
    achievements->Initialize();
    ASSERT_TRUE(RunUntil([&] { return achievements->login; }));
    achievements->SumbitAchievement(A::achievement_dedicated);
    Frames(1);
    auto status = fs::status(Files::InData(online::kInstallationFile));
    // Access for the owner alone passes, such as mode 0600; a single group or other bit, as in
    // 0640, fails.
    EXPECT_EQ(status.permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // The next run of the same installation finds its unlock.
    online::ServicesHost::Instance().Reset();
    // The service was never stopped, so the new run reaches the same stored data, and the same
    // folder name below gives it the same installation file.
    UseServer(service->port());
    Launch("player");
    achievements->Initialize();
    ASSERT_TRUE(RunUntil([&] { return achievements->login; }));
    achievements->ShowAchievements();
    auto* screen = world->FindObjectOfType<AchievementsScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([&] { return screen->loaded(); }));
    // Stops the test here on an empty list, where front() would be undefined.
    ASSERT_FALSE(screen->rows().empty());
    EXPECT_EQ(screen->rows().front().name, A::achievement_dedicated);
    EXPECT_TRUE(screen->rows().front().unlocked);
}

} // namespace
