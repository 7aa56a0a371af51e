#pragma once
// Kilometres on a map that stretches the globe. The map is Mercator-like, so a scene unit stands
// for fewer metres the farther it lies from the equator; distances take the mean coefficient of
// their two ends, and the map wraps east to west, so every distance is the shorter of the direct
// and the wrapped straight line.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

struct AirportSettings;

/// A place's latitude in degrees, as content marks it on a scene object; nothing reads it.
class CityLatitude : public Component {
public:
    float latitude = 0;
};

class EarthDistance {
public:
    static inline float circumferintaPamantEcuator = 36575000; // the map's equator, metres
    static inline float coeficientLaEcuator = 32;              // metres per scene unit there

    /// Metres per scene unit at a latitude in degrees; never below 10.
    static float GetCoefficient(float degree);
    /// The coefficient between two places, each given by its J tile index and latitude.
    static float GetEarthCoefficient(int firstAirportIndex, float firstAirportLatitude,
                                     int secondAirportIndex, float secondAirportLatitude);
};

namespace MapDistance {

/// The map's width in scene units.
double MapWidth();
double MapLengthOnJ();

/// The shorter of the direct and the east-west wrapped line from a to b (y ignored), in scene
/// units; `direct` tells whether the direct line is it (a tie counts as direct). `aim` is b or
/// its wrapped copy, whichever is nearer.
double Wrapped(const Vec3& a, const Vec3& b, bool* direct = nullptr, Vec3* aim = nullptr);
/// The same in kilometres with a coefficient.
double WrappedKm(const Vec3& a, const Vec3& b, float coefficient, bool* direct = nullptr);

/// An airport's absolute map position: tile step x tile index + its local position.
Vec3 AirportMapPosition(const AirportSettings& airport);
/// A point given in an airport's tile, made absolute.
Vec3 AirportPointPosition(const AirportSettings& airport, const Vec3& point);
/// Kilometres between two airports, and whether the direct line is the shorter.
float BetweenAirports(const AirportSettings& first, const AirportSettings& second,
                      bool* directRoute = nullptr);

/// The aircraft's absolute map position from its local position, the start tile and where the
/// tile holder has been moved to, brought into the map on both axes.
Vec3 PlanePosition(const Vec3& planeLocal, int startI, int startJ, const Vec3& tileHolder);

/// An airport by its place along the map's J axis, for the latitude under the aircraft.
struct AirportsOnLatitude {
    std::string name;
    float positionY = 0;
    float latitude = 0;
};
/// Every airport of a list, ascending by `positionY` (equal places keep the list's order).
std::vector<AirportsOnLatitude> SortByLatitude(const std::vector<AirportSettings>& airports);
/// The latitude at a place along J, between the nearest airports north and south (the poles,
/// at 90, beyond the last ones).
float LatitudeAt(float positionOnJ, const std::vector<AirportsOnLatitude>& sorted);

} // namespace MapDistance

} // namespace vt
