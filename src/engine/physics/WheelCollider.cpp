#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {
/// The stop at full compression pushes back at most this fast, units/s, to undo a penetration.
constexpr double kBumpStopMaxPushSpeed = 1.0;
/// Fraction of a full-compression penetration undone per step.
constexpr double kBumpStopCorrection = 0.2;
/// Bearing friction of a spinning wheel, fraction of its spin lost per second.
constexpr double kSpinDamping = 0.05;
/// The fastest a wheel may spin, rad/s.
constexpr double kMaxSpin = 600;
constexpr double kMinWheelInertia = 1e-4;
} // namespace

double WheelFrictionCurve::Evaluate(double slip) const
{
    slip = std::abs(slip);
    if (extremumSlip <= 0)
        return asymptoteValue;
    if (slip <= extremumSlip)
        return extremumValue;
    if (slip >= asymptoteSlip || asymptoteSlip <= extremumSlip)
        return asymptoteValue;
    double t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t;
}

void WheelCollider::OnEnable()
{
    registeredWith = &PhysicsWorld::Of(world());
    registeredWith->Register(this);
}

void WheelCollider::OnDisable()
{
    if (registeredWith)
        registeredWith->Unregister(this);
    registeredWith = nullptr;
    grounded = false;
}

Rigidbody* WheelCollider::attachedRigidbody() const
{
    return object().GetComponentInParent<Rigidbody>();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (!grounded)
        return false;
    hit = last;
    hit.collider = hitCollider.Get();
    return true;
}

double WheelCollider::rpm() const
{
    return spin * 60.0 / (2 * Mathf::Pi);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const
{
    Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 down = rot * V3::Down;
    Vec3 mount = t.TransformPoint(center);
    double travel = suspensionDistance - (grounded ? compression : 0.0);
    position = mount + down * travel;
    rotation = rot * Q::AngleAxis(steerAngle, V3::Up) * Q::AngleAxis(spinAngle, V3::Right);
}

void WheelCollider::CastStep(PhysicsWorld& physics, double /*dt*/)
{
    Rigidbody* rb = attachedRigidbody();
    body = rb;
    Transform& t = transform();
    Quat rot = t.rotation();
    downWorld = rot * V3::Down;
    mountWorld = t.TransformPoint(center);
    double reach = std::max(0.0, suspensionDistance) + std::max(0.0, radius);
    RaycastHit h;
    CastFilter filter;
    filter.ignore = rb;
    grounded = reach > 0 && physics.Raycast(mountWorld, downWorld, reach, h, filter);
    if (!grounded) {
        compression = 0;
        hitCollider.Reset();
        last = {};
        return;
    }
    last = {};
    last.point = h.point;
    last.normal = h.normal;
    hitCollider = h.collider;
    // Compression past full travel meets the stop; the wheel shows it as full.
    double raw = reach - h.distance;
    compression = std::clamp(raw, 0.0, suspensionDistance);
    stopDepth = raw - compression;
}

bool WheelCollider::Pushing(Rigidbody*& rb, Rigidbody*& other) const
{
    rb = body.Get();
    if (!grounded || !rb || rb->isKinematic())
        return false;
    other = hitCollider ? hitCollider->attachedRigidbody() : nullptr;
    if (other == rb)
        other = nullptr;
    return true;
}

Vec3 WheelCollider::ContactVelocity(Rigidbody* rb, Rigidbody* other) const
{
    return rb->GetPointVelocity(last.point) - (other ? other->GetPointVelocity(last.point) : Vec3(0));
}

void WheelCollider::Push(Rigidbody* rb, Rigidbody* other, const Vec3& impulse) const
{
    rb->AddForceAtPosition(impulse, last.point, ForceMode::Impulse);
    if (other && !other->isKinematic())
        other->AddForceAtPosition(-impulse, last.point, ForceMode::Impulse);
}

void WheelCollider::DamperStep(double dt)
{
    Rigidbody *rb, *other = nullptr;
    last.force = 0;
    if (!Pushing(rb, other))
        return;
    double rest = std::clamp(suspensionSpring.targetPosition, 0.0, 1.0) * suspensionDistance;
    springForce = std::max(0.0, suspensionSpring.spring * (compression - rest));
    Vec3 n = last.normal;
    double closing = -glm::dot(ContactVelocity(rb, other), n);
    double mNormal = rb->EffectiveMassAt(last.point, n);
    double damping = std::min(suspensionSpring.damper, mNormal / dt);
    // The damper may pull against the spring, but the wheel never pulls the body down.
    double f = std::max(-springForce, damping * closing);
    double penetration = stopDepth;
    if (penetration > 0) {
        // Fully compressed: the stop takes what the spring and damper could not.
        double after = closing - (f + springForce) * dt / mNormal;
        double push = std::min(penetration * kBumpStopCorrection / dt, kBumpStopMaxPushSpeed);
        double want = after + push;
        if (want > 0)
            f += want * mNormal / dt;
    }
    Push(rb, other, n * (f * dt));
    last.force = springForce + f;
}

void WheelCollider::SpringStep(double dt)
{
    Rigidbody *rb, *other = nullptr;
    if (Pushing(rb, other))
        Push(rb, other, last.normal * (springForce * dt));
}

void WheelCollider::GripBegin(double dt)
{
    // A body held still (a paused game) holds its wheels too: a motor left running must not spin
    // them up to fling the body forward when it is let go.
    if (Rigidbody* own = body.Get(); own && own->isKinematic())
        return;
    double inertia = std::max(kMinWheelInertia, 0.5 * mass * radius * radius);
    spin += motorTorque * dt / inertia;
    double brake = std::abs(brakeTorque) * dt / inertia; // spin the brake can take away, rad/s
    Rigidbody *rb, *other = nullptr;
    if (!Pushing(rb, other)) {
        spin = std::abs(spin) <= brake ? 0.0 : spin - std::copysign(brake, spin);
        spin -= spin * std::min(1.0, kSpinDamping * dt);
        spin = std::clamp(spin, -kMaxSpin, kMaxSpin);
        spinAngle = Mathf::Repeat360(spinAngle + spin * dt * Mathf::Rad2Deg);
        return;
    }
    Vec3 n = last.normal;
    // Tyre directions on the ground plane.
    Quat steer = transform().rotation() * Q::AngleAxis(steerAngle, V3::Up);
    Vec3 fwd = V3::Normalize(V3::ProjectOnPlane(steer * V3::Forward, n));
    if (fwd == V3::Zero)
        fwd = V3::Normalize(V3::ProjectOnPlane(steer * V3::Up, n));
    last.forwardDir = fwd;
    last.sidewaysDir = V3::Normalize(glm::cross(n, fwd));
    // A wheel the brake can stop stands still for the step, and the brake holds the body through
    // it; a faster one is slowed by the brake first and then rolls freely.
    locked = brake > 0 && std::abs(spin) <= brake;
    if (locked)
        spin = 0;
    else
        spin -= std::copysign(brake, spin);
    gripX = gripY = 0;
    Vec3 vPred = GroundVelocity(rb, other, dt);
    double slip = spin * radius - glm::dot(vPred, fwd);
    last.forwardSlip = slip;
    last.sidewaysSlip = glm::dot(vPred, last.sidewaysDir);
    capX = forwardFriction.Evaluate(slip) * forwardFriction.stiffness * last.force * dt;
    if (locked)
        capX = std::min(capX, std::abs(brakeTorque) * dt / std::max(radius, 1e-6));
    capY = sidewaysFriction.Evaluate(last.sidewaysSlip) * sidewaysFriction.stiffness * last.force * dt;
}

Vec3 WheelCollider::GroundVelocity(Rigidbody* rb, Rigidbody* other, double dt) const
{
    // Ground speed by the end of the step under gravity, so grip can hold a body still on a slope.
    Vec3 g = rb->useGravity() && registeredWith ? registeredWith->gravity() : Vec3(0);
    return ContactVelocity(rb, other) + V3::ProjectOnPlane(g, last.normal) * dt;
}

void WheelCollider::GripPass(double dt)
{
    Rigidbody *rb, *other = nullptr;
    if (!Pushing(rb, other))
        return;
    double inertia = std::max(kMinWheelInertia, 0.5 * mass * radius * radius);
    const Vec3& p = last.point;
    const Vec3& fwd = last.forwardDir;
    const Vec3& side = last.sidewaysDir;
    Vec3 v = GroundVelocity(rb, other, dt);

    // Forward: the rim and the ground meet at a common speed (the rim stands when locked), as far
    // as grip allows over the whole step.
    double slip = (locked ? 0.0 : spin * radius) - glm::dot(v, fwd);
    double reach = 1.0 / rb->EffectiveMassAt(p, fwd) + (locked ? 0.0 : radius * radius / inertia);
    double totalX = std::clamp(gripX + slip / reach, -capX, capX);
    double dx = totalX - gripX;
    gripX = totalX;
    if (!locked)
        spin -= dx * radius / inertia;

    // Sideways: stop the slide, as far as grip allows.
    double totalY = std::clamp(gripY - glm::dot(v, side) * rb->EffectiveMassAt(p, side), -capY, capY);
    double dy = totalY - gripY;
    gripY = totalY;
    Push(rb, other, fwd * dx + side * dy);
}

void WheelCollider::GripEnd(double dt)
{
    Rigidbody *rb, *other = nullptr;
    if (!Pushing(rb, other))
        return;
    spin = std::clamp(spin, -kMaxSpin, kMaxSpin);
    spinAngle = Mathf::Repeat360(spinAngle + spin * dt * Mathf::Rad2Deg);
}

} // namespace vt
