#pragma once
// A body moved by physics. Its colliders are those on its object and below it that belong to no
// nearer body. Values are in world space unless the name says relative; angles in radians per
// second. The pose is written to the transform inside each physics step, so drawing can
// interpolate; moving the transform by hand teleports the body at the next step.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
}

enum class ForceMode {
    Force,          // newtons, over the step
    Acceleration,   // units/s², over the step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // units/s, at once, whatever the mass
};

/// Axes a body may not move along or turn about, in world axes.
enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    double mass() const { return bodyMass; }
    void SetMass(double kg);
    /// Linear drag: each step the velocity is multiplied by max(0, 1 - drag x dt).
    double drag() const { return linearDrag; }
    void SetDrag(double d);
    double angularDrag() const { return rotDrag; }
    void SetAngularDrag(double d);
    /// Centre of mass in the object's local frame.
    const Vec3& centerOfMass() const { return localCom; }
    void SetCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    /// A kinematic body is moved only by its transform or MovePosition/MoveRotation and pushes
    /// dynamic bodies; it can be switched either way at any time, keeping its velocity.
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    unsigned constraints() const { return freeze; }
    void SetConstraints(unsigned mask);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    /// Velocity of a world point moving with the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    /// The body's pose (its object's origin), world space.
    Vec3 position() const;
    Quat rotation() const;
    /// Teleports the body (and its transform) at once.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    /// Moves the body to the pose by the next step; a kinematic body sweeps there with the
    /// matching velocity, so it pushes what it meets.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    /// The mass that a push along a unit direction at a world point meets (1 / (1/m + (r x d)·I⁻¹(r x d))).
    double EffectiveMassAt(const Vec3& worldPoint, const Vec3& direction) const;
    /// Principal moments of inertia, local axes.
    Vec3 inertiaTensor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyRec;
    physics_detail::BodyRec* rec = nullptr;
    double bodyMass = 1;
    double linearDrag = 0;
    double rotDrag = 0.05;
    Vec3 localCom{0};
    bool gravity = true;
    bool kinematic = false;
    unsigned freeze = kFreezeNone;
    // Values set before the body exists in the simulation.
    Vec3 pendingVelocity{0};
    Vec3 pendingAngular{0};
};

} // namespace vt
