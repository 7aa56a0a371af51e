/*
 * Takes pitch and roll from the on-screen stick and lets the desktop's keys push the same knob.
 * Each frame DesktopKeys moves keyStick and places the knob with HoldAt; GetUserInput then reads
 * the knob back through GetInput, so a finger and the keys reach the control record by one path.
 */
#include "game/controls/JoystickInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "game/controls/JoystickScript.h"

namespace vt {

void JoystickInput::InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt)
{
    if (!initialized)
        joystickScript = JoystickScript::Instance();
    GenericInput::InitializeInput(acc, engineOn, gearDown, lightsOn, seatBelt);
}

void JoystickInput::DisableInput()
{
    GenericInput::DisableInput();
    joystickScript.Reset();
}

void JoystickInput::DesktopKeys(double dt)
{
    GenericInput::DesktopKeys(dt);
    JoystickScript* stick = joystickScript.Get();
    if (!stick)
        return;
    // A finger on the knob has it: the keys let go of what they held.
    if (stick->Touched()) {
        // Zeroed so that, once the finger lifts, the keys start from centre instead of jumping
        // back to an old deflection.
        keysOnStick = false;
        keyStick = Vec2(0, 0);
        pitchKeys.staying = false;
        return;
    }
    // The pitch and roll keys push the knob, at the scheme's rate as the keyboard's pitch moves:
    // up raises the nose (knob down), right rolls right.
    auto axis = [](KeyCode minus, KeyCode minus2, KeyCode plus, KeyCode plus2) {
        return (Input::GetKey(plus) || Input::GetKey(plus2) ? 1 : 0) -
               (Input::GetKey(minus) || Input::GetKey(minus2) ? 1 : 0);
    };
    const int roll = axis(KeyCode::LeftArrow, KeyCode::Q, KeyCode::RightArrow, KeyCode::E);
    const int pitch = axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    const double step = turnSpeed * dt;
    auto move = [step](double value, int way) {
        // At a dt of 0.02 and a turnSpeed of 1.6 the step is 0.032, so a held roll key takes about
        // 0.63 s from centre to full.
        return way != 0 ? std::clamp(value + way * step, -1.0, 1.0) : Mathf::MoveTowards(value, 0, step);
    };
    keyStick.x = move(keyStick.x, roll);
    const double pitchStep = pitchKeys.Step(pitch != 0, turnSpeed, dt);
    const bool pitchStays = pitchKeys.Stays(pitch != 0, pitch != 0, float(keyStick.y), WheelsOnGround(), dt);
    if (pitch != 0)
        keyStick.y = std::clamp(keyStick.y + pitch * pitchStep, -1.0, 1.0);
    else if (!pitchStays)
        keyStick.y = move(keyStick.y, 0);
    if (roll != 0 || pitch != 0 || keyStick != Vec2(0, 0)) {
        // The y sign turns twice: a pitch of 0.5 puts the knob half its travel below rest, which
        // GetInput reports as +0.5, nose up.
        stick->HoldAt({keyStick.x, -keyStick.y});
        keysOnStick = true;
    } else if (keysOnStick) {
        // One last call brings the knob to rest; after it the cleared flag keeps idle keys from
        // moving the knob every frame.
        stick->HoldAt({0, 0});
        keysOnStick = false;
    }
}

InputProperties& JoystickInput::GetUserInput()
{
    if (initialized) {
        DesktopKeys(FrameTime());
        if (JoystickScript* stick = joystickScript.Get()) {
            Vec2 v = stick->GetInput();
            inputProperties.rotationX = float(v.y);
            inputProperties.rotationZ = float(-v.x);
        }
    }
    return GenericInput::GetUserInput();
}

} // namespace vt
