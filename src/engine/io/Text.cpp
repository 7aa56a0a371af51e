/*
 * Converts text between UTF-8 and UTF-16LE bytes, and bytes to and from Base64. The functions
 * share no state and can be called in any order. The two encoding directions accept any input,
 * while Utf16LEToUtf8 and Base64Decode check theirs and return nothing on failure, writing a
 * reason if the caller passed `error`. kAlphabet and Sextet are the two directions of one mapping,
 * so they must change together.
 */
#include "engine/io/Text.h"

#include <utf8.h>

namespace vt::Text {

Bytes Utf8ToUtf16LE(std::string_view utf8)
{
    std::string valid;
    // utf8to16 throws on malformed input, so bad sequences have to be replaced before it runs.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid), 0xFFFD);
    std::u16string units;
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    Bytes out;
    out.reserve(units.size() * 2);
    // U+1F600 becomes the units D83D DE00 and leaves here as the bytes 3D D8 00 DE.
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::optional<std::string> Utf16LEToUtf8(const Bytes& bytes, std::string* error)
{
    if (bytes.size() % 2 != 0) {
        if (error)
            *error = "odd number of bytes (" + std::to_string(bytes.size()) + ") for UTF-16 text";
        return std::nullopt;
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // The even size checked above is what keeps bytes[i + 1] in range.
    for (size_t i = 0; i < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    std::string out;
    try {
        utf8::utf16to8(units.begin(), units.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        if (error)
            *error = "unpaired surrogate in UTF-16 text";
        return std::nullopt;
    }
    return out;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Packs up to three bytes into the top of a 24-bit group and cuts it into four sextets, with '='
// for those that hold no input. The single byte 4D gives 4D0000, sextets 19 and 16, so "TQ==".
template <class It> std::string Encode(It data, size_t size)
{
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Plain char may be signed; without the cast a byte of 80 or more would smear ones over
        // the higher bits.
        uint32_t n = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < size)
            n |= static_cast<uint8_t>(data[i + 1]) << 8;
        if (i + 2 < size)
            n |= static_cast<uint8_t>(data[i + 2]);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? kAlphabet[n & 63] : '=');
    }
    return out;
}
} // namespace

std::string Base64Encode(const Bytes& bytes)
{
    return Encode(bytes.data(), bytes.size());
}

std::string Base64Encode(std::string_view bytes)
{
    return Encode(bytes.data(), bytes.size());
}

// Reverses Encode four characters at a time. Empty text gives an empty vector, not a failure;
// whitespace and line breaks are rejected.
std::optional<Bytes> Base64Decode(std::string_view text, std::string* error)
{
    auto fail = [&](const char* why) -> std::optional<Bytes> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.size() % 4 != 0)
        return fail("Base64 length is not a multiple of 4");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the final group. Any other '=' falls
            // through to Sextet, which returns -1 for it.
            if (c == '=' && last && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            int v = Sextet(c);
            // The pad test rejects a letter after padding, as in "TQ=A".
            if (v < 0 || pad > 0)
                return fail("not Base64 text");
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2)
            out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1)
            out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

} // namespace vt::Text
