#pragma once
// The game's window and its OpenGL ES 3 context, over SDL2. With SDL's offscreen video driver
// it makes a context with no X server, for tests and the driver.
#include <memory>
#include <string>

namespace vt {

struct WindowOptions {
    std::string title = "Vantor";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool offscreen = false; // SDL's offscreen driver: no window on screen
    bool vsync = true;
};

class Window {
public:
    /// Opens the window and its context. On failure returns null and sets `error` to one line
    /// that says what is missing ("no display", "no OpenGL ES 3 ..."). A window not asked to be
    /// offscreen is never opened on SDL's offscreen driver, which SDL falls back on with no display.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();

    int width() const; // drawable size in pixels
    int height() const;
    void Present();
    void SetTitle(const std::string& title);
    /// Raw SDL_Window*, for the host's own use (text input, clipboard).
    void* native() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vt
