#pragma once
// The look of the weather: the sky, cloud and light-point shaders, the particle pictures, the
// day light's colours by the hour, and the layouts of the clouds' puffs.
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace vt {
class DayTimeLightProperties;
}

namespace vt::content {

/// "Vantor/Sky" (gradient sky with sun, haze, stars and a moon at night), "Vantor/Sky/Day" (the
/// same without stars and moon, for the hours when they cannot show), "Vantor/Cloud" (puffs lit
/// by "_EmisColor"), "Vantor/HighCloud" (the same for puffs that are always far) and
/// "Vantor/LightPoint" (lamps that stay visible from afar).
void RegisterWeatherShaders();

namespace WeatherTextures {
std::shared_ptr<Texture> Puff();      // a soft, lumpy cloud puff; red is its shading
std::shared_ptr<Texture> RainDrop();  // a thin vertical streak
std::shared_ptr<Texture> SnowFlake(); // a small soft dot
std::shared_ptr<Texture> Splash();    // a ring
} // namespace WeatherTextures

/// A cloud material with its own puff picture; each particle system copies it when tinted.
std::shared_ptr<Material> CloudMaterial();
/// The same for puffs that stay thousands of units away, such as the high layer: cheaper haze.
std::shared_ptr<Material> HighCloudMaterial();
/// The puff picture is clear beyond |x| + |y| = this in its -1..1 frame: a particle system's
/// render.cornerCut for it.
constexpr float kPuffCornerCut = 1.6f;

/// The sun's curve, colours by the hour and fog distances, clear and stormy.
void FillDayLight(DayTimeLightProperties& light);

/// How the puffs of a cloud are laid out.
struct CloudShape {
    Vec3 size{3000, 600, 3000}; // the box the puff centres fill: width, height, depth
    int puffs = 30;
    float puffMin = 600, puffMax = 1200; // puff size range, units across
    float alpha = 0.85f;
    float baseShade = 0.6f; // shading at the cloud's base; 1 at its top
    float tower = 0;        // 0 a flat bed; towards 1 the puffs pile up in the middle (a storm)
};
/// The puffs of a cloud in its local frame, from a seed.
std::vector<ParticleSystem::Particle> LayOutCloud(const CloudShape& shape, uint64_t seed);

} // namespace vt::content
