/*
 * Derives a control's state from pointer flags, selection and interactability, and tints a graphic
 * to match. Pointer handlers change the flags and call Refresh, which picks the target tint and
 * either sets it or starts a fade; Update advances that fade. Button and Toggle add their action
 * on a click, with their own check that the control may react.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace vt::ui {

void Selectable::Awake()
{
    if (!object().GetComponent<RectTransform>())
        object().AddComponent<RectTransform>();
    if (!targetGraphic)
        targetGraphic = object().GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Press and hover flags from before the control was disabled must not show as a live press
    // now.
    isPointerDown = false;
    isPointerInside = false;
    Refresh(true);
}

void Selectable::SetInteractable(bool value)
{
    if (isInteractable == value)
        return;
    isInteractable = value;
    // Dropping the press keeps the control from showing Pressed if it is made interactable again
    // before the pointer lifts.
    if (!value)
        isPointerDown = false;
    Refresh(false);
}

bool Selectable::IsInteractable() const
{
    return isInteractable && GroupStateOf(object()).interactable;
}

// The order of the tests is the priority: Disabled hides the rest, and Selected hides Highlighted.
// A press that slid off the control no longer shows as Pressed, but does again if the pointer
// returns before lifting.
SelectionState Selectable::currentState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (isPointerDown && isPointerInside)
        return SelectionState::Pressed;
    if (EventSystem* es = world().GetSystem<EventSystem>(); es && es->selected() == &object())
        return SelectionState::Selected;
    if (isPointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::SetColors(const ColorBlock& block)
{
    colors = block;
    shownOnce = false;
    Refresh(true);
}

void Selectable::Refresh(bool instant)
{
    SelectionState s = currentState();
    // An unchanged state returns early, so the call from Update each frame does not restart a
    // running fade.
    if (shownOnce && s == shownState && !instant)
        return;
    shownState = s;
    shownOnce = true;
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint)
        return;
    Color target;
    switch (s) {
    case SelectionState::Normal: target = colors.normalColor; break;
    case SelectionState::Highlighted: target = colors.highlightedColor; break;
    case SelectionState::Pressed: target = colors.pressedColor; break;
    case SelectionState::Selected: target = colors.selectedColor; break;
    case SelectionState::Disabled: target = colors.disabledColor; break;
    }
    target = target * colors.colorMultiplier;
    target.a = std::min(1.f, target.a);
    if (instant || colors.fadeDuration <= 0) {
        g->tint = target;
        fadeLength = 0;
    } else {
        // Starting from the tint on show, not from the old state's colour, avoids a jump when a
        // fade is interrupted.
        fadeFrom = g->tint;
        fadeTo = target;
        fadeTime = 0;
        fadeLength = colors.fadeDuration;
    }
}

void Selectable::Update()
{
    Refresh(false); // canvas groups and selection change without telling the control
    // A fadeLength of 0 means that no fade is running. With a fade of 0.1 seconds, 0.025 seconds
    // in gives t = 0.25; at 1 the tint has reached its target and the fade ends.
    if (fadeLength > 0) {
        if (Graphic* g = targetGraphic.Get()) {
            fadeTime += float(world().time.unscaledDeltaTime);
            float t = std::min(1.f, fadeTime / fadeLength);
            g->tint = Color::Lerp(fadeFrom, fadeTo, t);
            if (t >= 1)
                fadeLength = 0;
        } else {
            fadeLength = 0;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    isPointerDown = true;
    // A press counts as inside even if no enter event came first; Pressed needs both flags.
    isPointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Cleared without asking whether the control is interactable, so a press cannot stick when it
    // was disabled meanwhile.
    isPointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    isPointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    isPointerInside = false;
    Refresh(false);
}

void Button::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable() || !isActiveAndEnabled())
        return;
    onClick.Invoke();
}

// Makes the graphic match the stored value without raising the event.
void Toggle::Start()
{
    if (Graphic* g = graphic.Get())
        g->object().SetActive(on);
}

void Toggle::SetIsOn(bool value, bool notify)
{
    if (on == value)
        return;
    // The value and the graphic change before the event, so a listener reading isOn() gets the new
    // value. Setting the same value again raises nothing.
    on = value;
    if (Graphic* g = graphic.Get())
        g->object().SetActive(on);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable() || !isActiveAndEnabled())
        return;
    SetIsOn(!on);
}

} // namespace vt::ui
