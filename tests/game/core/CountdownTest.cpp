/*
 * Runs named countdowns against a fake wall clock that moves only when a test moves it. The
 * fixture builds a world whose one manager object carries the status tracker and the countdown
 * wrapper. Run steps clock and frames together, while a direct change of now stands for time
 * passing with the game closed or for a clock set back. Boot starts a new world from the saved
 * files, so what carries over is what the tracker had saved.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/TimeManager.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {
class Countdowns : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("vantor-countdown-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        Files::SetDataDir(dir.string());
        // The clock reads now through the captured fixture, so TearDown must take it away before
        // the fixture is destroyed.
        WallClock::Set([this] { return now; });
        Boot();
    }
    void TearDown() override
    {
        WallClock::Set(nullptr);
        fs::remove_all(dir);
    }
    // Pointers into the earlier world, such as season in the test below, are dead after this. The
    // record is loaded before the wrapper is added, so countdowns created next find their saved
    // start.
    void Boot()
    {
        world = std::make_unique<World>();
        manager = world->CreateObject("GameManager");
        tracker = manager->AddComponent<GameStatusTracker>();
        tracker->LoadGameStatus();
        wrapper = manager->AddComponent<TimeManagerWrapper>();
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.25) {
            // The clock moves before the frame, so the frame's checks see the new time. Steps of
            // 0.25 are exact in a double and do not drift.
            now += 0.25;
            world->Frame(0.25);
        }
    }

    double now = 1.8e9; // a moment in 2027
    fs::path dir;
    std::unique_ptr<World> world;
    Object* manager = nullptr;
    GameStatusTracker* tracker = nullptr;
    TimeManagerWrapper* wrapper = nullptr;
};
} // namespace

TEST_F(Countdowns, ExpiresOnceAtTheFirstCheckAfterItsSpanAndLeavesNoRecord)
{
    std::vector<std::string> calls;
    auto* tm = wrapper->CreateNewTimeManager("RewardedVideo_Time_Dollars", 300,
                                             [&](const std::string& n) { calls.push_back(n); });
    // A second request under a running name returns the same countdown; its 5 seconds and null
    // handler are ignored, as the 299 quiet seconds below show.
    EXPECT_EQ(wrapper->CreateNewTimeManager("RewardedVideo_Time_Dollars", 5, nullptr), tm);
    EXPECT_TRUE(tracker->CheckIfExistInTimeHolder("RewardedVideo_Time_Dollars"));
    EXPECT_EQ(tracker->GetTimeHodler()[0].expireTime, "00:05:00");
    EXPECT_EQ(tracker->GetTimeHodler()[0].time[0], '-');
    Run(299);
    EXPECT_TRUE(calls.empty());
    Run(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "RewardedVideo_Time_Dollars");
    EXPECT_FALSE(tracker->CheckIfExistInTimeHolder("RewardedVideo_Time_Dollars"));
    EXPECT_EQ(manager->FindChild("RewardedVideo_Time_Dollars"), nullptr);
    Run(600);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Countdowns, TimeWithTheGameClosedCountsAndRemainingTimeDropsDays)
{
    auto* season = wrapper->CreateNewTimeManager("SeasonEvent_Time", 168 * 3600.0, nullptr);
    wrapper->CreateNewTimeManager("RewardedVideo_Time", 6 * 3600.0, nullptr);
    Run(3600);
    // Of 168 hours 167 are left, which is 6 days and 23 hours; the text leaves the days out.
    EXPECT_EQ(season->GetRemainingTime(), "23:00:00");
    tracker->SaveGameStatus(true);

    now += 7 * 3600.0; // closed for seven hours
    Boot();
    int expired = 0;
    // The handler is not part of the save and is given again. One hour played and seven closed
    // make 8 of 6 hours, so the first check expires it; a restarted span would still have 6 hours
    // to go.
    wrapper->CreateNewTimeManager("RewardedVideo_Time", 6 * 3600.0, [&](const std::string&) { ++expired; });
    Run(1);
    EXPECT_EQ(expired, 1);
}

TEST_F(Countdowns, AClockSetBackDoesNotExpire)
{
    int expired = 0;
    wrapper->CreateNewTimeManager("RewardedVideo_Time", 6 * 3600.0, [&](const std::string&) { ++expired; });
    // The elapsed time is now about minus 30 days, which must count as not yet expired.
    now -= 30 * 24 * 3600.0;
    Run(10);
    EXPECT_EQ(expired, 0);
}
