/*
 * Keeps a list of clouds around the aircraft and derives the storm blend, the rain or snow and
 * their sounds from its first entry. Initialize must run first: it builds the pool, light, dome
 * and precipitation objects, places the first clouds and starts the periodic check. SetWeather
 * does the work of a frame, while the check recycles distant clouds, generates new ones and sorts
 * the list by distance. SetDayTime hands the blend to the light, and GetWeatherProperties writes
 * the current state back into the record given at start.
 */
#include "game/world/WeatherManager.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/world/DayTimeLightProperties.h"

namespace vt {

namespace {

constexpr double kCloudCheckSeconds = 5;
constexpr double kCloudAheadDistance = 40000;                 // a new cloud stands this far along the heading
constexpr int kCloudHeightMin = 1500, kCloudHeightMax = 2000; // local height, [min, max)
// Must stay above kCloudAheadDistance, or a new cloud would go back to the pool at the next check.
constexpr double kCloudRecycleDistance = 50300;
// Given to a generated cloud until a check measures it, so that it sorts behind the measured ones.
constexpr double kUnknownCloudDistance = 1000000;
constexpr double kAirportCloudHeight = 2000;
constexpr float kAirportCloudDrift = 1.0f / 3.0f; // an airport cloud drifts back by this share
constexpr float kStormCoreShare = 0.3f;           // of the emission width: the storm's full blend
constexpr float kStormEdgeShare = 0.4f;           // of the emission width: clear beyond this
constexpr float kPrecipitationStartBlend = 0.3f;
constexpr float kSplashMaxHeight = 30;    // units above ground
constexpr double kSplashLift = 0.03;      // above the ground under the aircraft
constexpr int kDomeSecondLayerFrom = 500; // main targets from here bring the second layer
constexpr float kStartGroundDistance = 1000;
constexpr const char* kRippleTemplate = "Clouds/QX_Water_Ripple_Airport";
constexpr const char* kSunTemplate = "Light/Game_Directional_Light";
constexpr const char* kFogTemplate = "QX_Airport_FOG";
constexpr const char* kEmission = "_EmisColor";

// Only these types lower the blend and bring precipitation. The tint in MoveClouds uses a wider
// test: any type but ClearSky.
bool IsStorm(WeatherType t)
{
    return t == WeatherType::Rain || t == WeatherType::Snow;
}

// Only the cloud's height is dropped; the height of `from` still counts. From (0, 300, 0) a cloud
// at (400, 1800, 0) is 500 away.
double FlatDistance(const Vec3& from, const Vec3& cloud)
{
    return glm::length(from - Vec3(cloud.x, 0, cloud.z));
}

SoundsEffects* Sounds()
{
    return SoundsEffects::InstanceOrNull();
}

SoundEffectType RainSound(PrecipitationLevel level)
{
    // Indexed by the level's number, so the table needs one entry per level, in the order of the
    // enum.
    static const SoundEffectType byLevel[] = {SoundEffectType::RainLight, SoundEffectType::RainMedium,
                                              SoundEffectType::RainHeavy};
    return byLevel[size_t(level)];
}

GameStatusTracker* Tracker()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

} // namespace

// ---- Start ----

void WeatherManager::Initialize(Transform& holder, float currentHour, WeatherProperties& weatherProps,
                                float deltaTime, float planePosX, float planePosY, float planePosZ,
                                int planeAltitude)
{
    // Set before MapPosition is called below, which without a holder returns the world position
    // unchanged.
    cloudHolderObject = &holder.object();
    planePosition = Vec3(planePosX, planePosY, planePosZ);
    originPosition = MapPosition(planePosition);
    cloudsList.clear();
    fogList.clear();
    precipitationsList.clear();
    currentPrecipitations = -1;
    // The address is kept and GetWeatherProperties writes through it, so the caller's record must
    // outlive this manager.
    weatherProperties = &weatherProps;
    poolingManager = GetComponent<PoolingManager>();
    // A component added here starts with no templates, so GetCloud yields records without an
    // object until its list is filled.
    if (!poolingManager)
        poolingManager = object().AddComponent<PoolingManager>();
    poolingManager->Initialize(holder);

    if (Object* ripple = Resources::Instantiate(kRippleTemplate, &transform())) {
        rippleAirport = ripple;
        // The particle system that Splash steers sits on the template's first child, not on its
        // root.
        if (ripple->transform.childCount() > 0)
            rippleParticleSystem = ripple->transform.GetChild(0)->object().GetComponent<ParticleSystem>();
        ripple->SetActive(false);
    }

    if (Object* sun = Resources::Instantiate(kSunTemplate)) {
        directionalLightObject = sun;
        dayTimeLightProperties = sun->GetComponent<DayTimeLightProperties>();
        if (auto* light = dayTimeLightProperties.Get())
            light->Initialize(currentHour, weatherProps.stormDistance);
    }

    if (Object* dome = Resources::Instantiate(hemisphereCloudsPrefab, &transform())) {
        hemisphereClouds.cloudsObject = dome;
        hemisphereClouds.parentParticle = dome->GetComponent<ParticleSystem>();
        if (dome->transform.childCount() > 0)
            hemisphereClouds.childParticle =
                dome->transform.GetChild(0)->object().GetComponent<ParticleSystem>();
    }

    // A prefab that cannot be made gets no entry, so indices into precipitationsList need not
    // match those of the prefab list.
    for (const WeatherPrecipitations& p : weatherPrecipitationsPrefabs)
        if (Object* o = Resources::Instantiate(p.precipitationPrefab, &transform())) {
            o->SetActive(false);
            WeatherPrecipitations instance = p;
            instance.precipitationObject = o;
            precipitationsList.push_back(instance);
        }

    // The recorded counts must be in place before PickDomeTargets runs below, since it takes the
    // current counts as the starting point of the fade.
    if (auto* main = hemisphereClouds.parentParticle.Get())
        main->main.maxParticles = weatherProps.hemisphereCloudsParentParticleValue;
    if (auto* second = hemisphereClouds.childParticle.Get())
        second->main.maxParticles = weatherProps.hemisphereCloudsChildParticleValue;
    // This cloud has to be added, and so switched on, before GenerateCloud asks the pool;
    // otherwise a draw of the same type and level would get the same object. Being first in the
    // list, it also decides the storm blend until the first check sorts the clouds.
    WeatherCloudsProperties first =
        poolingManager->GetCloud(weatherProps.weatherType, weatherProps.weatherLevel);
    if (Object* cloud = first.cloudObject.Get()) {
        cloud->transform.SetPosition(weatherProps.cloudPosition.ToVec3() + Vec3(planePosX, 0, planePosZ));
        // A fresh record has no cloud yet: its position is zero, which would stand the cloud on
        // the ground; such a cloud takes a generated cloud's height instead.
        Vec3 local = cloud->transform.localPosition();
        if (local.y < kCloudHeightMin) {
            local.y = Random::Range(kCloudHeightMin, kCloudHeightMax);
            cloud->transform.SetLocalPosition(local);
        }
        if (AddCloud(first, float(FlatDistance(planePosition, cloud->transform.position())), false, ""))
            distanceToInstantiate = 2 * EmissionWidth(*cloud);
    }
    GenerateCloud(weatherProps.latitude);
    PickDomeTargets();
    StartRoutine("CloudCheck", CloudCheck());

    weatherOnAirport = weatherProps.weatherOnAirport;
    weatherAirportType = weatherProps.weatherAirportType;
    weatherAirportLevel = weatherProps.weatherAirportLevel;
    if (weatherOnAirport)
        PlaceAirportCloud();

    SetDayTime(currentHour);
    // Runs one full pass so that the sky is in place before the first frame. The ripple altitude
    // of 1000 is above kSplashMaxHeight, which keeps the splash off.
    SetWeather(currentHour, deltaTime, weatherProps.latitude, planePosX, planePosY, planePosZ, planeAltitude,
               kStartGroundDistance, 0);
}

// The light was made without a parent, unlike the dome and the ripple, so it has to be destroyed
// explicitly.
void WeatherManager::OnDestroy()
{
    if (DayTimeLightProperties* light = dayTimeLightProperties.Get())
        world().Destroy(&light->object());
}

// ---- Clouds ----

bool WeatherManager::AddCloud(WeatherCloudsProperties cloud, float distance, bool aboveAirport,
                              const std::string& airport)
{
    Object* o = cloud.cloudObject.Get();
    if (!o)
        return false;
    // Appended unsorted; the order by distance is restored by the next check. Switching the object
    // on is also what marks it as taken in the pool.
    cloudsList.push_back({cloud, distance, aboveAirport, airport});
    o->SetActive(true);
    return true;
}

// The belt runs from 22 inclusive to 55 exclusive. Inside it the draw picks an entry evenly: with
// four entries, 0.6 gives 2.4 and so index 2. A type listed twice is twice as likely, and the
// clamp keeps a draw of 1 on the last entry.
WeatherType WeatherManager::CloudTypeFor(float latitude, double draw) const
{
    constexpr float stormBeltFrom = 22, stormBeltTo = 55; // degrees of latitude
    if (latitude < stormBeltFrom || latitude >= stormBeltTo || rainingArray.empty())
        return WeatherType::ClearSky;
    size_t i = std::min(size_t(draw * double(rainingArray.size())), rainingArray.size() - 1);
    return rainingArray[i];
}

void WeatherManager::GenerateCloud(float latitude)
{
    if (!poolingManager || !CloudHolder())
        return;
    WeatherType type = CloudTypeFor(latitude, std::min(Random::Value(), 0.999999));
    // Below High quality the level stays Light, so a type needs a Light template to appear there.
    PrecipitationLevel level = PrecipitationLevel::Light;
    if (QualitySettings::Level() == QualityLevel::High)
        level = PrecipitationLevel(Random::Range(0, EnumCount<PrecipitationLevel>()));
    WeatherCloudsProperties cloud = poolingManager->GetCloud(type, level);
    Object* o = cloud.cloudObject.Get();
    if (!o)
        return;
    // The flattened heading is not brought back to length 1, so pitch shortens the distance: at 60
    // degrees nose up the cloud stands at 20000 instead of 40000. The point is counted from the
    // scene's origin, not from planePosition.
    Vec3 ahead = PlaneForward();
    o->transform.SetPosition(kCloudAheadDistance * Vec3(ahead.x, 0, ahead.z));
    // The height is set after the world position, which would overwrite it, and in the holder's
    // space, where the limits of 1500 and 2000 apply.
    Vec3 local = o->transform.localPosition();
    local.y = Random::Range(kCloudHeightMin, kCloudHeightMax);
    o->transform.SetLocalPosition(local);
    // The spacing follows the newest cloud: an emission width of 10000 means the next one comes
    // after 20000 units of travel.
    distanceToInstantiate = 2 * EmissionWidth(*o);
    AddCloud(cloud, float(kUnknownCloudDistance), false, "");
}

Routine WeatherManager::CloudCheck()
{
    for (;;) {
        co_await Seconds(kCloudCheckSeconds);
        CheckClouds();
    }
}

void WeatherManager::CheckClouds()
{
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (int i = int(cloudsList.size()) - 1; i >= 0; --i) {
        CloudsProperties& c = cloudsList[size_t(i)];
        Object* o = c.cloud.cloudObject.Get();
        if (!o) {
            cloudsList.erase(cloudsList.begin() + i);
            continue;
        }
        double d = FlatDistance(planePosition, o->transform.position());
        // A cloud above an airport stays in the list at whatever distance. The others are switched
        // off, which returns them to the pool.
        if (!c.cloudAboveAirport && d >= kCloudRecycleDistance) {
            o->SetActive(false);
            cloudsList.erase(cloudsList.begin() + i);
        } else {
            c.distanceToPlayer = float(d);
        }
    }
    Vec3 map = MapPosition(planePosition);
    Vec2 moved(map.x - originPosition.x, map.z - originPosition.z);
    // The starting point moves on even when GenerateCloud finds no cloud, so the next attempt
    // comes only after the full distance again.
    if (glm::length(moved) >= distanceToInstantiate) {
        GenerateCloud(planeLatitude);
        originPosition = map;
    }
    // StormBlend, Precipitation and GetWeatherProperties read the front entry as the nearest
    // cloud. Between checks the clouds and the aircraft move but the order stays, so it can be
    // about five seconds old.
    std::stable_sort(cloudsList.begin(), cloudsList.end(),
                     [](const CloudsProperties& a, const CloudsProperties& b) {
                         return a.distanceToPlayer < b.distanceToPlayer;
                     });
}

// The particle system's emission box stands for the size of the cloud: x is its width here, and z
// its height in EmissionHeight. Without a particle system the size is 0.
float WeatherManager::EmissionWidth(Object& cloud)
{
    auto* ps = cloud.GetComponent<ParticleSystem>();
    return ps ? ps->shape.scale.x : 0.0f;
}

float WeatherManager::EmissionHeight(Object& cloud)
{
    auto* ps = cloud.GetComponent<ParticleSystem>();
    return ps ? ps->shape.scale.z : 0.0f;
}

// ---- Frame ----

void WeatherManager::SetWeather(float currentHour, float deltaTime, float latitude, float planePosX,
                                float planePosY, float planePosZ, int /*planeAltitude*/, float rippleAltitude,
                                float planeSpeed)
{
    // Position and latitude are stored first because the steps below, and the check that runs
    // between frames, read them from the members.
    planeLatitude = latitude;
    planePosition = Vec3(planePosX, planePosY, planePosZ);
    if (Object* dome = hemisphereClouds.cloudsObject.Get())
        dome->transform.SetPosition({0, planePosY, 0});
    // Splash goes by isRaining as the previous frame's blend left it. The clouds are moved before
    // StormBlend, so the new blend is measured from this frame's positions.
    Splash(rippleAltitude, planeSpeed);
    UpdateDome(deltaTime);
    MoveClouds(currentHour, deltaTime);
    StormBlend();
}

void WeatherManager::SetDayTime(float currentHour)
{
    if (DayTimeLightProperties* light = dayTimeLightProperties.Get())
        light->SetDayTime(currentHour, distanceFromStorm);
}

void WeatherManager::Splash(float rippleAltitude, float planeSpeed)
{
    Object* ripple = rippleAirport.Get();
    if (!ripple)
        return;
    if (!isRaining || rippleAltitude > kSplashMaxHeight) {
        ripple->SetActive(false);
        return;
    }
    ripple->SetActive(true);
    // Puts the ripples on the ground below the aircraft: at height 50 with a ripple altitude of 20
    // they lie at 30.03.
    ripple->transform.SetPosition(planePosition - Vec3(0, rippleAltitude, 0) + Vec3(0, kSplashLift, 0));
    if (ParticleSystem* ps = rippleParticleSystem.Get()) {
        auto* level = LevelManager::InstanceOrNull();
        // While the game is paused the push is zero, except during an Autoland, where it keeps
        // following the speed.
        bool frozen = level && level->isPaused && level->landingType != LandingType::Autoland;
        Vec3 forward = PlaneForward();
        // Negative, so the drops are driven backwards against the heading, harder the faster the
        // aircraft goes.
        float push = frozen ? 0.0f : -(particleSpeedPerKmh * planeSpeed);
        ps->forceOverLifetime.enabled = true;
        ps->forceOverLifetime.space = ParticleSpace::World;
        ps->forceOverLifetime.xMultiplier = push * float(forward.x);
        ps->forceOverLifetime.zMultiplier = push * float(forward.z);
    }
}

// Draws new particle counts for the two dome layers and notes where the fade to them starts. A
// main target of 499 clears the second layer, while 500 gives it a count of its own.
void WeatherManager::PickDomeTargets()
{
    HemisphereCloudsProperties& h = hemisphereClouds;
    h.parentParticleValue = Random::Range(h.parentParticleLimitMin, h.parentParticleLimitMax);
    h.childParticleValue = h.parentParticleValue < kDomeSecondLayerFrom
                               ? 0
                               : Random::Range(h.childParticleLimitMin, h.childParticleLimitMax);
    ParticleSystem* main = h.parentParticle.Get();
    ParticleSystem* second = h.childParticle.Get();
    maxParentParticle = main ? float(main->main.maxParticles) : 0.0f;
    maxChildParticle = second ? float(second->main.maxParticles) : 0.0f;
    // Only the main layer's distance is kept, and UpdateDome derives one step from it for both
    // layers.
    differenceParentParticle = std::abs(maxParentParticle - float(h.parentParticleValue));
}

void WeatherManager::UpdateDome(float deltaTime)
{
    ParticleSystem* main = hemisphereClouds.parentParticle.Get();
    if (!main)
        return;
    // The main layer alone decides when the fade is over. The second may still be short of its
    // target then and simply heads for the next one.
    if (main->main.maxParticles == hemisphereClouds.parentParticleValue) {
        PickDomeTargets();
        return;
    }
    // With a difference of 600 and a fade time of 60 seconds the step is 10 particles a second, or
    // 0.2 in a frame of 0.02 seconds. The running values are therefore kept as floats: stepping
    // the integer count upwards would lose the 0.2 in every frame and the count would not rise.
    double step = differenceParentParticle / timeToUpdateHemisphereClouds * deltaTime;
    maxParentParticle =
        float(Mathf::MoveTowards(maxParentParticle, hemisphereClouds.parentParticleValue, step));
    maxChildParticle = float(Mathf::MoveTowards(maxChildParticle, hemisphereClouds.childParticleValue, step));
    main->main.maxParticles = int(maxParentParticle);
    if (ParticleSystem* second = hemisphereClouds.childParticle.Get())
        second->main.maxParticles = int(maxChildParticle);
}

void WeatherManager::Tint(Object& o, const Color& c) const
{
    if (auto* ps = o.GetComponent<ParticleSystem>())
        ps->UniqueMaterial().SetColor(kEmission, c);
    // Reaches the direct children only; particle systems nested deeper keep their colour.
    for (Transform* child : o.transform.Children())
        if (auto* ps = child->object().GetComponent<ParticleSystem>())
            ps->UniqueMaterial().SetColor(kEmission, c);
}

void WeatherManager::MoveClouds(float currentHour, float deltaTime)
{
    DayTimeLightProperties* light = dayTimeLightProperties.Get();
    // Both colours fall back to white when there is no light to ask.
    Color clear = light ? light->GetClearSkyCloudsColor(currentHour) : Color::White();
    Color storm = light ? light->GetStormSkyCloudsColor(currentHour) : Color::White();
    float move = cloudSpeed * deltaTime;
    for (CloudsProperties& c : cloudsList) {
        Object* o = c.cloud.cloudObject.Get();
        if (!o)
            continue;
        o->transform.Translate(-V3::Right * double(move));
        // Takes back a third of the step just made, so an airport cloud drifts at two thirds of
        // the speed: a move of 3 leaves 2.
        if (c.cloudAboveAirport)
            o->transform.Translate(V3::Right * double(move * kAirportCloudDrift));
        Tint(*o, c.cloud.weatherType != WeatherType::ClearSky ? storm : clear);
    }
    if (Object* dome = hemisphereClouds.cloudsObject.Get())
        Tint(*dome, clear);
}

// Sets distanceFromStorm, 0 in the storm's core and 1 in clear sky, and starts or stops the
// precipitation to match. The aircraft must be inside a square around the front cloud and no
// higher than its top; the blend then follows the horizontal distance from the centre.
void WeatherManager::StormBlend()
{
    // With every cloud gone the sky is clear.
    Object* nearest = cloudsList.empty() ? nullptr : cloudsList.front().cloud.cloudObject.Get();
    if (nearest && IsStorm(cloudsList.front().cloud.weatherType)) {
        float a = EmissionWidth(*nearest);
        Vec3 centre = nearest->transform.position();
        double reach = a / 2 + distanceToBlendingColors;
        bool inSquare =
            std::abs(planePosition.x - centre.x) <= reach && std::abs(planePosition.z - centre.z) <= reach;
        bool below = planePosition.y <= centre.y + EmissionHeight(*nearest);
        if (inSquare && below) {
            double flat = glm::length(Vec2(planePosition.x - centre.x, planePosition.z - centre.z));
            double core = kStormCoreShare * a, edge = kStormEdgeShare * a;
            // For a width of 10000 the core ends at 3000 and the edge lies at 4000, so 3250 gives
            // 0.25 and 4500 gives 1. A width of 0 makes both equal, and the test avoids dividing
            // by zero.
            float blend = edge > core ? float(Mathf::Clamp01((flat - core) / (edge - core))) : 1.0f;
            distanceFromStorm = blend;
            Precipitation(blend);
            return;
        }
    }
    distanceFromStorm = 1;
    StopPrecipitation();
}

Object* WeatherManager::CurrentPrecipitation() const
{
    if (currentPrecipitations < 0 || currentPrecipitations >= int(precipitationsList.size()))
        return nullptr;
    return precipitationsList[size_t(currentPrecipitations)].precipitationObject.Get();
}

void WeatherManager::StopPrecipitation()
{
    Object* p = CurrentPrecipitation();
    // The sounds are stopped only together with an object that was on, so calling this in every
    // clear frame does not repeat the stops. currentPrecipitations is kept, and the same storm can
    // resume without a change of object.
    if (p && p->activeSelf()) {
        p->SetActive(false);
        if (SoundsEffects* s = Sounds()) {
            s->StopSound(SoundEffectType::RainWind);
            const WeatherPrecipitations& cur = precipitationsList[size_t(currentPrecipitations)];
            if (cur.weatherType == WeatherType::Rain)
                s->StopSound(RainSound(cur.precipitationsLevel));
        }
    }
    isRaining = false;
}

// Needs a cloud in the list, which StormBlend has checked. The blend thins the particles: none at
// 1, the full count at 0.
void WeatherManager::Precipitation(float blend)
{
    const CloudsProperties& nearest = cloudsList.front();
    int found = -1;
    for (size_t i = 0; i < precipitationsList.size(); ++i)
        if (precipitationsList[i].weatherType == nearest.cloud.weatherType &&
            precipitationsList[i].precipitationsLevel == nearest.cloud.precipitationsLevel &&
            precipitationsList[i].precipitationObject) {
            found = int(i);
            break;
        }
    if (found < 0)
        return;
    if (found != currentPrecipitations) {
        if (Object* old = CurrentPrecipitation()) {
            StopPrecipitation();
            // The old system still carries a count thinned by the blend. Its full count goes back
            // before maxParticle is overwritten; otherwise a system thinned from 1000 to 250 would
            // later be read as having a maximum of 250.
            if (auto* ps = old->GetComponent<ParticleSystem>())
                ps->main.maxParticles = maxParticle;
        }
        currentPrecipitations = found;
        if (auto* ps = CurrentPrecipitation()->GetComponent<ParticleSystem>()) {
            maxParticle = ps->main.maxParticles;
            ps->main.maxParticles = int(currentParticle);
        }
    }
    Object* p = CurrentPrecipitation();
    const WeatherPrecipitations& cur = precipitationsList[size_t(currentPrecipitations)];
    // Flying in from the edge, the blend falls from 1 towards 0, so the object comes on while the
    // particles are still few. Once on, it stays on below this limit too.
    if (blend > kPrecipitationStartBlend && !p->activeSelf()) {
        p->SetActive(true);
        if (SoundsEffects* s = Sounds()) {
            s->PlaySound(SoundEffectType::RainWind, 1);
            if (cur.weatherType == WeatherType::Rain)
                s->PlaySound(RainSound(cur.precipitationsLevel), 1);
        }
        isRaining = true;
    }
    p->transform.SetPosition(planePosition);
    // At a blend of 0.75 a system with a maximum of 1000 gets 250 particles.
    currentParticle = (1 - blend) * float(maxParticle);
    if (auto* ps = p->GetComponent<ParticleSystem>())
        ps->main.maxParticles = int(currentParticle);
}

// ---- The destination ----

std::string WeatherManager::CurrentAirportName() const
{
    GameStatusTracker* t = Tracker();
    return t ? t->GetCurrentAirport() : std::string();
}

std::string WeatherManager::DestinationName() const
{
    GameStatusTracker* t = Tracker();
    if (!t)
        return {};
    // Without an active mission the current airport counts as the destination.
    return t->ActiveMission() ? t->GetDestinationAirport() : t->GetCurrentAirport();
}

Vec3 WeatherManager::DestinationLocalPosition() const
{
    // The flight controller gives the destination relative to the current tile; the tile holder
    // counts from the origin tile, so the current tile's corner is added.
    auto* level = LevelManager::InstanceOrNull();
    if (!level)
        return Vec3(0);
    return level->GetDestinationAirportPosition() + level->GetCurrentTileLocalOrigin();
}

// Switching it off only stores the setting for the record; nothing is placed.
void WeatherManager::SetDestinationAirportWeather(bool on, WeatherType type, PrecipitationLevel level)
{
    weatherOnAirport = on;
    weatherAirportType = type;
    weatherAirportLevel = level;
    if (on)
        PlaceAirportCloud();
}

void WeatherManager::PlaceAirportCloud()
{
    if (!CloudHolder() || !poolingManager)
        return;
    Vec3 local = DestinationLocalPosition() + Vec3(0, kAirportCloudHeight, 0);
    std::string destination = DestinationName(), current = CurrentAirportName();
    // A cloud that belongs to the current airport is left where it is, and the first airport cloud
    // of another airport is moved to the new destination. With clouds for A and B while at A, a
    // new destination C takes over the one from B.
    for (CloudsProperties& c : cloudsList)
        if (c.cloudAboveAirport && c.destinationAirport != current)
            if (Object* o = c.cloud.cloudObject.Get()) {
                o->transform.SetLocalPosition(local);
                c.destinationAirport = destination;
                o->SetActive(true);
                return;
            }
    WeatherCloudsProperties cloud = poolingManager->GetCloud(weatherAirportType, weatherAirportLevel);
    if (Object* o = cloud.cloudObject.Get()) {
        // Placed before AddCloud, since the distance is measured from this position and the cloud
        // should not come on elsewhere.
        o->transform.SetLocalPosition(local);
        AddCloud(cloud, float(FlatDistance(planePosition, o->transform.position())), true, destination);
    }
}

// Follows the same reuse rule as PlaceAirportCloud, but stands at the airport's own height and is
// not pooled: a fog object is made only when none in the list can be moved.
void WeatherManager::SetDestinationAirportFog()
{
    Transform* holder = CloudHolder();
    if (!holder)
        return;
    auto* level = LevelManager::InstanceOrNull();
    float height = level ? level->GetDestinationAirportYPosition() : 0.0f;
    Vec3 local = DestinationLocalPosition() + Vec3(0, height, 0);
    std::string destination = DestinationName(), current = CurrentAirportName();
    for (FogProperties& f : fogList)
        if (f.destinationAirport != current)
            if (Object* o = f.fogObj.Get()) {
                o->transform.SetLocalPosition(local);
                f.destinationAirport = destination;
                return;
            }
    if (Object* fog = Resources::Instantiate(kFogTemplate, holder)) {
        fog->transform.SetLocalPosition(local);
        fog->transform.SetLocalRotation(Q::Identity());
        fogList.push_back({fog, true, destination});
    }
}

// ---- The record ----

WeatherProperties& WeatherManager::GetWeatherProperties()
{
    WeatherProperties& r = *weatherProperties;
    Object* first = cloudsList.empty() ? nullptr : cloudsList.front().cloud.cloudObject.Get();
    if (first) {
        r.weatherType = cloudsList.front().cloud.weatherType;
        r.weatherLevel = cloudsList.front().cloud.precipitationsLevel;
        r.cloudPosition = Vector3(first->transform.position());
    } else {
        // With no usable cloud the position is written as zero, which Initialize later answers by
        // giving its first cloud a drawn height.
        r.weatherType = WeatherType::ClearSky;
        r.weatherLevel = PrecipitationLevel::Light;
        r.cloudPosition = Vector3(0, 0, 0);
    }
    r.latitude = planeLatitude;
    if (ParticleSystem* main = hemisphereClouds.parentParticle.Get())
        r.hemisphereCloudsParentParticleValue = main->main.maxParticles;
    if (ParticleSystem* second = hemisphereClouds.childParticle.Get())
        r.hemisphereCloudsChildParticleValue = second->main.maxParticles;
    r.stormDistance = distanceFromStorm;
    r.weatherOnAirport = weatherOnAirport;
    r.weatherAirportType = weatherAirportType;
    r.weatherAirportLevel = weatherAirportLevel;
    return r;
}

// ---- Helpers ----

Transform* WeatherManager::CloudHolder() const
{
    Object* o = cloudHolderObject.Get();
    return o ? &o->transform : nullptr;
}

// Travel is measured in the holder's space because the aircraft stays near the scene's origin; its
// world position alone would not show how far it has flown over the map.
Vec3 WeatherManager::MapPosition(const Vec3& worldPosition) const
{
    Transform* holder = CloudHolder();
    return holder ? holder->InverseTransformPoint(worldPosition) : worldPosition;
}

Vec3 WeatherManager::PlaneForward() const
{
    auto* level = LevelManager::InstanceOrNull();
    if (level && level->planeObject)
        return level->planeObject->transform.forward();
    return V3::Forward;
}

} // namespace vt
