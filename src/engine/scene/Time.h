#pragma once
// Game time as the frame loop keeps it. The physics step is 0.02 s; drawing interpolates.
#include <cstdint>
#include <functional>

namespace vt {

struct Time {
    static constexpr double fixedDeltaTime = 0.02;
    /// The longest frame that game time takes in one go; a longer stall is slowed down.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

    double deltaTime = 0;         // scaled seconds of this frame, or the step inside a physics step
    double unscaledDeltaTime = 0; // real seconds of this frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    double fixedTime = 0;         // scaled time of the last physics step
    double timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t stepCount = 0;
    bool inFixedStep = false;
};

/// The wall clock, as seconds since the Unix epoch. Injected, so tests can move it.
namespace WallClock {
double Now();
/// Replaces the clock; null restores the system clock.
void Set(std::function<double()> source);
} // namespace WallClock

} // namespace vt
