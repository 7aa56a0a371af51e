/*
 * Each record hands its members to a visitor through a Fields template, one call per member, with
 * the member's name and for some a check of the value. A member left out of Fields is never seen
 * by the visitor. The checkpoint refers to airports by name; ControlTower looks the names up in
 * the airport list, and the tile and local position found there place the airport on the map.
 */
#pragma once
// The records of a career flight: the checkpoint saved inside the player record, the mission offer,
// the airport list and the enumerations around them.
#include <string>
#include <vector>

#include "engine/io/Enum.h"
#include "game/core/RecordChecks.h"
#include "game/world/SerializableTransform.h"
#include "game/world/WeatherProperties.h"

namespace vt {

// Checkpoints hold airports as text, and the check on that text accepts the names listed here, so
// renaming an enumerator makes a stored name fail it.
VT_ENUM(AirportsEnum, Antarctica, SantiagoDeChile, BuenosAires, Pretoria, CapeTown, Perth, Sydney, LaPaz,
        RioDeJaneiro, Kinshasa, Jakarta, PortMoresby, Bogota, Dakar, Abuja, AddisAbaba, Bangkok, KualaLumpur,
        Manila, LosAngeles, SanFrancisco, Dallas, CiudadDeMexico, Atlanta, Miami, Havana, SantoDomingo, Cairo,
        Teheran, Mumbai, Kathmandu, NewDelhi, HongKong, Tokyo, Vancouver, Chicago, NewYork, Madrid, Paris,
        Berlin, London, Rome, Vienna, Athens, Astana, Edmonton, Oslo, Copenhagen, Moskow, StPetersburg,
        Greenland)

VT_ENUM(LandingType, None, Autoland, Guided, NoHelp)
VT_ENUM(FailedCause, Crash, Fuel)

struct CheckpointInformation {
    SerializableTransform planeTransform;
    int tileIIndex = 0;
    int tileJIndex = 0;
    Vector3 velocityForward{0, 0, 0};
    float accPercent = 0;
    bool engineOn = false;
    bool landingGear = true;
    bool lightsOn = false;
    bool seatBeltOn = false;
    float RPM = 0;
    std::string destinationAirport; // empty: no mission
    // The start of the route: ControlTower plans from this airport to destinationAirport and
    // builds nothing unless both are in the airport list.
    std::string selectMissionAirport;
    int prize = 0;
    int missionDistance = 0; // km
    int missionXP = 0;
    int bonusXP = 0;
    LandingType landingType = LandingType::None;
    WeatherProperties weatherProperties;
    bool haveSpeedFactor = false;
    bool readyForTakeOff = false;
    // Has the form that ControlTower::GetPathpoints returns and UpdateRequired takes: the
    // remaining waypoints, destination last.
    std::vector<Vector3> pathPoints;
    int windSpeed = 0;
    int windAngle = 0;
    int planeDamage = 0; // 0 none, -1 or 1 the damaged side
    std::string currentAirport;

    template <class V> void Fields(V& v)
    {
        v("planeTransform", planeTransform);
        // Indexes run from 0 to 14. The limit is written out here and on the next line, apart from
        // MapGrid, so a map of another size needs all of them changed together.
        v("tileIIndex", tileIIndex, [](int i) { return i >= 0 && i < 15; });
        v("tileJIndex", tileJIndex, [](int j) { return j >= 0 && j < 15; });
        v("velocityForward", velocityForward);
        // A fraction, not a number up to 100: 0.5 passes and 50 fails. NaN fails too, since both
        // comparisons with it are false.
        v("accPercent", accPercent, [](float a) { return a >= 0 && a <= 1; });
        v("engineOn", engineOn);
        v("landingGear", landingGear);
        v("lightsOn", lightsOn);
        v("seatBeltOn", seatBeltOn);
        v("RPM", RPM);
        v("destinationAirport", destinationAirport, EmptyOrEnumName<AirportsEnum>{});
        v("selectMissionAirport", selectMissionAirport, EmptyOrEnumName<AirportsEnum>{});
        v("prize", prize, NotNegative{});
        v("missionDistance", missionDistance, NotNegative{});
        v("missionXP", missionXP, NotNegative{});
        v("bonusXP", bonusXP, NotNegative{});
        v("landingType", landingType, ValidEnum<LandingType>{});
        v("weatherProperties", weatherProperties);
        v("haveSpeedFactor", haveSpeedFactor);
        v("readyForTakeOff", readyForTakeOff);
        v("pathPoints", pathPoints);
        v("windSpeed", windSpeed);
        v("windAngle", windAngle);
        v("planeDamage", planeDamage, [](int d) { return d >= -1 && d <= 1; });
        v("currentAirport", currentAirport, EmptyOrEnumName<AirportsEnum>{});
    }
};

/// One mission offer.
struct MissionInfo {
    AirportsEnum airportName = AirportsEnum::Antarctica;
    float distance = 0; // km
    int prize = 0;
    int passengers = 0;

    template <class V> void Fields(V& v)
    {
        v("airportName", airportName, ValidEnum<AirportsEnum>{});
        v("distance", distance);
        v("prize", prize);
        v("passengers", passengers);
    }
};

/// One airport of the airport list.
struct AirportSettings {
    // The key for AirportProperties::Find, which compares the whole text, case included.
    std::string airportName;
    std::string airportPrefab;
    int tileIIndex = 0;
    int tileJIndex = 0;
    // An offset from the origin of the airport's tile: with a tile step of 1000, index 2 and x
    // 300, the map x is 2300.
    Vector3 airportLocalPosition;
    Vector3 missionCompletePosition;
    Vector3 selectMissionPosition;
    Vector3 landingPosition;
    float airportRotation = 0;
    // Without a sign it cannot tell north from south, so EarthDistance::GetEarthCoefficient
    // compares the J tile indexes for that.
    float airportLatitude = 0; // degrees, the absolute value

    /// The airport's position relative to the origin of tile (i, j); the I difference is taken the
    /// shorter way round the map, the J difference without wrapping.
    Vec3 GetDistance(int i, int j) const;
    static int CalculateTileDifference(int origin, int destination, int mapLength);

    template <class V> void Fields(V& v)
    {
        v("airportName", airportName);
        v("airportPrefab", airportPrefab);
        v("tileIIndex", tileIIndex);
        v("tileJIndex", tileJIndex);
        v("airportLocalPosition", airportLocalPosition);
        v("missionCompletePosition", missionCompletePosition);
        v("selectMissionPosition", selectMissionPosition);
        v("landingPosition", landingPosition);
        v("airportRotation", airportRotation);
        v("airportLatitude", airportLatitude);
    }
};

struct AirportProperties {
    // Find returns a pointer into this vector, so adding or removing entries can leave that
    // pointer dangling.
    std::vector<AirportSettings> airportList;
    /// The first entry of that name, or null.
    const AirportSettings* Find(const std::string& airportName) const;

    template <class V> void Fields(V& v) { v("airportList", airportList); }
};

} // namespace vt
