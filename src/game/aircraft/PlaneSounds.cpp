#include "game/aircraft/PlaneSounds.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/SoundLoaderManager.h"

namespace vt {

namespace {
/// Below this RPM the engine counts as standing: the loop is silent.
constexpr float kSilentRPM = 10;
} // namespace

const SoundCategory* PlaneSoundsProperties::GetSoundCategory(SoundType type) const
{
    for (const auto& c : soundCategory)
        if (c.type == type)
            return &c;
    return nullptr;
}

SoundLoaderManager* PlaneSounds::SoundLoader()
{
    if (!soundLoader)
        if (auto* gm = GameManager::InstanceOrNull())
            soundLoader = gm->SoundLoader();
    return soundLoader.Get();
}

void PlaneSounds::Initialize(float minRpm, float maxRpm)
{
    currentSoundType = SoundType::StopEngine;
    currentSoundPosition = SoundPosition::Exterior;
    minRPM = minRpm;
    maxRPM = maxRpm;
    startStopEngineValue = minRpm;
    maxEngineValue = minRpm + maxRpm;

    auto clipOf = [this](SoundType type) {
        const SoundCategory* c = soundProperties.GetSoundCategory(type);
        return c ? c->audioClip : nullptr;
    };
    SoundLoaderManager* library = SoundLoader();
    auto makeChannel = [&](SoundType type, AudioSource* source, bool loop) {
        auto channel = std::make_shared<SpecialSounds>(clipOf(type), source);
        if (library)
            library->AddSpecialSound(channel, loop);
        else
            channel->SetClip(channel->audioClip, loop);
        channel->SetVolume(0);
        channel->StopSound();
        return channel;
    };
    engineStartSpecialSound = makeChannel(SoundType::StartEngine, engineStartAudioSource.Get(), false);
    engineLoopSpecialSound = makeChannel(SoundType::LoopEngine, engineLoopAudioSource.Get(), true);
    if (const SoundCategory* loopCategory = soundProperties.GetSoundCategory(SoundType::LoopEngine)) {
        minPitch = loopCategory->minPitch;
        maxPitch = loopCategory->maxPitch;
    }
    initialized = true;
}

void PlaneSounds::PlayOnStartChannel(SoundType type)
{
    const SoundCategory* c = soundProperties.GetSoundCategory(type);
    if (!c || !engineStartSpecialSound)
        return;
    engineStartSpecialSound->SetClip(c->audioClip, false); // starts it
    engineStartSpecialSound->SetVolume(1);
}

void PlaneSounds::EngineLoopSound(bool engineOn, float rpm)
{
    if (!initialized)
        return;
    if (rpm < kSilentRPM && currentSoundType == SoundType::StopEngine && engineOn) {
        PlayOnStartChannel(SoundType::StartEngine);
        currentSoundType = SoundType::StartEngine;
    }
    if (rpm >= kSilentRPM && !engineLoopSpecialSound->IsPlaying()) {
        currentSoundType = SoundType::StartEngine;
        engineLoopSpecialSound->PlaySound();
    }
    // Silent below 10 RPM, full from the start-stop value up; the library scales by the effects volume.
    float volume = std::clamp((rpm - kSilentRPM) / (startStopEngineValue - kSilentRPM), 0.f, 1.f);
    engineLoopSpecialSound->SetVolume(volume);
    engineLoopSpecialSound->SetPitch(minPitch + (maxPitch - minPitch) * rpm / maxEngineValue);

    if (rpm >= startStopEngineValue && currentSoundType == SoundType::StartEngine) {
        currentSoundType = SoundType::LoopEngine;
    } else if (rpm < startStopEngineValue && currentSoundType == SoundType::LoopEngine) {
        PlayOnStartChannel(SoundType::StopEngine);
        currentSoundType = SoundType::StopEngine;
    }
}

void PlaneSounds::ChangeSoundPosition(SoundPosition soundPos)
{
    if (soundPos == currentSoundPosition)
        return;
    currentSoundPosition = soundPos;
    const SoundCategory* c = soundProperties.GetSoundCategory(
        soundPos == SoundPosition::Exterior ? SoundType::LoopEngine : SoundType::InteriorEngine);
    if (c && engineLoopSpecialSound)
        engineLoopSpecialSound->SetClip(c->audioClip, true);
}

void PlaneSounds::LandingGearSound()
{
    if (auto* library = SoundLoader())
        library->AddFxSound(soundProperties.landingGearSound, false);
}

void PlaneSounds::TireSound()
{
    if (soundProperties.tireSound.empty())
        return;
    int pick = Random::Range(0, int(soundProperties.tireSound.size()));
    if (auto* library = SoundLoader())
        library->AddFxSound(soundProperties.tireSound[size_t(pick)], false);
}

void PlaneSounds::PauseSounds()
{
    if (engineLoopSpecialSound)
        engineLoopSpecialSound->PauseSound();
    if (engineStartSpecialSound)
        engineStartSpecialSound->PauseSound();
}

void PlaneSounds::ResumeSounds()
{
    if (engineLoopSpecialSound)
        engineLoopSpecialSound->ResumeSound();
    if (engineStartSpecialSound)
        engineStartSpecialSound->ResumeSound();
}

} // namespace vt
