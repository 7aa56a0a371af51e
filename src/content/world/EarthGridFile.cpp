/*
 * Writes an EarthGrid to disk and reads it back. Both directions share the same helpers: the kind
 * picks the magic and the channel count, the Put and Get pairs move header fields byte by byte,
 * and one checksum ties the header to the samples. The samples are copied in bulk as they lie in
 * memory, so both functions refuse to run on a big-endian machine. Reading checks the header
 * before it sizes a buffer, and the samples before it reports success.
 */
#include "content/world/EarthGridFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace vt {
namespace {

// Eight bytes that name the kind of grid at the head of a file.
constexpr char ReliefMagic[8] = {'V', 'T', 'R', 'E', 'L', 'I', 'E', 'F'};
// Both magics fill their eight bytes with no closing zero, so they are copied and compared by
// length, not as strings.
constexpr char ColourMagic[8] = {'V', 'T', 'C', 'O', 'L', 'O', 'U', 'R'};
// No grid side is larger than this: keeps a damaged size field from asking for gigabytes.
constexpr uint32_t MaxSide = 16384;

const char* MagicOf(EarthGridKind kind)
{
    return kind == EarthGridKind::Relief ? ReliefMagic : ColourMagic;
}

uint32_t ChannelsOf(EarthGridKind kind)
{
    return kind == EarthGridKind::Relief ? 1 : 3;
}

void Put32(uint8_t* p, uint32_t v)
{
    // Lowest byte first: 258 (0x102) is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const uint8_t* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

uint64_t Get64(const uint8_t* p)
{
    uint64_t v = 0;
    // Each byte is widened before the shift; as a plain int it could not be shifted by 32 or more.
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// unique_ptr skips the closer for a null pointer, so a failed fopen needs no special case and each
// early return closes the file.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool LittleEndian()
{
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

} // namespace

size_t EarthGrid::PayloadBytes() const
{
    // Counts bytes, not samples: a 4 x 4 grid gives 32 for relief and 48 for colour.
    return kind == EarthGridKind::Relief ? metres.size() * sizeof(int16_t) : rgb.size();
}

const uint8_t* EarthGrid::Payload() const
{
    return kind == EarthGridKind::Relief ? reinterpret_cast<const uint8_t*>(metres.data()) : rgb.data();
}

uint64_t EarthGridChecksum(const uint8_t* data, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        // The product wraps at 64 bits by design, and the order matters: xor first, then multiply.
        hash *= 1099511628211ull;
    }
    return hash;
}

bool WriteEarthGrid(const std::string& path, const EarthGrid& grid, std::string& error)
{
    if (!LittleEndian()) {
        error = "earth grids are written on little-endian machines only";
        return false;
    }
    const size_t expected = size_t(grid.width) * grid.height * ChannelsOf(grid.kind) *
                            (grid.kind == EarthGridKind::Relief ? 2 : 1);
    // Checked before the file is opened, because "wb" empties a file that is already there.
    if (grid.PayloadBytes() != expected) {
        error = path + ": payload does not match the grid size";
        return false;
    }
    uint8_t header[EarthGrid::HeaderBytes] = {};
    std::memcpy(header, MagicOf(grid.kind), 8);
    // Offsets: magic 0, version 8, width 12, height 16, channels 20, checksum 24 to 31.
    // ReadEarthGrid uses the same numbers, so change both together.
    Put32(header + 8, EarthGrid::Version);
    Put32(header + 12, grid.width);
    Put32(header + 16, grid.height);
    Put32(header + 20, ChannelsOf(grid.kind));
    Put64(header + 24, EarthGridChecksum(grid.Payload(), grid.PayloadBytes()));
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = path + ": cannot be written";
        return false;
    }
    if (std::fwrite(header, 1, sizeof header, f.get()) != sizeof header ||
        std::fwrite(grid.Payload(), 1, grid.PayloadBytes(), f.get()) != grid.PayloadBytes()) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

bool ReadEarthGrid(const std::string& path, EarthGridKind kind, EarthGrid& grid, std::string& error)
{
    const std::string fault = path + ": ";
    const std::string rebuild = "; rebuild the game data";
    if (!LittleEndian()) {
        error = "earth grids are read on little-endian machines only";
        return false;
    }
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = fault + "missing" + rebuild;
        return false;
    }
    uint8_t header[EarthGrid::HeaderBytes];
    if (std::fread(header, 1, sizeof header, f.get()) != sizeof header) {
        error = fault + "too short for its header" + rebuild;
        return false;
    }
    if (std::memcmp(header, MagicOf(kind), 8) != 0) {
        error = fault + "not an earth " + std::string(kind == EarthGridKind::Relief ? "relief" : "colour") +
                " grid" + rebuild;
        return false;
    }
    const uint32_t version = Get32(header + 8);
    if (version != EarthGrid::Version) {
        error = fault + "version " + std::to_string(version) + ", the game reads version " +
                std::to_string(EarthGrid::Version) + rebuild;
        return false;
    }
    const uint32_t width = Get32(header + 12);
    const uint32_t height = Get32(header + 16);
    const uint32_t channels = Get32(header + 20);
    // The lower limit matters to EarthTerrain, whose relief lookup takes four neighbouring nodes
    // an axis and wraps each index only once. The upper one caps the buffer at 16384 x 16384 x 3,
    // about 805 million bytes.
    if (width < 4 || height < 4 || width > MaxSide || height > MaxSide || channels != ChannelsOf(kind)) {
        error = fault + "impossible size " + std::to_string(width) + " x " + std::to_string(height) + " x " +
                std::to_string(channels) + rebuild;
        return false;
    }
    // Faults found above leave the caller's grid as it was; those found below hand it back empty.
    // The reset also drops samples of the other kind.
    grid = EarthGrid{};
    grid.kind = kind;
    grid.width = width;
    grid.height = height;
    const size_t count = size_t(width) * height * channels;
    uint8_t* data = nullptr;
    if (kind == EarthGridKind::Relief) {
        grid.metres.resize(count);
        data = reinterpret_cast<uint8_t*>(grid.metres.data());
    } else {
        grid.rgb.resize(count);
        data = grid.rgb.data();
    }
    // Relies on the kind and the resize above, since PayloadBytes measures the vector that the
    // kind selects.
    const size_t bytes = grid.PayloadBytes();
    if (std::fread(data, 1, bytes, f.get()) != bytes) {
        error = fault + "truncated: fewer samples than its header says" + rebuild;
        grid = EarthGrid{};
        return false;
    }
    uint8_t extra = 0;
    // One more byte must fail to read, or the file and its header disagree on the size.
    if (std::fread(&extra, 1, 1, f.get()) != 0) {
        error = fault + "longer than its header says" + rebuild;
        grid = EarthGrid{};
        return false;
    }
    const uint64_t stored = Get64(header + 24);
    // Covers the samples only; the header's own fields rest on the checks above.
    const uint64_t actual = EarthGridChecksum(data, bytes);
    if (stored != actual) {
        char line[160];
        std::snprintf(line, sizeof line, "corrupt: checksum %016llx, header says %016llx",
                      static_cast<unsigned long long>(actual), static_cast<unsigned long long>(stored));
        error = fault + line + rebuild;
        grid = EarthGrid{};
        return false;
    }
    return true;
}

} // namespace vt
