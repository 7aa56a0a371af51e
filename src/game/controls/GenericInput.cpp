/*
 * Holds the controls shared by the input schemes: rudder, brake, throttle, engine, gear, lights
 * and seat belt. On-screen buttons arrive through hub events, while desktop keys are translated to
 * the same Pressed, Released and Clicked calls, so overrides in derived schemes receive both.
 * GetUserInput then turns the held flags and the lever's position into the input record. The
 * throttle and pitch key helpers at the end keep their own timers and expect to be called once a
 * frame.
 */
#include "game/controls/GenericInput.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/UserInputManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextIds.h"
#include "game/core/TextLoaderManager.h"
#include "game/multiplayer/MultiplayerInGameInterface.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {

const std::string kPressedKey = "input-pressed", kReleasedKey = "input-released",
                  kClickedKey = "input-clicked";

/// One desktop key that holds an on-screen button.
struct HeldKey {
    // Either key holds the button; `None` as the alternative means there is no second key.
    KeyCode key, alternative;
    const char* button;
};
// The keyboard scheme's keys, on the on-screen buttons that do the same.
constexpr HeldKey kHeldKeys[] = {
    {KeyCode::A, KeyCode::None, "TurnLeft"},
    {KeyCode::D, KeyCode::None, "TurnRight"},
    {KeyCode::Z, KeyCode::None, "Brake"},
    // The arrows scheme's "Down" raises the nose, as the keyboard's up arrow does.
    {KeyCode::UpArrow, KeyCode::W, "Down"},
    {KeyCode::DownArrow, KeyCode::S, "Up"},
    {KeyCode::LeftArrow, KeyCode::Q, "RotateLeft"},
    {KeyCode::RightArrow, KeyCode::E, "RotateRight"},
};
struct ClickKey {
    KeyCode key;
    const char* button;
};
constexpr ClickKey kClickKeys[] = {
    {KeyCode::Space, "LandingGear"},
    {KeyCode::X, "SeatBelt"},
    {KeyCode::L, "Lights"},
};

float Toward(float value, float target, double step)
{
    return float(Mathf::MoveTowards(value, target, step));
}

} // namespace

GenericInput::~GenericInput()
{
    // The subscribed lambdas capture `this`, so they must be removed before the object goes.
    Unsubscribe();
}

double GenericInput::FrameTime()
{
    World* w = World::CurrentOrNull();
    // Without a world the frame time is 0, so the controls stay where they are.
    return w ? w->time.deltaTime : 0;
}

void GenericInput::StopBlinking(ClippingType type)
{
    if (GameManager::multiplayer) {
        if (World* w = World::CurrentOrNull())
            if (auto* display = w->FindObjectOfType<MultiplayerInGameInterface>())
                display->StopBlinking(type);
        return;
    }
    if (World* w = World::CurrentOrNull())
        if (auto* display = w->FindObjectOfType<InGameInterface>())
            display->StopBlinking(type);
}

// Lambdas cannot be compared, so each is registered under a key by which Unsubscribe can find it.
// They call virtual methods, which lets a derived scheme see the buttons too.
void GenericInput::Subscribe(bool clicks)
{
    UserInputManager::onButtonDown.Add(this, kPressedKey, [this](Object* b, int id) { Pressed(b, id); });
    UserInputManager::onButtonUp.Add(this, kReleasedKey, [this](Object* b, int id) { Released(b, id); });
    if (clicks)
        UserInputManager::onButtonClick.Add(this, kClickedKey,
                                            [this](Object* b, int id, int count) { Clicked(b, id, count); });
}

void GenericInput::Unsubscribe()
{
    UserInputManager::onButtonDown.Remove(this, kPressedKey);
    UserInputManager::onButtonUp.Remove(this, kReleasedKey);
    UserInputManager::onButtonClick.Remove(this, kClickedKey);
}

void GenericInput::InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt)
{
    // A repeated call changes nothing, so values the player has already altered are not
    // overwritten.
    if (initialized)
        return;
    Subscribe(true);
    accelerationScript = AccelerationScript::Instance();
    inputProperties.engineOn = engineOn;
    inputProperties.landingGear = gearDown;
    inputProperties.lightsOn = lightsOn;
    inputProperties.seatBeltOn = seatBelt;
    inputProperties.accelerationPercent = acc;
    initialized = true;
    // The lever is placed at the starting throttle, because GetUserInput reads the throttle back
    // from it.
    if (auto* lever = accelerationScript.Get())
        lever->Initialize(acc);
}

void GenericInput::DisableInput()
{
    initialized = false;
    accelerationScript.Reset();
    Unsubscribe();
}

void GenericInput::Pressed(Object* button, int)
{
    const std::string& name = button->name();
    if (name == "TurnLeft")
        turnLeft = true;
    if (name == "TurnRight")
        turnRight = true;
    if (name == "Brake")
        brake = true;
}

void GenericInput::Released(Object* button, int)
{
    const std::string& name = button->name();
    if (name == "TurnLeft")
        turnLeft = false;
    if (name == "TurnRight")
        turnRight = false;
    if (name == "Brake")
        brake = false;
}

void GenericInput::Clicked(Object* button, int, int)
{
    const std::string& name = button->name();
    // Without a game manager the switch still works, just silently.
    auto tap = [] {
        if (auto* gm = GameManager::InstanceOrNull())
            gm->SoundLoader()->AddFxSound(SoundNames::ButtonGenericTap, false);
    };
    // Each click flips the stored state, so the starting values given to InitializeInput decide
    // what the first click does.
    if (name == "LandingGear") {
        inputProperties.landingGear = !inputProperties.landingGear;
        tap();
        StopBlinking(ClippingType::LangingGearBlinking);
    }
    if (name == "Lights") {
        inputProperties.lightsOn = !inputProperties.lightsOn;
        tap();
    }
    if (name == "SeatBelt") {
        inputProperties.seatBeltOn = !inputProperties.seatBeltOn;
        tap();
        StopBlinking(ClippingType::SeatBeltBlinking);
    }
}

InputProperties& GenericInput::GetUserInput()
{
    if (!initialized)
        return inputProperties;
    const double dt = FrameTime();
    InputProperties& in = inputProperties;
    in.brake = brake;
    // Both directions are bounded to -1..1. With neither button held, the rudder moves back
    // towards 0 and stops there without crossing it.
    if (turnRight)
        in.rotationY = std::min(1.f, float(in.rotationY + turnSpeed * dt));
    if (turnLeft)
        in.rotationY = std::max(-1.f, float(in.rotationY - turnSpeed * dt));
    if (!turnLeft && !turnRight)
        in.rotationY = Toward(in.rotationY, 0, turnSpeed * dt);
    // If the lever is missing, the last throttle value is kept.
    if (auto* lever = Lever())
        in.accelerationPercent = lever->GetInput();
    // The engine follows the throttle alone, and exactly at the threshold it keeps its present
    // state.
    if (!in.engineOn && in.accelerationPercent > kEngineSwitchThrottle)
        in.engineOn = true;
    else if (in.engineOn && in.accelerationPercent < kEngineSwitchThrottle)
        in.engineOn = false;
    return in;
}

AccelerationScript* GenericInput::Lever()
{
    // Finds the lever again if the handle has become empty, but not after DisableInput has
    // released it.
    if (!accelerationScript && initialized)
        accelerationScript = AccelerationScript::InstanceOrNull();
    return accelerationScript.Get();
}

void GenericInput::HoldButton(const char* name, bool down)
{
    World* w = World::CurrentOrNull();
    Object* button = w ? w->Find(name) : nullptr;
    if (!button)
        return;
    // The id -1 marks a press that comes from no finger. The call bypasses the hub, so its other
    // subscribers hear nothing of it.
    if (down)
        Pressed(button, -1);
    else
        Released(button, -1);
}

void GenericInput::ClickButton(const char* name)
{
    World* w = World::CurrentOrNull();
    if (Object* button = w ? w->Find(name) : nullptr)
        Clicked(button, -1, 1);
}

// Answers false when there is no world or no engine, so callers then behave as in the air.
bool GenericInput::WheelsOnGround()
{
    World* w = World::CurrentOrNull();
    const PlaneEngine* engine = w ? w->FindObjectOfType<PlaneEngine>() : nullptr;
    return engine && engine->OneWheelGrounded();
}

void GenericInput::DesktopKeys(double dt)
{
    for (size_t i = 0; i < std::size(kHeldKeys); ++i) {
        const HeldKey& k = kHeldKeys[i];
        // With two keys on one button, releasing one while the other is still down changes
        // nothing.
        bool held = Input::GetKey(k.key) || (k.alternative != KeyCode::None && Input::GetKey(k.alternative));
        // Passing on only the changes keeps an idle key from releasing a button that a finger is
        // holding.
        if (held != keysHold[i]) {
            keysHold[i] = held;
            HoldButton(k.button, held);
        }
    }
    for (const ClickKey& k : kClickKeys)
        if (Input::GetKeyDown(k.key))
            ClickButton(k.button);
    if (auto* lever = Lever()) {
        float value = lever->GetInput();
        // The brake closes the throttle to stop a taxi; in the air it must leave the engine alone.
        const bool brakeOnWheels = Input::GetKey(KeyCode::Z) && WheelsOnGround();
        float next = throttleKeys.Apply(
            value, Input::GetKey(KeyCode::LeftShift), Input::GetKeyDown(KeyCode::LeftShift),
            Input::GetKey(KeyCode::LeftControl), Input::GetKeyDown(KeyCode::LeftControl), brakeOnWheels, dt);
        // The lever is left alone unless the keys changed the value, so a finger's drag is not
        // disturbed.
        if (next != value)
            lever->SetInput(next);
    }
}

// Computes the next throttle from a fresh press, which moves by a notch, or a long hold, which
// sweeps. The brake overrides both keys.
float ThrottleKeys::Apply(float value, bool up, bool upPressed, bool down, bool downPressed, bool brake,
                          double dt)
{
    // The lever reads back its position, a little off the value it was set to.
    constexpr float kSlack = 1e-3f;
    // The timers run even while braking, and go back to 0 as soon as the key is up.
    upHeldFor = up ? upHeldFor + dt : 0;
    downHeldFor = down ? downHeldFor + dt : 0;
    // Taking the smaller value means braking can close the throttle but cannot raise it from 0 to
    // idle.
    if (brake)
        return std::min(value, kIdle);
    // From below the rolling setting a press jumps straight to it, and further presses add a
    // notch. The slack keeps a lever that reads slightly under rolling from spending a press on
    // being set to rolling again.
    if (up && upPressed)
        value = value < kRolling - kSlack ? kRolling : value + kNotch;
    else if (up && upHeldFor > kSweepDelay)
        value = std::max(value, kRolling) + float(kSweepPerSecond * dt);
    // A held key sweeps down no further than idle, so switching off takes a separate press.
    if (down && downPressed)
        // Down from the first notch closes to idle, and from idle stops the engine.
        value = value <= kIdle + kSlack ? 0 : value <= kRolling + kSlack ? kIdle : value - kNotch;
    else if (down && downHeldFor > kSweepDelay && value > kIdle + kSlack)
        value = std::max(kIdle, value - float(kSweepPerSecond * dt));
    // A notch or sweep can pass either end, so the result is limited to the lever's range.
    return std::clamp(value, 0.f, 1.f);
}

} // namespace vt

namespace vt {

bool PitchKeys::KeyDown()
{
    return Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W) ||
           Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S);
}

// Scales the step down for the first `kFineSeconds` of a hold, so a short tap makes a small
// correction. The time counts across all four pitch keys, so going from one to another without a
// gap does not restart it.
double PitchKeys::Step(bool key, double rate, double dt)
{
    keyHeldFor = key ? keyHeldFor + dt : 0;
    return rate * dt * (keyHeldFor <= kFineSeconds ? kFineShare : 1);
}

// Decides whether the pitch remains where the key left it instead of returning to centre. The
// decision is made in the frame of the release and then stands until a pitch control is held again
// or the wheels touch the ground.
bool PitchKeys::Stays(bool key, bool held, float pitch, bool onGround, double dt)
{
    sinceSaid += dt;
    const bool letGo = keyWasDown && !key;
    // Updated before the early returns, so a release on the ground is not mistaken for a new one
    // after take-off.
    keyWasDown = key;
    // A finger still on an arrow counts as held too; when it lifts later, that is no key release
    // and the pitch returns to centre.
    if (onGround || held) {
        staying = false;
        return false;
    }
    if (!letGo)
        return staying;
    const float size = std::abs(pitch);
    // Deflections below `kStayFrom` or above `kStayTo` are let go to centre.
    staying = size >= kStayFrom && size <= kStayTo;
    const int sign = pitch < 0 ? -1 : 1;
    // Said when it begins to stay, but not over and over to a player who keeps adjusting it.
    if (staying && (sign != saidSign || sinceSaid >= kSayAgainSeconds) && !GameManager::multiplayer) {
        // Remembering the side and restarting the clock holds back the same message for
        // `kSayAgainSeconds`, while staying on the opposite side is announced at once.
        saidSign = sign;
        sinceSaid = 0;
        InGameInterface::TriggerShowTextEvent(
            TextLoaderManager::GetText(sign < 0 ? TextIds::NoseHeldDown : TextIds::NoseHeldUp), 0,
            SoundNames::ButtonGenericTap, 0);
    }
    return staying;
}

} // namespace vt
