/*
 * Reads typed values out of a property map and converts between a slot and its colour, and between
 * a nickname with a slot and an object name. A missing key or a value of another type is an
 * ordinary result here, not an error. A slot outside the colour table becomes 0 wherever one is
 * read, so the result can index the table directly.
 */
#include "game/multiplayer/RaceProperties.h"

#include <charconv>

namespace vt::RaceProperties {

bool Flag(const protocol::Properties& properties, const std::string& key)
{
    auto it = properties.find(key);
    if (it == properties.end())
        return false;
    const bool* b = std::get_if<bool>(&it->second);
    return b && *b;
}

std::string Text(const protocol::Properties& properties, const std::string& key)
{
    auto it = properties.find(key);
    if (it == properties.end())
        return {};
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
}

int Whole(const protocol::Properties& properties, const std::string& key, int fallback)
{
    auto it = properties.find(key);
    if (it == properties.end())
        return fallback;
    const int32_t* i = std::get_if<int32_t>(&it->second);
    // A number held as any type but int32_t gives the fallback; nothing is converted.
    return i ? *i : fallback;
}

int ColorSlot(const protocol::Properties& properties)
{
    int slot = Whole(properties, kColor, 0);
    return slot >= 0 && slot < int(SupportedColors().size()) ? slot : 0;
}

const std::array<Color, 6>& SupportedColors()
{
    // Told apart at a glance, on the radar's dark disc as well as on the bright sky.
    static const std::array<Color, 6> colors = {Color::Hex(0xFF9F1C), Color::Hex(0x4FC3F7),
                                                Color::Hex(0x2FBF71), Color::Hex(0xE5484D),
                                                Color::Hex(0xB57BFF), Color::Hex(0xFFE066)};
    return colors;
}

Color SlotColor(int slot)
{
    const auto& colors = SupportedColors();
    return colors[slot >= 0 && slot < int(colors.size()) ? slot : 0];
}

std::string OpponentName(const std::string& nickname, int slot)
{
    return nickname + "_" + std::to_string(slot);
}

NameAndSlot SplitOpponentName(const std::string& objectName)
{
    NameAndSlot out;
    // Cutting at the last underscore lets nicknames contain underscores: "Red_Fox_3" gives
    // "Red_Fox" and 3.
    auto cut = objectName.rfind('_');
    if (cut == std::string::npos) {
        out.name = objectName;
        return out;
    }
    out.name = objectName.substr(0, cut);
    int slot = 0;
    const char* first = objectName.data() + cut + 1;
    const char* last = objectName.data() + objectName.size();
    auto [end, ec] = std::from_chars(first, last, slot);
    // The whole tail must be a number within the table. "Ace_2x", "Ace_9" and "Ace_" all give the
    // name "Ace" with slot 0.
    if (ec == std::errc() && end == last && slot >= 0 && slot < int(SupportedColors().size()))
        out.slot = slot;
    return out;
}

} // namespace vt::RaceProperties
