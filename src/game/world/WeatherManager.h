#pragma once
// The weather of a career flight: storm clouds of rain or snow that the aircraft may fly into,
// fair-weather clouds, a dome of high clouds that thickens and thins over the hours, rain or
// snow around the aircraft inside a storm with its sounds, splashes under a low aircraft in the
// rain, a weather cloud above the destination and fog at the destination. Near a storm's centre
// it darkens the light, the ambient colour and the fog through the sun's day light.
//
// The component of "Light/WeatherObject". Clouds and the destination fog hang under the tile
// holder, so they move with the ground; the dome, the precipitation and the splashes follow the
// aircraft. The weather record is the checkpoint's own object: GetWeatherProperties fills it.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/world/PoolingManager.h"
#include "game/world/WeatherProperties.h"

namespace vt {

class DayTimeLightProperties;

struct HemisphereCloudsProperties {
    Handle<Object> cloudsObject;
    Handle<ParticleSystem> parentParticle;                         // the dome's own system
    Handle<ParticleSystem> childParticle;                          // its first child's
    int parentParticleLimitMin = 20, parentParticleLimitMax = 700; // targets drawn in [min, max)
    int childParticleLimitMin = 0, childParticleLimitMax = 20;
    int parentParticleValue = 20; // the current targets
    int childParticleValue = 0;
};

/// A precipitation template, or an instance made from one.
struct WeatherPrecipitations {
    WeatherType weatherType = WeatherType::Rain;
    PrecipitationLevel precipitationsLevel = PrecipitationLevel::Light;
    std::string precipitationPrefab;
    Handle<Object> precipitationObject;
};

class WeatherManager : public Component {
public:
    struct CloudsProperties {
        WeatherCloudsProperties cloud;
        float distanceToPlayer = 0;
        bool cloudAboveAirport = false;
        std::string destinationAirport;
    };
    struct FogProperties {
        Handle<Object> fogObj;
        bool fogAboveAirport = true;
        std::string destinationAirport;
    };

    // Content.
    std::string hemisphereCloudsPrefab;
    std::vector<WeatherPrecipitations> weatherPrecipitationsPrefabs;
    std::vector<WeatherType> rainingArray{WeatherType::ClearSky, WeatherType::Rain, WeatherType::ClearSky,
                                          WeatherType::ClearSky, WeatherType::ClearSky};
    float cloudSpeed = 1;                       // units a game second
    float timeToUpdateHemisphereClouds = 10800; // game seconds for a change of the dome
    float distanceToBlendingColors = 1000;      // the storm's square reaches this beyond the cloud
    float particleSpeedPerKmh = 3.5f;           // splash force per km/h of forward speed

    HemisphereCloudsProperties hemisphereClouds;
    Handle<DayTimeLightProperties> dayTimeLightProperties;
    Handle<Object> directionalLightObject;

    /// Once, at the start of a flight, with the tile holder and the checkpoint's record.
    void Initialize(Transform& cloudHolder, float currentHour, WeatherProperties& weatherProps,
                    float deltaTime, float planePosX, float planePosY, float planePosZ, int planeAltitude);
    /// Once a frame, paused or not (the step is then 0).
    void SetWeather(float currentHour, float deltaTime, float planeLatitude, float planePosX, float planePosY,
                    float planePosZ, int planeAltitude, float rippleAltitude, float planeSpeed);
    void SetDayTime(float currentHour);
    void SetDestinationAirportWeather(bool weatherOnAirport, WeatherType type, PrecipitationLevel level);
    void SetDestinationAirportFog();
    /// Fills the record that Initialize received and returns it.
    WeatherProperties& GetWeatherProperties();
    Object* GetDirectionalLight() const { return directionalLightObject.Get(); }

    // State, for the flight's other parts and for tests.
    const std::vector<CloudsProperties>& Clouds() const { return cloudsList; }
    const std::vector<FogProperties>& Fogs() const { return fogList; }
    float StormDistance() const { return distanceFromStorm; }
    bool IsRaining() const { return isRaining; }
    /// The precipitation falling now, or null.
    Object* CurrentPrecipitation() const;
    Object* Splashes() const { return rippleAirport.Get(); }
    /// Makes the next cloud ahead of the aircraft, as the cloud check does once the aircraft has
    /// flown far enough.
    void GenerateCloud(float latitude);
    /// One pass of the 5-second cloud check.
    void CheckClouds();
    /// The type a generated cloud takes at a latitude, with a draw in 0..1 for the choice.
    WeatherType CloudTypeFor(float latitude, double draw) const;

    void OnDestroy() override;

private:
    Routine CloudCheck();
    void PickDomeTargets();
    void UpdateDome(float deltaTime);
    void MoveClouds(float currentHour, float deltaTime);
    void StormBlend();
    void Precipitation(float blend);
    void StopPrecipitation();
    void Splash(float rippleAltitude, float planeSpeed);
    void PlaceAirportCloud();
    bool AddCloud(WeatherCloudsProperties cloud, float distance, bool aboveAirport,
                  const std::string& airport);
    /// Where the destination lies in the tile holder's frame.
    Vec3 DestinationLocalPosition() const;
    std::string DestinationName() const;
    std::string CurrentAirportName() const;
    Vec3 MapPosition(const Vec3& worldPosition) const;
    Vec3 PlaneForward() const;
    static float EmissionWidth(Object& cloud);
    static float EmissionHeight(Object& cloud);
    void Tint(Object& o, const Color& c) const;

    WeatherProperties ownRecord;
    WeatherProperties* weatherProperties = &ownRecord;
    bool weatherOnAirport = false;
    WeatherType weatherAirportType = WeatherType::ClearSky;
    PrecipitationLevel weatherAirportLevel = PrecipitationLevel::Light;
    float planeLatitude = 0;
    Handle<PoolingManager> poolingManager;
    Handle<Object> cloudHolderObject; // the tile holder
    Transform* CloudHolder() const;
    Vec3 originPosition{0};
    Vec3 planePosition{0};
    std::vector<CloudsProperties> cloudsList;
    std::vector<FogProperties> fogList;
    std::vector<WeatherPrecipitations> precipitationsList;
    int currentPrecipitations = -1;
    Handle<Object> rippleAirport;
    Handle<ParticleSystem> rippleParticleSystem;
    float differenceParentParticle = 0;
    float distanceFromStorm = 1;
    float distanceToInstantiate = 0;
    bool isRaining = false;
    float maxParentParticle = 0, maxChildParticle = 0;
    float currentParticle = 10;
    int maxParticle = 0;
};

} // namespace vt
