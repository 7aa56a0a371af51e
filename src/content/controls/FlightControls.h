#pragma once
// The on-screen flight controls, built with the kit: the throttle lever, the stick or the arrow
// buttons of the chosen scheme, the rudder and brake buttons and the gear, lights and seat-belt
// switches. They sit on the in-flight canvas, which the interface camera "CanvasCamera" at
// (0, 100, 0) sees 20 units ahead, so that the controls have world positions: the lever travels
// from y 94.3 to 99.9.
#include "game/core/SavedRecords.h"

namespace vt {
class World;
class Transform;
class AccelerationScript;
class JoystickScript;
namespace ui {
class Canvas;
}
} // namespace vt

namespace vt::content {

/// The interface camera and the canvas it sees, "InterfaceCanvas".
ui::Canvas* MakeFlightCanvas(World& world);

struct FlightControlsParts {
    AccelerationScript* lever = nullptr;
    JoystickScript* stick = nullptr; // only for the stick scheme
};
/// The controls of a scheme on the flight canvas. The keyboard scheme shows the lever only.
FlightControlsParts BuildFlightControls(Transform& canvas, InputOptions scheme);

} // namespace vt::content
