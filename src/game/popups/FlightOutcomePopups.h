#pragma once
// The popups that close a flight or rescue it. LevelCompletePopup pays a finished mission
// (dollars, coins, experience), counts it, clears it and saves; a rewarded video can pay the
// dollars a second time. LevelFailedPopup follows a crash: it restarts at the current airport,
// or after a crash at the destination rescues the flight by a video or lands it by autoland for
// coins. SOSPopup, from the garage, brings a stranded aircraft back for dollars.
//
// The back key on the first two does what their "ContinueButton" does: the flight controller's
// level flag must be cleared, or no later mission could end.
#include <string>

#include "engine/scene/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/popups/PrizePopup.h"

namespace vt {

struct AirportSettings;

class LevelCompletePopup : public PrizePopup {
public:
    static constexpr int kMinCoins = 20, kMaxCoins = 39; // inclusive
    static constexpr double kVoiceDelay = 2;             // seconds

    Handle<ui::Button> videoRewardButton;

    void Start() override;
    void OnDestroy() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void OpenPopupSound() override;
    void BackButtonPresssed() override;

    /// The video's end: pays the dollars once more when it was watched to the end, once.
    void VideoRewardWasSeen(bool watchedToEnd);
    /// The achievements that the career's counters have reached.
    void CheckForAchievements();

private:
    void Continue();
    Routine YouWinVoice();
};

class LevelFailedPopup : public GenericPopup {
public:
    Handle<ui::Text> jobFailedText, rescueText, continueText;
    Handle<ui::Button> rescueButton, autolandingButton;
    Handle<ui::Text> autolandingText, prizeText;
    Handle<ui::Text> reasonText;  // what ended the flight
    Handle<ui::Text> waysOutText; // why a way out is greyed, or what it needs
    bool autolanding = false;
    int prize = 50; // coins, the price of an autoland

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    void ClosePopup(bool enableInterface = true,
                    std::function<void()> actionWhenPopupCloses = nullptr) override;
    void OpenPopupSound() override;
    void BackButtonPresssed() override;

private:
    void Continue();
    void ResumeInPlace();
};

class SOSPopup : public GenericPopup {
public:
    Handle<ui::Text> rescueText, cancelText, rescueValueText;
    int rescueCost = 10000; // dollars

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

/// The current airport's entry of the airport list, found again (the flight's list, else the
/// resource), and whether its start position is in the scene now.
bool CurrentAirportIsLoaded(World& world, const std::string& currentAirport);

} // namespace vt
