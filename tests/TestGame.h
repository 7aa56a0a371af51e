#pragma once
// What the tests that run the real game set up the same way: the content of a career flight, the
// game manager's object as the game makes it, and a private folder named after the running test.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/SoundTable.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/CameraRigs.h"
#include "content/aircraft/PlaneEngines.h"
#include "content/kit/Transitions.h"
#include "content/missions/AidsContent.h"
#include "content/missions/MissionContent.h"
#include "content/weather/WeatherContent.h"
#include "content/world/WorldContent.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"

namespace vt::test {

/// What a career flight is built from: aircraft and their cameras, the world, the landing aids,
/// the missions' service points, the weather and the loading screen.
inline void RegisterFlightContent()
{
    content::RegisterPlaneEngines();
    content::RegisterAircraftGraphics();
    content::RegisterCameraRigs();
    content::RegisterWorldContent();
    content::RegisterAidsContent();
    content::RegisterMissionContent();
    content::RegisterWeatherContent();
    kit::RegisterLoadingTemplates();
}

/// The game manager's object, kept across scene loads, with the listener and the sound table.
/// The manager is disabled: the test runs the parts of start-up it needs itself.
inline GameManager* AddGameManager(World& world)
{
    Object* o = world.CreateObject("GameManager");
    world.CreateObject("AudioListener", &o->transform);
    content::FillSoundTable(*o->AddComponent<AllSounds>());
    GameManager* gm = o->AddComponent<GameManager>();
    gm->SetEnabled(false);
    world.DontDestroyOnLoad(o);
    return gm;
}

/// An empty private folder for the running test, named after its suite and itself, so that tests
/// running side by side never share one. The folder itself is made by whoever writes to it.
inline std::filesystem::path FreshTestFolder(const std::string& prefix)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-'); // parameterised tests
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace vt::test
