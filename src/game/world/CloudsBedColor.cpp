/*
 * Paints a cloud bed's particles in the clear-sky colour of the current game hour. One routine
 * waits for the weather's light properties, keeps a handle to them and starts the second, which
 * repaints the material for as long as it runs.
 */
#include "game/world/CloudsBedColor.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/missions/LevelManager.h"
#include "game/world/DayTimeLightProperties.h"
#include "game/world/WeatherManager.h"

namespace vt {

namespace {
constexpr double kWeatherPollSeconds = 0.2;
}

void CloudsBedColor::Start()
{
    StartRoutine("WaitForWeather", WaitForWeather());
}

Routine CloudsBedColor::WaitForWeather()
{
    for (;;) {
        auto* level = LevelManager::InstanceOrNull();
        WeatherManager* weather = level ? level->GetWeatherManager() : nullptr;
        // The level, its weather and the light properties may each appear later than this
        // component, so every link is tested again at each poll.
        if (weather && weather->dayTimeLightProperties) {
            dayTimeLightProperties = weather->dayTimeLightProperties;
            StartRoutine("UpdateColor", UpdateColor());
            co_return;
        }
        co_await Seconds(kWeatherPollSeconds);
    }
}

Routine CloudsBedColor::UpdateColor()
{
    for (;;) {
        auto* level = LevelManager::InstanceOrNull();
        GameTimeManager* clock = level ? level->GetGameTimeManager() : nullptr;
        DayTimeLightProperties* light = dayTimeLightProperties.Get();
        auto* particles = GetComponent<ParticleSystem>();
        // With any of the three missing this pass paints nothing, but the loop goes on and tries
        // again after the wait.
        if (light && clock && particles)
            particles->UniqueMaterial().SetColor("_EmisColor",
                                                 light->GetClearSkyCloudsColor(clock->GetHourOfDay()));
        co_await Seconds(restartCourutine);
    }
}

} // namespace vt
