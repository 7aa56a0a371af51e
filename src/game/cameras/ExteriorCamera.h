#pragma once
// The chase cameras. ExteriorCamera follows the aircraft from behind, orbits it by drag, zooms by
// pinch and glides back behind it on a reset. ExteriorFixedCamera follows the same way, more
// slowly, and neither orbits nor zooms.
//
// The follow turns after the aircraft's heading only while the heading changes slowly: a target
// spinning faster than 90 degrees a second leaves the rig where it was, one slower than 67.5
// lets it turn fully, so a ground loop or a spin does not whip the view around.
#include "engine/scene/Routine.h"
#include "game/cameras/GenericCameraScript.h"

namespace vt {

/// The follow of both chase rigs.
struct ChaseFollow {
    static constexpr double m_MoveSpeed = 50;
    static constexpr double m_RollSpeed = 3;
    static constexpr double m_SpinTurnLimit = 90;
    /// Fraction of the spin limit below which the rig turns fully.
    static constexpr double kFullTurnFraction = 0.75;
    static constexpr double kTurnAmountFallSeconds = 0.1;
    static constexpr double kTurnAmountRiseSeconds = 1;

    double m_LastFlatAngle = 0;
    double m_CurrentTurnAmount = 0;
    double m_TurnSpeedVelocityChange = 0;
    Vec3 m_RollUp = V3::Up;

    void Step(Transform& rig, const Transform& target, double turnSpeed, double dt);
};

class ExteriorCamera : public GenericCameraScript {
public:
    static constexpr double m_TurnSpeed = 4;
    /// Orbit input: each frame a component above this keeps 0.96 of itself, below it stops.
    static constexpr double kInertiaCutoff = 0.05;
    static constexpr double kInertia = 0.96;
    /// Input units per degree of orbit.
    static constexpr double kInputPerDegree = 3.5;
    /// Reset speeds: degrees a frame of the orbit (before doubling), and the pivot's return.
    static constexpr double kResetSnapDegrees = 2;
    static constexpr double kResetReturnRate = 5; // units and degrees a second

    float maxZoomIn = 3;
    float maxZoomOut = 6;
    float rotateAroundXLimit = 70;
    float rotateAroundXLimitLinecast = 0;

    void InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                          const CameraProperties& camProperties) override;
    void Follow() override;
    void ShakeCamera() override;
    void ResetCameraPosition() override;
    void RotateCamera(Vec2 input) override;
    void ZoomCamera(float input) override;
    void SetCameraPosition(float oldXPoz, float oldZPoz, float oldXPozTarget, float oldZPozTarget) override;

    double XStep() const { return xStep; }
    double YStep() const { return yStep; }
    Vec2 InputRotateVector() const { return inputRotateVector; }

private:
    Routine ResetRoutine();

    ChaseFollow chase;
    double xStep = 0, yStep = 0;
    Vec2 inputRotateVector{0, 0};
};

class ExteriorFixedCamera : public GenericCameraScript {
public:
    static constexpr double m_TurnSpeed = 1;

    void InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                          const CameraProperties& camProperties) override;
    void Follow() override;
    void ShakeCamera() override;
    void SetCameraPosition(float oldXPoz, float oldZPoz, float oldXPozTarget, float oldZPozTarget) override;

private:
    ChaseFollow chase;
};

/// Where a chase camera's far depth range begins, per unit of its farthest distance.
constexpr double kChaseSplitPerDistance = 3;

/// Places a chase rig's camera from the aircraft's settings and puts the rig on the target.
void PlaceChaseCamera(GenericCameraScript& rig, Transform* plane, const CameraProperties& camProperties);

} // namespace vt
