#pragma once
// Scene distances in kilometres: the map stretches the globe, so a scene unit stands for fewer
// metres the farther it lies from the equator.
namespace vt {

class EarthDistance {
public:
    static inline float circumferintaPamantEcuator = 36575000;
    static inline float coeficientLaEcuator = 32;

    /// Metres per scene unit at a latitude in degrees, never below 10.
    static float GetCoefficient(float degree);
    /// The coefficient between two places, each given by its J tile index and latitude.
    static float GetEarthCoefficient(int firstAirportIndex, float firstAirportLatitude,
                                     int secondAirportIndex, float secondAirportLatitude);
};

} // namespace vt
