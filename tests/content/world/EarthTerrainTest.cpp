// The baked Earth as the game sees it: the projection, heights and colours at known places,
// seamless tiles and wrap, flat airports, and damaged data files.
#include "content/world/EarthTerrain.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/world/AirportLocations.h"
#include "content/world/AirportTemplates.h"
#include "content/world/EarthGridFile.h"
#include "content/world/MercatorMap.h"
#include "game/missions/LevelManager.h"

namespace vt {
namespace {

namespace Map = MercatorMap;

// Loads the career terrain once for the suite and keeps it in a static pointer that the fixture's
// tests share and only read. Those tests turn latitude and longitude into map x and z through
// MercatorMap, then compare the heights and colours found there with the sea level, with the
// airport pads or with each other. The projection, airport table and grid file tests are plain
// TESTs that never touch that pointer. The grid file test writes its own small grid to a temporary
// folder and damages copies of it.
class EarthTerrainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // A null result is the failure signal, and the text left in error becomes the assertion's
        // message. The tests below use the pointer without checking it again.
        terrain_ = EarthTerrain::LoadCareer(error);
        ASSERT_NE(terrain_, nullptr) << error;
    }
    static void TearDownTestSuite() { terrain_.reset(); }

    static double HeightAt(double lat, double lon)
    {
        // Height takes x before z, so the pair swaps: longitude gives the first argument and
        // latitude the second.
        return terrain_->Height(Map::XOfLongitude(lon), Map::ZOfLatitude(lat));
    }
    static Color ColourAt(double lat, double lon)
    {
        return terrain_->Colour(Map::XOfLongitude(lon), Map::ZOfLatitude(lat));
    }

    // Static because googletest constructs a new fixture object for each test; an ordinary member
    // would be empty in every one of them.
    static std::shared_ptr<const EarthTerrain> terrain_;
};

std::shared_ptr<const EarthTerrain> EarthTerrainTest::terrain_;

TEST(MercatorMapTest, PlacesRoundTripAndTheMapSpansTheGlobe)
{
    // Pairs are latitude, then longitude, so p[1] feeds x and p[0] feeds z.
    const double places[][2] = {{0, -180},     {0, 0},         {51.47, -0.45}, {-33.95, 151.18},
                                {67.0, -50.7}, {-62.2, -59.0}, {85.9, 179.9}};
    for (const auto& p : places) {
        const double x = Map::XOfLongitude(p[1]), z = Map::ZOfLatitude(p[0]);
        EXPECT_NEAR(Map::LatitudeOfZ(z), p[0], 1e-9);
        EXPECT_NEAR(Map::LongitudeOfX(x), p[1], 1e-9);
    }
    EXPECT_DOUBLE_EQ(Map::XOfLongitude(-180), 0);
    // The projection itself does not wrap: 180 degrees gives the full map width, not 0, although
    // both name the same meridian. Wrapping belongs to the terrain's samplers.
    EXPECT_DOUBLE_EQ(Map::XOfLongitude(180), Map::Size);
    // The equator lies seven tiles up a map of fifteen, not halfway, which is why the two edges
    // below fall at different latitudes, 83.9 south and 86.0 north.
    EXPECT_NEAR(Map::ZOfLatitude(0), 7 * 74584.92, 1e-6);
    EXPECT_NEAR(Map::LatitudeOfZ(0), -83.9, 0.1);
    EXPECT_NEAR(Map::LatitudeOfZ(Map::Size), 86.0, 0.1);
    // Tile numbers round down. Truncation towards zero would put -0.5 in tile 0, beside positions
    // on the other side of the map's edge.
    EXPECT_EQ(Map::TileOf(-0.5), -1);
    // A tile is 74584.92 units wide, so 74584.0 is still inside the first and 74585.0 is just
    // inside the second.
    EXPECT_EQ(Map::TileOf(74584.0), 0);
    EXPECT_EQ(Map::TileOf(74585.0), 1);
}

TEST_F(EarthTerrainTest, KnownPlacesStandWhereTheyShould)
{
    const double sea = EarthTerrain::SeaLevel;
    // Mountains: a third of their real height (smoothed by the 9 km grid) above the sea.
    EXPECT_GT(HeightAt(45.9, 7.0), sea + 500) << "the western Alps";
    EXPECT_GT(HeightAt(35.9, 76.5), sea + 1500) << "the Karakoram by K2";
    EXPECT_GT(HeightAt(-16.5, -68.2), sea + 1200) << "the Altiplano at La Paz";
    // Seas: the ground under them, the surface on them.
    for (const auto& p : {std::pair{30.0, -40.0}, std::pair{-40.0, -120.0}, std::pair{10.0, 70.0}}) {
        // Height gives the sea bed here, while SurfaceHeight stops at the water, so code that
        // needs the sea's surface must not call Height.
        EXPECT_LT(HeightAt(p.first, p.second), sea - 100);
        EXPECT_DOUBLE_EQ(terrain_->SurfaceHeight(Map::XOfLongitude(p.second), Map::ZOfLatitude(p.first)),
                         sea);
    }
    // Low land: dry, and near the sea.
    const double deadSea = HeightAt(31.5, 35.45), netherlands = HeightAt(52.3, 5.6);
    // The real shore of the Dead Sea lies hundreds of metres below sea level, so this holds only
    // if low land is kept from sinking under the game's sea.
    EXPECT_GE(deadSea, sea);
    EXPECT_LT(deadSea, sea + 20);
    EXPECT_GE(netherlands, sea);
    EXPECT_LT(netherlands, sea + 25);
}

TEST_F(EarthTerrainTest, ColoursTellSeaDesertForestAndSnowApart)
{
    const Color atlantic = ColourAt(30, -40), sahara = ColourAt(23, 12), amazon = ColourAt(-3, -62);
    const Color antarctica = ColourAt(-78, 40), karakoram = ColourAt(35.9, 76.5);
    // Channels are compared by ratio or order, so the palette can shift a little as long as the
    // kinds of ground stay distinct.
    EXPECT_GT(atlantic.b, atlantic.r * 2);
    EXPECT_GT(sahara.r, sahara.b * 1.5) << "desert is sand-coloured";
    EXPECT_GT(sahara.r, amazon.r * 2);
    EXPECT_GT(amazon.g, amazon.r) << "forest is green";
    EXPECT_GT(amazon.g, amazon.b);
    for (const Color& c : {antarctica, karakoram}) {
        EXPECT_GT(c.r, 0.5f);
        EXPECT_GT(c.g, 0.5f);
        EXPECT_GT(c.b, 0.5f);
    }
}

TEST_F(EarthTerrainTest, TilesMeetWithoutStepsAndTheMapRepeats)
{
    // The two samples of a pair are 0.002 apart. With a tolerance of 0.05, even a slope of 25 to 1
    // passes, so a failure means a real step.
    const double tiny = 1e-3;
    for (int k = 0; k <= Map::Tiles; ++k) {
        const double edge = k * Map::TileSize;
        // Size / 37 is 15/37 of a tile, so the 37 samples along an edge each fall at a different
        // offset within their tile.
        for (double along = 1234.5; along < Map::Size; along += Map::Size / 37) {
            // Across an edge between tiles, on x and on z (k = 0 and 15 are the wrap).
            EXPECT_NEAR(terrain_->Height(edge - tiny, along), terrain_->Height(edge + tiny, along), 0.05);
            EXPECT_NEAR(terrain_->Height(along, edge - tiny), terrain_->Height(along, edge + tiny), 0.05);
        }
    }
    for (double x = 500; x < Map::Size; x += Map::Size / 23)
        for (double z = 700; z < Map::Size; z += Map::Size / 19) {
            const double h = terrain_->Height(x, z);
            EXPECT_NEAR(terrain_->Height(x + Map::Size, z), h, 1e-6);
            EXPECT_NEAR(terrain_->Height(x - Map::Size, z), h, 1e-6);
            EXPECT_NEAR(terrain_->Height(x, z + Map::Size), h, 1e-6);
            // Several map widths away and negative: adding or subtracting one width would not
            // bring this x back into range, so the wrap has to be a true modulo.
            EXPECT_NEAR(terrain_->Height(x - 3 * Map::Size, z - Map::Size), h, 1e-6);
        }
    // A position that is not a number still gives a height (of the map's origin).
    EXPECT_DOUBLE_EQ(terrain_->Height(std::nan(""), INFINITY), terrain_->Height(0, 0));
    // The lattice sampler gives the same heights as the point sampler, across the wrap too.
    double block[4 * 3];
    // Four columns by three rows, 10 apart, stored row by row with x running fastest. The columns
    // stand at Size - 20, Size - 10, Size and Size + 10, so the last two lie past the wrap. The
    // point sampler is given the same 10 as its third argument to make the results comparable.
    terrain_->Heights(Map::Size - 20, 5000, 10, 4, 3, block);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(block[j * 4 + i], terrain_->Height(Map::Size - 20 + 10 * i, 5000 + 10 * j, 10));
}

TEST_F(EarthTerrainTest, EveryAirportStandsOnAFlatPadWithClearApproaches)
{
    const auto& clearings = terrain_->Clearings();
    ASSERT_EQ(clearings.size(), size_t(AirportLocations::Count));
    int raisedFromTheSea = 0;
    for (size_t k = 0; k < clearings.size(); ++k) {
        const EarthClearing& c = clearings[k];
        // Clearings share the airport table's index, and ClearingOf must return the element
        // itself, not a copy.
        ASSERT_EQ(terrain_->ClearingOf(int(k)), &c);
        SCOPED_TRACE(std::string(AirportLocations::All()[k].name));
        EXPECT_GE(c.padHeight, EarthTerrain::SeaLevel + EarthTerrain::MinPadAboveSea);
        // Adds one when the ground without the pad would be under water. The total is only
        // printed, not checked.
        raisedFromTheSea += terrain_->NaturalHeight(c.centre.x, c.centre.y) < EarthTerrain::SeaLevel;
        for (double r : {0.0, 0.3, 0.6, 0.95})
            for (int a = 0; a < 8; ++a) {
                const double angle = a * Mathf::Pi / 4;
                const double x = c.centre.x + std::cos(angle) * r * c.padRadius;
                const double z = c.centre.y + std::sin(angle) * r * c.padRadius;
                // Exact equality, not a tolerance: out to 0.95 of the radius the pad's height must
                // not be blended with the terrain around it.
                EXPECT_DOUBLE_EQ(terrain_->Height(x, z), c.padHeight);
            }
        // The skip-ahead point, out on the approach at 400 up, and the go-round, 5,000 to
        // either side.
        const Vec2 side{-c.runway.y, c.runway.x};
        // Touchdown is at TouchdownX along the runway from its centre, and the skip point is
        // kSkipDistance before that, so this difference is its distance from the centre. Both ends
        // are tried.
        const double skip = LevelManager::kSkipDistance - AirportTemplates::TouchdownX;
        for (const Vec2& p : {c.centre + c.runway * skip, c.centre - c.runway * skip,
                              c.centre + side * 5000.0, c.centre - side * 5000.0})
            EXPECT_LT(terrain_->Height(p.x, p.y), c.padHeight + 150);
    }
    EXPECT_EQ(terrain_->ClearingOf(AirportLocations::Count), nullptr);
    std::printf("airports whose pad rises out of the sea: %d\n", raisedFromTheSea);
}

TEST(AirportLocationsTest, FiftyOneAirportsInTheEnumerationsOrderAndApart)
{
    const char* names[] = {
        "Antarctica", "SantiagoDeChile", "BuenosAires",  "Pretoria",   "CapeTown",       "Perth",
        "Sydney",     "LaPaz",           "RioDeJaneiro", "Kinshasa",   "Jakarta",        "PortMoresby",
        "Bogota",     "Dakar",           "Abuja",        "AddisAbaba", "Bangkok",        "KualaLumpur",
        "Manila",     "LosAngeles",      "SanFrancisco", "Dallas",     "CiudadDeMexico", "Atlanta",
        "Miami",      "Havana",          "SantoDomingo", "Cairo",      "Teheran",        "Mumbai",
        "Kathmandu",  "NewDelhi",        "HongKong",     "Tokyo",      "Vancouver",      "Chicago",
        "NewYork",    "Madrid",          "Paris",        "Berlin",     "London",         "Rome",
        "Vienna",     "Athens",          "Astana",       "Edmonton",   "Oslo",           "Copenhagen",
        "Moskow",     "StPetersburg",    "Greenland"};
    const auto all = AirportLocations::All();
    // Must stop the test on a mismatch, because the loop indexes names with the table's own
    // positions.
    ASSERT_EQ(all.size(), std::size(names));
    int nearEdge = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(all[k].name, names[k]);
        EXPECT_EQ(AirportLocations::Find(names[k]), &all[k]);
        const Vec2 local = AirportLocations::LocalPosition(all[k]);
        EXPECT_GE(AirportLocations::TileI(all[k]), 0);
        EXPECT_LT(AirportLocations::TileI(all[k]), Map::Tiles);
        EXPECT_GE(AirportLocations::TileJ(all[k]), 0);
        EXPECT_LT(AirportLocations::TileJ(all[k]), Map::Tiles);
        // Counts airports within 1500 units of a tile's edge. Moving an airport or changing the
        // tile size can alter the total expected below.
        nearEdge += std::min({local.x, local.y, Map::TileSize - local.x, Map::TileSize - local.y}) < 1500;
        // The runway direction and the airport object's rotation agree: yaw r lays +x on (cos r, -sin r).
        const double r = AirportLocations::AirportRotation(all[k]) * Mathf::Deg2Rad;
        // For example, a yaw of 90 degrees gives (0, -1): the runway's +x points towards falling
        // z, which is south on this map.
        const Vec2 d = AirportLocations::RunwayDirection(all[k]);
        EXPECT_NEAR(std::cos(r), d.x, 1e-9);
        EXPECT_NEAR(-std::sin(r), d.y, 1e-9);
    }
    EXPECT_EQ(AirportLocations::Find("Bucharest"), nullptr);
    EXPECT_EQ(nearEdge, 3);
    // No two airports closer than 250 km along the globe.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const double k = Mathf::Deg2Rad;
            // The spherical law of cosines gives the cosine of the angle between the two places.
            // Rounding can push it just past 1, where acos returns NaN, hence the clamp.
            const double c = std::sin(all[i].latitude * k) * std::sin(all[j].latitude * k) +
                             std::cos(all[i].latitude * k) * std::cos(all[j].latitude * k) *
                                 std::cos((all[j].longitude - all[i].longitude) * k);
            EXPECT_GT(6371.0 * std::acos(std::clamp(c, -1.0, 1.0)), 250.0)
                << all[i].name << " " << all[j].name;
        }
}

TEST(EarthGridFileTest, DamagedFilesAreRefusedWithAReason)
{
    const auto dir = std::filesystem::temp_directory_path() / "vantor-earth-grid-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "relief.bin").string();
    EarthGrid grid;
    grid.width = 8;
    grid.height = 6;
    // The 48 samples run from -500 to 1239, so negative heights make the round trip too.
    for (int k = 0; k < 48; ++k)
        grid.metres.push_back(int16_t(k * 37 - 500));
    std::string error;
    ASSERT_TRUE(WriteEarthGrid(path, grid, error)) << error;
    EarthGrid back;
    // The intact file must read back first; otherwise the refusals below could have a cause other
    // than the damage.
    ASSERT_TRUE(ReadEarthGrid(path, EarthGridKind::Relief, back, error)) << error;
    EXPECT_EQ(back.metres, grid.metres);
    EXPECT_EQ(back.width, 8u);

    std::ifstream in(path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    in.close();
    struct Damage {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good, version = good, magic = good, huge = good;
    // One bit changes beyond the header and the length stays the same, so neither the header nor
    // the size check can notice it.
    flipped[EarthGrid::HeaderBytes + 17] ^= 0x10;
    version[8] = 9;
    magic[2] = 'X';
    huge[12] = huge[13] = huge[14] = char(0x7f);
    // Each reason also fixes the order of the checks: a cut-off payload must be reported as
    // truncated, not as a bad checksum, and an impossible size must be refused as such before the
    // payload is measured against it.
    const Damage cases[] = {
        {"a flipped sample", flipped, "checksum"},
        {"a cut-off payload", good.substr(0, good.size() - 3), "truncated"},
        {"a cut-off header", good.substr(0, 20), "header"},
        {"trailing bytes", good + "x", "longer"},
        {"another version", version, "version 9"},
        {"another magic", magic, "not an earth relief grid"},
        {"an impossible size", huge, "impossible size"},
    };
    for (const auto& d : cases) {
        SCOPED_TRACE(d.what);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
        EXPECT_FALSE(ReadEarthGrid(path, EarthGridKind::Relief, back, error));
        EXPECT_NE(error.find(d.reason), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // A relief file is not a colour file, and a missing folder gives no terrain.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
    // The bytes are undamaged here, so the refusal comes from the requested kind alone.
    EXPECT_FALSE(ReadEarthGrid(path, EarthGridKind::Colour, back, error));
    EXPECT_EQ(EarthTerrain::Load((dir / "nowhere").string(), error), nullptr);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vt
