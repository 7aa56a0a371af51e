#pragma once
// Desktop keys: W/S or the up and down arrows pitch, Q/E or the left and right arrows roll, A/D
// yaw, Left Shift opens the throttle (and starts the engine), Left Control closes it, Z brakes;
// Space, X, R and L toggle the gear, the seat-belt sign, the engine and the lights. The on-screen
// buttons do nothing under this scheme.
#include "game/controls/GenericInput.h"

namespace vt {

class KeyboardInput : public GenericInput {
public:
    void InitializeInput(float acc, bool engineOn, bool gearDown, bool lightsOn, bool seatBelt) override;
    void Released(Object*, int) override {}
    void Pressed(Object*, int) override {}
    InputProperties& GetUserInput() override;
    void DisableInput() override;
};

} // namespace vt
