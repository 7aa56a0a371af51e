/*
 * Checks how the sun, sky, lamps, fog, thunder and particles follow the hour, the weather and the
 * aircraft's place. Some tests build a bare World around one component; the others use
 * WeatherFixture's level and its loaded resources. Hours are mostly handed straight to the
 * components, so no test waits for a day to pass. The fog tests share a FogCircle made in
 * Fog::SetUp, and one of them lets the level's clock drive it to measure a fade.
 */
#include "WeatherFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/world/DayTimeLightProperties.h"
#include "game/world/FogCircle.h"
#include "game/world/HideParticles.h"
#include "game/world/NightLights.h"
#include "game/world/ThunderSound.h"

using namespace vt;
using vt::test::WeatherFixture;

TEST(DayTimeLight, SunAngleByTheHour)
{
    struct Case {
        float hour, offset;
    } offsets[] = {{0, 0}, {13.4f, 0}, {13.5f, 90}, {20.9f, 90}, {21, 90}, {23.9f, 90}, {24, 0}};
    // The offset is a step, not a slope: 0 up to 13.4, 90 from 13.5 through 23.9, and 0 again at
    // 24.
    for (const Case& c : offsets)
        EXPECT_EQ(DayTimeLightProperties::GetRotationVal(c.hour), c.offset) << c.hour;
    World w;
    auto* light = w.CreateObject("Sun")->AddComponent<DayTimeLightProperties>();
    light->lightCurve = AnimationCurve::Linear(0, 1, 24, 1);
    EXPECT_FLOAT_EQ(light->SunAngle(12), 90);
    // With the curve at 1 the angle is 90 on both sides of the step, so the offset is not simply
    // added, which would give 180. At 0.5 the morning has 45 and the evening 180 - 45 = 135.
    EXPECT_FLOAT_EQ(light->SunAngle(13.5f), 90);
    light->lightCurve = AnimationCurve::Linear(0, 0.5, 24, 0.5);
    EXPECT_FLOAT_EQ(light->SunAngle(8), 45);
    EXPECT_FLOAT_EQ(light->SunAngle(18), 135) << "mirrored beyond the zenith";
}

TEST_F(WeatherFixture, TheStormBlendMixesClearAndStormValues)
{
    Start();
    DayTimeLightProperties* light = weather->dayTimeLightProperties.Get();
    ASSERT_NE(light, nullptr);
    RenderSettings& rs = RenderSettings::Of(world);
    // The gradients run over a day from 0 to 1, so 15 o'clock is read at 15 / 24 = 0.625.
    const float hour = 15, h = hour / 24;
    struct Case {
        // The share of clear sky: 1 is all clear, 0 is all storm, and 0.5 takes half of each.
        float d;
    } cases[] = {{1}, {0}, {0.5f}};
    for (const Case& c : cases) {
        light->SetAtmosphere(hour, c.d);
        auto mix = [&](const Gradient& clear, const Gradient& storm) {
            return clear.Evaluate(h) * c.d + storm.Evaluate(h) * (1 - c.d);
        };
        EXPECT_EQ(light->mainLight->color, mix(light->clearSky.nightDayColor, light->stormSky.nightDayColor));
        EXPECT_EQ(rs.ambientLight, mix(light->clearSky.ambientColor, light->stormSky.ambientColor));
        EXPECT_EQ(rs.fogColor, mix(light->clearSky.nightDayFogColor, light->stormSky.nightDayFogColor));
        EXPECT_FLOAT_EQ(rs.fogEndDistance,
                        light->clearSky.fogDistance * c.d + light->stormSky.fogDistance * (1 - c.d));
    }
    // The loop ended on an even blend, so this also shows that nothing of the storm stays behind
    // when the sky clears.
    light->SetAtmosphere(hour, 1);
    EXPECT_EQ(rs.ambientLight, light->clearSky.ambientColor.Evaluate(h)) << "clear sky exactly";
}

TEST_F(WeatherFixture, TheSkyIsAFlightsOwnCopyAndNightIsDarkWithLampsOn)
{
    Start();
    DayTimeLightProperties* light = weather->dayTimeLightProperties.Get();
    auto shared = Resources::Load<Material>("Skybox");
    ASSERT_TRUE(shared && light->skyMat);
    // SetDayTime writes colours and swaps the shader on this material. On the shared one, those
    // changes would reach whatever else loads "Skybox".
    EXPECT_NE(shared.get(), light->skyMat.get());
    EXPECT_EQ(RenderSettings::Of(world).skybox, light->skyMat);

    Object* lamps = world.CreateObject("Lamps");
    lamps->AddComponent<NightLights>();
    Object* lamp = world.CreateObject("Lamp", &lamps->transform);
    // Gives NightLights a frame to start before the hours below are set. It sits on the parent and
    // switches the child lamp.
    world.Frame(0.02);
    int changes = 0;
    NightLights::onNightChanged.AddStatic("count", [&](bool) { ++changes; });
    light->SetDayTime(12, 1);
    Color noonTop = light->skyMat->GetColor("_SkyTopColor");
    EXPECT_FALSE(lamp->activeSelf());
    light->SetDayTime(23, 1);
    light->SetDayTime(2, 1);
    EXPECT_TRUE(lamp->activeSelf());
    // Of the hours 12, 23 and 2 only the step from 12 to 23 is a change, since 2 is still night
    // though midnight has passed.
    EXPECT_EQ(changes, 1) << "raised at the change only";
    Color nightTop = light->skyMat->GetColor("_SkyTopColor");
    EXPECT_LT(nightTop.r + nightTop.g + nightTop.b, (noonTop.r + noonTop.g + noonTop.b) / 4);
    light->SetDayTime(7.5f, 1);
    EXPECT_FALSE(lamp->activeSelf());
    NightLights::onNightChanged.RemoveStatic("count");

    // The stars and the moon are drawn only while the zenith is dark enough for them.
    for (auto [hour, shader] : {std::pair{12.0f, "Vantor/Sky/Day"},
                                {2.0f, "Vantor/Sky"},
                                {16.0f, "Vantor/Sky/Day"},
                                {23.0f, "Vantor/Sky"},
                                {5.0f, "Vantor/Sky"}}) {
        light->SetDayTime(hour, 1);
        ASSERT_TRUE(light->skyMat->shader());
        EXPECT_EQ(light->skyMat->shader()->name(), shader) << hour;
        // Read after the shader may have been swapped, so it shows that the material's colours
        // survive the swap.
        EXPECT_EQ(light->skyMat->GetColor("_SkyTopColor").r,
                  light->skyProperties.skyTopColor.Evaluate(hour / 24).r);
    }
}

class Fog : public WeatherFixture {
protected:
    void SetUp() override
    {
        WeatherFixture::SetUp();
        Object* o = Resources::Instantiate("QX_Airport_FOG");
        ASSERT_NE(o, nullptr);
        fog = o->GetComponent<FogCircle>();
        world.Frame(0.02);
        world.Frame(0.02);
    }
    // The particle limit in force now, which the fades move between 0 and fog->maxPrimary.
    int Primary() const { return fog->primaryParticleSystem->main.maxParticles; }
    FogCircle* fog = nullptr;
};

TEST_F(Fog, ACycleFromElevenAtNightAcrossMidnight)
{
    // With a maximum of 0, "no fog" and "full fog" would look the same and the checks below would
    // prove nothing.
    ASSERT_GT(fog->maxPrimary, 0);
    EXPECT_EQ(Primary(), 0) << "no fog at first";
    EXPECT_GE(fog->Duration(), 7);
    EXPECT_LE(fog->Duration(), 14);
    fog->fogState = FogCircle::FogState::None;
    fog->hourToDoSomething = 23;
    fog->Step(22.9f);
    EXPECT_EQ(fog->fogState, FogCircle::FogState::None);
    fog->Step(23.2f);
    EXPECT_EQ(fog->fogState, FogCircle::FogState::Appear);
    fog->Step(23.9f);
    EXPECT_EQ(fog->fogState, FogCircle::FogState::Appear);
    fog->Step(0.1f); // 24 taken modulo 24
    EXPECT_EQ(fog->fogState, FogCircle::FogState::Full);
    EXPECT_EQ(Primary(), fog->maxPrimary);
    // The fade in ends at 24, which is hour 0, so the next change is due at 0 + Duration. With a
    // duration of 9, the fog starts to go at the 9.2 step and is gone at 10.1, an hour after 9.
    EXPECT_FLOAT_EQ(fog->hourToDoSomething, float(fog->Duration()));
    fog->Step(float(fog->Duration()) + 0.2f);
    EXPECT_EQ(fog->fogState, FogCircle::FogState::Disappear);
    fog->Step(float(fog->Duration()) + 1.1f);
    EXPECT_EQ(fog->fogState, FogCircle::FogState::None);
    EXPECT_EQ(Primary(), 0);
    EXPECT_GE(fog->Duration(), 3) << "later fogs are shorter";
    EXPECT_LE(fog->Duration(), 6);
}

TEST_F(Fog, FadesTakeAGameHourAndStopWhilePaused)
{
    fog->hourToDoSomething = 3; // away from the clock's hour, so only the test steps it
    fog->fogState = FogCircle::FogState::None;
    fog->Step(3.1f);
    GameTimeManager& clock = *level->gameTimeManager;
    // At 0.1 game seconds a frame, an hour's fade takes 36000 frames. The two moving runs make
    // 36100, a little over, so that rounding cannot leave the fog short of full.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(0.04);
            clock.UpdateTimeManager(0); // 0.1 game seconds a frame
        }
    };
    run(18000); // half a game hour
    EXPECT_NEAR(Primary(), fog->maxPrimary / 2, 1);
    level->isPaused = true;
    int held = Primary();
    // These frames would be 200 game seconds, about an eighteenth of the fade, if the pause did
    // not hold it.
    run(2000);
    EXPECT_EQ(Primary(), held);
    level->isPaused = false;
    run(18100);
    EXPECT_EQ(Primary(), fog->maxPrimary);
}

TEST(Thunder, WaitsAroundItsTimeAndSoundsAtOnce)
{
    World w;
    Object* o = w.CreateObject("Storm");
    o->AddComponent<AudioSource>()->playOnAwake = false;
    auto* thunder = o->AddComponent<ThunderSound>();
    thunder->waitingTimeToThunderPlay = 12;
    // The wait is drawn at random, so many draws are tried. For a setting of 12 they must stay
    // from 2 below to 6 above it.
    for (int i = 0; i < 500; ++i) {
        double wait = thunder->DrawWait();
        EXPECT_GE(wait, 10);
        EXPECT_LE(wait, 18);
    }
}

TEST(HideParticles, OnlyNearTheAircraftOnX)
{
    World w;
    Object* holder = w.CreateObject("Holder");
    auto* hide = holder->AddComponent<HideParticles>();
    Object* sparks = w.CreateObject("Sparks");
    hide->particles.push_back(sparks);
    // The limits themselves are off: 11.9 shows the particles and 12 does not, on either side of
    // 0. The z of 999 given below shows that distance along that axis does not count.
    struct Case {
        double x;
        bool on;
    } cases[] = {{-12, false}, {-11.9, true}, {0, true}, {11.9, true}, {12, false}, {500, false}};
    for (const Case& c : cases) {
        holder->transform.SetPosition({c.x, 0, 999});
        w.Frame(0.02);
        EXPECT_EQ(sparks->activeSelf(), c.on) << c.x;
    }
}
