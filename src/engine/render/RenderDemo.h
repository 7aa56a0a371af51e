#pragma once
// An outdoor scene that shows what the renderer does: an airfield on rolling ground with haze
// to the horizon, a sky with the sun, a parked aircraft, buildings and trees, a smoke plume, an
// approach line in the air and a pond that mirrors the scene. The renderer's test pictures and
// benchmark draw it.
namespace vt {

class World;
class Camera;

namespace RenderDemo {
/// Builds the scene into the world and returns its camera.
Camera* Build(World& world);
} // namespace RenderDemo

} // namespace vt
