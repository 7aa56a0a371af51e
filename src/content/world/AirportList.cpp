/*
 * Builds the career's airport list from the table of real locations and serves it as a resource.
 * Build() walks the table once: for each row it picks a template by name, finds the tile and the
 * place within it, takes the ground height from the terrain's pad, and turns the template's fixed
 * spots by the airport's yaw into tile coordinates. Get() keeps the one finished list, and the
 * loader set up by Register() hands out copies of it.
 */
#include "content/world/AirportList.h"

#include <cmath>
#include <memory>

#include "content/world/AirportLocations.h"
#include "content/world/CareerTerrain.h"
#include "engine/scene/Resources.h"

namespace vt::AirportList {

namespace {

constexpr const char* Hubs[] = {"LosAngeles", "NewYork",  "London", "Paris",  "Tokyo",  "Dallas", "Atlanta",
                                "Chicago",    "HongKong", "Madrid", "Sydney", "Moskow", "Berlin"};
constexpr const char* SmallFields[] = {"LaPaz",     "Kinshasa",   "PortMoresby", "Abuja",
                                       "Kathmandu", "Greenland",  "Astana",      "Edmonton",
                                       "Dakar",     "AddisAbaba", "Havana",      "SantoDomingo"};

// The spots that the list carries for each airport, in the airport's frame (x along the runway).
constexpr double SelectMissionSpot[2] = {-116, 27};
constexpr double MissionCompleteSpot[2] = {-96, 22};
constexpr double LandingSpot[2] = {-110, 0};

Vector3 InTile(const Vec2& local, double height, double yawDeg, const double spot[2])
{
    // Turns the spot by the yaw, then shifts it to the airport's place in the tile. With runway
    // heading 180 the yaw is 90, so the landing spot (-110, 0) becomes x 0, z +110: 110 units back
    // along a runway that points to -z.
    const double r = yawDeg * Mathf::Deg2Rad;
    const double x = spot[0] * std::cos(r) + spot[1] * std::sin(r);
    const double z = -spot[0] * std::sin(r) + spot[1] * std::cos(r);
    return Vector3(float(local.x + x), float(height), float(local.y + z));
}

AirportProperties Build()
{
    AirportProperties list;
    auto terrain = CareerTerrain();
    int index = 0;
    for (const AirportLocation& a : AirportLocations::All()) {
        AirportSettings s;
        s.airportName = std::string(a.name);
        s.airportPrefab = TemplateOf(s.airportName);
        s.tileIIndex = AirportLocations::TileI(a);
        s.tileJIndex = AirportLocations::TileJ(a);
        const Vec2 local = AirportLocations::LocalPosition(a);
        // Clearings are looked up by table row, so index must advance with every airport. Without
        // a terrain or a clearing, the height falls back to the lowest pad height above the sea.
        const EarthClearing* pad = terrain ? terrain->ClearingOf(index) : nullptr;
        const double height = pad ? pad->padHeight : EarthTerrain::SeaLevel + EarthTerrain::MinPadAboveSea;
        s.airportLocalPosition = Vector3(float(local.x), float(height), float(local.y));
        s.airportRotation = float(AirportLocations::AirportRotation(a));
        s.selectMissionPosition = InTile(local, height, s.airportRotation, SelectMissionSpot);
        s.missionCompletePosition = InTile(local, height, s.airportRotation, MissionCompleteSpot);
        s.landingPosition = InTile(local, height, s.airportRotation, LandingSpot);
        // The hemisphere is dropped: Sydney's -33.9461 is kept as 33.9461.
        s.airportLatitude = float(std::abs(a.latitude));
        list.airportList.push_back(std::move(s));
        ++index;
    }
    return list;
}

} // namespace

// Names must match exactly; any other spelling ends as "AirportCity".
std::string TemplateOf(const std::string& airportName)
{
    if (airportName == "Antarctica")
        return "Antarctica";
    for (const char* h : Hubs)
        if (airportName == h)
            return "AirportHub";
    for (const char* f : SmallFields)
        if (airportName == f)
            return "AirportCluj";
    return "AirportCity";
}

const AirportProperties& Get()
{
    static const AirportProperties list = Build();
    return list;
}

void Register()
{
    Resources::RegisterLoader<AirportProperties>(
        [](const std::string& path) -> std::shared_ptr<AirportProperties> {
            if (path != "AirportsProperties")
                return nullptr;
            return std::make_shared<AirportProperties>(Get());
        });
}

} // namespace vt::AirportList
