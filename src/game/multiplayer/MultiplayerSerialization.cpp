/*
 * Decodes another player's aircraft payload and falls back to a default record when decoding
 * fails.
 */
#include "game/multiplayer/MultiplayerSerialization.h"

namespace vt::MultiplayerSerialization {

MyPlane PlaneOf(const std::string& serializedData)
{
    return Deserialize<MyPlane>(serializedData).value_or(MyPlane{});
}

} // namespace vt::MultiplayerSerialization
