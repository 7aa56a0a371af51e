/*
 * Passes the component's mass, motion, force and pose calls on to a Bullet body, turning
 * world-space values into the simulation's frame-relative coordinates and results back again.
 * Settings stay in the component's own fields and reach the body only once one exists. Velocity
 * access and pushes go through Sim, which first builds a body that is still pending. Pose reads
 * take the simulated pose of a dynamic body and the transform in other cases, while pose writes go
 * through the transform or wait in the record as a target.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {
PhysicsWorld* PhysicsOf(const Component& c)
{
    return c.world().GetSystem<PhysicsWorld>();
}
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable()
{
    PhysicsWorld::Of(world()).Register(this);
}

void Rigidbody::OnDisable()
{
    if (auto* p = PhysicsOf(*this))
        p->Unregister(this);
}

namespace {
/// The body in the simulation, built at once if it is still pending.
btRigidBody* Sim(const Rigidbody& rb, physics_detail::BodyRec* rec)
{
    if (!rec)
        return nullptr;
    // SyncAll works on the whole world, so even a velocity getter can bring other pending
    // colliders and bodies in. The result may still be null, and callers must check it.
    if (!rec->body)
        if (auto* p = PhysicsOf(rb))
            p->impl().SyncAll(0);
    return rec->body.get();
}
} // namespace

void Rigidbody::SetMass(double kg)
{
    // Written as a negated test so that NaN is refused too; kg <= 0 would let it through. The old
    // mass stays.
    if (!(kg > 0)) {
        Log::Error("rigidbody '{}': mass must be positive, got {}", name(), kg);
        return;
    }
    bodyMass = kg;
    if (rec && rec->body)
        PhysicsOf(*this)->impl().ApplyMass(*rec);
}

void Rigidbody::SetDrag(double d)
{
    // A negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    linearDrag = std::max(0.0, d);
}

void Rigidbody::SetAngularDrag(double d)
{
    rotDrag = std::max(0.0, d);
}

void Rigidbody::SetCenterOfMass(const Vec3& local)
{
    localCom = local;
    if (rec && rec->body) {
        // Keep the object where it is: rebuild around the new centre.
        auto& impl = PhysicsOf(*this)->impl();
        btTransform objectSim = impl.BodyObjectSim(*rec);
        rec->dirty = true;
        // The rebuild reads the object's pose back through the new offset.
        rec->body->setWorldTransform(objectSim * btTransform(btQuaternion::getIdentity(), ToBt(local)));
        impl.needsFlush = true;
        impl.SyncAll(0);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const
{
    // Bullet keeps a body's transform at its centre of mass, so the origin needs no offset.
    if (btRigidBody* b = Sim(*this, rec))
        return PhysicsOf(*this)->impl().PointToWorld(b->getWorldTransform().getOrigin());
    return transform().TransformPoint(localCom);
}

void Rigidbody::SetUseGravity(bool value)
{
    gravity = value;
    if (rec && rec->body)
        PhysicsOf(*this)->impl().ApplyBodySettings(*rec);
}

void Rigidbody::SetIsKinematic(bool value)
{
    if (kinematic == value)
        return;
    kinematic = value;
    if (!rec || !rec->body)
        return;
    auto& impl = PhysicsOf(*this)->impl();
    btVector3 v = rec->body->getLinearVelocity(), w = rec->body->getAngularVelocity();
    // The body leaves the world before its mass changes and is added again after, since Bullet
    // sets collision groups and its list of non-static bodies on adding.
    if (rec->inWorld) {
        impl.world.removeRigidBody(rec->body.get());
        rec->inWorld = false;
    }
    impl.ApplyMass(*rec);
    impl.AddBodyToWorld(*rec);
    rec->body->setLinearVelocity(v);
    rec->body->setAngularVelocity(w);
    Transform& t = transform();
    // Records the present pose as known, so that the next sync doesn't take it for a move by hand.
    rec->lastPos = t.position();
    rec->lastRot = t.rotation();
}

void Rigidbody::SetConstraints(unsigned mask)
{
    // Drops bits outside the six axes: 70 & 63 gives 6, which freezes position Y and Z.
    freeze = mask & kFreezeAll;
    if (rec && rec->body)
        PhysicsOf(*this)->impl().ApplyBodySettings(*rec);
}

Vec3 Rigidbody::velocity() const
{
    // The conversion only turns the axes; a moving frame's own velocity is not added.
    if (btRigidBody* b = Sim(*this, rec))
        return PhysicsOf(*this)->impl().DirToWorld(b->getLinearVelocity());
    return pendingVelocity;
}

void Rigidbody::SetVelocity(const Vec3& v)
{
    pendingVelocity = v;
    if (btRigidBody* b = Sim(*this, rec))
        b->setLinearVelocity(PhysicsOf(*this)->impl().DirToSim(v));
}

Vec3 Rigidbody::angularVelocity() const
{
    if (btRigidBody* b = Sim(*this, rec))
        return PhysicsOf(*this)->impl().DirToWorld(b->getAngularVelocity());
    return pendingAngular;
}

void Rigidbody::SetAngularVelocity(const Vec3& w)
{
    pendingAngular = w;
    if (btRigidBody* b = Sim(*this, rec))
        b->setAngularVelocity(PhysicsOf(*this)->impl().DirToSim(w));
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const
{
    btRigidBody* b = Sim(*this, rec);
    if (!b)
        return pendingVelocity;
    auto& impl = PhysicsOf(*this)->impl();
    // Bullet wants the offset from the centre of mass, in simulation axes. With a spin of 2 about
    // z and an offset of (3, 0, 0), the point gains (0, 6, 0) over the linear velocity.
    btVector3 rel = impl.PointToSim(worldPoint) - b->getWorldTransform().getOrigin();
    return impl.DirToWorld(b->getVelocityInLocalPoint(rel));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    btRigidBody* b = Sim(*this, rec);
    if (!b || kinematic)
        return;
    btVector3 f = PhysicsOf(*this)->impl().DirToSim(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division: for mass 4 and acceleration 3 the force is
    // 12, and 12 / 4 gives 3 again.
    case ForceMode::Acceleration: b->applyCentralForce(f * bodyMass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        // Setting the velocity bypasses the linear factor that Bullet's force and impulse calls
        // apply, so it is applied here; an axis with factor 0 gains no speed.
        b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode)
{
    // For a dynamic body this is the simulated rotation, not the transform's.
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode)
{
    btRigidBody* b = Sim(*this, rec);
    if (!b || kinematic)
        return;
    btVector3 t = PhysicsOf(*this)->impl().DirToSim(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    // Inverting the inverse tensor gives the inertia, the turning counterpart of mass: inertia 5
    // and a wanted 2 rad/s² need a torque of 10.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode)
{
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode)
{
    btRigidBody* b = Sim(*this, rec);
    if (!b || kinematic)
        return;
    auto& impl = PhysicsOf(*this)->impl();
    btVector3 f = impl.DirToSim(force);
    btVector3 rel = impl.PointToSim(worldPoint) - b->getWorldTransform().getOrigin();
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, rel); break;
    case ForceMode::Acceleration: b->applyForce(f * bodyMass, rel); break;
    case ForceMode::Impulse: b->applyImpulse(f, rel); break;
    // Scaled by mass, so the centre's velocity changes by the given amount wherever the point
    // lies; the offset adds spin on top.
    case ForceMode::VelocityChange: b->applyImpulse(f * bodyMass, rel); break;
    }
}

Vec3 Rigidbody::position() const
{
    // Tests the record directly instead of calling Sim, so reading a pose never builds a pending
    // body.
    if (rec && rec->body && !kinematic) {
        auto& impl = PhysicsOf(*this)->impl();
        return FromBt(impl.ToWorld(impl.BodyObjectSim(*rec)).getOrigin());
    }
    return transform().position();
}

Quat Rigidbody::rotation() const
{
    if (rec && rec->body && !kinematic) {
        auto& impl = PhysicsOf(*this)->impl();
        return FromBt(impl.ToWorld(impl.BodyObjectSim(*rec)).getRotation());
    }
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vec3& p)
{
    // The transform must be written first, because Sync picks the new pose up from it.
    transform().SetPosition(p);
    if (auto* phys = PhysicsOf(*this); phys && rec && rec->body)
        phys->Sync();
}

void Rigidbody::SetRotation(const Quat& q)
{
    transform().SetRotation(q);
    if (auto* phys = PhysicsOf(*this); phys && rec && rec->body)
        phys->Sync();
}

void Rigidbody::MovePosition(const Vec3& p)
{
    if (!rec)
        return void(transform().SetPosition(p));
    // Only stores a target, so a later call before the step replaces it.
    rec->hasMovePos = true;
    rec->movePos = p;
}

void Rigidbody::MoveRotation(const Quat& q)
{
    if (!rec)
        return void(transform().SetRotation(q));
    rec->hasMoveRot = true;
    // Keeps the target a unit quaternion; glm turns a zero one into the identity.
    rec->moveRot = glm::normalize(q);
}

double Rigidbody::EffectiveMassAt(const Vec3& worldPoint, const Vec3& direction) const
{
    btRigidBody* b = Sim(*this, rec);
    // The huge value stands for a body that no push can move.
    if (!b || kinematic)
        return 1e30;
    auto& impl = PhysicsOf(*this)->impl();
    btVector3 n = impl.DirToSim(V3::Normalize(direction));
    // Takes the point itself, as Bullet subtracts the centre of mass here. The direction must have
    // unit length for the result to be a mass. For mass 4, a push through the centre gives 1 /
    // 0.25 = 4; a turning term of 0.25 lowers that to 1 / 0.5 = 2.
    double denom = b->computeImpulseDenominator(impl.PointToSim(worldPoint), n);
    return denom > 0 ? 1.0 / denom : 1e30;
}

Vec3 Rigidbody::inertiaTensor() const
{
    btRigidBody* b = Sim(*this, rec);
    if (!b)
        return Vec3(0);
    btVector3 inv = b->getInvInertiaDiagLocal();
    // Bullet stores inverse moments, with 0 for an axis that can't be turned. An inverse of 0.5
    // gives 2, while 0 stays 0 instead of becoming infinite.
    auto k = [](double v) { return v > 0 ? 1.0 / v : 0.0; };
    return {k(inv.x()), k(inv.y()), k(inv.z())};
}

} // namespace vt
