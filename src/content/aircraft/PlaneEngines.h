#pragma once
// The flight bodies of the 31 aircraft, the templates "Airplanes/Engines/<name>-Engine": a rigid
// body of mass 100 with body and wing colliders, three wheel colliders, a centre-of-mass marker
// and the flight model with values derived from the aircraft's catalogue row.
//
// One scene unit is 10 m across and 3 m in height. The origin is at wheel-contact level at rest,
// so one aircraft can take another's place on the ground.
#include "engine/math/Math.h"
#include "game/aircraft/PlaneProperties.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt::content {

/// The shape of a flight body, scene units, in its local frame (x right, y up, z forward).
struct EngineLayout {
    double length = 0;      // nose to tail
    double span = 0;        // wingtip to wingtip
    double bodyHeight = 0;  // fuselage height (and width)
    double bellyHeight = 0; // underside of the fuselage above the ground at rest
    Vec3 noseWheel{0};      // wheel mounts
    Vec3 mainLeft{0};
    Vec3 mainRight{0};
    Vec3 centerOfMass{0};
};

/// Wheels of every flight body: radius and suspension, scene units and newtons.
namespace EngineWheel {
constexpr double radius = 0.1;
constexpr double suspensionDistance = 0.1;
constexpr double spring = 10000;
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

/// A body laid out from the catalogue row alone: its size grows with the cube root of its weight.
EngineLayout SimpleEngineLayout(const PlaneCharacteristic& row);
/// Principal moments of inertia of the body (pitch, yaw, roll), as the physics reckons them.
Vec3 EngineInertia(const EngineLayout& layout);
/// The flight values of an aircraft from its catalogue row and body.
PlaneProperties DerivePlaneProperties(const PlaneCharacteristic& row, const EngineLayout& layout);

void RegisterPlaneEngines();

} // namespace vt::content
