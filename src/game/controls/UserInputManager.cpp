/*
 * Routes button and back-key input to static events. A button passes its own object and a pointer
 * id to the hub, which raises the matching event if something listens. Because a listener may
 * destroy the button, the pointer handlers check a handle to themselves before touching their
 * colours again. The back key is polled in Update and goes to the newest living holder, or to the
 * general event when there is none.
 */
#include "game/controls/UserInputManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace vt {

void UserInputManager::TriggerButtonDownEvent(Object* button, int id)
{
    if (onButtonDown.HasHandlers())
        onButtonDown.Invoke(button, id);
}

void UserInputManager::TriggerButtonUpEvent(Object* button, int id)
{
    if (onButtonUp.HasHandlers())
        onButtonUp.Invoke(button, id);
}

void UserInputManager::TriggerButtonClickEvent(Object* button, int id, int clickCount)
{
    if (onButtonClick.HasHandlers())
        onButtonClick.Invoke(button, id, clickCount);
}

void UserInputManager::TriggerBackButtonPressedEvent()
{
    // A holder that died without letting go is dropped first, otherwise it would swallow this
    // press.
    std::erase_if(backKeyHolders, [](const BackKeyHolder& h) { return h.life.expired(); });
    if (!backKeyHolders.empty()) {
        auto onBack = backKeyHolders.back().onBack; // the holder may let go while it runs
        if (onBack)
            onBack();
        // A holder with an empty function still uses up the press.
        return;
    }
    if (onBackButtonPressed.HasHandlers())
        onBackButtonPressed.Invoke();
}

void UserInputManager::HoldBackKey(const Lifetime* holder, std::function<void()> onBack)
{
    // Holding again moves the holder to the end, as the newest, instead of listing it twice.
    ReleaseBackKey(holder);
    backKeyHolders.push_back({holder, holder->LifeToken(), std::move(onBack)});
}

void UserInputManager::ReleaseBackKey(const Lifetime* holder)
{
    std::erase_if(backKeyHolders, [holder](const BackKeyHolder& h) { return h.holder == holder; });
}

void UserInputManager::Update()
{
    if (Input::GetBackKeyDown())
        TriggerBackButtonPressedEvent();
}

int MyButton::PointerId(const ui::PointerEventData& e)
{
    return Input::touchCount() > 0 ? e.pointerId : -1;
}

void MyButton::Start()
{
    colorVar = colors;
    colorVar.normalColor = kWhite;
    colorVar.highlightedColor = kWhite;
    colorVar.pressedColor = kPressedTint;
    SetColors(colorVar);
}

void MyButton::OnPointerDown(ui::PointerEventData& e)
{
    // A disabled button does nothing at all, not even change colour.
    if (!IsInteractable())
        return;
    colorVar.highlightedColor = kPressedTint;
    Handle<MyButton> self = this;
    UserInputManager::TriggerButtonDownEvent(&object(), PointerId(e));
    if (self)
        SetColors(colorVar);
}

void MyButton::OnPointerUp(ui::PointerEventData& e)
{
    ui::Button::OnPointerUp(e);
    colorVar.highlightedColor = kWhite;
    Handle<MyButton> self = this;
    if (IsInteractable())
        UserInputManager::TriggerButtonUpEvent(&object(), PointerId(e));
    if (self)
        SetColors(colorVar);
}

void MyButton::OnPointerClick(ui::PointerEventData& e)
{
    Handle<MyButton> self = this;
    // Read before the base class handles the click, since that may disable or destroy the button;
    // the click is reported only if the button was interactable both before and after.
    bool interactable = IsInteractable();
    ui::Button::OnPointerClick(e);
    if (!self)
        return;
    colorVar.highlightedColor = kWhite;
    if (interactable && IsInteractable())
        UserInputManager::TriggerButtonClickEvent(&object(), PointerId(e), e.clickCount);
    if (self)
        SetColors(colorVar);
}

} // namespace vt
