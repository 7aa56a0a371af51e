/*
 * Handles the AR view's back button by loading the place that startLocation names: the title
 * screen, or the game restored from its checkpoint.
 */
#include "game/screens/ARInterface.h"

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameStatusTracker.h"

namespace vt {

void ARInterface::PerformClickActions(Object* button, int id)
{
    GenericInterfaceController::PerformClickActions(button, id);
    if (!button || button->name() != "BackButton")
        return;
    Log::Info("AR back to {}", ToString(startLocation));
    AssetsLoaderManager* loader = assetsLoader();
    if (!loader)
        return;
    // startLocation is static and outlives the screen, so whoever opens the view must set it each
    // time.
    if (startLocation == StartLocation::TitleScreen) {
        loader->Load(ToString(SceneNames::TitleScreen), ToString(GUIInterfaceNames::TitleScreenInterface));
    } else {
        // The flight comes back from its checkpoint, which the garage saved on the way in.
        if (GameStatusTracker* status = gameStatus())
            status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
        // The loading option must be set before this call starts the scene.
        loader->Load(ToString(SceneNames::Game), ToString(GUIInterfaceNames::InGameInterface));
    }
}

} // namespace vt
