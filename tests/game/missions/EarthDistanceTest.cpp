/*
 * Checks the map-to-kilometre arithmetic against values worked out by hand: metres per map unit by
 * latitude, lines over the map's east-west edge, and latitude interpolated between airports and
 * poles.
 */
#include "game/missions/EarthDistance.h"

#include <gtest/gtest.h>

#include "game/missions/CheckpointInformation.h"
#include "game/world/MapGrid.h"

using namespace vt;

TEST(EarthDistance, CoefficientsByLatitudeAndAcrossTheEquator)
{
    struct Case {
        float latitude, metres;
    };
    // The values follow 35.02 times the cosine of the latitude, so 60 and -60 both give 17.51; at
    // 80 the cosine alone would give 6.08, but the result stops at 10.
    for (Case c : {Case{0, 35.02f}, Case{45, 24.76f}, Case{60, 17.51f}, Case{80, 10}, Case{-60, 17.51f}})
        EXPECT_NEAR(EarthDistance::GetCoefficient(c.latitude), c.metres, 0.01) << c.latitude;
    EXPECT_NEAR(EarthDistance::GetEarthCoefficient(3, 0, 5, 60), 26.27, 0.01);
    EXPECT_NEAR(EarthDistance::GetEarthCoefficient(3, 0, 9, 60), 29.13, 0.01);
}

TEST(EarthDistance, TheWrappedLineIsTakenWhenShorterAndATieIsDirect)
{
    const double w = MapDistance::MapWidth();
    AirportSettings west, east;
    west.tileIIndex = 0;
    west.airportLocalPosition = {1000, 0, 500};
    east.tileIIndex = MapGrid::iMapLength - 1;
    east.airportLocalPosition = {MapGrid::iMapStep - 1000, 0, 500};
    bool direct = true;
    // The direct line is the map's width less 2000 units, the wrapped one 1000 + 1000 = 2000,
    // about 70 km.
    float km = MapDistance::BetweenAirports(west, east, &direct);
    EXPECT_FALSE(direct);
    EXPECT_NEAR(km, 2000 * EarthDistance::GetCoefficient(0) / 1000, 0.01);

    Vec3 a(0, 0, 0), tie(w / 2, 0, 0);
    // The flag is still false from the call above, so the check also shows that Wrapped writes it.
    MapDistance::Wrapped(a, tie, &direct);
    EXPECT_TRUE(direct) << "equal lines count as direct";
}

TEST(EarthDistance, PlanePositionWrapsAndLatitudeRunsToThePoles)
{
    Vec3 p = MapDistance::PlanePosition({0, 0, 0}, 0, 0, {100, 0, 0});
    EXPECT_NEAR(p.x, MapDistance::MapWidth() - 100, 1e-6) << "west of the first tile is the map's east";

    std::vector<AirportSettings> list(2);
    list[0].airportName = "Low";
    list[0].tileJIndex = 4;
    list[0].airportLatitude = 20;
    list[1].airportName = "High";
    list[1].tileJIndex = 10;
    list[1].airportLatitude = 50;
    auto sorted = MapDistance::SortByLatitude(list);
    const float low = float(MapGrid::jMapStep * 4), high = float(MapGrid::jMapStep * 10);
    const float top = float(MapDistance::MapLengthOnJ());
    // Halfway points give plain means: (20 + 50) / 2 = 35, (50 + 90) / 2 = 70, (90 + 20) / 2 = 55.
    EXPECT_NEAR(MapDistance::LatitudeAt((low + high) / 2, sorted), 35, 1e-3);
    EXPECT_NEAR(MapDistance::LatitudeAt((high + top) / 2, sorted), 70, 1e-3) << "toward 90 at the top";
    EXPECT_NEAR(MapDistance::LatitudeAt(low / 2, sorted), 55, 1e-3) << "toward 90 at position 0";
}
