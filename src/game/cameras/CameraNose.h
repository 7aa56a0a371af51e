#pragma once
// The cameras fixed to the aircraft, which follow it by hanging under its parts: the nose camera
// (the only one that shows the flight-data display), the passenger's window, and a plain fixed
// view. They neither orbit nor zoom; a reset leaves them where they are.
#include "game/cameras/GenericCameraScript.h"

namespace vt {

class CameraNose : public GenericCameraScript {
public:
    static constexpr double kShakeRadius = 1.0 / 80;
    void ActivateDisplay() override;
    void ShakeCamera() override;
};

class CameraPassenger : public GenericCameraScript {
public:
    static constexpr double kShakeRadius = 1.0 / 80;
    void ShakeCamera() override;
};

class MainCameraFixedOnPlane : public GenericCameraScript {
public:
    static constexpr double kShakeRadius = 1.0 / 10;
    void InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                          const CameraProperties& camProperties) override;
    void ShakeCamera() override;
};

} // namespace vt
