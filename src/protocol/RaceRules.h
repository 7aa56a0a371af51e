#pragma once
// The race's vocabulary as both ends check it: the networked templates, the remote calls with
// their arguments and who may send them, and the room and player properties with their values.
// What a peer sends is outside input; the server refuses anything else, and a client reading
// another player's values checks them the same way.
#include <array>
#include <string>
#include <string_view>

#include "protocol/Wire.h"

namespace vt::protocol::race {

/// The aircraft, in the order of the game's catalogue (their text is the stem of their
/// resource names).
inline constexpr std::array<const char*, 31> kPlaneNames = {"Ev55",
                                                            "Fokker",
                                                            "Bombardier",
                                                            "Embraer195",
                                                            "AirbusA350",
                                                            "Boeing777",
                                                            "Boeing747",
                                                            "AirbusA380",
                                                            "Concorde",
                                                            "Antonov",
                                                            "GulfstreamG150",
                                                            "Beluga",
                                                            "SpaceShuttleCarrier",
                                                            "AirForceOne",
                                                            "CessnaCitationX",
                                                            "B2Bomber",
                                                            "GrummanX29",
                                                            "WhiteKnight",
                                                            "BlackBird",
                                                            "MIG29",
                                                            "EurofighterTyphoon",
                                                            "F22Raptor",
                                                            "BoeingB52Stratofortress",
                                                            "JunkersJU52",
                                                            "Globemaster3",
                                                            "GrummanC2Greyhound",
                                                            "SupermarineSpitfire",
                                                            "TupolevTU160",
                                                            "B29Superfortress",
                                                            "PiaggioAeroAvanti",
                                                            "Boeing777X"};

inline constexpr int kColorSlots = 6;
inline constexpr const char* kViewHolderTemplate = "Multiplayer/NetworkViewHolder";

bool IsPlaneName(std::string_view name);
/// The view holder, or "Airplanes/Graphics/" + an aircraft + "-Graphics".
bool IsRaceTemplate(std::string_view name);

struct CallRule {
    const char* method;
    int argCount;
    bool textArg; // the one argument is a player name
    bool timeArg; // the one argument is a network time in seconds
    bool masterOnly;
};
/// The rule of a remote call, or nullptr for a call the race does not have.
const CallRule* FindCall(std::string_view method);
/// Empty when the arguments suit the call, else why not.
std::string CheckCallArgs(const CallRule& rule, const std::vector<Value>& args);

/// Empty when the value may be stored under the key, else why not. A nothing value (removal)
/// is allowed for every known key.
std::string CheckPlayerProperty(const std::string& key, const Value& value);
std::string CheckRoomProperty(const std::string& key, const Value& value);
/// The one player property that the master client sets for the others.
inline constexpr const char* kMasterSetsKey = "Color";

} // namespace vt::protocol::race
