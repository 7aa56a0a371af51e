/*
 * Answers ray, line and sphere casts against the Bullet world. Each cast syncs, normalises the
 * direction, limits the length, converts the end points to simulation space and runs a Bullet
 * query with a collector. The collector filters twice: by whole object before the shape test, then
 * by the collider that was actually hit. MakeHit turns what remains into the caller's result, with
 * distance as the hit fraction times the cast length.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace vt {

// ---- casts ----

namespace {

/// Whether a cast may look closer at an object: live, not the ignored body, passing the filter.
bool Wanted(const PhysicsWorld::Impl& impl, const CastFilter& filter, btBroadphaseProxy* proxy)
{
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The user index tells which record type the user pointer holds, so it must be checked before
    // the cast. For a body only its own state is tested here, since its compound can mix colliders
    // that pass with ones that don't; addSingleResult tests those one by one.
    if (o->getUserIndex() == kUserBody) {
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        return b->live() && b->rb != filter.ignore;
    }
    if (o->getUserIndex() == kUserCollider)
        return impl.Passes(static_cast<ColliderRec*>(o->getUserPointer()), filter);
    return false;
}

// Collects ray hits in one of two modes. By default `found` holds at most one entry, the latest
// closer hit; with `all` set it keeps each accepted hit in the order Bullet reports them.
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

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(*impl, *filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; ColliderOf uses
        // it to find the collider. Without shape info the index is -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = impl->ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its current length, so a rejected
        // collider does not hide one behind it.
        if (!impl->Passes(rec, *filter))
            return m_closestHitFraction;
        // Bullet may report the normal in the object's frame, in which case the object's rotation
        // takes it to simulation space.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!all) {
            found.clear();
            // Shortening the ray here makes Bullet skip anything farther away. In `all` mode the
            // fraction stays as it was, so farther hits are still reported.
            m_closestHitFraction = r.m_hitFraction;
        }
        found.push_back({rec, r.m_hitFraction, n});
        m_collisionObject = r.m_collisionObject;
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

// Keeps the nearest accepted hit of a moving convex shape. `rec` stays null until a hit is
// accepted, which is how SphereCast recognises a miss.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl;
    const CastFilter* filter;
    ColliderRec* rec = nullptr;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(*impl, *filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* found = impl->ColliderOf(r.m_hitCollisionObject, child);
        // The explicit comparison keeps a farther hit from replacing a nearer one, whatever order
        // they arrive in.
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

// Zero, negative and NaN distances become 0, which the casts treat as no hit. An infinite distance
// becomes kMaxCastDistance.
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

// Finds the nearest hit. `hit` is written only when the result is true.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
                           const CastFilter& filter)
{
    Sync();
    Vec3 d = V3::Normalize(direction);
    double len = CastLength(maxDistance);
    // Normalize returns exactly zero for a direction too short to use, so comparing with V3::Zero
    // is enough.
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
    // The fraction runs from 0 at `from` to 1 at `to`: with a length of 50, a fraction of 0.2 is a
    // hit 10 units away.
    hit = state->MakeHit(f.rec, from.lerp(to, f.fraction), f.normal, f.fraction * len);
    return true;
}

// Returns the hits nearest first, or an empty list. Entries are not merged by collider, so one
// collider can appear more than once.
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
    // Bullet does not report hits in order of distance. The stable sort keeps hits at equal
    // distance in the order they were reported.
    std::stable_sort(cb.found.begin(), cb.found.end(),
                     [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& f : cb.found)
        out.push_back(state->MakeHit(f.rec, from.lerp(to, f.fraction), f.normal, f.fraction * len));
    return out;
}

// The length is taken from the unnormalised difference, so the cast ends at `end`: from (0, 0, 0)
// to (3, 0, 4) it is 5 long. Equal points give no hit, and kMaxCastDistance still applies.
bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, const CastFilter& filter)
{
    return Raycast(start, end - start, glm::length(end - start), hit, filter);
}

// Sweeps a sphere whose centre starts at `origin`. The reported distance is how far the centre
// travels before contact, not the distance to the contact point.
bool PhysicsWorld::SphereCast(const Vec3& origin, double radius, const Vec3& direction, double maxDistance,
                              RaycastHit& hit, const CastFilter& filter)
{
    Sync();
    Vec3 d = V3::Normalize(direction);
    double len = CastLength(maxDistance);
    // The negated test also rejects a NaN radius.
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
    // The contact point comes from the collector, because it lies on the sphere's surface and not
    // on the centre line, as it would for a ray.
    hit = state->MakeHit(cb.rec, cb.point, cb.normal, cb.m_closestHitFraction * len);
    return true;
}

// ---- shorthands ----

namespace Physics {
bool Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
             const CastFilter& filter)
{
    // These shorthands look up the current world on each call, so they follow a change of world;
    // code holding a particular world should call its PhysicsWorld directly.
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
