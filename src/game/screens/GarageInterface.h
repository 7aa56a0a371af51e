#pragma once
// The garage screen, over the garage set while the flight stands paused: the money bar, the
// countdowns of the rewarded video (6 h) and of the seasonal event (168 h), the seasonal prize
// check, and the ways to the aircraft shop, the customisation screens, the reward popups, the
// photo mode, the augmented-reality view, the title screen and back to the flight.
//
// It owns three class-wide events: money changed (a rewarded video of the shop popup paid), the
// garage's video can be watched again, and the seasonal event is over.
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GenericInterfaceController.h"
#include "game/screens/MoneyReadout.h"

namespace vt {

class TimeManager;

class GarageInterface : public GenericInterfaceController {
public:
    static inline Event<> onMoneyChanged;
    static inline Event<> onCanWatchRewardedVideo;
    static inline Event<> onSeasonalEventDone;
    static void TriggerMoneyChangedEvent();
    static void TriggerCanWatchRewardedVideoEvent();
    static void TriggerSeasonalEventDone();

    static constexpr const char* kVideoCountdown = "RewardedVideo_Time";
    static constexpr const char* kSeasonCountdown = "SeasonEvent_Time";
    static constexpr double kHour = 3600;
    /// The seasonal stages: missions to complete for each prize.
    static constexpr int kStageMissions[3] = {10, 25, 50};

    // ---- Set with the content ----
    MoneyReadout readout;
    Handle<ui::Text> watchText, changePlaneText, customizeText, mapText, flyText;
    Handle<Object> newPlaneImage;
    Handle<ui::Text> seasonalEventTime; // its parent object is the seasonal timer panel

    double timeToWatchRewardedVideo = 6 * kHour;
    double timeForSeasonEvent = 168 * kHour;
    Handle<TimeManager> rewardedVideoTimeManager;
    Handle<TimeManager> seasonEventsTimeManager;

    void Awake() override;
    void EnableButtons() override;
    void PopupIsActive(GenericPopup* popupScript) override;
    void PopupWasClosed(const std::string& name) override;
    void PerformClickActions(Object* button, int id) override;
    void OnDestroy() override;

    void RefreshPlayerStats();
    void CheckTimeForRewardedVideo();
    void CheckTimeForSeasonalEvent();
    /// The garage's video countdown starts again (`val`: its start is written now).
    void RenewTimeManager(bool val);
    void RenewSeasonEvent(bool val);
    void RenewSeasonal();
    void ShowRemainingTime();
    void UpdateSeasonalEventTime();
    void ReadyToWatchRewardedVideo(const std::string& name);
    void SeasonEventTimeExpired(const std::string& name);
    void DailyRewardPopup_onCanWatchRewardedVideo();
    void SeasonalEventExpired();
    void BuyPlanesInterface_onMoneyChanged();
    void FacebookShareSuccess();

    /// The seasonal readout for a remaining time in seconds: "hh:mm:ss" under a day, else days.
    static std::string SeasonText(double remainingSeconds, const std::string& days);
    /// A stage prize is due for that many completed missions and prizes claimed.
    static bool PrizeDue(int missionCompleted, int claimedPrizes);
    /// The watch-video caption.
    static std::string WatchCaption();

private:
    /// Each countdown made afresh and held (`restart`: its start is written now); null where
    /// the scene has no countdowns.
    TimeManager* StartVideoCountdown(bool restart);
    TimeManager* StartSeasonCountdown(bool restart);
    void Tap();
    void OpenPopup(const std::string& name);
    void WatchMoney();
    void UnwatchMoney();
    void LoadFlight();
    bool moneyWatched = false;
};

} // namespace vt
