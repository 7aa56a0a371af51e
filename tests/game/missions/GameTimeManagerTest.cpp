/*
 * Drives the game clock with chosen frame times and heights and compares speed, time of day and
 * elapsed time with worked values. An update scales the frame time by the speed level and by 2.5
 * to get game seconds, which add up to the clock's ticks. Pause flags live outside the clock, in
 * the flight's or the race's manager, and a static switch decides which one counts.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

using namespace vt;

namespace {
constexpr int64_t kHour = 3600 * GameTimeManager::kTicksPerSecond;

/// One clock update in which the engine's frame took `seconds`.
void Tick(World& w, GameTimeManager& clock, double seconds, float altitude = 0)
{
    // The clock is handed no world, so the frame time has to be in place before the update reads
    // it.
    w.time.deltaTime = seconds;
    clock.UpdateTimeManager(altitude);
}
} // namespace

TEST(GameTimeManager, SpeedLevelFollowsHeightAboveGround)
{
    // Automatic speed is 1 below a height of 100, then 24 * height / 1900 up to and including
    // 2000, then a flat 25. The ramp therefore starts at about 1.26 and ends at about 25.26, just
    // above the flat value. Manual speed is 100 from a height of 100 upwards, but still 1 below
    // it.
    struct Case {
        float altitude;
        float level, manualLevel;
    } cases[] = {{0, 1, 1},
                 {99.9f, 1, 1},
                 {100, 24.0f * 100 / 1900, 100},
                 {1000, 24.0f * 1000 / 1900, 100},
                 {2000, 24.0f * 2000 / 1900, 100},
                 {2000.1f, 25, 100}};
    GameTimeManager clock(0);
    for (const Case& c : cases) {
        EXPECT_NEAR(clock.SetSpeedLevel(c.altitude), c.level, 1e-3) << c.altitude;
        clock.SetManualSpeedFactor(true);
        EXPECT_NEAR(clock.SetSpeedLevel(c.altitude), c.manualLevel, 1e-3) << c.altitude;
        clock.SetManualSpeedFactor(false);
    }
}

TEST(GameTimeManager, ManualSpeedIsAtOnceAndTheGroundTakesItBack)
{
    World w;
    GameTimeManager clock(0);
    clock.SetManualSpeedFactor(true);
    EXPECT_EQ(clock.GetSpeedLevel(), 100);
    Tick(w, clock, 0.1, 500);
    // A tenth of a second at level 100 makes 0.1 * 100 * 2.5 = 25 game seconds.
    EXPECT_NEAR(clock.GetDeltaTime(), 0.1 * 100 * 2.5, 1e-4);
    Tick(w, clock, 0.1, 0);
    EXPECT_EQ(clock.GetSpeedLevel(), 1);
    // Only the level drops on the ground; the manual choice itself stays set.
    EXPECT_TRUE(clock.IsManual());
}

// The clock text reads the hour that the light shows: a clock six hours ahead said nine in the
// morning under a night sky.
TEST(GameTimeManager, HourOfDayAndAClockTextThatReadsIt)
{
    // Tick 0 is six in the morning, and hours wrap at 24: 20 hours later is 26 - 24 = 2, and 18
    // hours later is 0, not 24.
    struct Case {
        int64_t ticks;
        float hour;
        const char *metric, *twelve;
    } cases[] = {{0, 6, "06:00", "6:00 AM"},
                 {20 * kHour, 2, "02:00", "2:00 AM"},
                 {13 * kHour + kHour / 2, 19.5f, "19:30", "7:30 PM"},
                 {18 * kHour, 0, "00:00", "12:00 AM"},
                 {6 * kHour, 12, "12:00", "12:00 PM"}};
    for (const Case& c : cases) {
        GameTimeManager clock(c.ticks);
        EXPECT_NEAR(clock.GetHourOfDay(), c.hour, 1e-5) << c.ticks;
        EXPECT_EQ(clock.GetTimeOfTheDay(true), c.metric);
        EXPECT_EQ(clock.GetTimeOfTheDay(false), c.twelve);
        EXPECT_EQ(clock.GetGameTime(), c.ticks);
    }
}

TEST(GameTimeManager, SmallStepsStillCountAfterAMonthOfGameTime)
{
    World w;
    GameTimeManager clock(0);
    Tick(w, clock, 1.2e6); // 3,000,000 game seconds at level 1
    double before = clock.ElapsedSeconds();
    // Near 3,000,000 a 32-bit float moves in steps of 0.25, so adding 0.001 at a time would change
    // nothing. The sum needs finer precision to gain the full 1000 * 0.0004 * 2.5 = 1 second.
    for (int i = 0; i < 1000; ++i)
        Tick(w, clock, 0.0004); // a thousandth of a game second each
    EXPECT_NEAR(clock.ElapsedSeconds() - before, 1.0, 1e-6);
    EXPECT_EQ(clock.GetGameTime(), 3000001 * GameTimeManager::kTicksPerSecond);
}

TEST(GameTimeManager, PausedFlightAndRaceStopTheClock)
{
    World w;
    Object* flight = w.CreateObject("LevelManager");
    auto* level = flight->AddComponent<LevelManager>();
    level->SetEnabled(false); // its pause flag only
    Object* raceObject = w.CreateObject("MultiplayerLevelManager");
    auto* race = raceObject->AddComponent<MultiplayerLevelManager>();
    GameTimeManager clock(0);
    Tick(w, clock, 0.1);
    EXPECT_GT(clock.GetDeltaTime(), 0);
    level->isPaused = true;
    // No update runs between setting the flag and this read, so the pause is looked up when the
    // delta is asked for.
    EXPECT_EQ(clock.GetDeltaTime(), 0);
    GameManager::multiplayer = true;
    EXPECT_GT(clock.GetDeltaTime(), 0) << "a race reads its own pause flag";
    race->isPaused = true;
    EXPECT_EQ(clock.GetDeltaTime(), 0);
    // The switch is static and outlives this test's world, so it has to be put back for the tests
    // that follow.
    GameManager::multiplayer = false;

    float hour = clock.GetHourOfDay();
    clock.Disable();
    Tick(w, clock, 5);
    EXPECT_EQ(clock.GetHourOfDay(), hour);
    EXPECT_EQ(clock.GetDeltaTime(), 0);
    clock.Enable();
    level->isPaused = false;
    // Five seconds at level 1 are 12.5 game seconds, about 0.0035 of an hour, enough to show in
    // the float.
    Tick(w, clock, 5);
    EXPECT_GT(clock.GetHourOfDay(), hour);
}

TEST(GameTimeManager, PerAircraftTables)
{
    // The two tables are independent: Ev55 and B29Superfortress share the divisor 3 but differ in
    // adjustment.
    GameTimeManager clock(0);
    struct Case {
        PlaneName plane;
        float adjustment, landingDivisor;
    } cases[] = {{PlaneName::Ev55, 1.5f, 3},          {PlaneName::JunkersJU52, 1.5f, 4},
                 {PlaneName::Concorde, 1, 6},         {PlaneName::Boeing777X, 1, 4},
                 {PlaneName::B29Superfortress, 1, 3}, {PlaneName::Bombardier, 1, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(clock.GetSpeedFactorAdjustment(c.plane), c.adjustment) << ToString(c.plane);
        EXPECT_EQ(clock.GetLandingSpeedFactorDecraese(c.plane), c.landingDivisor) << ToString(c.plane);
    }
    EXPECT_EQ(clock.GetMaxSpeedFactor(), 25);
}
