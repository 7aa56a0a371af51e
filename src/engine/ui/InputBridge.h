#pragma once
// Hands the frame's touches, typed text and wheel to the interface's event system, so that the
// interface hears exactly what the input layer heard. The two fingers of a wheel pinch are not
// real touches: the wheel reaches the interface as scrolling instead.
#include "engine/scene/World.h"

namespace vt::ui {

class InputBridge : public System {
public:
    explicit InputBridge(World& world) : worldRef(world) {}
    void OnBeforeUpdate() override;
    int Order() const override { return -200; } // before the event system

private:
    World& worldRef;
};

} // namespace vt::ui
