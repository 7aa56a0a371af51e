/*
 * Defines the weather enums and a plain record that describes itself to a visitor. Fields hands
 * over each member under a text key, with a check where the value must lie in a set or range, so a
 * new member needs its own line there.
 */
#pragma once
// The weather record: saved in each checkpoint and handed back at the next flight.
#include "engine/io/Enum.h"
#include "game/core/RecordChecks.h"
#include "game/world/SerializableTransform.h"

namespace vt {

VT_ENUM(WeatherType, ClearSky, Rain, Snow)
VT_ENUM(PrecipitationLevel, Light, Medium, Heavy)

struct WeatherProperties {
    WeatherType weatherType = WeatherType::ClearSky;
    PrecipitationLevel weatherLevel = PrecipitationLevel::Light;
    Vector3 cloudPosition{0, 0, 0};
    float latitude = 0;
    // With the dome's default limits, 600 lies inside the parent range of 20 to 700, and the
    // child's 0 is the low end of its range.
    int hemisphereCloudsParentParticleValue = 600;
    int hemisphereCloudsChildParticleValue = 0;
    float stormDistance = 1; // 0 at a storm's centre, 1 clear
    bool weatherOnAirport = false;
    WeatherType weatherAirportType = WeatherType::ClearSky;
    PrecipitationLevel weatherAirportLevel = PrecipitationLevel::Light;

    template <class V> void Fields(V& v)
    {
        v("weatherType", weatherType, ValidEnum<WeatherType>{});
        v("weatherLevel", weatherLevel, ValidEnum<PrecipitationLevel>{});
        v("cloudPosition", cloudPosition);
        v("latitude", latitude);
        v("hemisphereCloudsParentParticleValue", hemisphereCloudsParentParticleValue);
        v("hemisphereCloudsChildParticleValue", hemisphereCloudsChildParticleValue);
        // Both ends are allowed: 0 and 1 pass, 1.2 fails, and so does NaN, since its comparisons
        // are false.
        v("stormDistance", stormDistance, [](float s) { return s >= 0 && s <= 1; });
        v("weatherOnAirport", weatherOnAirport);
        v("weatherAirportType", weatherAirportType, ValidEnum<WeatherType>{});
        v("weatherAirportLevel", weatherAirportLevel, ValidEnum<PrecipitationLevel>{});
    }
};

} // namespace vt
