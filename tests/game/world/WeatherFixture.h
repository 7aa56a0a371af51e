#pragma once
// A career flight's weather with the real content: the flight controller with its clock, the tile
// holder, and the weather object, driven frame by frame as the flight controller drives it.
#include <gtest/gtest.h>

#include "content/weather/WeatherContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/SettingsManager.h"
#include "game/missions/LevelManager.h"
#include "game/world/WeatherManager.h"

namespace vt::test {

class WeatherFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        content::RegisterWeatherContent();
        QualitySettings::SetLevel(QualityLevel::Medium);
        Object* flight = world.CreateObject("LevelManager");
        level = flight->AddComponent<LevelManager>();
        level->SetEnabled(false); // its state only: the fixture stands in for the flight
        level->gameTimeManager = std::make_unique<GameTimeManager>(0);
        plane = world.CreateObject("Plane");
        level->planeObject = plane;
        holder = world.CreateObject("TileHolder");
    }
    void TearDown() override { Resources::Clear(); }

    /// Starts the weather with the aircraft at a place, from a record.
    void Start(Vec3 at = Vec3(0, 500, 0))
    {
        plane->transform.SetPosition(at);
        Object* o = Resources::Instantiate("Light/WeatherObject");
        ASSERT_NE(o, nullptr);
        weather = o->GetComponent<WeatherManager>();
        level->weatherManager = weather;
        weather->Initialize(holder->transform, 12, record, 0, float(at.x), float(at.y), float(at.z), 0);
    }
    /// One frame of weather with the aircraft at a place and a game-time step.
    void Frame(Vec3 at, float gameStep = 0, float groundDistance = 1000, float speed = 0)
    {
        plane->transform.SetPosition(at);
        world.Frame(0.02);
        weather->SetWeather(12, gameStep, latitude, float(at.x), float(at.y), float(at.z), 0, groundDistance,
                            speed);
    }
    Object* FirstCloud() const { return weather->Clouds().front().cloud.cloudObject.Get(); }

    World world;
    LevelManager* level = nullptr;
    Object* plane = nullptr;
    Object* holder = nullptr;
    WeatherManager* weather = nullptr;
    WeatherProperties record;
    float latitude = 30;
};

} // namespace vt::test
