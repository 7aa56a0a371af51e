#pragma once
// The map grid: 15 x 15 tile templates that the streamer repeats in both directions.
namespace vt::MapGrid {

constexpr double iMapStep = 74584.92; // tile size along x, scene units
constexpr double jMapStep = 74584.92; // tile size along z
constexpr int iMapLength = 15;
constexpr int jMapLength = 15;

/// A tile index wrapped into 0..length-1 (-1 gives 14, 15 gives 0).
constexpr int Wrap(int index, int length)
{
    int r = index % length;
    return r < 0 ? r + length : r;
}

} // namespace vt::MapGrid
