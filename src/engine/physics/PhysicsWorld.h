#pragma once
// The physics system: rigid bodies, colliders, wheels, casts and contact reports, stepped once
// per 0.02 s physics step after the components' FixedUpdate.
//
// Moving ground: the game moves one "ground frame" object (the tile holder) every step. Colliders
// under it live in the simulation in the frame's own coordinates and never move when it moves;
// every other body is carried into frame coordinates at the next step (a shift per body), and
// casts are mapped likewise. Moving the frame costs the same however many colliders hang under
// it, and a wheel rolling on that ground feels only its real motion. Contact with frame colliders
// counts them as standing still, as for any static collider moved by hand.
//
// One step: pending colliders and bodies join; transforms moved by hand and the frame's move are
// read; wheels cast and push; the simulation advances by dt; poses go back to the transforms;
// contact and trigger hooks run. Hooks may destroy anything; removal from the simulation waits
// until the reports are done.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/World.h"

namespace vt {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;

/// Every layer.
constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    double distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform() const;
};

struct ContactPoint {
    Vec3 point{0};
    /// Points away from the other collider, towards this one.
    Vec3 normal{0};
    /// Negative when the shapes overlap.
    double separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What one collider of a contact pair is told about the other.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Object* gameObject = nullptr;   // its object
    Rigidbody* rigidbody = nullptr; // its body, or null when static
    std::vector<ContactPoint> contacts;
    /// Velocity of this side relative to the other at the first contact, units/s.
    Vec3 relativeVelocity{0};
    /// Total impulse that pushed this side in the step, newton-seconds.
    Vec3 impulse{0};
};

/// Optional settings of a cast.
struct CastFilter {
    uint32_t layerMask = kAllLayers;
    /// A body whose colliders the cast passes through (the caster's own).
    const Rigidbody* ignore = nullptr;
};

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world's physics system, added on first use.
    static PhysicsWorld& Of(World& world);

    Vec3 gravity() const { return gravityVec; }
    void SetGravity(const Vec3& g);

    /// The object that carries the ground (null for none). Colliders under it stay in its frame.
    void SetGroundFrame(Transform* frame);
    Transform* groundFrame() const;

    // Casts: colliders that are triggers are never hit. Directions need not be unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
                 const CastFilter& filter = {});
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, double maxDistance,
                                       const CastFilter& filter = {});
    bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, const CastFilter& filter = {});
    /// Sweeps a sphere from origin along direction; the hit's distance is how far the centre went.
    bool SphereCast(const Vec3& origin, double radius, const Vec3& direction, double maxDistance,
                    RaycastHit& hit, const CastFilter& filter = {});

    /// Runs one step by hand (the frame loop calls it through OnFixedStep).
    void Step(double dt);

    // System.
    void OnFixedStep(double dt) override;
    void OnSceneUnloaded() override {}
    int Order() const override { return -100; }

    // Bookkeeping used by the components.
    void Register(Collider* c);
    void Unregister(Collider* c);
    void MarkDirty(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(WheelCollider* w);
    void Unregister(WheelCollider* w);
    /// Brings pending colliders and bodies in, and reads poses moved since the last step.
    void Sync();

    struct Impl;
    Impl& impl() { return *state; }

private:
    std::unique_ptr<Impl> state;
    Vec3 gravityVec{0, -9.81, 0};
};

/// Shorthands for the current world's physics.
namespace Physics {
bool Raycast(const Vec3& origin, const Vec3& direction, double maxDistance, RaycastHit& hit,
             const CastFilter& filter = {});
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, double maxDistance,
                                   const CastFilter& filter = {});
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, const CastFilter& filter = {});
bool SphereCast(const Vec3& origin, double radius, const Vec3& direction, double maxDistance, RaycastHit& hit,
                const CastFilter& filter = {});
} // namespace Physics

} // namespace vt
