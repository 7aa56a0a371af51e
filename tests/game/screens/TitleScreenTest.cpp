/*
 * Checks what the title screen offers on arrival and how its buttons come back afterwards. Each
 * test prepares the status, and where needed a promotion picture, before LoadTitle, because the
 * title decides on its popups and career buttons as it loads. The popups are then answered by
 * button name or with the back key, and the tests read the effect from the GameStatusTracker and
 * from the screen. While a popup is open the title's buttons are disabled, so ButtonsAreEnabled
 * tells whether its closing got through to the screen.
 */
#include "../popups/PopupFixture.h"
#include "engine/ui/Text.h"
#include "game/popups/MenuPopups.h"
#include "game/screens/ARInterface.h"
#include "game/screens/TitleScreenInterface.h"

using namespace vt;

namespace {

struct TitleScreen : test::TitleFixture {
    TitleScreenInterface* Screen() { return world.FindObjectOfType<TitleScreenInterface>(); }
    // An empty sprite is enough, since only its presence counts. It has to be given again before
    // each load that should offer it, because the popup takes it away.
    void GivePromoPicture() { gm->PromoImage = std::make_shared<ui::Sprite>(); }
};

TEST_F(TitleScreen, TheRatePromptComesEveryFifthLaunchUntilAnswered)
{
    struct Case {
        int launches;
        bool rateSeen, prompt;
    };
    // The rule is five launches or more, not a multiple of five: 11 also prompts. Once the prompt
    // has been answered for good, 5 no longer does.
    const Case cases[] = {{4, false, false}, {5, false, true}, {11, false, true}, {5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launches);
        status->SetNumberOfGameEntries(c.launches);
        status->SetRateSeen(c.rateSeen);
        // Put back so that each row counts as a session of its own.
        status->rateWasSeenThisSession = false;
        LoadTitle();
        EXPECT_EQ(Open<RatePopup>("RatePopup") != nullptr, c.prompt);
        // Showing the prompt sets the launch count back to 0, which is what makes it return after
        // five more; without a prompt the count is untouched.
        EXPECT_EQ(status->NumberOfGameEntries(), c.prompt ? 0 : c.launches);
        EXPECT_EQ(Screen()->ButtonsAreEnabled(), !c.prompt);
        if (c.prompt) {
            ASSERT_TRUE(Press("SoAndSo"));
            EXPECT_FALSE(status->RateSeen()) << "needs work leaves the prompt to come again";
            EXPECT_TRUE(Screen()->ButtonsAreEnabled());
        }
    }
}

TEST_F(TitleScreen, AfterTheRatePromptThePromotionPictureShowsOnceThenOnlyTheButtons)
{
    status->SetNumberOfGameEntries(5);
    GivePromoPicture();
    LoadTitle();
    // Answering the rate prompt opens the promotion in the same visit; the title is not loaded
    // again in between.
    ASSERT_TRUE(Press("SoAndSo"));
    ASSERT_NE(Open<CrossPromoPopup>("CrossPromoPopup"), nullptr);
    EXPECT_EQ(gm->PromoImage, nullptr) << "the popup takes the picture";
    ASSERT_TRUE(Press("CloseButton"));
    // Each close adds one to the count.
    EXPECT_EQ(status->CrossPromo(), 1);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
    // A later popup's close only gives the buttons back.
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(world.Find("CrossPromoPopup"), nullptr);
    EXPECT_EQ(world.Find("RatePopup"), nullptr);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
}

TEST_F(TitleScreen, FollowingThePictureOrClosingItFourTimesEndsItsOffers)
{
    GivePromoPicture();
    LoadTitle();
    ASSERT_TRUE(Press("BG"));
    EXPECT_EQ(status->CrossPromo(), CrossPromoPopup::kDone);
    // Replaces the finished state with three closes, so that the next one is the fourth.
    status->SetCrossPromo(3);
    GivePromoPicture();
    LoadTitle();
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(status->CrossPromo(), 4);
    // A picture is there again, so the missing popup below can only be due to the count.
    GivePromoPicture();
    LoadTitle();
    EXPECT_EQ(world.Find("CrossPromoPopup"), nullptr);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
}

TEST_F(TitleScreen, CareerButtonsFollowTheSaveAndARefreshKeepsEarnings)
{
    status->SetTotalDollars(4200); // won in a race, before any career checkpoint
    LoadTitle();
    TitleScreenInterface* screen = Screen();
    EXPECT_TRUE(screen->newGame);
    EXPECT_EQ(screen->careerText->text(), "NEW GAME");
    EXPECT_FALSE(world.Find("NewGameButton")) << "hidden without a save";
    // Closing a popup makes the title refresh itself, which is the moment the dollars could be
    // lost.
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(status->TotalDollars(), 4200) << "refreshing the title resets nothing";

    status->SetGameTime(1);
    status->SaveGameStatus(true);
    LoadTitle();
    // Looked up again, because the earlier pointer belongs to the title of the first load.
    screen = Screen();
    EXPECT_FALSE(screen->newGame);
    EXPECT_EQ(screen->careerText->text(), "CONTINUE");
    EXPECT_EQ(screen->newGameText->text(), "NEW\nGAME");
    EXPECT_TRUE(world.Find("NewGameButton"));
}

TEST_F(TitleScreen, ANewCareerIsStartedOnlyWhenConfirmed)
{
    status->SetGameTime(1);
    status->SetTotalDollars(900);
    LoadTitle();
    ASSERT_TRUE(Press("NewGameButton"));
    ASSERT_NE(Open<AreYouSurePopup>("AreYouSurePopup"), nullptr);
    // The refusal comes first and must leave the dollars alone; only then does the same button
    // lead to a reset.
    ASSERT_TRUE(Press("NoButton"));
    EXPECT_EQ(status->TotalDollars(), 900);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
    ASSERT_TRUE(Press("NewGameButton"));
    ASSERT_TRUE(Press("YesButton"));
    EXPECT_EQ(status->TotalDollars(), 0);
    EXPECT_FALSE(status->HasSave());
    EXPECT_EQ(status->currentLoadingOption, LoadGameOptions::NewGame);
}

TEST_F(TitleScreen, TheARViewOpenedHereLeadsBackHereAfterTheGarageOpenedIt)
{
    // A static value that outlasts the screens, so the title has to overwrite it instead of
    // relying on a default.
    ARInterface::startLocation = StartLocation::Game; // the garage opened the view last
    LoadTitle();
    world.CreateObject("ARButton"); // the screen knows its buttons by name
    ASSERT_TRUE(Press("ARButton"));
    EXPECT_EQ(ARInterface::startLocation, StartLocation::TitleScreen);
}

TEST_F(TitleScreen, BackClosesAPopup)
{
    LoadTitle();
    ASSERT_TRUE(Press("AboutButton"));
    ASSERT_NE(Open<AboutPopup>("AboutPopup"), nullptr);
    UserInputManager::TriggerBackButtonPressedEvent();
    Run(1);
    EXPECT_EQ(world.Find("AboutPopup"), nullptr);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
}

} // namespace
