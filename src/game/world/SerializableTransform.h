#pragma once
// An object's position, Euler angles in degrees and scale, as the airport files and the checkpoint
// store them.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace vt {

/// A three-component vector as saved: {"x":..,"y":..,"z":..}.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const Vec3& v) : x(float(v.x)), y(float(v.y)), z(float(v.z)) {}
    Vec3 ToVec3() const { return {x, y, z}; }
    bool operator==(const Vector3&) const = default;
    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

struct SerializableTransform {
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Vector3 scale{1, 1, 1};

    SerializableTransform() = default;
    /// The transform's world position, world Euler angles and local scale.
    explicit SerializableTransform(const Transform& t)
        : position(t.position()), rotation(t.eulerAngles()), scale(t.localScale())
    {
    }
    SerializableTransform(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy,
                          float sz)
        : position(px, py, pz), rotation(rx, ry, rz), scale(sx, sy, sz)
    {
    }
    SerializableTransform(float px, float py, float pz) : position(px, py, pz) {}
    bool operator==(const SerializableTransform&) const = default;

    /// Sets local position, local Euler angles and local scale.
    void ApplyTo(Transform& t) const
    {
        t.SetLocalPosition(position.ToVec3());
        t.SetLocalEulerAngles(rotation.ToVec3());
        t.SetLocalScale(scale.ToVec3());
    }

    template <class V> void Fields(V& v)
    {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

} // namespace vt
