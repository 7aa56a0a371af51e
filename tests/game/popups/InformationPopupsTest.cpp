/*
 * Opens the title's statistics, cloud save and control type popups and checks their texts, their
 * buttons and what they change in the player's record. Figures a popup shows are put in the record
 * before it opens. Buttons are mostly pressed by name through the hub, and frames are run between
 * steps so that loads and animations can end before the world is searched again.
 */
#include "PopupFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/popups/CloudPopups.h"
#include "game/popups/ControlPopups.h"
#include "game/popups/StatisticsPopup.h"

using namespace vt;

namespace {

struct Popups : test::TitleFixture {};

TEST_F(Popups, StatisticsShowTheLevelAndFiguresOfTheCareer)
{
    // A level takes 5,000 XP: 12345 holds two full levels, hence LEVEL 3, with 2,345 left over,
    // and the bar is scaled to 2345 / 5000 = 0.469.
    status->SetTotalXP(12345);
    // Every field gets a different digit, so days, hours, minutes or seconds in the wrong place
    // would show.
    status->SetRealGameTime(86400 + 2 * 3600 + 3 * 60 + 4);
    status->SetAllTimeDollars(1234567);
    LoadTitle();
    gm->AssetsLoader()->Load(PopupNames::StatisticsPopup, nullptr);
    Run(1);
    auto* popup = Open<StatisticsPopup>("StatisticsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelLeftText->text(), "LEVEL 3");
    EXPECT_EQ(popup->levelRightText->text(), "LEVEL 4");
    EXPECT_EQ(popup->xpToNextLevelText->text(), "2,345 / 5,000");
    EXPECT_NEAR(popup->levelProgressBar->transform.localScale().x, 0.469, 1e-6);
    EXPECT_EQ(popup->playTimeValueText->text(), "01:02:03:04");
    EXPECT_EQ(popup->dollarsValueText->text(), "1,234,567");
    EXPECT_EQ(popup->xpPointsValueText->text(), "12345");
    EXPECT_EQ(StatisticsPopup::WithSeparators(999), "999");
    EXPECT_EQ(StatisticsPopup::WithSeparators(1000), "1,000");
}

TEST_F(Popups, ACloudSaveThatIsNotSignedInFailsAndCanBeClosed)
{
    LoadTitle();
    ASSERT_TRUE(Press("CloudSaveButton"));
    ASSERT_TRUE(Press("LoginButton"));
    EXPECT_NE(Open<CloudPopup>("CloudPopup"), nullptr) << "logging in leaves the popup open";
    ASSERT_TRUE(Press("SaveGameButton"));
    Run(1);
    // Saving needs an account: the sign-in sheet comes first, and cancelling it ends the save.
    Object* cancel = world.Find("SignInCancelButton");
    ASSERT_NE(cancel, nullptr);
    cancel->GetComponent<ui::Button>()->onClick.Invoke(); // the sheet's own buttons, not the hub's
    Run(1);
    auto* result = Open<SaveLoadCloudPopup>("SaveLoadCloudPopup");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->titlePopup->text(), "LOG IN") << "the sign-in is what failed";
    EXPECT_EQ(result->stateText->text(), "FAILED");
    EXPECT_TRUE(result->closeButton->interactable());
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(world.Find("SaveLoadCloudPopup"), nullptr);
    // A failed save has to give the title its buttons back, or the player would be stuck there.
    EXPECT_TRUE(world.FindObjectOfType<GenericInterfaceController>()->ButtonsAreEnabled());
}

TEST_F(Popups, TheSixthClickOnTheControlTypeSkipsTheTutorials)
{
    LoadTitle();
    gm->AssetsLoader()->Load(PopupNames::TutorialSimulation, nullptr);
    Run(1);
    auto* popup = Open<TutorialSimulationPopup>("TutorialSimulation");
    ASSERT_NE(popup, nullptr);
    Object* title = world.Find("TutorialSimulation/Panel/Column/TitleRow/Title");
    // Five clicks, one short of the skip, sent without a frame between them. The count carries
    // over to SimulationMode, whose press below is the sixth.
    for (int i = 0; i < 5; ++i)
        UserInputManager::TriggerButtonClickEvent(title ? title : &popup->object(), -1, 1);
    Run(1);
    EXPECT_FALSE(status->skipTutorial);
    EXPECT_NE(world.Find("TutorialSimulation"), nullptr);
    GeneralControlType before = gm->Settings()->SelectedControlType();
    ASSERT_TRUE(Press("SimulationMode"));
    EXPECT_TRUE(status->skipTutorial);
    EXPECT_EQ(gm->Settings()->SelectedControlType(), before) << "the sixth click only skips";
    EXPECT_EQ(world.Find("TutorialSimulation"), nullptr);
}

} // namespace
