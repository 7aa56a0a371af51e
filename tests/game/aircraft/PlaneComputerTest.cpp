// The onboard warnings computer on the real language table and clock: the cruise band, the
// experience penalty from the third deviation, the distance gates, the stall warning, and silence
// on the ground, while paused and once stopped.
#include "game/aircraft/PlaneComputer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {
namespace {

struct Message {
    std::string text;
    int priority;
    SoundNames sound;
};

/// What the controller feeds every frame; a flight 500 km out on a 1200 km mission by default.
struct Feed {
    int seaLevel = 9000, cruise = 9000, toDestination = 700, fromOrigin = 500;
    bool stall = false, grounded = false;
    float maxAltitude = 12000;
    bool paused = false;
    int landingDistance = 450, aboveGround = 5000;
};

struct Computer : testing::Test {
    World world;
    LevelManager* level = nullptr;
    PlaneComputer* computer = nullptr;
    XPManager* xp = nullptr;
    std::vector<Message> messages;
    Feed feed;

    void SetUp() override
    {
        TextLoaderManager::ReadXML("GameTextXML");
        TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
        static const Metrics metric = Metrics::Metric;
        GeneralFunctions::SetMetricOverride(&metric);
        for (const char* key : {"PleaseReach", "LowAltitude", "HighAltitude", "StallSpeed"})
            ASSERT_FALSE(TextLoaderManager::GetText(key).empty()) << key;
        Object* flight = world.CreateObject("LevelManager");
        level = flight->AddComponent<LevelManager>();
        level->SetEnabled(false); // only its pause flag is wanted
        xp = flight->AddComponent<XPManager>();
        xp->SetBonusXP(1000);
        computer = flight->AddComponent<PlaneComputer>();
        InGameInterface::onShowText.Add(computer, "test",
                                        [this](const std::string& t, int p, SoundNames s, int) {
                                            messages.push_back({t, p, s});
                                        });
        world.Frame(0.02);
        computer->InitializePlaneComputer();
        messages.clear();
    }
    void TearDown() override { GeneralFunctions::SetMetricOverride(nullptr); }

    /// Feeds the computer once a frame, as the controller does, for that many engine seconds.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            computer->UpdateComputerData(feed.seaLevel, feed.cruise, feed.toDestination, feed.fromOrigin,
                                         feed.stall, feed.grounded, feed.maxAltitude, feed.paused,
                                         feed.landingDistance, feed.aboveGround);
            world.Frame(0.1);
        }
    }
    /// Runs without feeding: the controller stops feeding while the flight is paused.
    void RunUnfed(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.1)
            world.Frame(0.1);
    }
    int Count(const std::string& key) const
    {
        const std::string text = TextLoaderManager::GetText(key);
        int n = 0;
        for (const Message& m : messages)
            n += m.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(Computer, TheCruiseBandIsAThousandMetresEachWay)
{
    struct Case {
        int seaLevel;
        bool warned;
    } cases[] = {{8000, false}, {10000, false}, {7999, true}, {10001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seaLevel);
        messages.clear();
        feed.seaLevel = c.seaLevel;
        computer->InitializePlaneComputer(); // on the ground at first: the first check is at 30 s
        Run(30.05);
        EXPECT_EQ(Count("PleaseReach"), c.warned ? 1 : 0);
    }
}

TEST_F(Computer, TheThirdDeviationCostsExperienceOnce)
{
    feed.seaLevel = 5000;
    Run(90.05); // checks at 30, 60 and 90 s
    ASSERT_EQ(Count("PleaseReach"), 3);
    const std::string asked = TextLoaderManager::GetText("PleaseReach") + " 9000 m";
    EXPECT_EQ(messages[0].text, asked);
    EXPECT_EQ(messages[0].priority, 2);
    EXPECT_EQ(messages[0].sound, SoundNames::WarningNormal);
    EXPECT_EQ(messages[1].text, asked);
    EXPECT_EQ(messages[2].text, GeneralFunctions::ColoredText(asked + "      -100xp", Color(1, 0, 0, 1)));
    EXPECT_EQ(messages[2].priority, 10);
    EXPECT_EQ(xp->BonusXP(), 900) << "the penalty is taken once";

    feed.cruise = 11000; // a new altitude from the tower starts the count again
    Run(30.5);
    ASSERT_EQ(Count("PleaseReach"), 4);
    EXPECT_EQ(messages.back().priority, 2);
    EXPECT_NE(messages.back().text.find("11000 m"), std::string::npos);
}

TEST_F(Computer, WarningsAreSilentNearTheAirports)
{
    feed.seaLevel = 5000;   // off the cruise band
    feed.aboveGround = 500; // and low
    struct Case {
        int fromOrigin, toDestination;
        bool low, cruise;
    } cases[] = {
        {500, 700, true, true},   // en route
        {25, 700, false, true},   // within 30 km of the departure
        {12, 700, false, false},  // within 15 km
        {500, 400, false, false}, // within the landing distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromOrigin) + " " + std::to_string(c.toDestination));
        messages.clear();
        feed.fromOrigin = c.fromOrigin;
        feed.toDestination = c.toDestination;
        computer->InitializePlaneComputer();
        Run(30.05);
        EXPECT_EQ(Count("LowAltitude") > 0, c.low);
        EXPECT_EQ(Count("PleaseReach") > 0, c.cruise);
    }
}

TEST_F(Computer, LowAltitudeSaysHowHighIsEnough)
{
    feed.aboveGround = 999;
    Run(1.05);
    ASSERT_EQ(Count("LowAltitude"), 1);
    const std::string& text = messages.back().text;
    EXPECT_NE(text.find(" 1000 m"), std::string::npos) << text;
    EXPECT_NE(text.find(" W"), std::string::npos) << text; // no touch screen here
    messages.clear();
    feed.aboveGround = 1000;
    Run(3);
    EXPECT_EQ(Count("LowAltitude"), 0);
}

TEST_F(Computer, HighAltitudeAndStall)
{
    feed.seaLevel = 13001; // 1000 above the ceiling and one more
    feed.cruise = 12500;
    feed.stall = true;
    Run(1.05);
    ASSERT_EQ(Count("HighAltitude"), 1);
    ASSERT_EQ(Count("StallSpeed"), 1);
    for (const Message& m : messages) {
        if (m.text.find(TextLoaderManager::GetText("StallSpeed")) != std::string::npos) {
            EXPECT_EQ(m.priority, 101);
            EXPECT_EQ(m.text, GeneralFunctions::ColoredText(TextLoaderManager::GetText("StallSpeed"),
                                                            Color(1, 0, 0, 1)));
        }
        if (m.text == TextLoaderManager::GetText("HighAltitude")) {
            EXPECT_EQ(m.priority, 100);
        }
        EXPECT_EQ(m.sound, m.priority == 2 ? SoundNames::WarningNormal : SoundNames::WarningAltitude);
    }
    messages.clear();
    feed.seaLevel = 13000;
    Run(1.05);
    EXPECT_EQ(Count("HighAltitude"), 0);
}

TEST_F(Computer, SilentOnTheGroundWhilePausedAndOnceStopped)
{
    // Low, off the cruise band and stalling: everything would warn.
    feed.seaLevel = 5000;
    feed.aboveGround = 500;
    feed.stall = true;

    feed.grounded = true;
    Run(31);
    EXPECT_TRUE(messages.empty()) << "on the ground";

    feed.grounded = false;
    feed.paused = true;
    Run(31);
    EXPECT_TRUE(messages.empty()) << "paused, as fed";

    // The controller stops feeding while the flight is paused: the last values said "flying".
    feed.paused = false;
    Run(0.1);
    messages.clear();
    level->isPaused = true;
    RunUnfed(31);
    EXPECT_TRUE(messages.empty()) << "paused, with only the flying values of before the pause";
    level->isPaused = false;
    RunUnfed(1.05);
    EXPECT_GT(Count("StallSpeed"), 0) << "the flight goes on";

    // A landing aid was chosen: the controller stops the computer and feeds it no longer.
    messages.clear();
    computer->StopComputer();
    RunUnfed(31);
    EXPECT_TRUE(messages.empty()) << "no stall warning from old data";
    Run(1.05);
    EXPECT_GT(Count("StallSpeed"), 0) << "fresh data wakes it";
}

} // namespace
} // namespace vt
