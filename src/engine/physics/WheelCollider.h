#pragma once
// A raycast wheel: a spring and damper along the object's down axis, with a rolling tyre that
// grips forwards and sideways through a simple slip curve. It belongs to the nearest Rigidbody
// above it and pushes that body at the contact point; it has no shape of its own.
//
// Suspension force along the ground normal, newtons, at compression x (0 fully extended to
// suspensionDistance fully compressed) and compression speed v = the closing speed of the
// wheel's contact point towards the ground (units/s):
//   F = max(0, spring x (x - targetPosition x suspensionDistance) + d x v),
//   d = min(damper, m / dt), m = the body's effective mass at the contact point,
// plus, when the suspension is fully compressed, the impulse over dt that stops the closing
// speed. GetGroundHit reports F as `force`. At the first step of a touchdown x is nearly 0, so
// the reading is close to d x (sink rate): it grows with the drop speed and does not depend on
// how deep the step happened to reach.
//
// Tyre: slip speeds in units/s. forwardSlip = spin x radius - ground speed along the wheel,
// sidewaysSlip = ground speed across it. Each direction grips with at most
// curve(|slip|) x stiffness x F, and never more than stops the slip within the step.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vt {

class Collider;
class Rigidbody;
class PhysicsWorld;

/// Most grip (times the load) at a slip speed: extremumValue while the tyre slips no faster than
/// extremumSlip (it sticks: a body can stand on a slope), then falling in a straight line to
/// asymptoteValue at asymptoteSlip (a skid), and staying there.
struct WheelFrictionCurve {
    double extremumSlip = 0.4;
    double extremumValue = 1.0;
    double asymptoteSlip = 0.8;
    double asymptoteValue = 0.5;
    double stiffness = 1.0;
    double Evaluate(double slip) const;
};

struct JointSpring {
    double spring = 10000;     // N per unit of compression
    double damper = 1000;      // N per unit/s of compression speed
    double targetPosition = 0; // 0 fully extended .. 1 fully compressed; the spring's rest point
};

struct WheelHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 forwardDir{0};
    Vec3 sidewaysDir{0};
    /// Suspension force applied in the last step, newtons.
    double force = 0;
    double forwardSlip = 0;
    double sidewaysSlip = 0;
};

class WheelCollider : public Component {
public:
    double radius = 0.3;
    /// Travel of the suspension below the wheel's mount point, units.
    double suspensionDistance = 0.2;
    /// Mount point in the object's local frame.
    Vec3 center{0};
    JointSpring suspensionSpring;
    /// Mass of the wheel, for its spin; its inertia is 0.5 x mass x radius².
    double mass = 20;
    WheelFrictionCurve forwardFriction{0.4, 1.0, 0.8, 0.5, 1.0};
    WheelFrictionCurve sidewaysFriction{0.2, 1.0, 0.5, 0.75, 1.0};
    /// Newton-metres; positive drives forwards.
    double motorTorque = 0;
    double brakeTorque = 0;
    /// Degrees about the object's up axis; positive turns right.
    double steerAngle = 0;

    /// Ground contact of the last step.
    bool GetGroundHit(WheelHit& hit) const;
    bool isGrounded() const { return grounded; }
    /// Wheel centre and its rotation, with steering and spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Spin, revolutions per minute.
    double rpm() const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // A step, in phases that every wheel goes through before the next phase starts. Each phase
    // pushes the body at once, so a wheel sees what the wheels before it did: the dampers and the
    // stop, on the motion the step began with; then the springs, from the cast's compression;
    // then the tyres, which grip with the load of the first two, in a few passes.
    void CastStep(PhysicsWorld& physics, double dt);
    void DamperStep(double dt);
    void SpringStep(double dt);
    void GripBegin(double dt);
    /// One pass of the tyres' grip; passes repeat so the wheels of a body settle together.
    void GripPass(double dt);
    void GripEnd(double dt);
    Vec3 GroundVelocity(Rigidbody* rb, Rigidbody* other, double dt) const;
    bool Pushing(Rigidbody*& rb, Rigidbody*& other) const;
    Vec3 ContactVelocity(Rigidbody* rb, Rigidbody* other) const;
    void Push(Rigidbody* rb, Rigidbody* other, const Vec3& impulse) const;

    bool grounded = false;
    Handle<Collider> hitCollider;
    Handle<Rigidbody> body;
    WheelHit last;
    Vec3 mountWorld{0};
    Vec3 downWorld{0, -1, 0};
    double compression = 0; // 0 .. suspensionDistance
    double stopDepth = 0;   // compression beyond full travel
    double springForce = 0;
    // Grip of this step: pushes so far and their limits along forward and sideways, N s.
    double gripX = 0, gripY = 0, capX = 0, capY = 0;
    bool locked = false;
    double spin = 0;      // rad/s
    double spinAngle = 0; // degrees
    PhysicsWorld* registeredWith = nullptr;
};

} // namespace vt
