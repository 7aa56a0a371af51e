/*
 * Keeps two handlers that the program installs and forwards quit and capture requests to them,
 * while links go straight to the platform layer.
 */
#include "game/core/Application.h"

#include "engine/io/Log.h"
#include "engine/io/Platform.h"

namespace vt::Application {

namespace {
std::function<void()>& Handler()
{
    // A static local is built on first use, so a handler can be set even while other globals are
    // being constructed.
    static std::function<void()> handler;
    return handler;
}
std::function<bool(const std::string&)>& Capture()
{
    static std::function<bool(const std::string&)> handler;
    return handler;
}
} // namespace

void SetCaptureHandler(std::function<bool(const std::string& path)> handler)
{
    Capture() = std::move(handler);
}

bool CaptureScreen(const std::string& path)
{
    if (!Capture()) {
        Log::Warn("no screen to capture into {}", path);
        return false;
    }
    return Capture()(path);
}

void SetQuitHandler(std::function<void()> handler)
{
    Handler() = std::move(handler);
}

void Quit()
{
    Log::Info("quitting");
    if (Handler())
        Handler()();
}

bool OpenURL(const std::string& url)
{
    Log::Info("opening {}", url);
    return Platform::OpenUrl(url);
}

} // namespace vt::Application
