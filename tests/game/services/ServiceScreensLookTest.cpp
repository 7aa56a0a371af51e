// The services' sheets and screens over a game screen: their buttons take touches, what lies
// beneath does not, and with a GL context each is drawn to a PNG (into $VANTOR_SHOTS when set)
// for a person to look at.
#include <cstdlib>

#include "content/kit/Kit.h"
#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiOverlay.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementToast.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/LeaderboardsScreen.h"
#include "game/services/ServicesFixture.h"

using namespace vt;
using namespace vt::testing;
using vt::ui::IsTappable;

namespace {

// The base fixture's world is null until Launch has run, so GameScreen may be called only after
// it. FlyButton is the probe for the whole test: whether it can be tapped tells whether something
// lies over the game.
class ServiceScreensLook : public ServicesTest {
protected:
    /// A game screen with a button, for the sheets to lie over.
    void GameScreen()
    {
        ui::Canvas* canvas = kit::MakeCanvas(*world, "InterfaceCanvas");
        auto* sky = kit::Node(canvas->transform(), "Backdrop");
        sky->Stretch();
        sky->object().AddComponent<ui::Image>()->color = kit::Palette::Backdrop;
        kit::ButtonParts fly = kit::MakeButton(canvas->transform(), "FlyButton", "FLY");
        fly.button->GetComponent<ui::RectTransform>()->Place({0.5f, 0.12f}, {260, 88});
    }
};

// One world goes through the sign-in sheet, the share sheet, both lists and the toast, each closed
// before the next opens. Without a window the pictures are skipped, but the touch checks still
// run.
TEST_F(ServiceScreensLook, SheetsAndScreensCoverTheGameAndTakeTheirTouches)
{
    std::filesystem::path shots =
        std::getenv("VANTOR_SHOTS") ? std::getenv("VANTOR_SHOTS") : ::testing::TempDir();
    std::filesystem::create_directories(shots);
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    o.vsync = false;
    std::string error;
    auto window = Window::Open(o, error);
    // No service is started: the port is merely a free one, so names, rows and status lines are
    // put in by hand below. The address is set before Launch, which already calls CallFBInit and
    // runs frames.
    UseServer(test::FreeTcpPort());
    Launch("player");
    ui::EventSystem::Of(*world);
    GameScreen();
    // Set outside the window branch, so that the screen has the same size with or without a
    // window.
    Screen::SetSize(1280, 720);
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ui::UiOverlay> overlay;
    if (window) {
        renderer = std::make_unique<Renderer>(*window);
        ASSERT_TRUE(renderer->WarmUp(&error)) << error;
        overlay = std::make_unique<ui::UiOverlay>(*world);
        renderer->AddOverlay(overlay.get());
    }
    // The frame runs before the renderer is tested for, so time moves on equally in both modes. A
    // failed ASSERT in here leaves only the lambda; the test itself goes on.
    auto shot = [&](const std::string& file) {
        world->Frame(0.5);
        if (!renderer)
            return;
        renderer->Render(*world);
        vt::Image picture;
        ASSERT_TRUE(renderer->Capture(picture));
        ASSERT_TRUE(picture.SavePng((shots / file).string()));
    };
    // Without this first check, the later ones that FlyButton cannot be tapped would also pass for
    // a button that never worked.
    EXPECT_TRUE(IsTappable(*world, "FlyButton"));

    SignInSheet* signIn = SignInSheet::Open(*world, Social());
    ASSERT_TRUE(signIn);
    world->Frame(0.1);
    signIn->nameField.Get()->SetText("Amelia");
    signIn->passwordField.Get()->SetText("a long password");
    signIn->statusText.Get()->SetLiteral("WRONG NAME OR PASSWORD");
    shot("services-signin.png");
    for (const char* name : {"SignInButton", "RegisterButton", "SignInCancelButton"})
        EXPECT_TRUE(IsTappable(*world, name)) << name;
    EXPECT_FALSE(IsTappable(*world, "FlyButton")) << "the sheet's scrim covers the game";
    EXPECT_EQ(signIn->passwordField.Get()->textComponent.Get()->text().find("long"), std::string::npos)
        << "the password is shown as dots";
    signIn->Cancel();
    world->Frame(0.1);

    ShareSheet* share = ShareSheet::Open(
        *world, Social(),
        {"Vantor", "Fly 31 aircraft between 51 real airports.", GameConfig::Current().storePage, ""},
        nullptr);
    ASSERT_TRUE(share);
    shot("services-share.png");
    EXPECT_TRUE(IsTappable(*world, "ShareConfirmButton"));
    EXPECT_FALSE(IsTappable(*world, "FlyButton"));
    share->Cancel();
    world->Frame(0.1);

    AchievementsScreen* achievementsScreen = AchievementsScreen::Open(*world, *achievements);
    ASSERT_TRUE(achievementsScreen);
    // Only i = 0 and 1 pass i < 2, so two of the six rows get true. The "2 / 12" below is plain
    // text and is not counted from these rows.
    for (int i = 0; i < 6; ++i) {
        auto name = static_cast<AchievementName>(i);
        achievementsScreen->makeRow(achievementsScreen->list.Get()->transform(),
                                    {name, TextLoaderManager::GetText(TextOf(name).title),
                                     TextLoaderManager::GetText(TextOf(name).description), i < 2,
                                     1'800'000'000});
    }
    achievementsScreen->statusText.Get()->SetLiteral("2 / 12");
    achievementsScreen->noteText.Get()->SetLiteral("");
    // An unlock while the list is open waits: the toast would cover the screen's title.
    AchievementToast::Show(*world, "Second officer");
    world->Frame(0.1);
    world->Frame(0.3);
    // The pointer is used again after both screens have closed, so the toast has to live on while
    // it waits.
    auto* toast = world->FindObjectOfType<AchievementToast>(true);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->card->object().activeInHierarchy()) << "the toast came down over the screen";
    shot("services-achievements.png");
    EXPECT_TRUE(IsTappable(*world, "ServicesCloseButton"));
    EXPECT_FALSE(IsTappable(*world, "FlyButton"));
    achievementsScreen->Close();
    world->Frame(0.1);

    LeaderboardsScreen* boards = LeaderboardsScreen::Open(*world, *achievements);
    ASSERT_TRUE(boards);
    world->Frame(0.1);
    // Integer division gives 500000, 250000, 166666, 125000 and 100000. Rank 3 is the marked row,
    // and its 166666 is the sum that the status line repeats.
    for (int rank = 1; rank <= 5; ++rank)
        boards->makeRow(boards->list.Get()->transform(),
                        {rank, "PILOT " + std::to_string(1000 + rank), 500000 / rank, rank == 3});
    boards->statusText.Get()->SetLiteral("YOU: #3   $166,666");
    boards->noteText.Get()->SetLiteral("");
    shot("services-leaderboards.png");
    for (const char* name : {"Board1", "Board3", "ServicesCloseButton"})
        EXPECT_TRUE(IsTappable(*world, name)) << name;
    EXPECT_FALSE(toast->card->object().activeInHierarchy());
    boards->Close();
    world->Frame(0.1);
    world->Frame(0.1);
    EXPECT_TRUE(toast->card->object().activeInHierarchy())
        << "the waiting toast shows once the screens close";
    // Steps past the first toast's full showing time with 0.2 seconds to spare, so that the
    // picture below is of the second toast.
    for (double t = 0; t < AchievementToast::kShowSeconds + 0.2; t += 0.1)
        world->Frame(0.1);

    AchievementToast::Show(*world, "Trainee");
    world->Frame(0.1);
    world->Frame(0.3);
    shot("services-toast.png");
    EXPECT_TRUE(IsTappable(*world, "FlyButton")) << "the toast takes no touches";
    // The renderer was given a bare pointer, and the overlay, declared after it, is destroyed
    // first. It is therefore taken out before both go.
    if (renderer)
        renderer->RemoveOverlay(overlay.get());
}

} // namespace
