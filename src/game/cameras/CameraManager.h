#pragma once
// The camera manager: turns an aircraft's list of camera templates into live rigs, keeps exactly
// one of them active, cycles through them on the camera button, hands the player's orbit and
// zoom to the active rig, drives it once a physics step, and runs the turbulence and engine-fire
// shakes. A flight or race controller adds one to its own object once the aircraft exists and
// destroys it (with every rig) before the aircraft is rebuilt.
//
// Camera index 0 is the one a flight starts with; index 1 is by convention the cockpit.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/cameras/CameraProperties.h"
#include "game/cameras/GenericCameraScript.h"
#include "game/controls/CameraInputProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {

class Camera;

class CameraManager : public Component {
public:
    /// A turbulence shake lasts a whole number of seconds from this range.
    static constexpr int kMinShakeSeconds = 10;
    static constexpr int kMaxShakeSeconds = 19;

    void InitializeCameraManager(Transform* target, const std::vector<PlaneCamera>& planeCameras,
                                 int defaultCamera, QualityLevel qualityLevel, Transform* listenerHolder,
                                 const CameraProperties& cameraProperties);
    void SwitchCamera(int newCamera);
    void NextCamera();
    void DisableAll();
    /// Once a physics step, and after the controller has placed the aircraft directly.
    void UpdateCamera();

    /// Starts (true) or ends (false) a turbulence shake.
    void ShakingCamera(bool val);
    void PrepareCameraForShake();
    /// One step of the engine-fire shake; the controller calls it each frame while the engine burns.
    void CameraShakeForFire();
    void StopShakingCamera();

    void ResetCameraPosition();
    void RotateCamera(float input_x, float input_y);
    void ZoomCamera(float input);
    /// Once a frame with whether the player is turning or zooming the view: a chase view turned
    /// away from behind the aircraft swings back smoothly a few seconds after the drag ends.
    void EaseBackAfterDrag(bool touched, double dt);
    static constexpr double kEaseBackDelay = 4; // seconds with no drag
    /// The frame's turn and zoom of the view, and its ease back once the drag ends.
    void Steer(const CameraInputProperties& input, double dt);
    /// The world was re-centred: the active rig's x and z and the aircraft's, before the move.
    virtual void SetCameraPosition(float oldXPozCam, float oldZPozCam, float oldXPozTarget,
                                   float oldZPozTarget);
    void ChangeTarget(Transform* newTarget);
    void DoNotRotateTrees();
    void SkipIntroAnimation();

    Transform* GetActiveCameraTransform() const;
    Camera* GetActiveCamera() const;
    GenericCameraScript* GetActiveCameraScript() const { return activeCamera.Get(); }
    bool IsInteriorCamera() const { return currentCamera == 1; }
    /// The camera's number as shown and reported, from 1.
    int GetIntCurrentCamera() const { return currentCamera + 1; }
    int CameraCount() const { return maxCameras; }
    /// The rig at an index; null for a template that carried none.
    GenericCameraScript* Rig(int index) const;
    bool IsShaking() const { return shakeCamera; }
    float ShakeDuration() const { return shakeDuration; }

    void DestroyAllCameras();

private:
    Handle<GenericCameraScript> activeCamera;
    std::vector<Handle<GenericCameraScript>> allCameras;
    int currentCamera = 0;
    int maxCameras = 0;
    Handle<Object> audioListener;
    float shakeDuration = 5;
    bool shakeCamera = false;
    float shakeElapsedTime = 0;
    double untouchedFor = 0;
};

} // namespace vt
