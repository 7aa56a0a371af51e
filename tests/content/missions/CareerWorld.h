#pragma once
// A career flight in the scene "Game" on the real world, aircraft, airports and physics, with
// the landing aids' content, for the aids' tests: the controller builds it from a new career at
// an airport, and the test then drives it frame by frame.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/SoundTable.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/CameraRigs.h"
#include "content/aircraft/PlaneEngines.h"
#include "content/flight/GameScene.h"
#include "content/kit/Transitions.h"
#include "content/missions/AidsContent.h"
#include "content/missions/MissionContent.h"
#include "content/weather/WeatherContent.h"
#include "content/world/WorldContent.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"

namespace vt::test {

class CareerWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("vantor-aids-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        Files::SetDataDir(dir.string());
        content::RegisterPlaneEngines();
        content::RegisterAircraftGraphics();
        content::RegisterCameraRigs();
        content::RegisterWorldContent();
        content::RegisterAidsContent();
        content::RegisterMissionContent();
        content::RegisterWeatherContent();
        kit::RegisterLoadingTemplates();
        NewWorld();
    }
    /// A fresh game on the same private folder, as after a restart.
    void NewWorld()
    {
        level = nullptr;
        world.reset();
        world = std::make_unique<World>();
        PhysicsWorld::Of(*world);
        content::RegisterGameScene(*world);
        world->RegisterScene("Start", [](World&) {});
        world->LoadSceneNow("Start");
        Object* o = world->CreateObject("GameManager");
        world->CreateObject("AudioListener", &o->transform);
        content::FillSoundTable(*o->AddComponent<AllSounds>());
        gm = o->AddComponent<GameManager>();
        gm->SetEnabled(false); // the records and settings below, without the title
        world->DontDestroyOnLoad(o);
        status = gm->GameStatus();
        status->LoadGameStatus();
        gm->Settings()->Init();
        gm->Settings()->SetSelectedInput(InputOptions::Keyboard);
        gm->SoundLoader()->InitializeSoundManager(0);
    }
    void TearDown() override
    {
        world.reset();
        Resources::Clear();
        std::filesystem::remove_all(dir);
    }
    void Fly(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 50) {
            Input::BeginFrame(1.0 / 50);
            world->Frame(1.0 / 50);
        }
    }
    /// A new career at the airport, standing at its start position.
    LevelManager* StartAt(AirportsEnum airport, PlaneName plane = PlaneName::Boeing777)
    {
        status->SetCurrentAirport(airport);
        status->SetSelectedPlane(plane);
        status->currentLoadingOption = LoadGameOptions::NewGame;
        world->LoadSceneNow("Game");
        Fly(0.2);
        level = LevelManager::InstanceOrNull();
        return level;
    }
    /// A scene object of the current airport by its marker name ("PlaneHolder" ...).
    Object* Marker(const std::string& name) const
    {
        return world->Find(name + "(Clone)_" + level->currentAirport.airportPrefab + "_" +
                           level->currentAirport.airportName);
    }
    /// Puts the aircraft at a place, standing still.
    void Teleport(const Vec3& position)
    {
        PlaneEngine* engine = level->GetPlaneEngine();
        engine->transform().SetPosition(position);
        if (auto* body = engine->object().GetComponent<Rigidbody>()) {
            body->SetPosition(position);
            body->SetVelocity(V3::Zero);
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    GameManager* gm = nullptr;
    GameStatusTracker* status = nullptr;
    LevelManager* level = nullptr;
};

} // namespace vt::test
