#pragma once
// The on-screen flight controls, built with the kit: the throttle lever, the stick or the arrow
// buttons of the chosen scheme, the rudder and brake buttons and the gear, lights and seat-belt
// switches. They sit on the in-flight canvas, which the interface camera "CanvasCamera" at
// (0, 100, 0) sees 20 units ahead, so that the controls have world positions: the lever travels
// from y 94.3 to 99.9.
#include <vector>

#include "game/core/SavedRecords.h"

namespace vt {
class World;
class Transform;
class AccelerationScript;
class JoystickScript;
class MyButton;
class Object;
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

// The pieces BuildFlightControls is made of, for displays that hold every scheme's controls at
// once and show those of the scheme in use.
/// The lever, with its throttle component.
AccelerationScript* BuildThrottleLever(Transform& canvas);
/// What only that scheme has: the stick, or the four arrow buttons; nothing for tilt and keys.
std::vector<Object*> BuildSchemeControls(Transform& canvas, InputOptions scheme);
/// The rudder and brake buttons of the on-screen schemes.
std::vector<Object*> BuildRudderAndBrake(Transform& canvas);
/// The gear, lights and seat-belt switches, in that order.
std::vector<MyButton*> BuildSwitches(Transform& canvas);
/// The invisible area "MoveCameraButton" over the whole display, behind every other control:
/// one finger on the open sky turns the view, two zoom it, a double tap resets it.
Object* BuildCameraArea(Transform& canvas);

} // namespace vt::content
