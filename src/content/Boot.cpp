#include "content/Boot.h"

#include "content/ScreensAndPopups.h"
#include "content/SoundTable.h"
#include "content/kit/Kit.h"
#include "engine/host/App.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"

namespace vt::content {

namespace {

constexpr double kTitleDelay = 1.0; // seconds from the start to the title's load

/// The scene where the game manager starts: its persistent object and the canvases, on the
/// colour of the intro's last frame. The start-up here stands in for the game manager's own
/// until that one runs: records, settings, sound, the launch count and the title's load.
void BuildMainScene(World& world)
{
    Object* manager = world.CreateObject("GameManager");
    world.CreateObject("AudioListener", &manager->transform);
    FillSoundTable(*manager->AddComponent<AllSounds>());
    auto* gm = manager->AddComponent<GameManager>();
    world.DontDestroyOnLoad(manager);
    manager->AddComponent<UserInputManager>();
    ui::Canvas* canvas = kit::MakeCanvas(world, "InterfaceCanvas");
    ui::RectTransform* backdrop = kit::Node(canvas->transform(), "Backdrop");
    backdrop->Stretch(-400, -400, -400, -400);
    backdrop->object().AddComponent<ui::Image>()->color = kit::Palette::Backdrop;
    kit::MakeCanvas(world, "PopupCanvas", 10);

    GameStatusTracker* status = gm->GameStatus();
    status->LoadGameStatus();
    gm->Settings()->Init();
    gm->SoundLoader()->InitializeSoundManager(gm->Settings()->SoundVolume());
    status->SetNumberOfGameEntries(status->NumberOfGameEntries() + 1);
    status->SaveGameStatus(false);
    Handle<GameManager> self = gm;
    gm->Invoke("LoadGraphics", kTitleDelay, [self] {
        if (GameManager* g = self.Get())
            g->AssetsLoader()->Load("TitleScreen", "TitleScreenInterface");
    });
}

} // namespace

void Boot(App& app)
{
    World& world = app.world();
    RegisterScreensAndPopups(app);
    world.RegisterScene("MainScene", BuildMainScene);
    world.LoadSceneNow("Intro");
}

} // namespace vt::content
