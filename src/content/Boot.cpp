#include "content/Boot.h"

#include "content/ScreensAndPopups.h"
#include "content/SoundTable.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/CameraRigs.h"
#include "content/aircraft/PlaneEngines.h"
#include "content/flight/GameScene.h"
#include "content/garage/GarageContent.h"
#include "content/hud/HudContent.h"
#include "content/kit/Kit.h"
#include "content/missions/AidsContent.h"
#include "content/missions/MissionContent.h"
#include "content/popups/MissionPopups.h"
#include "content/race/RaceContent.h"
#include "content/services/ServiceScreens.h"
#include "content/weather/WeatherContent.h"
#include "content/world/WorldContent.h"
#include "engine/host/App.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"

namespace vt::content {

namespace {

/// The scene where the game manager starts: its persistent object with the sound table and the
/// listener, and the canvases, on the colour of the intro's last frame. The game manager's start
/// then loads the title a second later.
void BuildMainScene(World& world)
{
    Object* manager = world.CreateObject("GameManager");
    world.CreateObject("AudioListener", &manager->transform);
    FillSoundTable(*manager->AddComponent<AllSounds>());
    auto* gm = manager->AddComponent<GameManager>();
    gm->showTitleScreen = true;
    gm->runGameFromStart = true;
    ui::Canvas* canvas = kit::MakeCanvas(world, "InterfaceCanvas");
    ui::RectTransform* backdrop = kit::Node(canvas->transform(), "Backdrop");
    backdrop->Stretch(-400, -400, -400, -400);
    backdrop->object().AddComponent<ui::Image>()->color = kit::Palette::Backdrop;
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

} // namespace

void Boot(App& app)
{
    RegisterPlaneEngines();
    RegisterAircraftGraphics();
    RegisterCameraRigs();
    World& world = app.world();
    RegisterWorldContent();
    RegisterAidsContent();
    RegisterMissionContent();
    RegisterWeatherContent();
    RegisterScreensAndPopups(app);
    RegisterServiceScreens();
    RegisterGameScene(world);
    RegisterInGameInterface();
    RegisterMissionPopups();
    RegisterRaceContent(world);
    RegisterGarageContent(app);
    world.RegisterScene("MainScene", BuildMainScene);
    world.LoadSceneNow("Intro");
}

} // namespace vt::content
