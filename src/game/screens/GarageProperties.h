#pragma once
// The garage set that the flight places far below the world ("Garage/QX_Garage" at y = -1000,
// hidden while flying): a stand with the selected aircraft, a mirror floor, its own lamps, and an
// orbit camera that the player turns round the aircraft with one finger. Each aircraft has a
// camera preset ("GarageCameras/<name>GarageCamera") with a default view and one view of each of
// its four lettering places, which the customisation screens fly the camera to.
//
// Orbit convention: the camera stands on a circle round the look-at point, at `angle` degrees
// from the set's +x axis towards +z (the aircraft's nose points along +z), `radius` units out and
// `height` units above the set's floor.
#include <string>

#include "engine/io/Enum.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/core/Singleton.h"
#include "game/screens/CameraGarageProperties.h"

namespace vt {

class PlaneVisuals;
class Light;
class Material;

/// The orbit's pure step: the camera gesture's rotation (x lifts, y turns) applied to the wanted
/// height and angle, within the preset's height band.
struct OrbitTarget {
    float height = 0, angle = 0;
};
OrbitTarget ApplyOrbitGesture(OrbitTarget target, Vec2 rotation, float initialHeight, float maxHeightOnX);

class GarageProperties : public Singleton<GarageProperties> {
public:
    // ---- Set with the content ----
    Handle<Object> cameraHolder;       // stands on the orbit circle
    Handle<Object> rotateAroundCamera; // looks at the look-at point
    Handle<Object> cameraObj;          // the garage camera
    Handle<Object> planeHolder;        // the stand
    Handle<Object> rotateAroundPoint;  // the look-at point
    Handle<Object> floorReflection;    // the mirror floor
    Handle<Light> garageLight;         // the set's own key light
    bool setCameras = false;           // a tuning switch: follow the preset's values every frame

    float fieldOfView = 60;
    float resetSpeed = 0.5f; // seconds a smooth reset takes
    float circleRadius = 25;
    float lerpSpeed = 10;

    // ---- State ----
    Handle<Object> garagePlane;
    Handle<PlaneVisuals> planeVisual;
    CameraGarageProperties cameraGarageProperties;
    Vec3 lookAtPoint{0};
    bool resetPress = false;
    bool otherInputCameraIsActive = false;
    int currentPos = 0; // 0 default, 1 right wing, 2 left wing, 3 tail, 4 body
    CircleCameraValue currentCircleCameraValues;
    float angleOnCircle = 0;
    float heightCamera = 0;
    float initialHeightCamera = 0;
    float maxHeightCameraOnX = 15;
    float newAngleOnCircle = 0;
    float newHeight = 0;
    float newCircleRadius = 25;

    PlaneVisuals* InstantiatePlane(PlaneName planeName);
    void ShowGarage(bool show);
    bool Shown() const;
    PlaneVisuals* GetPlaneVisual() const;
    void ResetCameraPosition();
    void MoveCameraInPosition(GarageCameraPosition posEnum);
    void SetupCamera();
    void PrparePlaneToShow();
    void RotateCamera(Vec2 rotation);
    /// Frames the aircraft in the part of the screen left of a side panel whose left edge lies
    /// at `freeWidth` (a fraction of the screen's width; 1 for no panel): the picture's centre
    /// moves to the middle of that part and the view widens a little. The camera eases there.
    void FrameBeside(float freeWidth);
    /// The framing's pure arithmetic: the lens shift (fraction of the width) and the factor by
    /// which the picture shrinks, for a free part of that width.
    static Vec2f FramingFor(float freeWidth);

    void LateUpdate() override;
    void OnDestroy() override;
    /// The set waits hidden until the flight shows it.
    void SingletonAwake() override;

    /// The preset of an aircraft; a view derived from nothing when none exists.
    static CameraGarageProperties LoadPreset(PlaneName plane);

private:
    Routine SmoothReset();
    Vec2 ReadGesture();
    Object* TextObject(int position) const;
    void MoveLookAt(Object* target);
    void Environment(bool garage);

    int gestureFinger = -1;
    bool gestureOverInterface = false;
    bool environmentTaken = false;
    bool savedFog = false;
    Color savedAmbient;
    Handle<Light> savedSun;
    float framedWidth = 1, shownWidth = 1; // wanted and eased free part of the screen
};

} // namespace vt
