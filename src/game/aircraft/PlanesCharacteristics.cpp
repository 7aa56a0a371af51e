/*
 * Keeps the figures of the aircraft in one constant table and answers lookups from it. Get scans
 * the table for a name, and the header's getters for speed, altitude, landing correction and free
 * aircraft go through it, so a changed row reaches them all. ShopOrder derives a list of names
 * from the prices on its first call and hands out that same list afterwards.
 */
#include "game/aircraft/PlanesCharacteristics.h"

#include <algorithm>

namespace vt {

using P = PlaneName;

// planeName, range m, seats, top speed km/h, max altitude m, landing speed km/h, price $, weight t,
// landing distance correction (scene units)
const std::vector<PlaneCharacteristic> PlanesCharacteristics::planesCharacteristics = {
    {P::Ev55, 2000000, 12, 440, 6500, 180, 1000, 3, 250},
    {P::Fokker, 2000000, 58, 560, 7600, 185, 1000, 20, 300},
    {P::GulfstreamG150, 5500000, 10, 796, 13700, 185, 900000, 10, 330},
    {P::AirbusA350, 15000000, 325, 940, 13000, 240, 4000000, 195, 410},
    {P::AirbusA380, 15200000, 544, 1030, 13000, 260, 6500000, 277, 470},
    {P::Antonov, 15400000, 450, 850, 11000, 210, 9000000, 285, 300},
    {P::Boeing747, 10800000, 400, 970, 11000, 277, 6000000, 153, 520},
    {P::Boeing777, 9700000, 317, 955, 12500, 260, 4500000, 136, 430},
    {P::Bombardier, 3000000, 90, 1100, 12000, 260, 1000000, 22, 460},
    {P::TupolevTU160, 12300000, 4, 2210, 16000, 320, 7500000, 267, 520},
    {P::Concorde, 7300000, 120, 2060, 18300, 300, 8500000, 79, 520},
    {P::Embraer195, 4500000, 100, 870, 10500, 245, 2000000, 29, 430},
    {P::CessnaCitationX, 6800000, 8, 850, 15000, 240, 950000, 9, 460},
    {P::MIG29, 1430000, 1, 2400, 18000, 300, 9500000, 11, 520},
    {P::EurofighterTyphoon, 3790000, 1, 2500, 19800, 295, 10000000, 11, 520},
    {P::BlackBird, 5400000, 1, 3540, 26000, 300, 13000000, 27, 520},
    {P::BoeingB52Stratofortress, 14100000, 5, 1046, 15000, 280, 15000000, 120, 520},
    {P::Globemaster3, 10000000, 134, 824, 13700, 245, 10500000, 128, 300},
    {P::GrummanC2Greyhound, 2400000, 4, 533, 10200, 200, 1500000, 22, 300},
    {P::SupermarineSpitfire, 680000, 1, 594, 11125, 210, 4200000, 3, 300},
    {P::B29Superfortress, 5220000, 11, 560, 9710, 210, 5000000, 34, 300},
    {P::PiaggioAeroAvanti, 2815000, 9, 741, 12000, 185, 3000000, 5, 300},
    {P::Boeing777X, 13940000, 425, 960, 12500, 260, 7000000, 186, 430},
    {P::Beluga, 2700000, 500, 800, 10500, 245, 0, 86, 300},
    {P::JunkersJU52, 950000, 17, 271, 5200, 150, 0, 6, 250},
    {P::SpaceShuttleCarrier, 10800000, 400, 970, 11000, 277, 0, 153, 520},
    {P::AirForceOne, 10800000, 100, 970, 11000, 277, 0, 153, 520},
    {P::B2Bomber, 11800000, 2, 1030, 15000, 280, 0, 133, 520},
    {P::GrummanX29, 560000, 1, 1770, 16800, 300, 0, 6, 520},
    {P::WhiteKnight, 11800000, 2, 1020, 21000, 230, 0, 70, 520},
    {P::F22Raptor, 2900000, 1, 2410, 18200, 300, 0, 19, 520},
};

// The table does not follow the order of the PlaneName list, so a row is found by comparing names,
// not by indexing: Bombardier is third in that list but ninth in the table. The returned reference
// points into the table itself, not to a copy.
const PlaneCharacteristic& PlanesCharacteristics::Get(PlaneName plane)
{
    for (auto& row : planesCharacteristics)
        if (row.planeName == plane)
            return row;
    return planesCharacteristics.front(); // every listed value has a row; an unlisted one reads the first
}

const std::vector<PlaneName>& PlanesCharacteristics::ShopOrder()
{
    // The lambda runs once, on the first call, and reads the table then, so the first call must
    // come after the table has been initialised.
    static const std::vector<PlaneName> order = [] {
        std::vector<PlaneCharacteristic> priced;
        for (auto& row : planesCharacteristics)
            if (row.price > 0)
                priced.push_back(row);
        // Equal prices need a stable sort to keep their table order: Ev55 and Fokker both cost
        // 1000, so Ev55 stays first, followed by GulfstreamG150 at 900000.
        std::stable_sort(priced.begin(), priced.end(), [](auto& a, auto& b) { return a.price < b.price; });
        std::vector<PlaneName> out;
        for (auto& row : priced)
            out.push_back(row.planeName);
        // Free aircraft have no price to sort by, so their order is spelled out. The list must
        // match the rows with price 0: one left out would be missing from the result, and a priced
        // one would appear twice.
        for (P free : {P::Beluga, P::SpaceShuttleCarrier, P::AirForceOne, P::B2Bomber, P::GrummanX29,
                       P::WhiteKnight, P::F22Raptor, P::JunkersJU52})
            out.push_back(free);
        return out;
    }();
    return order;
}

} // namespace vt
