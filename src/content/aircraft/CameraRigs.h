#pragma once
// The flight-camera templates that the aircraft's camera lists name ("Cameras/ExteriorCamera",
// "Cameras/InteriorCamera", "Cameras/CameraNose", "Cameras/CameraPassenger", and the unused
// "Cameras/ExteriorFixedCamera" and "Cameras/MainCameraFixedOnPlane"), and each aircraft's
// camera settings, derived from its design row so that every camera frames it.
//
// A template: the rig's object, "Pivot", "Zoom" (chase cameras only), "Camera" and under it
// "HorizonCamera", the far one of the two depth ranges.
#include "content/aircraft/AircraftDesigns.h"
#include "game/cameras/CameraProperties.h"

namespace vt::content {

namespace CameraRigs {
/// Vertical field of view of the flight cameras, degrees.
constexpr float kFieldOfView = 60;
/// The far plane of the flight cameras: the horizon from the highest cruise.
constexpr float kFarPlane = 60000;
/// The cameras fixed to the aircraft: near plane, and where the far range begins.
constexpr float kCockpitNearPlane = 0.001f;
constexpr float kFixedNearPlane = 0.003f;
constexpr float kFixedSplit = 1;
} // namespace CameraRigs

/// The chase and cockpit settings of an aircraft.
CameraProperties PlaneCameraProperties(const AircraftDesign& design);

void RegisterCameraRigs();

} // namespace vt::content
