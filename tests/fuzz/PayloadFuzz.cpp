// The race's payload decoder on any text: another player's "Plane" property as it arrives. It
// reads an aircraft or nothing, and an aircraft read from it encodes and decodes the same.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/multiplayer/MultiplayerSerialization.h"

using namespace vt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto plane = MultiplayerSerialization::Deserialize<MyPlane>(text);
    MyPlane shown = MultiplayerSerialization::PlaneOf(text);
    if (!plane)
        return 0;
    if (ToJson(shown) != ToJson(*plane))
        std::abort();
    auto again = MultiplayerSerialization::Deserialize<MyPlane>(MultiplayerSerialization::Serialize(*plane));
    if (!again || ToJson(*again) != ToJson(*plane)) {
        std::fprintf(stderr, "a payload read does not encode and read back the same: %s\n",
                     ToJson(*plane).dump().c_str());
        std::abort();
    }
    return 0;
}
