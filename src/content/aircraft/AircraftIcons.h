#pragma once
// The aircraft's icons, the sprites "PlaneImages/<name>_Icon": each model drawn from ahead, to its
// left and above on a transparent ground, by the processor, the first time it is asked for; the
// resource cache keeps it from then on.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt::content {

constexpr int kAircraftIconWidth = 256;
constexpr int kAircraftIconHeight = 160;

std::string AircraftIconPath(PlaneName plane);
/// The icon's picture, drawn anew.
Image DrawAircraftIcon(PlaneName plane);
/// The sprite loader for "PlaneImages/".
void RegisterAircraftIcons();

} // namespace vt::content
