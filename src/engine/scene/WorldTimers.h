#pragma once
// The world's timed work, private to the world's own files: a running routine, a delayed call,
// and the timing of each for the world's probe.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace vt {

struct World::RunningRoutine {
    Component* owner;
    std::weak_ptr<char> life;
    std::string name;
    std::vector<Routine::HandleType> stack;
    double deadline = 0;
    bool stopped = false;
    bool running = false;

    ~RunningRoutine()
    {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            it->destroy();
    }
};

struct World::PendingCall {
    Component* owner;
    std::weak_ptr<char> life;
    std::string name;
    double due;
    double interval;
    std::function<void()> call;
    bool cancelled = false;
};

namespace detail {

/// Counts an error caught and logged (World::CaughtErrors).
void CountCaughtError();

using ProbeClock = std::chrono::steady_clock;

/// The time since t0, milliseconds.
inline double MsSince(ProbeClock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(ProbeClock::now() - t0).count();
}

/// Runs fn, telling the probe how long it took when there is one.
template <class F>
void Timed(World::Probe* probe, const char* phase, const char* what, const Component* c, F&& fn)
{
    if (!probe) {
        fn();
        return;
    }
    const auto t0 = ProbeClock::now();
    fn();
    probe->Took(phase, what, c, MsSince(t0));
}

} // namespace detail

} // namespace vt
