/*
 * Checks the popup that offers the ways to land: what it shows of the conditions, which choices
 * can be pressed, what each costs and which landing type it hands to the level. Wind, coins, video
 * source and seen lessons are set first, then the popup is opened and a button pressed. The
 * level's landing type and pause state then tell whether the choice was accepted. A refused choice
 * leaves the type at None.
 */
#include "MissionFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/LandingOptionsPopup.h"
#include "online/ServiceClients.h"

using namespace vt;

namespace {

// The mission fixture with a mission already saved and helpers for the wind and for an approach
// after the first.
struct LandingOptions : test::MissionFixture {
    void SetUp() override
    {
        // The base must run first: it creates the status that the next line uses.
        MissionFixture::SetUp();
        status->SaveMission(true, "Vienna", 43200, 1234, 30, 10);
    }
    void TearDown() override
    {
        // The client is a single instance shared by all tests, so a source left in place would
        // answer in the next one. One test's source also captures a local variable by reference,
        // which no longer exists by now.
        online::AdvertsClient::Instance().SetRewardedVideoSource(nullptr);
        MissionFixture::TearDown();
    }
    // Writes straight into the checkpoint. Call it before opening the popup, which takes its wind
    // display from there.
    void SetWind(int speed, int angle)
    {
        status->Checkpoint().windSpeed = speed;
        status->Checkpoint().windAngle = angle;
    }
    // Opens the popup as on a later approach. Without the mark the guided landing lesson would run
    // and disable the other choices.
    LandingOptionsPopup* OpenLater()
    {
        status->MarkAsSeen(ShowOneTime::TutorialGuidedLand);
        return OpenPopup<LandingOptionsPopup>(PopupNames::LandingOptionsPopup);
    }
};

TEST_F(LandingOptions, TheConditionsShowWindPressureAndTime)
{
    struct Wind {
        int speed;
        PrecipitationLevel strength;
    };
    // Both sides of each limit are tried: 25 is the last Light and 26 the first Medium, 75 the
    // last Medium and 76 the first Heavy.
    for (Wind w : {Wind{2, PrecipitationLevel::Light}, Wind{25, PrecipitationLevel::Light},
                   Wind{26, PrecipitationLevel::Medium}, Wind{75, PrecipitationLevel::Medium},
                   Wind{76, PrecipitationLevel::Heavy}})
        EXPECT_EQ(LandingOptionsPopup::WindStrength(w.speed), w.strength) << w.speed;
    EXPECT_EQ(LandingOptionsPopup::PressureText(755), "755 mmHg");
    gm->Settings()->SetMetric(Metrics::Imperial);
    // An inch is 25.4 mm, so 755 / 25.4 = 29.724, shown with two decimals.
    EXPECT_EQ(LandingOptionsPopup::PressureText(755), "29.72 inHg");
    // Back to metric, since the popups opened below are expected to show KMH.
    gm->Settings()->SetMetric(Metrics::Metric);

    struct Side {
        int angle;
        bool right;
    };
    // Zero and negative angles light the right indicator, positive ones the left. Zero is the edge
    // case and counts as right.
    for (Side s : {Side{0, true}, Side{-90, true}, Side{1, false}}) {
        SetWind(26, s.angle);
        auto* popup = OpenLater();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->windRightIndicatorImage->object().activeSelf(), s.right) << s.angle;
        EXPECT_EQ(popup->windLeftIndicatorImage->object().activeSelf(), !s.right) << s.angle;
        ui::Image* shown =
            s.right ? popup->windRightIndicatorImage.Get() : popup->windLeftIndicatorImage.Get();
        EXPECT_EQ(shown->sprite, popup->GetWindIndicator(26));
        // 25 and 26 lie in different strength bands, so their sprites must differ. This keeps the
        // check above from passing with one sprite for every speed.
        EXPECT_NE(popup->GetWindIndicator(26), popup->GetWindIndicator(25));
        EXPECT_EQ(popup->windSpeedText->text(), "26 KMH");
        EXPECT_EQ(popup->hourText->text(), "12:00") << "the clock reads the hour of the light";
        EXPECT_EQ(popup->autopilotOptionCoin.prizeText->text(), "x20");
        EXPECT_EQ(popup->guidedOption.prizeText->text(), "+200 XP");
        EXPECT_EQ(popup->noHelpOption.prizeText->text(), "+500 XP");
        // The old popup must go at once: the next turn looks its popup up by name and could
        // otherwise find this one, with the previous angle.
        world.DestroyImmediate(&popup->object());
    }
}

TEST_F(LandingOptions, TheFirstApproachAcceptsOnlyTheGuidedLanding)
{
    // A video is on offer, so a disabled video choice below can be blamed on the lesson and not on
    // a missing source.
    online::AdvertsClient::Instance().SetRewardedVideoSource([] { return true; });
    auto* popup = OpenPopup<LandingOptionsPopup>(PopupNames::LandingOptionsPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->hand.Get(), nullptr);
    EXPECT_TRUE(popup->hand->activeSelf());
    EXPECT_FALSE(popup->autopilot->IsInteractable());
    EXPECT_FALSE(popup->autopilot2->IsInteractable());
    EXPECT_FALSE(popup->pilot->IsInteractable());
    // Opening the popup is enough to use up the lesson; no choice has been made yet.
    EXPECT_FALSE(status->CanShow(ShowOneTime::TutorialGuidedLand));
    // Over its whole tap the finger leaves the guided card's words in sight.
    Object* card = world.Find("GuidedButton");
    ASSERT_NE(card, nullptr);
    std::vector<ui::ScreenRect> words;
    for (const char* part : {"Title", "Prize", "Land"})
        words.push_back(card->FindChild(part)->GetComponent<ui::RectTransform>()->ScreenRectangle());
    // Run(0.02) advances two frames of 1/60 s, because it steps until the time is reached. Fifty
    // turns therefore follow the finger for about 1.67 s.
    for (int frame = 0; frame < 50; ++frame) {
        Run(0.02);
        ui::ScreenRect finger =
            popup->hand->FindChild("Finger")->GetComponent<ui::RectTransform>()->ScreenRectangle();
        for (const ui::ScreenRect& w : words) {
            ui::ScreenRect both = finger.Intersect(w);
            // Overlap counts only when it exceeds one unit in both directions, so edges that
            // merely touch or differ by rounding do not fail.
            ASSERT_FALSE(both.width > 1 && both.height > 1) << "frame " << frame;
        }
    }
    ASSERT_TRUE(Press("GuidedButton"));
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::Guided);
    EXPECT_FALSE(level->IsPaused()) << "the player flies the rings";
    EXPECT_EQ(world.Find("LandingOptionsPopup"), nullptr);
}

TEST_F(LandingOptions, AutolandForCoinsNeedsTwentyCoins)
{
    status->SetTotalCoins(19);
    Handle<LandingOptionsPopup> popup = OpenLater();
    ASSERT_TRUE(popup);
    // A handle, not a raw pointer, because the hand is destroyed by the tap below and the handle
    // can then be tested for it.
    Handle<Object> hand = popup->hand.Get();
    ASSERT_TRUE(hand);
    ASSERT_TRUE(Press("AutopilotButtonCoins"));
    EXPECT_EQ(status->TotalCoins(), 19);
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::None);
    EXPECT_FALSE(hand) << "any tap removes the hand";
    Run(1);
    // Exactly the price, so the purchase must succeed at the limit and leave zero.
    status->SetTotalCoins(20);
    if (!world.Find("LandingOptionsPopup")) { // the shop took its place, and there is no shop yet
        ASSERT_NE(OpenLater(), nullptr);
    }
    ASSERT_TRUE(Press("AutopilotButtonCoins"));
    EXPECT_EQ(status->TotalCoins(), 0);
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::Autoland);
    EXPECT_TRUE(level->IsPaused()) << "autoland has the flight";
    EXPECT_EQ(world.Find("LandingOptionsPopup"), nullptr);
}

TEST_F(LandingOptions, AVideoAutolandsOnlyWhenWatchedToTheEnd)
{
    bool watched = false;
    // The source reads the variable by reference, so changing it later turns the same source from
    // an abandoned video into a watched one.
    online::AdvertsClient::Instance().SetRewardedVideoSource([&] { return watched; });
    // Enough for the coin autoland, so a charge made by mistake would show in the total.
    status->SetTotalCoins(100);
    auto* popup = OpenLater();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->autopilot2->IsInteractable());
    ASSERT_TRUE(Press("AutopilotButtonVideo"));
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::None);
    EXPECT_TRUE(popup->ButtonsAreEnabled()) << "the player may choose again";
    watched = true;
    ASSERT_TRUE(Press("AutopilotButtonVideo"));
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::Autoland);
    EXPECT_EQ(status->TotalCoins(), 100) << "a video autoland costs no coins";
    EXPECT_EQ(world.Find("LandingOptionsPopup"), nullptr);
}

TEST_F(LandingOptions, WithoutAVideoTheVideoChoiceCannotBePressed)
{
    // No source is set here, unlike in the tests above, and that alone disables the video choice
    // while the others stay open.
    auto* popup = OpenLater();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->autopilot2->IsInteractable());
    EXPECT_TRUE(popup->pilot->IsInteractable());
    ASSERT_TRUE(Press("NoHelpButton"));
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::NoHelp);
}

} // namespace
