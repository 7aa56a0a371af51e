/*
 * Builds the weather's objects in code and files the builders under template names.
 * RegisterWeatherContent sets up the shaders first, then stores the sky materials and registers
 * the builders, each of which fills the root object it is handed. The weather object refers to its
 * clouds, dome and precipitation by name alone, so CloudTemplate and PrecipitationTemplate are
 * what joins the two sides. Clouds and cloud beds get their puffs laid out once, while rain, snow,
 * splashes, fog and the dome are live particle systems.
 */
#include "content/weather/WeatherContent.h"

#include <string>

#include "content/weather/WeatherLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/world/CloudsBedColor.h"
#include "game/world/DayTimeLightProperties.h"
#include "game/world/FogCircle.h"
#include "game/world/PoolingManager.h"
#include "game/world/ThunderSound.h"
#include "game/world/WeatherManager.h"

namespace vt::content {

namespace {

// Used both to register the dome and to tell WeatherManager which template to ask for, so the two
// cannot drift apart.
constexpr const char* kDomeTemplate = "Clouds/QX_Hemisphere_Clouds";
constexpr int kThunderClips = 4;

// The pool's list and the registration both take their names from here. A name put together by
// hand elsewhere would have to match the ToString spellings exactly.
std::string CloudTemplate(WeatherType type, PrecipitationLevel level)
{
    return "Clouds/Weather_" + ToString(type) + "_" + ToString(level);
}

std::string PrecipitationTemplate(WeatherType type, PrecipitationLevel level)
{
    return "Clouds/Precipitation_" + ToString(type) + "_" + ToString(level);
}

// Drawn anew at each call, so two clouds built from the same template get different layouts.
uint64_t Seed()
{
    return uint64_t(Random::Range(0, 1 << 30));
}

// The arguments are fractions of a particle's life and must keep 0 < in < out < 1 for the keys to
// stay in order. With 0.15 and 0.8 over 1.5 seconds, a particle appears during the first 0.225 s
// and fades during the last 0.3 s.
Gradient FadeInOut(float in, float out)
{
    return Gradient(
        {{0, Color(1, 1, 1, 0)}, {in, Color::White()}, {out, Color::White()}, {1, Color(1, 1, 1, 0)}});
}

/// A still cloud: puffs laid out once, living for ever; the shape's x scale is its width and its
/// z scale its height, which the weather reads for the storm's reach.
ParticleSystem* StillCloud(Object& o, const std::vector<ParticleSystem::Particle>& puffs, float width,
                           float height)
{
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->material = CloudMaterial();
    ps->render.cornerCut = kPuffCornerCut;
    // Nothing is born or started here: the puffs come ready-made through SetParticles, and the
    // capacity below is exactly their number.
    ps->emission.enabled = false;
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.maxParticles = int(puffs.size());
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->shape.shape = ParticleShape::Box;
    ps->shape.scale = {width, width, height};
    ps->SetParticles(puffs);
    return ps;
}

struct StormLook {
    float width, height;
    int puffs;
    float tower, baseShade;
};

// Puff sizes follow the width alone, so a wider cloud keeps its look with the same number of
// puffs: a width of 9000 gives 1260 to 2340 before LayOutCloud enlarges the core.
void BuildStormCloud(Object& root, const StormLook& look)
{
    CloudShape s;
    s.size = {look.width, look.height, look.width};
    s.puffs = look.puffs;
    s.puffMin = look.width * 0.14f;
    s.puffMax = look.width * 0.26f;
    s.alpha = 0.9f;
    s.baseShade = look.baseShade;
    s.tower = look.tower;
    StillCloud(root, LayOutCloud(s, Seed()), look.width, look.height);
}

/// Fair-weather cumulus: a field of a few small clouds, drawn as one system.
void BuildFairClouds(Object& root, float field, int clouds)
{
    // One generator gives each cloud its width, its place and the seed for its own layout, so the
    // whole field follows from a single seed.
    RandomSource rng(Seed());
    std::vector<ParticleSystem::Particle> all;
    for (int i = 0; i < clouds; ++i) {
        CloudShape s;
        // Widths run from 1800 to 4000 and heights, at 0.32 of that, from 576 to 1280.
        double w = 1800 + rng.NextDouble() * 2200;
        s.size = {w, w * 0.32, w * 0.8};
        // The cast drops the fraction, so a cloud has 7 to 11 puffs.
        s.puffs = 7 + int(rng.NextDouble() * 5);
        s.puffMin = float(w * 0.28);
        s.puffMax = float(w * 0.5);
        s.alpha = 0.88f;
        s.baseShade = 0.66f;
        s.tower = 0.5f;
        Vec3 at((rng.NextDouble() - 0.5) * field, (rng.NextDouble() - 0.5) * 300,
                (rng.NextDouble() - 0.5) * field);
        for (auto p : LayOutCloud(s, rng.NextU64())) {
            // The loop works on a copy of each puff, moving it from its cloud's own centre to the
            // cloud's place in the field, since one system holds them all.
            p.position += at;
            all.push_back(p);
        }
    }
    // The 800 goes only into the shape's scale as the field's height; the puffs keep the places
    // worked out above.
    StillCloud(root, all, field, 800);
}

// A wide, flat sheet, 19000 across and 450 high. The puffs, at least 2200 across, are far larger
// than the sheet is high, so they overlap into a layer even when there are few of them.
void BuildCloudBed(Object& root, int puffs)
{
    CloudShape s;
    s.size = {19000, 450, 19000};
    s.puffs = puffs;
    s.puffMin = 2200;
    s.puffMax = 3800;
    s.alpha = 0.62f;
    s.baseShade = 0.72f;
    StillCloud(root, LayOutCloud(s, Seed()), 19000, 450);
    root.AddComponent<CloudsBedColor>();
}

// Fall speed is given as a positive number and negated when used; drift moves the particles along
// the world's x axis.
struct FallLook {
    int maxParticles;
    float fallSpeed, drift;
    float sizeMin, sizeMax;
    Color color;
    bool snow;
};

// A thunderWait of 0 builds the fall without sound source or thunder.
void BuildPrecipitation(Object& root, const FallLook& look, float thunderWait)
{
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->material = Material::Create("Particles/Alpha", look.snow ? "Snow" : "Rain");
    ps->material->SetMainTexture(look.snow ? WeatherTextures::SnowFlake() : WeatherTextures::RainDrop());
    constexpr float boxHeight = 36, lifetime = 1.5f;
    ps->main.maxParticles = look.maxParticles;
    ps->main.startLifetimeMin = ps->main.startLifetimeMax = lifetime;
    // Particles are born at rest and get their motion from velocityOverLifetime alone. That
    // velocity is in world space, so turning the root does not tilt the fall.
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->main.startSizeMin = look.sizeMin;
    ps->main.startSizeMax = look.sizeMax;
    ps->main.startColor = look.color;
    ps->shape.shape = ParticleShape::Box;
    ps->shape.scale = {70, boxHeight, 70};
    ps->shape.position = {0, 12, 0};
    // Births match deaths at this rate, which holds the count at the maximum: 700 particles living
    // 1.5 s each need about 467 a second.
    ps->emission.rateOverTime = float(look.maxParticles) / lifetime;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.space = ParticleSpace::World;
    ps->velocityOverLifetime.yMultiplier = -look.fallSpeed;
    ps->velocityOverLifetime.xMultiplier = look.drift;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = FadeInOut(0.15f, 0.8f);
    if (thunderWait > 0) {
        auto* source = root.AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->volume = 0.9f;
        auto* thunder = root.AddComponent<ThunderSound>();
        thunder->waitingTimeToThunderPlay = thunderWait;
        // Clips are numbered from 1. One that does not load is passed over, so thunderClip may
        // hold fewer than kThunderClips, or none.
        for (int i = 1; i <= kThunderClips; ++i)
            if (auto clip = Resources::Load<AudioClip>("Sounds/Thunder" + std::to_string(i)))
                thunder->thunderClip.push_back(clip);
    }
}

// A drifting layer of cloud puffs, shared by the dome and the fog. Lifetimes are spread from 80 to
// 100 percent of the given one, so puffs born together do not all vanish together.
ParticleSystem* Layer(Object& o, Vec3f box, Vec3f at, float sizeMin, float sizeMax, Color color, int max,
                      float lifetime, float rate)
{
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->material = CloudMaterial();
    ps->render.cornerCut = kPuffCornerCut;
    ps->main.maxParticles = max;
    ps->main.startLifetimeMin = lifetime * 0.8f;
    ps->main.startLifetimeMax = lifetime;
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->main.startSizeMin = sizeMin;
    ps->main.startSizeMax = sizeMax;
    ps->main.startRotationMax = 360;
    ps->main.startColor = color;
    ps->shape.shape = ParticleShape::Box;
    ps->shape.scale = box;
    ps->shape.position = at;
    ps->emission.rateOverTime = rate;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = FadeInOut(0.12f, 0.85f);
    ps->Play();
    // Settled from the start: a lifetime's worth of particles already stands in the sky.
    constexpr float step = 2;
    // The work is done while the object is being built: a lifetime of 600 takes 300 steps, one of
    // 80 takes 40. A longer lifetime or a shorter step makes building slower.
    for (float t = 0; t < lifetime; t += step)
        ps->Simulate(step);
    return ps;
}

void BuildDome(Object& root)
{
    // The high layer: some 600 puffs across 56 km, which crowd the sky above the horizon. Far
    // out, where the haze has all but taken them, half as many carry much the same cover.
    auto* high = Layer(root, {56000, 1400, 56000}, {0, 4200, 0}, 2600, 5200, Color(0.96f, 0.96f, 0.97f, 0.3f),
                       700, 600, 1.6f);
    // Replaces the material Layer has just set. The lower layer keeps the ordinary one, which
    // works out the haze at each pixel.
    high->material = HighCloudMaterial();
    // Thinning ends at 28000, half of the layer's 56000 width.
    high->render.thinFrom = 20000;
    high->render.thinTo = 28000;
    Object* second = root.world().CreateObject("Clouds", &root.transform);
    Layer(*second, {42000, 700, 42000}, {0, 2300, 0}, 3000, 5600, Color(0.85f, 0.86f, 0.88f, 0.5f), 20, 600,
          0.05f);
}

// Two layers, one above the other: the ground fog fills heights 0 to 90, the bank 110 to 350,
// measured at the puffs' centres. Both must exist before FogCircle is given them.
void BuildFog(Object& root)
{
    Object* low = root.world().CreateObject("GroundFog", &root.transform);
    auto* primary =
        Layer(*low, {5200, 90, 5200}, {0, 45, 0}, 500, 950, Color(0.93f, 0.94f, 0.96f, 0.42f), 170, 80, 2.5f);
    low->AddComponent<CloudsBedColor>();
    Object* high = root.world().CreateObject("FogBank", &root.transform);
    auto* secondary = Layer(*high, {7000, 240, 7000}, {0, 230, 0}, 900, 1700, Color(0.9f, 0.91f, 0.94f, 0.3f),
                            50, 90, 0.7f);
    high->AddComponent<CloudsBedColor>();
    auto* cycle = root.AddComponent<FogCircle>();
    cycle->primaryParticleSystem = primary;
    cycle->secondaryParticleSystem = secondary;
}

void BuildSplashes(Object& root)
{
    Object* splashes = root.world().CreateObject("Splashes", &root.transform);
    auto* ps = splashes->AddComponent<ParticleSystem>();
    ps->material = Material::Create("Particles/Alpha", "Splash");
    ps->material->SetMainTexture(WeatherTextures::Splash());
    ps->main.maxParticles = 180;
    ps->main.startLifetimeMin = 0.3f;
    ps->main.startLifetimeMax = 0.5f;
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->main.startSizeMin = 0.12f;
    ps->main.startSizeMax = 0.3f;
    ps->main.startColor = Color(0.85f, 0.88f, 0.95f, 0.7f);
    // In world space a splash stays where it was born when the emitter moves on.
    ps->main.simulationSpace = ParticleSpace::World;
    ps->shape.shape = ParticleShape::Box;
    ps->shape.scale = {24, 0.05f, 24};
    // With lives of 0.4 s on average, about 168 splashes are alive at once, just under the maximum
    // of 180.
    ps->emission.rateOverTime = 420;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.4f;
    ps->sizeOverLifetime.end = 1.6f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = FadeInOut(0.1f, 0.4f);
}

void BuildSun(Object& root)
{
    auto* light = root.AddComponent<Light>();
    light->intensity = 1.05f;
    auto* day = root.AddComponent<DayTimeLightProperties>();
    FillDayLight(*day);
    day->mainLight = light;
}

// Lists template names only; no cloud is built here. Each type and level gets a cloud entry, while
// precipitation is listed for rain and snow, the two types that have such templates registered.
void BuildWeatherObject(Object& root)
{
    auto* pool = root.AddComponent<PoolingManager>();
    for (WeatherType t : EnumValues<WeatherType>())
        for (PrecipitationLevel l : EnumValues<PrecipitationLevel>())
            pool->weatherCloudsProperties.push_back({t, l, CloudTemplate(t, l), {}});
    auto* weather = root.AddComponent<WeatherManager>();
    weather->hemisphereCloudsPrefab = kDomeTemplate;
    for (WeatherType t : {WeatherType::Rain, WeatherType::Snow})
        for (PrecipitationLevel l : EnumValues<PrecipitationLevel>())
            weather->weatherPrecipitationsPrefabs.push_back({t, l, PrecipitationTemplate(t, l), {}});
}

// One material is kept for all callers. It is made again when the shader found under the name is
// no longer the one it was made with, so it does not hold on to a replaced shader.
std::shared_ptr<Material> SkyMaterial()
{
    static std::shared_ptr<Material> sky;
    if (!sky || sky->shader() != Shader::Find("Vantor/Sky"))
        sky = Material::Create("Vantor/Sky", "Skybox");
    return sky;
}

/// The sky without its stars and moon, whose shader a flight's sky takes while they cannot show.
std::shared_ptr<Material> DaySkyMaterial()
{
    static std::shared_ptr<Material> sky;
    if (!sky || sky->shader() != Shader::Find("Vantor/Sky/Day"))
        sky = Material::Create("Vantor/Sky/Day", "Skybox/Day");
    return sky;
}

} // namespace

void RegisterWeatherContent()
{
    // This comes first because the materials made below, and those made later by the builders,
    // look their shaders up by name.
    RegisterWeatherShaders();
    // Compiling needs a render context; without one the content is still registered. A failed
    // compile is logged and does not stop the rest.
    if (RenderContext::Current()) {
        std::string errors;
        if (!Shader::CompileAll(errors))
            Log::Error("weather shaders: {}", errors);
    }
    Resources::Store<Material>("Skybox", SkyMaterial());
    Resources::Store<Material>("Skybox/Day", DaySkyMaterial());

    Resources::RegisterTemplate("Light/WeatherObject", BuildWeatherObject);
    Resources::RegisterTemplate("Light/Game_Directional_Light", BuildSun);
    Resources::RegisterTemplate(kDomeTemplate, BuildDome);
    Resources::RegisterTemplate("Clouds/QX_Water_Ripple_Airport", BuildSplashes);
    Resources::RegisterTemplate("QX_Airport_FOG", BuildFog);
    Resources::RegisterTemplate("Clouds/QX_Clouds_Bed_Heavy_V2", [](Object& o) { BuildCloudBed(o, 40); });
    Resources::RegisterTemplate("Clouds/QX_Clouds_Bed_Heavy_V2_Optimized",
                                [](Object& o) { BuildCloudBed(o, 24); });

    // Each table from here to thunderWait has one row for each PrecipitationLevel, in the enum's
    // order, and is indexed by its value. A new level needs a new row in all of them.
    const int fair[] = {4, 6, 8};
    // As the level rises, the storm clouds grow wider, higher and fuller and their bases darker.
    const StormLook rain[] = {
        {9000, 2600, 60, 0.8f, 0.42f}, {11000, 3000, 74, 0.85f, 0.38f}, {14000, 3400, 90, 0.9f, 0.32f}};
    const StormLook snow[] = {
        {10000, 1500, 55, 0.3f, 0.55f}, {12000, 1700, 68, 0.35f, 0.5f}, {15000, 1900, 84, 0.4f, 0.45f}};
    const FallLook rainFall[] = {{700, 26, 0, 0.5f, 0.7f, Color(0.8f, 0.84f, 0.92f, 0.55f), false},
                                 {1200, 30, 0, 0.55f, 0.8f, Color(0.8f, 0.84f, 0.92f, 0.6f), false},
                                 {2000, 34, 0, 0.6f, 0.9f, Color(0.8f, 0.84f, 0.92f, 0.65f), false}};
    const FallLook snowFall[] = {{600, 5, 1.5f, 0.1f, 0.2f, Color(1, 1, 1, 0.85f), true},
                                 {1000, 6, 2.5f, 0.1f, 0.22f, Color(1, 1, 1, 0.9f), true},
                                 {1600, 7, 4, 0.12f, 0.25f, Color(1, 1, 1, 0.95f), true}};
    // No thunder at the first level, then a shorter wait at the third than at the second.
    const float thunderWait[] = {0, 16, 9};
    for (PrecipitationLevel l : EnumValues<PrecipitationLevel>()) {
        size_t i = size_t(l);
        // The builders capture their row by value, because the tables are locals and are gone by
        // the time a template is built.
        Resources::RegisterTemplate(CloudTemplate(WeatherType::ClearSky, l),
                                    [n = fair[i]](Object& o) { BuildFairClouds(o, 15000, n); });
        Resources::RegisterTemplate(CloudTemplate(WeatherType::Rain, l),
                                    [look = rain[i]](Object& o) { BuildStormCloud(o, look); });
        Resources::RegisterTemplate(CloudTemplate(WeatherType::Snow, l),
                                    [look = snow[i]](Object& o) { BuildStormCloud(o, look); });
        Resources::RegisterTemplate(
            PrecipitationTemplate(WeatherType::Rain, l),
            [look = rainFall[i], wait = thunderWait[i]](Object& o) { BuildPrecipitation(o, look, wait); });
        // Snow passes a wait of 0, so it falls without thunder at every level.
        Resources::RegisterTemplate(PrecipitationTemplate(WeatherType::Snow, l),
                                    [look = snowFall[i]](Object& o) { BuildPrecipitation(o, look, 0); });
    }
}

} // namespace vt::content
