/*
 * Checks that asking for a missing singleton returns null and logs one warning, and that a second
 * instance takes its own object out of the world while the first stays registered with its value
 * intact.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"

using namespace vt;

namespace {
struct Manager : Singleton<Manager> {
    int value = 0;
};
} // namespace

TEST(Singleton, SecondInstanceDestroysItsObjectAndMissingOneWarns)
{
    World world;
    int warnings = Log::WarningCount();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);

    Object* first = world.CreateObject("GameManager");
    auto* m = first->AddComponent<Manager>();
    m->value = 7;
    Object* second = world.CreateObject("GameManager2");
    second->AddComponent<Manager>();
    EXPECT_EQ(world.Find("GameManager2"), nullptr);
    ASSERT_EQ(Manager::Instance(), m);
    EXPECT_EQ(Manager::Instance()->value, 7);
}
