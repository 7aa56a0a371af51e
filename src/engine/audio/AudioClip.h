#pragma once
// A sound: 16-bit PCM samples, mono or stereo, at any rate. Made from a WAV file or from samples;
// through Resources, clips are loaded once by path ("Sounds/PopupOpen" finds
// Sounds/PopupOpen.wav under the game's data folder) and shared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class AudioClip {
public:
    /// A clip from interleaved samples; null (with `error`) for a bad channel count or rate.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency, std::string name,
                                                  std::string* error = nullptr);
    /// A clip from the bytes of a WAV file (16-bit PCM; 8-bit PCM is widened).
    static std::shared_ptr<AudioClip> FromWav(const std::string& bytes, std::string name,
                                              std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, std::string* error = nullptr);
    /// Lets Resources::Load<AudioClip> find clips under the game's data folder.
    static void RegisterLoader();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return rate; }
    /// Sample frames (one sample a channel each).
    size_t samples() const { return data.size() / static_cast<size_t>(channelCount); }
    double length() const { return static_cast<double>(samples()) / rate; }
    const std::vector<int16_t>& pcm() const { return data; }

    /// The sound device's copy, kept by the audio system.
    unsigned deviceBuffer = 0;
    uint64_t deviceGeneration = 0;

private:
    AudioClip() = default;
    std::string clipName;
    int channelCount = 1;
    int rate = 44100;
    std::vector<int16_t> data;
};

} // namespace vt
