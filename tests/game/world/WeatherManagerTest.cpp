/*
 * Moves an aircraft and the tile holder about and checks how the weather manager answers with
 * clouds, rain, splashes, fog and the cloud dome. Tests on WeatherFixture fill in the record first
 * and then call Start, because the manager reads it while initializing and later writes its state
 * back into the same record. Storm has already started with a known rain cloud when its tests
 * begin. Each Frame places the aircraft, runs the world and then updates the weather, and its
 * game-time step makes clouds drift and the dome change. The storm blend runs the opposite way to
 * what one may expect: 0 is the core and 1 is the edge or clear air.
 */
#include <cmath>

#include "WeatherFixture.h"
#include "engine/math/Random.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"

using namespace vt;
using vt::test::WeatherFixture;

namespace {

/// A rain cloud of emission width 10000 as the first cloud, centred at (0, 1700, 0) under the holder.
class Storm : public WeatherFixture {
protected:
    // The base SetUp must come first, since it builds the world and the aircraft. The record is
    // filled before Start, but the cloud's size can be set just afterwards, when the cloud exists.
    void SetUp() override
    {
        WeatherFixture::SetUp();
        record.weatherType = WeatherType::Rain;
        record.weatherLevel = PrecipitationLevel::Light;
        record.cloudPosition = Vector3(0, 1700, 0);
        Start(Vec3(0, 500, 0));
        // Taken by reference, so the new size reaches the cloud's own particle system and not a
        // copy.
        auto& shape = FirstCloud()->GetComponent<ParticleSystem>()->shape;
        shape.scale.x = 10000; // its width
        shape.scale.z = 1500;  // its height, which the storm reaches above its centre
    }
    // Gives -1 when there is no precipitation object, which keeps that apart from 0, the limit of
    // rain that has begun at the very edge.
    int RainLimit() const
    {
        Object* p = weather->CurrentPrecipitation();
        return p ? p->GetComponent<ParticleSystem>()->main.maxParticles : -1;
    }
};

} // namespace

TEST_F(Storm, BlendRunsFromTheCoreToTheEdgeInsideTheSquare)
{
    // Along x the blend climbs from 0 at 3000 to 1 at 4000, so 3500 gives (3500 - 3000) / 1000 =
    // 0.5. Upwards there is no ramp: the storm reaches 1700 + 1500 = 3200, and one unit higher the
    // blend is 1.
    struct Case {
        double x, y;
        float blend;
    } cases[] = {{3000, 500, 0}, {3500, 500, 0.5f},   {4000, 500, 1},     {5900, 500, 1},
                 {6100, 500, 1}, {0, 1700 + 1500, 0}, {0, 1700 + 1501, 1}};
    for (const Case& c : cases) {
        // The game step is left at 0, so the cloud does not drift between cases and each x stays
        // its distance from the centre.
        Frame({c.x, c.y, 0});
        EXPECT_NEAR(weather->StormDistance(), c.blend, 1e-4) << c.x << " " << c.y;
    }
}

TEST_F(Storm, RainStartsAtTheEdgeAndThickensTowardsTheCore)
{
    // The blend is 1 both here and outside the square, so it cannot tell whether rain falls.
    // IsRaining does, and the particle limit is 0 at this point.
    Frame({5800, 500, 0}); // inside the square, blend 1
    ASSERT_TRUE(weather->IsRaining());
    Object* rain = weather->CurrentPrecipitation();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_EQ(RainLimit(), 0);
    int full = 700; // the light rain's own limit
    Frame({3500, 500, 0});
    // The limit is the full count times one minus the blend: 700 * (1 - 0.5) = 350 here, and all
    // 700 at the core.
    EXPECT_EQ(RainLimit(), full / 2);
    EXPECT_EQ(rain->transform.position(), Vec3(3500, 500, 0)) << "the rain follows the aircraft";
    Frame({3000, 500, 0});
    EXPECT_TRUE(weather->IsRaining()) << "it keeps falling as the blend drops";
    EXPECT_EQ(RainLimit(), full);
    // Out of the square the rain object is switched off but still exists, so the pointer taken
    // earlier can be read.
    Frame({7000, 500, 0});
    EXPECT_FALSE(weather->IsRaining());
    EXPECT_FALSE(rain->activeSelf());
    EXPECT_EQ(weather->StormDistance(), 1);
}

TEST_F(Storm, SplashesUnderALowAircraftInTheRain)
{
    // With the aircraft heading along +x, the whole push on the splashes falls on x and the z part
    // must be 0.
    plane->transform.SetRotation(Q::Euler(0, 90, 0)); // heading along +x
    Frame({5800, 500, 0}, 0, 20, 200);
    Frame({5800, 500, 0}, 0, 20, 200); // the rain began at the end of the first frame
    Object* splashes = weather->Splashes();
    ASSERT_NE(splashes, nullptr);
    EXPECT_TRUE(splashes->activeSelf());
    // The splashes lie on the ground under the aircraft, raised by 0.03: 500 - 20 + 0.03 = 480.03.
    EXPECT_NEAR(splashes->transform.position().y, 500 - 20 + 0.03, 1e-6);
    auto* ps = splashes->transform.GetChild(0)->object().GetComponent<ParticleSystem>();
    // The drops are pushed backwards in proportion to speed: -3.5 * 200 = -700.
    EXPECT_NEAR(ps->forceOverLifetime.xMultiplier, -3.5f * 200, 1e-3);
    EXPECT_NEAR(ps->forceOverLifetime.zMultiplier, 0, 1e-3);
    level->isPaused = true;
    Frame({5800, 500, 0}, 0, 20, 200);
    EXPECT_EQ(ps->forceOverLifetime.xMultiplier, 0) << "paused without autoland, the splashes stand still";
    level->isPaused = false;
    // At 20 above the ground the splashes show, at 31 they are switched off, although it is still
    // raining.
    Frame({5800, 500, 0}, 0, 31, 200);
    EXPECT_FALSE(splashes->activeSelf());
}

TEST_F(WeatherFixture, OnlyTheStormBeltMakesStorms)
{
    Start();
    EXPECT_EQ(weather->CloudTypeFor(21.9f, 0.25), WeatherType::ClearSky);
    EXPECT_EQ(weather->CloudTypeFor(55.0f, 0.25), WeatherType::ClearSky);
    // The second argument picks from the list of types: 0.25 * 5 = 1.25 falls on index 1, Rain,
    // and 0.1 * 5 = 0.5 on index 0, ClearSky. Latitude 22 is already in the belt, while 55 is
    // outside it.
    EXPECT_EQ(weather->CloudTypeFor(22.0f, 0.25), WeatherType::Rain); // the second of five entries
    EXPECT_EQ(weather->CloudTypeFor(22.0f, 0.1), WeatherType::ClearSky);
    // Clouds are drawn at random, so thirty are made inside the belt to give heavier levels a
    // chance to appear if they could.
    for (int i = 0; i < 30; ++i)
        weather->GenerateCloud(40);
    for (const auto& c : weather->Clouds())
        EXPECT_EQ(c.cloud.precipitationsLevel, PrecipitationLevel::Light)
            << "below High every cloud is light";
}

TEST_F(WeatherFixture, AFreshRecordStartsClearWithTheDomeFullAndTheFirstCloudAloft)
{
    Start();
    auto* dome = weather->hemisphereClouds.parentParticle.Get();
    auto* second = weather->hemisphereClouds.childParticle.Get();
    ASSERT_TRUE(dome && second);
    EXPECT_EQ(dome->main.maxParticles, 600);
    EXPECT_EQ(second->main.maxParticles, 0);
    ASSERT_GE(weather->Clouds().size(), 2u) << "the record's cloud and one ahead";
    EXPECT_EQ(weather->Clouds()[0].cloud.weatherType, WeatherType::ClearSky);
    EXPECT_GE(FirstCloud()->transform.localPosition().y, 1500) << "not on the ground";
    EXPECT_EQ(weather->StormDistance(), 1);
    // The unturned aircraft looks along +z, so the cloud ahead stands 40000 away on that axis.
    EXPECT_NEAR(weather->Clouds()[1].cloud.cloudObject->transform.position().z, 40000, 1e-6);
}

TEST_F(WeatherFixture, TheDomeChangesOverThreeGameHours)
{
    Start();
    const auto& h = weather->hemisphereClouds;
    // The target is drawn at random, so the expected values are worked out from it. The change
    // takes 10800 game seconds: with a target of 200 the dome has (600 + 200) / 2 = 400 particles
    // after 5400. The tolerance of 1 allows for an odd sum.
    int target = h.parentParticleValue;
    EXPECT_GE(target, 20);
    EXPECT_LT(target, 700);
    if (target < 500) {
        EXPECT_EQ(h.childParticleValue, 0);
    }
    auto* dome = h.parentParticle.Get();
    Frame({0, 500, 0}, 5400); // half way
    EXPECT_NEAR(dome->main.maxParticles, (600 + target) / 2, 1);
    Frame({0, 500, 0}, 5400);
    EXPECT_EQ(dome->main.maxParticles, target);
    Frame({0, 500, 0}, 0);
    EXPECT_EQ(weather->hemisphereClouds.cloudsObject->transform.position(), Vec3(0, 500, 0));
}

TEST_F(WeatherFixture, CloudsFarBehindGoBackToThePoolAndNewOnesComeAhead)
{
    Start();
    size_t before = weather->Clouds().size();
    Object* first = FirstCloud();
    // The aircraft stays at the origin and the holder moves back, carrying its clouds with it. The
    // pointer to the first cloud was taken beforehand because the list changes its order.
    holder->transform.SetPosition({0, 0, -60000}); // the world has streamed past
    weather->CheckClouds();
    // It went back to the pool and came out again as the next cloud ahead.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NEAR(first->transform.position().z, 40000, 1e-6);
    EXPECT_EQ(weather->Clouds().size(), before);
    // The list must stay sorted by distance, nearest first, also after a recycled cloud has gone
    // back in.
    for (size_t i = 1; i < weather->Clouds().size(); ++i)
        EXPECT_LE(weather->Clouds()[i - 1].distanceToPlayer, weather->Clouds()[i].distanceToPlayer);
}

TEST_F(WeatherFixture, WithNoCloudLeftTheSkyIsClearAndTheRecordSaysSo)
{
    record.weatherType = WeatherType::Rain;
    record.cloudPosition = Vector3(0, 1700, 0);
    Start();
    // Clouds drift away in a huge game-time step while the aircraft stays put on the map.
    Frame({0, 500, 0}, 1e6f);
    weather->CheckClouds();
    // The test stops here if a cloud remains. From now on FirstCloud must not be called, because
    // it takes the front of an empty list.
    ASSERT_TRUE(weather->Clouds().empty());
    Frame({0, 500, 0});
    EXPECT_EQ(weather->StormDistance(), 1);
    WeatherProperties& saved = weather->GetWeatherProperties();
    // Compares addresses: the manager works on the record it was given, so saving needs no copying
    // back.
    EXPECT_EQ(&saved, &record) << "the checkpoint's own record";
    EXPECT_EQ(saved.weatherType, WeatherType::ClearSky);
    EXPECT_EQ(saved.stormDistance, 1);
}

TEST_F(WeatherFixture, TheRecordResumesTheWeather)
{
    record.weatherType = WeatherType::Snow;
    record.weatherLevel = PrecipitationLevel::Medium;
    record.cloudPosition = Vector3(100, 1800, 200);
    record.hemisphereCloudsParentParticleValue = 321;
    record.hemisphereCloudsChildParticleValue = 7;
    record.latitude = 44;
    Start(Vec3(10, 500, 20));
    WeatherProperties& saved = weather->GetWeatherProperties();
    EXPECT_EQ(saved.weatherType, WeatherType::Snow);
    EXPECT_EQ(saved.weatherLevel, PrecipitationLevel::Medium);
    // The record's x and z are offsets from the aircraft at the start: 100 + 10 = 110 and 200 + 20
    // = 220. The height is absolute, so it stays 1800 and does not gain the aircraft's 500.
    EXPECT_NEAR(saved.cloudPosition.x, 110, 1e-3);
    EXPECT_NEAR(saved.cloudPosition.y, 1800, 1e-3);
    EXPECT_NEAR(saved.cloudPosition.z, 220, 1e-3);
    EXPECT_EQ(saved.hemisphereCloudsParentParticleValue, 321);
    EXPECT_EQ(saved.hemisphereCloudsChildParticleValue, 7);
    EXPECT_EQ(saved.latitude, 44);
}

TEST_F(WeatherFixture, DestinationCloudAndFogStandOverTheDestinationAfterATileChange)
{
    Object* manager = world.CreateObject("GameManager");
    GameStatusTracker* tracker = manager->AddComponent<GameManager>()->GameStatus();
    tracker->SetCurrentAirport(AirportsEnum::Paris);
    tracker->Checkpoint().destinationAirport = "London";
    Start();
    // The aircraft has crossed into the next tile east: the destination is given relative to
    // that tile, and the holder counts from the origin tile.
    const double tile = 74584.92;
    level->currentTileLocalOrigin = Vec3(tile, 0, 0);
    level->destinationAirportPosition = Vec3(1000, 0, 2000);
    level->destinationAirportYPosition = 12;
    // The holder is moved so that local and world positions differ: the cloud's local x is
    // 74584.92 + 1000 = 75584.92, but its world x is 500. Mixing up the two would show in the
    // checks below.
    holder->transform.SetPosition({-tile - 500, 0, -1500});
    weather->SetDestinationAirportWeather(true, WeatherType::Rain, PrecipitationLevel::Medium);
    weather->SetDestinationAirportFog();
    // Searches anew on every call, since the clouds may be reordered or moved in the list between
    // calls.
    auto airportCloud = [&]() -> const WeatherManager::CloudsProperties* {
        for (const auto& c : weather->Clouds())
            if (c.cloudAboveAirport)
                return &c;
        return nullptr;
    };
    ASSERT_NE(airportCloud(), nullptr);
    EXPECT_EQ(airportCloud()->destinationAirport, "London");
    EXPECT_EQ(airportCloud()->cloud.weatherType, WeatherType::Rain);
    Object* airport = airportCloud()->cloud.cloudObject.Get();
    Vec3 cloud = airport->transform.localPosition();
    EXPECT_NEAR(cloud.x, tile + 1000, 1e-6);
    EXPECT_NEAR(cloud.y, 2000, 1e-6);
    EXPECT_NEAR(cloud.z, 2000, 1e-6);
    ASSERT_EQ(weather->Fogs().size(), 1u);
    Vec3 fog = weather->Fogs()[0].fogObj->transform.localPosition();
    EXPECT_NEAR(fog.x, tile + 1000, 1e-6);
    EXPECT_NEAR(fog.y, 12, 1e-6);
    EXPECT_NEAR(fog.z, 2000, 1e-6);

    // Far away, the airport cloud is never recycled; a new destination moves it and the fog.
    holder->transform.SetPosition({-tile * 3, 0, 0});
    weather->CheckClouds();
    ASSERT_NE(airportCloud(), nullptr);
    EXPECT_TRUE(airport->activeSelf());
    size_t clouds = weather->Clouds().size();
    level->destinationAirportPosition = Vec3(5000, 0, 100);
    tracker->Checkpoint().destinationAirport = "Berlin";
    // A cloud already stands for the old destination, so this call moves and renames it and leaves
    // its type alone: Snow is asked for and Rain stays.
    weather->SetDestinationAirportWeather(true, WeatherType::Snow, PrecipitationLevel::Light);
    weather->SetDestinationAirportFog();
    EXPECT_EQ(weather->Clouds().size(), clouds);
    EXPECT_EQ(airportCloud()->cloud.cloudObject.Get(), airport) << "the old destination's cloud moves";
    EXPECT_EQ(airportCloud()->destinationAirport, "Berlin");
    EXPECT_EQ(airportCloud()->cloud.weatherType, WeatherType::Rain) << "keeping its own type";
    EXPECT_NEAR(airport->transform.localPosition().x, tile + 5000, 1e-6);
    EXPECT_EQ(weather->Fogs().size(), 1u);
    EXPECT_NEAR(weather->Fogs()[0].fogObj->transform.localPosition().x, tile + 5000, 1e-6);
    EXPECT_TRUE(weather->GetWeatherProperties().weatherOnAirport);
}

TEST_F(WeatherFixture, AirportCloudsDriftAtTwoThirdsOfTheWind)
{
    Start();
    weather->SetDestinationAirportWeather(true, WeatherType::Rain, PrecipitationLevel::Light);
    // The airport's cloud has just been added, so it is last in the list. Both objects are held by
    // pointer, so a later change of order does not matter.
    Object* airport = weather->Clouds().back().cloud.cloudObject.Get();
    Object* other = FirstCloud();
    Vec3 a0 = airport->transform.position(), o0 = other->transform.position();
    Frame({0, 500, 0}, 30);
    // A step of 30 carries ordinary clouds 30 along -x and the airport's cloud 30 * 2 / 3 = 20.
    EXPECT_NEAR(airport->transform.position().x - a0.x, -20, 1e-4);
    EXPECT_NEAR(other->transform.position().x - o0.x, -30, 1e-4);
}
