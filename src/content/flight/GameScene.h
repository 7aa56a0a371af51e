#pragma once
// The career's flight scene "Game": the flight controller and the canvases of the display and
// its popups. The world, the aircraft, the weather and the display are built by the controller.
namespace vt {
class World;
}

namespace vt::content {

void RegisterGameScene(World& world);

} // namespace vt::content
