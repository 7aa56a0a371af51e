#pragma once
// The on-screen stick: pitch from its y value, roll from minus its x value (a knob pushed right
// rolls right, one pulled down raises the nose).
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "game/controls/GenericInput.h"

namespace vt {

class JoystickScript;

class JoystickInput : public GenericInput {
public:
    Handle<JoystickScript> joystickScript;

    void InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt) override;
    InputProperties& GetUserInput() override;
    void DisableInput() override;

protected:
    void DesktopKeys(double dt) override;

private:
    bool keysOnStick = false;
    Vec2 keyStick{0, 0}; // roll and pitch as the keys hold them
};

} // namespace vt
