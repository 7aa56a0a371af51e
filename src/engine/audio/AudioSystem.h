#pragma once
// The sound system over OpenAL Soft. Opens the default device; with none it says so once and
// the game plays silently. Device voices are pooled: a playing channel or one-shot borrows one
// and gives it back when it ends. The loopback mode mixes into memory instead of a device, so a
// test can hear what plays.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace vt {

class AudioSource;
class AudioClip;

/// One sound as it is heard now: a channel's clip, or a one-shot played on a channel.
struct HeardSound {
    std::string clip;   ///< the clip's name
    std::string object; ///< the name of the channel's object
    float level = 0;    ///< the gain it reaches the ears at: volume, placement and master volume
    bool oneShot = false;
    bool loop = false;
};

class AudioSystem : public System {
public:
    enum class Mode {
        Device,   // the default sound device, silent when there is none
        Loopback, // mixed into memory by RenderMix (tests)
        Silent,   // no device at all (the driver's simulated clock)
    };
    static constexpr int kVoices = 32;
    static constexpr int kLoopbackRate = 48000;

    explicit AudioSystem(Mode mode = Mode::Device);
    ~AudioSystem() override;

    /// True while a device (real or loopback) plays the sounds.
    bool audible() const;
    /// The volume of everything, 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master; }
    /// Pauses every voice while the application is in the background.
    void SetPaused(bool value);

    /// Loopback mode: mixes the next `frames` stereo frames (interleaved left, right).
    std::vector<int16_t> RenderMix(int frames);
    /// Loopback mode: mixes on the frame clock, each frame as much as its time lasts, so clips end
    /// when they would on a device. While recording, that mix is kept.
    void MixOnFrameClock(bool on);
    void StartRecording();
    /// The mix kept since StartRecording (interleaved stereo at kLoopbackRate); recording stops.
    std::vector<int16_t> StopRecording();
    bool recording() const;

    /// Everything that plays now, loudest first. Channels that no device voice carries (no
    /// device, or every voice busy) are listed at the level they would be heard at.
    std::vector<HeardSound> Heard() const;
    /// The level a channel's own clip is heard at now: 0 when it is stopped, paused or muted.
    float LevelOf(const AudioSource& source) const;
    /// The loudest level each clip reached, by clip name, since the last ResetPeaks.
    const std::map<std::string, float>& PeakLevels() const;
    void ResetPeaks();

    void OnAfterLateUpdate() override;
    int Order() const override { return 100; }

    // Used by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Start(AudioSource* source);
    void StartOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void Halt(AudioSource* source, bool oneShotsToo = true); // stops the channel (and its one-shots)
    void SetVoicePaused(AudioSource* source, bool value);
    double VoiceTime(const AudioSource* source) const;
    void SetVoiceTime(AudioSource* source, double seconds);
    /// Voices now borrowed.
    int BusyVoices() const;

private:
    void NotePeaks();
    struct Impl;
    std::unique_ptr<Impl> impl;
    float master = 1;
};

} // namespace vt
