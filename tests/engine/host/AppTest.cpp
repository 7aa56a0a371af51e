/*
 * Runs the application's whole loop one Step at a time, without a window, with an offscreen one,
 * and with no display to be had. Input enters through the beforeFrame hook or SDL's event queue,
 * and the results are read from a probe component, the input state or a button's click count.
 * Start has to succeed before frames can run, and Step returns false once the application has
 * quit.
 */
#include "engine/host/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/io/Http.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace vt;

namespace {
struct Probe : Component {
    int updates = 0;
    int quits = 0;
    std::vector<bool> pauses;
    int touchesSeen = 0;
    void Update() override
    {
        ++updates;
        // Keeps the highest count, as the touches of a frame may be gone by the time the test
        // looks.
        touchesSeen = std::max(touchesSeen, Input::touchCount());
    }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationQuit() override { ++quits; }
};
} // namespace

TEST(App, HeadlessLoopOnTheSimulatedClock)
{
    AppOptions o;
    o.headless = true;
    o.simulatedClock = true;
    o.simulatedStep = 0.05;
    o.audio = AudioSystem::Mode::Silent;
    App app(o);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    EXPECT_TRUE(app.world().GetSystem<HttpSystem>());
    ASSERT_TRUE(app.audio());
    auto* probe = app.world().CreateObject("Probe")->AddComponent<Probe>();

    // Scripted input goes in before the frame, through the same calls as real input.
    app.beforeFrame = [](App&) { Input::InjectMouseButton(0, true, {10, 20}); };
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(app.Step());
    EXPECT_EQ(probe->updates, 20);
    EXPECT_EQ(probe->touchesSeen, 1);
    EXPECT_NEAR(app.world().time.time, 1.0, 1e-9); // 20 frames of 0.05 s, however fast they ran
    // 50 steps in 1 s are 0.02 s each, two and a half to a frame, so the remainder has to carry
    // over between frames.
    EXPECT_EQ(app.world().time.stepCount, 50u);

    app.Quit();
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(probe->quits, 1);
    // Stepping on after the end stays false and must not tell the components a second time.
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(probe->quits, 1);
}

TEST(App, OffscreenWindowTurnsEventsIntoInput)
{
    AppOptions o;
    o.window.offscreen = true;
    o.window.vsync = false;
    o.window.width = 320;
    o.window.height = 240;
    o.simulatedClock = true;
    o.audio = AudioSystem::Mode::Silent;
    App app(o);
    std::string error;
    // A machine that cannot open an offscreen window skips the test instead of failing it.
    if (!app.Start(error))
        GTEST_SKIP() << error;
    ASSERT_TRUE(app.window() && app.renderer());
    EXPECT_EQ(Input::screenWidth(), 320);
    auto* probe = app.world().CreateObject("Probe")->AddComponent<Probe>();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    bool back = false;
    // The hook runs after the events are taken in and before the frame, so it already sees the
    // Escape press pushed above.
    app.beforeFrame = [&](App&) { back = back || Input::GetBackKeyDown(); };
    ASSERT_TRUE(app.Step());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 40));
    EXPECT_TRUE(back);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    ASSERT_TRUE(app.Step());
    // Losing the focus pauses once, with no resume after it.
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)); // released with the focus

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(probe->quits, 1);
}

TEST(App, TouchesReachTheInterfaceAndAPinchClicksNothing)
{
    AppOptions o;
    o.headless = true;
    o.simulatedClock = true;
    o.audio = AudioSystem::Mode::Silent;
    App app(o);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    World& world = app.world();
    auto* canvas = world.CreateObject("Canvas")->AddComponent<ui::Canvas>();
    Object* b = world.CreateObject("FlyButton", &canvas->transform());
    // Centred on the screen, so the point 640, 360 used below lies in its middle.
    b->AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {300, 200}, {0, 0});
    b->AddComponent<ui::Image>();
    auto* button = b->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddStatic("count", [&] { ++clicks; });
    app.Step();

    // A click at the centre, pressed and released inside one frame, as a script makes it.
    app.beforeFrame = [](App&) {
        Input::InjectMouseButton(0, true, {640, 360});
        Input::InjectMouseButton(0, false, {640, 360});
    };
    app.Step();
    // Without this the click would be injected again in the next frames, which are there to show
    // that the count stays at 1.
    app.beforeFrame = nullptr;
    app.Step();
    app.Step();
    EXPECT_EQ(clicks, 1);

    // The wheel over the button pinches with two fingers on it, and lifts them without a click.
    app.beforeFrame = [](App&) { Input::InjectWheel(1, {640, 360}); };
    app.Step();
    app.beforeFrame = nullptr;
    // The pinch outlasts the frame of the wheel turn, so its fingers get 30 frames to lift.
    for (int i = 0; i < 30; ++i)
        app.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(App, SaysWhatIsMissingWithoutADisplay)
{
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself still tells
    // an unset variable from an empty one at the end.
    std::string savedValue = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    {
        // The inner block destroys the application before the variable is put back.
        App app;
        std::string error;
        EXPECT_FALSE(app.Start(error));
        // rfind from position 0 tests for a prefix: the message opens with the cause and, as
        // checked next, fits on one line.
        EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // An application that failed to start refuses to step.
        EXPECT_FALSE(app.Step());
    }
    if (saved)
        setenv("SDL_VIDEODRIVER", savedValue.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
