/*
 * Moves the two chase rigs. Each physics step ChaseFollow pulls the rig itself to the target and
 * turns it after the heading, while drags turn a pivot and zoom slides a further transform, so the
 * three motions do not overwrite each other. xStep and yStep record the orbit in degrees and have
 * to change together with the pivot, because the reset unwinds the view by counting them back to
 * zero. While a reset runs, resetPress keeps drags out.
 */
#include "game/cameras/ExteriorCamera.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
constexpr double kShakeRadius = 1.0 / 75;

double Remainder360(double degrees)
{
    return std::fmod(degrees, 360.0);
}
} // namespace

void ChaseFollow::Step(Transform& rig, const Transform& target, double turnSpeed, double dt)
{
    const Vec3 forward = target.forward();
    const Vec3 up = target.up();
    const double flatAngle = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    // The heading change in degrees a second, so dt must not be zero. DeltaAngle takes the short
    // way round, which keeps a pass through north from looking like a spin.
    const double spin = std::abs(Mathf::DeltaAngle(m_LastFlatAngle, flatAngle)) / dt;
    // The range runs downwards, from 90 to 67.5: a spin of 90 gives 0, 78.75 gives 0.5 and 67.5
    // gives 1.
    const double turnTarget = Mathf::InverseLerp(m_SpinTurnLimit, m_SpinTurnLimit * kFullTurnFraction, spin);
    // The turn lets go within about 0.1 s when a spin begins but takes about 1 s to come back, so
    // the view does not jump once the spin ends.
    const double smoothing =
        turnTarget < m_CurrentTurnAmount ? kTurnAmountFallSeconds : kTurnAmountRiseSeconds;
    m_CurrentTurnAmount =
        SmoothDamp(m_CurrentTurnAmount, turnTarget, m_TurnSpeedVelocityChange, smoothing, dt);
    m_LastFlatAngle = flatAngle;

    // With dt 0.02 the factor is 1, which puts the rig right on the target; only the rotation
    // lags.
    rig.SetPosition(V3::Lerp(rig.position(), target.position(), dt * m_MoveSpeed));
    // Uses the up direction from the step before. m_RollUp then moves a part of the way to the
    // target's up, so the view banks after the aircraft rather than with it.
    const Quat look = Q::LookRotation(forward, m_RollUp);
    m_RollUp = SlerpDirection(m_RollUp, up, dt * m_RollSpeed);
    // At full turn amount, a turnSpeed of 4 and dt 0.02, the rig covers 8% of the remaining angle
    // each step; at a turnSpeed of 1 it covers 2%.
    rig.SetRotation(Q::Slerp(rig.rotation(), look, m_CurrentTurnAmount * turnSpeed * dt));
}

void PlaceChaseCamera(GenericCameraScript& rig, Transform* plane, const CameraProperties& camProperties)
{
    if (Camera* c = rig.myCamera.Get()) {
        c->transform().SetLocalPosition({0, camProperties.height, -camProperties.distance});
        c->transform().SetLocalEulerAngles({camProperties.xAngle, 0, 0});
    }
    // The near range holds the aircraft and the ground round it at every zoom.
    const double farthest = camProperties.distance - camProperties.maxZoomOut;
    // maxZoomOut is negative, so subtracting it adds to the distance: 1.2 + 0.6 = 1.8, and the
    // split falls at 3 * 1.8 = 5.4.
    rig.SetDepthRanges(camProperties.clippingPlanes, float(kChaseSplitPerDistance * farthest));
    // A chase rig follows from outside: whatever the aircraft hangs it under, it leaves for the
    // scene root, so that it can lag behind the aircraft's turns.
    rig.transform().SetParent(nullptr);
    // Starting on the target spares the first steps a swing in from wherever the template stood.
    rig.SetTarget(plane);
    if (plane)
        rig.transform().SetPositionAndRotation(plane->position(), plane->rotation());
}

// ---- ExteriorCamera ----

void ExteriorCamera::InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                                      const CameraProperties& camProperties)
{
    GenericCameraScript::InitializeCamera(plane, qualityLevel, listenerHolder, camProperties);
    // The aircraft's own limits replace the class defaults before any orbit or zoom uses them.
    rotateAroundXLimitLinecast = camProperties.rotateAroundXLimitLinecast;
    maxZoomIn = camProperties.maxZoomIn;
    maxZoomOut = camProperties.maxZoomOut;
    rotateAroundXLimit = camProperties.rotateAroundXLimit;
    PlaceChaseCamera(*this, plane, camProperties);
}

void ExteriorCamera::Follow()
{
    GenericCameraScript::Follow();
    if (Transform* t = Target())
        chase.Step(transform(), *t, m_TurnSpeed, Time::fixedDeltaTime);
}

void ExteriorCamera::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

void ExteriorCamera::RotateCamera(Vec2 input)
{
    GenericCameraScript::RotateCamera(input);
    Transform* pivot = Pivot();
    if (resetPress || !pivot)
        return;
    // A new drag replaces the stored input; without one the last keeps turning and dies away.
    if (input.x != 0 || input.y != 0)
        inputRotateVector = input;
    // A new drag is damped in its first frame too: 10 turns the view as 9.6, then 9.216, until a
    // component is at or below 0.05 and becomes 0.
    for (int i = 0; i < 2; ++i)
        inputRotateVector[i] =
            std::abs(inputRotateVector[i]) > kInertiaCutoff ? inputRotateVector[i] * kInertia : 0;
    const double x = inputRotateVector.x, y = inputRotateVector.y;

    // Keeps the sign, so yStep stays between -360 and 360: a y of 7 takes 2 degrees off, and -361
    // becomes -1.
    yStep = Remainder360(yStep + y / -kInputPerDegree);
    double pitchTurn = 0;
    // At a limit pitchTurn is only what is left up to it, so the pivot and xStep stop at the same
    // angle.
    if (xStep + x > rotateAroundXLimit) {
        pitchTurn = rotateAroundXLimit - xStep;
        xStep = rotateAroundXLimit;
    } else if (xStep + x < -rotateAroundXLimit) {
        pitchTurn = -rotateAroundXLimit - xStep;
        xStep = -rotateAroundXLimit;
    } else if (x < 0) {
        // Lowering the camera: not into the ground.
        bool blocked = false;
        if (Camera* c = myCamera.Get()) {
            const Vec3 from = c->transform().position();
            // The aircraft's own body is left out of the cast, or its colliders under the camera
            // could count as ground.
            CastFilter filter;
            if (Transform* t = Target())
                if (auto* body = t->object().GetComponentInParent<Rigidbody>())
                    filter.ignore = body;
            RaycastHit hit;
            blocked = PhysicsWorld::Of(world()).Linecast(from, from - Vec3(0, rotateAroundXLimitLinecast, 0),
                                                         hit, filter);
        }
        // When blocked only the pitch is held back; the yaw below still goes ahead.
        if (!blocked) {
            pitchTurn = x / kInputPerDegree;
            xStep += pitchTurn;
        }
    } else {
        pitchTurn = x / kInputPerDegree;
        xStep += pitchTurn;
    }
    pivot->SetLocalEulerAngles(pivot->localEulerAngles() + Vec3(pitchTurn, y / -kInputPerDegree, 0));
}

void ExteriorCamera::ZoomCamera(float input)
{
    GenericCameraScript::ZoomCamera(input);
    Object* zoom = zoomTransform.Get();
    if (!zoom)
        return;
    // Positive input moves the camera back. With limits 0.09 and -0.6, an input of 0.2 from the
    // centre gives -0.2, while -0.2 would give 0.2 and is held at 0.09.
    double z = zoom->transform.localPosition().z - input;
    if (z > maxZoomIn)
        z = maxZoomIn;
    else if (z < maxZoomOut)
        z = maxZoomOut;
    zoom->transform.SetLocalPosition({0, 0, z});
}

void ExteriorCamera::ResetCameraPosition()
{
    GenericCameraScript::ResetCameraPosition();
    if (resetPress || !Pivot())
        return;
    // Set before the routine starts, so a second press cannot start another one beside it.
    resetPress = true;
    StartRoutine("ResetCameraPosition", ResetRoutine());
}

Routine ExteriorCamera::ResetRoutine()
{
    // Drops what is left of the last drag, which would otherwise turn the view again after the
    // reset.
    inputRotateVector = {0, 0};
    double rx, ry;
    // The larger angle sets the pace and the smaller is scaled to finish with it: xStep 20 and
    // yStep -60 give 2/3 and 2 degrees a frame, 30 frames for both. The else branch cannot divide
    // by zero, as yStep is the larger there.
    if (std::abs(xStep) >= std::abs(yStep)) {
        rx = 1;
        ry = xStep != 0 ? std::min(std::abs(yStep) / std::abs(xStep), 2.0) : 0;
    } else {
        ry = 1;
        rx = std::min(std::abs(xStep) / std::abs(yStep), 2.0);
    }
    rx *= 2;
    ry *= 2;

    while (xStep != 0 || yStep != 0) {
        // Looked up again after each wait, since the pivot or target may be gone by the next
        // frame.
        Transform* pivot = Pivot();
        Transform* t = Target();
        if (!pivot)
            break;
        const Vec3 centre = t ? t->position() : pivot->position();
        // About the rig's own up, so the orbit comes undone exactly however the aircraft lies.
        const Vec3 up = pivot->parent() ? pivot->parent()->up() : V3::Up;
        // A step is at most 2 degrees, the same as the snap threshold, so it cannot cross zero;
        // the last bit is taken in one go.
        if (xStep >= kResetSnapDegrees) {
            RotateAround(*pivot, centre, pivot->right(), -rx);
            xStep -= rx;
        } else if (xStep <= -kResetSnapDegrees) {
            RotateAround(*pivot, centre, pivot->right(), rx);
            xStep += rx;
        } else if (xStep != 0) {
            RotateAround(*pivot, centre, pivot->right(), -xStep);
            xStep = 0;
        }
        if (yStep >= kResetSnapDegrees) {
            // Past half a turn it is shorter to go on to the full circle. From 359 a step of 2
            // gives 361, which wraps to 1 and is then snapped to 0.
            if (yStep >= 180) {
                RotateAround(*pivot, centre, up, ry);
                yStep += ry;
            } else {
                RotateAround(*pivot, centre, up, -ry);
                yStep -= ry;
            }
        } else if (yStep <= -kResetSnapDegrees) {
            if (yStep <= -180) {
                RotateAround(*pivot, centre, up, -ry);
                yStep -= ry;
            } else {
                RotateAround(*pivot, centre, up, ry);
                yStep += ry;
            }
        }
        yStep = Remainder360(yStep);
        if (std::abs(yStep) < kResetSnapDegrees && yStep != 0) {
            RotateAround(*pivot, centre, up, -yStep);
            yStep = 0;
        }
        co_await NextFrame();
    }

    // Turning about the target may have shifted the pivot, so any offset or tilt left over glides
    // out here. This stage is paced by frame time, the one above by frames.
    for (;;) {
        Transform* pivot = Pivot();
        if (!pivot ||
            (pivot->localPosition() == V3::Zero && Q::Angle(pivot->localRotation(), Q::Identity()) == 0))
            break;
        const double dt = world().time.deltaTime;
        pivot->SetLocalPosition(V3::MoveTowards(pivot->localPosition(), V3::Zero, dt * kResetReturnRate));
        pivot->SetLocalRotation(
            Q::RotateTowards(pivot->localRotation(), Q::Identity(), dt * kResetReturnRate));
        co_await NextFrame();
    }
    if (Transform* pivot = Pivot()) {
        pivot->SetLocalPosition(V3::Zero);
        pivot->SetLocalRotation(Q::Identity());
    }
    // Also reached when the pivot has vanished, so the flag cannot stay set and lock out later
    // drags.
    xStep = yStep = 0;
    resetPress = false;
}

void ExteriorCamera::SetCameraPosition(float oldXPoz, float oldZPoz, float oldXPozTarget, float oldZPozTarget)
{
    GenericCameraScript::SetCameraPosition(oldXPoz, oldZPoz, oldXPozTarget, oldZPozTarget);
    // The rig stands at the scene root, so no parent carries it along. Taking off its old x and z
    // brings it over the new origin with its height unchanged.
    transform().Translate({-oldXPoz, 0, -oldZPoz}, true);
}

// ---- ExteriorFixedCamera ----

void ExteriorFixedCamera::InitializeCamera(Transform* plane, QualityLevel qualityLevel,
                                           Transform* listenerHolder, const CameraProperties& camProperties)
{
    GenericCameraScript::InitializeCamera(plane, qualityLevel, listenerHolder, camProperties);
    PlaceChaseCamera(*this, plane, camProperties);
}

void ExteriorFixedCamera::Follow()
{
    GenericCameraScript::Follow();
    // It has a follow state of its own and a quarter of ExteriorCamera's turn speed.
    if (Transform* t = Target())
        chase.Step(transform(), *t, m_TurnSpeed, Time::fixedDeltaTime);
}

void ExteriorFixedCamera::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

void ExteriorFixedCamera::SetCameraPosition(float oldXPoz, float oldZPoz, float oldXPozTarget,
                                            float oldZPozTarget)
{
    GenericCameraScript::SetCameraPosition(oldXPoz, oldZPoz, oldXPozTarget, oldZPozTarget);
    transform().Translate({-oldXPoz, 0, -oldZPoz}, true);
    // Unlike ExteriorCamera, this rig moves the target as well, so a caller that also shifts the
    // aircraft would move it twice.
    if (Transform* t = Target())
        t->Translate({-oldXPozTarget, 0, -oldZPozTarget}, true);
}

} // namespace vt
