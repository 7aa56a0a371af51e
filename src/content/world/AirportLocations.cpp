/*
 * Holds the table of real airfields and turns a row's latitude, longitude and runway heading into
 * map terms. The Mercator map gives an absolute position, and the tile indices and the offset
 * within the tile are both derived from it, so that they fit together. The heading becomes either
 * a direction vector or the yaw of the airport object. Nothing is stored beyond the constant
 * table: each conversion is computed afresh from the row it is given.
 */
#include "content/world/AirportLocations.h"

#include "content/world/MercatorMap.h"

namespace vt::AirportLocations {
namespace {

// The main airfield of each place, its reference point and its main runway's true heading
// (rounded to 5 degrees). Antarctica is King George Island's field and Greenland Kangerlussuaq.
constexpr AirportLocation Table[Count] = {
    {"Antarctica", "King George Island", -62.1908, -58.9867, 110},
    {"SantiagoDeChile", "Santiago Arturo Merino Benitez", -33.3930, -70.7858, 175},
    {"BuenosAires", "Buenos Aires Ezeiza", -34.8222, -58.5358, 110},
    {"Pretoria", "Pretoria Wonderboom", -25.6539, 28.2242, 110},
    {"CapeTown", "Cape Town", -33.9715, 18.6021, 10},
    {"Perth", "Perth", -31.9403, 115.9669, 25},
    {"Sydney", "Sydney Kingsford Smith", -33.9461, 151.1772, 160},
    {"LaPaz", "La Paz El Alto", -16.5133, -68.1923, 100},
    {"RioDeJaneiro", "Rio de Janeiro Galeao", -22.8090, -43.2506, 100},
    {"Kinshasa", "Kinshasa N'djili", -4.3858, 15.4446, 60},
    {"Jakarta", "Jakarta Soekarno-Hatta", -6.1256, 106.6559, 70},
    {"PortMoresby", "Port Moresby Jacksons", -9.4434, 147.2200, 140},
    {"Bogota", "Bogota El Dorado", 4.7016, -74.1469, 130},
    {"Dakar", "Dakar Blaise Diagne", 14.6700, -17.0733, 10},
    {"Abuja", "Abuja Nnamdi Azikiwe", 9.0068, 7.2632, 40},
    {"AddisAbaba", "Addis Ababa Bole", 8.9779, 38.7993, 70},
    {"Bangkok", "Bangkok Suvarnabhumi", 13.6900, 100.7501, 15},
    {"KualaLumpur", "Kuala Lumpur", 2.7456, 101.7099, 145},
    {"Manila", "Manila Ninoy Aquino", 14.5086, 121.0194, 60},
    {"LosAngeles", "Los Angeles", 33.9416, -118.4085, 85},
    {"SanFrancisco", "San Francisco", 37.6213, -122.3790, 120},
    {"Dallas", "Dallas/Fort Worth", 32.8998, -97.0403, 180},
    {"CiudadDeMexico", "Mexico City Benito Juarez", 19.4361, -99.0719, 50},
    {"Atlanta", "Atlanta Hartsfield-Jackson", 33.6407, -84.4277, 90},
    {"Miami", "Miami", 25.7959, -80.2870, 90},
    {"Havana", "Havana Jose Marti", 22.9892, -82.4091, 60},
    {"SantoDomingo", "Santo Domingo Las Americas", 18.4297, -69.6689, 170},
    {"Cairo", "Cairo", 30.1219, 31.4056, 50},
    {"Teheran", "Tehran Imam Khomeini", 35.4161, 51.1522, 110},
    {"Mumbai", "Mumbai Chhatrapati Shivaji", 19.0896, 72.8656, 90},
    {"Kathmandu", "Kathmandu Tribhuvan", 27.6966, 85.3591, 20},
    {"NewDelhi", "Delhi Indira Gandhi", 28.5562, 77.1000, 100},
    {"HongKong", "Hong Kong Chek Lap Kok", 22.3080, 113.9185, 70},
    {"Tokyo", "Tokyo Haneda", 35.5494, 139.7798, 160},
    {"Vancouver", "Vancouver", 49.1967, -123.1815, 80},
    {"Chicago", "Chicago O'Hare", 41.9742, -87.9073, 90},
    {"NewYork", "New York John F. Kennedy", 40.6413, -73.7781, 30},
    {"Madrid", "Madrid Barajas", 40.4983, -3.5676, 180},
    {"Paris", "Paris Charles de Gaulle", 49.0097, 2.5479, 85},
    {"Berlin", "Berlin Brandenburg", 52.3667, 13.5033, 70},
    {"London", "London Heathrow", 51.4700, -0.4543, 90},
    {"Rome", "Rome Fiumicino", 41.8003, 12.2389, 160},
    {"Vienna", "Vienna Schwechat", 48.1103, 16.5697, 115},
    {"Athens", "Athens Eleftherios Venizelos", 37.9364, 23.9445, 35},
    {"Astana", "Astana Nursultan Nazarbayev", 51.0222, 71.4669, 40},
    {"Edmonton", "Edmonton", 53.3097, -113.5800, 20},
    {"Oslo", "Oslo Gardermoen", 60.1976, 11.1004, 10},
    {"Copenhagen", "Copenhagen Kastrup", 55.6180, 12.6508, 40},
    {"Moskow", "Moscow Sheremetyevo", 55.9726, 37.4146, 60},
    {"StPetersburg", "Saint Petersburg Pulkovo", 59.8003, 30.2625, 100},
    {"Greenland", "Kangerlussuaq", 67.0122, -50.7117, 100},
};

} // namespace

// The span views the constant table, so it stays valid for the whole run, and its order is the row
// order that callers count by.
std::span<const AirportLocation> All()
{
    return Table;
}

// Goes row by row and compares the exact text of name, not of field: "Moskow" is found, "Moscow"
// gives null. The pointer leads into the table, so the caller must not free it.
const AirportLocation* Find(std::string_view name)
{
    for (const auto& a : Table)
        if (a.name == name)
            return &a;
    return nullptr;
}

// The result's y holds the map's z. Longitude alone decides x and latitude alone decides z.
Vec2 MapPosition(const AirportLocation& airport)
{
    return {MercatorMap::XOfLongitude(airport.longitude), MercatorMap::ZOfLatitude(airport.latitude)};
}

int TileI(const AirportLocation& airport)
{
    return MercatorMap::TileOf(MapPosition(airport).x);
}

int TileJ(const AirportLocation& airport)
{
    return MercatorMap::TileOf(MapPosition(airport).y);
}

Vec2 LocalPosition(const AirportLocation& airport)
{
    const Vec2 p = MapPosition(airport);
    // Takes off the whole tiles before the airport: in tile 3 along x, three tile sizes are
    // subtracted. Tile index times TileSize plus this offset gives the map position back.
    return {p.x - TileI(airport) * MercatorMap::TileSize, p.y - TileJ(airport) * MercatorMap::TileSize};
}

Vec2 RunwayDirection(const AirportLocation& airport)
{
    const double h = airport.runwayHeading * Mathf::Deg2Rad;
    // The heading runs clockwise from +z, so the sine goes to x and the cosine to z: heading 0
    // gives (0, 1) and heading 90 gives (1, 0).
    return {std::sin(h), std::cos(h)};
}

// An unturned airport has its runway along +x, which is heading 90, hence the 90 taken off.
// Heading 10 gives -80, the same turn as 280; there (cos r, -sin r) is about (0.17, 0.98), equal
// to RunwayDirection().
double AirportRotation(const AirportLocation& airport)
{
    // Yaw turns +z towards +x; a yaw of r lays local +x along (cos r, -sin r).
    return Mathf::Repeat360(airport.runwayHeading - 90.0);
}

} // namespace vt::AirportLocations
