#pragma once
// Shapes that take part in physics. A collider belongs to the nearest Rigidbody on its object or
// above it, and joins that body's compound shape; a collider without a body is static. A trigger
// reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
//
// Static colliders read their pose when they are switched on or their shape changes; call
// SyncPose after moving one by hand. Colliders under the world's ground frame keep their pose
// relative to it, so moving the frame moves them at no cost.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderRec;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    /// Coulomb friction coefficient of the surface (the product of the two is used).
    double friction() const { return frictionCoef; }
    void SetFriction(double value);
    /// Restitution 0..1 (the product of the two is used).
    double bounce() const { return bounceCoef; }
    void SetBounce(double value);
    /// Offset of the shape in the object's local frame.
    const Vec3& center() const { return localCenter; }
    void SetCenter(const Vec3& c);

    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// Re-reads the collider's pose from its transform (after it was moved by hand).
    void SyncPose();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Called when a shape parameter changed.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::ColliderRec;
    physics_detail::ColliderRec* rec = nullptr;
    bool trigger = false;
    double frictionCoef = 0.6;
    double bounceCoef = 0;
    Vec3 localCenter{0};
};

/// A box, `size` its full extents in local units.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return boxSize; }
    void SetSize(const Vec3& s);

private:
    Vec3 boxSize{1};
};

class SphereCollider : public Collider {
public:
    double radius() const { return sphereRadius; }
    void SetRadius(double r);

private:
    double sphereRadius = 0.5;
};

/// A capsule along a local axis (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    double radius() const { return capRadius; }
    double height() const { return capHeight; }
    int direction() const { return axis; }
    void SetRadius(double r);
    void SetHeight(double h);
    void SetDirection(int a);

private:
    double capRadius = 0.5;
    double capHeight = 2;
    int axis = 1;
};

/// Static triangles in the object's local frame. Only static (a mesh under a moving body is ignored
/// with a warning).
class MeshCollider : public Collider {
public:
    /// Indices come in threes; an index out of range rejects the mesh with a logged error.
    bool SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
    const std::vector<Vec3>& positions() const { return verts; }
    const std::vector<uint32_t>& indices() const { return tris; }

private:
    std::vector<Vec3> verts;
    std::vector<uint32_t> tris;
};

/// A height grid for large terrain: `countX` x `countZ` samples, heights[z * countX + x], spaced
/// `spacingX` and `spacingZ` apart, from the local origin towards +x and +z.
class TerrainCollider : public Collider {
public:
    bool SetHeights(int countX, int countZ, std::vector<double> heights, double spacingX, double spacingZ);
    int countX() const { return nx; }
    int countZ() const { return nz; }
    double spacingX() const { return dx; }
    double spacingZ() const { return dz; }
    const std::vector<double>& heights() const { return samples; }

private:
    int nx = 0, nz = 0;
    double dx = 1, dz = 1;
    std::vector<double> samples;
};

} // namespace vt
