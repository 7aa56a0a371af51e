/*
 * Keeps a tree of local poses and derives world values from it. World setters convert into the
 * parent's space and end in the local setters, which first call NoteChange to save the old values
 * for interpolation and then MarkDirty to invalidate the cached matrices below. localToWorld
 * rebuilds those on demand, while drawing between physics steps uses InterpolatedLocalToWorld,
 * which bypasses the cache.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
// Shared by all transforms. Step 0 stands for "nothing saved" in snapStep, so interpolation needs
// step numbers that start above it.
uint64_t currentStep = 0;
bool insideStep = false;
} // namespace

void Transform::BeginStep(uint64_t stepIndex, bool inStep)
{
    currentStep = stepIndex;
    insideStep = inStep;
}

// Must run before the local value is overwritten. If x goes from 0 to 1 to 2 within step 7, the
// first call saves 0 and the second saves nothing, so drawing moves from 0 to 2.
void Transform::NoteChange()
{
    // The first change of a step keeps the value from before it, for interpolation. A change made
    // between steps shows at once (there is no earlier value to move from).
    if (snapStep != currentStep) {
        if (insideStep) {
            prevPos = localPos;
            prevRot = localRot;
            prevScl = localScl;
            snapStep = currentStep;
        }
    }
}

void Transform::SnapInterpolation()
{
    snapStep = 0;
}

void Transform::MarkDirty()
{
    // Everything below a dirty transform is dirty too, so the walk can stop here. localToWorld
    // keeps this true by cleaning the parents before the child.
    if (dirty)
        return;
    dirty = true;
    for (auto* c : children)
        c->MarkDirty();
}

// Scaling the rotation's columns applies scale first, then rotation, then translation.
Mat4 Transform::LocalMatrix(const Vec3& p, const Quat& r, const Vec3& s) const
{
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0);
    return m;
}

const Mat4& Transform::localToWorld() const
{
    if (dirty) {
        Mat4 local = LocalMatrix(localPos, localRot, localScl);
        world = parentT ? parentT->localToWorld() * local : local;
        dirty = false;
    }
    return world;
}

Mat4 Transform::InterpolatedLocalToWorld(double alpha, uint64_t stepIndex) const
{
    Mat4 local;
    // Saved values count only if they belong to the step being drawn. With x saved as 0 and now 2,
    // an alpha of 0.25 gives 0.5; a transform that did not change in that step uses its current
    // values.
    if (snapStep == stepIndex && snapStep != 0) {
        Vec3 p = prevPos + (localPos - prevPos) * alpha;
        Quat r = glm::slerp(prevRot, localRot, alpha);
        Vec3 s = prevScl + (localScl - prevScl) * alpha;
        local = LocalMatrix(p, r, s);
    } else {
        local = LocalMatrix(localPos, localRot, localScl);
    }
    return parentT ? parentT->InterpolatedLocalToWorld(alpha, stepIndex) * local : local;
}

void Transform::SetLocalPosition(const Vec3& p)
{
    NoteChange();
    localPos = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q)
{
    NoteChange();
    localRot = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s)
{
    NoteChange();
    localScl = s;
    MarkDirty();
}

Vec3 Transform::position() const
{
    return Vec3(localToWorld()[3]);
}

// Multiplies the local rotations up to the root instead of reading the matrix, so scale cannot
// distort the result.
Quat Transform::rotation() const
{
    Quat r = localRot;
    for (Transform* p = parentT; p; p = p->parentT)
        r = p->localRot * r;
    return r;
}

// A plain product per axis that ignores rotation. Under a parent scaled (2, 1, 1), a child of
// scale 1 turned 90 degrees about z still reports (2, 1, 1), although its own y axis is the one
// stretched.
Vec3 Transform::lossyScale() const
{
    Vec3 s = localScl;
    for (Transform* p = parentT; p; p = p->parentT)
        s *= p->localScl;
    return s;
}

void Transform::SetPosition(const Vec3& p)
{
    SetLocalPosition(parentT ? Vec3(parentT->worldToLocal() * Vec4(p, 1.0)) : p);
}

void Transform::SetRotation(const Quat& q)
{
    SetLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q)
{
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vec3& delta, bool worldSpace)
{
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& euler, bool worldSpace)
{
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    Quat q = Q::Euler(euler);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRot * q);
}

void Transform::Rotate(const Vec3& axis, double degrees, bool worldSpace)
{
    Quat q = Q::AngleAxis(degrees, axis);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRot * q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up)
{
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > 1e-12)
        SetRotation(Q::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& p) const
{
    return Vec3(localToWorld() * Vec4(p, 1.0));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const
{
    return Vec3(worldToLocal() * Vec4(p, 1.0));
}
Vec3 Transform::TransformVector(const Vec3& v) const
{
    // A w of 0 leaves out the translation, while rotation and scale still apply.
    return Vec3(localToWorld() * Vec4(v, 0.0));
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const
{
    return Vec3(worldToLocal() * Vec4(v, 0.0));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentT || newParent == this)
        return;
    if (newParent && newParent->IsChildOf(this))
        return; // would make a loop
    // The world pose and active state depend on the old parent, so they are read before the links
    // change.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner->activeInHierarchy();
    if (parentT) {
        auto& sib = parentT->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parentT = newParent;
    if (parentT)
        parentT->children.push_back(this);
    MarkDirty();
    dirty = true;
    for (auto* c : children)
        c->MarkDirty();
    if (worldPositionStays) {
        Vec3 ps = parentT ? parentT->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent of scale 2 becomes a local 3. Where the parent's scale
        // is zero, the old world scale is taken to avoid dividing by zero.
        localScl = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                        ps.z != 0 ? ws.z / ps.z : ws.z);
        SetRotation(wr);
        SetPosition(wp);
    }
    SnapInterpolation();
    // Comes last, so that the world's hooks see the new parent and the final pose.
    owner->PropagateActive(wasActive);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= int(children.size()))
        return nullptr;
    return children[size_t(index)];
}

Transform* Transform::Find(const std::string& path) const
{
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children) {
        if (c->owner->destroyed() || c->owner->name() != head)
            continue;
        if (slash == std::string::npos)
            return c;
        // Siblings may share a name: for "A/B", if the first A has no B, the search goes on to the
        // next A.
        if (auto* t = c->Find(path.substr(slash + 1)))
            return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    if (!parentT) {
        auto roots = owner->world().Roots();
        auto it = std::find(roots.begin(), roots.end(), owner);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    auto& sib = parentT->children;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parentT)
        return;
    auto& sib = parentT->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions with this transform already taken out. For the first of three
    // children, SetAsLastSibling passes 3, which is clamped to 2 and puts it at the end.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    if (parentT)
        SetSiblingIndex(int(parentT->children.size()));
}

// A transform counts as its own child here, and so does any deeper descendant; SetParent relies on
// the latter to refuse loops.
bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t; t = t->parentT)
        if (t == other)
            return true;
    return false;
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parentT)
        t = t->parentT;
    return t;
}

} // namespace vt
