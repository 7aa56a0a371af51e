#pragma once
// A stand-in flight for looking at the weather: a tile holder with ground under it (an airfield
// on a plain, or a piece of the Earth's terrain), the flight controller's clock at a chosen hour,
// the real weather object, and a camera where the aircraft would be.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "game/world/WeatherProperties.h"

namespace vt {
class World;
class Camera;
class WeatherManager;
class LevelManager;
class Object;
} // namespace vt

namespace vt::test {

enum class Ground { Airfield, Mountains, Coast };

struct WeatherScene {
    Camera* camera = nullptr;
    WeatherManager* weather = nullptr;
    LevelManager* level = nullptr;
    Object* holder = nullptr;
};

/// Builds the scene in a world with the weather content registered; the camera stands at
/// `eye` looking at `target`, both in the world frame (the tile holder sits at the origin).
/// The weather starts from `start` (a fresh record when none).
WeatherScene BuildWeatherScene(World& world, Ground ground, double hour, const Vec3& eye, const Vec3& target,
                               const WeatherProperties* start = nullptr);
/// Runs frames of the weather and the clock.
void RunWeather(World& world, WeatherScene& scene, int frames, double frameSeconds = 0.05);
/// The game time in ticks at which the clock shows the hour of the day.
int64_t TicksForHour(double hour);

} // namespace vt::test
