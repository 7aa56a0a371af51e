#include "game/core/GeneralFunctions.h"

#include <gtest/gtest.h>

using namespace vt;

TEST(Units, ConvertAndLabelInEachSystem)
{
    struct Case {
        Metrics m;
        int distance, speed, altitude;
        std::string distanceUnit, altitudeUnit;
        double pressure;
    };
    const Case cases[] = {{Metrics::Metric, 100, 900, 1000, " KM", " m", 760},
                          {Metrics::Imperial, 62, 559, 3280, " MI", " ft", 29.92},
                          {Metrics::Knots, 54, 485, 3280, " NM", " ft", 29.92}};
    for (auto& c : cases) {
        GeneralFunctions::SetMetricOverride(&c.m);
        EXPECT_EQ(GeneralFunctions::GetDistance(100.9), c.distance);
        EXPECT_EQ(GeneralFunctions::GetSpeed(900), c.speed);
        EXPECT_EQ(GeneralFunctions::GetAltitude(1000), c.altitude);
        EXPECT_EQ(GeneralFunctions::GetDistanceUnit(), c.distanceUnit);
        EXPECT_EQ(GeneralFunctions::GetAltitudeUnit(), c.altitudeUnit);
        EXPECT_DOUBLE_EQ(GeneralFunctions::GetAtmosphericPressure(760), c.pressure);
    }
    GeneralFunctions::SetMetricOverride(nullptr);
}

TEST(GeneralFunctions, TextsAndRingIndexes)
{
    EXPECT_EQ(GeneralFunctions::ColoredText("GO", Color(1, 0.5f, 0)), "<color=#FF7F00>GO</color>");
    EXPECT_EQ(GeneralFunctions::AddSpaceInString("CiudadDeMexico"), "Ciudad De Mexico");
    EXPECT_EQ(GeneralFunctions::AddSpaceInString("USAirport"), "US Airport");
    EXPECT_EQ(GeneralFunctions::AirportCaption("StPetersburg"), "St Petersburg");
    EXPECT_EQ(GeneralFunctions::AirportCaption("Moskow"), "Moscow");
    using P = GeneralFunctions::Point;
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(0, 1), (P{-1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(2, 1), (P{1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(7, 1), (P{-1, 0}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(8, 1), (P{-1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(-1, 1), (P{-1, 0}));
}
