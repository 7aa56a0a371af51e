/*
 * Runs the popups that give the player money: rewarded videos with a waiting time, the seasonal
 * stages and the one-time coins for opening a link. A video click disables its button and hands a
 * callback to the adverts client; the callback pays, restarts the named countdown and runs the
 * popup's check, which shows either the remaining time or the watch caption. Countdowns belong to
 * the game manager and their expiry reaches the popups through static events, so a popup
 * subscribes in Start and must unsubscribe in OnDestroy. The payments write the save themselves,
 * together with whatever marks them as given.
 */
#include "game/popups/RewardPopups.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/Labels.h"
#include "game/core/TimeManager.h"
#include "game/screens/GarageInterface.h"
#include "game/screens/MoneyReadout.h"
#include "game/services/AnalyticsManager.h"
#include "online/AdvertsClient.h"

namespace vt {

namespace {
constexpr double kReadoutPeriod = 0.3; // seconds between two countdown readouts
// The denominator of the season's readout. It equals the mission count at which StageFill fills
// the third bar, so the two have to change together.
constexpr int kSeasonTarget = 50;

// Handles are resolved at the moment of use: one whose object is gone gives null, and the call
// then does nothing.
void SetShown(const Handle<Object>& o, bool on)
{
    if (Object* p = o.Get())
        p->SetActive(on);
}

void Interactable(const Handle<ui::Selectable>& b, bool on)
{
    if (ui::Selectable* s = b.Get())
        s->SetInteractable(on);
}

// Null while no game manager exists, so callers test the result before they create a countdown.
TimeManagerWrapper* Countdowns()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->TimeManager() : nullptr;
}

GameStatusTracker* Tracker()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

void DesignEvent(World& world, const std::string& name)
{
    if (auto* analytics = AnalyticsManager::Get(world))
        analytics->NewDesignEvent(name);
}

/// Ends a countdown of that name if one exists, so the next one starts from now.
void EndCountdown(const std::string& name)
{
    GameManager* gm = GameManager::InstanceOrNull();
    if (!gm)
        return;
    // A countdown can exist twice, as a child object of the game manager and as an entry in the
    // saved times. The entry is looked up only after the object has expired, so the code works
    // whether or not TimeExipre has already removed it.
    if (Object* o = gm->object().FindChild(name))
        if (auto* tm = o->GetComponent<TimeManager>())
            tm->TimeExipre();
    if (GameStatusTracker* status = gm->GameStatus(); status && status->CheckIfExistInTimeHolder(name))
        status->DeleteTimeFromTimeHolder(name);
}

/// Adds a rewarded video's pay to the balance and the all-time total, and saves.
void PayDollars(int dollars)
{
    // The spendable and the all-time total grow by the same amount, summed in 64 bits so that the
    // addition cannot overflow an int. Without a tracker nothing is paid.
    if (GameStatusTracker* s = Tracker()) {
        s->SetTotalDollars(int64_t(s->TotalDollars()) + dollars);
        s->SetAllTimeDollars(int64_t(s->AllTimeDollars()) + dollars);
        s->SaveGameStatus();
    }
}

void PayCoins(int coins)
{
    if (GameStatusTracker* s = Tracker()) {
        s->SetTotalCoins(int64_t(s->TotalCoins()) + coins);
        s->SetAllTimeCoins(int64_t(s->AllTimeCoins()) + coins);
        s->SaveGameStatus();
    }
}
} // namespace

// ---- the currency shop ----

void DollarsShopPopup::TriggerCanWatchRewardedVideoInDollarsShopEvent()
{
    if (onCanWatchRewardedVideoInDollarsShop.HasHandlers())
        onCanWatchRewardedVideoInDollarsShop.Invoke();
}

void DollarsShopPopup::TriggerCanWatchRewardedVideoInCoinsShopEvent()
{
    if (onCanWatchRewardedVideoInCoinsShop.HasHandlers())
        onCanWatchRewardedVideoInCoinsShop.Invoke();
}

// A static function, because the countdown that calls it can outlive the popup. It holds no popup
// pointer and only raises the static event, which does nothing when no shop is subscribed.
void DollarsShopPopup::ReadyToWatchRewardedVideoDollars(const std::string&)
{
    TriggerCanWatchRewardedVideoInDollarsShopEvent();
}

void DollarsShopPopup::ReadyToWatchRewardedVideoCoins(const std::string&)
{
    TriggerCanWatchRewardedVideoInCoinsShopEvent();
}

// Bundles what differs between the two offers, so that Check, ShowRemaining and Ready are written
// once. The struct points at this popup's own members and must not be used after the popup is
// gone. Its values are given by position, so their order matters.
DollarsShopPopup::Offer DollarsShopPopup::Dollars()
{
    return {kDollarsCountdown,    "ShowRemainingTimeDollars",       &freeCoinsPriceText,
            &rewardButtonDollars, &rewardedVideoDollarsTimeManager, &ReadyToWatchRewardedVideoDollars};
}

DollarsShopPopup::Offer DollarsShopPopup::Coins()
{
    return {kCoinsCountdown,    "ShowRemainingTimeCoins",       &freeCreditsPriceText,
            &rewardButtonCoins, &rewardedVideoCoinsTimeManager, &ReadyToWatchRewardedVideoCoins};
}

void DollarsShopPopup::Start()
{
    GenericPopup::Start();
    // Subscribed before the checks below, so an expiry raised from then on already reaches this
    // popup.
    onCanWatchRewardedVideoInDollarsShop.Add(this, &DollarsShopPopup::CanWatchDollars);
    onCanWatchRewardedVideoInCoinsShop.Add(this, &DollarsShopPopup::CanWatchCoins);
    CheckDollarsVideo();
    CheckCoinsVideo();
    Show(shopText, T(TextIds::Shop));
    Show(freeCoinsText, T(TextIds::Free) + " " + T(TextIds::Coins));
    Show(freeCreditsText, T(TextIds::Free) + " " + T(TextIds::Credits));
    Show(freeCoinsPrizeText, WithSeparators(rewardDollars));
    Show(freeCreditsPrizeText, WithSeparators(rewardCoins));
    DesignEvent(world(), "Shop:Initiate");
}

// Decides between waiting and ready. It obtains the offer's countdown and asks whether a wait is
// recorded in the save: if so, the button is locked and the price label becomes a running readout;
// if not, the countdown is dropped and the button follows the availability of a video. Without a
// game manager only the caption is set.
void DollarsShopPopup::Check(const Offer& offer)
{
    TimeManagerWrapper* wrapper = Countdowns();
    Show(*offer.price, T(TextIds::Watch));
    if (!wrapper)
        return;
    TimeManager* tm =
        wrapper->CreateNewTimeManager(offer.countdown, timeToWatchRewardedVideo, offer.expired, false);
    *offer.timer = tm;
    if (tm->CheckIfExistInSave()) {
        // Copied for the lambda: the parameter refers to a temporary made by Dollars() or Coins(),
        // which is gone when Check returns, while the readout goes on.
        Offer o = offer;
        // Check runs again after a video, so an earlier repeat of this name is stopped before a
        // new one starts; otherwise two could write the same label.
        CancelInvoke(offer.repeat);
        InvokeRepeating(offer.repeat, 0, kReadoutPeriod, [this, o] { ShowRemaining(o); });
        Interactable(*offer.button, false);
        tm->InitWriteInSave();
        return;
    }
    // No wait is running: the unstarted countdown goes, and the button is as good as the layer.
    tm->TimeExipre();
    // With the handle empty, ShowRemaining finds no countdown and leaves the caption alone.
    offer.timer->Reset();
    Interactable(*offer.button, online::AdvertsClient::Instance().RewardedVideoAvailable());
}

void DollarsShopPopup::CheckDollarsVideo()
{
    Check(Dollars());
}

void DollarsShopPopup::CheckCoinsVideo()
{
    Check(Coins());
}

void DollarsShopPopup::ShowRemaining(const Offer& offer)
{
    // The countdown may have ended between two readouts; the label then keeps its last text until
    // Ready replaces it.
    if (TimeManager* tm = offer.timer->Get())
        Show(*offer.price, tm->GetRemainingTime());
}

void DollarsShopPopup::ShowRemainingTimeDollars()
{
    ShowRemaining(Dollars());
}

void DollarsShopPopup::ShowRemainingTimeCoins()
{
    ShowRemaining(Coins());
}

// The end of a wait, reached through the static event. Stopping the repeat and clearing the handle
// before the caption is written keeps a later readout from covering it.
void DollarsShopPopup::Ready(const Offer& offer)
{
    CancelInvoke(offer.repeat);
    offer.timer->Reset();
    Interactable(*offer.button, true);
    Show(*offer.price, T(TextIds::Watch));
}

void DollarsShopPopup::CanWatchDollars()
{
    Ready(Dollars());
}

void DollarsShopPopup::CanWatchCoins()
{
    Ready(Coins());
}

void DollarsShopPopup::VideoWatchedDollars(bool watched)
{
    if (watched) {
        // Paid before the event is raised, so a listener that reads the balance gets the new
        // amount.
        PayDollars(rewardDollars);
        GarageInterface::TriggerMoneyChangedEvent();
    }
    // Watched or not, the wait starts now.
    EndCountdown(kDollarsCountdown);
    // The old countdown was ended above, so this one runs the full waiting time. CheckDollarsVideo
    // then brings the button and the readout into line with it.
    if (TimeManagerWrapper* wrapper = Countdowns())
        rewardedVideoDollarsTimeManager = wrapper->CreateNewTimeManager(
            kDollarsCountdown, timeToWatchRewardedVideo, &ReadyToWatchRewardedVideoDollars, true);
    CheckDollarsVideo();
}

// Same order as for the dollars: pay, announce, end the old countdown, start a new one, check. An
// unwatched video skips the first two steps only.
void DollarsShopPopup::VideoWatchedCoins(bool watched)
{
    if (watched) {
        PayCoins(rewardCoins);
        GarageInterface::TriggerMoneyChangedEvent();
    }
    EndCountdown(kCoinsCountdown);
    if (TimeManagerWrapper* wrapper = Countdowns())
        rewardedVideoCoinsTimeManager = wrapper->CreateNewTimeManager(
            kCoinsCountdown, timeToWatchRewardedVideo, &ReadyToWatchRewardedVideoCoins, true);
    CheckCoinsVideo();
}

void DollarsShopPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    // The video may end after the popup is closed. The callback therefore keeps a handle, which
    // then resolves to null, and its own copy of the amount, so a video watched to the end is paid
    // even without the popup.
    Handle<DollarsShopPopup> self = this;
    if (name == "WatchVideoDollarsButton") {
        DesignEvent(world(), "VideoWatched:ShopDollars");
        // Locked before the video is requested, so a second tap cannot ask for another. The check
        // after the video decides the button's state again.
        Interactable(rewardButtonDollars, false);
        online::AdvertsClient::Instance().ShowRewardedVideo([self, dollars = rewardDollars](bool watched) {
            if (DollarsShopPopup* p = self.Get())
                p->VideoWatchedDollars(watched);
            else if (watched)
                PayDollars(dollars);
        });
    } else if (name == "WatchVideoCreditsButton") {
        DesignEvent(world(), "VideoWatched:ShopCoins");
        Interactable(rewardButtonCoins, false);
        online::AdvertsClient::Instance().ShowRewardedVideo([self, coins = rewardCoins](bool watched) {
            if (DollarsShopPopup* p = self.Get())
                p->VideoWatchedCoins(watched);
            else if (watched)
                PayCoins(coins);
        });
    } else if (name == "CloseButton") {
        // Closing goes through the loader with ParentPopup, so the player returns to where the
        // shop was opened from; ClosePopup is only the fallback without a loader.
        if (AssetsLoaderManager* loader = assetsLoader())
            loader->Load(ToString(PopupNames::ParentPopup), nullptr);
        else
            ClosePopup();
    }
}

void DollarsShopPopup::BackButtonPresssed()
{
    // As the close button: a popup that sent the player here comes back.
    if (AssetsLoaderManager* loader = assetsLoader())
        loader->Load(ToString(PopupNames::ParentPopup), nullptr);
    else
        ClosePopup();
}

void DollarsShopPopup::OnDestroy()
{
    // The events are static and outlive the popup. A handler left behind would be called on a
    // destroyed object at the next expiry.
    onCanWatchRewardedVideoInDollarsShop.RemoveAll(this);
    onCanWatchRewardedVideoInCoinsShop.RemoveAll(this);
    if (GameStatusTracker* s = Tracker())
        s->SaveGameStatus();
    GenericPopup::OnDestroy();
}

// ---- the daily reward ----

namespace {
GarageInterface* Garage(GenericPopup& popup)
{
    // The parent is tried first because it needs no search; the whole world is searched only when
    // the popup hangs under something else. The result can still be null.
    if (auto* g = dynamic_cast<GarageInterface*>(popup.Parent()))
        return g;
    return popup.world().FindObjectOfType<GarageInterface>();
}
} // namespace

void DailyRewardPopup::Start()
{
    GenericPopup::Start();
    // The garage owns the daily countdown, and the popup takes over its handle rather than
    // creating a second one. This has to precede Check, which reads the handle.
    if (GarageInterface* garage = Garage(*this))
        rewardedVideoTimeManager = garage->rewardedVideoTimeManager;
    GarageInterface::onCanWatchRewardedVideo.Add(this,
                                                 &DailyRewardPopup::GarageInterface_onCanWatchRewardedVideo);
    Check();
    Show(dailyRewardText, T(TextIds::DailyReward));
    Show(prizeText, WithSeparators(prize));
}

void DailyRewardPopup::Check()
{
    // A wait counts only if the countdown exists and is recorded in the save. An empty handle
    // therefore means ready, and the button then depends on whether a video is available.
    TimeManager* tm = rewardedVideoTimeManager.Get();
    if (tm && tm->CheckIfExistInSave()) {
        Show(watchText, "");
        CancelInvoke("ShowRemainingTime");
        InvokeRepeating("ShowRemainingTime", 0, kReadoutPeriod, [this] { ShowRemainingTime(); });
        Interactable(watchVideoButton, false);
        return;
    }
    Interactable(watchVideoButton, online::AdvertsClient::Instance().RewardedVideoAvailable());
    Show(watchText, T(TextIds::Watch));
}

void DailyRewardPopup::ShowRemainingTime()
{
    if (TimeManager* tm = rewardedVideoTimeManager.Get())
        Show(watchText, tm->GetRemainingTime());
}

void DailyRewardPopup::VideoWatched(bool watched)
{
    if (watched)
        PayDollars(prize);
    // Watched or not, the wait is renewed. The garage does it when there is one, and its handle is
    // read again afterwards because the old one may refer to the countdown just replaced.
    if (GarageInterface* garage = Garage(*this)) {
        garage->RenewTimeManager(true);
        rewardedVideoTimeManager = garage->rewardedVideoTimeManager;
    } else if (TimeManagerWrapper* wrapper = Countdowns()) {
        // Without a garage the popup does the same under the garage's countdown name, for six of
        // its hours. The expiry lambda captures nothing, so it stays valid after the popup is
        // gone.
        EndCountdown(GarageInterface::kVideoCountdown);
        rewardedVideoTimeManager = wrapper->CreateNewTimeManager(
            GarageInterface::kVideoCountdown, 6 * GarageInterface::kHour,
            [](const std::string&) { GarageInterface::TriggerCanWatchRewardedVideoEvent(); }, true);
    }
    Check();
}

void DailyRewardPopup::GarageInterface_onCanWatchRewardedVideo()
{
    // Called without a name, this stops all of the popup's repeats; the time readout is the one
    // started here.
    CancelInvoke();
    rewardedVideoTimeManager.Reset();
    Interactable(watchVideoButton, true);
    Show(watchText, T(TextIds::Watch));
}

void DailyRewardPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    if (name == "ShowVideoButton") {
        Interactable(watchVideoButton, false);
        DesignEvent(world(), "VideoWatched:DailyReward");
        Handle<DailyRewardPopup> self = this;
        // The amount is copied into the lambda under its own name. Reading the member instead
        // would need the popup, which may be gone when the video ends.
        online::AdvertsClient::Instance().ShowRewardedVideo([self, prize = prize](bool watched) {
            if (DailyRewardPopup* p = self.Get())
                p->VideoWatched(watched);
            else if (watched)
                PayDollars(prize);
        });
    } else if (name == "CancelButton") {
        ClosePopup();
    }
}

void DailyRewardPopup::OnDestroy()
{
    // The event belongs to the class, not to one garage, so the subscription would otherwise
    // outlast this popup.
    GarageInterface::onCanWatchRewardedVideo.RemoveAll(this);
    GenericPopup::OnDestroy();
}

// ---- the seasonal event ----

float SpecialMissionPopup::StageFill(int stage, int m)
{
    // Each stage fills over its own span of the mission count: 0 to 10, 10 to 25 and 25 to 50.
    // With 16 missions the first bar is full, the second stands at 6 / 15 = 0.4 and the third, at
    // -9 / 25, is held at 0. A stage number other than 1 or 2 gets the last span.
    switch (stage) {
    case 1: return m < 10 ? float(m) / 10 : 1;
    case 2: return m < 25 ? std::max(0.0f, float(m - 10) / 15) : 1;
    default: return m < 50 ? std::max(0.0f, float(m - 25) / 25) : 1;
    }
}

void SpecialMissionPopup::Start()
{
    GenericPopup::Start();
    GameStatusTracker* status = gameStatus();
    // Without a tracker the season shows as not begun, with 0 missions.
    const int m = status ? status->MissionCompleted() : 0;
    Show(stage1PrizeDollarsText, WithSeparators(ClaimPrizePopup::kStages[0].dollars));
    Show(stage2PrizeDollarsText, WithSeparators(ClaimPrizePopup::kStages[1].dollars));
    Show(stage3PrizeDollarsText, WithSeparators(ClaimPrizePopup::kStages[2].dollars));
    Show(stage3PrizeCoinsText, WithSeparators(ClaimPrizePopup::kStages[2].coins));
    Show(stage1MissionsText, std::to_string(GarageInterface::kStageMissions[0]));
    Show(stage2MissionsText, std::to_string(GarageInterface::kStageMissions[1]));
    Show(stage3MissionsText, std::to_string(GarageInterface::kStageMissions[2]));
    Show(remainingMissions, std::to_string(m) + "/" + std::to_string(kSeasonTarget));
    Handle<ui::Image>* bars[] = {&loadingBar1, &loadingBar2, &loadingBar3};
    Handle<ui::Image>* images[] = {&stage1Image, &stage2Image, &stage3Image};
    const Color done[] = {completeSprite1, completeSprite2, completeSprite3};
    // Stages count from 1 for StageFill and the arrays from 0, hence the stage - 1.
    for (int stage = 1; stage <= 3; ++stage) {
        percent = StageFill(stage, m);
        if (ui::Image* bar = bars[stage - 1]->Get())
            bar->fillAmount = percent;
        // Exactly 1 is returned from the stage's upper limit on, so the comparison needs no
        // tolerance. An unfinished stage keeps the colour set in the layout.
        if (percent >= 1)
            if (ui::Image* image = images[stage - 1]->Get())
                image->color = done[stage - 1];
    }
}

void SpecialMissionPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton") {
        DisablePopup();
        ClosePopup();
    }
}

// ---- a stage's prize ----

bool ClaimPrizePopup::PayStage(GameStatusTracker& status)
{
    // The number of prizes already claimed is also the index of the stage to pay, so only 0 to 2
    // are valid; anything else pays nothing and returns false.
    const int claimed = status.CurrentClaimedPrizes();
    if (claimed < 0 || claimed > 2)
        return false;
    const Stage& s = kStages[claimed];
    status.SetTotalDollars(int64_t(status.TotalDollars()) + s.dollars);
    if (s.coins > 0)
        status.SetTotalCoins(int64_t(status.TotalCoins()) + s.coins);
    // The third prize ends the season: both counters return to 0 and the stages can be earned
    // again. Before that only the claim counter moves, for example from 0 to 1, and the missions
    // keep adding up.
    if (claimed == 2) {
        status.SetCurrentClaimedPrizes(0);
        status.SetMissionCompleted(0);
    } else {
        status.SetCurrentClaimedPrizes(claimed + 1);
    }
    // Paid and counted in the same write: a restart can neither lose nor repeat the prize.
    status.SaveGameStatus();
    return true;
}

void ClaimPrizePopup::Start()
{
    GenericPopup::Start();
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // Read before PayStage moves the counter on. Read after it, a first claim would show the
    // second stage's text and amounts.
    const int claimed = status->CurrentClaimedPrizes();
    if (claimed < 0 || claimed > 2)
        return;
    const Color backgrounds[] = {stage1Sprite, stage2Sprite, stage3Sprite};
    const TextIds subtitles[] = {TextIds::SeasonStage1Completed, TextIds::SeasonStage2Completed,
                                 TextIds::SeasonStage3Completed};
    Show(subtitleText, T(subtitles[claimed]));
    if (ui::Image* bg = bgColor.Get())
        bg->color = backgrounds[claimed];
    const Stage& s = kStages[claimed];
    // A stage without coins uses the single layout and one with coins the double layout. Both are
    // filled, but only one is visible.
    SetShown(singlePrize, s.coins == 0);
    SetShown(doublePrizes, s.coins > 0);
    Show(singleDollars, WithSeparators(s.dollars));
    Show(doubleDollars, WithSeparators(s.dollars));
    Show(doubleCoins, WithSeparators(s.coins));
    // The prize is paid as the popup opens, not on the button, so leaving without a tap does not
    // lose it.
    PayStage(*status);
}

void ClaimPrizePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "ClaimPrizeButton") {
        DisablePopup();
        ClosePopup();
    }
}

// ---- the free coins ----

bool GiveFreeCoins(GameStatusTracker& status, FreeCoinsCategory category, int prize, const std::string& link)
{
    bool paid = false;
    // A category pays once: the coins and the mark that blocks a second payment go into the same
    // save, written before the link takes the player out of the game. The link opens either way,
    // and the result tells whether coins were paid.
    if (!status.FreeCoinsWasGived(category)) {
        status.SetTotalCoins(int64_t(status.TotalCoins()) + prize);
        status.SetAllTimeCoins(int64_t(status.AllTimeCoins()) + prize);
        status.AddFreeCoinsCategory(category);
        status.SaveGameStatus();
        paid = true;
    }
    Application::OpenURL(link);
    return paid;
}

namespace {
void ShowOffer(const FreeCoinsOffer& o, bool given, const std::string& buttonText, const std::string& title,
               int prize)
{
    // Exactly one of the two holders is visible. Both get the button text, so the visible one is
    // right in either state.
    SetShown(*o.withPrize, !given);
    SetShown(*o.withoutPrize, given);
    Show(*o.withPrizeText, buttonText);
    Show(*o.withoutPrizeText, buttonText);
    Show(*o.title, title);
    Show(*o.prizeText, "+" + std::to_string(prize));
}
} // namespace

// The pointers are listed by position: holder with prize, holder without, their two texts, the
// amount and the title. Several share a type, so a swapped pair would still compile and show the
// wrong label.
FreeCoinsOffer SubscribePopup::Youtube()
{
    return {&subscribeYoutubeWithPrizeHolder,
            &subscribeYoutubeWithoutPrizeHolder,
            &subscribeYoutubeWithPrizeText,
            &subscribeWithoutWithoutPrizeText,
            &youTubePrizeText,
            &subscribeTitle};
}

FreeCoinsOffer SubscribePopup::Instagram()
{
    return {&subscribeInstagramWithPrizeHolder,
            &subscribeInstagramWithoutPrizeHolder,
            &subscribeInstagramWithPrizeText,
            &subscribeInstagramWithoutPrizeText,
            &instagramPrizeText,
            &followTitle};
}

FreeCoinsOffer SubscribePopup::Facebook()
{
    return {&likeFacebookWithPrizeHolder, &likeFacebookWithoutPrizeHolder,
            &likeFacebookWithPrizeText,   &likeFacebookWithoutPrizeText,
            &facebookPrizeText,           &likeFacebookTitle};
}

void SubscribePopup::Start()
{
    GenericPopup::Start();
    GameStatusTracker* status = gameStatus();
    // Without a tracker an offer counts as not given, so the variant with the prize is shown.
    auto given = [status](FreeCoinsCategory c) { return status && status->FreeCoinsWasGived(c); };
    // The follows pay coins, so the title names coins (the key Credits), as the install offer's does.
    Show(titleText, T(TextIds::Free) + " " + T(TextIds::Credits));
    ShowOffer(Youtube(), given(FreeCoinsCategory::SubscribeYoutube), T(TextIds::Subscribe),
              T(TextIds::SubscribeOnYoutube), prize);
    ShowOffer(Instagram(), given(FreeCoinsCategory::SubscribeInstagram), T(TextIds::Follow),
              T(TextIds::FollowUsOnInstagram), prize);
    ShowOffer(Facebook(), given(FreeCoinsCategory::LikeFacebook), T(TextIds::Like),
              T(TextIds::LikeUsOnFacebook), prize);
}

void SubscribePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    const GameConfig& config = GameConfig::Current();
    struct Row {
        const char* button;
        FreeCoinsCategory category;
        const std::string* link;
    };
    // A row ties a button to its category and page. The category must match the one Start tests
    // for that offer, or the popup would keep showing a prize that is already paid.
    const Row rows[] = {
        {"SubscribeYoutubeButton", FreeCoinsCategory::SubscribeYoutube, &config.youtubePage},
        {"FollowUsInstagramButton", FreeCoinsCategory::SubscribeInstagram, &config.instagramPage},
        {"LikeOnFacebookButton", FreeCoinsCategory::LikeFacebook, &config.facebookPage}};
    for (const Row& r : rows)
        if (name == r.button) {
            if (GameStatusTracker* status = gameStatus())
                GiveFreeCoins(*status, r.category, prize, *r.link);
            // Closing after a follow means the labels need no refresh here: the next Start reads
            // the new state.
            ClosePopup();
            return;
        }
    if (name == "CloseButton")
        ClosePopup();
}

FreeCoinsOffer InstallGamesPopup::Install()
{
    return {&installWithPrizeHolder,
            &installWithoutPrizeHolder,
            &installWithPrizeText,
            &installWithoutPrizeText,
            &prizeText,
            &installTitleText};
}

void InstallGamesPopup::Start()
{
    GenericPopup::Start();
    GameStatusTracker* status = gameStatus();
    const bool given = status && status->FreeCoinsWasGived(FreeCoinsCategory::InstallGame);
    ShowOffer(Install(), given, T(TextIds::Install), T(TextIds::Free) + " " + T(TextIds::Credits), prize);
    // The background follows the same flag as the holders, so the button's colour and its prize
    // label agree.
    if (ui::Image* bg = installButtonBg.Get())
        bg->color = given ? installWithoutPrizeSprite : installWithPrizeSprite;
}

void InstallGamesPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    if (button->name() == "InstallButton") {
        // Uses the same one-time payment as the follows: a later tap still opens the page but adds
        // no coins.
        if (GameStatusTracker* status = gameStatus())
            GiveFreeCoins(*status, FreeCoinsCategory::InstallGame, prize,
                          GameConfig::Current().siblingGamePage);
        ClosePopup();
    } else if (button->name() == "CloseButton") {
        ClosePopup();
    }
}

} // namespace vt
