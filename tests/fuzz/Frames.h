#pragma once
// A fuzz input as a run of messages: each frame is a selector byte (which connection, or what to
// do), a 16-bit little-endian length and that many bytes; the last frame may be cut short.
// The seed maker writes real messages in the same form.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt::fuzz {

struct Frame {
    uint8_t selector = 0;
    std::vector<uint8_t> bytes;
};

inline std::vector<Frame> SplitFrames(const uint8_t* data, size_t size, size_t maxFrames = 256)
{
    std::vector<Frame> frames;
    size_t at = 0;
    while (at + 3 <= size && frames.size() < maxFrames) {
        Frame f;
        f.selector = data[at];
        size_t length = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        at += 3;
        length = length < size - at ? length : size - at;
        f.bytes.assign(data + at, data + at + length);
        at += length;
        frames.push_back(std::move(f));
    }
    return frames;
}

inline void AppendFrame(std::vector<uint8_t>& out, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    out.push_back(selector);
    out.push_back(uint8_t(bytes.size() & 0xFF));
    out.push_back(uint8_t(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace vt::fuzz
