#pragma once
// A raycast wheel: a spring and damper along the object's down axis, with a rolling tyre that
// grips forwards and sideways through a simple slip curve. It belongs to the nearest Rigidbody
// above it and pushes that body at the contact point; it has no shape of its own.
//
// Suspension force along the ground normal, newtons, from compression x (0 fully extended,
// suspensionDistance fully compressed) and the closing speed v of the wheel's contact point
// towards the ground at the start of the step (units/s, positive when closing):
//   S = max(0, spring x (x - targetPosition x suspensionDistance))      the spring
//   D = max(-S, min(damper, m / dt) x v)                                  the damper
//   F = S + D, plus at full compression the push over dt that stops the closing speed,
// where m is the body's effective mass at the contact point (the damper never does more than
// stop the contact within the step, so it stays stable at any setting). GetGroundHit reports F
// as `force`. At the first step of a touchdown x is at most v x dt, so the reading is about
// (min(damper, m / dt) + spring x dt) x v: it grows in proportion to the sink rate. With the
// suggested settings for a body of mass 100 on four wheels (radius 0.3, suspensionDistance 0.2,
// spring 10000, damper 1000, targetPosition 0, wheel mass 20) a touchdown reads about
// 280 + 1450 x v: 0.5 units/s gives 1000, 1 gives 1700, 2.5 gives 3900, 4 gives 6100; at rest
// each wheel reads a quarter of the weight (245).
//
// Tyre: slip speeds in units/s. forwardSlip = spin x radius - ground speed along the wheel,
// sidewaysSlip = ground speed across it. Each direction grips with at most
// curve(|slip|) x stiffness x F over the step, and never more than stops the slip; the wheels of
// a body settle their grip together over a few passes. The brake holds a standing wheel up to
// brakeTorque and slows a spinning one by brakeTorque.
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
