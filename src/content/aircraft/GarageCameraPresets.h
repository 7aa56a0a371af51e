#pragma once
// The garage camera's places for each aircraft, the assets "GarageCameras/<name>GarageCamera",
// worked out from the aircraft's design and its model: the default place frames the whole
// aircraft from ahead and to its left; the lettering places frame the room that each wing's, the
// fin's and the body's lettering has, seen so that it reads from left to right.
#include <string>

#include "game/aircraft/PlanesCharacteristics.h"
#include "game/screens/CameraGarageProperties.h"

namespace vt::content {

CameraGarageProperties GarageCameraPreset(PlaneName plane);
/// The loader for "GarageCameras/".
void RegisterGarageCameraPresets();

} // namespace vt::content
