/*
 * Implements the base operations the camera rigs share, plus free math helpers for turning about a
 * point, blending directions and easing a value. Setup goes through InitializeCamera, which fills
 * the layer cull distances and keeps the listener's object. After that Follow copies the camera's
 * world pose to the listener, while ShakeBy moves the camera around a local position saved
 * beforehand. Cameras, pivot, target and listener are kept as handles and looked up at each use,
 * and an operation that finds its camera empty skips it.
 */
#include "game/cameras/GenericCameraScript.h"

#include "engine/math/Random.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "game/core/GameManager.h"
#include "game/core/GeneralFunctions.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace vt {

namespace {
constexpr float kMetresPerKilometre = 1000;
} // namespace

Transform* GenericCameraScript::Target() const
{
    Object* t = target.Get();
    return t ? &t->transform : nullptr;
}

Transform* GenericCameraScript::Pivot() const
{
    Object* p = rotateAroundTransform.Get();
    return p ? &p->transform : nullptr;
}

void GenericCameraScript::InitializeCamera(Transform* /*plane*/, QualityLevel qualityLevel,
                                           Transform* listenerHolder,
                                           const CameraProperties& /*camProperties*/)
{
    SetCameraLayers(qualityLevel);
    audioListener = listenerHolder ? &listenerHolder->object() : nullptr;
}

void GenericCameraScript::SetCameraLayers(QualityLevel /*qualityLevel*/)
{
    // The quality level thins the world where it is built; the cameras see the same distances.
    struct LayerDistance {
        int layer;
        float distance;
    };
    // The building layers are divided by `coeficient`, the props are not. With the defaults Low
    // gives 120 * 1000 / 20 = 6000, Medium 2500, High 1000 and Props 0.05 * 1000 = 50.
    const LayerDistance table[] = {
        {CustomLayerNames::Low, lowDistanceToView * kMetresPerKilometre / coeficient},
        {CustomLayerNames::Medium, mediumDistanceToView * kMetresPerKilometre / coeficient},
        {CustomLayerNames::High, highDistanceToView * kMetresPerKilometre / coeficient},
        {CustomLayerNames::Props, propsDistanceToView * kMetresPerKilometre},
    };
    // Clears what an earlier call left, so layers outside the table hold 0.
    cullingDistances.fill(0);
    for (const LayerDistance& row : table)
        cullingDistances[size_t(row.layer)] = row.distance;
    for (Camera* c : {myCamera.Get(), horizonCamera.Get()})
        if (c)
            c->layerCullDistances = cullingDistances;
}

void GenericCameraScript::SetTarget(Transform* newTarget)
{
    target = newTarget ? &newTarget->object() : nullptr;
}

void GenericCameraScript::EnableCamera(bool enable)
{
    for (Camera* c : {myCamera.Get(), horizonCamera.Get()})
        if (c)
            c->SetEnabled(enable);
}

// Has to run before a shake, because ShakeBy starts from this saved position, which is zero until
// then.
void GenericCameraScript::GetOriginalCamPosition()
{
    if (Camera* c = myCamera.Get())
        originalCamPosition = c->transform().localPosition();
}

void GenericCameraScript::SetOriginalCamPosition()
{
    if (Camera* c = myCamera.Get())
        c->transform().SetLocalPosition(originalCamPosition);
}

// The near plane is set with or without a horizon camera. With one, `split` becomes the far plane
// here and the near plane there, so the two ranges meet without a gap; without one, `split` is
// ignored and the far plane stays as it was.
void GenericCameraScript::SetDepthRanges(float nearPlane, float split)
{
    if (Camera* c = myCamera.Get()) {
        c->nearClipPlane = nearPlane;
        if (Camera* h = horizonCamera.Get()) {
            c->farClipPlane = split;
            h->nearClipPlane = split;
        }
    }
}

void GenericCameraScript::ShowFlightDataDisplay(bool show)
{
    if (GameManager::multiplayer) {
        if (auto* race = MultiplayerLevelManager::InstanceOrNull())
            race->ShowDisplayInfo(show);
    } else if (auto* flight = LevelManager::InstanceOrNull()) {
        flight->ShowDisplayInfo(show);
    }
}

void GenericCameraScript::ActivateDisplay()
{
    ShowFlightDataDisplay(false);
}

void GenericCameraScript::Follow()
{
    Object* listener = audioListener.Get();
    Camera* c = myCamera.Get();
    if (listener && c)
        listener->transform.SetPositionAndRotation(c->transform().position(), c->transform().rotation());
}

void GenericCameraScript::DoNotRotateTrees()
{
    Camera* c = myCamera.Get();
    if (!c)
        return;
    // Heading and pitch are left out of the matrix. A camera rolled by 30 degrees publishes a turn
    // of -30 degrees about the forward axis.
    const double roll = c->transform().eulerAngles().z;
    const Mat4 unroll = glm::inverse(glm::mat4_cast(Q::AngleAxis(roll, V3::Forward)));
    Shader::SetGlobalMatrix("_TFCR", Mat4f(unroll));
}

void GenericCameraScript::ShakeBy(double radius)
{
    Camera* c = myCamera.Get();
    if (!c)
        return;
    // Draws from a cube and rejects points outside the unit ball, so the corners are not favoured.
    // About half the draws pass (pi / 6).
    Vec3 p;
    do
        p = {Random::Range(-1.0, 1.0), Random::Range(-1.0, 1.0), Random::Range(-1.0, 1.0)};
    while (glm::dot(p, p) > 1);
    // The offset is added to the saved position, not the current one, so repeated shakes do not
    // drift away.
    c->transform().SetLocalPosition(originalCamPosition + p * radius);
}

void RotateAround(Transform& transform, const Vec3& point, const Vec3& axis, double degrees)
{
    const Quat turn = Q::AngleAxis(degrees, axis);
    transform.SetPositionAndRotation(point + turn * (transform.position() - point),
                                     turn * transform.rotation());
}

Vec3 SlerpDirection(const Vec3& from, const Vec3& to, double t)
{
    t = Mathf::Clamp01(t);
    const double a = glm::length(from), b = glm::length(to);
    // A vector of almost no length has no direction to turn, so the blend falls back to a straight
    // line.
    if (a < Mathf::Epsilon || b < Mathf::Epsilon)
        return V3::Lerp(from, to, t);
    const Vec3 na = from / a, nb = to / b;
    // Rounding can push the dot product slightly past 1, where acos gives NaN; the clamp prevents
    // that.
    const double angle = std::acos(Mathf::Clamp(glm::dot(na, nb), -1, 1));
    // Length and direction blend separately: from length 2 to length 4 at a right angle, t = 0.5
    // gives length 3 at 45 degrees.
    const double length = Mathf::Lerp(a, b, t);
    if (angle < 1e-9)
        return na * length;
    Vec3 axis = glm::cross(na, nb);
    if (glm::length(axis) < 1e-12) // opposite: any axis across
        axis = std::abs(na.x) < 0.9 ? glm::cross(na, V3::Right) : glm::cross(na, V3::Up);
    return glm::angleAxis(angle * t, glm::normalize(axis)) * na * length;
}

double SmoothDamp(double current, double target, double& velocity, double smoothTime, double dt)
{
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2 / smoothTime;
    const double x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.5 and dt 0.02, omega is 4, x is
    // 0.08 and decay about 0.923.
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double change = current - target;
    const double temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    double result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

} // namespace vt
