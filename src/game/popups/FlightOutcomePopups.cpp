/*
 * Handles what follows a flight: a finished mission is paid and recorded, a crash offers a
 * restart, a rescue or an automatic landing, and a separate popup sells a rescue for dollars. All
 * of them work on shared state, namely the tracker's money, mission and loading option and the
 * level's flight flags, so the order of reading, paying and clearing matters. A restart or a
 * bought rescue goes on in place when the current airport already stands in the scene; otherwise
 * the game scene is loaded.
 */
#include "game/popups/FlightOutcomePopups.h"

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/popups/StatisticsPopup.h"
#include "game/services/AchievementsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FbFunctions.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {

std::string N0(long long value)
{
    return StatisticsPopup::WithSeparators(value);
}
void Interactable(Handle<ui::Button>& button, bool on)
{
    // An empty handle is skipped, so callers need not check that the button exists.
    if (ui::Button* b = button.Get())
        b->SetInteractable(on);
}
void DesignEvent(World& world, const std::string& text)
{
    if (auto* analytics = AnalyticsManager::Get(world))
        analytics->NewDesignEvent(text);
}
void Interstitial()
{
    online::AdvertsClient::Instance().ShowInterstitial(nullptr);
}
void LoadCareerFlight(AssetsLoaderManager* loader)
{
    if (loader)
        loader->Load(ToString(SceneNames::Game), ToString(GUIInterfaceNames::InGameInterface));
}
/// Whether the aircraft's body is there, and its flight model.
PlaneEngine* Plane(LevelManager* level)
{
    Object* plane = level ? level->planeObject.Get() : nullptr;
    return plane ? plane->GetComponent<PlaneEngine>() : nullptr;
}
/// Clears the mission as a finished or lost flight does: no destination, prize, distance or wind.
void ClearMission(GameStatusTracker& status, LevelManager* level)
{
    // Without a level the landing type and the help are left out, but the tracker's mission is
    // still cleared.
    if (level) {
        level->SetLandingTypeProperty(LandingType::None);
        level->DeactivateHelp();
    }
    status.SaveMission(false, "", 0, 0, 0, 0);
}

} // namespace

// Tells whether an airport is in the scene by looking for an object whose name is built from the
// airport's settings. Prefab "P" and name "N" give "StartPosition(Clone)_P_N". The match is by
// name alone, so changing either side of it makes restarts load the scene instead of resuming in
// place.
bool CurrentAirportIsLoaded(World& world, const std::string& currentAirport)
{
    AirportProperties list;
    if (LevelManager* level = LevelManager::InstanceOrNull())
        list = level->airportProperties;
    // With no level, or one whose list is empty, the list comes from the resource instead.
    if (list.airportList.empty())
        if (auto loaded = Resources::Load<AirportProperties>("AirportsProperties"))
            list = *loaded;
    const AirportSettings* airport = list.Find(currentAirport);
    // An airport that is not in the list counts as not loaded, which sends the callers to a scene
    // load.
    if (!airport)
        return false;
    return world.Find("StartPosition(Clone)_" + airport->airportPrefab + "_" + airport->airportName) !=
           nullptr;
}

// ---- mission complete ----

void LevelCompletePopup::Start()
{
    GenericPopup::Start();
    ShowCaptions();

    GameStatusTracker* status = gameStatus();
    LevelManager* level = LevelManager::InstanceOrNull();
    if (!status)
        return;
    // The prize and the landing type are taken now, because ClearMission further down resets both.
    missionSoftCurrencyPrize = status->GetCurrentMissionPrize();
    missionHardCurrencyPrize = Random::Range(kMinCoins, kMaxCoins + 1);
    LandingType landing = level ? level->LandingTypeProperty() : LandingType::None;
    // Noon stands in when there is no level or no time manager to ask.
    double hour = level && level->GetGameTimeManager() ? level->GetGameTimeManager()->GetHourOfDay() : 12;
    if (XPManager* experience = XPManager::InstanceOrNull())
        missionXPPrize = experience->CompletedMissionXP(landing, hour);

    PayPrize(*status);
    // The totals go up before CheckForAchievements reads them, so this mission counts: with 9 jobs
    // done before it, the check sees 10. The distance must also be added before ClearMission
    // zeroes it.
    status->SetJobsDone(int64_t(status->JobsDone()) + 1);
    status->SetMissionCompleted(status->MissionCompleted() + 1);
    status->SetFlewDistance(status->FlewDistance() + float(status->GetCurrentMissionDistance()));

    ShowPrize();

    // Comes before SaveCheckpoint, so the checkpoint is taken with the mission already over.
    ClearMission(*status, level);
    if (level) {
        level->haveSpeedFactor = status->GetCheckpointInformation().haveSpeedFactor;
        level->ChangeToManualTimeScale(false);
        level->SaveCheckpoint();
    }
    // The prize is paid: it goes to disk now, whatever follows.
    status->SaveGameStatus(false);
    // ClearMission resets the wind on the tracker; the aircraft in the scene has to be told
    // separately.
    if (PlaneEngine* plane = Plane(level))
        plane->SetWindSpeed(0, 0);

    if (!online::AdvertsClient::Instance().RewardedVideoAvailable())
        Interactable(videoRewardButton, false);
    CheckForAchievements();
    StartRoutine("YouWinVoice", YouWinVoice());
}

void LevelCompletePopup::CheckForAchievements()
{
    GameStatusTracker* status = gameStatus();
    GameManager* manager = GameManager::InstanceOrNull();
    AchievementsManager* achievements = manager ? manager->Achievements() : nullptr;
    // Either one missing means nothing is submitted; the popup carries on regardless.
    if (!status || !achievements)
        return;
    for (AchievementName name : MissionCompleteAchievements(status->JobsDone(), status->GetUserXPLevel(),
                                                            double(status->FlewDistance())))
        achievements->SumbitAchievement(name);
}

Routine LevelCompletePopup::YouWinVoice()
{
    double elapsed = 0;
    // Sums frame times and yields between them, so the voice starts on the first frame where the
    // sum reaches the delay, without holding up the game.
    while (elapsed < kVoiceDelay) {
        co_await NextFrame();
        elapsed += world().time.deltaTime;
    }
    if (auto* sound = soundLoader())
        sound->AddFxSound(Random::Range(1, 3) == 1 ? SoundNames::MissionCompleteVoice1
                                                   : SoundNames::MissionCompleteVoice2,
                          false);
}

void LevelCompletePopup::OpenPopupSound()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::WinSound, false);
}

void LevelCompletePopup::Continue()
{
    ClosePopup(true);
    // The continue button and the back button both end here, so levelComplete is lowered whichever
    // is used.
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->levelComplete = false;
}

void LevelCompletePopup::BackButtonPresssed()
{
    Continue();
}

void LevelCompletePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    if (name == "ContinueButton") {
        Continue();
    } else if (name == "RewardVideoButton") {
        // Disabled before the video is requested, so a second press cannot ask for another reward.
        Interactable(videoRewardButton, false);
        DesignEvent(world(), "VideoWatched:LevelComplete");
        // The callback holds a handle, not a bare pointer, because the popup may be gone by the
        // time the video ends.
        Handle<LevelCompletePopup> self = this;
        online::AdvertsClient::Instance().ShowRewardedVideo([self](bool watched) {
            if (auto* popup = self.Get())
                popup->VideoRewardWasSeen(watched);
        });
    } else if (name == "FacebookButton") {
        FbFunctions::Instance(world())->ShareOnFacebook([] {});
    } else if (name == "GooglePlusButton") {
        const GameConfig& config = GameConfig::Current();
        Application::OpenURL(config.secondSocialShare + config.storePage);
    }
}

void LevelCompletePopup::VideoRewardWasSeen(bool watchedToEnd)
{
    PayVideoReward(watchedToEnd);
}

void LevelCompletePopup::OnDestroy()
{
    GenericPopup::OnDestroy();
    // Tied to destruction, not to a button, so the advert does not depend on how the popup was
    // closed.
    Interstitial();
}

// ---- mission failed ----

void LevelFailedPopup::Start()
{
    GenericPopup::Start();
    Show(jobFailedText, T(TextIds::JobFailed) + " !");
    Show(rescueText, T(TextIds::Rescue));
    Show(continueText, T(TextIds::Restart));
    Show(autolandingText, T(TextIds::Autolanding));
    Show(prizeText, std::to_string(prize));
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // The only way a flight fails is a crash; where it happened decides the ways out, and the
    // player reads both here rather than guessing at greyed buttons.
    std::string reason, waysOut;
    // After a crash at the destination, rescue needs a video that is ready and autolanding costs
    // coins. The autolanding button stays enabled even with too few coins, because pressing it
    // then opens the shop.
    if (status->currentLoadingOption == LoadGameOptions::CrashedOnDestination) {
        const bool video = online::AdvertsClient::Instance().RewardedVideoAvailable();
        Interactable(rescueButton, video);
        reason = T(TextIds::CrashedAtDestination);
        if (!video)
            waysOut = T(TextIds::NoRescueVideo);
        // Both notes can apply at once, and a line break is put between them only when the first
        // is there.
        if (int64_t(status->TotalCoins()) < prize)
            waysOut += (waysOut.empty() ? "" : "\n") + T(TextIds::AutolandNeedsCoins);
    } else {
        Interactable(rescueButton, false);
        Interactable(autolandingButton, false);
        reason = T(status->ActiveMission() ? TextIds::CrashedEnRoute : TextIds::Crashed);
        waysOut = T(TextIds::RescueAtDestinationOnly);
    }
    Show(reasonText, reason);
    Show(waysOutText, waysOut);
    // Clearing waits until the reason text has been chosen, since that depends on ActiveMission. A
    // crash at the destination keeps its mission, which a rescue or an autolanding can still
    // finish.
    if (status->currentLoadingOption == LoadGameOptions::CrashedAnywhere)
        ClearMission(*status, LevelManager::InstanceOrNull());
}

void LevelFailedPopup::OpenPopupSound()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::LooseSound, false);
}

void LevelFailedPopup::ResumeInPlace()
{
    // Used by the restart and by the video rescue. Continue resets the loading option and the
    // landing type before coming here; the rescue comes straight here and leaves both as they are.
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->ResetLevel(true);
    DisablePopup();
    ClosePopup(true);
}

void LevelFailedPopup::Continue()
{
    GameStatusTracker* status = gameStatus();
    LevelManager* level = LevelManager::InstanceOrNull();
    // Replaces the crash option before the path splits, so both the resume and the scene load
    // start from NewGame.
    if (status)
        status->currentLoadingOption = LoadGameOptions::NewGame;
    if (level) {
        level->SetLandingTypeProperty(LandingType::None);
        level->RepairPlane();
    }
    // Without a tracker the current airport is unknown, so the scene is loaded. The interstitial
    // belongs to the in-place restart alone.
    if (status && CurrentAirportIsLoaded(world(), status->GetCurrentAirport())) {
        ResumeInPlace();
        Interstitial();
    } else {
        DisablePopup();
        LoadCareerFlight(assetsLoader());
    }
}

void LevelFailedPopup::BackButtonPresssed()
{
    // Going back counts as a restart, so the crash is not left without an outcome.
    Continue();
}

void LevelFailedPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const std::string& name = button->name();
    GameStatusTracker* status = gameStatus();
    if (name == "ContinueButton") {
        Continue();
    } else if (name == "RescueRewardVideoButton") {
        DesignEvent(world(), "VideoWatched:Rescue");
        Handle<LevelFailedPopup> self = this;
        online::AdvertsClient::Instance().ShowRewardedVideo([self](bool watched) {
            // A video left early brings no rescue, and the popup is not closed here, so another
            // way out can be chosen.
            if (auto* popup = self.Get(); popup && watched)
                popup->ResumeInPlace();
        });
    } else if (name == "AutolandingRewardVideoButton") {
        if (!status)
            return;
        // Exactly the price is enough and leaves 0 coins. With fewer, the shop opens, nothing is
        // charged and the button has to be pressed again afterwards.
        if (status->TotalCoins() < prize) {
            if (auto* loader = assetsLoader())
                loader->Load(PopupNames::DollarsShopPopup, nullptr);
            return;
        }
        // The coins are taken and the status saved before the landing begins, so the payment is
        // recorded whatever happens in flight.
        status->SetTotalCoins(int64_t(status->TotalCoins()) - prize);
        status->SaveGameStatus(false);
        // Must be raised before ClosePopup, whose override reads it to start the landing.
        autolanding = true;
        ClosePopup(true);
    }
}

void LevelFailedPopup::ClosePopup(bool enable, std::function<void()> action)
{
    GenericPopup::ClosePopup(enable, std::move(action));
    // Restart and rescue close through here as well, with the flag still false, and go no further.
    if (!autolanding)
        return;
    if (LevelManager* level = LevelManager::InstanceOrNull()) {
        // The failure is lifted and the landing type set first, so AutoLanding starts with both in
        // place.
        level->levelFail = false;
        level->SetLandingTypeProperty(LandingType::Autoland);
        level->AutoLanding();
    }
}

// ---- the rescue from the garage ----

void SOSPopup::Start()
{
    GenericPopup::Start();
    Show(rescueText, T(TextIds::Rescue));
    Show(cancelText, T(TextIds::Cancel));
    Show(rescueValueText, N0(rescueCost));
}

void SOSPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    if (button->name() == "CancelButton") {
        ClosePopup(true);
        return;
    }
    if (button->name() != "RescueButton")
        return;
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    // The charge is made further down, so a player sent to the shop has paid nothing and the
    // aircraft is not yet repaired.
    if (status->TotalDollars() < rescueCost) {
        if (auto* loader = assetsLoader())
            loader->Load(PopupNames::DollarsShopPopup, nullptr);
        return;
    }
    LevelManager* level = LevelManager::InstanceOrNull();
    // The option, the repair and the charge come before the airport check, so both ways of going
    // on cost the same and start from the same state.
    status->currentLoadingOption = LoadGameOptions::NewGame;
    if (level)
        level->RepairPlane();
    status->SetTotalDollars(int64_t(status->TotalDollars()) - rescueCost);
    if (CurrentAirportIsLoaded(world(), status->GetCurrentAirport())) {
        // Raised only when the flight goes on in this scene; the other path loads the scene
        // instead.
        if (level)
            level->SOS = true;
        ClosePopup(true);
    } else {
        DisablePopup();
        LoadCareerFlight(assetsLoader());
    }
    // Reached only after a paid rescue, since cancelling, a missing tracker and a lack of dollars
    // return earlier.
    Interstitial();
}

} // namespace vt
