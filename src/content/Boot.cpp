#include "content/Boot.h"

#include "engine/host/App.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace vt::content {

void Boot(App& app)
{
    World& world = app.world();
    world.RegisterScene("MainScene", [](World& w) {
        Object* manager = w.CreateObject("GameManager");
        w.CreateObject("AudioListener", &manager->transform);
        manager->AddComponent<GameManager>();
    });
    world.LoadSceneNow("MainScene");
}

} // namespace vt::content
