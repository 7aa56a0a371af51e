#include "game/missions/EarthDistance.h"

#include <cmath>

namespace vt {

namespace {
// Tiles south of this J index lie south of the equator row.
constexpr int EquatorRow = 7;
constexpr float EarthCircumferenceMetres = 40030176;
constexpr float DegreesToRadians = 0.017453292f;
constexpr float MinCoefficient = 10;
} // namespace

float EarthDistance::GetCoefficient(float degree)
{
    float c = std::abs(std::cos(degree * DegreesToRadians) * EarthCircumferenceMetres * coeficientLaEcuator /
                       circumferintaPamantEcuator);
    return c < MinCoefficient ? MinCoefficient : c;
}

float EarthDistance::GetEarthCoefficient(int firstAirportIndex, float firstAirportLatitude,
                                         int secondAirportIndex, float secondAirportLatitude)
{
    const float c1 = GetCoefficient(firstAirportLatitude), c2 = GetCoefficient(secondAirportLatitude);
    const bool sameSide = (firstAirportIndex < EquatorRow) == (secondAirportIndex < EquatorRow);
    if (sameSide)
        return (c1 + c2) / 2;
    return ((c1 + coeficientLaEcuator) / 2 + (c2 + coeficientLaEcuator) / 2) / 2;
}

} // namespace vt
