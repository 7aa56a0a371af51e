#pragma once
// Reading the race's room and player properties, which other players write: a value that is
// missing or of another type counts as not set. Also the colour slots' colours and the names of
// opponents' copies (nickname + "_" + colour slot, split at the last "_").
#include <array>
#include <string>

#include "engine/math/Math.h"
#include "online/MultiplayerClient.h"

namespace vt::RaceProperties {

inline constexpr const char* kPlane = "Plane";
inline constexpr const char* kColor = "Color";
inline constexpr const char* kReady = "Ready";
inline constexpr const char* kWaiting = "Waiting";
inline constexpr const char* kRoomXp = "xp";
inline constexpr const char* kRoomPlane = "plane";
inline constexpr const char* kRoomPlayer = "player";
inline constexpr const char* kRoomVisible = "visible";

/// A flag; false when missing or not a flag.
bool Flag(const protocol::Properties& properties, const std::string& key);
/// A text; empty when missing or not a text.
std::string Text(const protocol::Properties& properties, const std::string& key);
/// A whole number; `fallback` when missing or not a whole number.
int Whole(const protocol::Properties& properties, const std::string& key, int fallback = 0);
/// A player's colour slot, 0 to 5; 0 when missing or out of range.
int ColorSlot(const protocol::Properties& properties);

/// The colours of the six slots, the same on every screen of the race.
const std::array<Color, 6>& SupportedColors();
Color SlotColor(int slot);

/// The name of another player's aircraft copy: nickname + "_" + colour slot.
std::string OpponentName(const std::string& nickname, int slot);
struct NameAndSlot {
    std::string name;
    int slot = 0;
};
/// Splits a copy's name at its last "_"; a slot that does not read is 0.
NameAndSlot SplitOpponentName(const std::string& objectName);

} // namespace vt::RaceProperties
