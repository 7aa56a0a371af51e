#pragma once
// The clock that the main loop runs on. Real time is paced to a target frame rate; the
// simulated clock advances a fixed step every frame as fast as the machine goes, so a scripted
// run repeats exactly and takes no longer than its work.
#include <chrono>

namespace vt {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Waits as the clock needs, then gives the seconds since the previous frame.
    virtual double NextFrame() = 0;
};

class RealClock : public FrameClock {
public:
    explicit RealClock(double targetFrameRate = 60);
    double NextFrame() override;
    void SetTargetFrameRate(double framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period;
    Clock::time_point last;
    Clock::time_point next;
    bool started = false;
};

class SimulatedClock : public FrameClock {
public:
    explicit SimulatedClock(double stepSeconds = 1.0 / 60) : step(stepSeconds) {}
    double NextFrame() override { return step; }

private:
    double step;
};

} // namespace vt
