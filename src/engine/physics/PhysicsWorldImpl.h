#pragma once

// The simulation behind PhysicsWorld: its records of colliders and bodies, and the state that the
// world, the casts and the components share. Only the physics sources include this.

#include <algorithm>
#include <cmath>
#include <map>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"

namespace vt {

namespace physics_detail {

// Collision groups: who may touch whom.
constexpr int kGroupStatic = 1 << 6;
constexpr int kGroupDynamic = 1 << 7;
constexpr int kGroupKinematic = 1 << 8;
constexpr int kGroupTriggerStatic = 1 << 9;
constexpr int kGroupTriggerMoving = 1 << 10;
constexpr int kMaskStatic = kGroupDynamic | kGroupTriggerMoving;
constexpr int kMaskDynamic =
    kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupTriggerStatic | kGroupTriggerMoving;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTriggerStatic | kGroupTriggerMoving;
constexpr int kMaskTriggerStatic = kGroupDynamic | kGroupKinematic;
constexpr int kMaskTriggerMoving = kGroupStatic | kGroupDynamic | kGroupKinematic;

// What a simulation object's user pointer points at.
constexpr int kUserCollider = 1;
constexpr int kUserBody = 2;

/// A cast "without length limit" goes this far, units.
constexpr double kMaxCastDistance = 1e7;
/// A pair starts touching when a contact point comes this close, units; it stays touching while
/// the simulation keeps any point (up to its breaking distance), so resting contacts don't flicker.
constexpr double kTouchStartDistance = 0.005;
/// Passes of the wheels' grip each step: the wheels of one body share their work over these.
constexpr int kGripPasses = 4;

inline btVector3 ToBt(const Vec3& v)
{
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q)
{
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vec3& p, const Quat& q)
{
    return btTransform(ToBt(q), ToBt(p));
}

inline Vec3 AbsScale(const Vec3& s)
{
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

struct BodyRec;

struct ColliderRec {
    Collider* c = nullptr; // null once unregistered
    uint64_t id = 0;
    BodyRec* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    btTransform shapeOffset = btTransform::getIdentity(); // shape origin in the collider's frame
    std::unique_ptr<btCollisionObject> object;            // static or trigger object of its own
    std::vector<btScalar> meshVerts;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<double> heights;
    btTransform relBody = btTransform::getIdentity(); // shape pose relative to the body's object
    bool underFrame = false;
    bool inWorld = false;
    bool dirty = true;
    bool shapeDirty = true;
    bool isTrigger = false;
    bool live() const { return c != nullptr; }
};

struct BodyRec {
    Rigidbody* rb = nullptr; // null once unregistered
    uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape noShape;               // stands in while the body has no solid collider
    std::vector<ColliderRec*> parts;    // solid colliders, in the compound's order
    std::vector<ColliderRec*> triggers; // triggers carried along
    bool underFrame = false;
    bool inWorld = false;
    bool dirty = true;
    bool kinematicInSim = false;
    bool justBuilt = false; // placed against the frame as it is now
    // The object's world pose as last written or read, to notice moves by hand.
    Vec3 lastPos{0};
    Quat lastRot{1, 0, 0, 0};
    // Motion at the start of the last step, world space, for the contact reports.
    Vec3 stepVel{0}, stepAng{0}, stepCom{0};
    bool hasMovePos = false, hasMoveRot = false;
    Vec3 movePos{0};
    Quat moveRot{1, 0, 0, 0};
    bool live() const { return rb != nullptr; }
};

inline BodyRec* OwnerBody(const btCollisionObject* o)
{
    if (!o)
        return nullptr;
    if (o->getUserIndex() == kUserBody)
        return static_cast<BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kUserCollider)
        return static_cast<ColliderRec*>(o->getUserPointer())->body;
    return nullptr;
}

/// Keeps a body's own triggers from reporting the body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        BodyRec* b0 = OwnerBody(static_cast<btCollisionObject*>(p0->m_clientObject));
        BodyRec* b1 = OwnerBody(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !(b0 && b0 == b1);
    }
};

/// The simulation, with the per-step work over every object taken out, so that a step costs the same
/// however many static colliders exist: bodies never sleep, so no islands are built and all
/// contacts are solved together; only moving objects' bounds are refreshed (static ones are
/// refreshed when they are moved).
class SimWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override
    {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

protected:
    void calculateSimulationIslands() override {}
    // Kinematic bodies get their velocity from the sweep to their target, set before the step.
    void saveKinematicState(btScalar) override {}

    void solveConstraints(btContactSolverInfo& info) override
    {
        btDispatcher* d = getDispatcher();
        manifolds.clear();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            btPersistentManifold* m = d->getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 && d->needsResponse(m->getBody0(), m->getBody1()))
                manifolds.push_back(m);
        }
        bodies.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            bodies.push_back(m_nonStaticRigidBodies[i]);
        m_constraintSolver->prepareSolve(int(bodies.size()), int(manifolds.size()));
        if (!bodies.empty())
            m_constraintSolver->solveGroup(bodies.data(), int(bodies.size()), manifolds.data(),
                                           int(manifolds.size()),
                                           m_constraints.size() ? &m_constraints[0] : nullptr,
                                           m_constraints.size(), info, m_debugDrawer, d);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    std::vector<btPersistentManifold*> manifolds;
    std::vector<btCollisionObject*> bodies;
};

} // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl {
    PairFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SimWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderRec>> colliders; // in registration order
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<Handle<WheelCollider>> wheels;
    std::vector<ColliderRec*> pending;        // colliders to place again (live ones)
    std::vector<ColliderRec*> outsideStatics; // static colliders not under the frame
    std::vector<ColliderRec*> dead;           // unregistered, still to leave the simulation
    uint64_t nextId = 1;
    bool needsFlush = false;
    bool deadPending = false;

    Handle<Object> frameObject;
    Transform* frame = nullptr;
    btTransform frameSim = btTransform::getIdentity(); // the frame pose that simulation coordinates use

    bool dispatching = false;
    bool inStep = false;
    uint64_t stepIndex = 0;
    double stepDt = Time::fixedDeltaTime;
    Vec3 gravity{0, -9.81, 0};

    struct PairState {
        Handle<Collider> a, b;
    };
    std::map<std::pair<uint64_t, uint64_t>, PairState> touching; // collisions, by collider ids
    std::map<std::pair<uint64_t, uint64_t>, PairState>
        insideTriggers; // trigger id, other body or collider key

    Impl()
    {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        broadphase.m_fupdates = 0; // the static tree is not re-balanced step by step
        world.setGravity(btVector3(0, 0, 0));
    }

    ~Impl()
    {
        for (auto& c : colliders)
            if (c->inWorld)
                world.removeCollisionObject(c->object.get());
        for (auto& b : bodies)
            if (b->inWorld)
                world.removeRigidBody(b->body.get());
    }

    // ---- frames ----

    btTransform FrameNow() const
    {
        if (!frame || !frameObject)
            return btTransform::getIdentity();
        return Pose(frame->position(), frame->rotation());
    }
    bool UnderFrame(const Transform& t) const { return frame && frameObject && t.IsChildOf(frame); }
    btTransform ToSim(const btTransform& world) const { return frameSim.inverseTimes(world); }
    btTransform ToWorld(const btTransform& sim) const { return frameSim * sim; }
    btVector3 DirToSim(const Vec3& d) const { return frameSim.getBasis().transpose() * ToBt(d); }
    Vec3 DirToWorld(const btVector3& d) const { return FromBt(frameSim.getBasis() * d); }
    btVector3 PointToSim(const Vec3& p) const { return frameSim.invXform(ToBt(p)); }
    Vec3 PointToWorld(const btVector3& p) const { return FromBt(frameSim(p)); }

    // ---- shapes ----
    void BuildShape(ColliderRec& r);
    /// The collider's shape pose in world space.
    btTransform ShapeWorld(const ColliderRec& r) const;

    // ---- bodies ----
    btTransform BodyObjectWorld(const BodyRec& b) const;
    btTransform ComOffset(const BodyRec& b) const;
    /// The body's object pose in simulation coordinates.
    btTransform BodyObjectSim(const BodyRec& b) const;
    void ApplyBodySettings(BodyRec& b);
    void ApplyMass(BodyRec& b);
    void AddBodyToWorld(BodyRec& b);
    void RebuildBody(BodyRec& b);
    void PlaceTriggers(BodyRec& b);

    // ---- colliders ----
    void RemoveOwnObject(ColliderRec& r);
    void DetachFromBody(ColliderRec& r);
    void PlaceCollider(ColliderRec& r);

    // ---- flush and sync ----
    void Flush();
    void MarkForPlacing(ColliderRec* c);
    /// Reads the frame's move and the poses changed by hand. With a step length, kinematic bodies
    /// sweep to their new pose at the matching velocity; without, everything teleports.
    void SyncPoses(double dt, const btTransform& oldFrame);
    /// Takes the frame's move, brings pending colliders and bodies in (placed against the frame
    /// as it is now), then reads the bodies' poses.
    void SyncAll(double dt);
    void WriteBack();

    // ---- lookups ----
    ColliderRec* ColliderOf(const btCollisionObject* o, int childIndex) const;
    bool Passes(const ColliderRec* r, const CastFilter& f) const;
    RaycastHit MakeHit(ColliderRec* r, const btVector3& pointSim, const btVector3& normalSim,
                       double distance) const;
};

} // namespace vt
