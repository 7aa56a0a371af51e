#pragma once
// The map's projection. The career world is 15 x 15 tiles of 74,584.92 units; the map is a
// Mercator projection of the globe onto it, longitude -180 at x = 0 growing eastwards, the equator
// at z = 7 tiles, north towards +z:
//   x = (longitude + 180) / 360 x W,   z = 7 tiles + W / 2pi x ln tan(45 deg + latitude / 2),
// W = 15 tiles. The map therefore spans latitudes of about -83.9 (z = 0) to +86.0 (z = W).
// Positions here are absolute map positions: tile step x tile index + position within the tile.
// Header only and free of game headers, so the baker shares it.
#include <cmath>

namespace vt::MercatorMap {

constexpr double Pi = 3.14159265358979323846;
/// Size of one map tile, scene units, on x and z.
constexpr double TileSize = 74584.92;
/// Tiles along each axis.
constexpr int Tiles = 15;
/// The map's extent on x and on z, scene units.
constexpr double Size = TileSize * Tiles;
/// The z of the equator.
constexpr double EquatorZ = 7 * TileSize;
/// Units of z per unit of the Mercator ordinate ln tan(45 deg + latitude / 2).
constexpr double Radius = Size / (2 * Pi);

inline double XOfLongitude(double longitudeDeg)
{
    return (longitudeDeg + 180.0) / 360.0 * Size;
}

inline double ZOfLatitude(double latitudeDeg)
{
    return EquatorZ + Radius * std::log(std::tan(Pi / 4 + latitudeDeg * Pi / 360.0));
}

/// Longitude of a map x, degrees; x outside the map gives a longitude outside -180..180.
inline double LongitudeOfX(double x)
{
    return x / Size * 360.0 - 180.0;
}

inline double LatitudeOfZ(double z)
{
    return (2.0 * std::atan(std::exp((z - EquatorZ) / Radius)) - Pi / 2) * 180.0 / Pi;
}

/// Map units per real metre along the ground at a latitude (the projection stretches east-west
/// and north-south alike by 1 / cos latitude). The equator's circumference is 40,075 km.
inline double UnitsPerMetre(double latitudeDeg)
{
    return Size / (40075016.7 * std::cos(latitudeDeg * Pi / 180.0));
}

/// A coordinate brought into 0..Size (the map repeats with that period on both axes).
inline double Wrap(double v)
{
    double w = std::fmod(v, Size);
    return w < 0 ? w + Size : w;
}

/// The tile that holds an absolute coordinate, unwrapped (negative left of the map's origin).
inline int TileOf(double v)
{
    return static_cast<int>(std::floor(v / TileSize));
}

} // namespace vt::MercatorMap
