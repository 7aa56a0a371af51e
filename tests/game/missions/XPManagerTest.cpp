/*
 * Checks the experience sums of XPManager and the prize of PrizeManager against fixed figures. The
 * bonus is running state that penalties, landings and ChooseMission change, so the order of calls
 * within a test matters.
 */
#include "game/missions/XPManager.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace vt;

namespace {
struct XP : ::testing::Test {
    World world;
    XPManager* xp = world.CreateObject("XPManager")->AddComponent<XPManager>();
};
} // namespace

// Each penalty takes 100: 50 becomes -50, and a second one stops at -100 instead of -150.
// BonusXP() reads a negative store as 0, and the next bonus counts from 0, giving 100 and not 0.
TEST_F(XP, PenaltiesFloorAtOneBelowZeroAndBonusesStartAgainFromZero)
{
    xp->SetBonusXP(50);
    xp->XPPenalty();
    EXPECT_EQ(xp->storedBonusXP(), -50);
    xp->XPPenalty();
    EXPECT_EQ(xp->storedBonusXP(), -100);
    EXPECT_EQ(xp->BonusXP(), 0);
    EXPECT_EQ(xp->AddBonusXP(), 100);
    EXPECT_EQ(xp->BonusXP(), 100);

    xp->SetBonusXP(0);
    // The landing bonus is both returned and added to the running bonus, hence 500 + 100 = 600
    // below.
    EXPECT_EQ(xp->LandingBonus(5), 500);
    EXPECT_EQ(xp->LandingBonus(3), 100);
    EXPECT_EQ(xp->BonusXP(), 600);
}

TEST_F(XP, AMissionsPrizeAndExperienceFollowItsDistanceAndTheHour)
{
    struct Case {
        float km;
        int prize, bonus, mission;
    };
    // The prizes fit 35 per km cut down to a whole hundred: 99 km gives 3465 and so 3400. The
    // bonus is a tenth of the distance with the fraction dropped, 9.9 to 9, and the mission
    // experience is that plus 1000.
    for (Case c : {Case{99, 3400, 9, 1009}, Case{1234.5f, 43200, 123, 1123}, Case{0, 0, 0, 1000}}) {
        EXPECT_EQ(PrizeManager::GetPrize(c.km, PlaneName::Ev55), c.prize) << c.km;
        xp->ChooseMission(c.km);
        EXPECT_EQ(xp->BonusXP(), c.bonus) << c.km;
        EXPECT_EQ(xp->MissionXP(), c.mission) << c.km;
    }
    xp->ChooseMission(99);
    // The sum is mission experience, bonus, landing and night extras. Asking for it leaves the
    // stored values alone, so the four calls share the base 1009 + 9.
    EXPECT_EQ(xp->CompletedMissionXP(LandingType::NoHelp, 12), 1009 + 9 + 500);
    EXPECT_EQ(xp->CompletedMissionXP(LandingType::Guided, 21.5), 1009 + 9 + 200 + 200) << "night";
    EXPECT_EQ(xp->CompletedMissionXP(LandingType::Autoland, 21.0), 1009 + 9) << "21:00 is not night yet";
    EXPECT_EQ(xp->CompletedMissionXP(LandingType::Autoland, 7.0), 1009 + 9) << "7:00 is day";
}
