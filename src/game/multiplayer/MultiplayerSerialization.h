#pragma once
// The race's payload encoding: a record's JSON (as in the save files), as UTF-16LE code units
// (two bytes a character, no byte-order mark), in standard padded Base64. The only payload is
// a MyPlane, in each player's "Plane" property.
#include <optional>
#include <string>

#include "engine/io/Record.h"
#include "engine/io/Text.h"
#include "game/core/SavedRecords.h"

namespace vt::MultiplayerSerialization {

template <Record T> std::string Serialize(const T& dataToSave)
{
    return Text::Base64Encode(Text::Utf8ToUtf16LE(ToJsonText(dataToSave)));
}

/// Nothing when the text is not Base64 of UTF-16LE of a JSON object; a record read from it
/// keeps its defaults where a field is missing or wrong (Record.h).
template <Record T> std::optional<T> Deserialize(const std::string& serializedData)
{
    auto bytes = Text::Base64Decode(serializedData);
    if (!bytes)
        return std::nullopt;
    auto json = Text::Utf16LEToUtf8(*bytes);
    if (!json)
        return std::nullopt;
    T record{};
    if (!FromJsonText(*json, record))
        return std::nullopt;
    return record;
}

/// Another player's aircraft from its "Plane" payload: the default aircraft, unpainted, when
/// the payload cannot be read, so a bad payload never stops the race.
MyPlane PlaneOf(const std::string& serializedData);

} // namespace vt::MultiplayerSerialization
