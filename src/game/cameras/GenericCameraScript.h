#pragma once
// A camera rig: the component on each flight-camera template of an aircraft. It places its camera
// relative to the aircraft, follows it once a physics step, answers the player's orbit and zoom,
// resets the view smoothly, shakes, and carries the game's audio listener with the camera. The
// camera manager creates and drives the rigs; every override calls the base operation first.
//
// A template is the rig's object, under it the pivot that orbit and look-around turn, under that
// (for the chase cameras) the zoom object moved along its local z, and the camera. A cockpit view
// draws in two depth ranges: the horizon camera sees the world from the eye, the rig's own camera
// is drawn after it with only the depth cleared and sees the cockpit alone, so instruments a hand
// away and mountains far off both keep their depth steps.
#include <array>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/cameras/CameraProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {

class GenericCameraScript : public Component {
public:
    static constexpr int kLayerCount = Camera::kLayerCount;

    // ---- Set with the content ----
    Handle<Camera> myCamera;
    /// The far depth range of a cockpit view, drawn before `myCamera`; empty for the others.
    Handle<Camera> horizonCamera;
    /// The pivot that orbit and look-around turn.
    Handle<Object> rotateAroundTransform;
    /// Moved along its local z by zoom.
    Handle<Object> zoomTransform;
    // Cull distances: the building layers at distance x 1000 / coeficient, the props at x 1000.
    float lowDistanceToView = 120;
    float mediumDistanceToView = 50;
    float highDistanceToView = 20;
    float propsDistanceToView = 0.05f;
    float coeficient = 20;

    // ---- The rig's operations ----
    virtual void InitializeCamera(Transform* plane, QualityLevel qualityLevel, Transform* listenerHolder,
                                  const CameraProperties& camProperties);
    virtual void SetCameraLayers(QualityLevel qualityLevel);
    virtual void SetTarget(Transform* newTarget);
    virtual void EnableCamera(bool enable);
    /// Saves and restores the camera's local position around a shake.
    virtual void GetOriginalCamPosition();
    virtual void SetOriginalCamPosition();
    virtual void IntroAnimation() {}
    virtual void SkipIntroAnimation() {}
    /// Hides the flight-data display; the nose camera shows it again.
    virtual void ActivateDisplay();
    /// Once a physics step while active: carries the audio listener with the camera.
    virtual void Follow();
    /// The vegetation's matrix "_TFCR": the inverse of the camera's roll.
    virtual void DoNotRotateTrees();
    virtual void ShakeCamera() {}
    virtual void SetDistanceAndVelocity(float /*distance*/, float /*velo*/) {}
    virtual void ResetCameraPosition() {}
    virtual void RotateCamera(Vec2 /*input*/) {}
    virtual void ZoomCamera(float /*input*/) {}
    /// The world was re-centred: the rig's and the target's x and z before the move.
    virtual void SetCameraPosition(float /*oldXPoz*/, float /*oldZPoz*/, float /*oldXPozTarget*/,
                                   float /*oldZPozTarget*/)
    {
    }

    // ---- Queries ----
    Transform* Target() const;
    Transform* Pivot() const;
    Camera* GetCamera() const { return myCamera.Get(); }
    bool ResetRunning() const { return resetPress; }

    /// The near plane of the rig's camera; with a horizon camera, also where the far range
    /// takes over.
    void SetDepthRanges(float nearPlane, float split);

protected:
    /// The camera's local position plus a random point inside a ball of that radius.
    void ShakeBy(double radius);
    static void ShowFlightDataDisplay(bool show);

    Handle<Object> target;
    Handle<Object> audioListener;
    bool resetPress = false;
    std::array<float, kLayerCount> cullingDistances{};
    Vec3 originalCamPosition{0};
};

/// Turns a transform about an axis through a point, degrees, positive clockwise looking along it.
void RotateAround(Transform& transform, const Vec3& point, const Vec3& axis, double degrees);
/// Spherical interpolation between two directions (t clamped to 0..1).
Vec3 SlerpDirection(const Vec3& from, const Vec3& to, double t);
/// A critically damped spring from current towards target; `velocity` is kept between calls.
double SmoothDamp(double current, double target, double& velocity, double smoothTime, double dt);

} // namespace vt
