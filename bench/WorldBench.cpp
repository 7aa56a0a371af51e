// The career world's frames at the game's size, as multiples of the frame floor: standing on an
// apron, on a final approach by day and by night, cruising over the Alps, and the worst frame while the
// aircraft crosses from one map tile into the next (the tile change happens inside one frame).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "Bench.h"
#include "content/world/AirportList.h"
#include "content/world/EarthTerrain.h"
#include "content/world/MercatorMap.h"
#include "content/world/WorldContent.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/NightLights.h"

namespace vt::bench {
namespace {

namespace Map = MercatorMap;

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStep = 1.0 / 60.0;
// Frames and pauses that let the ground refine round a still eye before it is timed.
constexpr int kSettleFrames = 40;
constexpr int kSettlePauseMs = 40;
constexpr int kTimedFrames = 30;
// The tile crossing: the eye starts this far before the edge and flies at this speed (the
// world's scroll with time acceleration), timed from start to well past the edge.
constexpr double kCrossingLead = 120;
constexpr double kCrossingSpeed = 240; // units a second
constexpr int kCrossingFrames = 90;
constexpr double kCruiseAboveSea = 2300;

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Scene {
    World world;
    AsyncLoadManager* streamer = nullptr;
    Object* eye = nullptr;

    Scene(int tileI, int tileJ)
    {
        streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
        CheckpointInformation c;
        c.tileIIndex = tileI;
        c.tileJIndex = tileJ;
        streamer->InitAsyncManager(c, *Resources::Load<AirportProperties>("AirportsProperties"));
        Object* sun = world.CreateObject("Sun");
        sun->AddComponent<Light>();
        sun->transform.SetEulerAngles(Vec3(38, 150, 0));
        auto& rs = RenderSettings::Of(world);
        rs.fog = true;
        rs.fogColor = Color::Hex(0xb9d3ea);
        rs.fogStartDistance = 1500;
        rs.fogEndDistance = 70000;
        eye = world.CreateObject("Camera");
        eye->SetTag("MainCamera");
        auto* cam = eye->AddComponent<Camera>();
        cam->farClipPlane = 100000;
        cam->nearClipPlane = 0.5f;
    }

    /// One frame as the game makes it: the scene's update, then the picture.
    double Frame(Renderer& renderer)
    {
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(kStep);
        renderer.Render(world);
        renderer.Finish();
        return Since(t0);
    }

    void Settle(Renderer& renderer)
    {
        for (int f = 0; f < kSettleFrames; ++f) {
            Frame(renderer);
            if (f % 10 == 9)
                std::this_thread::sleep_for(std::chrono::milliseconds(kSettlePauseMs));
        }
    }

    double MedianFrame(Renderer& renderer)
    {
        Settle(renderer);
        std::vector<double> times;
        for (int f = 0; f < kTimedFrames; ++f)
            times.push_back(Frame(renderer));
        return Median(times);
    }
};

/// A point in an airport's frame (x along the runway) under the tile holder.
Vec3 AtAirport(const AirportSettings& a, Vec3 p)
{
    const double r = a.airportRotation * Mathf::Deg2Rad;
    return a.airportLocalPosition.ToVec3() +
           Vec3(p.x * std::cos(r) + p.z * std::sin(r), p.y, -p.x * std::sin(r) + p.z * std::cos(r));
}

double AirportScene(Renderer& renderer, const char* airport, Vec3 eye, Vec3 look)
{
    const AirportSettings* a = AirportList::Get().Find(airport);
    if (!a)
        return 0;
    Scene scene(a->tileIIndex, a->tileJIndex);
    scene.eye->transform.SetPosition(AtAirport(*a, eye));
    scene.eye->transform.LookAt(AtAirport(*a, look));
    return scene.MedianFrame(renderer);
}

/// A place given by latitude and longitude, under the holder of a streamer on its tile.
struct Place {
    int tileI, tileJ;
    Vec3 local;
};

Place PlaceOf(double latitude, double longitude, double aboveSea)
{
    const double x = Map::XOfLongitude(longitude), z = Map::ZOfLatitude(latitude);
    const int i = Map::TileOf(x), j = Map::TileOf(z);
    return {i, j, Vec3(x - i * Map::TileSize, EarthTerrain::SeaLevel + aboveSea, z - j * Map::TileSize)};
}

double CruiseScene(Renderer& renderer)
{
    const Place from = PlaceOf(44.9, 5.6, kCruiseAboveSea), to = PlaceOf(45.9, 7.4, 700);
    Scene scene(from.tileI, from.tileJ);
    scene.eye->transform.SetPosition(from.local);
    scene.eye->transform.LookAt(
        to.local + Vec3((to.tileI - from.tileI) * Map::TileSize, 0, (to.tileJ - from.tileJ) * Map::TileSize));
    return scene.MedianFrame(renderer);
}

/// Flies east across the edge of Paris's tile at cruise height, re-centring the world every
/// frame as the flight does; the worst frame of the stretch.
double TileCrossing(Renderer& renderer, int& tileChanges)
{
    const AirportSettings* paris = AirportList::Get().Find("Paris");
    if (!paris)
        return 0;
    Scene scene(paris->tileIIndex, paris->tileJIndex);
    Transform* holder = scene.streamer->GetTileHolder();
    const double edgeX = Map::TileSize;
    const double z = paris->airportLocalPosition.z;
    // The aircraft stays at the origin; the holder is placed so that it lies kCrossingLead short
    // of the tile's east edge.
    holder->SetLocalPosition(Vec3(-(edgeX - kCrossingLead), 0, -z));
    holder->SnapInterpolation();
    scene.eye->transform.SetPosition(Vec3(0, EarthTerrain::SeaLevel + kCruiseAboveSea, 0));
    scene.eye->transform.LookAt(Vec3(1000, EarthTerrain::SeaLevel + 1200, 200));
    scene.Settle(renderer);
    const int before = scene.streamer->GetCurrentIIndex();
    double worst = 0;
    for (int f = 0; f < kCrossingFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.streamer->UpdateParent(kCrossingSpeed * kStep, 0);
        scene.world.Frame(kStep);
        renderer.Render(scene.world);
        renderer.Finish();
        worst = std::max(worst, Since(t0));
    }
    tileChanges = scene.streamer->GetCurrentIIndex() - before;
    return worst;
}

int RunWorld()
{
    auto window = OpenWindow("world", kWidth, kHeight);
    if (!window)
        return 1;
    content::RegisterWorldContent();
    content::SetWorldNightAmount(0);
    Renderer renderer(*window);
    if (!renderer.WarmUp())
        return 1;
    const double floor = FrameFloorMs(renderer);
    Report("frame_floor_ms", floor, "ms");
    auto ratio = [&](double ms) { return floor > 0 ? ms / floor : 0; };

    const double apron = AirportScene(renderer, "Paris", Vec3(-92, 3.2, 19), Vec3(-124, 1.2, 38));
    Report("world_apron_ms", apron, "ms");
    Report("world_apron_ratio", ratio(apron), "x");
    const double final = AirportScene(renderer, "London", Vec3(-900, 41, 0), Vec3(-110, 0, 0));
    Report("world_final_ms", final, "ms");
    Report("world_final_ratio", ratio(final), "x");
    // The same final at night: the runway, approach and town lights on.
    NightLights::Reset();
    NightLights::SetHour(23);
    const double night = AirportScene(renderer, "London", Vec3(-900, 41, 0), Vec3(-110, 0, 0));
    NightLights::SetHour(12);
    NightLights::Reset();
    content::SetWorldNightAmount(0);
    Report("world_final_night_ms", night, "ms");
    Report("world_final_night_ratio", ratio(night), "x");
    const double cruise = CruiseScene(renderer);
    Report("world_cruise_ms", cruise, "ms");
    Report("world_cruise_ratio", ratio(cruise), "x");
    int changes = 0;
    const double crossing = TileCrossing(renderer, changes);
    if (changes != 1) {
        std::fprintf(stderr, "world: the crossing changed tile %d times, not once\n", changes);
        return 1;
    }
    Report("world_tile_crossing_ms", crossing, "ms");
    Report("world_tile_crossing_ratio", ratio(crossing), "x");
    return 0;
}

Register world("world", RunWorld);

} // namespace
} // namespace vt::bench
