#pragma once
// The lessons of the first career flight: small popups, each with one instruction, some with an
// animated hand that points at the control to use. Each is shown once per career; whoever opens
// one marks its one-time hint. Closing one (its "CloseButton", or the back key, which does the
// same on every lesson) reports the close to the in-flight display, which resumes the flight or
// opens the next step.
//
// Every lesson shares TutorialPopup: it fills its text, hides the hand until the opening
// animation has ended, then puts the hand at its anchor and fires the hand's animation. Without
// a touch screen a lesson that names a control also names the desktop key that works it.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GenericPopup.h"
#include "game/core/SavedRecords.h"
#include "game/core/TextIds.h"

namespace vt {

/// What a lesson's hand points at.
enum class HandAnchor {
    None,
    ThrottleBottom, // the bottom of the on-screen throttle's travel
    LandingGear,    // the display's gear button
    Brake,          // the display's brake button
};

class TutorialPopup : public GenericPopup {
public:
    Handle<ui::Text> mainText;
    /// The hand: a transform whose animator (throttle hands) or whose first child's animator
    /// (button hands) plays the pointing animation. Lessons without a hand leave it empty.
    Handle<Object> hand;
    /// The desktop key that works the control the lesson names; hidden on a touch screen.
    Handle<ui::Text> keyText;
    Handle<Object> keyRow;
    /// How much of the usual darkening a lesson with a hand keeps, so that the control it points
    /// at stays plain to see.
    float dimming = 1;

    void Start() override;
    void EnablePopup() override;
    void OnDestroy() override;
    void PerformClickActionsPopup(Object* button, int id) override;
    /// The back key does what "CloseButton" does, on every lesson.
    void BackButtonPresssed() override;
    void UpdateAlpha(float alpha) override;

    virtual TextIds MainKey() const = 0;
    virtual HandAnchor Anchor() const { return HandAnchor::None; }
    /// The hand's animator trigger.
    virtual const char* HandTrigger() const { return ""; }
    /// The key that works the lesson's control, as printed on the key cap; empty for none.
    virtual std::string DesktopKey() const { return {}; }
    /// The keys themselves: pressing one while the lesson is up closes it, as its button does,
    /// and the key goes on to work its control.
    virtual std::vector<KeyCode> DesktopKeyCodes() const { return {}; }
    void Update() override;

    /// The anchor's place on screen in pixels (y down); false when the control is not there.
    static bool AnchorOnScreen(World& world, HandAnchor anchor, Vec2f& pixel);

protected:
    /// What "CloseButton" does.
    virtual void CloseLesson();
    /// After a lesson closed by its key: what that key does to its control.
    void WorkControl(KeyCode key);
    void DestroyHand();
    /// Keeps the control that the hand is about out of the dimming: the backdrop is drawn round
    /// a window over it, which follows the control while the lesson is up.
    void LightControl();
    void ReleaseControl();
    /// Moves the card off its own hand where the screen's shape brings them together: up, away
    /// from a hand that reaches from below (the brake's), down from one that hangs above it.
    void KeepCardOffHand();
    /// The display's flight controller, when a flight runs.
    static class LevelManager* Level();
    /// The object of the lesson's control on the display, when it is shown.
    static Object* ControlObject(World& world, HandAnchor anchor);
    bool closing = false;
    /// Shows the button a lesson names as it looks when it can be pressed, not greyed with the
    /// rest of the display while the lesson holds it.
    Handle<ui::CanvasGroup> litControl;
};

// ---- lessons without a hand ----

class TutorialGetLicence : public TutorialPopup {
public:
    Handle<ui::Text> titleText;
    void Start() override;
    TextIds MainKey() const override { return TextIds::GetLicence; }
};

class TutorialGotoTakeOff : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::GotoTakeOff; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::A, KeyCode::D}; }
};

class TutorialPressArrowToLift : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::PressArrowToLift; }
    std::string DesktopKey() const override { return "\u2191 / W"; }
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::UpArrow, KeyCode::W}; }
};

class TutorialPressTiltToLift : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::PressTiltToLift; }
    std::string DesktopKey() const override { return "\u2191"; }
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::UpArrow}; }
};

class TutorialPressjoystickToLift : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::PressJoystickToLift; }
    std::string DesktopKey() const override { return "\u2191 / W"; }
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::UpArrow, KeyCode::W}; }
};

class TutorialRadar : public TutorialPopup {
public:
    Handle<ui::Text> directionText;
    Handle<ui::Text> pathText;
    Handle<ui::Text> destinationText;
    void Start() override;
    TextIds MainKey() const override { return TextIds::TutorialRadar; }
};

class TutorialSkipTime : public TutorialPopup {
public:
    /// However it goes, the aircraft is then taken near the destination.
    void OnDestroy() override;
    TextIds MainKey() const override { return TextIds::TutorialSkipTime; }
};

class TutorialFollowCircles : public TutorialPopup {
public:
    void Start() override;
    /// However it goes, the cabin is asked to fasten the belts, the landing voices begin and the
    /// flight controller starts watching for the slow-down lesson.
    void OnDestroy() override;
    TextIds MainKey() const override { return TextIds::TutorialFollowCircles; }
    /// On a desktop the card also says how the keys hold a descent.
    std::string DesktopKey() const override { return "\u2193 / S"; }
};

class TutorialVSpeed : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TutorialVSpeed; }
};

class TutorialFollowArrows : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TutorialFollowArrows; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::A, KeyCode::D}; }

protected:
    void CloseLesson() override;
};

class TutorialComplete : public TutorialPopup {
public:
    Handle<ui::Text> pilotText;
    void Start() override;
    TextIds MainKey() const override { return TextIds::TutorialComplete; }

protected:
    /// Closes without giving the display its input back and opens the mission-complete popup.
    void CloseLesson() override;
};

// ---- lessons with a hand ----

class TutorialAcceleration : public TutorialPopup {
public:
    /// When it goes, the display asks the player to taxi to the mission point.
    void OnDestroy() override;
    TextIds MainKey() const override { return TextIds::SetAcceleration; }
    HandAnchor Anchor() const override { return HandAnchor::ThrottleBottom; }
    const char* HandTrigger() const override { return "Green"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::LeftShift}; }
};

class TutorialTakeOff : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TakeOffTutorial; }
    HandAnchor Anchor() const override { return HandAnchor::ThrottleBottom; }
    const char* HandTrigger() const override { return "Red"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::LeftShift}; }
};

class TutorialCloseLandingGear : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::CloseLandingGear; }
    HandAnchor Anchor() const override { return HandAnchor::LandingGear; }
    const char* HandTrigger() const override { return "Button"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::Space}; }
};

class TutorialOpenLandingGear : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::OpenLandingGear; }
    HandAnchor Anchor() const override { return HandAnchor::LandingGear; }
    const char* HandTrigger() const override { return "Button"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::Space}; }
};

class TutorialReduceSpeed : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TutorialReduceSpeed; }
    HandAnchor Anchor() const override { return HandAnchor::ThrottleBottom; }
    const char* HandTrigger() const override { return "Yellow"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::LeftControl}; }
};

class TutorialReduceSpeedGreen : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TutorialReduceSpeedGreen; }
    HandAnchor Anchor() const override { return HandAnchor::ThrottleBottom; }
    const char* HandTrigger() const override { return "ReduceToGreen"; }
    std::string DesktopKey() const override;
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::LeftControl}; }

protected:
    void CloseLesson() override;
};

class TutorialBreak : public TutorialPopup {
public:
    TextIds MainKey() const override { return TextIds::TutorialBreak; }
    HandAnchor Anchor() const override { return HandAnchor::Brake; }
    const char* HandTrigger() const override { return "Button"; }
    std::string DesktopKey() const override { return "Z"; }
    std::vector<KeyCode> DesktopKeyCodes() const override { return {KeyCode::Z}; }
};

} // namespace vt
