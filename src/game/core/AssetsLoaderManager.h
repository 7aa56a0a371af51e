#pragma once
// Every change of scene, screen (interface) or popup goes through the loader. It covers the change
// with a loading screen that fades in and out, or with the old screen's hide animation; destroys
// the old screen and popup; loads the scene; creates the new screen from "Interfaces/" + name;
// hands control to the new screen at the middle of the transition and reports the end of its
// show animation. Popups come from "Popups/" + name, are placed on the popup canvas and either
// tell their parent screen or chain on a back stack.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Event.h"
#include "game/core/LoaderNames.h"
#include "game/core/Singleton.h"

namespace vt {

namespace ui {
class CanvasGroup;
}
class GenericInterfaceController;
class GenericPopup;

/// Runs the cover of a change: the loading screen, or the hide animation of the old screen.
class LoadingAnimationManager : public Component {
public:
    static inline Event<> onPositiveTransitionDone;
    static inline Event<> onNegativeTransitionDone;
    static void TriggerPositiveTransitionDoneEvent()
    {
        if (onPositiveTransitionDone.HasHandlers())
            onPositiveTransitionDone.Invoke();
    }
    static void TriggerNegativeTransitionDoneEvent()
    {
        if (onNegativeTransitionDone.HasHandlers())
            onNegativeTransitionDone.Invoke();
    }

    void StartInterfaceTransition(Object* screenToHide, InterfaceLoadingType option,
                                  const std::string& loadingPrefab = "LoadingPrefab");
    void ContinueInterfaceTransition();
    bool Covering() const { return covering; }

    Handle<Object> loadingPrefab;
    Handle<Animator> interfaceAnimator;
    float timeForTween = 0.2f;
    Vec3 topPosition{0, 0, 0};
    bool useAnimation = false;
    std::string graphicForLoad;
    Handle<ui::CanvasGroup> popupCanvasGroup;

private:
    void HideAnimationDone(const AnimatorStateInfo& state);
    void Finish();
    bool covering = false;
};

class AssetsLoaderManager : public Singleton<AssetsLoaderManager> {
public:
    static inline Event<> onMiddleTransitionReached;
    static inline Event<> onInterfaceWasLoaded;
    static inline Event<const std::string&> onPopupWasClosed;
    static void TriggerMiddleTransitionReachedEvent();
    static void TriggerInterfaceWasLoadedEvent();
    /// Forgets the current popup and empties the back stack, then raises onPopupWasClosed.
    static void TriggerPopupWasClosedEvent(const std::string& popupName);

    static inline Handle<Object> currentPopup;
    static inline std::vector<std::string> previosPopup;
    static inline bool stopAnimation = false;

    /// Changes the scene and creates a screen in it.
    void Load(const std::string& sceneName, const std::string& interfaceName,
              InterfaceLoadingType option = InterfaceLoadingType::UseLoadingScreen);
    /// With Interface, changes the screen within the scene; with Scene, changes the scene only.
    void Load(const std::string& whatToLoad, LoadingType type,
              InterfaceLoadingType option = InterfaceLoadingType::UseLoadingScreen);
    /// Opens a popup; `parent` is the screen that owns it, or null.
    void Load(const std::string& popupName, GenericInterfaceController* parent);
    void Load(PopupNames popup, GenericInterfaceController* parent) { Load(ToString(popup), parent); }

    void ContinueInterfaceTransition();
    Object* GetCurrentInterface() const { return currentInterface.Get(); }
    void SetCurrentInterface(Object* screen) { currentInterface = screen; }
    Object* CurrentPopUp() const { return currentPopup.Get(); }
    void RemoveParentPopup(const std::string& name);

    Transform* InterfaceCanvas();
    Transform* PopupCanvas();
    LoadingAnimationManager* LoadingAnimation();
    /// A change is running, from its cover to onInterfaceWasLoaded.
    bool Busy() const { return changing; }

    void OnDestroy() override;

private:
    void Covered();
    void SceneLoaded(const std::string& scene);
    void CreateScreen();
    void Uncovered();
    void ShowAnimationDone(const AnimatorStateInfo& state);
    void Finish();
    void LoadPopup(const std::string& name, GenericPopup* previous);
    void PlacePopup(Object* popup, const std::string& name);
    void Unsubscribe();

    Handle<Object> interfaceCanvas;
    Handle<Object> popupCanvas;
    Handle<LoadingAnimationManager> loadingAnimation;
    Handle<Object> currentInterface;
    std::string sceneToLoad;
    std::string interfaceToLoad;
    bool loadInterfaceInNewScene = false;
    bool changing = false;
    bool sceneChange = false;
    std::string queuedScene, queuedInterface;
    InterfaceLoadingType queuedOption = InterfaceLoadingType::UseLoadingScreen;
    LoadingType queuedType = LoadingType::Scene;
    bool hasQueued = false;
};

} // namespace vt
