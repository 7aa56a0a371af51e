#pragma once
// Thunder at random intervals: a random clip of thunderClip once, then a wait of about
// waitingTimeToThunderPlay seconds (from a 1.2th less to half as long again), then again. The
// first thunder sounds as soon as the component comes on; the cycle starts anew each time its
// object is switched on, so it can sit on something that only shows in a storm.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace vt {

class ThunderSound : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> thunderClip; // content
    float waitingTimeToThunderPlay = 12;                 // seconds; content
    Handle<AudioSource> audioSource;

    void OnEnable() override;
    /// A wait drawn as the cycle draws it, seconds.
    double DrawWait() const;

private:
    Routine Cycle();
};

} // namespace vt
