// The drawn and hit ground of the map tiles: seamless edges (also across the wrap), colliders that
// are what is drawn, steady ground ten tiles from the start, and pictures of the world by day.
#include "content/world/TerrainTile.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/world/AirportList.h"
#include "content/world/CareerTerrain.h"
#include "content/world/MercatorMap.h"
#include "content/world/WorldContent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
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

// Pictures by day, from an offscreen window: an apron, a final approach, mountains and a coast
// from cruise height. They go to VANTOR_TEST_OUTPUT when set, else to the test's folder.
TEST(TerrainTiles, PicturesOfTheWorldByDay)
{
    VT_OPEN_WINDOW_OR_SKIP(window, 960, 540);
    content::RegisterWorldContent();
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    const std::filesystem::path out = dir ? dir : ::testing::TempDir();
    const AirportProperties list = *Resources::Load<AirportProperties>("AirportsProperties");
    struct Shot {
        const char* file;
        const char* airport;
        Vec3 eye, look; // in the airport's frame, x along the runway
    };
    const Shot shots[] = {
        {"world-apron.png", "Paris", Vec3(-90, 4, 8), Vec3(-118, 1, 36)},
        {"world-final.png", "London", Vec3(-900, 48, 0), Vec3(-100, 0, 0)},
        {"world-mountains.png", "Vienna", Vec3(-30000, 2600, -20000), Vec3(-60000, 300, -80000)},
        {"world-coast.png", "RioDeJaneiro", Vec3(-6000, 2200, -9000), Vec3(0, 0, 15000)},
    };
    for (const Shot& s : shots) {
        World world;
        const AirportSettings* a = list.Find(s.airport);
        ASSERT_NE(a, nullptr);
        auto* streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
        CheckpointInformation c;
        c.tileIIndex = a->tileIIndex;
        c.tileJIndex = a->tileJIndex;
        streamer->InitAsyncManager(c, list);
        const double r = a->airportRotation * Mathf::Deg2Rad;
        auto place = [&](Vec3 p) {
            return a->airportLocalPosition.ToVec3() +
                   Vec3(p.x * std::cos(r) + p.z * std::sin(r), p.y, -p.x * std::sin(r) + p.z * std::cos(r));
        };
        Object* sun = world.CreateObject("Sun");
        sun->AddComponent<Light>();
        sun->transform.SetEulerAngles(Vec3(40, 30, 0));
        auto& rs = RenderSettings::Of(world);
        rs.fog = true;
        rs.fogMode = FogMode::Linear;
        rs.fogStartDistance = 2000;
        rs.fogEndDistance = 90000;
        Object* camObj = world.CreateObject("Camera");
        camObj->SetTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->farClipPlane = 100000;
        cam->nearClipPlane = 0.5f;
        camObj->transform.SetPosition(place(s.eye));
        camObj->transform.LookAt(place(s.look));
        for (int f = 0; f < 3; ++f)
            world.Frame(0.02);
        Renderer renderer(*window);
        std::string errors;
        ASSERT_TRUE(renderer.WarmUp(&errors)) << errors;
        renderer.Render(world);
        ASSERT_TRUE(renderer.CaptureToFile((out / s.file).string()));
        std::printf("%s: %d draw calls, %d triangles\n", s.file, renderer.stats().drawCalls,
                    renderer.stats().triangles);
        EXPECT_LT(renderer.stats().drawCalls, 400);
    }
}

} // namespace
} // namespace vt
