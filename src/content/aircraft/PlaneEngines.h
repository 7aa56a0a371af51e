#pragma once
// The flight bodies of the 31 aircraft, the templates "Airplanes/Engines/<name>-Engine": a rigid
// body of mass 100 with body and wing colliders, the wheel colliders of the model's gear, a
// centre-of-mass marker and the flight model with values derived from the aircraft's catalogue
// row.
//
// One scene unit is 10 m across and 3 m in height. The origin is at wheel-contact level at rest,
// so one aircraft can take another's place on the ground.
#include <string>
#include <vector>

#include "content/aircraft/AircraftDesigns.h"
#include "engine/math/Math.h"
#include "game/aircraft/AxleInfo.h"
#include "game/aircraft/PlaneProperties.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt::content {

/// One wheel of a flight body, scene units in the body's frame.
struct EngineWheelMount {
    Wheels position = Wheels::FrontWheel;
    Vec3 contact{0}; // where the tyre meets the ground at rest
    double radius = 0;
    double load = 0; // share of the weight it carries at rest
    bool motor = false, steering = false;
};

/// The shape of a flight body, scene units, in its local frame (x right, y up, z forward).
struct EngineLayout {
    double length = 0; // nose to tail
    double span = 0;   // wingtip to wingtip
    /// The colliders: the fuselage's lower and upper halves, the wing and the fin.
    struct Box {
        std::string name;
        Vec3 centre{0}, size{0};
    };
    std::vector<Box> boxes;
    /// Nose-up attitude at rest, degrees: a tail-wheel type sits on its tail.
    double groundPitch = 0;
    double suspensionDistance = 0;
    /// The model's wheels in the flight body's order: FrontWheel, BackLeft, BackRight, then
    /// FrontWheel2 and the outriggers where the type has them.
    std::vector<EngineWheelMount> wheels;
    Vec3 centerOfMass{0};

    double MainWheelRadius() const;
    double MainWheelLoad() const;
    int MotorWheels() const;
};

/// Wheels of every flight body: suspension, scene units and newtons.
namespace EngineWheel {
/// The main wheels' springs sag this far under their share of the weight. Each mount allows for
/// its own wheel's sag, so that the body stands as the model is drawn, its origin at
/// wheel-contact level.
constexpr double restSag = 0.025;
/// Travel below the rest point. With the tyre it must reach further than a hard touchdown
/// moves the body in a step (5 units/s), or the wheel would miss the ground.
constexpr double travel = 0.075;
/// Damping per wheel; with the spring it sets the touchdown reading: about 2300 x the sink rate.
constexpr double damper = 2000;
/// Grip of the tyres, times the load: the main wheels must push through the drag of a high-drag
/// gear at taxi speed, which can exceed the weight.
constexpr double forwardGrip = 3;
constexpr double sidewaysGrip = 1.5;
} // namespace EngineWheel

/// The body's mass, the same for every aircraft: the flight constants suit it.
constexpr double kPlaneMass = 100;
/// Rotational damping of every flight body: high, so that the roll and turn rates follow the
/// stick in a fraction of a second at any speed and the bank never runs on far past the stick.
constexpr double kPlaneAngularDrag = 8;

/// The body of an aircraft laid out from its model's design: the fuselage and the wing as boxes,
/// the wheels where the model draws them.
EngineLayout DesignEngineLayout(const AircraftDesign& design);
/// Principal moments of inertia of the body (pitch, yaw, roll), as the physics reckons them.
Vec3 EngineInertia(const EngineLayout& layout);
/// The flight values of an aircraft from its catalogue row and body.
PlaneProperties DerivePlaneProperties(const PlaneCharacteristic& row, const EngineLayout& layout);

void RegisterPlaneEngines();

} // namespace vt::content
