#pragma once
// The materials of the airports: buildings in vertex colours, pavement and markings drawn a hair
// nearer the eye than the ground they lie on (so they never flicker against it), windows and
// lights that glow at night. The night materials answer to "_Emission" (0 by day, 1 at night) and
// "_MKGlowTexStrength" (0 by day, 0.1 at night), which the flight's day-and-night switch writes,
// or which SetNightAmount fades between.
#include <memory>
#include <vector>

namespace vt {

class Material;
class RenderSettings;

namespace AirportLook {
void RegisterShaders();
std::shared_ptr<Material> Building();
/// The mown field, pavement and markings; a larger bias draws over a smaller one.
std::shared_ptr<Material> Grass();
std::shared_ptr<Material> Paving();
std::shared_ptr<Material> Markings();
/// Runway, taxiway and approach lights: points that keep a few pixels' size far away.
std::shared_ptr<Material> Lights();
/// Floodlight on the apron, seen only at night.
std::shared_ptr<Material> LightPools();
/// The street lamps of the town round an airport, seen from the air at night.
std::shared_ptr<Material> CityLights();
/// Lit windows of terminals and the skyline.
std::shared_ptr<Material> Windows();
/// The materials whose night glow the day-and-night switch turns on and off, windows first.
std::vector<std::shared_ptr<Material>> NightMaterials();
/// Fades the night glow in: 0 by day, 1 at full night (clamped).
void SetNightAmount(float amount);
float NightAmount();
/// By day only the approach lights glow, faintly, and they fade out by this many units away.
constexpr double DayLampReach = 8000;
/// How far from a lamp it can still be seen: DayLampReach by day; at night where the haze of
/// these settings takes the lamps, or 0 when nothing does.
double LampReach(const RenderSettings& settings);
} // namespace AirportLook

} // namespace vt
