// Bakes the Earth for the career map: relief from the 5-arc-minute world relief data set and
// colour from the satellite picture, both resampled onto the Mercator map grid.
//
//   vantor-earth-bake --relief etopo5.cdf --colour earth.jpg --out DIR
//
// writes DIR/relief.bin (metres, int16), DIR/land.bin (land colour, sRGB) and DIR/sea.bin (sea
// colour, sRGB). Each grid samples the map at nodes i x step, j x step (step = map size / side),
// repeating with the map on both axes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "NetCdfFile.h"
#include "content/world/EarthGridFile.h"
#include "content/world/MercatorMap.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace vt::earth {
namespace {

namespace Map = MercatorMap;

// Grid sides. The relief keeps the data set's 4320 columns, one per 5 arc minutes, so that its
// columns fall on the data set's own; land colour is half that, about the picture's resolution,
// and the sea's colour, which changes slowly, half again.
constexpr uint32_t ReliefSide = 4320;
constexpr uint32_t LandSide = 2160;
constexpr uint32_t SeaSide = 1080;

// The map repeats on z as well, so its south edge (the Antarctic plateau at 83.9 S) meets its
// north edge (the Arctic Ocean at 86 N). Within this band of each edge the relief eases towards a
// shallow polar sea, so that the seam is a gentle slope instead of a cliff.
constexpr double SeamBand = 0.4 * Map::TileSize;
constexpr double SeamMetres = -30.0;

// Hollows below sea level that the ocean does not reach (the Dead Sea's rift, the Qattara
// depression, Death Valley) would be flooded by the sea plane. Those smaller than this many grid
// cells are lifted to a flat lowland; larger ones (the Caspian, a Black Sea cut off by a narrow
// strait) stay water.
constexpr size_t LakeCells = 4000;
constexpr double LiftedHollowMetres = 2.0;

// Much of the data set's land is coarser data repeated in blocks of cells; a light blur over
// everything takes the blocks' steps out (the noise of the game's terrain brings back detail).
constexpr double ReliefBlurSigma = 0.9; // grid cells

// ETOPO5's coasts are blocky: plateaus of 1 to 5 m beside shelves of -1 or -2 m. Relief lower
// than this many metres either side of sea level is blended towards a blurred copy of itself,
// which rounds the coastline's steps and drops specks of land or sea smaller than a cell or two.
constexpr double CoastBandMetres = 80.0;
constexpr double CoastBlurSigma = 1.3; // grid cells

// A land colour texel within this many texels of the sea whose picture colour is water belongs
// to the picture's softer coastline; it takes the nearest true land colour instead.
constexpr int CoastTexels = 12;

struct Relief {
    std::vector<double> lon, lat, metres;
    size_t columns = 0, rows = 0;
    double missing = -1e30;

    double At(size_t col, size_t row) const
    {
        double v = metres[row * columns + col];
        return v == missing || std::isnan(v) ? 0.0 : v;
    }

    // Bilinear, wrapping in longitude. Assumes evenly spaced columns and rows.
    double Sample(double lonDeg, double latDeg) const
    {
        // The columns go once round the globe (the data set's longitude is modulo 360).
        const double dLon = 360.0 / double(columns);
        const double dLat = (lat.back() - lat.front()) / double(rows - 1);
        double fx = (lonDeg - lon.front()) / dLon;
        fx = std::fmod(fx, double(columns));
        if (fx < 0)
            fx += double(columns);
        double fy = std::clamp((latDeg - lat.front()) / dLat, 0.0, double(rows - 1));
        size_t x0 = size_t(fx) % columns, y0 = std::min(size_t(fy), rows - 2);
        size_t x1 = (x0 + 1) % columns, y1 = y0 + 1;
        double tx = fx - std::floor(fx), ty = fy - double(y0);
        double a = At(x0, y0) + (At(x1, y0) - At(x0, y0)) * tx;
        double b = At(x0, y1) + (At(x1, y1) - At(x0, y1)) * tx;
        return a + (b - a) * ty;
    }
};

bool LoadRelief(const std::string& path, Relief& r, std::string& error)
{
    NetCdfFile file;
    if (!file.Open(path, error))
        return false;
    const auto* x = file.Find("ETOPO05_X");
    const auto* y = file.Find("ETOPO05_Y");
    const auto* v = file.Find("ROSE");
    if (!x || !y || !v || v->dimensions.size() != 2) {
        error = path + ": no ETOPO05_X, ETOPO05_Y and two-dimensional ROSE variables";
        return false;
    }
    if (!file.Read(*x, r.lon, error) || !file.Read(*y, r.lat, error) || !file.Read(*v, r.metres, error))
        return false;
    r.rows = v->dimensions[0];
    r.columns = v->dimensions[1];
    if (r.rows != r.lat.size() || r.columns != r.lon.size() || r.rows < 2 || r.columns < 2) {
        error = path + ": ROSE does not span ETOPO05_Y x ETOPO05_X";
        return false;
    }
    if (auto it = v->numbers.find("missing_value"); it != v->numbers.end())
        r.missing = it->second;
    std::printf("relief source: %zu x %zu, longitude %.4f..%.4f, latitude %.4f..%.4f\n", r.columns, r.rows,
                r.lon.front(), r.lon.back(), r.lat.front(), r.lat.back());
    return true;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    // Bilinear in the picture's sRGB values; the picture spans -180..180 east and 90..-90 north.
    void Sample(double lonDeg, double latDeg, double out[3]) const
    {
        double fx = (lonDeg + 180.0) / 360.0 * width - 0.5;
        double fy = std::clamp((90.0 - latDeg) / 180.0 * height - 0.5, 0.0, double(height - 1));
        fx = std::fmod(fx, double(width));
        if (fx < 0)
            fx += width;
        int x0 = int(fx) % width, x1 = (x0 + 1) % width;
        int y0 = std::min(int(fy), height - 2), y1 = y0 + 1;
        double tx = fx - std::floor(fx), ty = fy - y0;
        for (int c = 0; c < 3; ++c) {
            auto p = [&](int x, int y) { return double(rgb[(size_t(y) * width + x) * 3 + c]); };
            double a = p(x0, y0) + (p(x1, y0) - p(x0, y0)) * tx;
            double b = p(x0, y1) + (p(x1, y1) - p(x0, y1)) * tx;
            out[c] = a + (b - a) * ty;
        }
    }
};

bool LoadPicture(const std::string& path, Picture& p, std::string& error)
{
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return false;
    }
    p.rgb.assign(data, data + size_t(p.width) * p.height * 3);
    stbi_image_free(data);
    if (p.width < 2 || p.height < 2) {
        error = path + ": too small";
        return false;
    }
    std::printf("colour source: %d x %d\n", p.width, p.height);
    return true;
}

double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Map position of grid node (i, j) on a grid of the given side, as longitude and latitude.
void NodeLonLat(uint32_t side, uint32_t i, uint32_t j, double& lon, double& lat)
{
    const double step = Map::Size / side;
    lon = Map::LongitudeOfX(i * step);
    lat = Map::LatitudeOfZ(j * step);
}

// Visits the four neighbours of a cell on a grid that wraps on both axes.
template <class F> void ForNeighbours(uint32_t side, size_t cell, F&& f)
{
    const size_t i = cell % side, j = cell / side;
    f(j * side + (i + 1) % side);
    f(j * side + (i + side - 1) % side);
    f(((j + 1) % side) * side + i);
    f(((j + side - 1) % side) * side + i);
}

// Separable Gaussian blur on the wrapping grid, `sigma` in cells.
std::vector<double> Blur(uint32_t n, const std::vector<double>& in, double sigma)
{
    constexpr int radius = 3;
    double kernel[2 * radius + 1], total = 0;
    for (int k = -radius; k <= radius; ++k)
        total += kernel[k + radius] = std::exp(-0.5 * k * k / (sigma * sigma));
    for (double& k : kernel)
        k /= total;
    std::vector<double> pass(in.size()), out(in.size());
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            double sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += kernel[k + radius] * in[size_t(j) * n + (i + n + k) % n];
            pass[size_t(j) * n + i] = sum;
        }
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) {
            double sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += kernel[k + radius] * pass[size_t((j + n + k) % n) * n + i];
            out[size_t(j) * n + i] = sum;
        }
    return out;
}

void SmoothCoasts(uint32_t n, std::vector<double>& grid)
{
    std::vector<double> soft(grid.size());
    for (size_t c = 0; c < grid.size(); ++c)
        soft[c] = std::clamp(grid[c], -CoastBandMetres, CoastBandMetres);
    soft = Blur(n, soft, CoastBlurSigma);
    for (size_t c = 0; c < grid.size(); ++c) {
        const double keep = Smooth(std::abs(grid[c]) / CoastBandMetres);
        grid[c] = soft[c] + (grid[c] - soft[c]) * keep;
    }
}

std::vector<double> BakeRelief(const Relief& source)
{
    const uint32_t n = ReliefSide;
    std::vector<double> grid(size_t(n) * n);
    const double step = Map::Size / n;
    for (uint32_t j = 0; j < n; ++j) {
        double lon, lat;
        NodeLonLat(n, 0, j, lon, lat);
        const double z = j * step;
        const double edge = std::min(z, Map::Size - z);
        const double keep = Smooth(edge / SeamBand);
        for (uint32_t i = 0; i < n; ++i) {
            NodeLonLat(n, i, j, lon, lat);
            double m = source.Sample(lon, lat);
            grid[size_t(j) * n + i] = SeamMetres + (m - SeamMetres) * keep;
        }
    }
    grid = Blur(n, grid, ReliefBlurSigma);
    SmoothCoasts(n, grid);
    // The ocean: every cell below sea level joined to the open Pacific.
    std::vector<uint8_t> ocean(grid.size(), 0);
    std::deque<size_t> queue;
    const size_t pacific = size_t(std::llround(Map::ZOfLatitude(0) / step)) * n +
                           size_t(std::llround(Map::XOfLongitude(-150) / step));
    ocean[pacific] = 1;
    queue.push_back(pacific);
    while (!queue.empty()) {
        size_t c = queue.front();
        queue.pop_front();
        ForNeighbours(n, c, [&](size_t m) {
            if (!ocean[m] && grid[m] < 0) {
                ocean[m] = 1;
                queue.push_back(m);
            }
        });
    }
    // Every other hollow below sea level: lift the small ones.
    std::vector<uint8_t> seen(ocean);
    size_t lifted = 0, kept = 0;
    for (size_t start = 0; start < grid.size(); ++start) {
        if (seen[start] || grid[start] >= 0)
            continue;
        std::vector<size_t> cells{start};
        seen[start] = 1;
        for (size_t k = 0; k < cells.size(); ++k)
            ForNeighbours(n, cells[k], [&](size_t m) {
                if (!seen[m] && grid[m] < 0) {
                    seen[m] = 1;
                    cells.push_back(m);
                }
            });
        if (cells.size() < LakeCells) {
            for (size_t c : cells)
                grid[c] = LiftedHollowMetres;
            ++lifted;
        } else {
            ++kept;
        }
    }
    std::printf("relief: %u x %u, %zu dry hollows lifted, %zu inland seas kept\n", n, n, lifted, kept);
    return grid;
}

// Sea level test of the baked relief at a map position, bilinear like the game's.
double ReliefAt(const std::vector<double>& grid, double x, double z)
{
    const uint32_t n = ReliefSide;
    const double step = Map::Size / n;
    double fx = Map::Wrap(x) / step, fz = Map::Wrap(z) / step;
    size_t i0 = size_t(fx) % n, j0 = size_t(fz) % n, i1 = (i0 + 1) % n, j1 = (j0 + 1) % n;
    double tx = fx - std::floor(fx), tz = fz - std::floor(fz);
    auto g = [&](size_t i, size_t j) { return grid[j * n + i]; };
    double a = g(i0, j0) + (g(i1, j0) - g(i0, j0)) * tx;
    double b = g(i0, j1) + (g(i1, j1) - g(i0, j1)) * tx;
    return a + (b - a) * tz;
}

// Water in the picture: the deep blue of the open sea, the turquoise of shelves and the murky
// teal of estuaries. Plants, sand and rock have less blue than red.
bool Waterish(const double c[3])
{
    return c[2] > c[0] + 15 && c[2] > 0.6 * c[1];
}

bool Icy(const double c[3])
{
    return c[0] > 170 && c[1] > 170 && c[2] > 170;
}

// Fills every texel not marked valid with the colour of its nearest valid texel (a breadth-first
// sweep outwards from all valid texels at once, wrapping on both axes).
void FillFromNearest(uint32_t side, std::vector<uint8_t>& rgb, std::vector<uint8_t>& valid)
{
    std::deque<size_t> queue;
    for (size_t c = 0; c < valid.size(); ++c)
        if (valid[c])
            queue.push_back(c);
    while (!queue.empty()) {
        size_t c = queue.front();
        queue.pop_front();
        ForNeighbours(side, c, [&](size_t m) {
            if (!valid[m]) {
                valid[m] = 1;
                std::memcpy(&rgb[m * 3], &rgb[c * 3], 3);
                queue.push_back(m);
            }
        });
    }
}

// The nearest-colour fill leaves square patches; two passes of a 3 x 3 box over the filled
// texels alone soften them, leaving the picture's own texels as they are.
void SoftenFilled(uint32_t side, std::vector<uint8_t>& rgb, const std::vector<uint8_t>& filled)
{
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> next(rgb);
        for (uint32_t j = 0; j < side; ++j)
            for (uint32_t i = 0; i < side; ++i) {
                const size_t c = size_t(j) * side + i;
                if (!filled[c])
                    continue;
                for (int k = 0; k < 3; ++k) {
                    int sum = 0;
                    for (int dj = -1; dj <= 1; ++dj)
                        for (int di = -1; di <= 1; ++di) {
                            const size_t m = size_t((j + side + dj) % side) * side + (i + side + di) % side;
                            sum += rgb[m * 3 + k];
                        }
                    next[c * 3 + k] = uint8_t((sum + 4) / 9);
                }
            }
        rgb.swap(next);
    }
}

// One colour grid: the picture's colour where it agrees with the relief about land and sea
// (`wantLand`), elsewhere the nearest colour that does.
std::vector<uint8_t> BakeColour(uint32_t side, bool wantLand, const std::vector<double>& relief,
                                const Picture& picture)
{
    const double step = Map::Size / side;
    std::vector<uint8_t> wet(size_t(side) * side);
    for (uint32_t j = 0; j < side; ++j)
        for (uint32_t i = 0; i < side; ++i)
            wet[size_t(j) * side + i] = ReliefAt(relief, i * step, j * step) < 0;
    // Distance in texels to the nearest wet texel, up to CoastTexels.
    std::vector<uint8_t> nearSea(wet);
    for (int pass = 0; pass < CoastTexels; ++pass) {
        std::vector<uint8_t> next(nearSea);
        for (size_t c = 0; c < nearSea.size(); ++c)
            if (nearSea[c])
                ForNeighbours(side, c, [&](size_t m) { next[m] = 1; });
        nearSea.swap(next);
    }
    std::vector<uint8_t> rgb(size_t(side) * side * 3);
    std::vector<uint8_t> valid(size_t(side) * side);
    size_t validCount = 0;
    for (uint32_t j = 0; j < side; ++j)
        for (uint32_t i = 0; i < side; ++i) {
            const size_t c = size_t(j) * side + i;
            double lon, lat, colour[3];
            NodeLonLat(side, i, j, lon, lat);
            picture.Sample(lon, lat, colour);
            for (int k = 0; k < 3; ++k)
                rgb[c * 3 + k] = uint8_t(std::clamp(std::lround(colour[k]), 0l, 255l));
            bool ok;
            if (wantLand)
                ok = !wet[c] && !(nearSea[c] && Waterish(colour));
            else
                ok = wet[c] && (Waterish(colour) || Icy(colour));
            valid[c] = ok;
            validCount += ok;
        }
    std::vector<uint8_t> filled(valid.size());
    for (size_t c = 0; c < valid.size(); ++c)
        filled[c] = !valid[c];
    FillFromNearest(side, rgb, valid);
    SoftenFilled(side, rgb, filled);
    std::printf("%s colour: %u x %u, %.1f %% of texels from the picture\n", wantLand ? "land" : "sea", side,
                side, 100.0 * validCount / valid.size());
    return rgb;
}

int Run(int argc, char** argv)
{
    std::string reliefPath, colourPath, outDir;
    for (int a = 1; a + 1 < argc; a += 2) {
        std::string key = argv[a];
        if (key == "--relief")
            reliefPath = argv[a + 1];
        else if (key == "--colour")
            colourPath = argv[a + 1];
        else if (key == "--out")
            outDir = argv[a + 1];
        else {
            std::fprintf(stderr, "vantor-earth-bake: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (reliefPath.empty() || colourPath.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: vantor-earth-bake --relief FILE.cdf --colour FILE.jpg --out DIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    Relief source;
    Picture picture;
    if (!LoadRelief(reliefPath, source, error) || !LoadPicture(colourPath, picture, error)) {
        std::fprintf(stderr, "vantor-earth-bake: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> relief = BakeRelief(source);
    source = Relief{};

    std::filesystem::create_directories(outDir);
    EarthGrid reliefGrid;
    reliefGrid.kind = EarthGridKind::Relief;
    reliefGrid.width = reliefGrid.height = ReliefSide;
    reliefGrid.metres.resize(relief.size());
    for (size_t c = 0; c < relief.size(); ++c)
        reliefGrid.metres[c] = int16_t(std::clamp(std::lround(relief[c]), -32000l, 32000l));

    EarthGrid land;
    land.kind = EarthGridKind::Colour;
    land.width = land.height = LandSide;
    land.rgb = BakeColour(LandSide, true, relief, picture);
    EarthGrid sea;
    sea.kind = EarthGridKind::Colour;
    sea.width = sea.height = SeaSide;
    sea.rgb = BakeColour(SeaSide, false, relief, picture);

    if (!WriteEarthGrid(outDir + "/relief.bin", reliefGrid, error) ||
        !WriteEarthGrid(outDir + "/land.bin", land, error) ||
        !WriteEarthGrid(outDir + "/sea.bin", sea, error)) {
        std::fprintf(stderr, "vantor-earth-bake: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("earth baked into %s in %.1f s\n", outDir.c_str(), seconds);
    return 0;
}

} // namespace
} // namespace vt::earth

int main(int argc, char** argv)
{
    return vt::earth::Run(argc, argv);
}
