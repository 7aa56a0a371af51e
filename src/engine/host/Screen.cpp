/*
 * Holds the window size and the game's display requests in one process-wide state: setters write
 * it and getters read it back, with no window touched here. SetSize keeps both sides at 1 or more,
 * so SetResolution can divide by the width.
 */
#include "engine/host/Screen.h"

#include <algorithm>

namespace vt::Screen {
namespace {
struct State {
    int w = 1280, h = 720;
    float scale = 1;
    bool fullscreen = false;
    int fps = 60;
    bool noSleep = false;
};
State& S()
{
    static State s;
    return s;
}
} // namespace

int width()
{
    return S().w;
}
int height()
{
    return S().h;
}
void SetSize(int w, int h)
{
    S().w = std::max(1, w);
    S().h = std::max(1, h);
}

void SetResolution(int w, int /*h*/, bool fullscreen)
{
    // 960 asked of a 1280 window gives 0.75.
    S().scale = std::clamp(float(w) / float(S().w), 0.25f, 1.f);
    S().fullscreen = fullscreen;
}
void SetResolutionScale(float scale, bool fullscreen)
{
    S().scale = std::clamp(scale, 0.25f, 1.f);
    S().fullscreen = fullscreen;
}
float resolutionScale()
{
    return S().scale;
}
bool fullscreenRequested()
{
    return S().fullscreen;
}

void SetTargetFrameRate(int fps)
{
    S().fps = fps;
}
int targetFrameRate()
{
    return S().fps;
}
void SetNeverSleep(bool value)
{
    S().noSleep = value;
}
bool neverSleep()
{
    return S().noSleep;
}

} // namespace vt::Screen
