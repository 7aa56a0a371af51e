#include "game/core/Application.h"

#include "engine/io/Log.h"
#include "engine/io/Platform.h"

namespace vt::Application {

namespace {
std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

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
