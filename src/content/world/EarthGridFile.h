#pragma once
// The baked Earth grids on disk: a 32-byte header (magic, version, size, channels, checksum)
// followed by the samples, row by row from the south edge of the map (z = 0) northwards, each
// row from x = 0 eastwards. Little-endian throughout. Shared by the baker and the game, and kept
// free of every other game header so that the baker builds from this file alone.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

/// What a grid holds: relief in whole metres (int16, one channel) or colour (sRGB bytes, three).
enum class EarthGridKind : uint32_t { Relief = 1, Colour = 2 };

/// One baked grid, read or about to be written.
struct EarthGrid {
    static constexpr uint32_t Version = 1;
    static constexpr size_t HeaderBytes = 32;

    EarthGridKind kind = EarthGridKind::Relief;
    uint32_t width = 0;
    uint32_t height = 0;
    /// Relief: width x height metres. Empty for colour.
    std::vector<int16_t> metres;
    /// Colour: width x height x 3 sRGB bytes. Empty for relief.
    std::vector<uint8_t> rgb;

    size_t PayloadBytes() const;
    const uint8_t* Payload() const;
};

/// FNV-1a, 64 bits, over bytes. Catches a truncated, flipped or swapped payload.
uint64_t EarthGridChecksum(const uint8_t* data, size_t size);

/// Writes the grid; false with a reason in `error` when the file cannot be written.
bool WriteEarthGrid(const std::string& path, const EarthGrid& grid, std::string& error);

/// Reads a grid of the expected kind. On any fault (missing, short, wrong magic or version,
/// impossible size, checksum mismatch) returns false and puts one line naming the file and the
/// fault into `error`.
bool ReadEarthGrid(const std::string& path, EarthGridKind kind, EarthGrid& grid, std::string& error);

} // namespace vt
