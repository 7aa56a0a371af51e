/*
 * Loads a whole netCDF classic file into memory, parses its big-endian header into a list of
 * variables, and decodes a chosen variable to doubles on request. Open has to succeed first, since
 * it fills the bytes and the list that Find and Read draw on. The header has no index, so it is
 * walked strictly in order and even unwanted fields must be consumed to reach the next one. Errors
 * met on the way are thrown and become a message with a false result in Open.
 */
#include "NetCdfFile.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vt::earth {
namespace {

constexpr uint32_t TagDimension = 0x0A;
constexpr uint32_t TagVariable = 0x0B;
constexpr uint32_t TagAttribute = 0x0C;

// Bytes per value for a type code. 0 marks an unknown code, which Read refuses.
size_t TypeSize(uint32_t type)
{
    switch (type) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5: return 4;
    case 6: return 8;
    default: return 0;
    }
}

// A big-endian cursor over the header; throws on running off the end, caught in Open.
struct Cursor {
    const std::vector<uint8_t>& b;
    size_t at = 0;
    void Need(size_t n) const
    {
        if (at + n > b.size())
            throw std::runtime_error("header runs past the end of the file");
    }
    uint32_t U32()
    {
        Need(4);
        uint32_t v =
            (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
        at += 4;
        return v;
    }
    uint64_t U64()
    {
        // The high half is read in its own statement because the order of two U32 calls within one
        // expression is not fixed.
        uint64_t hi = U32();
        return (hi << 32) | U32();
    }
    std::string Name()
    {
        uint32_t n = U32();
        Need(n);
        std::string s(reinterpret_cast<const char*>(&b[at]), n);
        // Names are padded to a multiple of four bytes: a name of 5 moves the cursor by 8.
        at += (n + 3) & ~3u;
        return s;
    }
};

double Value(const uint8_t* p, uint32_t type)
{
    // Assembles the bytes unsigned; the casts in the cases below restore the sign. FF FE becomes
    // 65534 and then -2 as a short.
    auto u16 = [&] { return uint16_t((p[0] << 8) | p[1]); };
    auto u32 = [&] { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; };
    switch (type) {
    case 1: return static_cast<int8_t>(p[0]);
    case 2: return p[0];
    case 3: return static_cast<int16_t>(u16());
    case 4: return static_cast<int32_t>(u32());
    case 5: {
        uint32_t w = u32();
        float f;
        // Copies the bit pattern, as a cast would convert the number instead.
        std::memcpy(&f, &w, 4);
        return f;
    }
    case 6: {
        uint64_t w = (uint64_t(u32()) << 32);
        const uint8_t* q = p + 4;
        w |= (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | q[3];
        double d;
        std::memcpy(&d, &w, 8);
        return d;
    }
    default: return 0;
    }
}

} // namespace

bool NetCdfFile::Open(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    try {
        Cursor c{bytes_};
        c.Need(4);
        if (std::memcmp(bytes_.data(), "CDF", 3) != 0 || (bytes_[3] != 1 && bytes_[3] != 2))
            throw std::runtime_error("not a netCDF classic file");
        // The fourth byte gives the format: 1 stores a variable's offset in 32 bits, 2 in 64.
        const bool wideOffsets = bytes_[3] == 2;
        c.at = 4;
        c.U32(); // record count
        std::vector<uint32_t> dimLengths;
        uint32_t tag = c.U32();
        uint32_t count = c.U32();
        // An absent list still takes up its tag and count, both zero, so the two words are read
        // before the tag is tested.
        if (tag == TagDimension)
            for (uint32_t i = 0; i < count; ++i) {
                c.Name();
                // Kept in file order because variables refer to dimensions by index.
                dimLengths.push_back(c.U32());
            }
        // Moves past one attribute list. Given a map, it also records the first value of each
        // numeric attribute; text, type 2, is passed over.
        auto skipAttributes = [&](std::map<std::string, double>* numbers) {
            uint32_t t = c.U32();
            uint32_t n = c.U32();
            if (t != TagAttribute)
                return;
            for (uint32_t i = 0; i < n; ++i) {
                std::string name = c.Name();
                uint32_t type = c.U32();
                uint32_t values = c.U32();
                size_t bytes = values * TypeSize(type);
                c.Need(bytes);
                if (numbers && type != 2 && values > 0 && TypeSize(type) > 0)
                    (*numbers)[name] = Value(&bytes_[c.at], type);
                // Values are padded to four bytes like names, so three shorts take 6 bytes but
                // advance the cursor by 8.
                c.at += (bytes + 3) & ~size_t(3);
            }
        };
        // The file's own attributes come before the variables and are not kept.
        skipAttributes(nullptr);
        tag = c.U32();
        count = c.U32();
        if (tag == TagVariable)
            for (uint32_t i = 0; i < count; ++i) {
                Variable v;
                v.name = c.Name();
                uint32_t dims = c.U32();
                for (uint32_t d = 0; d < dims; ++d) {
                    uint32_t id = c.U32();
                    if (id >= dimLengths.size())
                        throw std::runtime_error("variable " + v.name + " names a missing dimension");
                    v.dimensions.push_back(dimLengths[id]);
                }
                skipAttributes(&v.numbers);
                v.type = c.U32();
                c.U32(); // vsize
                v.begin = wideOffsets ? c.U64() : c.U32();
                variables_.push_back(std::move(v));
            }
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

// The pointer leads into the variable list and holds only while that list is unchanged; null when
// no name matches.
const NetCdfFile::Variable* NetCdfFile::Find(const std::string& name) const
{
    for (const auto& v : variables_)
        if (v.name == name)
            return &v;
    return nullptr;
}

bool NetCdfFile::Read(const Variable& v, std::vector<double>& out, std::string& error) const
{
    // Starting at 1 gives a variable without dimensions its single value. A dimension of length 0
    // gives an empty result.
    size_t count = 1;
    for (uint32_t d : v.dimensions)
        count *= d;
    const size_t size = TypeSize(v.type);
    // Checks the whole block at once, so the loop below needs no test per value: 10 shorts need 20
    // bytes from begin.
    if (size == 0 || v.begin + count * size > bytes_.size()) {
        error = "variable " + v.name + " lies outside the file";
        return false;
    }
    out.resize(count);
    const uint8_t* p = bytes_.data() + v.begin;
    for (size_t i = 0; i < count; ++i)
        out[i] = Value(p + i * size, v.type);
    return true;
}

} // namespace vt::earth
