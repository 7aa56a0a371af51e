#pragma once
// The career world's ground: one height function and one colour function over the whole map,
// from the baked relief and colour grids, with fractal noise for the near detail and flattened
// land round the airports. Positions are absolute map positions (x, z): tile step x tile index +
// position within the tile, which is the tile holder's local frame when its origin tile is
// (0, 0); for another origin tile add origin tile x tile step. Both functions repeat with the
// map (15 tiles) on x and z, as the tile streamer repeats the grid, so tiles meet without cracks,
// also across the wrap. Heights are tile-holder local y: the sea lies at 370.4, land stands at a
// third of its real height in metres (a 3,000 m mountain about 1,000 units above the sea).
//
// A terrain is immutable once its clearings are set, so any number of threads may sample it.
#include <memory>
#include <string>
#include <vector>

#include "content/world/EarthGridFile.h"
#include "engine/math/Math.h"

namespace vt {

/// Flat ground and clear air round an airport: a pad at one height, and above the runway's
/// extended centre line a corridor in which the land may rise no higher than a gentle slope from
/// the pad, so that the approach, the go-round and the skip-ahead point stay clear.
struct EarthClearing {
    int airport = -1;        // the airport enumeration's value, or -1 for another place
    Vec2 centre;             // map x, z
    Vec2 runway{1, 0};       // unit direction of the runway on the map (x, z)
    double padHeight = 0;    // tile-holder local y of the pad
    double padRadius = 1600; // flat within this distance, units
    double padBlend = 2400;  // then eases back to the land over this width
    // The corridor is a capsule: within corridorHalfWidth of the runway axis, out to
    // corridorLength from the centre along it, both ways; the ceiling lets go over corridorBlend.
    double corridorLength = 9000;
    double corridorHalfWidth = 5500;
    double corridorBlend = 2500;
    // The ceiling rises by corridorSlope a unit of distance from the pad's edge, and by
    // corridorSteepSlope more beyond corridorSteepFrom from the centre: at the skip-ahead point,
    // 8,110 units out, it lies some 130 units above the pad, well below the point's 400.
    double corridorSlope = 0.02;
    double corridorSteepFrom = 8600;
    double corridorSteepSlope = 0.15;

    /// How far from the centre the clearing changes anything.
    double Reach() const;
};

class EarthTerrain {
public:
    /// Tile-holder local height of the sea.
    static constexpr double SeaLevel = 370.4;
    /// Scene units of height per metre of real relief.
    static constexpr double UnitsPerMetre = 1.0 / 3.0;
    /// The sea floor is drawn no deeper than this below the sea (it is hidden by the water).
    static constexpr double MaxSeaDepth = 200.0;
    /// A pad is never lower than this above the sea.
    static constexpr double MinPadAboveSea = 6.0;

    /// Reads relief.bin, land.bin and sea.bin from a folder (normally the data folder's
    /// "earth"). Null with one line in `error` when a file is missing or damaged.
    static std::shared_ptr<EarthTerrain> Load(const std::string& dir, std::string& error);
    /// The terrain of the data folder with a clearing at every career airport; null with
    /// `error` set when the baked files cannot be read.
    static std::shared_ptr<const EarthTerrain> LoadCareer(std::string& error);

    EarthTerrain(EarthGrid relief, EarthGrid land, EarthGrid sea);

    /// Replaces the clearings. Call before the terrain is shared between threads.
    void SetClearings(std::vector<EarthClearing> clearings);
    const std::vector<EarthClearing>& Clearings() const { return clearings_; }
    /// A clearing for every airport of the career, each pad at SuggestPadHeight.
    std::vector<EarthClearing> AirportClearings() const;
    /// The clearing of an airport (its enumeration value), or null: its padHeight is the y at
    /// which the airport's ground is laid under the tile holder.
    const EarthClearing* ClearingOf(int airport) const;

    /// Ground height, tile-holder local y (below SeaLevel under the sea). With a spacing > 0
    /// the noise leaves out detail finer than that many units (for a coarse mesh, which could not
    /// show it and is quicker to sample); 0 gives every detail.
    double Height(double x, double z, double spacing = 0) const;
    /// The height of what is hit from above: the ground or the sea, whichever is higher.
    double SurfaceHeight(double x, double z) const;
    /// Upward unit normal of the ground, from heights `step` units apart.
    Vec3 Normal(double x, double z, double step = 8.0) const;
    /// Heights of an nx x nz lattice from (x0, z0) with the given spacing, row by row along x:
    /// the samples of a terrain chunk's mesh or collider. Detail finer than the spacing is left
    /// out, as with Height(x, z, step); a mesh and a collider of the same lattice agree exactly.
    void Heights(double x0, double z0, double step, int nx, int nz, double* out) const;

    /// Linear colour of the ground (or of the sea, where the ground lies below it).
    Color Colour(double x, double z) const;
    /// The same for a known height, to save sampling twice when both are wanted.
    Color ColourAt(double x, double z, double height) const;

    /// The baked relief in metres, smoothly interpolated, without noise or clearings.
    double ReliefMetres(double x, double z) const;
    /// The ground before the airports are cut in: relief plus noise.
    double NaturalHeight(double x, double z, double spacing = 0) const;
    /// A pad height for a clearing at (x, z): the mean surface over the pad, at least
    /// MinPadAboveSea over the sea.
    double SuggestPadHeight(double x, double z, double radius) const;

private:
    double ApplyClearings(double x, double z, double h) const;

    EarthGrid relief_, land_, sea_;
    std::vector<EarthClearing> clearings_;
    std::vector<double> reach_; // EarthClearing::Reach of each
    // Clearings by bucket: a square grid over the map, each cell listing the clearings that
    // reach into it.
    int buckets_ = 0;
    double bucketSize_ = 0;
    std::vector<std::vector<int>> bucketClearings_;
};

} // namespace vt
