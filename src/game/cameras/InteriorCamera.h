#pragma once
// The cockpit camera: the pilot's eye, fixed to the aircraft, looking around within the limits
// of the aircraft's settings and turning back smoothly on a reset. It draws in two depth ranges
// (see GenericCameraScript).
#include "engine/scene/Routine.h"
#include "game/cameras/GenericCameraScript.h"

namespace vt {

class InteriorCamera : public GenericCameraScript {
public:
    /// Input units per degree of look-around.
    static constexpr double kInputPerDegree = 5;
    static constexpr double kShakeRadius = 1.0 / 80;

    float resetSpeed = 0.5f; // seconds
    float upLimit = -44;
    float downLimit = 34;
    float leftLimit = -45;
    float rightLimit = 28;

    void InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                          const CameraProperties& camProperties) override;
    void ShakeCamera() override;
    void ResetCameraPosition() override;
    void RotateCamera(Vec2 input) override;

    double XVal() const { return xVal; }
    double YVal() const { return yVal; }

private:
    Routine ResetRoutine();
    double xVal = 0, yVal = 0;
};

} // namespace vt
