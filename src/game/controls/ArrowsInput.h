#pragma once
// On-screen arrow buttons: "RotateLeft" and "RotateRight" roll, "Up" lowers the nose and "Down"
// raises it, each easing at the turn speed and back to centre when let go.
#include "game/controls/GenericInput.h"

namespace vt {

class ArrowsInput : public GenericInput {
public:
    void Released(Object* button, int id) override;
    void Pressed(Object* button, int id) override;
    InputProperties& GetUserInput() override;
};

} // namespace vt
