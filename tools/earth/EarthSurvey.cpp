// Survey of the baked Earth: the airports' places on the map and the distances between them,
// as the game measures them and along the globe; and pictures of the map and of a few regions.
//
//   vantor-earth-survey [--data DIR] [--pictures DIR]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/world/AirportLocations.h"
#include "content/world/EarthMapPicture.h"
#include "content/world/EarthTerrain.h"
#include "content/world/MercatorMap.h"
#include "engine/scene/Resources.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vt {
namespace {

namespace Map = MercatorMap;

// Haversine distance on a sphere, used as the true distance against which GameKm is measured. One
// degree of latitude gives 6371 * 0.01745, or about 111.2 km.
double GreatCircleKm(const AirportLocation& a, const AirportLocation& b)
{
    const double r = 6371.0, k = Mathf::Deg2Rad;
    const double dLat = (b.latitude - a.latitude) * k, dLon = (b.longitude - a.longitude) * k;
    const double s = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * k) *
                                                                   std::cos(b.latitude * k) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root just past 1 for points on opposite sides of the globe, and asin
    // would then return NaN; the min prevents that.
    return 2 * r * std::asin(std::min(1.0, std::sqrt(s)));
}

// The game's readout of distance: the map distance, the shorter way round east-west, times
// metres per unit at the two latitudes (the radar's and the mission list's rule).
float Coefficient(float degree)
{
    // Falls with the cosine of the latitude: about 35.0 at the equator and 17.5 at 60 degrees. The
    // floor of 10 takes over from about 73.4 degrees, so distances near the poles do not shrink
    // towards nothing.
    float c = std::abs(std::cos(degree * 0.017453292f) * 40030176.0f * 32.0f / 36575000.0f);
    return c < 10 ? 10 : c;
}

// Flat distance in map units, scaled by one factor for the whole leg and turned from metres into
// kilometres. It departs from the great circle most where the scale changes along the way, which
// is what Survey reports.
double GameKm(const AirportLocation& a, const AirportLocation& b)
{
    const Vec2 pa = AirportLocations::MapPosition(a), pb = AirportLocations::MapPosition(b);
    double dx = std::abs(pb.x - pa.x);
    // The map joins up east to west, so a gap of 0.9 of its width is really 0.1 the other way.
    // North to south has no such wrap, so y is used as it is.
    dx = std::min(dx, Map::Size - dx);
    const double d = std::hypot(dx, pb.y - pa.y);
    const int ja = AirportLocations::TileJ(a), jb = AirportLocations::TileJ(b);
    // The sign of the latitude is dropped, so a southern airport gets the same scale as a northern
    // one at equal latitude.
    const float ca = Coefficient(float(std::abs(a.latitude))), cb = Coefficient(float(std::abs(b.latitude)));
    const bool sameSide = (ja < 7 && jb < 7) || (ja >= 7 && jb >= 7);
    // Tile rows 0 to 6 form one side and rows from 7 the other. Within a side the two scales are
    // averaged; across the divide each is first averaged with 32. With both at 20, the factor is
    // 20 on one side but 26 across.
    const double coef = sameSide ? (ca + cb) / 2 : ((ca + 32) / 2 + (cb + 32) / 2) / 2;
    return d * coef / 1000.0;
}

// Columns between two tiles, counted the shorter way round. The first and last columns give d =
// Tiles - 1 and so a result of 1, which makes them neighbours.
int TileSteps(int from, int to)
{
    int d = std::abs(to - from) % Map::Tiles;
    return std::min(d, Map::Tiles - d);
}

// Prints three reports: a row for each airport with its nearest neighbour, the error of the game
// distance over pairs of airports, and the airports within reach of each home airport. The
// clearings must already be set on the terrain, or the pad heights would not show them.
void Survey(const EarthTerrain& terrain)
{
    const auto airports = AirportLocations::All();
    std::printf("%-16s %8s %9s  tile   local x  local z  edge  relief m  ground y  pad y  nearest\n",
                "airport", "lat", "lon");
    int inSea = 0, nearEdge = 0;
    double farthestNearest = 0;
    std::string farthestName;
    for (const auto& a : airports) {
        const Vec2 p = AirportLocations::MapPosition(a), local = AirportLocations::LocalPosition(a);
        // Distance to the closest of the tile's four sides. The y of these vectors holds the map's
        // z.
        const double edge = std::min({local.x, local.y, Map::TileSize - local.x, Map::TileSize - local.y});
        const double metres = terrain.ReliefMetres(p.x, p.y);
        const double natural = terrain.NaturalHeight(p.x, p.y);
        // The test uses the natural height rather than Height, which is printed beside it as the
        // pad height, so a levelled pad cannot hide an airport whose ground lies below sea level.
        const bool sea = natural < EarthTerrain::SeaLevel;
        inSea += sea;
        nearEdge += edge < 1500;
        // Larger than any distance on the globe, which is at most about 20,015 km, so the first
        // other airport always replaces it.
        double nearest = 1e9;
        std::string nearestName;
        for (const auto& b : airports)
            if (&a != &b && GreatCircleKm(a, b) < nearest) {
                nearest = GreatCircleKm(a, b);
                nearestName = std::string(b.name);
            }
        // Keeps the largest of the nearest distances, which picks out the most isolated airport.
        if (nearest > farthestNearest) {
            farthestNearest = nearest;
            farthestName = std::string(a.name) + " - " + nearestName;
        }
        // Names are printed with an explicit length because data() need not end in a terminator.
        std::printf("%-16.*s %8.3f %9.3f  %2d,%2d %8.0f %8.0f %5.0f %9.0f %9.1f %6.1f  %s %.0f km%s%s\n",
                    int(a.name.size()), a.name.data(), a.latitude, a.longitude, AirportLocations::TileI(a),
                    AirportLocations::TileJ(a), local.x, local.y, edge, metres, natural,
                    terrain.Height(p.x, p.y), nearestName.c_str(), nearest, sea ? "  IN THE SEA" : "",
                    edge < 1500 ? "  NEAR A TILE EDGE" : "");
    }
    std::printf("\nairports in the sea on the grid: %d\nairports within 1,500 units of a tile edge: %d\n",
                inSea, nearEdge);
    std::printf("farthest from its nearest neighbour: %s, %.0f km\n", farthestName.c_str(), farthestNearest);

    double closest = 1e9;
    std::string closestPair;
    std::vector<double> errors;
    double worst = 0;
    std::string worstPair;
    // Starting j after i visits each pair once and never pairs an airport with itself.
    for (size_t i = 0; i < airports.size(); ++i)
        for (size_t j = i + 1; j < airports.size(); ++j) {
            const double gc = GreatCircleKm(airports[i], airports[j]);
            if (gc < closest) {
                closest = gc;
                closestPair = std::string(airports[i].name) + " - " + std::string(airports[j].name);
            }
            if (gc < 4500) {
                // Relative error, so short and long legs weigh alike: a game distance of 1,100 km
                // over a true 1,000 km counts as 0.1, printed as 10 %.
                const double e = std::abs(GameKm(airports[i], airports[j]) - gc) / gc;
                errors.push_back(e);
                if (e > worst) {
                    worst = e;
                    worstPair = std::string(airports[i].name) + " - " + std::string(airports[j].name);
                }
            }
        }
    // The median below is read from the middle of the list, so the errors must be in order first.
    // With an even count it is the upper of the two middle values: index 2 of 4.
    std::sort(errors.begin(), errors.end());
    std::printf("nearest pair: %s, %.0f km along the globe\n", closestPair.c_str(), closest);
    std::printf(
        "pairs under 4,500 km: %zu; game distance vs great circle: median %.1f %%, worst %.1f %% (%s)\n",
        errors.size(), 100 * errors[errors.size() / 2], 100 * worst, worstPair.c_str());

    const char* homes[] = {"London",  "Paris",   "LosAngeles", "SanFrancisco", "Dallas",      "Miami",
                           "Atlanta", "NewYork", "Chicago",    "Madrid",       "Berlin",      "Rome",
                           "Athens",  "Oslo",    "Copenhagen", "Moskow",       "StPetersburg"};
    std::printf("\nhome airports: first missions within 1,500 km (game distance), on a neighbouring tile or "
                "the same\n");
    for (const char* name : homes) {
        // Every name in the list above has to match an entry of the airport table, since the
        // result is dereferenced below.
        const auto* h = AirportLocations::Find(name);
        int count = 0, near = 0;
        std::string list;
        for (const auto& b : airports) {
            // Compared by address, so the entries walked here and the one Find returns must share
            // the same storage.
            if (&b == h)
                continue;
            const double km = GameKm(*h, b);
            if (km <= 1500) {
                ++count;
                // Columns go through TileSteps because the map wraps east to west; rows are
                // compared directly because it does not wrap north to south. Diagonal tiles count
                // as neighbours.
                const bool neighbour =
                    TileSteps(AirportLocations::TileI(*h), AirportLocations::TileI(b)) <= 1 &&
                    std::abs(AirportLocations::TileJ(*h) - AirportLocations::TileJ(b)) <= 1;
                near += neighbour;
                char item[64];
                std::snprintf(item, sizeof item, " %.*s %.0f%s", int(b.name.size()), b.name.data(), km,
                              neighbour ? "" : "(far tile)");
                list += item;
            }
        }
        std::printf("  %-13s %d in range, %d on neighbouring tiles:%s\n", name, count, near, list.c_str());
    }
}

// Sampling speed: a terrain chunk's lattice of heights, and colours, over land round the Alps.
void Speed(const EarthTerrain& terrain)
{
    using Clock = std::chrono::steady_clock;
    // 65 samples a side at a spacing of 16 units make 64 steps, so a chunk spans 1,024 units.
    // Chunks start 1,000 units apart and overlap slightly.
    constexpr int side = 65, chunks = 200;
    std::vector<double> heights(side * side);
    const double x0 = Map::XOfLongitude(7.0), z0 = Map::ZOfLatitude(46.0);
    // Gathers a value from the work being timed. It feeds the final printf, so the optimiser
    // cannot drop the loops as unused.
    double sink = 0;
    auto start = Clock::now();
    for (int c = 0; c < chunks; ++c) {
        terrain.Heights(x0 + c * 1000.0, z0, 16.0, side, side, heights.data());
        sink += heights[c % heights.size()];
    }
    // Averaged over 200 * 65 * 65 = 845,000 samples.
    const double heightNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                            (double(chunks) * side * side);
    start = Clock::now();
    // Walks the same lattice one point at a time: k % side is the column and k / side the row, so
    // k = 66 is column 1, row 1.
    for (int c = 0; c < chunks; ++c)
        for (int k = 0; k < side * side; ++k)
            sink += terrain.ColourAt(x0 + c * 1000.0 + (k % side) * 16.0, z0 + (k / side) * 16.0, 500).g;
    const double colourNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                            (double(chunks) * side * side);
    std::printf("\nheight: %.0f ns a sample (%.2f ms a 65 x 65 chunk); colour: %.0f ns a sample%s\n",
                heightNs, heightNs * side * side / 1e6, colourNs, sink == 0.123 ? " " : "");
}

bool WritePicture(const EarthTerrain& terrain, const std::string& path, EarthMapView view)
{
    const auto pixels = RenderEarthMap(terrain, view);
    // Four bytes a pixel and rows packed without gaps, hence a stride of width * 4. The writer
    // returns 0 on failure.
    if (!stbi_write_png(path.c_str(), view.width, view.height, 4, pixels.data(), view.width * 4)) {
        std::fprintf(stderr, "vantor-earth-survey: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// A square view of `size` units round a place given by latitude and longitude.
EarthMapView Around(double lat, double lon, double size, int pixels, double relief)
{
    const double x = Map::XOfLongitude(lon), z = Map::ZOfLatitude(lat);
    // Corners come first, then the picture's size and the relief. At 80,000 units over 1,024
    // pixels, one pixel covers about 78 units.
    return {x - size / 2, z - size / 2, x + size / 2, z + size / 2, pixels, pixels, relief};
}

// A view spanning two places (with a margin).
EarthMapView Between(double lat0, double lon0, double lat1, double lon1, int pixels, double relief)
{
    const double xa = Map::XOfLongitude(lon0), za = Map::ZOfLatitude(lat0);
    const double xb = Map::XOfLongitude(lon1), zb = Map::ZOfLatitude(lat1);
    const double cx = (xa + xb) / 2, cz = (za + zb) / 2;
    // The larger of the two spans sets a square, so the map keeps its proportions. A span of 1,000
    // gives a half side of 600, leaving 100 units beyond each place.
    const double half = std::max(std::abs(xb - xa), std::abs(zb - za)) * 0.6;
    return {cx - half, cz - half, cx + half, cz + half, pixels, pixels, relief};
}

// Returns 0 on success, and 1 when the terrain cannot be loaded or at least one picture cannot be
// written.
int Run(int argc, char** argv)
{
    std::string data = Resources::DataDir() + "/earth", pictures;
    // Arguments are taken in pairs. An unknown key is passed over with its value, and a last key
    // without a value is ignored.
    for (int a = 1; a + 1 < argc; a += 2) {
        std::string key = argv[a];
        if (key == "--data")
            data = argv[a + 1];
        else if (key == "--pictures")
            pictures = argv[a + 1];
    }
    std::string error;
    auto terrain = EarthTerrain::Load(data, error);
    if (!terrain) {
        std::fprintf(stderr, "vantor-earth-survey: %s\n", error.c_str());
        return 1;
    }
    // Must come before Survey, whose pad column shows the ground with the clearings applied.
    terrain->SetClearings(terrain->AirportClearings());
    Survey(*terrain);
    Speed(*terrain);
    if (pictures.empty())
        return 0;
    // The error code form does not throw; if the directory cannot be made, the writes below fail
    // and report it.
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    bool ok = true;
    // The &= still runs each call after a failure, so one bad picture does not stop the others.
    ok &= WritePicture(*terrain, pictures + "/map.png", {0, 0, Map::Size, Map::Size, 2048, 2048, 6});
    ok &= WritePicture(*terrain, pictures + "/alps.png", Between(49.0, 2.5, 41.8, 12.2, 1024, 3));
    ok &= WritePicture(*terrain, pictures + "/norway.png", Around(61.0, 7.0, 80000, 1024, 3));
    ok &= WritePicture(*terrain, pictures + "/himalaya.png", Around(28.0, 86.0, 100000, 1024, 3));
    ok &= WritePicture(*terrain, pictures + "/hongkong.png", Around(22.3, 113.9, 20000, 1024, 2));
    ok &= WritePicture(*terrain, pictures + "/kathmandu.png", Around(27.7, 85.36, 30000, 1024, 2));
    ok &= WritePicture(*terrain, pictures + "/netherlands.png", Around(52.3, 5.0, 30000, 1024, 3));
    ok &= WritePicture(*terrain, pictures + "/nearby.png", Around(46.5, 9.0, 4000, 1024, 1));
    ok &= WritePicture(*terrain, pictures + "/lapaz.png", Around(-16.5133, -68.1923, 30000, 768, 1.5));
    ok &= WritePicture(*terrain, pictures + "/copenhagen.png", Around(55.618, 12.6508, 16000, 768, 1));
    ok &= WritePicture(*terrain, pictures + "/close.png", Around(46.5, 9.0, 1500, 512, 1));
    // Centred on the map's eastern edge, so half of the view lies past Map::Size and shows whether
    // the terrain joins up across the seam.
    ok &= WritePicture(*terrain, pictures + "/wrap.png",
                       {Map::Size - 40000, Map::ZOfLatitude(66.0) - 40000, Map::Size + 40000,
                        Map::ZOfLatitude(66.0) + 40000, 1024, 1024, 3});
    return ok ? 0 : 1;
}

} // namespace
} // namespace vt

int main(int argc, char** argv)
{
    return vt::Run(argc, argv);
}
