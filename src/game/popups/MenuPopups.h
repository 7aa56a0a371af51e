#pragma once
// The small popups of the title screen and the flight's pause: confirming a new career, the
// cross-promotion picture, leaving the game, rating it, the maker's pages, and the pause shown
// while a tutorial step runs.
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"

namespace vt {

class AreYouSurePopup : public GenericPopup {
public:
    Handle<ui::Text> mainText;
    Handle<ui::Text> yesText;
    Handle<ui::Text> noText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class CrossPromoPopup : public GenericPopup {
public:
    Handle<ui::Image> bg;
    /// The counter at which the title screen stops offering the picture.
    static constexpr int kDone = 4;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    /// However it closes, it first saves the progress.
    void ClosePopup(bool enableInterface = true,
                    std::function<void()> actionWhenPopupCloses = nullptr) override;
};

class ExitPopup : public GenericPopup {
public:
    Handle<ui::Text> titleText;
    Handle<ui::Text> takeALookText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class RatePopup : public GenericPopup {
public:
    Handle<ui::Text> rateText;
    Handle<ui::Text> awesomeText;
    Handle<ui::Text> needsWorkText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class AboutPopup : public GenericPopup {
public:
    Handle<ui::Text> youtubeText;
    Handle<ui::Text> privacyPolicyText;
    Handle<ui::Text> kelmarTextText;

    void Start() override;
    void PerformClickActionsPopup(Object* button, int id) override;
};

class TutorialPausePopup : public GenericPopup {
public:
    void PerformClickActionsPopup(Object* button, int id) override;
};

} // namespace vt
