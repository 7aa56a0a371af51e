#pragma once
// The popups of the first flight and of the in-flight menu that choose how the aircraft is
// flown: the control type (with the hidden tutorial skip), the steering scheme, the neutral tilt,
// and the in-game menu's choice of any input scheme.
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"

namespace vt {

class TutorialSimulationPopup : public GenericPopup {
public:
    Handle<ui::Text> titleText;
    Handle<ui::Text> normal;
    Handle<ui::Text> simulation;
    int nrOfClicks = 0;
    /// The click that skips every tutorial until the game is restarted.
    static constexpr int kSkipClicks = 6;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    /// Quick taps come as double clicks; each still counts towards the skip.
    void PerformDoubleClickActionsPopup(Object* button, int id) override;
};

class TutorialControlSelect : public GenericPopup {
public:
    Handle<ui::Text> titleText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    /// However it closes, it first reports the chosen scheme.
    void ClosePopup(bool enableInterface = true,
                    std::function<void()> actionWhenPopupCloses = nullptr) override;

private:
    bool reported = false;
};

class CalibrateTiltPopup : public GenericPopup {
public:
    Handle<ui::Text> mainText;
    Handle<ui::Text> secondText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class InGameMenuPopup : public GenericPopup {
public:
    void PerformClickActionsPopup(Object* button, int id) override;
    /// Every second call shows an interstitial advert when one is available.
    void ShowAds();
};

} // namespace vt
