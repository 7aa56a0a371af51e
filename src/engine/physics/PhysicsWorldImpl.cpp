/*
 * Keeps the Bullet objects in step with the engine's colliders, rigid bodies and transforms.
 * Changes are queued by MarkForPlacing and worked off in Flush, which detaches what is gone,
 * places colliders, rebuilds the bodies whose parts changed and frees dead records last. SyncAll
 * follows the ground frame, flushes, and has SyncPoses carry transforms into the simulation;
 * WriteBack brings results the other way after a step. Simulation coordinates are those of the
 * ground frame, so poses pass through ToSim and ToWorld at the border.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace vt {

// Builds the shape with the object's scale baked in, plus shapeOffset, which places it relative to
// the object's position and rotation. A mesh with fewer than three indices or a grid under two
// points wide leaves the shape empty, and PlaceCollider then leaves the collider out of the
// simulation.
void PhysicsWorld::Impl::BuildShape(ColliderRec& r)
{
    Collider* c = r.c;
    Transform& t = c->transform();
    Vec3 s = AbsScale(t.lossyScale());
    // The shape goes first, because a mesh shape refers to the array.
    r.shape.reset();
    r.meshArray.reset();
    r.shapeOffset = btTransform::getIdentity();
    btVector3 center = ToBt(c->center() * s);
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Vec3 half = AbsScale(box->size()) * s * 0.5;
        auto shape = std::make_unique<btBoxShape>(ToBt(glm::max(half, Vec3(1e-4))));
        double minHalf = std::min({half.x, half.y, half.z});
        // Bullet's box keeps its margin inside its extents, so the margin shrinks with the
        // thinnest side. A half extent of 0.05 gives 0.01, while 1 would give 0.2 and is held at
        // 0.04.
        shape->setMargin(std::clamp(minHalf * 0.2, 1e-4, 0.04));
        r.shape = std::move(shape);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
        // 1) becomes 1.
        double k = std::max({s.x, s.y, s.z});
        r.shape = std::make_unique<btSphereShape>(std::max(1e-4, sphere->radius() * k));
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        double along = s[axis];
        double across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        double rad = std::max(1e-4, cap->radius() * across);
        // The collider's height includes both caps, while Bullet wants the distance between the
        // cap centres. At unit scale, height 2 with radius 0.5 gives 1; height 0.8 would give
        // -0.2, and the clamp makes it 0, which is a sphere.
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
            // This takes the signed scale, unlike s above, so a mirrored mesh stays mirrored.
            Vec3 p = v * t.lossyScale();
            r.meshVerts.insert(r.meshVerts.end(), {p.x, p.y, p.z});
        }
        r.meshIndices.assign(mesh->indices().begin(), mesh->indices().end());
        // Bullet reads vertices and indices in place. Both vectors therefore live in the record
        // and must not be resized while the shape exists.
        r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            int(r.meshIndices.size() / 3), r.meshIndices.data(), int(3 * sizeof(int)),
            int(mesh->positions().size()), r.meshVerts.data(), int(3 * sizeof(btScalar)));
        r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
    } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
        if (terrain->countX() < 2 || terrain->countZ() < 2)
            return;
        // Copied into the record because the heightfield shape keeps a pointer to the heights
        // instead of its own copy.
        r.heights = terrain->heights();
        auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
        double minH = *lo, maxH = *hi;
        auto shape = std::make_unique<btHeightfieldTerrainShape>(terrain->countX(), terrain->countZ(),
                                                                 r.heights.data(), minH, maxH, 1, false);
        shape->setLocalScaling(btVector3(terrain->spacingX() * s.x, s.y, terrain->spacingZ() * s.z));
        // The grid's shape is centred on its bounds; the collider's origin is its first corner.
        btVector3 mid((terrain->countX() - 1) * terrain->spacingX() * s.x * 0.5, (minH + maxH) * 0.5 * s.y,
                      (terrain->countZ() - 1) * terrain->spacingZ() * s.z * 0.5);
        // For 5 by 5 points spaced 2 apart, unit scale and heights from 0 to 10, mid is (4, 5, 4).
        center += mid;
        r.shape = std::move(shape);
    }
    r.shapeOffset.setOrigin(center);
    r.shapeDirty = false;
}

// Scale is left out of the pose, since BuildShape has already put it into the shape.
btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRec& r) const
{
    Transform& t = r.c->transform();
    return Pose(t.position(), t.rotation()) * r.shapeOffset;
}

btTransform PhysicsWorld::Impl::BodyObjectWorld(const BodyRec& b) const
{
    Transform& t = b.rb->transform();
    return Pose(t.position(), t.rotation());
}

// Bullet places a body's origin at its centre of mass, while the transform's origin is the
// object's. Object pose times this offset gives the body's pose, and BodyObjectSim applies the
// inverse to get back.
btTransform PhysicsWorld::Impl::ComOffset(const BodyRec& b) const
{
    return btTransform(btQuaternion::getIdentity(), ToBt(b.rb->centerOfMass()));
}

btTransform PhysicsWorld::Impl::BodyObjectSim(const BodyRec& b) const
{
    return b.body->getWorldTransform() * ComOffset(b).inverse();
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRec& b)
{
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    unsigned f = rb->constraints();
    body->setLinearFactor(
        btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
    // Gravity is given in the frame's axes, so it has to be set again whenever the frame turns;
    // SyncPoses does that.
    body->setGravity(rb->useGravity() && !rb->isKinematic() ? DirToSim(gravity) : btVector3(0, 0, 0));
    // Step applies drag itself, so Bullet's damping stays off or bodies would be slowed twice.
    body->setDamping(0, 0);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorld::Impl::ApplyMass(BodyRec& b)
{
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    bool kin = rb->isKinematic();
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kin) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means zero inverse mass in Bullet, so contacts and forces cannot push the
        // body.
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body->setCollisionFlags(flags);
        // The floor keeps a dynamic body from reaching mass 0, which Bullet would treat as static.
        double m = std::max(1e-6, rb->mass());
        btVector3 inertia(m / 6, m / 6, m / 6); // a unit cube, for a body without shapes
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(m, inertia);
        body->setMassProps(m, inertia);
    }
    // The world-space inertia depends on the body's current rotation, which is why RebuildBody
    // sets the transform before calling this method.
    body->updateInertiaTensor();
    b.kinematicInSim = kin;
}

// Group and mask are fixed when a body is added, so a change between kinematic and dynamic takes
// effect only by removing and adding it again, as RebuildBody does.
void PhysicsWorld::Impl::AddBodyToWorld(BodyRec& b)
{
    bool kin = b.rb->isKinematic();
    world.addRigidBody(b.body.get(), kin ? kGroupKinematic : kGroupDynamic,
                       kin ? kMaskKinematic : kMaskDynamic);
    // Bodies never fall asleep, so velocities and poses set from outside take effect in the next
    // step without a wake-up call.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
    // Comes after adding, because Bullet writes the world's gravity into a dynamic body joining
    // for the first time. From then on the flag set in here prevents that.
    ApplyBodySettings(b);
}

// Builds the body the first time and exchanges its compound shape afterwards. A fresh body starts
// from its transform and the component's pending velocity; an existing one leaves the world, keeps
// its simulated pose and velocity, and joins again.
void PhysicsWorld::Impl::RebuildBody(BodyRec& b)
{
    b.dirty = false;
    // The order of parts becomes the order of child shapes, and ColliderOf relies on the two
    // matching. Sorting by id also makes the result independent of the order in which colliders
    // were placed.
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
    // Bullet has one friction and one restitution per body, so the collider with the lowest id
    // decides for the whole compound. These values hold for a body without colliders.
    double friction = 0.6, bounce = 0;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRec* p = b.parts[i];
        // Child shapes are placed relative to the centre of mass. With that at (0, -0.5, 0), a
        // collider at the object's origin becomes a child at (0, 0.5, 0).
        compound->addChildShape(comInv * p->relBody, p->shape.get());
        if (i == 0) {
            friction = p->c->friction();
            bounce = p->c->bounce();
        }
    }
    // A body needs some shape even without parts, so noShape fills in for an empty compound.
    btCollisionShape* shape = b.parts.empty() ? static_cast<btCollisionShape*>(&b.noShape) : compound.get();
    if (fresh) {
        // The mass of 1 is provisional; ApplyMass sets the real one below.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kUserBody);
    } else {
        b.body->setCollisionShape(shape);
    }
    // Frees the previous compound, which is why the body is pointed at the new shape first.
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
        // For a compound of 2 by 1 by 4 the thinnest extent is 1, so moving more than 0.5 in one
        // step triggers the sweep, with a sphere of radius 0.4.
        b.body->setCcdMotionThreshold(minExt * 0.5);
        b.body->setCcdSweptSphereRadius(minExt * 0.4);
    }
    AddBodyToWorld(b);
    PlaceTriggers(b);
}

// Triggers under a body are objects of their own, not children of its compound, so nothing in
// Bullet moves them along. This has to run whenever the body's pose has changed.
void PhysicsWorld::Impl::PlaceTriggers(BodyRec& b)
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

void PhysicsWorld::Impl::RemoveOwnObject(ColliderRec& r)
{
    // outsideStatics holds plain pointers to records, so the entry must be gone before the record
    // is freed.
    if (r.object && !r.body && !r.underFrame)
        std::erase(outsideStatics, &r);
    if (r.inWorld) {
        // The world keeps a plain pointer as well, so the object is taken out before it is
        // destroyed.
        world.removeCollisionObject(r.object.get());
        r.inWorld = false;
    }
    r.object.reset();
}

void PhysicsWorld::Impl::DetachFromBody(ColliderRec& r)
{
    if (!r.body)
        return;
    BodyRec* b = r.body;
    std::erase(b->parts, &r);
    std::erase(b->triggers, &r);
    // The body's compound may still contain this shape, so the body has to be rebuilt without it.
    b->dirty = true;
    r.body = nullptr;
}

// Gives a collider its role: a part of its body's compound, a trigger object that follows the
// body, or a static object. The previous role is undone first, so the method can run again on a
// collider that is already placed.
void PhysicsWorld::Impl::PlaceCollider(ColliderRec& r)
{
    RemoveOwnObject(r);
    DetachFromBody(r);
    if (r.shapeDirty || !r.shape)
        BuildShape(r);
    if (!r.shape)
        return;
    r.isTrigger = r.c->isTrigger();
    Rigidbody* rb = r.c->attachedRigidbody();
    // A rigidbody that is not registered has no record, and its colliders are then placed as
    // static ones.
    BodyRec* b = rb ? rb->rec : nullptr;
    if (b && b->live() && (dynamic_cast<MeshCollider*>(r.c) || dynamic_cast<TerrainCollider*>(r.c))) {
        Log::Warn("collider '{}' of triangles is static only; it is ignored under a moving body",
                  r.c->name());
        return;
    }
    if (b && b->live()) {
        r.body = b;
        // The shape's pose as seen from the body's object. A body at (10, 0, 0) and a shape at
        // (10, 1, 0), both unrotated, give (0, 1, 0).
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
            // If the body is not built yet, RebuildBody places the trigger later in the same
            // flush.
            if (b->body) {
                r.object->setWorldTransform(BodyObjectSim(*b) * r.relBody);
                world.updateSingleAabb(r.object.get());
            }
        } else {
            b->parts.push_back(&r);
            // Only marked here. Flush rebuilds once all colliders are placed, so a body with ten
            // new colliders is built once.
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
    // These do not move with the frame, so SyncAll has to shift them whenever it moves.
    if (!r.underFrame)
        outsideStatics.push_back(&r);
}

void PhysicsWorld::Impl::Flush()
{
    if (dispatching || !needsFlush)
        return;
    needsFlush = false;
    // Bodies that went away: their colliders look for a new owner.
    for (auto& b : bodies) {
        if (b->live())
            continue;
        // Done before pending is taken below, so that the orphaned colliders find their new owner
        // in this same flush.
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
    // A collider may have been marked several times. Sorting by id brings its entries together for
    // unique to drop, and fixes the order in which colliders join.
    std::sort(work.begin(), work.end(), [](auto* x, auto* y) { return x->id < y->id; });
    work.erase(std::unique(work.begin(), work.end()), work.end());
    // A record can be pending and dead at once. It still exists here, since records are freed
    // further down, and live() skips it.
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

void PhysicsWorld::Impl::MarkForPlacing(ColliderRec* c)
{
    c->dirty = true;
    pending.push_back(c);
    needsFlush = true;
}

void PhysicsWorld::Impl::SyncPoses(double dt, const btTransform& oldFrame)
{
    bool frameMoved = !(oldFrame == frameSim);
    // Takes a vector from the old frame's axes to world axes and on into the new frame's; for a
    // rotation the transpose is the inverse. A frame that only shifts leaves velocities as they
    // are.
    btMatrix3x3 turn = frameSim.getBasis().transpose() * oldFrame.getBasis(); // old sim axes into new
    bool turned = frameMoved && !(turn == btMatrix3x3::getIdentity());
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        // Cleared ahead of the early exits. A body built in the flush just before this already has
        // its pose in the new frame.
        bool justBuilt = std::exchange(b.justBuilt, false);
        if (!b.live() || !b.body)
            continue;
        Transform& t = b.rb->transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        bool moved = pos != b.lastPos || rot != b.lastRot;
        bool kin = b.rb->isKinematic();
        // Requested moves are used up only by a real step, and they win over a transform moved by
        // hand.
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
        // A kinematic body goes on even when it is still, so that its velocity falls back to zero.
        if (!moved && !frameMoved && !(kin && dt > 0))
            continue;
        btTransform target = ToSim(Pose(pos, rot)) * ComOffset(b);
        if (kin && dt > 0) {
            btTransform from = b.body->getWorldTransform();
            // The stored pose is in the old frame's coordinates. If the frame shifts from z 0 to
            // -5 and a body rests at world z 2, its coordinate goes from 2 to 7; carrying from
            // along gives 7 for both and a velocity of zero, where the frame's shift would
            // otherwise count as the body's motion.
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
            // Read back from the transform, so that rounding inside it is not taken for a move
            // next time.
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

void PhysicsWorld::Impl::SyncAll(double dt)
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
                // The old frame times the stored pose gives the world pose. A wall at world z 3
                // goes from 3 to 8 when the frame shifts from z 0 to -5.
                c->object->setWorldTransform(ToSim(oldFrame * c->object->getWorldTransform()));
                world.updateSingleAabb(c->object.get());
            }
    }
    // Runs after frameSim is updated, so that colliders and bodies joining now are placed in the
    // new frame at once.
    Flush();
    SyncPoses(dt, oldFrame);
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.live() || !b.body)
            continue;
        // Kinematic bodies are skipped because SyncPoses has already put their target into the
        // transform.
        if (!b.rb->isKinematic()) {
            btTransform w = ToWorld(BodyObjectSim(b));
            Transform& t = b.rb->transform();
            t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
            // Remembered so that the next SyncPoses does not take the simulation's own movement
            // for a move by hand.
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
        PlaceTriggers(b);
    }
}

ColliderRec* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const
{
    if (!o)
        return nullptr;
    if (o->getUserIndex() == kUserCollider)
        return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() == kUserBody) {
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        if (b->parts.empty())
            return nullptr;
        // An index that names no part, such as -1, falls back on the first one.
        if (childIndex < 0 || childIndex >= int(b->parts.size()))
            childIndex = 0;
        return b->parts[size_t(childIndex)];
    }
    return nullptr;
}

bool PhysicsWorld::Impl::Passes(const ColliderRec* r, const CastFilter& f) const
{
    if (!r || !r->live() || r->isTrigger)
        return false;
    if (f.ignore && r->body && r->body->rb == f.ignore)
        return false;
    int layer = r->c->object().layer();
    // Layers outside 0 to 31 pass under any mask, and testing them first avoids an undefined
    // shift. Mask 8 lets layer 3 through, as 8 >> 3 is 1, and stops layer 2, where 8 >> 2 is 2 and
    // its lowest bit is 0.
    return layer < 0 || layer > 31 || (f.layerMask >> layer) & 1u;
}

RaycastHit PhysicsWorld::Impl::MakeHit(ColliderRec* r, const btVector3& pointSim, const btVector3& normalSim,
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

} // namespace vt
