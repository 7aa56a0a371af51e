#pragma once
// One wheel of the flight body, as the flight body lists them and the model links to them.
#include "engine/io/Enum.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Handle.h"

namespace vt {

/// The outriggers hold up the wing tips of a type on a bicycle gear.
VT_ENUM(Wheels, FrontWheel, BackLeft, BackRight, FrontWheel2, OutriggerLeft, OutriggerRight)

/// One wheel of the flight body.
struct AxleInfo {
    Handle<WheelCollider> collider;
    Wheels wheelPosition = Wheels::FrontWheel;
    bool motor = false;    // driven by the engine while taxiing
    bool steering = false; // steers
    bool inverse = false;  // steers against the roll input
};

} // namespace vt
