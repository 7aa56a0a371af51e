#pragma once
// The base of every full-screen interface (a screen). It ties the screen to the loader's change:
// a new screen waits for the middle of the change, asks the loader to go on, waits until its show
// animation has ended and only then takes input. It turns the screen's input off while one of its
// popups is open, and turns the hub's clicks and back key into the screen's own handlers, which
// decide by the clicked object's name.
#include <string>

#include "engine/scene/Component.h"

namespace vt {

namespace ui {
class CanvasGroup;
}
class AssetsLoaderManager;
class SoundLoaderManager;
class GameStatusTracker;
class GenericPopup;

class GenericInterfaceController : public Component {
public:
    void Awake() override; // the creation hook
    void OnDestroy() override;

    virtual void ListenForMiddleTransitionReachedEvent();
    virtual void ContinueTransition();
    virtual void ListenForInterfaceWasLoadedEvent();
    virtual void AllWasLoaded();
    virtual void EnableButtons();
    virtual void DisableButtons();
    virtual void PopupIsActive(GenericPopup* popupScript);
    virtual void PopupWasClosed(const std::string& name);
    virtual void PerformClickActions(Object* button, int id);
    virtual void PerformDoubleClickActions(Object* button, int id);
    virtual void BackButtonPresssed();

    void ClickActions(Object* button, int id, int count);
    void PerformBackButtonAction();

    bool ButtonsAreEnabled() const { return buttonsAreEnabled; }
    /// One of the screen's popups is open.
    bool PopupIsUp() const { return popUpIsActive; }

protected:
    AssetsLoaderManager* assetsLoader();
    SoundLoaderManager* soundLoader();
    GameStatusTracker* gameStatus();
    ui::CanvasGroup* ParentCanvasGroup();

    bool buttonsAreEnabled = false;
    bool popUpIsActive = false;
    bool backButtonPressed = false;

private:
    Handle<AssetsLoaderManager> loaderCache;
    Handle<SoundLoaderManager> soundCache;
    Handle<GameStatusTracker> statusCache;
    Handle<ui::CanvasGroup> parentCanvasGroup;
};

} // namespace vt
