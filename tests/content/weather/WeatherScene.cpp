/*
 * Builds a small world for the weather pictures and runs it forward. BuildWeatherScene comes
 * first: it lays the ground under a holder, sets a clock to the asked hour, places an aircraft
 * that carries the camera, and starts the weather at the aircraft's place. RunWeather then steps
 * the frame, the clock and the weather in that order, through the pointers kept in the
 * WeatherScene. Without a weather object the world and the clock still advance.
 */
#include "WeatherScene.h"

#include <cmath>

#include "content/weather/LightPoints.h"
#include "content/world/EarthTerrain.h"
#include "content/world/MercatorMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/missions/LevelManager.h"
#include "game/world/NightLights.h"
#include "game/world/WeatherManager.h"

namespace vt::test {

namespace {

constexpr double kRunwayLength = 300, kRunwayWidth = 6; // units
constexpr double kSea = EarthTerrain::SeaLevel;

std::shared_ptr<Material> Lit(const Color& c, float gloss = 0.2f)
{
    auto m = Material::Create("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Specular", 0.1f);
    return m;
}

Object* Place(World& w, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
              Transform* parent, Vec3 at = Vec3(0))
{
    Object* o = w.CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

/// A runway along +x with its lights, an apron with a terminal and hangars, on a plain.
void BuildAirfield(World& w, Transform* holder)
{
    MeshBuilder plain;
    plain.Terrain(
        {60000, 60000}, 160, 160,
        [](float x, float z) {
            float r = std::sqrt(x * x + z * z);
            // Flat within 3000 of the middle, then rising by 2 percent: at r = 8000 this is 100.
            // The waves below scale it by 0.2 to 1, and the final 0.2 keeps the plain under the
            // runway, whose underside is at 0.
            float hills = std::max(0.0f, r - 3000) * 0.02f;
            return hills * (0.6f + 0.4f * std::sin(x * 0.0007f) * std::cos(z * 0.0009f)) - 0.2f;
        },
        1.0f,
        [](float x, float, float z) {
            float fields =
                0.5f + 0.5f * std::sin(x * 0.0041f + std::sin(z * 0.0023f) * 2) * std::cos(z * 0.0037f);
            return Color::Lerp(Color::Hex(0x4f6e35), Color::Hex(0x8c8f52), fields);
        });
    Place(w, "Plain", plain.Build(), Lit(Color::White(), 0.05f), holder);

    MeshBuilder strip;
    strip.SetColor(Color::Hex(0x3a3d42));
    strip.Box({float(kRunwayLength), 0.04f, float(kRunwayWidth)}, {0, 0.02f, 0});
    strip.SetColor(Color::Hex(0xe8e8e8));
    // Dashes 4 long every 8 units, centred from -138 to 134. Their tops are at 0.055, above the
    // runway's 0.04, so the asphalt does not hide them.
    for (double x = -kRunwayLength / 2 + 12; x < kRunwayLength / 2 - 12; x += 8)
        strip.Box({4, 0.05f, 0.12f}, {float(x), 0.03f, 0});
    strip.SetColor(Color::Hex(0x50545a));
    strip.Box({24, 0.04f, 3}, {-40, 0.02f, 6});
    strip.Box({3, 0.04f, 20}, {-40, 0.02f, 14});
    strip.SetColor(Color::Hex(0x8a8c8e));
    strip.Box({80, 0.04f, 30}, {-40, 0.02f, 38});
    Place(w, "Runway", strip.Build(), Lit(Color::White(), 0.3f), holder);

    MeshBuilder town;
    town.SetColor(Color::Hex(0xd8d4cc));
    town.Box({40, 4, 10}, {-40, 2, 58});
    town.SetColor(Color::Hex(0x2f5d7c));
    // 0.2 longer and deeper than the block, so the band stands out 0.1 on each side; flush faces
    // would flicker against each other.
    town.Box({40.2f, 1.2f, 10.2f}, {-40, 3, 58});
    town.SetColor(Color::Hex(0xb7bcc2));
    town.Box({16, 6, 14}, {-2, 3, 58});
    town.Box({16, 6, 14}, {16, 3, 58});
    Object* buildings = Place(w, "Terminal", town.Build(), Lit(Color::White(), 0.5f), holder);
    Object* tower = w.CreateObject("Tower", holder);
    tower->transform.SetLocalPosition({-70, 0, 50});
    MeshBuilder t;
    t.SetColor(Color::Hex(0xe0ddd5));
    t.Cylinder(1.2f, 10, 12);
    t.SetColor(Color::Hex(0x2f5d7c));
    t.SetPose({0, 10, 0});
    t.Cylinder(2.2f, 1.6f, 12, true, 2.6f);
    tower->AddComponent<MeshRenderer>(t.Build(), Lit(Color::White(), 0.5f));
    (void)buildings;

    // Lamps: white edges, green threshold, red end, an approach bar, lit windows and the apron.
    Object* night = w.CreateObject("NightLights", holder);
    night->AddComponent<NightLights>();
    std::vector<content::LightPoint> lamps;
    const Color white(1.0f, 0.93f, 0.78f), green(0.3f, 1.0f, 0.45f), red(1.0f, 0.22f, 0.15f);
    // Lamps every 6 units from -150 to 150, 51 on each side. The inner loop takes only -1 and 1,
    // which puts them at z = -3.3 and 3.3, just off the strip.
    for (double x = -kRunwayLength / 2; x <= kRunwayLength / 2 + 0.01; x += 6)
        for (int side = -1; side <= 1; side += 2)
            lamps.push_back({Vec3f(float(x), 0.15f, float(side * (kRunwayWidth / 2 + 0.3))), white, 0.5f});
    for (double z = -kRunwayWidth / 2; z <= kRunwayWidth / 2 + 0.01; z += 1) {
        lamps.push_back({Vec3f(float(-kRunwayLength / 2 - 0.5), 0.15f, float(z)), green, 0.6f});
        lamps.push_back({Vec3f(float(kRunwayLength / 2 + 0.5), 0.15f, float(z)), red, 0.6f});
    }
    for (double x = 6; x <= 90; x += 6) {
        lamps.push_back({Vec3f(float(-kRunwayLength / 2 - x), 0.3f, 0), white, 0.7f});
        if (int(x) % 30 == 0)
            for (double z = -4; z <= 4.01; z += 1)
                lamps.push_back({Vec3f(float(-kRunwayLength / 2 - x), 0.3f, float(z)), white, 0.6f});
    }
    const Color window(1.0f, 0.8f, 0.45f);
    for (double x = -59; x <= -21; x += 1.6)
        for (double y : {1.2, 2.6})
            lamps.push_back({Vec3f(float(x), float(y), 52.9f), window, 0.45f});
    content::MakeLightPoints("Lamps", lamps, &night->transform, 4);
}

/// The Earth's ground round a place, with the sea over it, centred on the origin.
void BuildTerrain(World& w, Transform* holder, double latitude, double longitude)
{
    std::string error;
    // Loaded once and kept for later scenes, since static initialisation runs a single time. That
    // holds for a failed load too: the pointer stays null and the holder stays without ground.
    static std::shared_ptr<const EarthTerrain> earth = EarthTerrain::LoadCareer(error);
    if (!earth)
        return;
    // The mesh stays around the origin, within 30000 either way, and the map offset is added in
    // doubles only when the Earth is asked for height and colour. The float vertices so keep their
    // precision.
    double cx = MercatorMap::XOfLongitude(longitude), cz = MercatorMap::ZOfLatitude(latitude);
    constexpr int cells = 180;
    constexpr double span = 60000;
    const double step = span / cells;
    MeshBuilder b;
    b.Terrain(
        {float(span), float(span)}, cells, cells,
        [&](float x, float z) { return float(earth->Height(cx + x, cz + z, step)); }, 1.0f,
        [&](float x, float y, float z) { return earth->ColourAt(cx + x, cz + z, y); });
    Place(w, "Terrain", b.Build(), Lit(Color::White(), 0.05f), holder);
    MeshBuilder sea;
    sea.Plane({float(span), float(span)});
    Place(w, "Sea", sea.Build(), Lit(Color::Hex(0x1d4a6e), 0.85f), holder, Vec3(0, kSea, 0));
}

} // namespace

int64_t TicksForHour(double hour)
{
    // Ticks count from startHour, so that hour gives 0 and the hour before it gives (-1 + 24) mod
    // 24 = 23 hours. Without the 24 the remainder would be negative there, as fmod keeps the sign
    // of its first argument.
    double h = std::fmod(hour - GameTimeManager::startHour + 24, 24);
    return int64_t(h * 3600 * double(GameTimeManager::kTicksPerSecond));
}

WeatherScene BuildWeatherScene(World& world, Ground ground, double hour, const Vec3& eye, const Vec3& target,
                               const WeatherProperties* start)
{
    WeatherScene s;
    NightLights::Reset();
    Object* flight = world.CreateObject("LevelManager");
    s.level = flight->AddComponent<LevelManager>();
    s.level->SetEnabled(false); // its state only: the scene stands in for the flight
    s.level->gameTimeManager = std::make_unique<GameTimeManager>(TicksForHour(hour));
    s.holder = world.CreateObject("TileHolder");
    switch (ground) {
    case Ground::Airfield: BuildAirfield(world, &s.holder->transform); break;
    case Ground::Mountains: BuildTerrain(world, &s.holder->transform, 28.0, 86.6); break;
    case Ground::Coast: BuildTerrain(world, &s.holder->transform, -22.95, -43.2); break;
    }

    Object* plane = world.CreateObject("Plane");
    plane->transform.SetPosition(eye);
    // After SetPosition, because the direction to the target depends on where the plane stands.
    // The camera is its child, is given no offset, and so shares this view.
    plane->transform.LookAt(target);
    s.level->planeObject = plane;
    Object* camObj = world.CreateObject("Main Camera", &plane->transform);
    camObj->SetTag("MainCamera");
    s.camera = camObj->AddComponent<Camera>();
    s.camera->fieldOfView = 55;
    // Far over near is 200000 on the airfield and 20000 elsewhere: the wide views gain depth
    // precision, while the airfield keeps what is close to the eye.
    s.camera->nearClipPlane = ground == Ground::Airfield ? 0.3f : 3.0f;
    s.camera->farClipPlane = 60000;

    Object* weatherObject = Resources::Instantiate("Light/WeatherObject");
    s.weather = weatherObject ? weatherObject->GetComponent<WeatherManager>() : nullptr;
    s.level->weatherManager = s.weather;
    // Static, so the record still exists after this function returns. Each call overwrites it, so
    // it holds the latest scene's values.
    static WeatherProperties record;
    record = start ? *start : WeatherProperties();
    if (s.weather) {
        float h = s.level->gameTimeManager->GetHourOfDay();
        s.weather->Initialize(s.holder->transform, h, record, 0, float(eye.x), float(eye.y), float(eye.z), 0);
    }
    return s;
}

void RunWeather(World& world, WeatherScene& s, int frames, double frameSeconds)
{
    for (int i = 0; i < frames; ++i) {
        world.Frame(frameSeconds);
        GameTimeManager& clock = *s.level->gameTimeManager;
        // The clock moves before its hour and delta are read, so the weather gets this step's
        // time.
        clock.UpdateTimeManager(0);
        if (!s.weather)
            continue;
        Vec3 p = s.level->planeObject->transform.position();
        float h = clock.GetHourOfDay();
        s.weather->SetDayTime(h);
        s.weather->SetWeather(h, clock.GetDeltaTime(), 30, float(p.x), float(p.y), float(p.z), 0, 1000, 0);
    }
}

} // namespace vt::test
