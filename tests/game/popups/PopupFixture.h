#pragma once
// The title scene with the game manager, its records in a fresh private folder, and every
// screen and popup of the title registered; buttons are pressed through the button hub.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "content/SoundTable.h"
#include "content/kit/Transitions.h"
#include "content/popups/PopupContent.h"
#include "content/screens/ScreenContent.h"
#include "content/services/ServiceScreens.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/GenericPopup.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"

namespace vt::test {

class TitleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gm = test::AddGameManager(world); // the fixture's own start-up below, without the title's load
        status = gm->GameStatus();
        status->LoadGameStatus();
        gm->Settings()->Init();
        gm->SoundLoader()->InitializeSoundManager(1);
        kit::RegisterLoadingTemplates();
        content::RegisterTitleScene(world);
        content::RegisterTitleScreen();
        content::RegisterSettingsPopup();
        content::RegisterControlPopups();
        content::RegisterMenuPopups();
        content::RegisterInformationPopups();
        content::RegisterServiceScreens();
        world.RegisterScene("Start", [](World&) {});
        world.LoadSceneNow("Start");
    }
    void TearDown() override
    {
        Resources::Clear();
        TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.Frame(1.0 / 60);
    }
    void LoadTitle()
    {
        gm->AssetsLoader()->Load("TitleScreen", "TitleScreenInterface");
        Run(2);
    }
    /// Presses a button by name through the hub, as a tap would; false when there is none.
    bool Press(const std::string& name)
    {
        Object* button = world.Find(name);
        if (!button)
            return false;
        UserInputManager::TriggerButtonClickEvent(button, -1, 1);
        Run(1);
        return true;
    }
    /// The popup open now, by name, or null.
    template <class P> P* Open(const std::string& name)
    {
        Object* o = world.Find(name);
        return o ? o->GetComponent<P>() : nullptr;
    }
    /// Opens a popup without a parent screen and lets its opening animation end.
    template <class P = GenericPopup> P* OpenPopup(PopupNames name)
    {
        gm->AssetsLoader()->Load(name, nullptr);
        Run(1);
        return Open<P>(ToString(name));
    }
    /// The player record as it stands on disk.
    SavedPlayerProperties OnDisk()
    {
        auto* reader = world.CreateObject("Reader")->AddComponent<GameStatusTracker>();
        reader->LoadGameStatus();
        SavedPlayerProperties record = reader->GetUserSavedProperties();
        world.DestroyImmediate(&reader->object());
        return record;
    }

    TempFolder folder;
    World world;
    GameManager* gm = nullptr;
    GameStatusTracker* status = nullptr;
};

} // namespace vt::test
