// The race's outcome popups: the prize is paid and saved at once, and the back key does what
// "ContinueButton" does, on the complete and the failed popup alike.
#include <unistd.h>

#include "LoopbackPorts.h"
#include "content/kit/Kit.h"
#include "content/race/RaceContent.h"
#include "game/core/GameConfig.h"
#include "game/multiplayer/MultiplayerPopups.h"
#include "game/popups/PopupFixture.h"

using namespace vt;

namespace {

struct RacePopups : test::TitleFixture {
    void SetUp() override
    {
        // The lobby these popups lead to asks a server of its own, one that never answers,
        // rather than whatever serves this machine's default port.
        silent = test::BindLoopback(SOCK_DGRAM);
        saved = GameConfig::Current();
        GameConfig::Current().SetServer("127.0.0.1:" + std::to_string(test::BoundPort(silent)), nullptr);
        TitleFixture::SetUp();
        content::RegisterRacePopups();
        content::RegisterRaceScreens();
        world.RegisterScene("MultiplayerGame", [](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
        });
        world.LoadSceneNow("MultiplayerGame");
        Run(0.1);
    }
    void TearDown() override
    {
        TitleFixture::TearDown();
        GameConfig::Current() = saved;
        close(silent);
    }
    int silent = -1;
    GameConfig saved;
};

TEST_F(RacePopups, TheFinishPaysItsPrizeAndSavesItAtOnce)
{
    const int dollars = status->TotalDollars(), coins = status->TotalCoins(), xp = status->TotalXP();
    auto* popup =
        dynamic_cast<MultiplayerLevelComplete*>(OpenPopup(PopupNames::MultiplayerLevelCompletePopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(status->TotalDollars() - dollars, popup->missionSoftCurrencyPrize);
    EXPECT_GE(popup->missionSoftCurrencyPrize, MultiplayerLevelComplete::kMinDollars);
    EXPECT_LE(popup->missionSoftCurrencyPrize, MultiplayerLevelComplete::kMaxDollars);
    EXPECT_EQ(status->TotalCoins() - coins, popup->missionHardCurrencyPrize);
    EXPECT_EQ(status->TotalXP(), xp) << "no scored landing, no experience";
    // A game closed now keeps the prize.
    SavedPlayerProperties saved = OnDisk();
    EXPECT_EQ(saved.totalDollars, status->TotalDollars());
    EXPECT_EQ(saved.allTimeDollars, status->AllTimeDollars());
    EXPECT_EQ(saved.totalCoins, status->TotalCoins());
}

TEST_F(RacePopups, TheBackKeyLeavesTheRaceAsContinueDoes)
{
    for (PopupNames name : {PopupNames::MultiplayerLevelCompletePopup, PopupNames::MultiplayerLevelFailPopup})
        for (bool back : {false, true}) {
            SCOPED_TRACE(ToString(name) + (back ? " by the back key" : " by its button"));
            world.LoadSceneNow("MultiplayerGame");
            Run(0.1);
            GenericPopup* popup = OpenPopup(name);
            ASSERT_NE(popup, nullptr);
            if (back) {
                UserInputManager::TriggerBackButtonPressedEvent();
                Run(1);
            } else {
                ASSERT_TRUE(Press("ContinueButton"));
            }
            // Out of the race, and on the way to the lobby behind the loading screen.
            Run(3);
            EXPECT_NE(world.Find("MultiplayerInterface"), nullptr);
            EXPECT_EQ(world.Find(ToString(name)), nullptr);
        }
}

} // namespace
