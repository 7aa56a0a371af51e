/*
 * Turns frame times into a rate averaged over updateInterval and writes it to a label. Start fills
 * the countdown, Update passes the world's clock to Tick, and Tick sums, publishes and resets.
 */
#include "game/core/HUDFPS.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vt {

std::string HUDFPS::displayFPS;
std::string HUDFPS::debugText;

void HUDFPS::Start()
{
    timeleft = updateInterval;
}

void HUDFPS::Update()
{
    const Time& t = world().time;
    Tick(t.deltaTime, t.timeScale);
}

void HUDFPS::Tick(double frameTime, double timeScale)
{
    // A zero length would divide by zero below.
    if (frameTime <= 0)
        return;
    timeleft -= frameTime;
    // Averages the rates, not the time: frames of 0.01 s and 0.03 s at scale 1 give (100 + 33.33)
    // / 2 = 66.67.
    accum += timeScale / frameTime;
    ++frames;
    if (timeleft <= 0) {
        displayFPS = fmt::format("{:.2f} FPS", accum / frames);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
    if (!aaa)
        return;
    aaa->SetText(displayFPS + "\n");
    // The rectangle (100, 100, width / 10, height / 10) of the screen, in whole pixels.
    if (auto* rt = aaa->GetComponent<ui::RectTransform>()) {
        ui::RectTransform* parent = rt->parentRect();
        Vec2f screen = parent ? parent->size() : Vec2f{1280, 720};
        rt->Place({0, 1}, {float(int(screen.x / 10)), float(int(screen.y / 10))}, {100, -100}, Vec2f{0, 1});
    }
}

} // namespace vt
