/*
 * Turns the cockpit view by keeping two angles, clamping them to the aircraft's limits and writing
 * them to the pivot. A reset runs as a routine over several frames, during which `resetPress`
 * blocks a second one; at its end the angles return to zero together with the pivot.
 */
#include "game/cameras/InteriorCamera.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

void InteriorCamera::InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                                      const CameraProperties& camProperties)
{
    GenericCameraScript::InitializeCamera(plane, qualityLevel, listenerHolder, camProperties);
    upLimit = camProperties.upLimit;
    downLimit = camProperties.downLimit;
    leftLimit = camProperties.leftLimit;
    rightLimit = camProperties.rightLimit;
}

void InteriorCamera::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

void InteriorCamera::RotateCamera(Vec2 input)
{
    GenericCameraScript::RotateCamera(input);
    // Five input units make one degree, so an input of 10 turns by 2.
    xVal += input.x / kInputPerDegree;
    yVal -= input.y / kInputPerDegree;
    // Looking down is positive, so `downLimit` is the upper bound and `upLimit` the lower one:
    // with the defaults 35 becomes 34 and -50 becomes -44.
    if (xVal > downLimit)
        xVal = downLimit;
    else if (xVal < upLimit)
        xVal = upLimit;
    if (yVal > rightLimit)
        yVal = rightLimit;
    else if (yVal < leftLimit)
        yVal = leftLimit;
    if (Transform* pivot = Pivot())
        pivot->SetLocalEulerAngles({xVal, yVal, 0});
}

void InteriorCamera::ResetCameraPosition()
{
    GenericCameraScript::ResetCameraPosition();
    if (resetPress || !Pivot())
        return;
    // Set before the routine starts, because the routine clears it when it finishes.
    resetPress = true;
    StartRoutine("ResetCameraPosition", ResetRoutine());
}

Routine InteriorCamera::ResetRoutine()
{
    Transform* pivot = Pivot();
    // Both the offset and the turn take `resetSpeed` to come back, however far off they are.
    const double offset = pivot ? glm::length(pivot->localPosition()) : 0;
    // Measured once, before the loop, so the speed stays constant. A turn of 20 degrees with
    // `resetSpeed` 0.5 and a frame of 0.02 s moves 0.8 degrees a frame, about 25 frames.
    const double angle = pivot ? Q::Angle(Q::Identity(), pivot->localRotation()) : 0;
    for (;;) {
        // Looked up again after each wait, since the pivot can disappear between frames.
        pivot = Pivot();
        if (!pivot ||
            (pivot->localPosition() == V3::Zero && Q::Angle(pivot->localRotation(), Q::Identity()) == 0))
            break;
        const double dt = world().time.deltaTime;
        pivot->SetLocalPosition(V3::MoveTowards(pivot->localPosition(), V3::Zero, offset * dt / resetSpeed));
        pivot->SetLocalRotation(
            Q::RotateTowards(pivot->localRotation(), Q::Identity(), angle * dt / resetSpeed));
        co_await NextFrame();
    }
    if ((pivot = Pivot())) {
        pivot->SetLocalPosition(V3::Zero);
        pivot->SetLocalRotation(Q::Identity());
    }
    // RotateCamera adds to these angles; left at their old values, the next input would jump the
    // view back to where it was before the reset.
    xVal = yVal = 0;
    resetPress = false;
}

} // namespace vt
