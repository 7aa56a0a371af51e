#pragma once
#include <string>

namespace vt::drive {

class Driver;

/// `await FILE [SECONDS]`: the game runs until the file exists, so that several games keep step
/// with the test that watches them all. `until-text SECONDS TEXT`: it runs until a visible label
/// contains the text (what other games send takes a while).
void RegisterRoomCommands();
/// The race as this game sees it, one line of JSON: the room, its players with their colour
/// slots and flags, and the aircraft models shown for the others with their paint.
std::string RoomJson(Driver& driver);

} // namespace vt::drive
