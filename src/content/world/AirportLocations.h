#pragma once
// Where the career's 51 airports are on the globe and on the map. One row per airport, in the
// order and with the names of the airport enumeration, so that row k is airport k.
#include <span>
#include <string_view>

#include "engine/math/Math.h"

namespace vt {

/// One real airport: its place on the globe and the direction of its main runway.
struct AirportLocation {
    std::string_view name;  // the airport enumeration's text
    std::string_view field; // the real airfield, for the reader of this table
    double latitude;        // degrees, north positive
    double longitude;       // degrees, east positive
    double runwayHeading;   // true heading of the main runway, degrees clockwise from north (map +z)
};

namespace AirportLocations {

constexpr int Count = 51;

/// All airports, row k being airport k of the enumeration.
std::span<const AirportLocation> All();
/// The row of the airport with that enumeration text, or null.
const AirportLocation* Find(std::string_view name);

/// Absolute map position (x, z) of the airport, 0..map size on both axes.
Vec2 MapPosition(const AirportLocation& airport);
/// The map tile that holds the airport, 0..14 on both axes.
int TileI(const AirportLocation& airport);
int TileJ(const AirportLocation& airport);
/// Position within its tile (x, z), 0..tile size.
Vec2 LocalPosition(const AirportLocation& airport);
/// The runway's direction on the map, a unit vector (x, z).
Vec2 RunwayDirection(const AirportLocation& airport);
/// The airport object's rotation about y, degrees, that lays its local +x along the runway.
double AirportRotation(const AirportLocation& airport);

} // namespace AirportLocations
} // namespace vt
