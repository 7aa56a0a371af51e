/*
 * Moves a screen through its stages by swapping event subscriptions: Awake waits for the middle of
 * the transition, ContinueTransition for the end of loading, and AllWasLoaded turns input on. Each
 * stage drops its own subscription before going on, so it runs once. EnableButtons and
 * DisableButtons are the shared switch for input, used by loading, popups and destruction alike.
 * The events are static members of other classes, so OnDestroy has to take this object off them.
 */
#include "game/core/GenericInterfaceController.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

AssetsLoaderManager* GenericInterfaceController::assetsLoader()
{
    // An empty cache is looked up again at the next call, so asking before the GameManager exists
    // does no lasting harm. Callers must still expect null.
    if (!loaderCache)
        if (auto* gm = GameManager::InstanceOrNull())
            loaderCache = gm->AssetsLoader();
    return loaderCache.Get();
}

SoundLoaderManager* GenericInterfaceController::soundLoader()
{
    if (!soundCache)
        if (auto* gm = GameManager::InstanceOrNull())
            soundCache = gm->SoundLoader();
    return soundCache.Get();
}

GameStatusTracker* GenericInterfaceController::gameStatus()
{
    if (!statusCache)
        if (auto* gm = GameManager::InstanceOrNull())
            statusCache = gm->GameStatus();
    return statusCache.Get();
}

ui::CanvasGroup* GenericInterfaceController::ParentCanvasGroup()
{
    if (!parentCanvasGroup)
        parentCanvasGroup = object().GetComponent<ui::CanvasGroup>();
    return parentCanvasGroup.Get();
}

void GenericInterfaceController::Awake()
{
    ListenForMiddleTransitionReachedEvent();
}

void GenericInterfaceController::ListenForMiddleTransitionReachedEvent()
{
    AssetsLoaderManager::onMiddleTransitionReached.Add(this, &GenericInterfaceController::ContinueTransition);
}

void GenericInterfaceController::ContinueTransition()
{
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this,
                                                          &GenericInterfaceController::ContinueTransition);
    // Subscribes before telling the loader to go on, so a loaded event raised during that call is
    // not missed.
    ListenForInterfaceWasLoadedEvent();
    if (auto* loader = assetsLoader())
        loader->ContinueInterfaceTransition();
}

void GenericInterfaceController::ListenForInterfaceWasLoadedEvent()
{
    AssetsLoaderManager::onInterfaceWasLoaded.Add(this, &GenericInterfaceController::AllWasLoaded);
}

void GenericInterfaceController::AllWasLoaded()
{
    AssetsLoaderManager::onInterfaceWasLoaded.Remove(this, &GenericInterfaceController::AllWasLoaded);
    EnableButtons();
}

void GenericInterfaceController::EnableButtons()
{
    // The flag keeps the Add and Remove calls paired, however often either switch is called. An
    // override that skips the base method also skips the subscriptions.
    if (buttonsAreEnabled)
        return;
    buttonsAreEnabled = true;
    // The canvas group is optional; without one, input still depends on the two subscriptions.
    if (auto* g = ParentCanvasGroup())
        g->interactable = true;
    UserInputManager::onButtonClick.Add(this, &GenericInterfaceController::ClickActions);
    UserInputManager::onBackButtonPressed.Add(this, &GenericInterfaceController::PerformBackButtonAction);
}

void GenericInterfaceController::DisableButtons()
{
    if (!buttonsAreEnabled)
        return;
    buttonsAreEnabled = false;
    if (auto* g = ParentCanvasGroup())
        g->interactable = false;
    UserInputManager::onButtonClick.Remove(this, &GenericInterfaceController::ClickActions);
    UserInputManager::onBackButtonPressed.Remove(this, &GenericInterfaceController::PerformBackButtonAction);
}

void GenericInterfaceController::PopupIsActive(GenericPopup*)
{
    DisableButtons();
    // Input goes off at each call, but a second popup opening over the first adds no second
    // subscription.
    if (!popUpIsActive) {
        AssetsLoaderManager::onPopupWasClosed.Add(this, &GenericInterfaceController::PopupWasClosed);
        popUpIsActive = true;
    }
}

// Reacts to the close report of any popup, as the name is not looked at. A popup closed without a
// report leaves the screen's input off.
void GenericInterfaceController::PopupWasClosed(const std::string&)
{
    AssetsLoaderManager::onPopupWasClosed.Remove(this, &GenericInterfaceController::PopupWasClosed);
    popUpIsActive = false;
    EnableButtons();
}

// Empty defaults: a screen overrides just the handlers it needs.
void GenericInterfaceController::PerformClickActions(Object*, int) {}
void GenericInterfaceController::PerformDoubleClickActions(Object*, int) {}
void GenericInterfaceController::BackButtonPresssed() {}

void GenericInterfaceController::ClickActions(Object* button, int id, int count)
{
    // A count of 2 or more goes to the double-click handler alone, so the single-click handler
    // does not run for that same event.
    if (count >= 2)
        PerformDoubleClickActions(button, id);
    else
        PerformClickActions(button, id);
}

void GenericInterfaceController::PerformBackButtonAction()
{
    if (backButtonPressed)
        return;
    // Set before the handler runs, so a press arriving during it is ignored. No method of this
    // class clears the flag, so back works once per screen unless a derived class resets it.
    backButtonPressed = true;
    BackButtonPresssed();
}

void GenericInterfaceController::OnDestroy()
{
    // The screen can be destroyed at any stage, so the subscriptions of all stages are removed,
    // whichever of them is active.
    AssetsLoaderManager::onPopupWasClosed.Remove(this, &GenericInterfaceController::PopupWasClosed);
    AssetsLoaderManager::onMiddleTransitionReached.Remove(this,
                                                          &GenericInterfaceController::ContinueTransition);
    AssetsLoaderManager::onInterfaceWasLoaded.Remove(this, &GenericInterfaceController::AllWasLoaded);
    popUpIsActive = false;
    // Drops the click and back subscriptions, if input was still on.
    DisableButtons();
}

} // namespace vt
