/*
 * Runs one endless routine per component that plays a clip, then sleeps for a drawn time.
 */
#include "game/world/ThunderSound.h"

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

namespace {
constexpr double kShortestShare = 1.0 / 1.2;
constexpr double kLongestShare = 1.5;
} // namespace

void ThunderSound::OnEnable()
{
    audioSource = GetComponent<AudioSource>();
    // Without this, switching the object on again could leave two cycles running.
    StopRoutine("Cycle");
    StartRoutine("Cycle", Cycle());
}

// With the default of 12 the wait lies between 10 and 18 seconds.
double ThunderSound::DrawWait() const
{
    return Random::Range(waitingTimeToThunderPlay * kShortestShare, waitingTimeToThunderPlay * kLongestShare);
}

Routine ThunderSound::Cycle()
{
    for (;;) {
        double wait = DrawWait();
        AudioSource* source = audioSource.Get();
        if (source && !thunderClip.empty()) {
            float fx = 1;
            if (auto* library = world().FindObjectOfType<SoundLoaderManager>(true))
                fx = library->GetFxVolume();
            const auto& clip = thunderClip[size_t(Random::Range(0, int(thunderClip.size())))];
            if (clip)
                source->PlayOneShot(clip, fx);
        }
        // The wait stands outside the test, so a missing source or an empty clip list still
        // suspends the loop.
        co_await Seconds(wait);
    }
}

} // namespace vt
