/*
 * Holds the shape settings of the colliders and tells the physics world when they change. Enabling
 * a collider registers it and disabling it unregisters it; in between, setters store their value
 * and call MarkShapeDirty. The bulk setters for meshes and terrain check all their input before
 * storing any, so a rejected call leaves the old shape in place.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace vt {

Collider::~Collider() = default;

void Collider::OnEnable()
{
    PhysicsWorld::Of(world()).Register(this);
}

void Collider::OnDisable()
{
    // Looks the system up and does nothing if the world has none, so disabling does not depend on
    // the physics world still being there.
    if (auto* p = world().GetSystem<PhysicsWorld>())
        p->Unregister(this);
}

void Collider::MarkShapeDirty()
{
    // Without a record there is nothing to mark; the setting is still stored in the component.
    if (rec)
        if (auto* p = world().GetSystem<PhysicsWorld>())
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

void Collider::SetIsTrigger(bool value)
{
    // Setting the same value again does not mark the shape dirty, unlike the other setters.
    if (trigger == value)
        return;
    trigger = value;
    MarkShapeDirty();
}

void Collider::SetFriction(double value)
{
    // There is no upper limit. With this argument order a NaN also becomes 0.
    frictionCoef = std::max(0.0, value);
    MarkShapeDirty();
}

void Collider::SetBounce(double value)
{
    bounceCoef = std::clamp(value, 0.0, 1.0);
    MarkShapeDirty();
}

void Collider::SetCenter(const Vec3& c)
{
    localCenter = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const Vec3& s)
{
    boxSize = s;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(double r)
{
    // A negative radius is taken as its size, so -2 is stored as 2.
    sphereRadius = std::abs(r);
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(double r)
{
    capRadius = std::abs(r);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(double h)
{
    capHeight = std::abs(h);
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int a)
{
    // A bad axis is logged and the previous direction kept.
    if (a < 0 || a > 2) {
        Log::Error("capsule collider '{}': direction must be 0, 1 or 2, got {}", name(), a);
        return;
    }
    axis = a;
    MarkShapeDirty();
}

// Takes both arrays by value and moves them in, so a caller can hand over large meshes without a
// copy. Empty arrays pass the checks and clear the mesh.
bool MeshCollider::SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices)
{
    if (indices.size() % 3 != 0) {
        Log::Error("mesh collider '{}': {} indices is not a whole number of triangles", name(),
                   indices.size());
        return false;
    }
    // Checked here because each index is later used to pick a position; with 4 positions the
    // highest valid index is 3.
    for (uint32_t i : indices)
        if (i >= positions.size()) {
            Log::Error("mesh collider '{}': index {} is beyond its {} positions", name(), i,
                       positions.size());
            return false;
        }
    for (auto& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Log::Error("mesh collider '{}': a position is not a finite number", name());
            return false;
        }
    verts = std::move(positions);
    tris = std::move(indices);
    MarkShapeDirty();
    return true;
}

bool TerrainCollider::SetHeights(int countX, int countZ, std::vector<double> heights, double spacingX,
                                 double spacingZ)
{
    // The counts are tested first, so negative values never reach the size_t conversion. The
    // product is taken in size_t because it could overflow an int.
    if (countX < 2 || countZ < 2 || heights.size() != size_t(countX) * size_t(countZ)) {
        Log::Error("terrain collider '{}': {} heights do not make a {} x {} grid (at least 2 x 2)", name(),
                   heights.size(), countX, countZ);
        return false;
    }
    // Written as !(x > 0) so that NaN is rejected along with zero and negatives.
    if (!(spacingX > 0) || !(spacingZ > 0)) {
        Log::Error("terrain collider '{}': spacing must be positive", name());
        return false;
    }
    for (double h : heights)
        if (!std::isfinite(h)) {
            Log::Error("terrain collider '{}': a height is not a finite number", name());
            return false;
        }
    nx = countX;
    nz = countZ;
    dx = spacingX;
    dz = spacingZ;
    samples = std::move(heights);
    MarkShapeDirty();
    return true;
}

} // namespace vt
