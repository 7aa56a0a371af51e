#pragma once
// The main loop of the game: makes the world, opens the window, adds the engine systems that
// the platform provides (HTTP, sound), turns the window's events into Input, runs the world's
// frame on an injected clock, draws, and stops cleanly. It knows nothing of the game: main.cpp
// registers scenes and systems on world() after Start, and the test driver scripts input from
// beforeFrame.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/host/FrameClock.h"
#include "engine/host/Window.h"

namespace vt {

class World;
class Renderer;
class HttpClient;
namespace ui {
class UiOverlay;
}

struct AppOptions {
    WindowOptions window;
    /// No window at all: nothing is drawn and no window events come (loop tests).
    bool headless = false;
    /// Simulated clock: each frame advances `simulatedStep` seconds, as fast as it can.
    bool simulatedClock = false;
    double simulatedStep = 1.0 / 60;
    double targetFrameRate = 60;
    /// Draw every frame; the driver turns this off and asks with DrawNextFrame.
    bool drawEveryFrame = true;
    AudioSystem::Mode audio = AudioSystem::Mode::Device;
};

class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Makes the world, opens the window (unless headless) and adds the systems. False with one
    /// line that says what is missing ("no display: ...", "no OpenGL ES 3 context: ...").
    bool Start(std::string& error);
    /// One frame: clock, window events into Input, beforeFrame, World::Frame, drawing.
    /// False once the app is quitting.
    bool Step();
    /// Steps until Quit or the window closes; returns the exit code (0).
    int Run();
    /// Ends the loop after this frame; the components hear OnApplicationQuit.
    void Quit();
    bool quitting() const { return quitRequested; }

    World& world() { return *worldPtr; }
    Window* window() { return windowPtr.get(); }
    Renderer* renderer() { return rendererPtr.get(); }
    HttpClient& http();
    AudioSystem* audio();
    /// Replaces the clock (the driver runs in real time while in a race room).
    void SetClock(std::unique_ptr<FrameClock> clock);
    /// Seconds the last frame advanced.
    double lastFrameSeconds() const { return frameSeconds; }
    /// Draws at the end of the next frame even when drawEveryFrame is off.
    void DrawNextFrame() { drawRequested = true; }
    /// Draws now (after a frame) and shows the picture; false when there is no renderer.
    bool DrawNow();

    /// Runs every frame after the window's events reached Input and before the world's frame.
    std::function<void(App&)> beforeFrame;
    /// Runs every frame after the world's frame and before drawing.
    std::function<void(App&)> afterFrame;
    /// Runs at the very end of every frame, after drawing (a frame timer's stop).
    std::function<void(App&)> afterStep;

private:
    void PumpEvents();
    void Pause(bool paused);
    void SendQuit();

    AppOptions options;
    std::unique_ptr<World> worldPtr;
    std::unique_ptr<Window> windowPtr;
    std::unique_ptr<Renderer> rendererPtr;
    std::unique_ptr<ui::UiOverlay> uiOverlay;
    std::unique_ptr<FrameClock> clock;
    void* accelerometer = nullptr; // SDL_Sensor*
    double frameSeconds = 0;
    bool started = false;
    bool quitRequested = false;
    bool quitSent = false;
    bool paused = false;
    bool drawRequested = false;
    bool sdlEvents = false;
};

} // namespace vt
