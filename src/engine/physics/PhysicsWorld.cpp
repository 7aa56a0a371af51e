/*
 * Runs the rigid body simulation of one World and turns its contacts into hook calls on
 * components. Registering a collider or body only creates or marks a record; the simulation
 * objects change later, when Impl flushes. Step syncs poses, lets the wheels push, applies drag,
 * advances the simulation, writes poses back, then gathers contacts and compares them with the
 * pairs of the previous step to report enter, stay and exit. The flags inStep and dispatching in
 * the shared Impl hold off syncing while a step or its hooks run.
 */
#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"

namespace vt {

PhysicsWorld::PhysicsWorld() : state(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {}

PhysicsWorld& PhysicsWorld::Of(World& world)
{
    if (auto* p = world.GetSystem<PhysicsWorld>())
        return *p;
    auto p = std::make_unique<PhysicsWorld>();
    // The address is taken before ownership moves to the world, since p is null afterwards.
    PhysicsWorld* raw = p.get();
    world.AddSystem(std::move(p));
    return *raw;
}

// Gravity is held per body, because ApplyBodySettings opts each one out of Bullet's world gravity.
// A new value therefore has to be pushed to the bodies that exist; one built later reads
// state->gravity when it joins the world.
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
    // Has to run while s.frame is still the old one, so that moves made by hand are read against
    // the frame they were made in.
    s.SyncAll(0);
    // Every pose is re-read against the new frame.
    s.frame = frame;
    s.frameObject = frame ? &frame->object() : nullptr;
    btTransform oldFrame = s.frameSim;
    s.frameSim = s.FrameNow();
    for (auto& c : s.colliders)
        if (c->live())
            s.MarkForPlacing(c.get());
    // Bodies are carried over before Flush, because RebuildBody takes an existing body's pose and
    // velocity from the simulation. Velocities go from the old frame's axes to world axes and then
    // into the new frame's, which keeps the motion seen from the world unchanged.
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
    // Setting a transform does not touch Bullet's broadphase, so the bounds are refreshed by hand.
    for (auto& b : s.bodies)
        if (b->live() && b->body)
            s.world.updateSingleAabb(b->body.get());
}

Transform* PhysicsWorld::groundFrame() const
{
    return state->frameObject ? state->frame : nullptr;
}

// With a dt of zero, poses are read but no velocity is derived for kinematic bodies, and requested
// moves stay queued for the next real step. Between the start of a step and its write-back the
// call does nothing.
void PhysicsWorld::Sync()
{
    if (!state->inStep)
        state->SyncAll(0);
}

// ---- registration ----

void PhysicsWorld::Register(Collider* c)
{
    if (c->rec)
        return;
    auto r = std::make_unique<ColliderRec>();
    r->c = c;
    // Colliders and bodies draw from the same counter. The ids give sorting and pair keys an order
    // that does not depend on memory addresses.
    r->id = state->nextId++;
    c->rec = r.get();
    state->MarkForPlacing(r.get());
    state->colliders.push_back(std::move(r));
}

// The record outlives its component. Both links are cut here, but the record itself stays in
// state->colliders until Flush, because the Bullet object may still refer to it through its user
// pointer.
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
    // shapeDirty makes PlaceCollider build the shape again. Marking for placing alone reuses the
    // shape and only works out owner and pose anew.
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
    // Needed for a body with no colliders below it, where nothing was marked for placing. Flush
    // then builds the Bullet body because BodyRec::body is still empty.
    state->needsFlush = true;
}

void PhysicsWorld::Unregister(Rigidbody* b)
{
    BodyRec* r = b->rec;
    if (!r)
        return;
    // The motion is handed back to the component in world axes, and RebuildBody starts from it if
    // the same component registers again.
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
    // Handles whose wheel no longer exists are swept out in the same pass.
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
    // Written as a negation so that NaN is refused along with zero and negative values. A step
    // asked for from inside a hook is refused too, as events are still being delivered.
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
    // Each phase covers the whole list before the next begins, so no wheel reaches its springs
    // before every wheel has done its dampers.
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
        // With drag 0.5 and dt 0.02 the factor is 0.99. With drag 60 it would be -0.2, which the
        // clamp turns into 0, so the body stops instead of turning back.
        double lin = std::max(0.0, 1 - b->rb->drag() * dt);
        double ang = std::max(0.0, 1 - b->rb->angularDrag() * dt);
        b->body->setLinearVelocity(b->body->getLinearVelocity() * lin);
        b->body->setAngularVelocity(b->body->getAngularVelocity() * ang);
    }

    // Taken after wheels and drag but before the solver, so that relativeVelocity reports the
    // speed of approach and not what is left after the impact.
    for (auto& b : s.bodies)
        if (b->live() && b->body) {
            b->stepVel = s.DirToWorld(b->body->getLinearVelocity());
            b->stepAng = s.DirToWorld(b->body->getAngularVelocity());
            b->stepCom = s.PointToWorld(b->body->getWorldTransform().getOrigin());
        }
    // Zero substeps makes Bullet advance once by exactly dt instead of saving up time for fixed
    // substeps.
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
        // Bullet can keep a manifold for two objects whose bounds overlap without any contact
        // point.
        if (n == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A manifold belongs to a pair of objects, and a body may hold many colliders. The
            // collider pair is therefore looked up per point, through the child index.
            ColliderRec* r0 = s.ColliderOf(o0, pt.m_index0);
            ColliderRec* r1 = s.ColliderOf(o1, pt.m_index1);
            if (!r0 || !r1 || !r0->live() || !r1->live() || r0 == r1)
                continue;
            // Points can appear before the shapes touch. A pair starts only with a point closer
            // than kTouchStartDistance but lasts while any point remains, which keeps it from
            // flickering between enter and exit.
            bool near = pt.getDistance() < kTouchStartDistance;
            if (r0->isTrigger || r1->isTrigger) {
                ColliderRec* trig = r0->isTrigger ? r0 : r1;
                ColliderRec* other = r0->isTrigger ? r1 : r0;
                // A body counts as one visitor however many of its colliders are inside, so its id
                // is the key, with the top bit marking it as a body. If body 7 has colliders 8 and
                // 9 inside trigger 3, both land on one entry, and 8, the lowest id, stands for the
                // body whatever the manifold order.
                uint64_t otherKey = other->body ? (other->body->id | (uint64_t(1) << 63)) : other->id;
                auto& t = triggers[{trig->id, otherKey}];
                if (!t.trigger || other->id < t.other->id)
                    t.other = other;
                t.trigger = trig;
                t.near = t.near || near;
                continue;
            }
            // The lower id becomes a, whichever object Bullet lists first, so a pair keeps its key
            // from step to step. With r0 as 9 and r1 as 4, a is 4 and the normal is turned round.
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
                    // The velocity of a point on a rigid body is that of its centre of mass plus
                    // the spin crossed with the arm to the point. A collider without a body counts
                    // as still.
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
        // Points into collisions, which no longer changes once events are built. It is null for an
        // exit, which therefore reports no contacts, impulse or velocity.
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
    // Pairs not seen in this step have ended. If either collider no longer exists its handle is
    // empty and no exit is sent.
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

    // While this is set Flush returns at once, so whatever hooks add or remove only queues up
    // until the SyncAll at the end.
    s.dispatching = true;
    // The components that hear about a collider: those on its object and on its body's object.
    auto listeners = [](Collider* c) {
        // Handles rather than pointers, because one hook may destroy a component that is still
        // waiting in the list.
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
            // Found is stored from a's side. For b the normal, impulse and relative velocity
            // change sign, so a normal of (0, 1, 0) becomes (0, -1, 0); the points are copied so
            // that both sides start from the same data.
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
                    // Checked before each call, since the previous hook may have destroyed either
                    // collider. The rest of the event is then dropped.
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
    // Has to be cleared first, as SyncAll does nothing while it is set.
    s.dispatching = false;
    s.SyncAll(0); // what the hooks added or removed, against the frame as they left it
}

} // namespace vt
