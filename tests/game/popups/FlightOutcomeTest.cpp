/*
 * Opens the popups that end a flight and checks what they pay, charge, offer and clear. Opening a
 * complete popup already pays the prize, so the tests read the balances before that step, or after
 * it when only a later button press is of interest. The fail popup takes its cause from
 * currentLoadingOption, which is therefore set before it opens. The rewarded video is replaced by
 * a function that returns whether the clip was watched. The mission, balances and level flags are
 * shared by the popups and the fixture.
 */
#include "MissionFixture.h"
#include "content/race/RaceContent.h"
#include "game/multiplayer/MultiplayerPopups.h"
#include "game/popups/FlightOutcomePopups.h"
#include "game/popups/StatisticsPopup.h"
#include "online/ServiceClients.h"

using namespace vt;

namespace {

struct FlightOutcome : test::MissionFixture {
    void SetUp() override
    {
        MissionFixture::SetUp();
        // An empty scene is enough: the tests only ask whether the flight was reloaded into "Game"
        // or stayed in "Flight".
        world.RegisterScene("Game", [](World&) {});
        status->SetCurrentAirport(AirportsEnum::Rome);
    }
    void TearDown() override
    {
        // The adverts client is a singleton that outlives the fixture, so a source set by one test
        // would otherwise reach the next.
        online::AdvertsClient::Instance().SetRewardedVideoSource(nullptr);
        MissionFixture::TearDown();
    }
    /// A mission to Vienna, chosen and flown.
    void Fly(int prize = 43200, int km = 1234) { status->SaveMission(true, "Vienna", prize, km, 30, 10); }
    /// The current airport's start position, as the loaded airport has it.
    void StandAtTheStartPosition()
    {
        // The object's name is put together from the current airport's prefab and name, so it has
        // to match the airport set in SetUp.
        const AirportSettings& rome = Airport(AirportsEnum::Rome);
        world.CreateObject("StartPosition(Clone)_" + rome.airportPrefab + "_" + rome.airportName);
    }
    void Back()
    {
        UserInputManager::TriggerBackButtonPressedEvent();
        // Gives the popup time to act on the key and close before the test looks.
        Run(1);
    }
};

TEST_F(FlightOutcome, TheMissionCompletePaysByTheFormulasAndClearsTheMission)
{
    struct Case {
        LandingType landing;
        double hour;
        int missionXP, bonusXP, paid;
    };
    // The pay is 1000 + mission experience + bonus + landing (500 without help, 200 guided, 0 by
    // autoland) + 200 at night. The first case gives 1120 + 212 + 200 = 1532. The hours sit on the
    // edges of the night: 6.99 and 21.01 earn the extra, 7 and 21 do not.
    const Case cases[] = {
        {LandingType::Guided, 12, 120, 212, 1120 + 212 + 200},
        {LandingType::NoHelp, 6.99, 50, 0, 1050 + 500 + 200},
        {LandingType::Autoland, 21.01, 0, 40, 1000 + 40 + 200},
        {LandingType::Guided, 7, 0, 0, 1000 + 200},
        {LandingType::NoHelp, 21, 0, 0, 1000 + 500},
    };
    for (const Case& c : cases) {
        // The popup clears the mission and the landing type, so both are set anew for each case.
        Fly();
        SetHour(c.hour);
        level->SetLandingTypeProperty(c.landing);
        experience->SetMissionXP(c.missionXP);
        experience->SetBonusXP(c.bonusXP);
        // Totals grow from case to case because the profile is kept, so only differences from
        // these readings are compared.
        int dollars = status->TotalDollars(), coins = status->TotalCoins(), xp = status->TotalXP();
        int allCoins = status->AllTimeCoins(), jobs = status->JobsDone(),
            missions = status->MissionCompleted();
        float flown = status->FlewDistance();
        auto* popup = OpenPopup<LevelCompletePopup>(PopupNames::LevelCompletePopup);
        ASSERT_NE(popup, nullptr);
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(status->TotalXP() - xp, c.paid);
        EXPECT_EQ(status->TotalDollars() - dollars, 43200);
        // The coins are not a fixed amount, only within 20 to 39. The all-time total and the label
        // are therefore checked against what was really paid.
        int paidCoins = status->TotalCoins() - coins;
        EXPECT_GE(paidCoins, 20);
        EXPECT_LE(paidCoins, 39);
        EXPECT_EQ(status->AllTimeCoins() - allCoins, paidCoins);
        EXPECT_EQ(status->JobsDone(), jobs + 1);
        EXPECT_EQ(status->MissionCompleted(), missions + 1);
        EXPECT_EQ(status->FlewDistance() - flown, 1234);
        EXPECT_EQ(popup->dollarsValueText->text(), "43,200");
        EXPECT_EQ(popup->creditsValueText->text(), std::to_string(paidCoins));
        EXPECT_EQ(popup->xpPointsValueText->text(), StatisticsPopup::WithSeparators(c.paid));
        EXPECT_FALSE(status->ActiveMission());
        EXPECT_EQ(status->GetCurrentMissionPrize(), 0);
        EXPECT_EQ(level->LandingTypeProperty(), LandingType::None);
        EXPECT_EQ(OnDisk().totalDollars, status->TotalDollars()) << "the pay is saved at once";
        // Closes the popup so that the next case opens, and pays through, a new one.
        ASSERT_TRUE(Press("ContinueButton"));
        EXPECT_EQ(world.Find("LevelCompletePopup"), nullptr);
    }
}

TEST_F(FlightOutcome, AWatchedVideoDoublesTheDollarsOnce)
{
    online::AdvertsClient::Instance().SetRewardedVideoSource([] { return true; });
    Fly(10000);
    auto* popup = OpenPopup<LevelCompletePopup>(PopupNames::LevelCompletePopup);
    ASSERT_NE(popup, nullptr);
    // Read after the popup has opened, so the first 10000 are already in it and the video's share
    // shows as a further 10000.
    int dollars = status->TotalDollars();
    ASSERT_TRUE(popup->videoRewardButton->IsInteractable());
    ASSERT_TRUE(Press("RewardVideoButton"));
    EXPECT_EQ(status->TotalDollars(), dollars + 10000);
    EXPECT_EQ(popup->dollarsValueText->text(), "20,000");
    EXPECT_FALSE(popup->videoRewardButton->IsInteractable());
    // Calls the handler directly, since the disabled button could no longer be pressed. The popup
    // itself has to remember that it has paid.
    popup->VideoRewardWasSeen(true);
    EXPECT_EQ(status->TotalDollars(), dollars + 10000) << "a second video pays nothing";
}

TEST_F(FlightOutcome, AVideoNotWatchedToTheEndPaysNothing)
{
    online::AdvertsClient::Instance().SetRewardedVideoSource([] { return false; });
    Fly(10000);
    auto* popup = OpenPopup<LevelCompletePopup>(PopupNames::LevelCompletePopup);
    ASSERT_NE(popup, nullptr);
    int dollars = status->TotalDollars();
    ASSERT_TRUE(Press("RewardVideoButton"));
    EXPECT_EQ(status->TotalDollars(), dollars);
    // The offer is used up even though nothing was paid, so the clip cannot be tried again from
    // this popup.
    EXPECT_FALSE(popup->videoRewardButton->IsInteractable());
}

TEST_F(FlightOutcome, TheRaceVideoPlaysTheAdvertLayersClipAndPaysOnlyWhenWatched)
{
    content::RegisterRacePopups();
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        online::AdvertsClient::Instance().SetRewardedVideoSource([watched] { return watched; });
        auto* popup = OpenPopup<MultiplayerLevelComplete>(PopupNames::MultiplayerLevelCompletePopup);
        ASSERT_NE(popup, nullptr);
        // The race prize is not known beforehand, so the expected sums are built from the popup's
        // own figure. With a watched clip the label shows twice the prize, while the balance grows
        // by one more prize.
        const int prize = popup->missionSoftCurrencyPrize;
        const int dollars = status->TotalDollars();
        ASSERT_TRUE(popup->videoRewardButton->IsInteractable());
        ASSERT_TRUE(Press("RewardVideoButton"));
        EXPECT_EQ(status->TotalDollars(), dollars + (watched ? prize : 0));
        EXPECT_EQ(popup->dollarsValueText->text(),
                  StatisticsPopup::WithSeparators(watched ? 2 * prize : prize));
        EXPECT_FALSE(popup->videoRewardButton->IsInteractable());
        // Removed at once, without going through its buttons, so the next pass starts with a new
        // popup and an unused video offer.
        world.DestroyImmediate(&popup->object());
    }
    online::AdvertsClient::Instance().SetEnabled(false);
    auto* popup = OpenPopup<MultiplayerLevelComplete>(PopupNames::MultiplayerLevelCompletePopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->videoRewardButton->IsInteractable()) << "with the adverts off no video is offered";
    // The switch belongs to the singleton and TearDown resets only the video source, so it has to
    // be turned back on here.
    online::AdvertsClient::Instance().SetEnabled(true);
}

TEST_F(FlightOutcome, TheBackKeyOnTheOutcomePopupsClearsTheLevelFlags)
{
    Fly();
    // Set by hand because no flight was flown to its end here; the popup has to clear it on the
    // way out.
    level->levelComplete = true;
    ASSERT_NE(OpenPopup<LevelCompletePopup>(PopupNames::LevelCompletePopup), nullptr);
    Back();
    EXPECT_EQ(world.Find("LevelCompletePopup"), nullptr);
    EXPECT_FALSE(level->levelComplete) << "the next mission can end";

    // With the current airport's start position in the world the aircraft can be put back without
    // loading a scene. The next test leaves it out and ends in "Game".
    StandAtTheStartPosition();
    Fly();
    status->currentLoadingOption = LoadGameOptions::CrashedAnywhere;
    level->levelFail = true;
    ASSERT_NE(OpenPopup<LevelFailedPopup>(PopupNames::LevelFailPopup), nullptr);
    Back();
    EXPECT_EQ(world.Find("LevelFailPopup"), nullptr);
    EXPECT_FALSE(level->levelFail);
    EXPECT_EQ(status->currentLoadingOption, LoadGameOptions::NewGame);
    EXPECT_EQ(world.ActiveSceneName(), "Flight") << "the aircraft restarts in place";
}

TEST_F(FlightOutcome, RestartingAwayFromTheCurrentAirportReloadsTheFlight)
{
    status->currentLoadingOption = LoadGameOptions::CrashedAnywhere;
    ASSERT_NE(OpenPopup<LevelFailedPopup>(PopupNames::LevelFailPopup), nullptr);
    ASSERT_TRUE(Press("ContinueButton"));
    Run(2);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(status->currentLoadingOption, LoadGameOptions::NewGame);
}

// A crash elsewhere drops the mission and closes both ways out, whatever the coins and video. A
// crash at the destination keeps the mission: rescue then depends on a video being available,
// while autoland stays pressable even with too few coins.
TEST_F(FlightOutcome, TheCrashDecidesTheWaysOutAndThePopupSaysWhy)
{
    auto text = [](TextIds key) { return TextLoaderManager::GetText(key); };
    struct Case {
        LoadGameOptions crash;
        bool mission, video;
        int coins;
        bool missionStays, rescue, autoland;
        TextIds reason;
        std::vector<TextIds> waysOut; // every one of them, in this order, and nothing else
    };
    // In the last case there is no video and 49 coins are one short of the price of 50. Rescue is
    // off, autoland stays on, and the popup lists both hints, the video's first.
    const Case cases[] = {
        {LoadGameOptions::CrashedAnywhere,
         true,
         true,
         100,
         false,
         false,
         false,
         TextIds::CrashedEnRoute,
         {TextIds::RescueAtDestinationOnly}},
        {LoadGameOptions::CrashedAnywhere,
         false,
         true,
         100,
         false,
         false,
         false,
         TextIds::Crashed,
         {TextIds::RescueAtDestinationOnly}},
        {LoadGameOptions::CrashedOnDestination,
         true,
         true,
         100,
         true,
         true,
         true,
         TextIds::CrashedAtDestination,
         {}},
        {LoadGameOptions::CrashedOnDestination,
         true,
         false,
         49,
         true,
         false,
         true,
         TextIds::CrashedAtDestination,
         {TextIds::NoRescueVideo, TextIds::AutolandNeedsCoins}},
    };
    // Held as a std::function and not as a bare lambda, so that the conditional below has a common
    // type with nullptr.
    const std::function<bool()> watched = [] { return true; };
    for (const Case& c : cases) {
        online::AdvertsClient::Instance().SetRewardedVideoSource(c.video ? watched : nullptr);
        // Set outright in each round, so the coins of an earlier case cannot decide this one.
        status->SetTotalCoins(c.coins);
        if (c.mission)
            Fly();
        else
            status->SaveMission(false, "", 0, 0, 0, 0);
        status->currentLoadingOption = c.crash;
        auto* popup = OpenPopup<LevelFailedPopup>(PopupNames::LevelFailPopup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(status->ActiveMission(), c.missionStays);
        EXPECT_EQ(popup->rescueButton->IsInteractable(), c.rescue);
        EXPECT_EQ(popup->autolandingButton->IsInteractable(), c.autoland);
        EXPECT_EQ(popup->prizeText->text(), "50");
        EXPECT_EQ(popup->reasonText->text(), text(c.reason));
        // The hints are joined by line breaks in the table's order. An empty list expects an empty
        // text, so a stray hint fails as well as a missing one.
        std::string waysOut;
        for (TextIds key : c.waysOut)
            waysOut += (waysOut.empty() ? "" : "\n") + text(key);
        EXPECT_EQ(popup->waysOutText->text(), waysOut) << ToString(c.crash);
        world.DestroyImmediate(&popup->object());
    }
}

TEST_F(FlightOutcome, AutolandAfterACrashCostsFiftyCoins)
{
    Fly();
    status->currentLoadingOption = LoadGameOptions::CrashedOnDestination;
    level->levelFail = true;
    // One coin below the price: the button can still be pressed, but no coins go and the landing
    // is not taken over.
    status->SetTotalCoins(49);
    ASSERT_NE(OpenPopup<LevelFailedPopup>(PopupNames::LevelFailPopup), nullptr);
    ASSERT_TRUE(Press("AutolandingRewardVideoButton"));
    EXPECT_EQ(status->TotalCoins(), 49) << "too few coins: the shop is asked for, nothing is charged";
    EXPECT_FALSE(level->IsPaused()) << "no autoland";
    Run(1);
    // Exactly the price must be enough, leaving 0.
    status->SetTotalCoins(50);
    if (!world.Find("LevelFailPopup")) { // the shop took its place, and there is no shop yet
        ASSERT_NE(OpenPopup<LevelFailedPopup>(PopupNames::LevelFailPopup), nullptr);
    }
    ASSERT_TRUE(Press("AutolandingRewardVideoButton"));
    EXPECT_EQ(status->TotalCoins(), 0);
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::Autoland);
    EXPECT_TRUE(level->IsPaused()) << "autoland has the flight";
    EXPECT_FALSE(level->levelFail);
    EXPECT_EQ(world.Find("LevelFailPopup"), nullptr);
}

TEST_F(FlightOutcome, TheRescueFromTheGarageCostsTenThousandDollars)
{
    StandAtTheStartPosition();
    // One dollar short: the press must neither charge nor set the SOS flag. With exactly 10000 the
    // same button does both and closes the popup.
    status->SetTotalDollars(9999);
    auto* popup = OpenPopup<SOSPopup>(PopupNames::SOSPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rescueValueText->text(), "10,000");
    ASSERT_TRUE(Press("RescueButton"));
    EXPECT_EQ(status->TotalDollars(), 9999);
    EXPECT_FALSE(level->SOS);
    Run(1);
    status->SetTotalDollars(10000);
    if (!world.Find("SOSPopup")) { // the shop took its place, and there is no shop yet
        ASSERT_NE(OpenPopup<SOSPopup>(PopupNames::SOSPopup), nullptr);
    }
    ASSERT_TRUE(Press("RescueButton"));
    EXPECT_EQ(status->TotalDollars(), 0);
    EXPECT_TRUE(level->SOS);
    EXPECT_EQ(status->currentLoadingOption, LoadGameOptions::NewGame);
    EXPECT_EQ(world.Find("SOSPopup"), nullptr);
}

} // namespace
