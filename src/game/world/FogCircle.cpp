/*
 * Runs a fog cycle as a state machine driven by the hour of the day. Cycle calls Step every frame;
 * Step acts when the hour reaches hourToDoSomething, moves to the next state and sets the next
 * hour. The slow change of the particle limits is left to a separate Fade routine, which the
 * following step stops.
 */
#include "game/world/FogCircle.h"

#include <cmath>

#include "engine/math/Random.h"
#include "game/missions/LevelManager.h"

namespace vt {

namespace {
constexpr float kHoursPerDay = 24;
constexpr float kStepWindowHours = 0.5f; // a step happens while the hour is this close after its time
constexpr float kFadeHours = 1;
constexpr double kSecondsPerFade = 3600;                     // game seconds of a full fade
constexpr int kFirstFogMinHours = 7, kFirstFogMaxHours = 15; // [min, max)
constexpr int kLaterFogMinHours = 3, kLaterFogMaxHours = 7;
} // namespace

void FogCircle::SetLimits(int primary, int secondary)
{
    if (auto* p = primaryParticleSystem.Get())
        p->main.maxParticles = primary;
    if (auto* s = secondaryParticleSystem.Get())
        s->main.maxParticles = secondary;
}

void FogCircle::Start()
{
    // The authored limits are the full strength of the fog and must be read before SetLimits(0, 0)
    // overwrites them.
    maxPrimary = primaryParticleSystem ? primaryParticleSystem->main.maxParticles : 0;
    maxSecondary = secondaryParticleSystem ? secondaryParticleSystem->main.maxParticles : 0;
    SetLimits(0, 0);
    StartRoutine("Cycle", Cycle());
}

Routine FogCircle::Cycle()
{
    if (auto* level = LevelManager::InstanceOrNull())
        gameTimeManager = level->GetGameTimeManager();
    co_await NextFrame();
    fogState = FogState::None;
    hourToDoSomething = float(Random::Range(0, int(kHoursPerDay)));
    duration = Random::Range(kFirstFogMinHours, kFirstFogMaxHours);
    SetLimits(0, 0);
    for (;;) {
        if (gameTimeManager)
            Step(gameTimeManager->GetHourOfDay());
        co_await NextFrame();
    }
}

void FogCircle::Step(float hour)
{
    // Additions can pass midnight: fog full at 23 h for 10 hours gives 33, which wraps to 9.
    if (hourToDoSomething >= kHoursPerDay)
        hourToDoSomething = std::fmod(hourToDoSomething, kHoursPerDay);
    // The upper bound matters after such a wrap: at 23 h a step due at 9 would otherwise run at
    // once instead of the next morning. Step hours are whole numbers, so the latest window, 23 to
    // 23.5, never crosses midnight.
    if (hour < hourToDoSomething || hour >= hourToDoSomething + kStepWindowHours)
        return;
    switch (fogState) {
    case FogState::None:
        StartFade(maxPrimary, maxSecondary);
        fogState = FogState::Appear;
        hourToDoSomething += kFadeHours;
        break;
    case FogState::Appear:
        // The fade may still be short of its target when the hour comes, so it is stopped and the
        // limits are set outright.
        StopRoutine("Fade");
        fogState = FogState::Full;
        SetLimits(maxPrimary, maxSecondary);
        hourToDoSomething += float(duration);
        break;
    case FogState::Full:
        StartFade(0, 0);
        fogState = FogState::Disappear;
        hourToDoSomething += kFadeHours;
        break;
    case FogState::Disappear:
        StopRoutine("Fade");
        fogState = FogState::None;
        hourToDoSomething = float(Random::Range(0, int(kHoursPerDay)));
        duration = Random::Range(kLaterFogMinHours, kLaterFogMaxHours);
        SetLimits(0, 0);
        break;
    }
}

void FogCircle::StartFade(int primaryTarget, int secondaryTarget)
{
    // Two fades at once would both write the limits.
    StopRoutine("Fade");
    StartRoutine("Fade", Fade(primaryTarget, secondaryTarget));
}

Routine FogCircle::Fade(int primaryTarget, int secondaryTarget)
{
    auto limit = [](const Handle<ParticleSystem>& ps) { return ps ? ps->main.maxParticles : 0; };
    // Kept as fractions because one frame may move less than a particle: a limit of 360 moves 0.1
    // per game second, and a rising count truncated each frame would never leave 0.
    double primary = limit(primaryParticleSystem), secondary = limit(secondaryParticleSystem);
    while (limit(primaryParticleSystem) != primaryTarget ||
           limit(secondaryParticleSystem) != secondaryTarget) {
        double dt = gameTimeManager ? gameTimeManager->GetDeltaTime() : 0.0;
        primary = Mathf::MoveTowards(primary, primaryTarget, maxPrimary / kSecondsPerFade * dt);
        secondary = Mathf::MoveTowards(secondary, secondaryTarget, maxSecondary / kSecondsPerFade * dt);
        SetLimits(int(primary), int(secondary));
        // With both systems gone the limits read as 0 and could never reach a target above that.
        if (!primaryParticleSystem && !secondaryParticleSystem)
            co_return;
        co_await NextFrame();
    }
}

} // namespace vt
