/*
 * Measures distances on the wrapping map and finds latitudes along it. Wrapped picks the shorter
 * line in scene units, and a coefficient from GetEarthCoefficient turns it into kilometres;
 * BetweenAirports joins the two for a pair of airports. PlanePosition gives the aircraft's place
 * in the same absolute coordinates. LatitudeAt needs the ascending list that SortByLatitude makes.
 */
#include "game/missions/EarthDistance.h"

#include <algorithm>
#include <cmath>

#include "game/missions/CheckpointInformation.h"
#include "game/world/MapGrid.h"

namespace vt {

namespace {
constexpr float kEarthCircumference = 40030176; // metres
constexpr float kDegreesToRadians = 0.017453292f;
// The cosine falls to 0 at the poles, where distances would otherwise shrink to nothing.
constexpr float kLeastCoefficient = 10;
constexpr int kEquatorRow = 7; // J tiles below it lie on one side of the equator
constexpr float kPoleLatitude = 90;

/// A value brought into [0, length] the way the radar does it.
double IntoMap(double v, double length)
{
    // fmod keeps the sign of v: for a length of 100, -30 stays -30 and becomes 70. Both ends are
    // allowed, so -100 gives 100, not 0.
    if (v < 0)
        return std::fmod(v, length) + length;
    if (v > length)
        return std::fmod(v, length);
    return v;
}
} // namespace

float EarthDistance::GetCoefficient(float degree)
{
    // With the default constants this is about 35 at the equator and 17.5 at 60 degrees; the lower
    // limit takes over from about 73 degrees.
    float c = std::fabs(std::cos(degree * kDegreesToRadians) * kEarthCircumference * coeficientLaEcuator /
                        circumferintaPamantEcuator);
    return c < kLeastCoefficient ? kLeastCoefficient : c;
}

float EarthDistance::GetEarthCoefficient(int firstAirportIndex, float firstAirportLatitude,
                                         int secondAirportIndex, float secondAirportLatitude)
{
    float c1 = GetCoefficient(firstAirportLatitude);
    float c2 = GetCoefficient(secondAirportLatitude);
    bool sameSide = (firstAirportIndex < kEquatorRow) == (secondAirportIndex < kEquatorRow);
    if (sameSide)
        return (c1 + c2) / 2;
    // A line across the equator passes through the widest scale, so each end is first averaged
    // with the equator's value. For 20 and 30 this gives (26 + 31) / 2 = 28.5 instead of 25.
    return ((c1 + coeficientLaEcuator) / 2 + (c2 + coeficientLaEcuator) / 2) / 2;
}

namespace MapDistance {

double MapWidth()
{
    return MapGrid::iMapStep * MapGrid::iMapLength;
}

double MapLengthOnJ()
{
    return MapGrid::jMapStep * MapGrid::jMapLength;
}

double Wrapped(const Vec3& a, const Vec3& b, bool* direct, Vec3* aim)
{
    const double w = MapWidth();
    Vec3 flatA(a.x, 0, a.z), flatB(b.x, 0, b.z);
    // The copy of b lies beyond the edge nearer to a. On a map 100 wide, a at 10 and b at 90 put
    // it at -10, which is 20 away instead of 80.
    Vec3 wrapped(a.x < w / 2 ? b.x - w : b.x + w, 0, b.z);
    double d1 = glm::length(flatB - flatA);
    double d2 = glm::length(wrapped - flatA);
    bool isDirect = d1 <= d2;
    if (direct)
        *direct = isDirect;
    if (aim)
        *aim = isDirect ? flatB : wrapped;
    return isDirect ? d1 : d2;
}

double WrappedKm(const Vec3& a, const Vec3& b, float coefficient, bool* direct)
{
    return Wrapped(a, b, direct) * coefficient / 1000.0;
}

Vec3 AirportMapPosition(const AirportSettings& airport)
{
    return {MapGrid::iMapStep * airport.tileIIndex + airport.airportLocalPosition.x, 0,
            MapGrid::jMapStep * airport.tileJIndex + airport.airportLocalPosition.z};
}

Vec3 AirportPointPosition(const AirportSettings& airport, const Vec3& point)
{
    return {point.x + MapGrid::iMapStep * airport.tileIIndex, 0,
            point.z + MapGrid::jMapStep * airport.tileJIndex};
}

float BetweenAirports(const AirportSettings& first, const AirportSettings& second, bool* directRoute)
{
    float k = EarthDistance::GetEarthCoefficient(first.tileJIndex, first.airportLatitude, second.tileJIndex,
                                                 second.airportLatitude);
    return float(WrappedKm(AirportMapPosition(first), AirportMapPosition(second), k, directRoute));
}

Vec3 PlanePosition(const Vec3& planeLocal, int startI, int startJ, const Vec3& tileHolder)
{
    // The holder's movement counts in reverse: a holder at x -500 means the aircraft is 500
    // further along x.
    double x = planeLocal.x + (MapGrid::iMapStep * startI - tileHolder.x);
    double z = planeLocal.z + (MapGrid::jMapStep * startJ - tileHolder.z);
    return {IntoMap(x, MapWidth()), 0, IntoMap(z, MapLengthOnJ())};
}

std::vector<AirportsOnLatitude> SortByLatitude(const std::vector<AirportSettings>& airports)
{
    std::vector<AirportsOnLatitude> out;
    out.reserve(airports.size());
    for (const AirportSettings& a : airports)
        out.push_back({a.airportName, float(MapGrid::jMapStep * a.tileJIndex + a.airportLocalPosition.z),
                       a.airportLatitude});
    std::stable_sort(out.begin(), out.end(), [](const AirportsOnLatitude& l, const AirportsOnLatitude& r) {
        return l.positionY < r.positionY;
    });
    return out;
}

float LatitudeAt(float p, const std::vector<AirportsOnLatitude>& sorted)
{
    const float length = float(MapLengthOnJ());
    if (p < 0)
        p = length + std::fmod(p, length);
    if (p > length)
        p = std::fmod(p, length);
    // The poles stand in when no airport lies on that side, and for both ends when the list is
    // empty.
    AirportsOnLatitude north{"North Pole", length, kPoleLatitude};
    AirportsOnLatitude south{"South Pole", 0, kPoleLatitude};
    // Stopping at the first match gives the nearest airport only because the list ascends; the
    // next loop runs on so that the last one below p remains.
    for (const AirportsOnLatitude& a : sorted)
        if (a.positionY >= p) {
            north = a;
            break;
        }
    for (const AirportsOnLatitude& a : sorted)
        if (a.positionY < p)
            south = a;
    float span = north.positionY - south.positionY;
    // Happens when p is 0 and an airport lies at 0 as well; the division below would be by zero.
    if (span == 0)
        return south.latitude;
    // Linear between the neighbours: 20 degrees at 100 and 40 degrees at 300 give 25 degrees at
    // 150.
    return south.latitude + (north.latitude - south.latitude) / span * (p - south.positionY);
}

} // namespace MapDistance

} // namespace vt
