/*
 * Runs a change of scene or screen as a chain of events, one change at a time. Load starts the
 * cover, Covered replaces the scene or screen, and the middle event hands over to the new screen.
 * ContinueInterfaceTransition then lifts the cover, Uncovered plays the show animation if there is
 * one, and Finish reports the end and starts a queued request. The handlers for these steps are
 * added just before the step that raises their event and removed when it arrives. Popups take a
 * separate path that neither waits for a running change nor queues.
 */
#include "game/core/AssetsLoaderManager.h"

#include "engine/animation/Tweener.h"
#include "engine/io/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorManager.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/GenericPopup.h"

namespace vt {

namespace {
// A UI rectangle takes x and y as its anchored position first; the transform then gets the whole
// vector, z included.
void SetLocalPosition(Object& o, const Vec3& p)
{
    if (auto* rt = o.GetComponent<ui::RectTransform>())
        rt->SetAnchoredPosition(Vec2f(float(p.x), float(p.y)));
    o.transform.SetLocalPosition(p);
}

void SetInteractable(Object& o, bool value)
{
    if (auto* g = o.GetComponent<ui::CanvasGroup>())
        g->interactable = value;
}
} // namespace

// ---- the cover ----

void LoadingAnimationManager::StartInterfaceTransition(Object* screenToHide, InterfaceLoadingType option,
                                                       const std::string& prefab)
{
    covering = true;
    graphicForLoad = prefab;
    if (option == InterfaceLoadingType::UseInterfaceAnimation) {
        useAnimation = true;
        Animator* animator = screenToHide ? screenToHide->GetComponent<Animator>() : nullptr;
        // With nothing to animate, no state exit would ever arrive, so the cover is reported as
        // done at once, while the caller is still inside this function.
        if (!animator || !animator->HasState("HideInterfaceAnimation")) {
            TriggerPositiveTransitionDoneEvent();
            return;
        }
        interfaceAnimator = animator;
        // Listening starts before the trigger is set, so the end of the animation cannot be
        // missed.
        AnimatorManager::onDoneAnimation.Add(this, &LoadingAnimationManager::HideAnimationDone);
        animator->SetTrigger("Hide");
        return;
    }
    useAnimation = false;
    Transform* popupCanvasT = nullptr;
    if (Object* pc = world().Find("PopupCanvas"))
        popupCanvasT = &pc->transform;
    Object* cover = Resources::Instantiate("Loading/" + prefab);
    if (!cover) {
        // With no loading screen the change goes on uncovered.
        TriggerPositiveTransitionDoneEvent();
        return;
    }
    if (popupCanvasT) {
        // The cover keeps its local placement on the popup canvas and goes last among its
        // siblings, which draws it over the popups.
        cover->transform.SetParent(popupCanvasT, false);
        cover->transform.SetAsLastSibling();
    }
    SetLocalPosition(*cover, topPosition);
    loadingPrefab = cover;
    auto* group = cover->GetComponent<ui::CanvasGroup>();
    // The fade works through a canvas group, so a loading screen that has none is given one.
    if (!group)
        group = cover->AddComponent<ui::CanvasGroup>();
    popupCanvasGroup = group;
    group->alpha = 0;
    TweenOptions o;
    o.time = timeForTween;
    // Fades the cover in over timeForTween seconds. Only a value of exactly 1.0 reports the cover
    // as done, so the tween has to deliver its end value unrounded or the change would stall here.
    Tweener::Get().Value(cover, 0.0, 1.0, o, [this, cover](double v) {
        if (auto* g = popupCanvasGroup.Get())
            g->alpha = float(v);
        if (v == 1.0)
            TriggerPositiveTransitionDoneEvent();
        (void)cover;
    });
}

void LoadingAnimationManager::HideAnimationDone(const AnimatorStateInfo& state)
{
    // The event is shared by every animator that carries the behaviour, so exits from other states
    // arrive here too and must not end the wait.
    if (!state.IsName("HideInterfaceAnimation"))
        return;
    AnimatorManager::onDoneAnimation.Remove(this, &LoadingAnimationManager::HideAnimationDone);
    TriggerPositiveTransitionDoneEvent();
}

void LoadingAnimationManager::ContinueInterfaceTransition()
{
    // There is no cover to fade out when the old screen's animation was used or no loading screen
    // could be created.
    if (useAnimation || !loadingPrefab) {
        Finish();
        return;
    }
    TweenOptions o;
    o.time = timeForTween;
    Object* cover = loadingPrefab.Get();
    // The reverse of the fade in: alpha runs from 1 to 0, and exactly 0.0 ends the transition.
    Tweener::Get().Value(this, 1.0, 0.0, o, [this](double v) {
        if (auto* g = popupCanvasGroup.Get())
            g->alpha = float(v);
        if (v == 0.0)
            Finish();
    });
    (void)cover;
}

void LoadingAnimationManager::Finish()
{
    useAnimation = false;
    covering = false;
    AnimatorManager::onDoneAnimation.Remove(this, &LoadingAnimationManager::HideAnimationDone);
    TriggerNegativeTransitionDoneEvent();
    if (Object* cover = loadingPrefab.Get())
        world().Destroy(cover);
    loadingPrefab.Reset();
}

// ---- events ----

void AssetsLoaderManager::TriggerMiddleTransitionReachedEvent()
{
    if (onMiddleTransitionReached.HasHandlers())
        onMiddleTransitionReached.Invoke();
}

void AssetsLoaderManager::TriggerInterfaceWasLoadedEvent()
{
    if (onInterfaceWasLoaded.HasHandlers())
        onInterfaceWasLoaded.Invoke();
}

void AssetsLoaderManager::TriggerPopupWasClosedEvent(const std::string& popupName)
{
    // The popup and the back stack are cleared before the event, so a listener already sees no
    // open popup and may load a new one.
    currentPopup.Reset();
    previosPopup.clear();
    if (onPopupWasClosed.HasHandlers())
        onPopupWasClosed.Invoke(popupName);
}

// ---- cached objects ----

Transform* AssetsLoaderManager::InterfaceCanvas()
{
    // The canvas is looked up by name only while the handle is empty; null is returned when the
    // scene has no such object.
    if (!interfaceCanvas)
        interfaceCanvas = world().Find("InterfaceCanvas");
    return interfaceCanvas ? &interfaceCanvas->transform : nullptr;
}

Transform* AssetsLoaderManager::PopupCanvas()
{
    if (!popupCanvas)
        popupCanvas = world().Find("PopupCanvas");
    return popupCanvas ? &popupCanvas->transform : nullptr;
}

LoadingAnimationManager* AssetsLoaderManager::LoadingAnimation()
{
    // The cover's component sits on the loader's own object and is added on first use if it is not
    // there.
    if (!loadingAnimation) {
        loadingAnimation = object().GetComponent<LoadingAnimationManager>();
        if (!loadingAnimation)
            loadingAnimation = object().AddComponent<LoadingAnimationManager>();
    }
    return loadingAnimation.Get();
}

void AssetsLoaderManager::RemoveParentPopup(const std::string& name)
{
    std::erase(previosPopup, name);
}

// ---- scene and screen changes ----

void AssetsLoaderManager::Load(const std::string& sceneName, const std::string& interfaceName,
                               InterfaceLoadingType option)
{
    if (changing) {
        // One change at a time: the latest request runs when the current one has ended.
        hasQueued = true;
        queuedScene = sceneName;
        queuedInterface = interfaceName;
        queuedOption = option;
        queuedType = LoadingType::Scene;
        return;
    }
    changing = true;
    sceneChange = true;
    sceneToLoad = sceneName;
    interfaceToLoad = interfaceName;
    loadInterfaceInNewScene = true;
    // Added before the transition starts, because StartInterfaceTransition can raise the event
    // before it returns.
    LoadingAnimationManager::onPositiveTransitionDone.Add(this, &AssetsLoaderManager::Covered);
    LoadingAnimation()->StartInterfaceTransition(nullptr, option);
}

void AssetsLoaderManager::Load(const std::string& whatToLoad, LoadingType type, InterfaceLoadingType option)
{
    // Popups go through the overload that takes a parent; here the request is ignored.
    if (type == LoadingType::Popup)
        return;
    if (changing) {
        hasQueued = true;
        // The name that does not apply is emptied, not left over from an earlier request: Finish
        // tells a scene with a screen from a scene alone by whether queuedInterface is empty.
        queuedScene = type == LoadingType::Scene ? whatToLoad : "";
        queuedInterface = type == LoadingType::Interface ? whatToLoad : "";
        queuedOption = option;
        queuedType = type;
        return;
    }
    changing = true;
    if (type == LoadingType::Scene) {
        sceneChange = true;
        sceneToLoad = whatToLoad;
        interfaceToLoad.clear();
        loadInterfaceInNewScene = false;
        LoadingAnimationManager::onPositiveTransitionDone.Add(this, &AssetsLoaderManager::Covered);
        LoadingAnimation()->StartInterfaceTransition(nullptr, option);
    } else {
        sceneChange = false;
        interfaceToLoad = whatToLoad;
        LoadingAnimationManager::onPositiveTransitionDone.Add(this, &AssetsLoaderManager::Covered);
        // The current screen is passed along so that its hide animation can serve as the cover;
        // scene changes pass null and so have no animation to wait for.
        LoadingAnimation()->StartInterfaceTransition(currentInterface.Get(), option);
    }
}

void AssetsLoaderManager::Covered()
{
    // Removed at once, so the next change can add it again without being called twice.
    LoadingAnimationManager::onPositiveTransitionDone.Remove(this, &AssetsLoaderManager::Covered);
    if (!sceneChange) {
        CreateScreen();
        return;
    }
    // Popup and screen are destroyed immediately, before the scene is loaded, so neither is left
    // when the new one arrives.
    if (Object* p = currentPopup.Get())
        world().DestroyImmediate(p);
    if (Object* s = currentInterface.Get())
        world().DestroyImmediate(s);
    previosPopup.clear();
    currentPopup.Reset();
    world().sceneLoaded.Add(this, &AssetsLoaderManager::SceneLoaded);
    world().LoadScene(sceneToLoad);
}

void AssetsLoaderManager::SceneLoaded(const std::string&)
{
    world().sceneLoaded.Remove(this, &AssetsLoaderManager::SceneLoaded);
    // Both handles refer to canvases of the old scene; emptying them makes the next call look up
    // those of the new one.
    interfaceCanvas.Reset();
    popupCanvas.Reset();
    // The cover lives on the old scene's popup canvas: give it a place on the new one.
    if (auto* lam = LoadingAnimation())
        if (Object* cover = lam->loadingPrefab.Get())
            if (Transform* pc = PopupCanvas())
                cover->transform.SetParent(pc, false);
    if (loadInterfaceInNewScene) {
        loadInterfaceInNewScene = false;
        CreateScreen();
        return;
    }
    // A screen standing in the new scene continues as a created one would.
    TriggerMiddleTransitionReachedEvent();
    // The event comes first, since a listener may set the current screen while it runs. If there
    // is one, lifting the cover is left to it; without one, the loader does it here.
    if (!currentInterface)
        ContinueInterfaceTransition();
}

void AssetsLoaderManager::CreateScreen()
{
    if (Object* s = currentInterface.Get())
        world().DestroyImmediate(s);
    if (Object* p = currentPopup.Get())
        world().DestroyImmediate(p);
    previosPopup.clear();
    currentPopup.Reset();
    Object* screen =
        Resources::Instantiate("Interfaces/" + interfaceToLoad, Vec3(0, 10000, 0), Q::Identity());
    // A missing screen still lifts the cover, otherwise the change would never end and later
    // requests would stay queued.
    if (!screen) {
        Log::Error("the screen {} does not exist", interfaceToLoad);
        ContinueInterfaceTransition();
        return;
    }
    currentInterface = screen;
    if (Transform* canvas = InterfaceCanvas()) {
        screen->transform.SetParent(canvas, false);
        screen->transform.SetAsFirstSibling();
    }
    screen->SetName(interfaceToLoad);
    // The new screen takes no input yet. After the event the loader waits: on this path nothing
    // more happens until ContinueInterfaceTransition is called.
    SetInteractable(*screen, false);
    TriggerMiddleTransitionReachedEvent();
}

void AssetsLoaderManager::ContinueInterfaceTransition()
{
    // Added first, because without a cover the transition ends inside the next call.
    LoadingAnimationManager::onNegativeTransitionDone.Add(this, &AssetsLoaderManager::Uncovered);
    LoadingAnimation()->ContinueInterfaceTransition();
}

void AssetsLoaderManager::Uncovered()
{
    LoadingAnimationManager::onNegativeTransitionDone.Remove(this, &AssetsLoaderManager::Uncovered);
    Resources::UnloadUnusedAssets();
    Object* screen = currentInterface.Get();
    Animator* animator = screen ? screen->GetComponent<Animator>() : nullptr;
    // A one-time switch: it skips the show animation for this change and then resets itself.
    if (stopAnimation) {
        stopAnimation = false;
        Finish();
        return;
    }
    // Waiting is only right when the state exists; a screen without it would never raise the exit
    // event, so it finishes directly.
    if (animator && animator->HasState("ShowInterfaceAnimation")) {
        AnimatorManager::onDoneAnimation.Add(this, &AssetsLoaderManager::ShowAnimationDone);
        animator->SetTrigger("Show");
        return;
    }
    Finish();
}

void AssetsLoaderManager::ShowAnimationDone(const AnimatorStateInfo& state)
{
    if (!state.IsName("ShowInterfaceAnimation"))
        return;
    AnimatorManager::onDoneAnimation.Remove(this, &AssetsLoaderManager::ShowAnimationDone);
    Finish();
}

void AssetsLoaderManager::Finish()
{
    // Cleared before the event and before the queued request, so that a Load from either one
    // starts instead of being queued again.
    changing = false;
    TriggerInterfaceWasLoadedEvent();
    if (hasQueued) {
        hasQueued = false;
        if (queuedType == LoadingType::Scene && !queuedInterface.empty())
            Load(queuedScene, queuedInterface, queuedOption);
        else if (queuedType == LoadingType::Scene)
            Load(queuedScene, LoadingType::Scene, queuedOption);
        else
            Load(queuedInterface, LoadingType::Interface, queuedOption);
    }
}

// ---- popups ----

void AssetsLoaderManager::PlacePopup(Object* popup, const std::string& name)
{
    // The name must be the plain resource name: the back stack stores it and later loads "Popups/"
    // + name from it. The popup is left parked at y 5000, with its animator off and input
    // disabled; showing it is not done here.
    popup->SetName(name);
    if (Transform* canvas = PopupCanvas())
        popup->transform.SetParent(canvas, false);
    if (auto* animator = popup->GetComponent<Animator>())
        animator->SetEnabled(false);
    SetLocalPosition(*popup, Vec3(0, 5000, 0));
    popup->transform.SetLocalRotation(Q::Identity());
    SetInteractable(*popup, false);
    // The loading screen stays above every popup.
    if (auto* lam = LoadingAnimation())
        if (Object* cover = lam->loadingPrefab.Get())
            cover->transform.SetAsLastSibling();
}

void AssetsLoaderManager::Load(const std::string& popupName, GenericInterfaceController* parent)
{
    if (parent) {
        Object* popup = Resources::Instantiate("Popups/" + popupName);
        if (!popup) {
            // Reported to its screen as closed, so a screen that waits for it carries on.
            Log::Error("the popup {} does not exist", popupName);
            // The report is made later through Invoke, and the screen may be gone by then, so a
            // handle is kept instead of the raw pointer.
            Handle<GenericInterfaceController> screen = parent;
            Invoke("MissingPopup", 0, [screen, popupName] {
                if (GenericInterfaceController* s = screen.Get())
                    s->PopupWasClosed(popupName);
            });
            return;
        }
        currentPopup = popup;
        PlacePopup(popup, popupName);
        // The popup learns its parent before the screen is told that it is active. This path
        // leaves the back stack alone.
        if (auto* gp = popup->GetComponent<GenericPopup>()) {
            gp->SetParent(parent);
            parent->PopupIsActive(gp);
        }
        return;
    }
    Object* open = currentPopup.Get();
    GenericPopup* openPopup = open ? open->GetComponent<GenericPopup>() : nullptr;
    if (openPopup) {
        std::string next = popupName;
        // With A open, loading B pushes "A" and closes A; loading "ParentPopup" from B then takes
        // "A" off the stack and opens it again. A name already on the stack is not pushed twice.
        // On an empty stack the name stays "ParentPopup" and is passed on to LoadPopup.
        if (popupName != "ParentPopup") {
            if (std::find(previosPopup.begin(), previosPopup.end(), open->name()) == previosPopup.end())
                previosPopup.push_back(open->name());
        } else if (!previosPopup.empty()) {
            next = previosPopup.back();
            previosPopup.pop_back();
        }
        Handle<GenericPopup> closed = openPopup;
        // The next popup is created only when the open one reports that it has closed. The closed
        // popup is held by a handle, so LoadPopup gets null if it has been destroyed meanwhile.
        openPopup->ClosePopup(false, [this, next, closed] { LoadPopup(next, closed.Get()); });
        return;
    }
    Object* popup = Resources::Instantiate("Popups/" + popupName);
    if (!popup) {
        Log::Error("the popup {} does not exist", popupName);
        return;
    }
    currentPopup = popup;
    PlacePopup(popup, popupName);
}

void AssetsLoaderManager::LoadPopup(const std::string& name, GenericPopup* previous)
{
    // Having no template is an expected outcome here: it is how going back from the last popup
    // ends the chain.
    Object* popup =
        Resources::HasTemplate("Popups/" + name) ? Resources::Instantiate("Popups/" + name) : nullptr;
    if (!popup) {
        Log::Info("{} is not a parent popup -> Close Popup and eneble interface", name);
        if (previous)
            previous->ClosePopup(true);
        return;
    }
    currentPopup = popup;
    PlacePopup(popup, name);
    // The parent screen is handed on from the previous popup, so a whole chain keeps the owner of
    // its first one.
    if (auto* gp = popup->GetComponent<GenericPopup>())
        if (previous)
            gp->SetParent(previous->Parent());
}

void AssetsLoaderManager::Unsubscribe()
{
    // These events are static and outlive the loader, so its handlers must not stay behind when it
    // is destroyed.
    LoadingAnimationManager::onPositiveTransitionDone.Remove(this, &AssetsLoaderManager::Covered);
    LoadingAnimationManager::onNegativeTransitionDone.Remove(this, &AssetsLoaderManager::Uncovered);
    AnimatorManager::onDoneAnimation.Remove(this, &AssetsLoaderManager::ShowAnimationDone);
}

void AssetsLoaderManager::OnDestroy()
{
    Unsubscribe();
}

} // namespace vt
