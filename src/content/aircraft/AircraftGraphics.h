#pragma once
// The aircraft models as templates, "Airplanes/Graphics/<name>-Graphics", their icons
// ("PlaneImages/<name>_Icon") and garage camera presets ("GarageCameras/<name>GarageCamera").
#include <memory>

#include "engine/render/Texture.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt::content {

void RegisterAircraftGraphics();

/// The template path of an aircraft's model.
std::string AircraftGraphicsPath(PlaneName plane);

} // namespace vt::content
