/*
 * Drives the loader that changes scenes, screens and popups, using tiny templates in place of the
 * real interfaces. A Load call only starts a change; frames stepped by Run carry it through its
 * animations, after which the tests look at the open screen or popup, the buttons and the cover.
 * Closed popups are reported through a static event that the fixture collects in closed. The
 * manager object is kept across scene changes, because the loader under test is reached through
 * it.
 */
#include <gtest/gtest.h>

#include "content/SoundTable.h"
#include "content/kit/Kit.h"
#include "content/kit/Transitions.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/GenericPopup.h"

using namespace vt;

namespace {

// Left empty on purpose: the tests exercise the base classes' own behaviour, and these give them a
// concrete component to add and look up.
struct TestScreen : GenericInterfaceController {};
struct TestPopup : GenericPopup {};

class Loader : public ::testing::Test {
protected:
    void SetUp() override
    {
        Object* gmObject = world.CreateObject("GameManager");
        content::FillSoundTable(*gmObject->AddComponent<AllSounds>());
        gm = gmObject->AddComponent<GameManager>();
        gm->SetEnabled(false); // its getters, without the game's start-up
        // Without this the first scene change would destroy the manager, and gm and loader would
        // point at nothing.
        world.DontDestroyOnLoad(gmObject);
        loader = gm->AssetsLoader();
        kit::RegisterLoadingTemplates();
        // Both scenes are built alike, so a test tells them apart by the active scene's name.
        auto scene = [](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
        };
        world.RegisterScene("One", scene);
        world.RegisterScene("Two", scene);
        // Templates are registered under a folder prefix, while the tests pass the bare name to
        // Load.
        for (const char* name : {"ScreenA", "ScreenB"})
            Resources::RegisterTemplate(std::string("Interfaces/") + name, [](Object& root) {
                root.AddComponent<ui::RectTransform>()->Stretch();
                kit::AddScreenAnimator(root);
                root.AddComponent<TestScreen>();
            });
        for (const char* name : {"A", "B", "C"})
            Resources::RegisterTemplate(std::string("Popups/") + name, [](Object& root) {
                root.AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {400, 300});
                kit::AddPopupAnimator(root);
                root.AddComponent<TestPopup>();
            });
        AssetsLoaderManager::onPopupWasClosed.AddStatic(
            "test", [this](const std::string& n) { closed.push_back(n); });
        // Opens the first scene directly, without the loader, so each test begins with no cover,
        // screen or popup. The scenes must be registered by then.
        world.LoadSceneNow("One");
    }
    void TearDown() override
    {
        // The handler captures this fixture and the event is static, so it must come off before
        // the fixture is gone.
        AssetsLoaderManager::onPopupWasClosed.RemoveStatic("test");
        Resources::Clear();
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.Frame(1.0 / 60);
    }
    // Looks the screen up afresh, since a change replaces it. Gives null when no screen is open or
    // the open one has no TestScreen.
    TestScreen* Screen()
    {
        return dynamic_cast<TestScreen*>(loader->GetCurrentInterface()
                                             ? loader->GetCurrentInterface()->GetComponent<TestScreen>()
                                             : nullptr);
    }

    World world;
    GameManager* gm = nullptr;
    AssetsLoaderManager* loader = nullptr;
    std::vector<std::string> closed;
};

} // namespace

TEST_F(Loader, SceneWithScreenFadesSwitchesAndEnablesTheScreenAfterItsShowAnimation)
{
    int loaded = 0;
    AssetsLoaderManager::onInterfaceWasLoaded.AddStatic("count", [&] { ++loaded; });
    loader->Load("Two", "ScreenA");
    // The loader is busy as soon as Load returns, before any frame has run.
    EXPECT_TRUE(loader->Busy());
    Run(0.1);
    EXPECT_EQ(world.ActiveSceneName(), "One"); // still covering
    Run(2);
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(loader->GetCurrentInterface()->name(), "ScreenA");
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(loader->Busy());
    EXPECT_EQ(world.Find("LoadingPrefab(Clone)"), nullptr);
    // The handler refers to the local counter, so it has to be removed before the test returns.
    AssetsLoaderManager::onInterfaceWasLoaded.RemoveStatic("count");
}

TEST_F(Loader, ChainedPopupsKeepABackStack)
{
    // A null parent means that no screen has to be disabled while the popup is open.
    loader->Load("A", nullptr);
    Run(1);
    loader->Load("B", nullptr);
    Run(1);
    loader->Load("C", nullptr);
    Run(1);
    // The list holds the popups behind the open one, oldest first; the open one, C, is not in it.
    EXPECT_EQ(AssetsLoaderManager::previosPopup, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(loader->CurrentPopUp()->name(), "C");
    // "ParentPopup" is no template but a request to go back: it takes the last name off the list
    // and opens that popup.
    loader->Load("ParentPopup", nullptr);
    Run(1);
    EXPECT_EQ(loader->CurrentPopUp()->name(), "B");
    EXPECT_EQ(AssetsLoaderManager::previosPopup, (std::vector<std::string>{"A"}));
    loader->Load("ParentPopup", nullptr);
    Run(1);
    EXPECT_EQ(loader->CurrentPopUp()->name(), "A");
    EXPECT_TRUE(AssetsLoaderManager::previosPopup.empty());
    // Stepping from one popup to another is not reported as a close. Only the next request, made
    // with an empty list, closes A for good and reports it.
    EXPECT_TRUE(closed.empty());
    loader->Load("ParentPopup", nullptr);
    Run(1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], "A");
    EXPECT_EQ(loader->CurrentPopUp(), nullptr);
}

TEST_F(Loader, APopupWithAParentDisablesTheScreenUntilItsCloseIsReported)
{
    loader->Load("Two", "ScreenA");
    Run(2);
    TestScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    loader->Load("A", screen);
    // Checked before any frame runs: the screen must not take presses while the popup is still
    // coming in.
    EXPECT_FALSE(screen->ButtonsAreEnabled());
    Run(1);
    auto* popup = loader->CurrentPopUp()->GetComponent<TestPopup>();
    EXPECT_TRUE(popup->ButtonsAreEnabled());
    EXPECT_NEAR(popup->BackdropAlpha(), 0.7f, 1e-6);
    popup->BackButtonPresssed();
    Run(1);
    EXPECT_TRUE(screen->ButtonsAreEnabled());
    EXPECT_EQ(closed, (std::vector<std::string>{"A"}));
}

TEST_F(Loader, AChangeAskedForDuringAnotherRunsAfterItAndLeavesNoCover)
{
    loader->Load("Two", "ScreenA");
    // Short enough that the first change is still under way when the next two are asked for.
    Run(0.05);
    loader->Load("One", "ScreenB");
    // Changes the screen only, without a scene. Being the last request it decides the final
    // screen, and Run(5) leaves time for all three changes.
    loader->Load("ScreenA", LoadingType::Interface, InterfaceLoadingType::UseInterfaceAnimation);
    Run(5);
    EXPECT_FALSE(loader->Busy());
    EXPECT_EQ(loader->GetCurrentInterface()->name(), "ScreenA");
    EXPECT_EQ(world.Find("LoadingPrefab(Clone)"), nullptr);
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
}

TEST_F(Loader, ASceneChangeDestroysTheOpenPopupWithoutReport)
{
    loader->Load("A", nullptr);
    Run(1);
    loader->Load("Two", "ScreenB");
    Run(2);
    // The popup goes with its scene and is not closed by the player, so nothing may be added to
    // closed.
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(Screen()->ButtonsAreEnabled());
}
