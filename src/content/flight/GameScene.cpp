/*
 * Registers the builder of the scene "Game"; registering creates no objects. The builder makes the
 * LevelManager and gives it one set of three ground materials, in the order standard, low,
 * detailed, then adds the ambient sounds and the separate canvases for the display and the popups.
 */
#include "content/flight/GameScene.h"

#include "content/SoundTable.h"
#include "content/controls/FlightControls.h"
#include "content/kit/Kit.h"
#include "content/world/TerrainLook.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/missions/LevelManager.h"

namespace vt::content {

namespace {

void BuildGameScene(World& world)
{
    auto* level = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    // The graphics quality re-shades the terrain through the controller.
    level->groundMat.push_back({TerrainLook::GroundMaterial(), TerrainLook::LowGroundMaterial(),
                                TerrainLook::DetailedGroundMaterial()});
    AddAmbientSounds(world);
    MakeFlightCanvas(world);
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

} // namespace

void RegisterGameScene(World& world)
{
    world.RegisterScene("Game", BuildGameScene);
}

} // namespace vt::content
