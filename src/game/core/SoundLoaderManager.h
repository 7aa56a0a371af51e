#pragma once
// The sound library: effects and voices by key, one music loop at a time with a fade from the old
// loop to the new, the long-lived looping channels (the aircraft's engine, the flight's ambient
// effects), and the player's volume on all of them. It lives on the game manager's object; its
// channels are audio sources on that object's "AudioListener" child.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Enum.h"
#include "engine/scene/Component.h"
#include "game/core/Singleton.h"

namespace vt {

VT_ENUM(SoundNames, PopupOpen, PopupClose, ButtonGenericTap, LandingPopup, Alert, WarningNormal,
        WarningAltitude, WinSound, LooseSound, PurchaseSound, AmbienGarage, Music1, Music2, Music3,
        FastenSeatBeltVoice1, FastenSeatBeltVoice2, InFlightSoundVoice1, InFlightSoundVoice2,
        InFlightSoundVoice3, InFlightSoundVoice4, InFlightSoundVoice5, InFlightSoundVoice6,
        InFlightSoundVoice7, AirportApproach1, AirportApproach2, InFlightSoundVoice8, InFlightSoundVoice9,
        InFlightSoundVoice10, MissionCompleteVoice1, MissionCompleteVoice2, TurbulenceSoundVoice,
        ReadyForTakeOff1, ReadyForTakeOff2, TakeOffSoundVoice1, TakeOffSoundVoice2, TakeOffSoundVoice3,
        TakeOffSoundVoice4, TakeOffSoundVoice5, ReadyForLanding1, ReadyForLanding2, LandingSoundVoice1,
        LandingSoundVoice2, LandingSoundVoice3, FlyByJet, UFO, Altitude200, Altitude100, Altitude50)

VT_ENUM(SoundEffectType, AmbientAirport, AmbientWind, RainLight, RainMedium, RainHeavy, RainWind, Turbulence,
        AirBrake, LandingWind)

/// One row of the sound table: a label and the clip's resource name under "Sounds".
struct SoundsStructure {
    std::string soundName;
    std::string soundNameString;
};

/// The sound table on the game manager's object; its index is the SoundNames value. Content fills it.
class AllSounds : public Component {
public:
    std::vector<SoundsStructure> soundStructure;
    /// The row's resource name; "" (with an error logged) when the row is empty or missing.
    std::string GetSoundName(SoundNames soundName) const;
};

class SoundLoaderManager;

/// One long-lived channel: a clip on an audio source, played at a volume scaled by the effects volume.
class SpecialSounds {
public:
    SpecialSounds(std::shared_ptr<AudioClip> clip, AudioSource* source);
    void SetAudiosource(AudioSource* source) { audioSource = source; }
    void SetClip(std::shared_ptr<AudioClip> clip, bool loop);
    void SetPitch(float pitch);
    float GetPitch() const;
    void SetVolume(float volume);
    float GetVolume() const { return volume; }
    bool IsPlaying() const;
    void PlaySound();
    void StopSound();
    void PauseSound();
    void ResumeSound();
    bool Initialised() const { return bool(audioSource); }

    std::shared_ptr<AudioClip> audioClip;
    Handle<AudioSource> audioSource;

private:
    float volume = 1;
};

class SoundLoaderManager : public Component {
public:
    void InitializeSoundManager(float volume);
    void SetSoundVolume(float adjustPercent);
    void SetMusicVolume(float adjustPercent);
    void SetFxVolume(float adjustPercent);
    float GetFxVolume() const { return fxVolume; }
    float GetMusicVolume() const { return musicVolume; }
    float GetSoundVolume() const { return musicVolume; }
    bool GetFxStatus() const { return fxOn; }
    bool GetMusicStatus() const { return musicOn; }
    void SetFxStatus(bool on) { fxOn = on; }
    void SetMusicStatus(bool on) { musicOn = on; }
    void ChangeFxState();
    void ChangeMusicState();
    void SetSoundWhenInterstitial();
    void RestoreSoundWhenInterstitial();

    std::shared_ptr<AudioClip> LoadSoundByName(const std::string& soundName, const std::string& folderName);
    void AddFxSound(SoundNames sound, bool loop);
    void AddFxSound(std::shared_ptr<AudioClip> sound, bool loop);
    /// Plays the key's clip as the effects channel's clip; its length + 1 s, or 0 when effects may not start.
    double AddFxSoundAndReturnLength(SoundNames sound, bool loop);
    void AddLoopSound(SoundNames sound, bool fadeIn, bool loop);
    void AddSpecialSound(std::shared_ptr<SpecialSounds> sound, bool loop);
    void StartLoopSound(std::shared_ptr<AudioClip> clip, bool loop);
    void FadeOutLoop();
    void FadeInLoop();
    void StopSoundsWithFade();
    void MuteAllSounds();
    void ResumeAllSounds();
    void StopAllSounds();
    void DestroyAllSounds();
    void StopFxSounds();
    void StopMusic();
    void StopSpecialSounds();

    SoundNames CurrentLoopSound() const { return currentLoopSound; }
    AudioSource* MusicChannel() const { return loopAudioSource.Get(); }
    AudioSource* EffectsChannel() const { return fxAudioSource.Get(); }
    int SpecialSoundCount() const { return int(specialSounds.size()); }

    void Update() override;

    float fadeInTime = 1.5f;
    float fadeOutTime = 0.5f;

private:
    Object* ListenerObject();
    AudioSource* EnsureFx();
    AudioSource* EnsureLoop();
    AllSounds* Table();

    Handle<AudioSource> loopAudioSource;
    Handle<AudioSource> fxAudioSource;
    std::vector<std::shared_ptr<SpecialSounds>> specialSounds;
    float fxVolume = 1;
    float musicVolume = 1;
    float currentFxVolume = 1, currentMusicVolume = 1;
    bool fxOn = true, musicOn = true;
    bool fadeOutLoop = false;
    bool fadeIn = false;
    std::shared_ptr<AudioClip> loopSoundName;
    bool fadeOutComplete = false;
    bool startNewLoop = false;
    bool stopAllSounds = false;
    bool fadeOutFx = false;
    bool canStartSound = true;
    bool volumeChanged = false;
    bool hasLoopSound = false;
    SoundNames currentLoopSound = SoundNames::PopupOpen;
    float tempMusicVolume = 1;
    Handle<Object> cameraRef;
};

/// The ambient effect loops of a flight scene, faded in and out by type.
class SoundsEffects : public Singleton<SoundsEffects> {
public:
    struct SoundEffectClips {
        SoundEffectType effectType;
        std::shared_ptr<AudioClip> audioClip;
    };
    std::vector<SoundEffectClips> soundsEffect; // content

    void Start() override;
    void Update() override;
    /// The loops end with the scene: their channels on the listener are stopped and removed.
    void OnDestroy() override;
    void PlaySound(SoundEffectType type, float volume);
    void StopSound(SoundEffectType type);
    void StopSoundInstant(SoundEffectType type);
    void PauseAllSounds();
    void ResumeAllSounds();
    /// The channel of a type, for tests and the aircraft's sounds.
    SpecialSounds* Channel(SoundEffectType type);

private:
    struct SoundEffectProperties {
        SoundEffectType effectType;
        std::shared_ptr<SpecialSounds> sound;
    };
    struct SoundFadeEffects {
        float volume;
        SoundEffectProperties* sound;
    };
    SoundLoaderManager* Library();
    Handle<SoundLoaderManager> soundLoader;
    std::vector<SoundEffectProperties> soundEffectProperties;
    std::vector<SoundFadeEffects> soundFadeEffects;
};

/// Lets animations play an effect once.
class AnimationSound : public Component {
public:
    void PlaySound(SoundNames sound);
};

} // namespace vt
