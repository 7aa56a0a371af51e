#include "engine/host/FrameClock.h"

#include <algorithm>
#include <thread>

namespace vt {

RealClock::RealClock(double targetFrameRate)
{
    SetTargetFrameRate(targetFrameRate);
}

void RealClock::SetTargetFrameRate(double framesPerSecond)
{
    period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::clamp(framesPerSecond, 1.0, 1000.0)));
}

double RealClock::NextFrame()
{
    auto now = Clock::now();
    if (!started) {
        started = true;
        last = now;
        next = now + period;
        return std::chrono::duration<double>(period).count();
    }
    if (now < next) {
        std::this_thread::sleep_until(next);
        now = Clock::now();
    }
    // A frame that ran late moves the schedule rather than making later frames rush to catch up.
    next = std::max(next + period, now);
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

} // namespace vt
