#include "content/world/EarthTerrain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/world/AirportLocations.h"
#include "content/world/MercatorMap.h"
#include "engine/scene/Resources.h"

namespace vt {
namespace {

namespace Map = MercatorMap;

// Near detail: fractal gradient noise. The coarsest octave has this many lattice cells across
// the map (about 4,400 units a cell); each further octave halves the cell. Cell counts divide the
// map exactly, so the noise repeats with the map.
constexpr uint32_t NoiseBaseCells = 256;
constexpr int NoiseOctaves = 8;
// Amplitude of each octave relative to the one before: above a half, so that hills a few
// hundred units across still show beside the big ones.
constexpr double NoisePersistence = 0.58;
// Noise amplitude, units: on low land, and added in high mountains (full at MountainUnits).
constexpr double PlainsNoise = 22.0;
constexpr double MountainNoise = 180.0;
constexpr double MountainUnits = 600.0;
// On low land the noise is at most this fraction of the land's height above the sea, so that it
// makes no islands or lakes.
constexpr double CoastNoiseFraction = 0.8;
// Colour: brightness varies by this fraction over fields and woods a few hundred units across,
// and again over patches a few dozen units across.
constexpr uint32_t ColourNoiseCells = 4096;
constexpr uint32_t FineColourNoiseCells = 32768;
constexpr float ColourNoise = 0.16f;
constexpr float FineColourNoise = 0.10f;
// Snow: the snow line in metres by latitude (degrees, either hemisphere), between the rows of
// this table; blended over SnowBlendMetres.
constexpr double SnowLine[][2] = {{0, 5000},  {25, 5200}, {35, 4600}, {46, 2650},
                                  {60, 1700}, {70, 1100}, {80, 200},  {90, 0}};
constexpr double SnowBlendMetres = 350.0;
constexpr Color Snow{0.86f, 0.88f, 0.92f};
// Bare rock and scree take over from the picture's colour in the RockBandMetres below the snow
// line, up to RockShare of it.
constexpr Color Rock{0.16f, 0.14f, 0.12f};
constexpr double RockBandMetres = 1400.0;
constexpr float RockShare = 0.55f;
// Width over which a clearing's ceiling turns from its gentle slope to its steep one, units.
constexpr double SteepEase = 2000.0;
// Buckets of the clearing index along each side of the map.
constexpr int ClearingBuckets = 60;

double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Sixteen unit gradients round the circle.
const std::array<Vec2, 16>& Gradients()
{
    static const std::array<Vec2, 16> table = [] {
        std::array<Vec2, 16> t{};
        for (int k = 0; k < 16; ++k)
            t[k] = {std::cos(k * Mathf::Pi / 8), std::sin(k * Mathf::Pi / 8)};
        return t;
    }();
    return table;
}

// Gradient noise, about -0.7..0.7, on a lattice of `cells` cells per map side (a power of two);
// (u, v) in cells, 0 or more (the callers wrap positions into the map first).
[[gnu::always_inline]] inline double GradientNoise(double u, double v, uint32_t cells, uint32_t seed,
                                                   const std::array<Vec2, 16>& g)
{
    const uint32_t mask = cells - 1;
    const uint64_t iu = uint64_t(u), iv = uint64_t(v);
    const uint32_t i0 = uint32_t(iu) & mask, j0 = uint32_t(iv) & mask;
    const uint32_t i1 = (i0 + 1) & mask, j1 = (j0 + 1) & mask;
    const double du = u - double(iu), dv = v - double(iv);
    auto corner = [&](uint32_t i, uint32_t j, double x, double y) {
        const Vec2& d = g[Hash(i, j, seed) & 15];
        return d.x * x + d.y * y;
    };
    const double n00 = corner(i0, j0, du, dv), n10 = corner(i1, j0, du - 1, dv);
    const double n01 = corner(i0, j1, du, dv - 1), n11 = corner(i1, j1, du - 1, dv - 1);
    const double su = du * du * du * (du * (du * 6 - 15) + 10);
    const double sv = dv * dv * dv * (dv * (dv * 6 - 15) + 10);
    const double a = n00 + (n10 - n00) * su, b = n01 + (n11 - n01) * su;
    return a + (b - a) * sv;
}

// How many octaves to sum for a lattice of the given spacing (0: all): octaves whose cells are
// smaller than the spacing would only alias.
int OctavesFor(double spacing)
{
    int octaves = NoiseOctaves;
    double cell = Map::Size / (NoiseBaseCells << (NoiseOctaves - 1));
    while (octaves > 1 && cell < spacing) {
        --octaves;
        cell *= 2;
    }
    return octaves;
}

// Fractal noise of the ground, about -1..1: smooth hills, turning into sharp ridges as
// `ridged` goes to 1. Dropping fine octaves leaves the coarse ones as they were.
double GroundNoise(double x, double z, double ridged, int octaves)
{
    static const double norm = [] {
        double n = 0, a = 1;
        for (int o = 0; o < NoiseOctaves; ++o, a *= NoisePersistence)
            n += a;
        return n;
    }();
    const auto& g = Gradients();
    double sum = 0, amp = 1;
    uint32_t cells = NoiseBaseCells;
    double u = x * (NoiseBaseCells / Map::Size), v = z * (NoiseBaseCells / Map::Size);
    for (int o = 0; o < octaves; ++o) {
        double n = GradientNoise(u, v, cells, 17 + o, g) * 1.4;
        if (ridged > 0)
            n = n + ((1 - 2 * std::abs(n)) - n) * ridged;
        sum += n * amp;
        amp *= NoisePersistence;
        cells *= 2;
        u *= 2;
        v *= 2;
    }
    return sum / norm;
}

float SrgbToLinear(uint8_t v)
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int k = 0; k < 256; ++k) {
            double c = k / 255.0;
            t[k] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table[v];
}

// Bilinear linear colour of a colour grid at a map position (nodes at i x step).
Color SampleColour(const EarthGrid& grid, double x, double z)
{
    const uint32_t w = grid.width, h = grid.height;
    const double fx = x / Map::Size * w, fz = z / Map::Size * h;
    const double ffx = std::floor(fx), ffz = std::floor(fz);
    uint32_t i0 = uint32_t(int64_t(ffx)) % w, j0 = uint32_t(int64_t(ffz)) % h;
    uint32_t i1 = i0 + 1 == w ? 0 : i0 + 1, j1 = j0 + 1 == h ? 0 : j0 + 1;
    const float tx = float(fx - ffx), tz = float(fz - ffz);
    const uint8_t* p = grid.rgb.data();
    float out[3];
    for (int c = 0; c < 3; ++c) {
        float a = SrgbToLinear(p[(size_t(j0) * w + i0) * 3 + c]);
        float b = SrgbToLinear(p[(size_t(j0) * w + i1) * 3 + c]);
        float d = SrgbToLinear(p[(size_t(j1) * w + i0) * 3 + c]);
        float e = SrgbToLinear(p[(size_t(j1) * w + i1) * 3 + c]);
        float top = a + (b - a) * tx, bottom = d + (e - d) * tx;
        out[c] = top + (bottom - top) * tz;
    }
    return {out[0], out[1], out[2]};
}

// A coordinate brought into 0..map size; a position that is not a number reads as the map's
// origin rather than indexing outside the grids.
double Wrapped(double v)
{
    if (v >= 0 && v < Map::Size)
        return v;
    v = Map::Wrap(v);
    return v >= 0 && v < Map::Size ? v : 0.0;
}

// Shortest signed offset on the repeating map.
double Offset(double from, double to)
{
    double d = to - from;
    if (d > Map::Size / 2)
        d -= Map::Size;
    else if (d < -Map::Size / 2)
        d += Map::Size;
    return d;
}

} // namespace

double EarthClearing::Reach() const
{
    const double pad = padRadius + padBlend;
    const double corridor = std::hypot(corridorLength + corridorBlend, corridorHalfWidth + corridorBlend);
    return std::max(pad, corridor);
}

EarthTerrain::EarthTerrain(EarthGrid relief, EarthGrid land, EarthGrid sea)
    : relief_(std::move(relief)), land_(std::move(land)), sea_(std::move(sea))
{
}

std::shared_ptr<EarthTerrain> EarthTerrain::Load(const std::string& dir, std::string& error)
{
    EarthGrid relief, land, sea;
    if (!ReadEarthGrid(dir + "/relief.bin", EarthGridKind::Relief, relief, error) ||
        !ReadEarthGrid(dir + "/land.bin", EarthGridKind::Colour, land, error) ||
        !ReadEarthGrid(dir + "/sea.bin", EarthGridKind::Colour, sea, error))
        return nullptr;
    return std::make_shared<EarthTerrain>(std::move(relief), std::move(land), std::move(sea));
}

std::shared_ptr<const EarthTerrain> EarthTerrain::LoadCareer(std::string& error)
{
    auto terrain = Load(Resources::DataDir() + "/earth", error);
    if (terrain)
        terrain->SetClearings(terrain->AirportClearings());
    return terrain;
}

void EarthTerrain::SetClearings(std::vector<EarthClearing> clearings)
{
    clearings_ = std::move(clearings);
    reach_.clear();
    for (const auto& c : clearings_)
        reach_.push_back(c.Reach());
    buckets_ = ClearingBuckets;
    bucketSize_ = Map::Size / buckets_;
    bucketClearings_.assign(size_t(buckets_) * buckets_, {});
    for (int k = 0; k < int(clearings_.size()); ++k) {
        const auto& c = clearings_[k];
        const double reach = c.Reach();
        const int i0 = int(std::floor((c.centre.x - reach) / bucketSize_));
        const int i1 = int(std::floor((c.centre.x + reach) / bucketSize_));
        const int j0 = int(std::floor((c.centre.y - reach) / bucketSize_));
        const int j1 = int(std::floor((c.centre.y + reach) / bucketSize_));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const int wi = ((i % buckets_) + buckets_) % buckets_,
                          wj = ((j % buckets_) + buckets_) % buckets_;
                auto& list = bucketClearings_[size_t(wj) * buckets_ + wi];
                if (list.empty() || list.back() != k)
                    list.push_back(k);
            }
    }
}

std::vector<EarthClearing> EarthTerrain::AirportClearings() const
{
    std::vector<EarthClearing> out;
    for (const auto& airport : AirportLocations::All()) {
        EarthClearing c;
        c.airport = int(&airport - AirportLocations::All().data());
        c.centre = AirportLocations::MapPosition(airport);
        c.runway = AirportLocations::RunwayDirection(airport);
        c.padHeight = SuggestPadHeight(c.centre.x, c.centre.y, c.padRadius);
        out.push_back(c);
    }
    return out;
}

const EarthClearing* EarthTerrain::ClearingOf(int airport) const
{
    for (const auto& c : clearings_)
        if (c.airport == airport && airport >= 0)
            return &c;
    return nullptr;
}

double EarthTerrain::ReliefMetres(double x, double z) const
{
    // Catmull-Rom on the 4 x 4 nodes round the point, wrapping on both axes.
    const int w = int(relief_.width), h = int(relief_.height);
    const double fx = Wrapped(x) / Map::Size * w, fz = Wrapped(z) / Map::Size * h;
    const int ix = std::min(int(fx), w - 1), iz = std::min(int(fz), h - 1);
    const double tx = fx - ix, tz = fz - iz;
    int cols[4] = {ix - 1, ix, ix + 1, ix + 2};
    int rows[4] = {iz - 1, iz, iz + 1, iz + 2};
    for (int k = 0; k < 4; ++k) {
        cols[k] = cols[k] < 0 ? cols[k] + w : (cols[k] >= w ? cols[k] - w : cols[k]);
        rows[k] = rows[k] < 0 ? rows[k] + h : (rows[k] >= h ? rows[k] - h : rows[k]);
    }
    auto weights = [](double t, double out[4]) {
        const double t2 = t * t, t3 = t2 * t;
        out[0] = 0.5 * (-t3 + 2 * t2 - t);
        out[1] = 0.5 * (3 * t3 - 5 * t2 + 2);
        out[2] = 0.5 * (-3 * t3 + 4 * t2 + t);
        out[3] = 0.5 * (t3 - t2);
    };
    double wx[4], wz[4];
    weights(tx, wx);
    weights(tz, wz);
    const int16_t* m = relief_.metres.data();
    // Each row along x, then the rows along z, each kept within its two middle nodes: the curve
    // may not overshoot, or it would ring round flat lowland and steep coasts and dip land below
    // the sea. Clamping each pass to its own middle nodes keeps the surface continuous.
    double line[4];
    for (int r = 0; r < 4; ++r) {
        const int16_t* row = m + size_t(rows[r]) * w;
        const double v =
            row[cols[0]] * wx[0] + row[cols[1]] * wx[1] + row[cols[2]] * wx[2] + row[cols[3]] * wx[3];
        line[r] = std::clamp(v, double(std::min(row[cols[1]], row[cols[2]])),
                             double(std::max(row[cols[1]], row[cols[2]])));
    }
    const double v = line[0] * wz[0] + line[1] * wz[1] + line[2] * wz[2] + line[3] * wz[3];
    return std::clamp(v, std::min(line[1], line[2]), std::max(line[1], line[2]));
}

double EarthTerrain::NaturalHeight(double x, double z, double spacing) const
{
    x = Wrapped(x);
    z = Wrapped(z);
    const double metres = ReliefMetres(x, z);
    const double h0 = metres * UnitsPerMetre;
    if (h0 <= 0)
        return SeaLevel + std::max(h0, -MaxSeaDepth);
    const double mountain = std::clamp(h0 / MountainUnits, 0.0, 1.0);
    const double amplitude = std::min(PlainsNoise + MountainNoise * mountain, h0 * CoastNoiseFraction);
    return SeaLevel + h0 + amplitude * GroundNoise(x, z, mountain, OctavesFor(spacing));
}

double EarthTerrain::ApplyClearings(double x, double z, double h) const
{
    if (clearings_.empty())
        return h;
    const int bi = std::min(int(x / bucketSize_), buckets_ - 1),
              bj = std::min(int(z / bucketSize_), buckets_ - 1);
    for (int k : bucketClearings_[size_t(bj) * buckets_ + bi]) {
        const EarthClearing& c = clearings_[k];
        const double dx = Offset(c.centre.x, x), dz = Offset(c.centre.y, z);
        const double reach = reach_[k];
        if (std::abs(dx) > reach || std::abs(dz) > reach)
            continue;
        const double r = std::sqrt(dx * dx + dz * dz);
        // The corridor is a capsule round the runway axis: its distance from the axis's segment.
        const double along = std::abs(dx * c.runway.x + dz * c.runway.y);
        const double across = std::abs(-dx * c.runway.y + dz * c.runway.x);
        const double beyond = std::max(0.0, along - (c.corridorLength - c.corridorHalfWidth));
        const double fromAxis = std::sqrt(beyond * beyond + across * across);
        const double w = 1 - Smooth((fromAxis - c.corridorHalfWidth) / c.corridorBlend);
        if (w > 0) {
            const double out = std::max(0.0, r - c.padRadius);
            // The steeper rise eases in over SteepEase units, so that the ground shows no crease.
            const double past = std::max(0.0, r - c.corridorSteepFrom);
            const double steep = past < SteepEase ? past * past / (2 * SteepEase) : past - SteepEase / 2;
            const double ceiling = c.padHeight + c.corridorSlope * out + c.corridorSteepSlope * steep;
            if (h > ceiling)
                h -= w * (h - ceiling);
        }
        const double pad = 1 - Smooth((r - c.padRadius) / c.padBlend);
        h += (c.padHeight - h) * pad;
    }
    return h;
}

double EarthTerrain::Height(double x, double z, double spacing) const
{
    x = Wrapped(x);
    z = Wrapped(z);
    return ApplyClearings(x, z, NaturalHeight(x, z, spacing));
}

double EarthTerrain::SurfaceHeight(double x, double z) const
{
    return std::max(Height(x, z), SeaLevel);
}

Vec3 EarthTerrain::Normal(double x, double z, double step) const
{
    const double hx = Height(x + step, z) - Height(x - step, z);
    const double hz = Height(x, z + step) - Height(x, z - step);
    return glm::normalize(Vec3(-hx, 2 * step, -hz));
}

void EarthTerrain::Heights(double x0, double z0, double step, int nx, int nz, double* out) const
{
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
            *out++ = Height(x0 + i * step, z0 + j * step, step);
}

Color EarthTerrain::Colour(double x, double z) const
{
    return ColourAt(x, z, Height(x, z));
}

Color EarthTerrain::ColourAt(double x, double z, double height) const
{
    x = Wrapped(x);
    z = Wrapped(z);
    if (height < SeaLevel)
        return SampleColour(sea_, x, z);
    Color c = SampleColour(land_, x, z);
    const float jitter = 1.0f + ColourNoise * float(GradientNoise(x / Map::Size * ColourNoiseCells,
                                                                  z / Map::Size * ColourNoiseCells,
                                                                  ColourNoiseCells, 5, Gradients()) *
                                                    1.4);
    c = c * jitter;
    const double latitude = std::abs(Map::LatitudeOfZ(z));
    double snowLine = 0;
    for (size_t k = 1; k < std::size(SnowLine); ++k)
        if (latitude <= SnowLine[k][0]) {
            const double t = (latitude - SnowLine[k - 1][0]) / (SnowLine[k][0] - SnowLine[k - 1][0]);
            snowLine = SnowLine[k - 1][1] + (SnowLine[k][1] - SnowLine[k - 1][1]) * t;
            break;
        }
    const double metres = (height - SeaLevel) / UnitsPerMetre;
    const float rock = RockShare * float(Smooth((metres - snowLine + RockBandMetres) / RockBandMetres));
    c = Color::Lerp(c, Rock * jitter, rock);
    const float snow = float(Smooth((metres - snowLine + SnowBlendMetres) / (2 * SnowBlendMetres)));
    c = Color::Lerp(c, Snow, snow);
    c.a = 1;
    return c;
}

double EarthTerrain::SuggestPadHeight(double x, double z, double radius) const
{
    double sum = std::max(NaturalHeight(x, z), SeaLevel);
    int count = 1;
    for (double ring : {0.5, 1.0})
        for (int k = 0; k < 8; ++k) {
            const double a = k * Mathf::Pi / 4;
            sum += std::max(NaturalHeight(x + std::cos(a) * radius * ring, z + std::sin(a) * radius * ring),
                            SeaLevel);
            ++count;
        }
    return std::max(sum / count, SeaLevel + MinPadAboveSea);
}

} // namespace vt
