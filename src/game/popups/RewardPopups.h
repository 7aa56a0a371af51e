#pragma once
// The popups that give dollars (the soft currency) and coins (the hard currency) without a
// mission: the currency shop's two rewarded videos, the garage's daily video, the seasonal
// event's progress and its stage prizes, and the one-time prizes for following the game's pages
// and for looking at another game. In their content, "coins" names dollars and "credits" coins.
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/core/SavedRecords.h"

namespace vt {

class TimeManager;

/// Rewarded videos for 25,000 dollars and for 20 coins, each followed by a 5-minute wait.
class DollarsShopPopup : public GenericPopup {
public:
    static inline Event<> onCanWatchRewardedVideoInDollarsShop;
    static inline Event<> onCanWatchRewardedVideoInCoinsShop;
    static void TriggerCanWatchRewardedVideoInDollarsShopEvent();
    static void TriggerCanWatchRewardedVideoInCoinsShopEvent();
    /// The countdowns' expiry callbacks: they raise the events above.
    static void ReadyToWatchRewardedVideoDollars(const std::string& countdown);
    static void ReadyToWatchRewardedVideoCoins(const std::string& countdown);
    static constexpr const char* kDollarsCountdown = "RewardedVideo_Time_Dollars";
    static constexpr const char* kCoinsCountdown = "RewardedVideo_Time_Coins";

    Handle<ui::Text> freeCoinsText, freeCoinsPrizeText, freeCoinsPriceText;
    Handle<ui::Text> freeCreditsText, freeCreditsPrizeText, freeCreditsPriceText;
    Handle<ui::Text> shopText;
    Handle<ui::Selectable> rewardButtonDollars, rewardButtonCoins;
    double timeToWatchRewardedVideo = 5 * 60; // seconds
    Handle<TimeManager> rewardedVideoDollarsTimeManager, rewardedVideoCoinsTimeManager;
    int rewardDollars = 25000;
    int rewardCoins = 20;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    /// Does what the close button does: a popup that led here comes back.
    void BackButtonPresssed() override;
    void OnDestroy() override;

    void CheckDollarsVideo();
    void CheckCoinsVideo();
    void ShowRemainingTimeDollars();
    void ShowRemainingTimeCoins();
    void VideoWatchedDollars(bool watched);
    void VideoWatchedCoins(bool watched);
    void CanWatchDollars();
    void CanWatchCoins();

private:
    /// The shop's two offers differ only in their names and their pay.
    struct Offer {
        const char* countdown;
        const char* repeat;
        Handle<ui::Text>* price;
        Handle<ui::Selectable>* button;
        Handle<TimeManager>* timer;
        void (*expired)(const std::string&);
    };
    Offer Dollars();
    Offer Coins();
    void Check(const Offer& offer);
    void ShowRemaining(const Offer& offer);
    void Ready(const Offer& offer);
};

/// A rewarded video for 50,000 dollars, followed by the garage's 6-hour wait.
class DailyRewardPopup : public GenericPopup {
public:
    Handle<ui::Text> dailyRewardText, prizeText, watchText;
    Handle<ui::Selectable> watchVideoButton;
    Handle<TimeManager> rewardedVideoTimeManager;
    int prize = 50000;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void OnDestroy() override;
    void Check();
    void ShowRemainingTime();
    void VideoWatched(bool watched);
    void GarageInterface_onCanWatchRewardedVideo();
};

/// The seasonal event's progress: stages at 10, 25 and 50 completed missions.
class SpecialMissionPopup : public GenericPopup {
public:
    Handle<ui::Text> stage1PrizeDollarsText, stage2PrizeDollarsText, stage3PrizeCoinsText,
        stage3PrizeDollarsText;
    Handle<ui::Text> remainingMissions, stage1MissionsText, stage2MissionsText, stage3MissionsText;
    Handle<ui::Image> loadingBar1, loadingBar2, loadingBar3;
    Handle<ui::Image> stage1Image, stage2Image, stage3Image;
    Color completeSprite1 = Color(0.18f, 0.75f, 0.44f, 1), completeSprite2 = completeSprite1,
          completeSprite3 = completeSprite1;
    float percent = 0;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;

    /// The fill of each stage's bar for that many completed missions.
    static float StageFill(int stage, int missionCompleted);
};

/// A seasonal stage's prize, paid as the popup opens.
class ClaimPrizePopup : public GenericPopup {
public:
    Handle<ui::Text> subtitleText;
    Handle<ui::Image> bgColor;
    Color stage1Sprite = Color(0.1f, 0.36f, 0.6f, 1), stage2Sprite = Color(0.44f, 0.18f, 0.6f, 1),
          stage3Sprite = Color(0.72f, 0.45f, 0.06f, 1);
    Handle<Object> doublePrizes, singlePrize;
    Handle<ui::Text> singleDollars, doubleDollars, doubleCoins;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;

    struct Stage {
        int dollars = 0, coins = 0;
    };
    static constexpr Stage kStages[3] = {{500000, 0}, {1000000, 0}, {3000000, 5000}};
    /// Pays the stage due for that many claimed prizes; false when none is due.
    static bool PayStage(class GameStatusTracker& status);
};

/// One of the one-time prizes for a page of the game: its two layouts and its texts, as fields
/// of the popup that shows it.
struct FreeCoinsOffer {
    Handle<Object>* withPrize;
    Handle<Object>* withoutPrize;
    Handle<ui::Text>* withPrizeText;
    Handle<ui::Text>* withoutPrizeText;
    Handle<ui::Text>* prizeText;
    Handle<ui::Text>* title;
};

/// 10 coins once for each of three follows of the game's pages.
class SubscribePopup : public GenericPopup {
public:
    Handle<Object> subscribeYoutubeWithPrizeHolder, subscribeYoutubeWithoutPrizeHolder;
    Handle<ui::Text> titleText, subscribeYoutubeWithPrizeText, subscribeWithoutWithoutPrizeText,
        youTubePrizeText, subscribeTitle;
    Handle<Object> subscribeInstagramWithPrizeHolder, subscribeInstagramWithoutPrizeHolder;
    Handle<ui::Text> subscribeInstagramWithPrizeText, subscribeInstagramWithoutPrizeText, instagramPrizeText,
        followTitle;
    Handle<Object> likeFacebookWithPrizeHolder, likeFacebookWithoutPrizeHolder;
    Handle<ui::Text> likeFacebookWithPrizeText, likeFacebookWithoutPrizeText, facebookPrizeText,
        likeFacebookTitle;
    int prize = 10;

    FreeCoinsOffer Youtube();
    FreeCoinsOffer Instagram();
    FreeCoinsOffer Facebook();

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

/// 10 coins once for opening the store page of another game of the same maker.
class InstallGamesPopup : public GenericPopup {
public:
    Handle<Object> installWithPrizeHolder, installWithoutPrizeHolder;
    Handle<ui::Image> installButtonBg;
    Handle<ui::Text> installTitleText, installWithPrizeText, installWithoutPrizeText, prizeText;
    Color installWithPrizeSprite = Color(1, 0.62f, 0.11f, 1),
          installWithoutPrizeSprite = Color(0.21f, 0.31f, 0.48f, 1);
    int prize = 10;

    FreeCoinsOffer Install();

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

/// Pays a free-coin category once (10 coins and the all-time total), then opens its page.
/// True when it paid.
bool GiveFreeCoins(class GameStatusTracker& status, FreeCoinsCategory category, int prize,
                   const std::string& link);

} // namespace vt
