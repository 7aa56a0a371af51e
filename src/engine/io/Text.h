#pragma once
// Text and byte conversions: UTF-8 to UTF-16LE code units and back (two bytes a unit, low byte
// first, no byte-order mark), and Base64 (standard alphabet, padded).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::Text {

using Bytes = std::vector<uint8_t>;

/// UTF-16LE bytes of a UTF-8 text; invalid UTF-8 sequences become U+FFFD.
Bytes Utf8ToUtf16LE(std::string_view utf8);
/// The UTF-8 text of UTF-16LE bytes; nothing, with `error` set, for an odd byte count or an
/// unpaired surrogate.
std::optional<std::string> Utf16LEToUtf8(const Bytes& bytes, std::string* error = nullptr);

std::string Base64Encode(const Bytes& bytes);
std::string Base64Encode(std::string_view bytes);
/// Nothing, with `error` set, when the text is not Base64 (bad character, bad length or padding).
std::optional<Bytes> Base64Decode(std::string_view text, std::string* error = nullptr);

} // namespace vt::Text
