#include "content/flight/GameScene.h"

#include "content/controls/FlightControls.h"
#include "content/kit/Kit.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/missions/LevelManager.h"

namespace vt::content {

namespace {

void BuildGameScene(World& world)
{
    world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    MakeFlightCanvas(world);
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

} // namespace

void RegisterGameScene(World& world)
{
    world.RegisterScene("Game", BuildGameScene);
}

} // namespace vt::content
