/*
 * Each override runs the base version first and then adds the rig's own part: a shake of its
 * radius, the flight-data display, or the depth ranges.
 */
#include "game/cameras/CameraNose.h"

namespace vt {

void CameraNose::ActivateDisplay()
{
    GenericCameraScript::ActivateDisplay();
    ShowFlightDataDisplay(true);
}

void CameraNose::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

void CameraPassenger::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

void MainCameraFixedOnPlane::InitializeCamera(Transform* plane, QualityLevel qualityLevel,
                                              Transform* listenerHolder,
                                              const CameraProperties& camProperties)
{
    GenericCameraScript::InitializeCamera(plane, qualityLevel, listenerHolder, camProperties);
    // The far range begins at the camera's own far clip plane, so the near range covers the whole
    // view.
    if (Camera* c = myCamera.Get())
        SetDepthRanges(camProperties.clippingPlanes, c->farClipPlane);
}

void MainCameraFixedOnPlane::ShakeCamera()
{
    GenericCameraScript::ShakeCamera();
    ShakeBy(kShakeRadius);
}

} // namespace vt
