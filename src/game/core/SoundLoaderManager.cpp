/*
 * Plays sounds over three kinds of channel: one source for effects, one for the background loop,
 * and a list of special channels that each have their own source. A sound name goes through the
 * AllSounds table to a clip name, then through LoadSoundByName to a clip, and on to a channel.
 * Calls that change volumes or start fades mostly set flags; Update carries them out frame by
 * frame and also swaps one loop for the next. SoundsEffects builds faded ambient channels on top
 * of the special ones. The handles to sources can go empty when a scene ends, so they are tested
 * before use.
 */
#include "game/core/SoundLoaderManager.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace vt {

std::string AllSounds::GetSoundName(SoundNames soundName) const
{
    // The enum value is the index, so the entries must stand in the order of SoundNames. Both
    // failures are logged here and give an empty name, which LoadSoundByName turns into null
    // without logging again.
    size_t i = size_t(soundName);
    if (i >= soundStructure.size()) {
        Log::Error("NU GASESC SUNETU IN LISTA{}", ToString(soundName));
        return "";
    }
    if (soundStructure[i].soundNameString.empty()) {
        Log::Error("Please assign sound for {}", ToString(soundName));
        return "";
    }
    return soundStructure[i].soundNameString;
}

// ---- long-lived channels ----

SpecialSounds::SpecialSounds(std::shared_ptr<AudioClip> clip, AudioSource* source)
    : audioClip(std::move(clip)), audioSource(source)
{
}

void SpecialSounds::SetClip(std::shared_ptr<AudioClip> clip, bool loop)
{
    // Copied before the move below, which empties the parameter. The clip is kept even without a
    // source, so AddSpecialSound can create the source later and start it.
    audioClip = clip;
    if (auto* s = audioSource.Get()) {
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = false;
        s->Play();
    }
}

void SpecialSounds::SetPitch(float pitch)
{
    if (auto* s = audioSource.Get())
        s->pitch = pitch;
}

float SpecialSounds::GetPitch() const
{
    auto* s = audioSource.Get();
    // 1 is the neutral pitch, so a caller that scales the result still works when the source is
    // gone.
    return s ? s->pitch : 1.f;
}

void SpecialSounds::SetVolume(float v)
{
    // Keeps the channel's own level, apart from the effects volume that multiplies it below: level
    // 0.3 under an effects volume of 0.5 is played at 0.15. Storing the product instead would
    // shrink the level each time Update reapplies it.
    volume = v;
    if (auto* s = audioSource.Get()) {
        // Without a library in the scene the level is used as it is.
        float fx = 1;
        if (World* w = World::CurrentOrNull())
            if (auto* lib = w->FindObjectOfType<SoundLoaderManager>(true))
                fx = lib->GetFxVolume();
        s->volume = v * fx;
    }
}

bool SpecialSounds::IsPlaying() const
{
    auto* s = audioSource.Get();
    return s && s->isPlaying();
}

void SpecialSounds::PlaySound()
{
    if (auto* s = audioSource.Get())
        s->Play();
}

void SpecialSounds::StopSound()
{
    if (auto* s = audioSource.Get())
        s->Stop();
}

void SpecialSounds::PauseSound()
{
    if (auto* s = audioSource.Get())
        s->Pause();
}

void SpecialSounds::ResumeSound()
{
    if (auto* s = audioSource.Get())
        s->UnPause();
}

// ---- the library ----

Object* SoundLoaderManager::ListenerObject()
{
    // The cached object is used while it lives, then a child of that name is looked for, and a new
    // one is created as the last resort, so the sources gather on one object.
    if (Object* o = cameraRef.Get())
        return o;
    Object* found = object().FindChild("AudioListener");
    if (!found)
        found = world().CreateObject("AudioListener", &object().transform);
    cameraRef = found;
    return found;
}

AllSounds* SoundLoaderManager::Table()
{
    if (auto* t = object().GetComponent<AllSounds>())
        return t;
    return world().FindObjectOfType<AllSounds>(true);
}

AudioSource* SoundLoaderManager::EnsureFx()
{
    // Created on first need, and again if the earlier source was destroyed. EnsureLoop works the
    // same way.
    if (!fxAudioSource) {
        auto* s = ListenerObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        fxAudioSource = s;
    }
    return fxAudioSource.Get();
}

AudioSource* SoundLoaderManager::EnsureLoop()
{
    if (!loopAudioSource) {
        auto* s = ListenerObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        loopAudioSource = s;
    }
    return loopAudioSource.Get();
}

// Sets the starting state: effects may start, and the first free Update pushes the volume to the
// sources. The fade times are seconds for the full range from 0 to 1.
void SoundLoaderManager::InitializeSoundManager(float volume)
{
    fxVolume = musicVolume = volume;
    canStartSound = true;
    volumeChanged = true;
    fadeInTime = 1.5f;
    fadeOutTime = 0.5f;
}

void SoundLoaderManager::SetSoundVolume(float adjustPercent)
{
    fxVolume = musicVolume = std::clamp(adjustPercent, 0.f, 1.f);
    // The sources are not touched here; Update applies the new volume once no fade or mute is in
    // the way.
    volumeChanged = true;
}

void SoundLoaderManager::SetMusicVolume(float adjustPercent)
{
    musicVolume = std::clamp(adjustPercent, 0.f, 1.f);
    volumeChanged = true;
}

void SoundLoaderManager::SetFxVolume(float adjustPercent)
{
    fxVolume = std::clamp(adjustPercent, 0.f, 1.f);
    volumeChanged = true;
}

void SoundLoaderManager::ChangeFxState()
{
    Log::Debug("fxOn {} fxVolume {} currentFxVolume {}", fxOn, fxVolume, currentFxVolume);
    currentFxVolume = fxVolume;
    // Reads the flag before it is flipped on the next line: with effects on, the volume becomes 0
    // and the flag turns false. The other order would invert the switch.
    fxVolume = fxOn ? 0.f : 1.f;
    fxOn = !fxOn;
    volumeChanged = true;
}

void SoundLoaderManager::ChangeMusicState()
{
    Log::Debug("musicOn {} musicVolume {} currentMusicVolume {}", musicOn, musicVolume, currentMusicVolume);
    currentMusicVolume = musicVolume;
    musicVolume = musicOn ? 0.f : 1.f;
    musicOn = !musicOn;
    volumeChanged = true;
}

void SoundLoaderManager::SetSoundWhenInterstitial()
{
    // Has to be read before the volumes are zeroed. Call this once per restore, since a second
    // call would remember 0.
    tempMusicVolume = musicVolume;
    fxVolume = musicVolume = 0;
    volumeChanged = true;
}

void SoundLoaderManager::RestoreSoundWhenInterstitial()
{
    fxVolume = musicVolume = std::clamp(tempMusicVolume, 0.f, 1.f);
    volumeChanged = true;
}

std::shared_ptr<AudioClip> SoundLoaderManager::LoadSoundByName(const std::string& soundName,
                                                               const std::string& folderName)
{
    // An empty name has already been reported by GetSoundName, so it passes quietly.
    if (soundName.empty())
        return nullptr;
    std::string path = folderName.empty() ? soundName : folderName + "/" + soundName;
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) {
        if (folderName.empty())
            Log::Error("Error loading {}", soundName);
        else
            Log::Error("Error loading texture {} in folder {}", soundName, folderName);
    }
    return clip;
}

void SoundLoaderManager::AddFxSound(SoundNames sound, bool loop)
{
    AllSounds* table = Table();
    if (!table) {
        Log::Error("Please assign sound for {}", ToString(sound));
        return;
    }
    AddFxSound(LoadSoundByName(table->GetSoundName(sound), "Sounds"), loop);
}

void SoundLoaderManager::AddFxSound(std::shared_ptr<AudioClip> sound, bool loop)
{
    // canStartSound is false from StopSoundsWithFade until a fade ends in Update; effects asked
    // for in between are dropped, not queued.
    if (!sound || !canStartSound)
        return;
    AudioSource* fx = EnsureFx();
    // While muted the volume is left alone, so a new effect does not break the silence.
    if (!stopAllSounds)
        fx->volume = fxVolume;
    if (loop) {
        // A loop takes over the channel's own clip, replacing the one set there, while a one-shot
        // leaves that clip in place.
        fx->clip = sound;
        fx->loop = true;
        fx->playOnAwake = true;
        fx->Play();
    } else {
        // The channel already plays at the effects volume, and a one-shot's scale multiplies
        // the channel's volume: at full scale the clip is heard at the effects volume, like the
        // loops and the voices, not at its square.
        fx->PlayOneShot(sound, 1);
    }
}

double SoundLoaderManager::AddFxSoundAndReturnLength(SoundNames sound, bool loop)
{
    if (!canStartSound)
        return 0;
    AllSounds* table = Table();
    auto clip = table ? LoadSoundByName(table->GetSoundName(sound), "Sounds") : nullptr;
    if (!clip)
        return 0;
    AudioSource* fx = EnsureFx();
    if (!stopAllSounds)
        fx->volume = fxVolume;
    fx->clip = clip;
    fx->loop = loop;
    fx->Play();
    // The extra second is a margin for callers that wait for the end: a clip of 2.5 seconds
    // answers 3.5. Zero means that nothing was started.
    return clip->length() + 1.0;
}

void SoundLoaderManager::AddLoopSound(SoundNames sound, bool fade, bool loop)
{
    AudioSource* music = EnsureLoop();
    // Asking for the current loop again restarts it from the beginning and fades it in from
    // silence, whatever the fade argument says, without loading the clip again.
    if (hasLoopSound && sound == currentLoopSound) {
        music->volume = 0;
        fadeIn = true;
        music->Stop();
        music->Play();
        return;
    }
    AllSounds* table = Table();
    loopSoundName = table ? LoadSoundByName(table->GetSoundName(sound), "Sounds") : nullptr;
    if (music->isPlaying()) {
        // Clears a completion left by an earlier fade; otherwise Update would swap the loops at
        // once instead of letting the old one fade. The new clip waits in loopSoundName, and
        // Update starts it looping with a fade-in.
        fadeOutComplete = false;
        fadeOutLoop = true;
        startNewLoop = true;
    } else {
        music->volume = 0;
        fadeIn = fade;
        // Without a fade the loop starts at full music volume.
        if (!fade)
            music->volume = musicVolume;
        StartLoopSound(loopSoundName, loop);
    }
    currentLoopSound = sound;
    hasLoopSound = true;
}

void SoundLoaderManager::AddSpecialSound(std::shared_ptr<SpecialSounds> sound, bool loop)
{
    if (!sound)
        return;
    // Channels whose audio source has gone (an aircraft's, a past flight's) are let go.
    std::erase_if(specialSounds, [](const auto& s) { return !s->Initialised(); });
    // A channel that brings its own source, such as an aircraft's, keeps it; the others get one on
    // the listener object.
    if (!sound->audioSource) {
        auto* s = ListenerObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        sound->SetAudiosource(s);
    }
    specialSounds.push_back(sound);
    // Level 1 means the full effects volume, as SetVolume multiplies by it. During a mute the
    // source's volume is left as it is.
    if (!stopAllSounds)
        sound->SetVolume(1);
    // Also starts playback, so a caller that wants a silent channel has to stop it afterwards, as
    // SoundsEffects::Start does.
    sound->SetClip(sound->audioClip, loop);
}

void SoundLoaderManager::StartLoopSound(std::shared_ptr<AudioClip> clip, bool loop)
{
    AudioSource* music = EnsureLoop();
    music->clip = std::move(clip);
    music->loop = loop;
    music->playOnAwake = true;
    music->Play();
}

void SoundLoaderManager::FadeOutLoop()
{
    fadeOutLoop = true;
    // The two fade directions exclude each other; with both flags set, Update would lower and
    // raise the same volume in one frame.
    fadeIn = false;
}

void SoundLoaderManager::FadeInLoop()
{
    fadeOutLoop = false;
    fadeIn = true;
}

void SoundLoaderManager::StopSoundsWithFade()
{
    // Blocks new effects until Update finishes a fade and sets the flag again. Just the sources
    // that exist are marked for fading.
    canStartSound = false;
    if (loopAudioSource)
        fadeOutLoop = true;
    if (fxAudioSource)
        fadeOutFx = true;
}

void SoundLoaderManager::MuteAllSounds()
{
    Log::Debug("MUTE ALL SOUNDS");
    // Beyond the pause below, the flag keeps Update and the Add methods from raising volumes
    // again. Sources are paused, not stopped, so they keep their position. The special channels
    // are not touched here.
    stopAllSounds = true;
    for (auto* s : {loopAudioSource.Get(), fxAudioSource.Get()})
        if (s) {
            s->volume = 0;
            if (s->isPlaying())
                s->Pause();
        }
}

void SoundLoaderManager::ResumeAllSounds()
{
    Log::Debug("RESUME ALL SOUNDS");
    // Without this test, a call with no mute before it would start a loop that had been stopped on
    // purpose.
    if (!stopAllSounds)
        return;
    stopAllSounds = false;
    if (auto* m = loopAudioSource.Get()) {
        m->UnPause();
        // UnPause wakes a source that was paused. One that had been stopped or had ended stays
        // silent, so it is started from the beginning.
        if (!m->isPlaying())
            m->Play();
    }
    if (auto* f = fxAudioSource.Get()) {
        f->volume = fxVolume;
        f->UnPause();
    }
}

void SoundLoaderManager::StopAllSounds()
{
    if (auto* m = loopAudioSource.Get()) {
        m->volume = 0;
        if (m->isPlaying()) {
            m->Stop();
            // Dropping the clip lets go of its memory once nobody else holds it, and the loop
            // cannot be resumed as after MuteAllSounds.
            m->clip.reset();
        }
    }
    if (auto* f = fxAudioSource.Get()) {
        f->volume = 0;
        if (f->isPlaying())
            f->Stop();
    }
}

void SoundLoaderManager::DestroyAllSounds()
{
    Log::Debug("DESTROY ALL SOUNDS");
    for (auto* s : {loopAudioSource.Get(), fxAudioSource.Get()})
        if (s) {
            s->volume = 0;
            if (s->isPlaying())
                s->clip.reset();
        }
    // Reaches every source the scene search returns, including those that this library did not
    // create.
    for (auto* s : world().FindObjectsOfType<AudioSource>(true))
        s->Stop();
    // Cancels the effects fade, since the sound it was fading has been stopped.
    fadeOutFx = false;
}

void SoundLoaderManager::StopFxSounds()
{
    if (auto* f = fxAudioSource.Get())
        f->Stop();
}

void SoundLoaderManager::StopMusic()
{
    if (auto* m = loopAudioSource.Get())
        m->Stop();
}

// The channels stay in the list and can be played again.
void SoundLoaderManager::StopSpecialSounds()
{
    for (auto& s : specialSounds)
        s->StopSound();
}

void SoundLoaderManager::Update()
{
    // A channel whose audio source went with its scene leaves the list.
    std::erase_if(specialSounds, [](const std::shared_ptr<SpecialSounds>& s) { return !s->audioSource; });

    double dt = world().time.deltaTime;
    // With time stopped the frame time is 0, and 0.02 stands in so that a fade-out still ends. At
    // 0.5 seconds that is 0.04 a frame: from volume 1 the level is 0.08 after 23 frames and is cut
    // to 0 on the 24th.
    double outStep = (dt > 0 ? dt : 0.02) / fadeOutTime;
    auto fadeOut = [&](AudioSource* s, bool& flag) {
        // Nothing is left to fade; clearing the flag keeps it from holding back the volume update
        // below.
        if (!s) {
            flag = false;
            return;
        }
        if (s->volume > 0.1f) {
            s->volume = float(std::max(0.0, s->volume - outStep));
        } else {
            s->volume = 0;
            // Lifts the block set by StopSoundsWithFade, and the completion flag tells the loop
            // swap below that it may go ahead.
            canStartSound = true;
            fadeOutComplete = true;
            flag = false;
        }
    };
    if (fadeOutLoop)
        fadeOut(loopAudioSource.Get(), fadeOutLoop);
    if (fadeOutFx)
        fadeOut(fxAudioSource.Get(), fadeOutFx);

    if (fadeIn) {
        AudioSource* m = loopAudioSource.Get();
        if (m && !stopAllSounds && m->volume < musicVolume)
            m->volume = float(std::min<double>(musicVolume, m->volume + dt / fadeInTime));
        else
            fadeIn = false;
    }

    // Runs after the fades above, so a loop that has just gone silent is replaced in the same
    // frame. The fade-in begins on the next frame.
    if (fadeOutComplete && startNewLoop) {
        fadeOutComplete = false;
        startNewLoop = false;
        fadeIn = true;
        StartLoopSound(loopSoundName, true);
    }

    // A volume set during a fade or a mute would make the level jump, so it waits. volumeChanged
    // stays true until this block runs, and the latest volumes are the ones applied.
    if (!fadeOutLoop && !fadeOutFx && !fadeIn && !stopAllSounds && volumeChanged) {
        if (auto* f = fxAudioSource.Get())
            f->volume = fxVolume;
        if (auto* m = loopAudioSource.Get())
            m->volume = musicVolume;
        // Each channel keeps its own level (an ambient loop faded to 0.3 stays at 0.3) under the
        // new effects volume.
        for (auto& s : specialSounds)
            if (s->Initialised())
                s->SetVolume(s->GetVolume());
        volumeChanged = false;
    }
}

// ---- ambient effects of a flight scene ----

SoundLoaderManager* SoundsEffects::Library()
{
    if (!soundLoader)
        soundLoader = world().FindObjectOfType<SoundLoaderManager>(true);
    return soundLoader.Get();
}

void SoundsEffects::Start()
{
    SoundLoaderManager* lib = Library();
    for (auto& pair : soundsEffect) {
        // Made without a source, so the library creates one on its listener object.
        auto channel = std::make_shared<SpecialSounds>(pair.audioClip, nullptr);
        if (lib)
            lib->AddSpecialSound(channel, true);
        // Follows AddSpecialSound because that call sets level 1 and starts playing. Level 0 is
        // also where the first PlaySound fades in from.
        channel->SetVolume(0);
        channel->StopSound();
        soundEffectProperties.push_back({pair.effectType, channel});
    }
    // Fade entries hold pointers to elements of soundEffectProperties, so that list must keep its
    // elements in place while fades are pending. It is filled here and emptied in OnDestroy.
    soundFadeEffects.clear();
}

// The sources sit on the library's listener object and would outlive this component, so they are
// destroyed here. The library still holds the channels and drops them in its Update once their
// sources are gone.
void SoundsEffects::OnDestroy()
{
    for (auto& p : soundEffectProperties)
        if (AudioSource* source = p.sound->audioSource.Get()) {
            source->Stop();
            world().Destroy(source);
        }
    soundEffectProperties.clear();
    // The entries point into the list emptied just above and must go with it.
    soundFadeEffects.clear();
}

SpecialSounds* SoundsEffects::Channel(SoundEffectType type)
{
    for (auto& p : soundEffectProperties)
        if (p.effectType == type)
            return p.sound.get();
    return nullptr;
}

void SoundsEffects::PlaySound(SoundEffectType type, float volume)
{
    for (auto& p : soundEffectProperties)
        if (p.effectType == type) {
            // A channel that is already playing is left as it is, without a new fade. Otherwise it
            // starts at its current level and Update moves it to the requested one.
            if (!p.sound->IsPlaying()) {
                p.sound->PlaySound();
                soundFadeEffects.push_back({volume, &p});
            }
            return;
        }
}

void SoundsEffects::StopSound(SoundEffectType type)
{
    for (auto& p : soundEffectProperties)
        if (p.effectType == type) {
            // Queues a fade to 0; the source itself is stopped by Update when the level gets
            // there.
            if (p.sound->IsPlaying())
                soundFadeEffects.push_back({0, &p});
            return;
        }
}

void SoundsEffects::StopSoundInstant(SoundEffectType type)
{
    for (auto& p : soundEffectProperties)
        if (p.effectType == type) {
            if (p.sound->IsPlaying()) {
                // Zeroing the level as well makes the next PlaySound fade in from silence instead
                // of resuming at the old level.
                p.sound->SetVolume(0);
                p.sound->StopSound();
            }
            return;
        }
}

void SoundsEffects::PauseAllSounds()
{
    for (auto& p : soundEffectProperties)
        p.sound->PauseSound();
}

void SoundsEffects::ResumeAllSounds()
{
    for (auto& p : soundEffectProperties)
        p.sound->ResumeSound();
}

void SoundsEffects::Update()
{
    // Half a unit per second, so the full range takes 2 seconds and a fade from 0 to 0.3 takes
    // 0.6.
    double step = world().time.deltaTime * 0.5;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = int(soundFadeEffects.size()) - 1; i >= 0; --i) {
        auto& f = soundFadeEffects[size_t(i)];
        auto& channel = *f.sound->sound;
        float v = float(Mathf::MoveTowards(channel.GetVolume(), f.volume, step));
        channel.SetVolume(v);
        if (v == 0 && f.volume == 0)
            channel.StopSound();
        // Exact equality works because MoveTowards returns the target itself once it is within one
        // step. Erasing comes last, as f refers to the entry being removed.
        if (v == f.volume)
            soundFadeEffects.erase(soundFadeEffects.begin() + i);
    }
}

// Plays an animation's sound once on the shared effects channel; without a library in the scene
// nothing happens.
void AnimationSound::PlaySound(SoundNames sound)
{
    if (auto* lib = world().FindObjectOfType<SoundLoaderManager>(true))
        lib->AddFxSound(sound, false);
}

} // namespace vt
