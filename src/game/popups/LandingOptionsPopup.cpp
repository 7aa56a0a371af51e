/*
 * Shows the weather at the destination and hands the player's choice to the level. Start fills the
 * labels from the checkpoint's wind and passes that wind to the plane's engine; a tap then sets
 * the landing type and closes the popup. The video choice takes a detour: the popup is disabled
 * while the advert plays, and VideoComplete either runs Autoland or enables it again. DestroyPopup
 * reads the landing type back from the level, so the type has to be set before the popup closes.
 */
#include "game/popups/LandingOptionsPopup.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/services/AnalyticsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {

void Interactable(Handle<MyButton>& button, bool on)
{
    if (MyButton* b = button.Get())
        b->SetInteractable(on);
}
/// The landing wind's volume per unit of wind speed.
constexpr float kWindVolumePerSpeed = 0.01f;

} // namespace

// Expects a magnitude, not a signed speed: -80 would come out as Light, which is why Start passes
// std::abs through GetWindIndicator.
PrecipitationLevel LandingOptionsPopup::WindStrength(int windSpeed)
{
    if (windSpeed < kMediumWind)
        return PrecipitationLevel::Light;
    if (windSpeed < kHeavyWind)
        return PrecipitationLevel::Medium;
    return PrecipitationLevel::Heavy;
}

std::shared_ptr<ui::Sprite> LandingOptionsPopup::GetWindIndicator(int windSpeed) const
{
    PrecipitationLevel want = WindStrength(windSpeed);
    for (const WindIndicator& w : windIndicator)
        if (w.windIntensity == want)
            return w.sprite;
    return nullptr;
}

std::string LandingOptionsPopup::PressureText(int mmHg)
{
    return fmt::format("{} {}", GeneralFunctions::GetAtmosphericPressure(mmHg),
                       GeneralFunctions::GetAtmosphericPressureUnit());
}

void LandingOptionsPopup::Start()
{
    GenericPopup::Start();
    if (Object* h = hand.Get())
        h->SetActive(false);
    Show(titleText, T(TextIds::LandingOptions));
    for (LandingOption* o : {&autopilotOptionVideo, &autopilotOptionCoin, &guidedOption, &noHelpOption})
        Show(o->landText, T(TextIds::Land));
    Show(autopilotOptionVideo.titleText, T(TextIds::Autolanding));
    Show(autopilotOptionCoin.titleText, T(TextIds::Autolanding));
    Show(guidedOption.titleText, T(TextIds::Path));
    Show(noHelpOption.titleText, T(TextIds::Pilot));
    Show(autopilotOptionCoin.prizeText, "x" + std::to_string(prize));
    Show(guidedOption.prizeText, "+" + std::to_string(XPManager::landingWithHelpXP) + " XP");
    Show(noHelpOption.prizeText, "+" + std::to_string(XPManager::landingWithoutHelpXP) + " XP");
    // The range leaves out its upper bound, so the + 1 lets 769 come up. The pressure is drawn for
    // this label and goes nowhere else.
    Show(atmosphericPressureText, PressureText(Random::Range(kMinPressure, kMaxPressure + 1)));

    LevelManager* level = LevelManager::InstanceOrNull();
    if (level && level->GetGameTimeManager())
        Show(hourText, level->GetGameTimeManager()->GetTimeOfTheDay());
    GameStatusTracker* status = gameStatus();
    int windSpeed = status ? status->GetCheckpointInformation().windSpeed : 0;
    int windAngle = status ? status->GetCheckpointInformation().windAngle : 0;
    // The unit comes with its own leading space.
    Show(windSpeedText,
         std::to_string(GeneralFunctions::GetSpeed(std::abs(windSpeed))) + GeneralFunctions::GetSpeedUnit());
    // An angle of 0 or less uses the right arrow, a positive one the left. Without a status both
    // wind values are 0, which shows the right arrow with the Light picture.
    ui::Image* shown = windAngle <= 0 ? windRightIndicatorImage.Get() : windLeftIndicatorImage.Get();
    ui::Image* hidden = windAngle <= 0 ? windLeftIndicatorImage.Get() : windRightIndicatorImage.Get();
    if (hidden)
        hidden->object().SetActive(false);
    if (shown) {
        shown->object().SetActive(true);
        shown->sprite = GetWindIndicator(std::abs(windSpeed));
        shown->transform().SetLocalRotation(Q::Euler(0, 0, windAngle));
    }
    if (level) {
        // The engine gets the speed with its sign, unlike the label and the arrow, which show its
        // magnitude.
        if (Object* plane = level->planeObject.Get())
            if (auto* engine = plane->GetComponent<PlaneEngine>())
                engine->SetWindSpeed(windSpeed, float(windAngle));
        level->SetAutolandingManager();
        level->ChangeToManualTimeScale(false);
    }
    if (!online::AdvertsClient::Instance().RewardedVideoAvailable())
        Interactable(autopilot2, false);
}

void LandingOptionsPopup::EnablePopup()
{
    GenericPopup::EnablePopup();
    GameStatusTracker* status = gameStatus();
    if (!status || !status->CanShow(ShowOneTime::TutorialGuidedLand))
        return;
    if (Object* h = hand.Get()) {
        h->SetActive(true);
        if (auto* animator = h->GetComponent<Animator>())
            animator->SetTrigger("Button");
    }
    Interactable(autopilot, false);
    Interactable(pilot, false);
    Interactable(autopilot2, false);
    // Marked as soon as the hint is up, without waiting for a choice, so enabling the popup again
    // doesn't repeat it.
    status->MarkAsSeen(ShowOneTime::TutorialGuidedLand);
}

void LandingOptionsPopup::OpenPopupSound()
{
    if (auto* sound = soundLoader())
        sound->AddFxSound(SoundNames::LandingPopup, false);
}

void LandingOptionsPopup::Choose(LandingType type)
{
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->SetLandingTypeProperty(type);
}

void LandingOptionsPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button) {
        const std::string& name = button->name();
        LevelManager* level = LevelManager::InstanceOrNull();
        GameStatusTracker* status = gameStatus();
        if (name == "AutopilotButtonVideo") {
            // Taken out of use before the advert starts, so that no second choice is made while it
            // plays; VideoComplete restores it after an unfinished video.
            DisablePopup();
            if (auto* analytics = AnalyticsManager::Get(world()))
                analytics->NewDesignEvent("VideoWatched:Autoland");
            // The callback can come after the popup is gone. The handle then yields null and the
            // result is dropped, where a raw this would dangle.
            Handle<LandingOptionsPopup> self = this;
            online::AdvertsClient::Instance().ShowRewardedVideo([self](bool watched) {
                if (auto* popup = self.Get())
                    popup->VideoComplete(watched);
            });
        } else if (name == "AutopilotButtonCoins" && status) {
            // With 20 coins and a price of 20 the autoland is bought and 0 remain; with 19 the
            // shop opens and this popup stays open for another choice.
            if (status->TotalCoins() < prize) {
                if (auto* loader = assetsLoader())
                    loader->Load(PopupNames::DollarsShopPopup, nullptr);
            } else {
                Choose(LandingType::Autoland);
                if (level)
                    level->AutoLanding();
                status->SetTotalCoins(int64_t(status->TotalCoins()) - prize);
                status->SaveGameStatus(false);
                ClosePopup(true);
            }
        } else if (name == "GuidedButton") {
            Choose(LandingType::Guided);
            if (level)
                level->ActivateHelp();
            ClosePopup(true);
        } else if (name == "NoHelpButton") {
            Choose(LandingType::NoHelp);
            ClosePopup(true);
        }
    }
    // Any tap ends the pointing.
    if (Object* h = hand.Get()) {
        world().Destroy(h);
        hand = nullptr;
    }
}

void LandingOptionsPopup::VideoComplete(bool complete)
{
    if (complete)
        StartRoutine("Autoland", Autoland());
    else
        EnablePopup();
}

// Does what the coin branch does, without the payment, one frame after the advert's callback. The
// type is set before ClosePopup because DestroyPopup tests it.
Routine LandingOptionsPopup::Autoland()
{
    co_await NextFrame();
    Choose(LandingType::Autoland);
    if (LevelManager* level = LevelManager::InstanceOrNull())
        level->AutoLanding();
    ClosePopup(true);
}

// followedUp lets the follow-up run once however often this is called. An autoland gets none of
// it; for the other landings the seat belt and the landing sounds wait until the circles tutorial
// is no longer due, while the wind plays either way.
void LandingOptionsPopup::DestroyPopup()
{
    if (followedUp)
        return;
    followedUp = true;
    Handle<LandingOptionsPopup> self = this;
    GenericPopup::DestroyPopup();
    // The base call may have destroyed this object, and the code below uses its members, so the
    // handle is asked first.
    if (!self)
        return;
    LevelManager* level = LevelManager::InstanceOrNull();
    if (!level || level->LandingTypeProperty() == LandingType::Autoland)
        return;
    GameStatusTracker* status = gameStatus();
    if (status && !status->CanShow(ShowOneTime::TutorialFollowCircles)) {
        level->PutYourSeatBelt();
        level->StartLandingSounds();
    }
    int windSpeed = status ? std::abs(status->GetCheckpointInformation().windSpeed) : 0;
    // A wind of 26 plays at 26 * 0.01 = 0.26, one of 80 at 0.8. Without a status the speed is 0
    // and nothing is heard.
    if (windSpeed >= kLandingWindFrom)
        if (auto* effects = SoundsEffects::InstanceOrNull())
            effects->PlaySound(SoundEffectType::LandingWind, float(windSpeed) * kWindVolumePerSpeed);
}

} // namespace vt
