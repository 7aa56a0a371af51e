/*
 * Checks that records go to JSON and back through one Fields template, which names each member to
 * the visitor it is given. Writing follows the order of that list. Reading fills an object that
 * already has its defaults: a missing field keeps its value, and an unusable one keeps it too and
 * is noted in the RecordReport. Text that is not a JSON object fails as a whole.
 */
#include "engine/io/Record.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

enum class Quality { Low, Medium, High };

struct Quality2 {
    Quality level = Quality::Medium;
    float volume = 1;
    template <class V> void Fields(V& v)
    {
        // The third argument is a test on the value read. Level 9 lies outside 0 to 2, so it is
        // reported and Medium stays.
        v("level", level, [](Quality q) { return q >= Quality::Low && q <= Quality::High; });
        v("volume", volume, [](float x) { return x >= 0 && x <= 1; });
    }
    bool operator==(const Quality2&) const = default;
};

// Has a field of each kind under test. Defaults other than zero, such as 100 coins, show whether a
// field was left alone or overwritten with an empty value.
struct Player {
    int coins = 100;
    std::string name = "Pilot";
    bool tutorialDone = false;
    std::vector<int> owned = {0};
    std::map<std::string, int> bestTimes;
    std::optional<double> lastScore;
    Vec3 position{1, 2, 3};
    Quat rotation{1, 0, 0, 0};
    Color paint = Color::White();
    Quality2 settings;
    template <class V> void Fields(V& v)
    {
        v("coins", coins);
        v("name", name);
        v("tutorialDone", tutorialDone);
        v("owned", owned);
        v("bestTimes", bestTimes);
        v("lastScore", lastScore);
        v("position", position);
        v("rotation", rotation);
        v("paint", paint);
        v("settings", settings);
    }
    // Compares member by member, nested settings included, so a test can check a whole object at
    // once.
    bool operator==(const Player&) const = default;
};

} // namespace

TEST(Record, WritesFieldsInOrderAndReadsThemBack)
{
    Player p;
    p.coins = 42;
    p.name = "Ana \"Ace\"";
    p.owned = {0, 3, 7};
    p.bestTimes = {{"EGLL", 61}};
    p.lastScore = 2.5;
    p.settings.level = Quality::High;
    // These numbers are exact in binary, so the text and the values read back can be compared
    // without a tolerance.
    p.position = {0.5, -7, 74585.125};
    p.rotation = Quat(0.5, 0.5, 0.5, 0.5);
    p.paint = {0.25f, 0.5f, 1, 0.75f};
    std::string text = ToJsonText(p);
    EXPECT_NE(text.find(R"("position":{"x":0.5,"y":-7.0,"z":74585.125})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("paint":{"r":0.25,"g":0.5,"b":1.0,"a":0.75})"), std::string::npos) << text;
    // Position 1 is right behind the opening brace.
    EXPECT_EQ(text.find("\"coins\""), 1u); // first listed, first written
    EXPECT_LT(text.find("\"owned\""), text.find("\"settings\""));
    EXPECT_NE(text.find("\"level\":2"), std::string::npos); // enumerations as integers

    Player back;
    RecordReport report;
    ASSERT_TRUE(FromJsonText(text, back, nullptr, &report));
    EXPECT_TRUE(report.clean());
    EXPECT_EQ(back, p);
}

TEST(Record, ToleratesMissingExtraAndWrongValues)
{
    struct Case {
        const char* json;
        const char* problemField; // null: read cleanly
    };
    // Unknown names are skipped without a report. Numbers are not bent to fit: 1.5 is not whole,
    // 1e20 exceeds an int, and 1 is not a boolean.
    const Case cases[] = {
        {R"({})", nullptr},
        {R"({"unknown": 5, "coins": 7})", nullptr},
        {R"({"coins": "many"})", "coins"},
        {R"({"coins": 1.5})", "coins"},
        {R"({"coins": 1e20})", "coins"},
        {R"({"name": 12})", "name"},
        {R"({"tutorialDone": 1})", "tutorialDone"},
        {R"({"owned": {"a": 1}})", "owned"},
        {R"({"settings": [1]})", "settings"},
        {R"({"settings": {"level": 9}})", "settings.level"},
        {R"({"settings": {"volume": -2}})", "settings.volume"},
        {R"({"lastScore": "x"})", "lastScore"},
        {R"({"position": [1, 2, 3]})", "position"},
        {R"({"position": {"x": 9, "y": "up"}})", "position.y"},
    };
    for (const auto& c : cases) {
        Player p;
        RecordReport report;
        ASSERT_TRUE(FromJsonText(c.json, p, nullptr, &report)) << c.json;
        if (!c.problemField) {
            EXPECT_TRUE(report.clean()) << c.json;
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u) << c.json;
        // A problem starts with the path of its field, with dots for nesting, as in
        // settings.level. In the position.y case the good x of 9 is dropped as well, so a vector
        // with a bad component is not half applied.
        EXPECT_EQ(report.problems[0].rfind(c.problemField, 0), 0u) << report.problems[0];
        // Everything keeps its default, the bad field included.
        EXPECT_EQ(p, Player{}) << c.json;
    }

    // A bad element of a list keeps its place with a default value.
    Player p;
    RecordReport report;
    FromJsonText(R"({"owned": [1, "two", 3], "coins": 5})", p, nullptr, &report);
    EXPECT_EQ(p.owned, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(p.coins, 5);
    EXPECT_EQ(report.problems.size(), 1u);

    // A vector with a component missing keeps that component.
    FromJsonText(R"({"position": {"x": 9}})", p);
    EXPECT_EQ(p.position, Vec3(9, 2, 3));

    // Here the return value tells of the failure, and the message goes to the error string.
    std::string error;
    EXPECT_FALSE(FromJsonText("[1,2]", p, &error));
    EXPECT_FALSE(FromJsonText("{\"coins\":", p, &error));
    EXPECT_EQ(error, "not valid JSON");
}
