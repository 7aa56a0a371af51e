/*
 * Turns samples into WAV bytes and back. Encoding builds the whole file in memory, and the writer
 * puts it on disk through a temporary file. Reading loads the whole file, then walks its chunks
 * until it reaches the samples. Both directions go through the same little-endian helpers, so the
 * host's byte order doesn't matter. Failures to open, write, replace or parse are thrown as
 * std::runtime_error with the path in the message.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sounds {

namespace {

// Lowest byte first, as RIFF requires: 44 becomes 2C 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::vector<uint8_t> EncodeWav(const WavData& wav)
{
    const uint16_t bitsPerSample = 16, pcmFormat = 1;
    uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than the 44 header bytes.
    // Two stereo frames make 8 data bytes, so 44 is stored here and the file is 52 bytes long.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, pcmFormat);
    Put16(out, uint16_t(wav.channels));
    Put32(out, uint32_t(wav.rate));
    Put32(out, uint32_t(wav.rate * wav.channels * 2));
    Put16(out, uint16_t(wav.channels * 2));
    Put16(out, bitsPerSample);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (int16_t s : wav.samples)
        Put16(out, uint16_t(s));
    return out;
}

void WriteWav(const std::string& path, const WavData& wav)
{
    auto bytes = EncodeWav(wav);
    std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            throw std::runtime_error("cannot write " + path);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file)
            throw std::runtime_error("cannot write " + path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

WavData ReadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(path + ": cannot open");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) { return std::runtime_error(path + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF WAVE file");
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = Get32(&bytes[at + 4]);
        const uint8_t* body = &bytes[at + 8];
        if (at + 8 + size > bytes.size())
            throw fail("chunk runs past the end");
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            // The size test comes first because the fields read here reach up to byte 16 of the
            // chunk body.
            if (size < 16 || Get16(body) != 1 || Get16(body + 14) != 16)
                throw fail("not 16-bit PCM");
            wav.channels = Get16(body + 2);
            wav.rate = int(Get32(body + 4));
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (!haveFormat)
                throw fail("data before format");
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = int16_t(Get16(body + 2 * i));
            return wav;
        }
        // Chunks start on even offsets, so an odd size has a pad byte it doesn't count: a 5-byte
        // chunk at 12 puts the next at 26.
        at += 8 + size + (size & 1);
    }
    throw fail("no data chunk");
}

// The first channel sets the frame count, so the others must be at least as long.
std::vector<int16_t> ToPcm16(const std::vector<const std::vector<float>*>& channels)
{
    size_t frames = channels.empty() ? 0 : channels[0]->size();
    std::vector<int16_t> out;
    out.reserve(frames * channels.size());
    for (size_t i = 0; i < frames; ++i)
        for (const auto* channel : channels) {
            // 0.5 gives 16383.5 and rounds to 16384; 1.3 gives 42597 and is held at 32767 instead
            // of wrapping negative.
            double v = std::round(double((*channel)[i]) * 32767.0);
            out.push_back(int16_t(std::clamp(v, -32768.0, 32767.0)));
        }
    return out;
}

} // namespace sounds
