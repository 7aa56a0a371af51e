/*
 * Runs the garage screen: it fills the captions and player figures, keeps the rewarded-video and
 * seasonal countdowns on display, and turns button presses into popups, interfaces or scenes.
 * Awake subscribes to the static events and then picks up each countdown from the save or handles
 * its absence. A countdown that ends calls back into the screen, which raises an event, and the
 * screen's own handler for that event updates the display. Timers rewrite the readouts through
 * handles that are reset when a countdown is over. OnDestroy must undo the subscriptions, because
 * the events outlive the screen.
 */
#include "game/screens/GarageInterface.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/core/TimeManager.h"
#include "game/missions/LevelManager.h"
#include "game/screens/ARInterface.h"
#include "game/screens/GarageProperties.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FbFunctions.h"
#include "online/AdvertsClient.h"

namespace vt {

namespace {
/// The readouts of the running countdowns are written this often, seconds.
constexpr double kReadoutPeriod = 0.3;
/// The first seasonal period starts a moment after the screen, once the countdown is gone.
constexpr double kRenewSeasonalDelay = 0.1;
constexpr double kSecondsPerDay = 86400;
/// The new-aircraft badge shows until the shop has shown the new aircraft.
constexpr int kNewPlaneSeen = 10;

// Hands the looked-up text on as it is; no change of case happens here.
std::string Caps(TextIds key)
{
    return TextLoaderManager::GetText(key);
}

TimeManagerWrapper* Countdowns()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->TimeManager() : nullptr;
}
} // namespace

// ---- events ----

void GarageInterface::TriggerMoneyChangedEvent()
{
    if (onMoneyChanged.HasHandlers())
        onMoneyChanged.Invoke();
}

// Has to be callable without an instance: the countdown's callback raises it directly when the
// screen is already gone.
void GarageInterface::TriggerCanWatchRewardedVideoEvent()
{
    if (onCanWatchRewardedVideo.HasHandlers())
        onCanWatchRewardedVideo.Invoke();
}

void GarageInterface::TriggerSeasonalEventDone()
{
    if (onSeasonalEventDone.HasHandlers())
        onSeasonalEventDone.Invoke();
}

// ---- pure rules ----

std::string GarageInterface::SeasonText(double remainingSeconds, const std::string& days)
{
    // The sign is dropped, so -3725 s reads the same as 3725 s, 01:02:05.
    double remaining = std::abs(remainingSeconds);
    if (remaining < kSecondsPerDay) {
        long long s = (long long)remaining;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
        return buf;
    }
    // Days count the one in progress: 90000 s is 25 hours, 25 / 24 + 1 = 2. Exactly 86400 s also
    // takes this branch and reads 2, while a second less reads 23:59:59.
    long long hours = (long long)(remaining / kHour);
    return std::to_string(hours / 24 + 1) + " " + days;
}

// The claimed count doubles as the index of the next stage, so the range tests must stay ahead of
// the array access. With one prize claimed, kStageMissions[1] is the number of missions to reach;
// after three prizes nothing more is due.
bool GarageInterface::PrizeDue(int missionCompleted, int claimed)
{
    return claimed >= 0 && claimed < 3 && missionCompleted >= kStageMissions[claimed];
}

std::string GarageInterface::WatchCaption()
{
    return Caps(TextIds::Watch) + " " + Caps(TextIds::Video);
}

// ---- creation ----

void GarageInterface::Awake()
{
    GenericInterfaceController::Awake();
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->tiltCalibrated = false;
    RefreshPlayerStats();
    Show(changePlaneText, Caps(TextIds::ChangePlane));
    Show(customizeText, Caps(TextIds::Customize));
    Show(mapText, Caps(TextIds::Map));
    Show(flyText, Caps(TextIds::Fly));
    // Without a status object the badge is hidden, not left in the state it had in the scene.
    if (Object* badge = newPlaneImage.Get()) {
        GameStatusTracker* status = gameStatus();
        badge->SetActive(status && status->NewPlaneShow() < kNewPlaneSeen);
    }
    // Subscribe before the two checks below, so that an event raised from then on reaches this
    // screen. Both handlers are removed again in OnDestroy.
    onCanWatchRewardedVideo.Add(this, &GarageInterface::DailyRewardPopup_onCanWatchRewardedVideo);
    onSeasonalEventDone.Add(this, &GarageInterface::SeasonalEventExpired);
    CheckTimeForRewardedVideo();
    CheckTimeForSeasonalEvent();
    online::AdvertsClient::Instance().ShowBanner(true);
}

void GarageInterface::RefreshPlayerStats()
{
    if (GameStatusTracker* status = gameStatus())
        readout.Refresh(*status);
}

void GarageInterface::BuyPlanesInterface_onMoneyChanged()
{
    RefreshPlayerStats();
}

// ---- the garage's video ----

TimeManager* GarageInterface::StartVideoCountdown(bool restart)
{
    TimeManagerWrapper* wrapper = Countdowns();
    if (!wrapper)
        return nullptr;
    // The countdown is made by the game manager's wrapper and may end after this screen is
    // destroyed, so the callback holds a handle instead of this. If the screen is gone, the event
    // is still raised for other subscribers.
    Handle<GarageInterface> self = this;
    TimeManager* tm = wrapper->CreateNewTimeManager(
        kVideoCountdown, timeToWatchRewardedVideo,
        [self](const std::string& name) {
            if (GarageInterface* g = self.Get())
                g->ReadyToWatchRewardedVideo(name);
            else
                TriggerCanWatchRewardedVideoEvent();
        },
        restart);
    rewardedVideoTimeManager = tm;
    return tm;
}

// A countdown found in the save is resumed and its remaining time shown. With none saved, the
// video is on offer: the new countdown is ended at once, the handle cleared and the caption shown
// instead of a time.
void GarageInterface::CheckTimeForRewardedVideo()
{
    TimeManager* tm = StartVideoCountdown(false);
    if (!tm)
        return;
    if (tm->CheckIfExistInSave()) {
        InvokeRepeating("ShowRemainingTime", 0, kReadoutPeriod, [this] { ShowRemainingTime(); });
        tm->InitWriteInSave();
        Show(watchText, "");
        ShowRemainingTime();
    } else {
        tm->TimeExipre();
        rewardedVideoTimeManager.Reset();
        Show(watchText, WatchCaption());
    }
}

// The flag is passed on as the restart argument of the countdown. Without a game manager nothing
// changes, not even the text.
void GarageInterface::RenewTimeManager(bool val)
{
    TimeManager* tm = StartVideoCountdown(val);
    if (!tm)
        return;
    Log::Info("RENEW TIME MANAGER");
    Show(watchText, "");
    // Cancelled by name first, so that a renewal during a running countdown does not leave two
    // repeating timers writing the same text.
    CancelInvoke("ShowRemainingTime");
    InvokeRepeating("ShowRemainingTime", 0, kReadoutPeriod, [this] { ShowRemainingTime(); });
}

void GarageInterface::ShowRemainingTime()
{
    // Once the handle has been reset this writes nothing, so a late tick cannot overwrite the
    // watch caption.
    if (TimeManager* tm = rewardedVideoTimeManager.Get())
        Show(watchText, tm->GetRemainingTime());
}

void GarageInterface::ReadyToWatchRewardedVideo(const std::string&)
{
    // Goes through the event instead of updating the text here, so this screen and other
    // subscribers learn of it the same way.
    TriggerCanWatchRewardedVideoEvent();
}

void GarageInterface::DailyRewardPopup_onCanWatchRewardedVideo()
{
    Log::Info("DailyRewardPopup_onCanWatchRewardedVideo");
    CancelInvoke();
    // Reset before the caption is written, since ShowRemainingTime treats a set handle as a
    // running countdown.
    rewardedVideoTimeManager.Reset();
    Show(watchText, WatchCaption());
    Log::Info("{}", WatchCaption());
}

// ---- the seasonal event ----

TimeManager* GarageInterface::StartSeasonCountdown(bool restart)
{
    TimeManagerWrapper* wrapper = Countdowns();
    if (!wrapper)
        return nullptr;
    // Same arrangement as for the video: a handle guards against a destroyed screen, and the event
    // is raised either way.
    Handle<GarageInterface> self = this;
    TimeManager* tm = wrapper->CreateNewTimeManager(
        kSeasonCountdown, timeForSeasonEvent,
        [self](const std::string& name) {
            if (GarageInterface* g = self.Get())
                g->SeasonEventTimeExpired(name);
            else
                TriggerSeasonalEventDone();
        },
        restart);
    seasonEventsTimeManager = tm;
    return tm;
}

// Unlike the video, a missing seasonal countdown is not left ended: a new period is scheduled
// through RenewSeasonal after a short delay.
void GarageInterface::CheckTimeForSeasonalEvent()
{
    TimeManager* tm = StartSeasonCountdown(false);
    if (!tm)
        return;
    if (tm->CheckIfExistInSave()) {
        InvokeRepeating("UpdateSeasonalEventTime", 0, kReadoutPeriod, [this] { UpdateSeasonalEventTime(); });
        tm->InitWriteInSave();
    } else {
        tm->TimeExipre();
        seasonEventsTimeManager.Reset();
        Invoke("RenewSeasonal", kRenewSeasonalDelay, [this] { RenewSeasonal(); });
    }
    // After the branch without a saved countdown the handle is empty, so the update does nothing
    // and the text stays blank until RenewSeasonal has run.
    Show(seasonalEventTime, "");
    UpdateSeasonalEventTime();
}

// A new period starts from zero on both counters. If the claimed count stayed at 3, PrizeDue would
// be false for the whole new period.
void GarageInterface::RenewSeasonal()
{
    RenewSeasonEvent(true);
    if (GameStatusTracker* status = gameStatus()) {
        status->SetMissionCompleted(0);
        status->SetCurrentClaimedPrizes(0);
    }
}

void GarageInterface::RenewSeasonEvent(bool val)
{
    Log::Info("RENEW SEASONAL EVENT");
    TimeManager* tm = StartSeasonCountdown(val);
    if (!tm)
        return;
    // Drops the readout timer that CheckTimeForSeasonalEvent may have started, so that only one
    // runs after the renewal.
    CancelInvoke("UpdateSeasonalEventTime");
    InvokeRepeating("UpdateSeasonalEventTime", 0, kReadoutPeriod, [this] { UpdateSeasonalEventTime(); });
    tm->Reload();
    Show(seasonalEventTime, "");
    UpdateSeasonalEventTime();
}

void GarageInterface::UpdateSeasonalEventTime()
{
    if (TimeManager* tm = seasonEventsTimeManager.Get())
        Show(seasonalEventTime,
             SeasonText(tm->GetRemainingTimeSpan(), TextLoaderManager::GetText(TextIds::Days)));
}

void GarageInterface::SeasonEventTimeExpired(const std::string&)
{
    TriggerSeasonalEventDone();
}

// Hides the panel around the readout, not just the text, and clears the progress of the finished
// period. No new period is started here; that happens when Awake next finds no saved countdown.
void GarageInterface::SeasonalEventExpired()
{
    Log::Info("Time Expired");
    seasonEventsTimeManager.Reset();
    if (ui::Text* t = seasonalEventTime.Get())
        if (Transform* panel = t->transform().parent())
            panel->object().SetActive(false);
    if (GameStatusTracker* status = gameStatus()) {
        status->SetMissionCompleted(0);
        status->SetCurrentClaimedPrizes(0);
    }
}

// ---- input ----

void GarageInterface::EnableButtons()
{
    GameStatusTracker* status = gameStatus();
    if (status) {
        Log::Info("missions completed {} claimed prizes {}", status->MissionCompleted(),
                  status->CurrentClaimedPrizes());
        // A due prize takes precedence: the claim popup opens and the return skips the base class,
        // so this call does not enable the buttons.
        if (PrizeDue(status->MissionCompleted(), status->CurrentClaimedPrizes())) {
            OpenPopup(ToString(PopupNames::ClaimPrizePopup));
            return;
        }
    }
    GenericInterfaceController::EnableButtons();
}

// Sets the garage's input flag while a popup is up; PopupWasClosed clears it, so the two overrides
// have to stay paired.
void GarageInterface::PopupIsActive(GenericPopup* popupScript)
{
    GenericInterfaceController::PopupIsActive(popupScript);
    if (auto* set = GarageProperties::InstanceOrNull())
        set->otherInputCameraIsActive = true;
}

void GarageInterface::PopupWasClosed(const std::string& name)
{
    GenericInterfaceController::PopupWasClosed(name);
    // Runs for whichever popup closed, and does nothing unless the shop had started the watch. The
    // refresh after it picks up changes made while the popup was open.
    UnwatchMoney();
    RefreshPlayerStats();
    if (auto* set = GarageProperties::InstanceOrNull())
        set->otherInputCameraIsActive = false;
    LevelManager* level = LevelManager::InstanceOrNull();
    // Closing the SOS popup leads to the flight only if the level's SOS flag is set by then;
    // otherwise the player stays in the garage.
    if (name == ToString(PopupNames::SOSPopup) && level && level->SOS)
        LoadFlight();
}

// The flag keeps the subscription single: opening the shop again without a close in between must
// not add the handler twice, as UnwatchMoney removes it once.
void GarageInterface::WatchMoney()
{
    if (moneyWatched)
        return;
    moneyWatched = true;
    onMoneyChanged.Add(this, &GarageInterface::BuyPlanesInterface_onMoneyChanged);
}

void GarageInterface::UnwatchMoney()
{
    if (!moneyWatched)
        return;
    moneyWatched = false;
    onMoneyChanged.Remove(this, &GarageInterface::BuyPlanesInterface_onMoneyChanged);
}

// UnwatchMoney covers a screen destroyed while the shop is still open, when PopupWasClosed has not
// run.
void GarageInterface::OnDestroy()
{
    GenericInterfaceController::OnDestroy();
    UnwatchMoney();
    onCanWatchRewardedVideo.Remove(this, &GarageInterface::DailyRewardPopup_onCanWatchRewardedVideo);
    onSeasonalEventDone.Remove(this, &GarageInterface::SeasonalEventExpired);
}

void GarageInterface::Tap()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void GarageInterface::OpenPopup(const std::string& name)
{
    if (auto* loader = assetsLoader())
        loader->Load(name, this);
}

// Shared by the fly and back buttons and by the SOS popup. The garage is disabled even when there
// is no loader.
void GarageInterface::LoadFlight()
{
    if (auto* loader = assetsLoader())
        loader->Load(ToString(GUIInterfaceNames::InGameInterface), LoadingType::Interface);
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->DisableGarage();
}

void GarageInterface::FacebookShareSuccess()
{
    Log::Info("SHARE CU SUCCESS");
    if (GameStatusTracker* status = gameStatus())
        status->SetShareOnFacebook(true);
}

// Buttons are told apart by their object names, so renaming one in the scene requires the same
// change here. A name that matches no branch does nothing, and neither does a null button.
void GarageInterface::PerformClickActions(Object* button, int)
{
    if (!button)
        return;
    const std::string& name = button->name();
    AssetsLoaderManager* loader = assetsLoader();
    auto& adverts = online::AdvertsClient::Instance();
    if (name == "SeasonalEvent") {
        OpenPopup(ToString(PopupNames::SpecialMissiosPopup));
    } else if (name == "PhotoButton") {
        // Awake shows the banner, so the branches that go to the in-game interface hide it first.
        // This one starts picture taking and, unlike LoadFlight, does not disable the garage.
        adverts.HideBanner();
        Tap();
        AssetsLoaderManager::stopAnimation = true;
        if (loader)
            loader->Load(ToString(GUIInterfaceNames::InGameInterface), LoadingType::Interface);
        if (LevelManager* level = LevelManager::InstanceOrNull())
            level->StartTakingPicture();
    } else if (name == "FacebookButton") {
        Tap();
        // Sharing may finish after the screen is gone; the handle then yields null and the share
        // is not recorded.
        Handle<GarageInterface> self = this;
        FbFunctions::Instance(world())->ShareOnFacebook([self] {
            if (GarageInterface* g = self.Get())
                g->FacebookShareSuccess();
        });
    } else if (name == "GooglePlusButton") {
        Tap();
        const GameConfig& config = GameConfig::Current();
        Application::OpenURL(config.secondSocialShare + config.storePage);
    } else if (name == "SubscribeButton") {
        Tap();
        OpenPopup(ToString(PopupNames::SubscribePopup));
    } else if (name == "WatchVideoButton") {
        Tap();
        OpenPopup(ToString(PopupNames::DailyRewardPopup));
    } else if (name == "BackButton" || name == "FlyButton") {
        adverts.HideBanner();
        Tap();
        LoadFlight();
    } else if (name == "CreditsButton" || name == "CoinsButton" || name == "ChristmasButton") {
        Tap();
        OpenPopup(ToString(PopupNames::DollarsShopPopup));
        // Keeps the player figures current while purchases are made in the open shop;
        // PopupWasClosed ends the watch.
        WatchMoney();
    } else if (name == "MainMenuButton") {
        Tap();
        if (auto* sound = soundLoader())
            sound->StopFxSounds();
        if (loader)
            loader->Load(ToString(SceneNames::TitleScreen),
                         ToString(GUIInterfaceNames::TitleScreenInterface));
    } else if (name == "SosButton") {
        Tap();
        OpenPopup(ToString(PopupNames::SOSPopup));
    } else if (name == "ProgressButton") {
        Tap();
        OpenPopup(ToString(PopupNames::StatisticsPopup));
    } else if (name == "ChangePlaneButton") {
        Tap();
        if (loader)
            loader->Load(ToString(GUIInterfaceNames::BuyPlanesInterface), LoadingType::Interface,
                         InterfaceLoadingType::UseInterfaceAnimation);
    } else if (name == "CustomizeButton") {
        Tap();
        if (loader)
            loader->Load(ToString(GUIInterfaceNames::CustomizeInterface), LoadingType::Interface,
                         InterfaceLoadingType::UseInterfaceAnimation);
    } else if (name == "MapButton") {
        Tap();
        OpenPopup(ToString(PopupNames::MapPopup));
    } else if (name == "ARButton") {
        Log::Info("AR");
        // Set before the load, so that the value is in place when the AR interface starts.
        ARInterface::startLocation = StartLocation::Game;
        if (auto* analytics = AnalyticsManager::Get(world()))
            analytics->NewDesignEvent("AugmentedReality:Garage");
        if (loader)
            loader->Load(ToString(SceneNames::ARScene), ToString(GUIInterfaceNames::ARInterface));
    }
}

} // namespace vt
