#pragma once
// The base of every popup: a darkening backdrop, an opening animation after which the popup takes
// input, open, close and tap sounds, a closing animation after which it destroys itself, and the
// close report that gives the popup's screen its input back. Clicks reach it through the button
// hub and go to its own handler, which decides by the clicked object's name.
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"

namespace vt {

namespace ui {
class CanvasGroup;
}
class AssetsLoaderManager;
class SoundLoaderManager;
class GameStatusTracker;
class SettingsManager;
class GenericInterfaceController;

class GenericPopup : public Component {
public:
    void Start() override; // the opening sequence
    void OnDestroy() override;

    virtual void LoadingAnimationDone(const AnimatorStateInfo& state);
    virtual void UpdateAlpha(float alpha);
    virtual void EnablePopup();
    virtual void DisablePopup();
    virtual void PerformClickActionsPopup(Object* button, int id);
    virtual void PerformDoubleClickActionsPopup(Object* button, int id);
    /// Starts the closing sequence; `action` runs once when the popup is destroyed.
    virtual void ClosePopup(bool enableInterface = true,
                            std::function<void()> actionWhenPopupCloses = nullptr);
    virtual void OpenPopupSound();
    virtual void ClosePopupSound();
    virtual void TapButtonSound();
    virtual void DestroyPopup();
    virtual void BackButtonPresssed();

    void SetParent(GenericInterfaceController* screen);
    GenericInterfaceController* Parent() const { return parent.Get(); }
    void ClickActionsPopup(Object* button, int id, int count);
    void EndAnimationDone(const AnimatorStateInfo& state);
    void PerformBackButtonAction();

    bool ButtonsAreEnabled() const { return buttonsAreEnabled; }
    float BackdropAlpha() const;

    float timeForTween = 0.5f;

protected:
    AssetsLoaderManager* assetsLoader();
    SoundLoaderManager* soundLoader();
    GameStatusTracker* gameStatus();
    SettingsManager* settingsManager();

    bool backButtonPressed = false;
    bool buttonsAreEnabled = false;
    bool enableInterface = false;
    bool closeSoundHasPlay = false;
    Handle<ui::CanvasGroup> canvasGroup;
    Handle<ui::CanvasGroup> popupCanvasGroup;
    Handle<Object> PopupBg;

private:
    std::function<void()> actionOnDestroy;
    Handle<GenericInterfaceController> parent;
    bool destroying = false;
};

} // namespace vt
