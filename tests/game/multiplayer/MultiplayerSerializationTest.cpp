/*
 * Checks that an aircraft survives the trip through its text payload, which is base64 over
 * UTF-16LE JSON, and that PlaneOf answers an unreadable payload with a default aircraft. It also
 * holds the server's list of aircraft names to the game's PlaneName values.
 */
#include "game/multiplayer/MultiplayerSerialization.h"

#include <gtest/gtest.h>

#include "protocol/RaceRules.h"

using namespace vt;

TEST(MultiplayerSerialization, APlaneComesBackAsItWasSentAndABadOneAsTheDefault)
{
    MyPlane plane{PlaneName::Concorde, {}};
    plane.upgradeVisual.bodyColor = {{10, 20, 30, 255}};
    // The last character takes two bytes in UTF-8, so the comparison below also covers the
    // conversion to UTF-16 and back for text outside ASCII.
    plane.upgradeVisual.tailText = "F-BVFA \xc3\xa9";
    std::string payload = MultiplayerSerialization::Serialize(plane);
    // UTF-16LE of '{' then '"': 7B 00 22 00.
    EXPECT_EQ(payload.substr(0, 6), "ewAiAG");
    auto back = MultiplayerSerialization::Deserialize<MyPlane>(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, PlaneName::Concorde);
    EXPECT_EQ(back->upgradeVisual, plane.upgradeVisual);
    EXPECT_EQ(MultiplayerSerialization::PlaneOf(payload).name, PlaneName::Concorde);

    // The inputs fail at different stages: some are not complete base64, some decode to no whole
    // JSON object, and the last is well formed but carries an unusable name value.
    const char* bad[] = {"",
                         "not base64!",
                         "AAA",
                         "ewA",
                         /* "{" alone */ "ewAA",
                         /* {"name":99} */ "ewAiAG4AYQBtAGUAIgA6ADkAOQB9AA=="};
    for (const char* b : bad) {
        MyPlane shown = MultiplayerSerialization::PlaneOf(b);
        EXPECT_EQ(shown.name, MyPlane{}.name) << b;
        EXPECT_EQ(shown.upgradeVisual, UpgradeVisual{}) << b;
    }
}

// The server checks room aircraft against its own list: it must be the catalogue's.
TEST(MultiplayerSerialization, TheServersAircraftAreTheCatalogues)
{
    // The count and the loop work together: the loop alone would still pass if the server's list
    // held extra names.
    ASSERT_EQ(static_cast<int>(protocol::race::kPlaneNames.size()), EnumCount<PlaneName>());
    for (auto plane : EnumValues<PlaneName>())
        EXPECT_TRUE(protocol::race::IsPlaneName(ToString(plane))) << ToString(plane);
}
