#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// 16-bit PCM WAV files: the baker writes them and the tests read them back.
namespace sounds {

/// Decoded sound: interleaved 16-bit samples.
struct WavData {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return rate ? double(Frames()) / rate : 0.0; }
};

/// Encodes a whole file in memory (RIFF header, "fmt " and "data" chunks).
std::vector<uint8_t> EncodeWav(const WavData& wav);
void WriteWav(const std::string& path, const WavData& wav);

/// Reads a 16-bit PCM file; throws std::runtime_error naming the file and the fault.
WavData ReadWav(const std::string& path);

/// Float channels in -1..1 to 16-bit, rounded and saturated.
std::vector<int16_t> ToPcm16(const std::vector<const std::vector<float>*>& channels);

} // namespace sounds
