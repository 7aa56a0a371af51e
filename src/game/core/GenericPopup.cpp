/*
 * Runs a popup from opening to destruction, driven by the end of its two animations. Start fades
 * the backdrop in and plays StartAnimation, whose end turns input on. ClosePopup turns input off,
 * fades the backdrop out and plays EndAnimation, whose end leads to DestroyPopup. That runs the
 * stored action, destroys backdrop and popup, and raises the close event if asked to, on which a
 * GenericInterfaceController takes input again.
 */
#include "game/core/GenericPopup.h"

#include "engine/animation/Tweener.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AnimatorManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

// Looked up at each call rather than cached; null while there is no GameManager.
AssetsLoaderManager* GenericPopup::assetsLoader()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->AssetsLoader() : nullptr;
}

SoundLoaderManager* GenericPopup::soundLoader()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->SoundLoader() : nullptr;
}

GameStatusTracker* GenericPopup::gameStatus()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

SettingsManager* GenericPopup::settingsManager()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->Settings() : nullptr;
}

void GenericPopup::SetParent(GenericInterfaceController* screen)
{
    parent = screen;
}

// Reads 0 when there is no backdrop, the same as for one not yet faded in.
float GenericPopup::BackdropAlpha() const
{
    auto* g = popupCanvasGroup.Get();
    return g ? g->alpha : 0;
}

void GenericPopup::Start()
{
    // The backdrop lies directly below the popup on the popup canvas.
    if (Object* bg = Resources::Instantiate("Loading/PopupBg")) {
        // Kept in a handle because the backdrop is an object of its own and must be destroyed
        // separately from the popup.
        PopupBg = bg;
        if (Object* pc = world().Find("PopupCanvas")) {
            bg->transform.SetParent(&pc->transform, false);
            bg->transform.SetSiblingIndex(object().transform.GetSiblingIndex());
        }
        auto* g = bg->GetComponent<ui::CanvasGroup>();
        if (!g)
            g = bg->AddComponent<ui::CanvasGroup>();
        popupCanvasGroup = g;
        // Starts clear, so the backdrop does not flash before the tween's first step.
        g->alpha = 0;
    }
    canvasGroup = object().GetComponent<ui::CanvasGroup>();
    OpenPopupSound();
    TweenOptions o;
    o.time = timeForTween;
    Tweener::Get().Value(this, 0.0, 0.7, o, [this](double v) { UpdateAlpha(float(v)); });
    // Subscribes before the trigger is set, so the end of the opening animation cannot be missed.
    AnimatorManager::onDoneAnimation.Add(this, &GenericPopup::LoadingAnimationDone);
    if (auto* animator = object().GetComponent<Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("StartAnimation");
    }
}

void GenericPopup::LoadingAnimationDone(const AnimatorStateInfo& state)
{
    // The event reports other states too; those are ignored and the subscription stays until the
    // opening state ends.
    if (!state.IsName("StartAnimation"))
        return;
    AnimatorManager::onDoneAnimation.Remove(this, &GenericPopup::LoadingAnimationDone);
    EnablePopup();
}

void GenericPopup::UpdateAlpha(float alpha)
{
    // The tween may still run when the backdrop was never made or is gone, so the handle is
    // checked at each step.
    if (auto* g = popupCanvasGroup.Get())
        g->alpha = alpha;
}

void GenericPopup::EnablePopup()
{
    // Guards against a second subscription, which pairs with the same check in DisablePopup.
    if (buttonsAreEnabled)
        return;
    buttonsAreEnabled = true;
    UserInputManager::onButtonClick.Add(this, &GenericPopup::ClickActionsPopup);
    UserInputManager::onBackButtonPressed.Add(this, &GenericPopup::PerformBackButtonAction);
    if (auto* g = canvasGroup.Get())
        g->interactable = true;
}

void GenericPopup::DisablePopup()
{
    if (!buttonsAreEnabled)
        return;
    buttonsAreEnabled = false;
    UserInputManager::onButtonClick.Remove(this, &GenericPopup::ClickActionsPopup);
    UserInputManager::onBackButtonPressed.Remove(this, &GenericPopup::PerformBackButtonAction);
    if (auto* g = canvasGroup.Get())
        g->interactable = false;
}

void GenericPopup::OnDestroy()
{
    // Covers a popup destroyed without going through DestroyPopup, whose backdrop would otherwise
    // stay on the canvas.
    if (Object* bg = PopupBg.Get())
        world().Destroy(bg);
    DisablePopup();
    AnimatorManager::onDoneAnimation.Remove(this, &GenericPopup::EndAnimationDone);
    AnimatorManager::onDoneAnimation.Remove(this, &GenericPopup::LoadingAnimationDone);
}

void GenericPopup::PerformClickActionsPopup(Object*, int)
{
    // The default click only makes the sound, so an override that wants it calls TapButtonSound or
    // this method.
    TapButtonSound();
}
void GenericPopup::PerformDoubleClickActionsPopup(Object*, int) {}

void GenericPopup::ClosePopup(bool enable, std::function<void()> actionWhenPopupCloses)
{
    // An empty action does not erase one stored earlier: ClosePopup(true, f) followed by
    // ClosePopup(false) still runs f, but sends no report.
    if (actionWhenPopupCloses)
        actionOnDestroy = std::move(actionWhenPopupCloses);
    // Input stops at once, so clicks during the closing animation do nothing.
    DisablePopup();
    enableInterface = enable;
    if (destroying)
        return; // asked while the stored action runs: only the report changes
    TweenOptions o;
    o.time = timeForTween;
    Tweener::Get().Value(this, 0.7, 0.0, o, [this](double v) { UpdateAlpha(float(v)); });
    // Removing first keeps a single subscription when ClosePopup is called again before the
    // animation ends.
    AnimatorManager::onDoneAnimation.Remove(this, &GenericPopup::EndAnimationDone);
    AnimatorManager::onDoneAnimation.Add(this, &GenericPopup::EndAnimationDone);
    if (auto* animator = object().GetComponent<Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("EndAnimation");
    }
    // The flag is set inside ClosePopupSound, so a popup that played the sound beforehand does not
    // play it twice. An override has to set it too.
    if (!closeSoundHasPlay)
        ClosePopupSound();
}

void GenericPopup::EndAnimationDone(const AnimatorStateInfo& state)
{
    if (!state.IsName("EndAnimation"))
        return;
    AnimatorManager::onDoneAnimation.Remove(this, &GenericPopup::EndAnimationDone);
    DestroyPopup();
}

void GenericPopup::DestroyPopup()
{
    if (destroying)
        return;
    // Set before the action runs, so a ClosePopup or DestroyPopup call from inside the action
    // returns early instead of starting over.
    destroying = true;
    // The action may destroy this popup, so the handle is tested before any member is touched
    // again.
    Handle<GenericPopup> self = this;
    if (actionOnDestroy) {
        // Moved into a local, so the function stays alive while it runs even if the popup does
        // not.
        auto action = std::move(actionOnDestroy);
        actionOnDestroy = nullptr;
        action();
    }
    if (!self)
        return;
    std::string name = object().name();
    // Read after the action, which may have changed it through ClosePopup. Name and flag are
    // copied so that nothing is read from the popup once it is destroyed.
    bool report = enableInterface;
    if (Object* bg = PopupBg.Get())
        world().Destroy(bg);
    world().Destroy(&object());
    // Comes last, so listeners hear of the close after the popup and its backdrop were given up
    // for destruction.
    if (report)
        AssetsLoaderManager::TriggerPopupWasClosedEvent(name);
}

void GenericPopup::OpenPopupSound()
{
    if (auto* s = soundLoader())
        s->AddFxSound(SoundNames::PopupOpen, false);
}

void GenericPopup::ClosePopupSound()
{
    // Set even when there is no sound loader, so the closing sound counts as handled.
    closeSoundHasPlay = true;
    if (auto* s = soundLoader())
        s->AddFxSound(SoundNames::PopupClose, false);
}

void GenericPopup::TapButtonSound()
{
    if (auto* s = soundLoader())
        s->AddFxSound(SoundNames::ButtonGenericTap, false);
}

void GenericPopup::BackButtonPresssed()
{
    // The default for back: close with a report, keeping any action stored before.
    ClosePopup(true, nullptr);
}

void GenericPopup::ClickActionsPopup(Object* button, int id, int count)
{
    if (count >= 2)
        PerformDoubleClickActionsPopup(button, id);
    else
        PerformClickActionsPopup(button, id);
}

void GenericPopup::PerformBackButtonAction()
{
    if (!backButtonPressed)
        BackButtonPresssed();
    // Set after the handler, so a value the handler itself writes to the flag is overwritten.
    backButtonPressed = true;
}

} // namespace vt
