#pragma once
// A career flight in the scene "Game" on the real world, aircraft, airports and physics, with
// the landing aids' content: the controller builds it from the record (a new career at an
// airport, or a checkpoint), and the test then drives it frame by frame.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestGame.h"
#include "content/flight/GameScene.h"
#include "engine/input/Input.h"
#include "engine/io/Enum.h"
#include "engine/io/Files.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/controls/UserInputManager.h"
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
        dir = FreshTestFolder("vantor-");
        Files::SetDataDir(dir.string());
        RegisterFlightContent();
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
        gm = AddGameManager(*world); // the records and settings below, without the title
        if (buttonHub)
            gm->object().AddComponent<UserInputManager>(); // hears the back key
        status = gm->GameStatus();
        status->LoadGameStatus();
        gm->Settings()->Init();
        gm->Settings()->SetSelectedInput(input);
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
    /// Loads the flight from the record as it stands and lets it settle.
    LevelManager* StartFlight(double settle = 0.2)
    {
        world->LoadSceneNow("Game");
        Fly(settle);
        level = LevelManager::InstanceOrNull();
        return level;
    }
    /// A pilot past the first flight's lessons, which pause the flight for their popups, and
    /// saved so.
    void PastTheLessons()
    {
        for (ShowOneTime lesson : EnumValues<ShowOneTime>())
            if (lesson != ShowOneTime::CloseButtonSelectmission)
                status->MarkAsSeen(lesson);
        status->SaveGameStatus(true);
    }
    /// A new career at the airport, standing at its start position.
    LevelManager* StartAt(AirportsEnum airport, PlaneName plane = PlaneName::Boeing777)
    {
        status->SetCurrentAirport(airport);
        status->SetSelectedPlane(plane);
        status->currentLoadingOption = LoadGameOptions::NewGame;
        return StartFlight();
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

    /// The input scheme and whether the button hub is on the game manager's object, for NewWorld.
    InputOptions input = InputOptions::Keyboard;
    bool buttonHub = false;

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    GameManager* gm = nullptr;
    GameStatusTracker* status = nullptr;
    LevelManager* level = nullptr;
};

} // namespace vt::test
