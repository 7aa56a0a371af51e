/*
 * Builds one rig per camera template and passes the game's calls on to them. Orbit, zoom, follow
 * and target changes go to the active rig alone, while disabling, shake bookkeeping and skipping
 * the intro go to every rig. Rigs are held by handle and looked up on each use, so an empty slot
 * turns a call into a no-op. InitializeCameraManager has to run first, as until then there are no
 * rigs to act on.
 */
#include "game/cameras/CameraManager.h"

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/cameras/ExteriorCamera.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"

namespace vt {

void CameraManager::InitializeCameraManager(Transform* target, const std::vector<PlaneCamera>& planeCameras,
                                            int defaultCamera, QualityLevel qualityLevel,
                                            Transform* listenerHolder,
                                            const CameraProperties& cameraProperties)
{
    audioListener = listenerHolder ? &listenerHolder->object() : nullptr;
    maxCameras = int(planeCameras.size());
    allCameras.clear();
    for (const PlaneCamera& entry : planeCameras) {
        Object* parent = entry.parentObject.Get();
        Object* made = Resources::Instantiate(entry.camera, parent ? &parent->transform : nullptr);
        // A template that yields no rig still gets a null entry, which keeps the indices here in
        // step with planeCameras and maxCameras.
        allCameras.emplace_back(made ? made->GetComponent<GenericCameraScript>() : nullptr);
    }
    activeCamera = Rig(defaultCamera);
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            r->InitializeCamera(target, qualityLevel, listenerHolder, cameraProperties);
    SwitchCamera(defaultCamera);
}

GenericCameraScript* CameraManager::Rig(int index) const
{
    return index >= 0 && index < int(allCameras.size()) ? allCameras[size_t(index)].Get() : nullptr;
}

void CameraManager::SwitchCamera(int newCamera)
{
    // All rigs go off before the new one goes on, so the old view does not stay enabled beside it.
    // An index out of range leaves no view active.
    DisableAll();
    currentCamera = newCamera;
    activeCamera = Rig(newCamera);
    if (GenericCameraScript* r = activeCamera.Get())
        r->EnableCamera(true);
}

void CameraManager::NextCamera()
{
    // Wraps to the start: with 3 cameras, index 2 gives 3 >= 3 and so 0. An empty slot is not
    // skipped, so landing on it leaves no view active until the next call.
    currentCamera = currentCamera + 1 >= maxCameras ? 0 : currentCamera + 1;
    DisableAll();
    activeCamera = Rig(currentCamera);
    if (GenericCameraScript* r = activeCamera.Get()) {
        r->EnableCamera(true);
        r->ActivateDisplay();
    }
}

void CameraManager::DisableAll()
{
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            r->EnableCamera(false);
}

void CameraManager::UpdateCamera()
{
    GenericCameraScript* active = activeCamera.Get();
    if (active)
        active->Follow();
    // The shake comes after the follow, so it disturbs the place the rig has just reached.
    if (shakeCamera && active)
        active->ShakeCamera();
    // Time runs only while a shake is on. Once the drawn duration is used up, the next call ends
    // the shake and stops the turbulence sound, and later calls do nothing here.
    if (shakeElapsedTime < shakeDuration) {
        if (shakeCamera)
            shakeElapsedTime += float(Time::fixedDeltaTime);
    } else if (shakeCamera) {
        ShakingCamera(false);
        if (auto* effects = SoundsEffects::InstanceOrNull())
            effects->StopSoundInstant(SoundEffectType::Turbulence);
        if (!GameManager::multiplayer)
            if (auto* flight = LevelManager::InstanceOrNull())
                if (PlaneEngine* plane = flight->GetPlaneEngine(); plane && plane->GetSeatBeltStatus())
                    flight->StartCanTakeOffSeatBelt(false);
    }
}

void CameraManager::ShakingCamera(bool val)
{
    shakeCamera = val;
    shakeElapsedTime = 0;
    shakeDuration = float(Random::Range(kMinShakeSeconds, kMaxShakeSeconds + 1));
    // Every rig takes part, not just the active one, because the player may change cameras while
    // the shake lasts.
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get()) {
            if (val)
                r->GetOriginalCamPosition();
            else
                r->SetOriginalCamPosition();
        }
}

void CameraManager::PrepareCameraForShake()
{
    Log::Info("PrepareCameraForShake");
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            r->GetOriginalCamPosition();
}

void CameraManager::CameraShakeForFire()
{
    // There is no timer here and shakeCamera is left alone, so the fire shake lasts as long as the
    // caller keeps calling.
    if (GenericCameraScript* r = activeCamera.Get())
        r->ShakeCamera();
}

void CameraManager::StopShakingCamera()
{
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            r->SetOriginalCamPosition();
}

void CameraManager::ResetCameraPosition()
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->ResetCameraPosition();
}

void CameraManager::RotateCamera(float input_x, float input_y)
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->RotateCamera({input_x, input_y});
}

void CameraManager::Steer(const CameraInputProperties& input, double dt)
{
    // Zero input is passed on as well, since ExteriorCamera needs the call to let the last drag
    // die away. The ease back comes last, so it judges the angles that this frame's turn has left.
    RotateCamera(float(input.rotateCamera.x), float(input.rotateCamera.y));
    ZoomCamera(input.zoomInOutCamera);
    EaseBackAfterDrag(input.inputOnRotateZoomCameraButton > 0 || input.rotateCamera != Vec2(0) ||
                          input.zoomInOutCamera != 0,
                      dt);
}

void CameraManager::EaseBackAfterDrag(bool touched, double dt)
{
    // Only ExteriorCamera eases back; for other rigs the cast is null and the timer stays at zero.
    // A view that is zoomed but not turned counts as in place. With dt 0.5 the eighth untouched
    // call reaches 4 s and starts the reset.
    auto* chase = dynamic_cast<ExteriorCamera*>(activeCamera.Get());
    if (touched || !chase || chase->ResetRunning() || (chase->XStep() == 0 && chase->YStep() == 0)) {
        untouchedFor = 0;
        return;
    }
    untouchedFor += dt;
    if (untouchedFor >= kEaseBackDelay) {
        untouchedFor = 0;
        chase->ResetCameraPosition();
    }
}

void CameraManager::ZoomCamera(float input)
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->ZoomCamera(input);
}

void CameraManager::SetCameraPosition(float oldXPozCam, float oldZPozCam, float oldXPozTarget,
                                      float oldZPozTarget)
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->SetCameraPosition(oldXPozCam, oldZPozCam, oldXPozTarget, oldZPozTarget);
}

void CameraManager::ChangeTarget(Transform* newTarget)
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->SetTarget(newTarget);
}

void CameraManager::DoNotRotateTrees()
{
    if (GenericCameraScript* r = activeCamera.Get())
        r->DoNotRotateTrees();
}

void CameraManager::SkipIntroAnimation()
{
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            r->SkipIntroAnimation();
}

Transform* CameraManager::GetActiveCameraTransform() const
{
    GenericCameraScript* r = activeCamera.Get();
    return r ? &r->transform() : nullptr;
}

Camera* CameraManager::GetActiveCamera() const
{
    GenericCameraScript* r = activeCamera.Get();
    return r ? r->GetCamera() : nullptr;
}

void CameraManager::DestroyAllCameras()
{
    for (auto& rig : allCameras)
        if (GenericCameraScript* r = rig.Get())
            world().Destroy(&r->object());
    allCameras.clear();
    activeCamera.Reset();
    // The manager goes with its rigs, so callers must not use it after this.
    world().Destroy(this);
}

} // namespace vt
