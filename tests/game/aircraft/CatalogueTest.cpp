/*
 * Pins the aircraft table to known values, so that a row lost, doubled or moved shows up at once.
 * One test walks the table for uniqueness, spot-checks single figures through the lookup methods,
 * then compares the whole shop order by name and counts the free aircraft. Nothing is set up
 * beforehand, as the table and its lookups are static.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/aircraft/PlanesCharacteristics.h"

using namespace vt;

TEST(Catalogue, EveryAircraftHasOneRowAndTheShopOrderHolds)
{
    // An assertion that ends the test, since the row count below proves completeness only while
    // the enum has 31 values.
    ASSERT_EQ(EnumCount<PlaneName>(), 31);
    std::set<PlaneName> seen;
    // The insert reports false for a planeName already seen, so a duplicate row fails under its
    // own name.
    for (auto& row : PlanesCharacteristics::planesCharacteristics)
        EXPECT_TRUE(seen.insert(row.planeName).second) << ToString(row.planeName);
    // With no duplicates, 31 distinct names out of 31 enum values leave no aircraft without a row.
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_EQ(PlanesCharacteristics::GetTopSpeed(PlaneName::BlackBird), 3540);
    EXPECT_EQ(PlanesCharacteristics::GetMaxAltitude(PlaneName::WhiteKnight), 21000);
    EXPECT_EQ(PlanesCharacteristics::GetLandingCorrection(PlaneName::GulfstreamG150), 330);
    // The enum's order is not the shop's: this value is the last, 30 counting from 0, yet it
    // stands fifteenth in the list below.
    EXPECT_EQ(int(PlaneName::Boeing777X), 30);

    const std::vector<std::string> expected = {"Ev55",
                                               "Fokker",
                                               "GulfstreamG150",
                                               "CessnaCitationX",
                                               "Bombardier",
                                               "GrummanC2Greyhound",
                                               "Embraer195",
                                               "PiaggioAeroAvanti",
                                               "AirbusA350",
                                               "SupermarineSpitfire",
                                               "Boeing777",
                                               "B29Superfortress",
                                               "Boeing747",
                                               "AirbusA380",
                                               "Boeing777X",
                                               "TupolevTU160",
                                               "Concorde",
                                               "Antonov",
                                               "MIG29",
                                               "EurofighterTyphoon",
                                               "Globemaster3",
                                               "BlackBird",
                                               "BoeingB52Stratofortress",
                                               "Beluga",
                                               "SpaceShuttleCarrier",
                                               "AirForceOne",
                                               "B2Bomber",
                                               "GrummanX29",
                                               "WhiteKnight",
                                               "F22Raptor",
                                               "JunkersJU52"};
    // Compared as text so that a failure prints readable names; an aircraft missing, added or
    // swapped breaks the equality.
    std::vector<std::string> order;
    for (auto p : PlanesCharacteristics::ShopOrder())
        order.push_back(ToString(p));
    EXPECT_EQ(order, expected);
    int free = 0;
    // The comparison adds 1 for a row whose price is 0 and nothing for the others.
    for (auto& row : PlanesCharacteristics::planesCharacteristics)
        free += row.price == 0;
    EXPECT_EQ(free, 8);
}
