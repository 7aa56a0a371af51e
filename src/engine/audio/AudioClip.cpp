/*
 * Builds sound clips from samples or WAV bytes and teaches Resources to find them on disk. Loading
 * runs from the registered loader through LoadWavFile and FromWav to FromSamples, which has the
 * final say on channels and rate. Failures return null with a reason passed up, and the loader
 * logs it. A clip may also carry a device buffer that the audio system made, which it gives back
 * when destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/scene/Resources.h"

namespace vt {

namespace detail {
void ReleaseAudioBuffer(unsigned buffer, uint64_t generation); // AudioSystem.cpp
}

namespace {
// The lower bound keeps length() from dividing by zero. It also rejects header rates too big for
// an int, which turn negative when cast.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

// Reads little-endian; the caller makes sure four bytes are there. Going through uint8_t matters
// because a signed char would spread its sign bit over the higher bytes. Bytes 44 AC 00 00 (hex)
// give 44100.
uint32_t U32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
} // namespace

// The generation goes along with the buffer because the clip may outlive the device that made it.
AudioClip::~AudioClip()
{
    if (deviceBuffer)
        detail::ReleaseAudioBuffer(deviceBuffer, deviceGeneration);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency, std::string name, std::string* error)
{
    if (channels != 1 && channels != 2) {
        if (error)
            *error = "a sound has 1 or 2 channels, not " + std::to_string(channels);
        return nullptr;
    }
    if (frequency < kMinRate || frequency > kMaxRate) {
        if (error)
            *error = "unusable sample rate " + std::to_string(frequency);
        return nullptr;
    }
    // Drops an incomplete last frame: five stereo samples become four.
    interleaved.resize(interleaved.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = std::move(name);
    clip->channelCount = channels;
    clip->rate = frequency;
    clip->data = std::move(interleaved);
    return clip;
}

// Walks the chunks and judges what it found afterwards, so unknown chunks are skipped and the
// order of format and data does not matter. If a chunk repeats, the later one counts.
std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& b, std::string name, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error)
            *error = name + ": " + why;
        return nullptr;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const char* pcm = nullptr;
    size_t pcmBytes = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = U32(b, at + 4);
        size_t body = at + 8;
        // Cannot wrap below zero, since the loop condition guarantees that body is within the
        // bytes.
        size_t available = std::min(size, b.size() - body);
        if (id == "fmt " && available >= 16) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            if (format == 0xFFFE && available >= 26) // extensible: the sub-format's first field
                format = U16(b, body + 24);
        } else if (id == "data") {
            pcm = b.data() + body;
            pcmBytes = available; // a file cut short keeps what it has
        }
        // Chunks are padded to an even length, so a 5-byte body takes 6. The declared size is used
        // rather than the clipped one, so a truncated chunk ends the walk.
        at = body + size + (size & 1);
    }
    // Also catches a file without a usable format chunk, where format is still 0.
    if (format != 1)
        return fail("only PCM WAV files are played");
    if (!pcm)
        return fail("no sound data");
    std::vector<int16_t> samples;
    if (bits == 16) {
        samples.resize(pcmBytes / 2);
        std::memcpy(samples.data(), pcm, samples.size() * 2); // little-endian, as the machine
    } else if (bits == 8) {
        samples.resize(pcmBytes);
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < pcmBytes; ++i)
            samples[i] = static_cast<int16_t>((static_cast<uint8_t>(pcm[i]) - 128) << 8);
    } else {
        return fail(std::to_string(bits) + "-bit samples are not played");
    }
    std::string why;
    auto clip = FromSamples(std::move(samples), channels, rate, name, &why);
    if (!clip)
        return fail(why);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path, std::string* error)
{
    auto bytes = Files::ReadFile(path, error);
    if (!bytes)
        return nullptr;
    // "Sounds/PopupOpen.wav" gives the name "PopupOpen". Without a slash, npos + 1 wraps to 0 and
    // the whole path is kept.
    std::string stem = path.substr(path.find_last_of('/') + 1);
    if (auto dot = stem.rfind('.'); dot != std::string::npos)
        stem.resize(dot);
    return FromWav(*bytes, stem, error);
}

void AudioClip::RegisterLoader()
{
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::string base = Resources::DataDir() + "/" + path;
        // The first candidate that exists decides, even if it fails to load; if neither exists,
        // the result is null with nothing logged.
        for (const std::string& candidate : {base + ".wav", base})
            if (Files::Exists(candidate)) {
                std::string error;
                auto clip = LoadWavFile(candidate, &error);
                if (!clip)
                    Log::Error("cannot load the sound {}: {}", path, error);
                return clip;
            }
        return nullptr;
    });
}

} // namespace vt
