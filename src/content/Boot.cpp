#include "content/Boot.h"

#include "content/SoundTable.h"
#include "content/kit/Kit.h"
#include "content/services/ServiceScreens.h"
#include "engine/host/App.h"
#include "engine/render/RenderDemo.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"

namespace vt::content {

namespace {

/// The first scene until the intro takes its place: the game manager, the airfield of the
/// renderer's showcase and a welcome panel with a way out.
void BuildMainScene(World& world, App& app)
{
    Object* manager = world.CreateObject("GameManager");
    world.CreateObject("AudioListener", &manager->transform);
    FillSoundTable(*manager->AddComponent<AllSounds>());
    auto* gm = manager->AddComponent<GameManager>();
    gm->SoundLoader()->InitializeSoundManager(1);
    gm->SoundLoader()->AddLoopSound(SoundNames::Music1, true, true);
    RenderDemo::Build(world);

    ui::Canvas* canvas = kit::MakeCanvas(world, "InterfaceCanvas");
    ui::Image* panel = kit::Panel(canvas->transform(), "WelcomePanel");
    panel->GetComponent<ui::RectTransform>()->Place({0.2f, 0.16f}, {420, 200}, {0, 0});
    ui::Text* title =
        kit::Label(panel->transform(), "Title", "VANTOR", kit::TextRole::Title, ui::TextAnchor::MiddleCenter);
    title->GetComponent<ui::RectTransform>()->Place({0.5f, 0.7f}, {380, 70});
    kit::ButtonParts quit =
        kit::MakeButton(panel->transform(), "QuitButton", "QUIT", kit::Tone::Quiet, kit::Icon::Close);
    quit.button->GetComponent<ui::RectTransform>()->Place({0.5f, 0.24f}, {220, 64});
    App* appPtr = &app;
    quit.button->onClick.AddStatic("quit", [appPtr] { appPtr->Quit(); });
}

} // namespace

void Boot(App& app)
{
    World& world = app.world();
    RegisterServiceScreens();
    world.RegisterScene("MainScene", [&app](World& w) { BuildMainScene(w, app); });
    world.LoadSceneNow("MainScene");
}

} // namespace vt::content
