#include "game/controls/JoystickInput.h"

#include "engine/input/Input.h"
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
    // The pitch and roll keys push the knob: up raises the nose (knob down), right rolls right.
    auto axis = [](KeyCode minus, KeyCode minus2, KeyCode plus, KeyCode plus2) {
        return (Input::GetKey(plus) || Input::GetKey(plus2) ? 1.0 : 0.0) -
               (Input::GetKey(minus) || Input::GetKey(minus2) ? 1.0 : 0.0);
    };
    Vec2 keys(axis(KeyCode::LeftArrow, KeyCode::Q, KeyCode::RightArrow, KeyCode::E),
              -axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W));
    if (keys != Vec2(0, 0)) {
        stick->HoldAt(keys);
        keysOnStick = true;
    } else if (keysOnStick) {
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
