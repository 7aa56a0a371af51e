#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {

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

btVector3 ToBt(const Vec3& v)
{
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q)
{
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vec3& p, const Quat& q)
{
    return btTransform(ToBt(q), ToBt(p));
}

Vec3 AbsScale(const Vec3& s)
{
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

} // namespace

namespace physics_detail {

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

} // namespace physics_detail

using physics_detail::BodyRec;
using physics_detail::ColliderRec;

namespace {

BodyRec* OwnerBody(const btCollisionObject* o)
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

} // namespace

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

    void BuildShape(ColliderRec& r)
    {
        Collider* c = r.c;
        Transform& t = c->transform();
        Vec3 s = AbsScale(t.lossyScale());
        r.shape.reset();
        r.meshArray.reset();
        r.shapeOffset = btTransform::getIdentity();
        btVector3 center = ToBt(c->center() * s);
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            Vec3 half = AbsScale(box->size()) * s * 0.5;
            auto shape = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-4))));
            double minHalf = std::min({half.x, half.y, half.z});
            shape->setMargin(std::clamp(minHalf * 0.2, 1e-4, 0.04));
            r.shape = std::move(shape);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            double k = std::max({s.x, s.y, s.z});
            r.shape = std::make_unique<btSphereShape>(std::max(1e-4, sphere->radius() * k));
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            int axis = std::clamp(cap->direction(), 0, 2);
            double along = s[axis];
            double across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            double rad = std::max(1e-4, cap->radius() * across);
            double h = std::max(0.0, cap->height() * along - 2 * rad);
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(rad, h);
            else if (axis == 1)
                r.shape = std::make_unique<btCapsuleShape>(rad, h);
            else
                r.shape = std::make_unique<btCapsuleShapeZ>(rad, h);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            if (mesh->indices().size() < 3)
                return;
            r.meshVerts.clear();
            for (auto& v : mesh->positions()) {
                Vec3 p = v * t.lossyScale();
                r.meshVerts.insert(r.meshVerts.end(), {p.x, p.y, p.z});
            }
            r.meshIndices.assign(mesh->indices().begin(), mesh->indices().end());
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                int(r.meshIndices.size() / 3), r.meshIndices.data(), int(3 * sizeof(int)),
                int(mesh->positions().size()), r.meshVerts.data(), int(3 * sizeof(btScalar)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            if (terrain->countX() < 2 || terrain->countZ() < 2)
                return;
            r.heights = terrain->heights();
            auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
            double minH = *lo, maxH = *hi;
            auto shape = std::make_unique<btHeightfieldTerrainShape>(terrain->countX(), terrain->countZ(),
                                                                     r.heights.data(), minH, maxH, 1, false);
            shape->setLocalScaling(btVector3(terrain->spacingX() * s.x, s.y, terrain->spacingZ() * s.z));
            // The grid's shape is centred on its bounds; the collider's origin is its first corner.
            btVector3 mid((terrain->countX() - 1) * terrain->spacingX() * s.x * 0.5,
                          (minH + maxH) * 0.5 * s.y,
                          (terrain->countZ() - 1) * terrain->spacingZ() * s.z * 0.5);
            center += mid;
            r.shape = std::move(shape);
        }
        r.shapeOffset.setOrigin(center);
        r.shapeDirty = false;
    }

    /// The collider's shape pose in world space.
    btTransform ShapeWorld(const ColliderRec& r) const
    {
        Transform& t = r.c->transform();
        return Pose(t.position(), t.rotation()) * r.shapeOffset;
    }

    // ---- bodies ----

    btTransform BodyObjectWorld(const BodyRec& b) const
    {
        Transform& t = b.rb->transform();
        return Pose(t.position(), t.rotation());
    }
    btTransform ComOffset(const BodyRec& b) const
    {
        return btTransform(btQuaternion::getIdentity(), ToBt(b.rb->centerOfMass()));
    }
    /// The body's object pose in simulation coordinates.
    btTransform BodyObjectSim(const BodyRec& b) const
    {
        return b.body->getWorldTransform() * ComOffset(b).inverse();
    }

    void ApplyBodySettings(BodyRec& b)
    {
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        unsigned f = rb->constraints();
        body->setLinearFactor(btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1,
                                        f & kFreezePositionZ ? 0 : 1));
        body->setAngularFactor(btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1,
                                         f & kFreezeRotationZ ? 0 : 1));
        body->setGravity(rb->useGravity() && !rb->isKinematic() ? DirToSim(gravity) : btVector3(0, 0, 0));
        body->setDamping(0, 0);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }

    void ApplyMass(BodyRec& b)
    {
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        bool kin = rb->isKinematic();
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kin) {
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setMassProps(0, btVector3(0, 0, 0));
        } else {
            body->setCollisionFlags(flags);
            double m = std::max(1e-6, rb->mass());
            btVector3 inertia(m / 6, m / 6, m / 6); // a unit cube, for a body without shapes
            if (b.compound->getNumChildShapes() > 0)
                b.compound->calculateLocalInertia(m, inertia);
            body->setMassProps(m, inertia);
        }
        body->updateInertiaTensor();
        b.kinematicInSim = kin;
    }

    void AddBodyToWorld(BodyRec& b)
    {
        bool kin = b.rb->isKinematic();
        world.addRigidBody(b.body.get(), kin ? kGroupKinematic : kGroupDynamic,
                           kin ? kMaskKinematic : kMaskDynamic);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.inWorld = true;
        ApplyBodySettings(b);
    }

    void RebuildBody(BodyRec& b)
    {
        b.dirty = false;
        std::sort(b.parts.begin(), b.parts.end(), [](auto* x, auto* y) { return x->id < y->id; });
        std::sort(b.triggers.begin(), b.triggers.end(), [](auto* x, auto* y) { return x->id < y->id; });
        bool fresh = !b.body;
        btTransform objectSim;
        btVector3 v(0, 0, 0), w(0, 0, 0);
        if (fresh) {
            b.justBuilt = true;
            b.underFrame = UnderFrame(b.rb->transform());
            Transform& t = b.rb->transform();
            b.lastPos = t.position();
            b.lastRot = t.rotation();
            objectSim = ToSim(Pose(b.lastPos, b.lastRot));
            v = DirToSim(b.rb->pendingVelocity);
            w = DirToSim(b.rb->pendingAngular);
        } else {
            objectSim = BodyObjectSim(b);
            v = b.body->getLinearVelocity();
            w = b.body->getAngularVelocity();
            if (b.inWorld) {
                world.removeRigidBody(b.body.get());
                b.inWorld = false;
            }
        }
        auto compound = std::make_unique<btCompoundShape>(false, int(b.parts.size()));
        btTransform comInv = ComOffset(b).inverse();
        double friction = 0.6, bounce = 0;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            ColliderRec* p = b.parts[i];
            compound->addChildShape(comInv * p->relBody, p->shape.get());
            if (i == 0) {
                friction = p->c->friction();
                bounce = p->c->bounce();
            }
        }
        btCollisionShape* shape =
            b.parts.empty() ? static_cast<btCollisionShape*>(&b.noShape) : compound.get();
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b);
            b.body->setUserIndex(kUserBody);
        } else {
            b.body->setCollisionShape(shape);
        }
        b.compound = std::move(compound);
        b.body->setFriction(friction);
        b.body->setRestitution(bounce);
        b.body->setWorldTransform(objectSim * ComOffset(b));
        ApplyMass(b);
        b.body->setLinearVelocity(v);
        b.body->setAngularVelocity(w);
        // Fast bodies sweep a sphere between steps so they don't pass through thin ground.
        if (b.compound->getNumChildShapes() > 0) {
            btVector3 lo, hi;
            b.compound->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            double minExt = std::max(1e-3, std::min({ext.x(), ext.y(), ext.z()}));
            b.body->setCcdMotionThreshold(minExt * 0.5);
            b.body->setCcdSweptSphereRadius(minExt * 0.4);
        }
        AddBodyToWorld(b);
        PlaceTriggers(b);
    }

    void PlaceTriggers(BodyRec& b)
    {
        if (!b.body)
            return;
        btTransform objectSim = BodyObjectSim(b);
        for (auto* t : b.triggers) {
            if (!t->object)
                continue;
            t->object->setWorldTransform(objectSim * t->relBody);
            if (t->inWorld)
                world.updateSingleAabb(t->object.get());
        }
    }

    // ---- colliders ----

    void RemoveOwnObject(ColliderRec& r)
    {
        if (r.object && !r.body && !r.underFrame)
            std::erase(outsideStatics, &r);
        if (r.inWorld) {
            world.removeCollisionObject(r.object.get());
            r.inWorld = false;
        }
        r.object.reset();
    }

    void DetachFromBody(ColliderRec& r)
    {
        if (!r.body)
            return;
        BodyRec* b = r.body;
        std::erase(b->parts, &r);
        std::erase(b->triggers, &r);
        b->dirty = true;
        r.body = nullptr;
    }

    void PlaceCollider(ColliderRec& r)
    {
        RemoveOwnObject(r);
        DetachFromBody(r);
        if (r.shapeDirty || !r.shape)
            BuildShape(r);
        if (!r.shape)
            return;
        r.isTrigger = r.c->isTrigger();
        Rigidbody* rb = r.c->attachedRigidbody();
        BodyRec* b = rb ? rb->rec : nullptr;
        if (b && b->live() && (dynamic_cast<MeshCollider*>(r.c) || dynamic_cast<TerrainCollider*>(r.c))) {
            Log::Warn("collider '{}' of triangles is static only; it is ignored under a moving body",
                      r.c->name());
            return;
        }
        if (b && b->live()) {
            r.body = b;
            r.relBody = BodyObjectWorld(*b).inverseTimes(ShapeWorld(r));
            if (r.isTrigger) {
                r.object = std::make_unique<btCollisionObject>();
                r.object->setCollisionShape(r.shape.get());
                r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
                r.object->setUserPointer(&r);
                r.object->setUserIndex(kUserCollider);
                r.object->setActivationState(DISABLE_DEACTIVATION);
                world.addCollisionObject(r.object.get(), kGroupTriggerMoving, kMaskTriggerMoving);
                r.inWorld = true;
                b->triggers.push_back(&r);
                if (b->body) {
                    r.object->setWorldTransform(BodyObjectSim(*b) * r.relBody);
                    world.updateSingleAabb(r.object.get());
                }
            } else {
                b->parts.push_back(&r);
                b->dirty = true;
            }
            return;
        }
        r.underFrame = UnderFrame(r.c->transform());
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setWorldTransform(ToSim(ShapeWorld(r)));
        r.object->setFriction(r.c->friction());
        r.object->setRestitution(r.c->bounce());
        r.object->setUserPointer(&r);
        r.object->setUserIndex(kUserCollider);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.isTrigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.object->setCollisionFlags(flags);
        world.addCollisionObject(r.object.get(), r.isTrigger ? kGroupTriggerStatic : kGroupStatic,
                                 r.isTrigger ? kMaskTriggerStatic : kMaskStatic);
        // Static objects stay asleep, so the step never revisits their bounds.
        r.object->forceActivationState(ISLAND_SLEEPING);
        r.inWorld = true;
        if (!r.underFrame)
            outsideStatics.push_back(&r);
    }

    // ---- flush and sync ----

    void Flush()
    {
        if (dispatching || !needsFlush)
            return;
        needsFlush = false;
        // Bodies that went away: their colliders look for a new owner.
        for (auto& b : bodies) {
            if (b->live())
                continue;
            for (auto* p : b->parts) {
                p->body = nullptr;
                if (p->live())
                    MarkForPlacing(p);
            }
            for (auto* p : b->triggers) {
                p->body = nullptr;
                if (p->live())
                    MarkForPlacing(p);
            }
            b->parts.clear();
            b->triggers.clear();
            if (b->inWorld) {
                world.removeRigidBody(b->body.get());
                b->inWorld = false;
            }
        }
        for (auto* c : dead) {
            RemoveOwnObject(*c);
            DetachFromBody(*c);
        }
        dead.clear();
        auto work = std::move(pending);
        pending.clear();
        std::sort(work.begin(), work.end(), [](auto* x, auto* y) { return x->id < y->id; });
        work.erase(std::unique(work.begin(), work.end()), work.end());
        for (auto* c : work)
            if (c->live() && c->dirty) {
                c->dirty = false;
                PlaceCollider(*c);
            }
        for (auto& b : bodies)
            if (b->live() && (b->dirty || !b->body))
                RebuildBody(*b);
        if (deadPending) {
            deadPending = false;
            std::erase_if(colliders, [](auto& c) { return !c->live(); });
            std::erase_if(bodies, [](auto& b) { return !b->live(); });
        }
    }

    void MarkForPlacing(ColliderRec* c)
    {
        c->dirty = true;
        pending.push_back(c);
        needsFlush = true;
    }

    /// Reads the frame's move and the poses changed by hand. With a step length, kinematic bodies
    /// sweep to their new pose at the matching velocity; without, everything teleports.
    void SyncPoses(double dt, const btTransform& oldFrame)
    {
        bool frameMoved = !(oldFrame == frameSim);
        btMatrix3x3 turn = frameSim.getBasis().transpose() * oldFrame.getBasis(); // old sim axes into new
        bool turned = frameMoved && !(turn == btMatrix3x3::getIdentity());
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            bool justBuilt = std::exchange(b.justBuilt, false);
            if (!b.live() || !b.body)
                continue;
            Transform& t = b.rb->transform();
            Vec3 pos = t.position();
            Quat rot = t.rotation();
            bool moved = pos != b.lastPos || rot != b.lastRot;
            bool kin = b.rb->isKinematic();
            if (dt > 0) {
                if (b.hasMovePos)
                    pos = b.movePos, moved = true;
                if (b.hasMoveRot)
                    rot = b.moveRot, moved = true;
                b.hasMovePos = b.hasMoveRot = false;
            }
            if (turned) {
                b.body->setLinearVelocity(turn * b.body->getLinearVelocity());
                b.body->setAngularVelocity(turn * b.body->getAngularVelocity());
            }
            if (!moved && !frameMoved && !(kin && dt > 0))
                continue;
            btTransform target = ToSim(Pose(pos, rot)) * ComOffset(b);
            if (kin && dt > 0) {
                btTransform from = b.body->getWorldTransform();
                if (frameMoved && !b.underFrame && !justBuilt)
                    from = ToSim(oldFrame * from);
                btVector3 lin, ang;
                btTransformUtil::calculateVelocity(from, target, dt, lin, ang);
                b.body->setLinearVelocity(lin);
                b.body->setAngularVelocity(ang);
            }
            b.body->setWorldTransform(target);
            b.body->setInterpolationWorldTransform(target);
            if (moved) {
                if (pos != t.position() || rot != t.rotation())
                    t.SetPositionAndRotation(pos, rot);
                b.lastPos = t.position();
                b.lastRot = t.rotation();
            }
            world.updateSingleAabb(b.body.get());
            PlaceTriggers(b);
        }
        if (turned)
            for (auto& b : bodies)
                if (b->live() && b->body)
                    ApplyBodySettings(*b);
    }

    /// Takes the frame's move, brings pending colliders and bodies in (placed against the frame
    /// as it is now), then reads the bodies' poses.
    void SyncAll(double dt)
    {
        if (dispatching)
            return;
        btTransform oldFrame = frameSim;
        btTransform now = FrameNow();
        if (!(now == frameSim)) {
            frameSim = now;
            // Static colliders outside the frame keep their world pose: carry them into the new frame.
            for (auto* c : outsideStatics)
                if (c->live() && c->inWorld && !c->body && !c->underFrame) {
                    c->object->setWorldTransform(ToSim(oldFrame * c->object->getWorldTransform()));
                    world.updateSingleAabb(c->object.get());
                }
        }
        Flush();
        SyncPoses(dt, oldFrame);
    }

    void WriteBack()
    {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            if (!b.live() || !b.body)
                continue;
            if (!b.rb->isKinematic()) {
                btTransform w = ToWorld(BodyObjectSim(b));
                Transform& t = b.rb->transform();
                t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
                b.lastPos = t.position();
                b.lastRot = t.rotation();
            }
            PlaceTriggers(b);
        }
    }

    // ---- lookups ----

    ColliderRec* ColliderOf(const btCollisionObject* o, int childIndex) const
    {
        if (!o)
            return nullptr;
        if (o->getUserIndex() == kUserCollider)
            return static_cast<ColliderRec*>(o->getUserPointer());
        if (o->getUserIndex() == kUserBody) {
            auto* b = static_cast<BodyRec*>(o->getUserPointer());
            if (b->parts.empty())
                return nullptr;
            if (childIndex < 0 || childIndex >= int(b->parts.size()))
                childIndex = 0;
            return b->parts[size_t(childIndex)];
        }
        return nullptr;
    }

    bool Passes(const ColliderRec* r, const CastFilter& f) const
    {
        if (!r || !r->live() || r->isTrigger)
            return false;
        if (f.ignore && r->body && r->body->rb == f.ignore)
            return false;
        int layer = r->c->object().layer();
        return layer < 0 || layer > 31 || (f.layerMask >> layer) & 1u;
    }

    RaycastHit MakeHit(ColliderRec* r, const btVector3& pointSim, const btVector3& normalSim,
                       double distance) const
    {
        RaycastHit h;
        h.point = PointToWorld(pointSim);
        h.normal = V3::Normalize(DirToWorld(normalSim));
        h.distance = distance;
        h.collider = r->c;
        h.rigidbody = r->body ? r->body->rb : nullptr;
        return h;
    }
};

// ---- casts ----

namespace {

struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl;
    const CastFilter* filter;
    bool all = false;
    struct Found {
        ColliderRec* rec;
        double fraction;
        btVector3 normal;
    };
    std::vector<Found> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kUserBody) {
            auto* b = static_cast<BodyRec*>(o->getUserPointer());
            return b->live() && b->rb != filter->ignore;
        }
        if (o->getUserIndex() == kUserCollider)
            return impl->Passes(static_cast<ColliderRec*>(o->getUserPointer()), *filter);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = impl->ColliderOf(r.m_collisionObject, child);
        if (!impl->Passes(rec, *filter))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!all) {
            found.clear();
            m_closestHitFraction = r.m_hitFraction;
        }
        found.push_back({rec, r.m_hitFraction, n});
        m_collisionObject = r.m_collisionObject;
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    const CastFilter* filter;
    ColliderRec* rec = nullptr;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kUserBody) {
            auto* b = static_cast<BodyRec*>(o->getUserPointer());
            return b->live() && b->rb != filter->ignore;
        }
        if (o->getUserIndex() == kUserCollider)
            return impl->Passes(static_cast<ColliderRec*>(o->getUserPointer()), *filter);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* found = impl->ColliderOf(r.m_hitCollisionObject, child);
        if (!impl->Passes(found, *filter) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        rec = found;
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

double CastLength(double maxDistance)
{
    if (!(maxDistance > 0))
        return 0;
    return std::min(maxDistance, kMaxCastDistance);
}

} // namespace

Transform* RaycastHit::transform() const
{
    return collider ? &collider->transform() : nullptr;
}

PhysicsWorld::PhysicsWorld() : state(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {}

PhysicsWorld& PhysicsWorld::Of(World& world)
{
    if (auto* p = world.GetSystem<PhysicsWorld>())
        return *p;
    auto p = std::make_unique<PhysicsWorld>();
    PhysicsWorld* raw = p.get();
    world.AddSystem(std::move(p));
    return *raw;
}

void PhysicsWorld::SetGravity(const Vec3& g)
{
    gravityVec = g;
    state->gravity = g;
    for (auto& b : state->bodies)
        if (b->live() && b->body)
            state->ApplyBodySettings(*b);
}

void PhysicsWorld::SetGroundFrame(Transform* frame)
{
    Impl& s = *state;
    s.SyncAll(0);
    // Every pose is re-read against the new frame.
    s.frame = frame;
    s.frameObject = frame ? &frame->object() : nullptr;
    btTransform oldFrame = s.frameSim;
    s.frameSim = s.FrameNow();
    for (auto& c : s.colliders)
        if (c->live())
            s.MarkForPlacing(c.get());
    for (auto& b : s.bodies) {
        if (!b->live() || !b->body)
            continue;
        b->underFrame = s.UnderFrame(b->rb->transform());
        btVector3 v = oldFrame.getBasis() * b->body->getLinearVelocity();
        btVector3 w = oldFrame.getBasis() * b->body->getAngularVelocity();
        btTransform target = s.ToSim(Pose(b->lastPos, b->lastRot)) * s.ComOffset(*b);
        b->body->setWorldTransform(target);
        b->body->setLinearVelocity(s.DirToSim(FromBt(v)));
        b->body->setAngularVelocity(s.DirToSim(FromBt(w)));
        s.ApplyBodySettings(*b);
    }
    s.needsFlush = true;
    s.Flush();
    for (auto& b : s.bodies)
        if (b->live() && b->body)
            s.world.updateSingleAabb(b->body.get());
}

Transform* PhysicsWorld::groundFrame() const
{
    return state->frameObject ? state->frame : nullptr;
}

void PhysicsWorld::Sync()
{
    if (!state->inStep)
        state->SyncAll(0);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
                           const CastFilter& filter)
{
    Sync();
    Vec3 d = V3::Normalize(direction);
    double len = CastLength(maxDistance);
    if (len <= 0 || d == V3::Zero)
        return false;
    btVector3 from = state->PointToSim(origin), to = state->PointToSim(origin + d * len);
    RayCollector cb;
    cb.impl = state.get();
    cb.filter = &filter;
    state->world.rayTest(from, to, cb);
    if (cb.found.empty())
        return false;
    auto& f = cb.found.front();
    hit = state->MakeHit(f.rec, from.lerp(to, f.fraction), f.normal, f.fraction * len);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 double maxDistance, const CastFilter& filter)
{
    Sync();
    std::vector<RaycastHit> out;
    Vec3 d = V3::Normalize(direction);
    double len = CastLength(maxDistance);
    if (len <= 0 || d == V3::Zero)
        return out;
    btVector3 from = state->PointToSim(origin), to = state->PointToSim(origin + d * len);
    RayCollector cb;
    cb.impl = state.get();
    cb.filter = &filter;
    cb.all = true;
    state->world.rayTest(from, to, cb);
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& f : cb.found)
        out.push_back(state->MakeHit(f.rec, from.lerp(to, f.fraction), f.normal, f.fraction * len));
    return out;
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, const CastFilter& filter)
{
    return Raycast(start, end - start, glm::length(end - start), hit, filter);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, double radius, const Vec3& direction, double maxDistance,
                              RaycastHit& hit, const CastFilter& filter)
{
    Sync();
    Vec3 d = V3::Normalize(direction);
    double len = CastLength(maxDistance);
    if (len <= 0 || d == V3::Zero || !(radius > 0))
        return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), state->PointToSim(origin));
    btTransform to(btQuaternion::getIdentity(), state->PointToSim(origin + d * len));
    SweepCollector cb;
    cb.impl = state.get();
    cb.filter = &filter;
    state->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.rec)
        return false;
    hit = state->MakeHit(cb.rec, cb.point, cb.normal, cb.m_closestHitFraction * len);
    return true;
}

// ---- registration ----

void PhysicsWorld::Register(Collider* c)
{
    if (c->rec)
        return;
    auto r = std::make_unique<ColliderRec>();
    r->c = c;
    r->id = state->nextId++;
    c->rec = r.get();
    state->MarkForPlacing(r.get());
    state->colliders.push_back(std::move(r));
}

void PhysicsWorld::Unregister(Collider* c)
{
    ColliderRec* r = c->rec;
    if (!r)
        return;
    c->rec = nullptr;
    r->c = nullptr;
    if (r->body)
        r->body->dirty = true;
    // It leaves the simulation at the next step or cast; until then casts and reports skip it.
    state->dead.push_back(r);
    state->needsFlush = true;
    state->deadPending = true;
}

void PhysicsWorld::MarkDirty(Collider* c)
{
    if (!c->rec)
        return;
    c->rec->shapeDirty = true;
    state->MarkForPlacing(c->rec);
}

void PhysicsWorld::Register(Rigidbody* b)
{
    if (b->rec)
        return;
    auto r = std::make_unique<BodyRec>();
    r->rb = b;
    r->id = state->nextId++;
    b->rec = r.get();
    state->bodies.push_back(std::move(r));
    // Colliders below it may now belong to it.
    for (auto* c : b->object().GetComponentsInChildren<Collider>(true))
        if (c->rec)
            state->MarkForPlacing(c->rec);
    state->needsFlush = true;
}

void PhysicsWorld::Unregister(Rigidbody* b)
{
    BodyRec* r = b->rec;
    if (!r)
        return;
    if (r->body) {
        b->pendingVelocity = state->DirToWorld(r->body->getLinearVelocity());
        b->pendingAngular = state->DirToWorld(r->body->getAngularVelocity());
    }
    b->rec = nullptr;
    r->rb = nullptr;
    state->needsFlush = true;
    state->deadPending = true;
}

void PhysicsWorld::Register(WheelCollider* w)
{
    state->wheels.emplace_back(w);
}

void PhysicsWorld::Unregister(WheelCollider* w)
{
    std::erase_if(state->wheels, [w](auto& h) { return !h || h.Get() == w; });
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(double dt)
{
    Step(dt);
}

void PhysicsWorld::Step(double dt)
{
    Impl& s = *state;
    if (!(dt > 0) || s.dispatching)
        return;
    s.stepDt = dt;
    s.SyncAll(dt);
    s.inStep = true;

    // Wheels: every wheel casts from the same poses, then they push in turn.
    std::vector<WheelCollider*> wheels;
    for (auto& h : s.wheels)
        if (auto* w = h.Get(); w && w->isActiveAndEnabled())
            wheels.push_back(w);
    for (auto* w : wheels)
        w->CastStep(*this, dt);
    // The pushing order flips every step, so that neither side of a body is favoured.
    if (++s.stepIndex % 2)
        std::reverse(wheels.begin(), wheels.end());
    for (auto* w : wheels)
        w->DamperStep(dt);
    for (auto* w : wheels)
        w->SpringStep(dt);
    for (auto* w : wheels)
        w->GripBegin(dt);
    for (int pass = 0; pass < kGripPasses; ++pass)
        for (auto* w : wheels)
            w->GripPass(dt);
    for (auto* w : wheels)
        w->GripEnd(dt);

    // Drag, as the game expects it: a fraction of the velocity per second, never reversing it.
    for (auto& b : s.bodies) {
        if (!b->live() || !b->body || b->rb->isKinematic())
            continue;
        double lin = std::max(0.0, 1 - b->rb->drag() * dt);
        double ang = std::max(0.0, 1 - b->rb->angularDrag() * dt);
        b->body->setLinearVelocity(b->body->getLinearVelocity() * lin);
        b->body->setAngularVelocity(b->body->getAngularVelocity() * ang);
    }

    for (auto& b : s.bodies)
        if (b->live() && b->body) {
            b->stepVel = s.DirToWorld(b->body->getLinearVelocity());
            b->stepAng = s.DirToWorld(b->body->getAngularVelocity());
            b->stepCom = s.PointToWorld(b->body->getWorldTransform().getOrigin());
        }
    s.world.stepSimulation(dt, 0, dt);
    s.WriteBack();
    s.inStep = false;

    // Contacts: gather everything first, then report, so hooks may change the world freely.
    struct Found {
        ColliderRec* a;
        ColliderRec* b;
        std::vector<ContactPoint> points; // from a's side
        Vec3 impulse{0};                  // on a
        Vec3 relVel{0};                   // a relative to b
        bool near = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Found> collisions;
    struct TriggerFound {
        ColliderRec* trigger;
        ColliderRec* other;
        bool near = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, TriggerFound> triggers;
    int manifolds = s.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* r0 = s.ColliderOf(o0, pt.m_index0);
            ColliderRec* r1 = s.ColliderOf(o1, pt.m_index1);
            if (!r0 || !r1 || !r0->live() || !r1->live() || r0 == r1)
                continue;
            bool near = pt.getDistance() < kTouchStartDistance;
            if (r0->isTrigger || r1->isTrigger) {
                ColliderRec* trig = r0->isTrigger ? r0 : r1;
                ColliderRec* other = r0->isTrigger ? r1 : r0;
                uint64_t otherKey = other->body ? (other->body->id | (uint64_t(1) << 63)) : other->id;
                auto& t = triggers[{trig->id, otherKey}];
                if (!t.trigger || other->id < t.other->id)
                    t.other = other;
                t.trigger = trig;
                t.near = t.near || near;
                continue;
            }
            bool swap = r0->id > r1->id;
            ColliderRec* a = swap ? r1 : r0;
            ColliderRec* b = swap ? r0 : r1;
            auto& f = collisions[{a->id, b->id}];
            f.a = a;
            f.b = b;
            f.near = f.near || near;
            // The normal points from body 1 to body 0; turn it to point at a.
            Vec3 normal = V3::Normalize(s.DirToWorld(pt.m_normalWorldOnB));
            if (swap)
                normal = -normal;
            Vec3 point = s.PointToWorld(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            f.points.push_back({point, normal, pt.getDistance(), nullptr, nullptr});
            f.impulse += normal * double(pt.getAppliedImpulse());
            if (f.points.size() == 1) {
                auto pointVel = [&](ColliderRec* r) {
                    BodyRec* b = r->body;
                    return b ? b->stepVel + glm::cross(b->stepAng, point - b->stepCom) : Vec3(0);
                };
                f.relVel = pointVel(a) - pointVel(b);
            }
        }
    }

    // Events, in a fixed order.
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Handle<Collider> a, b;
        Found* found = nullptr;
    };
    std::vector<Event> events;
    std::map<std::pair<uint64_t, uint64_t>, Impl::PairState> nowTouching, nowInside;
    for (auto& [key, f] : collisions) {
        bool was = s.touching.count(key) > 0;
        if (!was && !f.near)
            continue;
        nowTouching[key] = {f.a->c, f.b->c};
        events.push_back({was ? Kind::Stay : Kind::Enter, false, f.a->c, f.b->c, &f});
    }
    for (auto& [key, st] : s.touching)
        if (!nowTouching.count(key) && st.a && st.b)
            events.push_back({Kind::Exit, false, st.a, st.b, nullptr});
    for (auto& [key, t] : triggers) {
        bool was = s.insideTriggers.count(key) > 0;
        if (!was && !t.near)
            continue;
        Handle<Collider> other = t.other->c;
        if (was && s.insideTriggers[key].b)
            other = s.insideTriggers[key].b; // keep reporting the same collider of that body
        nowInside[key] = {t.trigger->c, other};
        events.push_back({was ? Kind::Stay : Kind::Enter, true, t.trigger->c, other, nullptr});
    }
    for (auto& [key, st] : s.insideTriggers)
        if (!nowInside.count(key) && st.a && st.b)
            events.push_back({Kind::Exit, true, st.a, st.b, nullptr});
    s.touching = std::move(nowTouching);
    s.insideTriggers = std::move(nowInside);

    s.dispatching = true;
    // The components that hear about a collider: those on its object and on its body's object.
    auto listeners = [](Collider* c) {
        std::vector<Handle<Component>> out;
        auto add = [&](Object& o) {
            for (auto& comp : o.Components())
                if (comp->IsAlive())
                    out.emplace_back(comp.get());
        };
        add(c->object());
        if (Rigidbody* rb = c->attachedRigidbody(); rb && &rb->object() != &c->object())
            add(rb->object());
        return out;
    };
    auto makeCollision = [](Collider* self, Collider* other, const Found* f, bool flip) {
        Collision col;
        col.collider = other;
        col.gameObject = &other->object();
        col.rigidbody = other->attachedRigidbody();
        if (f) {
            double sgn = flip ? -1 : 1;
            for (auto p : f->points) {
                p.normal *= sgn;
                p.thisCollider = self;
                p.otherCollider = other;
                col.contacts.push_back(p);
            }
            col.relativeVelocity = f->relVel * sgn;
            col.impulse = f->impulse * sgn;
        }
        return col;
    };
    for (auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.Get() : e.b.Get();
            Collider* other = side == 0 ? e.b.Get() : e.a.Get();
            if (!self || !other)
                break;
            auto targets = listeners(self);
            if (e.trigger) {
                for (auto& h : targets) {
                    if (!e.a || !e.b)
                        break;
                    Component* comp = h.Get();
                    if (!comp || !comp->isActiveAndEnabled())
                        continue;
                    World::Guard("trigger hook", [&] {
                        if (e.kind == Kind::Enter)
                            comp->OnTriggerEnter(*other);
                        else if (e.kind == Kind::Stay)
                            comp->OnTriggerStay(*other);
                        else
                            comp->OnTriggerExit(*other);
                    });
                }
            } else {
                Collision col = makeCollision(self, other, e.found, side == 1);
                for (auto& h : targets) {
                    if (!e.a || !e.b)
                        break;
                    Component* comp = h.Get();
                    if (!comp || !comp->isActiveAndEnabled())
                        continue;
                    World::Guard("collision hook", [&] {
                        if (e.kind == Kind::Enter)
                            comp->OnCollisionEnter(col);
                        else if (e.kind == Kind::Stay)
                            comp->OnCollisionStay(col);
                        else
                            comp->OnCollisionExit(col);
                    });
                }
            }
        }
    }
    s.dispatching = false;
    s.SyncAll(0); // what the hooks added or removed, against the frame as they left it
}

// ---- component plumbing that needs the simulation ----

namespace {
PhysicsWorld* PhysicsOf(const Component& c)
{
    return c.world().GetSystem<PhysicsWorld>();
}
} // namespace

Collider::~Collider() = default;

void Collider::OnEnable()
{
    PhysicsWorld::Of(world()).Register(this);
}

void Collider::OnDisable()
{
    if (auto* p = PhysicsOf(*this))
        p->Unregister(this);
}

void Collider::MarkShapeDirty()
{
    if (rec)
        if (auto* p = PhysicsOf(*this))
            p->MarkDirty(this);
}

void Collider::SyncPose()
{
    MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const
{
    return object().GetComponentInParent<Rigidbody>();
}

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
    if (!rec->body)
        if (auto* p = PhysicsOf(rb))
            p->impl().SyncAll(0);
    return rec->body.get();
}
} // namespace

void Rigidbody::SetMass(double kg)
{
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
    if (rec->inWorld) {
        impl.world.removeRigidBody(rec->body.get());
        rec->inWorld = false;
    }
    impl.ApplyMass(*rec);
    impl.AddBodyToWorld(*rec);
    rec->body->setLinearVelocity(v);
    rec->body->setAngularVelocity(w);
    Transform& t = transform();
    rec->lastPos = t.position();
    rec->lastRot = t.rotation();
}

void Rigidbody::SetConstraints(unsigned mask)
{
    freeze = mask & kFreezeAll;
    if (rec && rec->body)
        PhysicsOf(*this)->impl().ApplyBodySettings(*rec);
}

Vec3 Rigidbody::velocity() const
{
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
    case ForceMode::Acceleration: b->applyCentralForce(f * bodyMass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode)
{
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
    case ForceMode::VelocityChange: b->applyImpulse(f * bodyMass, rel); break;
    }
}

Vec3 Rigidbody::position() const
{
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
    rec->hasMovePos = true;
    rec->movePos = p;
}

void Rigidbody::MoveRotation(const Quat& q)
{
    if (!rec)
        return void(transform().SetRotation(q));
    rec->hasMoveRot = true;
    rec->moveRot = glm::normalize(q);
}

double Rigidbody::EffectiveMassAt(const Vec3& worldPoint, const Vec3& direction) const
{
    btRigidBody* b = Sim(*this, rec);
    if (!b || kinematic)
        return 1e30;
    auto& impl = PhysicsOf(*this)->impl();
    btVector3 n = impl.DirToSim(V3::Normalize(direction));
    double denom = b->computeImpulseDenominator(impl.PointToSim(worldPoint), n);
    return denom > 0 ? 1.0 / denom : 1e30;
}

Vec3 Rigidbody::inertiaTensor() const
{
    btRigidBody* b = Sim(*this, rec);
    if (!b)
        return Vec3(0);
    btVector3 inv = b->getInvInertiaDiagLocal();
    auto k = [](double v) { return v > 0 ? 1.0 / v : 0.0; };
    return {k(inv.x()), k(inv.y()), k(inv.z())};
}

// ---- shorthands ----

namespace Physics {
bool Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
             const CastFilter& filter)
{
    return PhysicsWorld::Of(World::Current()).Raycast(origin, direction, maxDistance, hit, filter);
}
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, double maxDistance,
                                   const CastFilter& filter)
{
    return PhysicsWorld::Of(World::Current()).RaycastAll(origin, direction, maxDistance, filter);
}
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, const CastFilter& filter)
{
    return PhysicsWorld::Of(World::Current()).Linecast(start, end, hit, filter);
}
bool SphereCast(const Vec3& origin, double radius, const Vec3& direction, double maxDistance, RaycastHit& hit,
                const CastFilter& filter)
{
    return PhysicsWorld::Of(World::Current()).SphereCast(origin, radius, direction, maxDistance, hit, filter);
}
} // namespace Physics

} // namespace vt
