#pragma once
// Controls that the player presses: the Selectable base with its colour-tint states, Button and
// Toggle. A control that is not interactable (itself, or through a canvas group above it) still
// catches the pointer, so nothing under it reacts, but it does nothing and shows its disabled
// colour.
#include "engine/scene/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace vt::ui {

/// The tints of a control's states, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Hex(0xF5F5F5);
    Color pressedColor = Color::Hex(0xC8C8C8);
    Color selectedColor = Color::Hex(0xF5F5F5);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds, real time
};

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic that shows the state; its tint is set by the control.
    Handle<Graphic> targetGraphic;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    /// Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    SelectionState currentState() const;
    /// A finger or button is down on the control (it may have slid off it since).
    bool IsPressed() const { return isPointerDown; }
    /// Applies the colours of a new block (and shows the state at once).
    void SetColors(const ColorBlock& block);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    /// The event system selected or deselected this control (text fields take typing).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    /// Shows the current state, at once or fading.
    void Refresh(bool instant);
    bool isPointerInside = false;
    bool isPointerDown = false;

private:
    bool isInteractable = true;
    Color fadeFrom = Color::White(), fadeTo = Color::White();
    float fadeTime = 0, fadeLength = 0;
    SelectionState shownState = SelectionState::Normal;
    bool shownOnce = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while the toggle is on.
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;
    bool isOn() const { return on; }
    void SetIsOn(bool value, bool notify = true);
    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

private:
    bool on = false;
};

} // namespace vt::ui
