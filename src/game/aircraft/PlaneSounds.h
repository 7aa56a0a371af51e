#pragma once
// The aircraft's engine as heard: a one-shot channel for the start and stop clips and a looping
// channel whose volume and pitch follow the RPM, with an outside and a cabin loop. It also plays
// the gear and tyre sounds. It sits on the aircraft's model, which initialises it and feeds it
// every physics step; both channels are long-lived channels of the sound library, so the
// player's effects volume scales them.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Enum.h"
#include "engine/scene/Component.h"

namespace vt {

class SoundLoaderManager;
class SpecialSounds;

VT_ENUM(SoundType, StartEngine, StopEngine, LoopEngine, InteriorEngine)
VT_ENUM(SoundPosition, Interior, Exterior)

struct SoundCategory {
    SoundType type = SoundType::StartEngine;
    std::shared_ptr<AudioClip> audioClip;
    float minPitch = 0.8f;
    float maxPitch = 0.8f;
};

/// The clips of one aircraft's sounds.
struct PlaneSoundsProperties {
    std::vector<SoundCategory> soundCategory; // one per type
    std::shared_ptr<AudioClip> landingGearSound;
    std::vector<std::shared_ptr<AudioClip>> tireSound;
    /// The first category of that type, or null.
    const SoundCategory* GetSoundCategory(SoundType type) const;
};

class PlaneSounds : public Component {
public:
    PlaneSoundsProperties soundProperties;
    Handle<AudioSource> engineLoopAudioSource;
    Handle<AudioSource> engineStartAudioSource;

    /// RPM at which the loop reaches full volume (minRPM) and the RPM range of the pitch above it.
    void Initialize(float minRPM, float maxRPM);
    void EngineLoopSound(bool engineOn, float appRotation);
    void ChangeSoundPosition(SoundPosition soundPos);
    void LandingGearSound();
    void TireSound();
    void PauseSounds();
    void ResumeSounds();

    bool Initialized() const { return initialized; }
    SoundType CurrentSoundType() const { return currentSoundType; }
    SpecialSounds* LoopChannel() const { return engineLoopSpecialSound.get(); }

private:
    SoundLoaderManager* SoundLoader();
    void PlayOnStartChannel(SoundType type);

    Handle<SoundLoaderManager> soundLoader;
    std::shared_ptr<SpecialSounds> engineLoopSpecialSound;
    std::shared_ptr<SpecialSounds> engineStartSpecialSound;
    float minRPM = 1000;
    float maxRPM = 5000;
    float minPitch = 1;
    float maxPitch = 1;
    float startStopEngineValue = 1000;
    float maxEngineValue = 6000;
    bool initialized = false;
    SoundType currentSoundType = SoundType::StopEngine;
    SoundPosition currentSoundPosition = SoundPosition::Exterior;
};

} // namespace vt
