#include "engine/host/Window.h"

#if defined(VANTOR_SANITIZE)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/io/Log.h"
#include "engine/render/RenderContext.h"

namespace vt {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
// Depth bits asked for the default framebuffer; 24 keeps a horizon and a cockpit apart.
constexpr int kDepthBits = 24;

// Once a context has been made, the video system and the GL driver stay loaded until the
// process ends: a window opened again (a test, a change of display mode) does not load the
// driver anew, and what the driver keeps for itself stays attributed to it.
void KeepDriverLoaded()
{
    static bool kept = false;
    if (kept)
        return;
    kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (kept)
        SDL_GL_LoadLibrary(nullptr);
}

std::string SdlError()
{
    const char* e = SDL_GetError();
    return (e && *e) ? std::string(e) : std::string("unknown reason");
}
bool IsHiddenDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string UnreachableDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
    if (!hasX11 && !hasWayland)
        return "neither DISPLAY nor WAYLAND_DISPLAY is set; start the game from a desktop session";
    std::string named;
    if (hasX11)
        named = std::string("DISPLAY=") + x11;
    if (hasWayland)
        named += std::string(named.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    return "cannot reach " + named;
}

#if defined(VANTOR_SANITIZE)
struct LeakCheckPause {
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {
    ~LeakCheckPause() {}
};
#endif
} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error)
{
    // The graphics driver keeps a few allocations for the life of the process and unloads its
    // code before the leak check can name it; they are not ours to free.
    LeakCheckPause pause;
    error.clear();
    const char* driverEnv = std::getenv("SDL_VIDEODRIVER");
    bool offscreen = options.offscreen || (driverEnv && std::strcmp(driverEnv, "offscreen") == 0);
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // an earlier offscreen window's choice must not stick
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display: " + SdlError();
        return nullptr;
    }
    // With no display to reach, SDL falls back on its offscreen driver: the game would run where
    // nobody can see it.
    if (!offscreen && IsHiddenDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display: " + UnreachableDisplay();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!sdlWindow) {
        std::string why = SdlError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (why.find("GL") != std::string::npos || why.find("EGL") != std::string::npos)
            error = "no OpenGL ES 3 window: " + why;
        else
            error = "no display: " + why;
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = "no OpenGL ES 3 context: " + SdlError();
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdlWindow, context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("no OpenGL ES 3 context: the driver gives ") + (version ? version : "nothing");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !offscreen ? 1 : 0);
    KeepDriverLoaded();
    RenderContext::Created();
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info("window {}x{} on {} ({})", options.width, options.height, driver ? driver : "?", version);

    std::unique_ptr<Window> w(new Window());
    w->impl = std::make_unique<Impl>();
    w->impl->window = sdlWindow;
    w->impl->context = context;
    return w;
}

Window::~Window()
{
    if (!impl)
        return;
    LeakCheckPause pause;
    RenderContext::Destroyed();
    SDL_GL_MakeCurrent(impl->window, nullptr);
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return w;
}

int Window::height() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return h;
}

void Window::Present()
{
    SDL_GL_SwapWindow(impl->window);
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(impl->window, title.c_str());
}

void* Window::native() const
{
    return impl->window;
}

} // namespace vt
