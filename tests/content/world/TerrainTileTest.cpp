// The drawn and hit ground of the map tiles: seamless edges (also across the wrap), colliders that
// are what is drawn, steady ground ten tiles from the start, and pictures of the world.
#include "content/world/TerrainTile.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "content/world/AirportList.h"
#include "content/world/CareerTerrain.h"
#include "content/world/EarthTerrain.h"
#include "content/world/MercatorMap.h"
#include "content/world/TerrainLook.h"
#include "content/world/WorldContent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/world/AsyncLoadManager.h"

namespace vt {
namespace {

constexpr int N = TerrainTile::Cells;

TEST(TerrainTiles, EdgesMatchBetweenTilesAndAcrossTheWrap)
{
    ASSERT_NE(CareerTerrain(), nullptr);
    for (int level : {0, 3, TerrainTile::MaxLevel}) {
        const int last = (1 << level) - 1;
        // The east edge of tile 14 against the west edge of tile 0, and of 6 against 7.
        for (auto [west, east] : {std::pair{14, 0}, std::pair{6, 7}}) {
            auto a = TerrainTile::SampleNow(west, 7, level, last, 0);
            auto b = TerrainTile::SampleNow(east, 7, level, 0, 0);
            for (int v = 0; v <= N; ++v)
                EXPECT_NEAR(a->heights[size_t(v) * (N + 1) + N], b->heights[size_t(v) * (N + 1)], 1e-3)
                    << west << "|" << east << " level " << level;
        }
        // North edge of row 14 against the south edge of row 0.
        auto a = TerrainTile::SampleNow(3, 14, level, 0, last);
        auto b = TerrainTile::SampleNow(3, 0, level, 0, 0);
        for (int u = 0; u <= N; ++u)
            EXPECT_NEAR(a->heights[size_t(N) * (N + 1) + u], b->heights[size_t(u)], 1e-3);
    }
}

TEST(TerrainTiles, AChunksNormalsSeeItsNeighboursGround)
{
    // The ring round a chunk is its neighbours' first row inside: both shade a shared edge from
    // the same slopes, so no seam shows between them. In the Alps, where slopes are steepest.
    const int level = TerrainTile::MaxLevel, i = 7, j = 9; // by Mont Blanc
    for (auto [ix, iz] : {std::pair{199, 39}, {200, 40}}) {
        auto chunk = TerrainTile::SampleNow(i, j, level, ix, iz);
        auto east = TerrainTile::SampleNow(i, j, level, ix + 1, iz);
        auto north = TerrainTile::SampleNow(i, j, level, ix, iz + 1);
        ASSERT_TRUE(chunk && east && north);
        const int ringed = N + 3;
        for (int t = 0; t <= N; ++t) {
            EXPECT_FLOAT_EQ(chunk->ringed[size_t(t + 1) * ringed + N + 2],
                            east->heights[size_t(t) * (N + 1) + 1]);
            EXPECT_FLOAT_EQ(chunk->ringed[size_t(N + 2) * ringed + t + 1], north->heights[size_t(N + 1) + t]);
        }
        EXPECT_GT(chunk->maxHeight - chunk->minHeight, 5) << "a slope, not a flat";
    }
}

TEST(TerrainTiles, GroundTenTilesOutIsAsSteadyAsAtTheStart)
{
    content::RegisterWorldContent();
    World world;
    auto* streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
    CheckpointInformation start;
    start.tileIIndex = 2;
    start.tileJIndex = 9;
    streamer->InitAsyncManager(start, *Resources::Load<AirportProperties>("AirportsProperties"));
    auto terrain = CareerTerrain();
    auto& physics = PhysicsWorld::Of(world);
    // Heights under the origin as the holder creeps along in 0.1-unit steps: they must follow
    // the terrain without jitter, ten tiles east as at the start.
    auto probe = [&](const char* where) {
        for (int k = 0; k < 20; ++k) {
            streamer->MoveParrent(5, 0, 0, 1, 1); // 0.1 units a step
            world.Frame(0.02);
            const Vec3 holder = streamer->GetTileHolderPosition();
            const double mapX = MercatorMap::TileSize * streamer->GetStartIIndex() - holder.x;
            const double mapZ = MercatorMap::TileSize * streamer->GetStartJIndex() - holder.z;
            RaycastHit hit;
            ASSERT_TRUE(physics.Raycast(Vec3(0, 5000, 0), Vec3(0, -1, 0), 1e6, hit)) << where;
            EXPECT_EQ(hit.collider->object().tag(), "Ground");
            const double drawnY = 5000 - hit.distance - holder.y;
            // Within what a mesh of 18-unit samples can differ from the full-detail surface.
            EXPECT_NEAR(drawnY, terrain->SurfaceHeight(mapX, mapZ), 3.0) << where << " step " << k;
        }
    };
    probe("at the start");
    for (int t = 0; t < 10; ++t) {
        streamer->UpdateParent(MercatorMap::TileSize, 0);
        world.Frame(0.02);
    }
    EXPECT_EQ(streamer->GetCurrentIIndex(), 12);
    EXPECT_EQ(streamer->mapList.size(), 9u);
    probe("ten tiles east");
    // The drawn chunks under the viewer carry colliders made of the same samples.
    int colliders = 0;
    for (auto* tile : world.FindObjectsOfType<TerrainTile>())
        colliders += tile->ColliderCount();
    EXPECT_GT(colliders, 0);
}

// The coast is drawn where the shore code crosses sea level: the code must keep the ground's side
// of the sea exactly, be finest near the coast, and saturate far from it.
TEST(TerrainTiles, ShoreCodesKeepTheCoastAndAreFineNearIt)
{
    struct Case {
        double height, tolerance;
    };
    for (const Case c : {Case{0, 0.01}, Case{0.5, 0.3}, Case{-0.5, 0.6}, Case{3, 0.6}, Case{-3, 1.5},
                         Case{-150, 5}, Case{40, 1.5}}) {
        SCOPED_TRACE(c.height);
        const uint8_t code = TerrainLook::ShoreCode(c.height);
        EXPECT_EQ(code >= 128, c.height >= 0);
        EXPECT_NEAR(TerrainLook::HeightOfShoreCode(code), c.height, c.tolerance);
    }
    EXPECT_EQ(TerrainLook::ShoreCode(1e6), 255);
    EXPECT_EQ(TerrainLook::ShoreCode(-1e6), 0);
    EXPECT_EQ(TerrainLook::ShoreCode(std::nan("")), 128);
    // A chunk's samples carry the codes of the ground under them: below the sea where the surface
    // is the sea, on land elsewhere.
    auto s = TerrainTile::SampleNow(3, 8, 4, 5, 9);
    ASSERT_NE(s, nullptr);
    for (size_t k = 0; k < s->heights.size(); ++k) {
        if (s->heights[k] > EarthTerrain::SeaLevel + 0.01) {
            EXPECT_GE(s->shore[k], 128);
        }
    }
}

// Pictures at the game's size, from an offscreen window: an apron, a final approach by day and
// by night, the Alps and a coast from cruise height. They go to VANTOR_TEST_OUTPUT when set, else
// to the test's folder.
struct Shot {
    const char* file;
    const char* airport; // null: eye and look are latitude, longitude and height above the sea
    Vec3 eye, look;      // with an airport: in its frame, x along the runway
    bool night = false;
    bool eyeAboveGround = false; // the eye's height is above the ground under it, not the sea
};

// Where a shot's point lies under the tile holder of a streamer started on `tile`.
Vec3 ShotPoint(const AirportSettings* a, Vec3 p, int tileI, int tileJ)
{
    if (a) {
        const double r = a->airportRotation * Mathf::Deg2Rad;
        return a->airportLocalPosition.ToVec3() +
               Vec3(p.x * std::cos(r) + p.z * std::sin(r), p.y, -p.x * std::sin(r) + p.z * std::cos(r));
    }
    return Vec3(MercatorMap::XOfLongitude(p.y) - tileI * MercatorMap::TileSize, EarthTerrain::SeaLevel + p.z,
                MercatorMap::ZOfLatitude(p.x) - tileJ * MercatorMap::TileSize);
}

void LightTheWorld(World& world, bool night)
{
    Object* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    auto& rs = RenderSettings::Of(world);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    if (!night) {
        sun->transform.SetEulerAngles(Vec3(38, 150, 0));
        rs.fogColor = Color::Hex(0xb9d3ea);
        rs.fogStartDistance = 1500;
        rs.fogEndDistance = 70000;
        content::SetWorldNightAmount(0);
        return;
    }
    // A moonlit night: the sun well down, a faint blue light from above.
    sun->transform.SetEulerAngles(Vec3(-30, 150, 0));
    light->intensity = 0.0f;
    rs.ambientLight = Color(0.07f, 0.08f, 0.13f);
    rs.fogColor = Color(0.04f, 0.05f, 0.09f);
    rs.fogStartDistance = 1000;
    rs.fogEndDistance = 40000;
    auto sky = Material::Create("Sky", "NightSky");
    sky->SetColor("_SkyTopColor", Color(0.01f, 0.015f, 0.04f));
    sky->SetColor("_SkyMidColor", Color(0.02f, 0.03f, 0.07f));
    sky->SetColor("_SkyEquatorColor", Color(0.05f, 0.06f, 0.11f));
    rs.skybox = sky;
    content::SetWorldNightAmount(1);
}

TEST(TerrainTiles, PicturesOfTheWorld)
{
    VT_OPEN_WINDOW_OR_SKIP(window, 1280, 720);
    content::RegisterWorldContent();
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    const std::filesystem::path out = dir ? dir : ::testing::TempDir();
    const AirportProperties list = *Resources::Load<AirportProperties>("AirportsProperties");
    const Shot shots[] = {
        {"world-apron.png", "Paris", Vec3(-92, 3.2, 19), Vec3(-124, 1.2, 38)},
        {"world-final.png", "London", Vec3(-900, 41, 0), Vec3(-110, 0, 0)},
        {"world-final-night.png", "London", Vec3(-1500, 73, 0), Vec3(-110, 0, 0), true},
        // The Alps from the south-west, over the Dauphine, looking up the chain to Mont Blanc and
        // the Matterhorn.
        {"world-mountains.png", nullptr, Vec3(44.9, 5.6, 2300), Vec3(45.9, 7.4, 700)},
        {"world-coast.png", nullptr, Vec3(43.1, 5.2, 2400), Vec3(43.75, 7.6, 0)},
        // The Alps close up, at an approach's height: down the Chamonix valley to Mont Blanc, and
        // along the Inn valley.
        {"world-alps-close.png", nullptr, Vec3(45.97, 6.95, 120), Vec3(45.8, 6.8, 250), false, true},
        {"world-alps-valley.png", nullptr, Vec3(47.25, 11.0, 120), Vec3(47.27, 11.6, 600), false, true},
    };
    Renderer renderer(*window);
    std::string errors;
    ASSERT_TRUE(renderer.WarmUp(&errors)) << errors;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        World world;
        const AirportSettings* a = s.airport ? list.Find(s.airport) : nullptr;
        ASSERT_EQ(a == nullptr, s.airport == nullptr);
        CheckpointInformation c;
        c.tileIIndex = a ? a->tileIIndex : MercatorMap::TileOf(MercatorMap::XOfLongitude(s.eye.y));
        c.tileJIndex = a ? a->tileJIndex : MercatorMap::TileOf(MercatorMap::ZOfLatitude(s.eye.x));
        auto* streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
        streamer->InitAsyncManager(c, list);
        LightTheWorld(world, s.night);
        Object* camObj = world.CreateObject("Camera");
        camObj->SetTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->farClipPlane = 100000;
        cam->nearClipPlane = 0.5f;
        Vec3 eye = ShotPoint(a, s.eye, c.tileIIndex, c.tileJIndex);
        if (s.eyeAboveGround)
            eye.y = CareerTerrain()->Height(eye.x + c.tileIIndex * MercatorMap::TileSize,
                                            eye.z + c.tileJIndex * MercatorMap::TileSize) +
                    s.eye.z;
        camObj->transform.SetPosition(eye);
        camObj->transform.LookAt(ShotPoint(a, s.look, c.tileIIndex, c.tileJIndex));
        // The ground refines towards the eye over a few frames, as in flight.
        for (int f = 0; f < 40; ++f) {
            world.Frame(0.02);
            if (f % 10 == 9)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        renderer.Render(world);
        ASSERT_TRUE(renderer.CaptureToFile((out / s.file).string()));
        std::printf("%s: %d draw calls, %d triangles\n", s.file, renderer.stats().drawCalls,
                    renderer.stats().triangles);
        EXPECT_LT(renderer.stats().drawCalls, 300);
    }
    content::SetWorldNightAmount(0);
}

} // namespace
} // namespace vt
