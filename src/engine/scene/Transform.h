#pragma once
// Position, rotation and scale in a tree. Local values are doubles; the world matrix is cached
// and recomputed when a value above changes. Changes made during a physics step keep the value
// from before the step, so that drawing can interpolate between steps.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace vt {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner; }

    // Local values.
    const Vec3& localPosition() const { return localPos; }
    const Quat& localRotation() const { return localRot; }
    const Vec3& localScale() const { return localScl; }
    Vec3 localEulerAngles() const { return Q::ToEuler(localRot); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Q::Euler(e)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return Q::ToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(Q::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * V3::Forward; }
    Vec3 right() const { return rotation() * V3::Right; }
    Vec3 up() const { return rotation() * V3::Up; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    /// Turns by Euler angles in degrees, in local space unless worldSpace.
    void Rotate(const Vec3& euler, bool worldSpace = false);
    void Rotate(const Vec3& axis, double degrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& up = V3::Up);

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformVector(const Vec3& v) const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    // Hierarchy.
    Transform* parent() const { return parentT; }
    /// Moves under a new parent (null: the scene root), keeping the world pose unless told not to.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children.size()); }
    Transform* GetChild(int index) const;
    /// A child by name, or a path of names separated by '/'; inactive children count.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root();
    const std::vector<Transform*>& Children() const { return children; }

    // Interpolation between physics steps, for drawing.
    Mat4 InterpolatedLocalToWorld(double alpha, uint64_t stepIndex) const;
    /// Forgets the value from before this step, so the next picture shows no motion.
    void SnapInterpolation();
    /// Called by the world when a physics step begins.
    static void BeginStep(uint64_t stepIndex, bool inStep);

private:
    friend class Object;
    friend class World;
    void MarkDirty();
    void NoteChange();
    Mat4 LocalMatrix(const Vec3& p, const Quat& r, const Vec3& s) const;

    Object* owner;
    Transform* parentT = nullptr;
    std::vector<Transform*> children;
    Vec3 localPos{0};
    Quat localRot{1, 0, 0, 0};
    Vec3 localScl{1};
    mutable Mat4 world{1};
    mutable bool dirty = true;
    // The local values as they were when the last physics step began, and that step's number.
    Vec3 prevPos{0};
    Quat prevRot{1, 0, 0, 0};
    Vec3 prevScl{1};
    uint64_t snapStep = 0;
};

} // namespace vt
