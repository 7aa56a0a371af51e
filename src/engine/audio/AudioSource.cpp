/*
 * Keeps a channel's play state and passes the device work to the world's AudioSystem. Each method
 * updates its own flags first and then tells the system, if there is one. While a voice carries
 * the clip, the voice holds the time; otherwise position does, and the system advances it each
 * frame.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace vt {

AudioSystem* AudioSource::System() const
{
    return world().GetSystem<AudioSystem>();
}

// Without a clip this amounts to stopping the channel's own sound.
void AudioSource::Play()
{
    playing = false;
    paused = false;
    // A new start of the channel's clip; what was played once on top of it plays on.
    if (auto* s = System()) {
        s->Register(this);
        s->Halt(this, false);
    }
    if (!clip)
        return;
    playing = true;
    // Must be set before Start, which begins the voice at this position.
    position = 0;
    if (auto* s = System())
        s->Start(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!oneShot)
        return;
    if (auto* s = System()) {
        s->Register(this);
        s->StartOneShot(this, std::move(oneShot), std::clamp(volumeScale, 0.0f, 1.0f));
    }
}

// The channel still counts as playing underneath, which is what lets UnPause resume it. One-shots
// go on.
void AudioSource::Pause()
{
    if (!playing || paused)
        return;
    paused = true;
    if (auto* s = System())
        s->SetVoicePaused(this, true);
}

void AudioSource::UnPause()
{
    if (!playing || !paused)
        return;
    paused = false;
    if (auto* s = System())
        s->SetVoicePaused(this, false);
}

void AudioSource::Stop()
{
    playing = false;
    paused = false;
    position = 0;
    if (auto* s = System())
        s->Halt(this);
}

double AudioSource::time() const
{
    if (!playing)
        return 0;
    if (voice >= 0)
        if (auto* s = System())
            return s->VoiceTime(this);
    return position;
}

float AudioSource::level() const
{
    if (auto* s = System())
        return s->LevelOf(*this);
    // Without a system there is no placement or master volume to apply.
    return isPlaying() && !mute ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetTime(double seconds)
{
    if (!clip)
        return;
    position = std::clamp(seconds, 0.0, clip->length());
    if (auto* s = System())
        s->SetVoiceTime(this, position);
}

void AudioSource::OnEnable()
{
    if (auto* s = System())
        s->Register(this);
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

// The system holds a plain pointer to this component, so it must be unregistered before it goes.
void AudioSource::OnDestroy()
{
    Stop();
    if (auto* s = System())
        s->Unregister(this);
}

} // namespace vt
