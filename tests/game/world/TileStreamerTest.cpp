// The tile streamer on the real map tiles: which tiles exist where, tile changes, the wrap, cloud
// beds by quality, airports by quality tier, and what a missing tile or airport file leaves.
#include <set>

#include <gtest/gtest.h>

#include "content/world/WorldContent.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/SettingsManager.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/ColliderManager.h"

namespace vt {
namespace {

// Width of one tile in world units. A tile's place under the holder is its index distance from the
// start tile times this, so with start column 7 the tile in column 6 sits at x = -74584.92.
constexpr double Step = 74584.92;

// Gives each test its own world with one streamer in it. The quality level is global and outlives
// the test, so TearDown puts it back to Medium for whichever test runs next.
class TileStreamer : public ::testing::Test {
protected:
    // The content must be registered before the airport list can be loaded. The list is copied
    // into the fixture, so a test may edit its airports without changing the loaded resource.
    void SetUp() override
    {
        content::RegisterWorldContent();
        QualitySettings::SetLevel(QualityLevel::Medium);
        streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
        airports = *Resources::Load<AirportProperties>("AirportsProperties");
    }
    void TearDown() override { QualitySettings::SetLevel(QualityLevel::Medium); }

    // Returns with the block already loaded, so callers inspect mapList straight away. Quality has
    // to be set before this call, and a test may call it again to rebuild the block at another
    // level.
    void Start(int i, int j)
    {
        CheckpointInformation c;
        c.tileIIndex = i;
        c.tileJIndex = j;
        streamer->InitAsyncManager(c, airports);
    }
    /// (i, j) -> the tile object's name.
    std::map<std::pair<int, int>, std::string> Tiles() const
    {
        std::map<std::pair<int, int>, std::string> out;
        // The key keeps the indices as the streamer stores them, unwrapped, while the name shows
        // the wrapped tile. A part without an object is kept with a blank name.
        for (const MapPart& p : streamer->mapList)
            out[{p.iIndex, p.jIndex}] = p.mapObj.empty() ? "" : p.mapObj[0]->name();
        return out;
    }
    // Null means either that the index is not in the list or that its entry has no object. A test
    // that must tell the two apart also checks the size of mapList.
    Object* TileObject(int i, int j) const
    {
        for (const MapPart& p : streamer->mapList)
            if (p.iIndex == i && p.jIndex == j && !p.mapObj.empty())
                return p.mapObj[0].Get();
        return nullptr;
    }

    World world;
    AsyncLoadManager* streamer = nullptr;
    AirportProperties airports;
};

TEST_F(TileStreamer, StartsWithTheNineTilesRoundTheStartAndSaysSoBeforeReturning)
{
    int raised = 0;
    size_t tilesWhenRaised = 0;
    // The event is static and the handler captures locals by reference, so it has to be removed
    // before this test returns. Reading the list size inside the handler shows that the nine tiles
    // are in place when the event is raised, not just afterwards.
    AsyncLoadManager::onLoadComplete.AddStatic("test", [&] {
        ++raised;
        tilesWhenRaised = streamer->mapList.size();
    });
    Start(7, 7);
    AsyncLoadManager::onLoadComplete.RemoveStatic("test");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(tilesWhenRaised, 9u);
    ASSERT_NE(world.Find("TileHolder"), nullptr);
    for (int j = 6; j <= 8; ++j)
        for (int i = 6; i <= 8; ++i) {
            Object* tile = TileObject(i, j);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->name(), "A_" + std::to_string(i) + "_" + std::to_string(j) + "(Clone)");
            EXPECT_EQ(tile->transform.parent(), streamer->GetTileHolder());
            EXPECT_DOUBLE_EQ(tile->transform.localPosition().x, Step * (i - 7));
            EXPECT_DOUBLE_EQ(tile->transform.localPosition().z, Step * (j - 7));
        }
    EXPECT_EQ(streamer->GetStartIIndex(), 7);
    EXPECT_EQ(streamer->GetCurrentJIndex(), 7);
}

TEST_F(TileStreamer, TilesWrapRoundTheMapBothWays)
{
    // Start in a corner of the 15 x 15 map. The list keeps the running indices -1 and 15, and the
    // wrap shows just in the template chosen: column -1 becomes 14 and row 15 becomes 0.
    Start(0, 14);
    auto tiles = Tiles();
    EXPECT_EQ(tiles[std::make_pair(-1, 13)], "A_14_13(Clone)");
    EXPECT_EQ(tiles[std::make_pair(1, 15)], "A_1_0(Clone)");
    EXPECT_EQ(tiles[std::make_pair(0, 14)], "A_0_14(Clone)");
    // More than one map width out: -16 + 15 is still -1, so the wrap must hold for any distance
    // and give -16 + 30 = 14. Row 30 is two whole maps and gives 0.
    EXPECT_EQ(AsyncLoadManager::TileTemplate(-16, 30), "Map/A_14_0");
}

TEST_F(TileStreamer, ACrossingKeepsTheSharedTilesAndSwapsTheFarRow)
{
    Start(7, 7);
    // Columns 7 and 8 belong to the block both before and after the crossing. Their object
    // pointers are kept, because names alone would not reveal a tile that was dropped and cloned
    // again.
    std::map<std::pair<int, int>, Object*> before;
    for (int j = 6; j <= 8; ++j)
        for (int i = 7; i <= 8; ++i)
            before[{i, j}] = TileObject(i, j);
    // The aircraft flew just past the tile's east edge: re-centring shifts the holder and the
    // tile change is done when the call returns.
    streamer->UpdateParent(Step * 1.5 + 10, 0);
    EXPECT_EQ(streamer->GetCurrentIIndex(), 8);
    EXPECT_FALSE(streamer->asyncInProgress);
    std::set<std::pair<int, int>> have;
    for (const MapPart& p : streamer->mapList)
        have.insert({p.iIndex, p.jIndex});
    // With column 8 in the middle the block is columns 7 to 9. Comparing whole sets catches a
    // leftover column 6 as well as an absent column 9.
    std::set<std::pair<int, int>> want;
    for (int j = 6; j <= 8; ++j)
        for (int i = 7; i <= 9; ++i)
            want.insert({i, j});
    EXPECT_EQ(have, want);
    for (auto& [ij, obj] : before)
        EXPECT_EQ(TileObject(ij.first, ij.second), obj);
    // A frame runs before the search by name, so the check holds whether a dropped tile leaves the
    // world at once or at the end of the frame.
    world.Frame(0.02);
    EXPECT_EQ(world.FindAll("A_6_7(Clone)").size(), 0u);
    EXPECT_EQ(world.FindAll("A_9_7(Clone)").size(), 1u);
}

TEST_F(TileStreamer, TheAircraftsTileAndTheGroundOffset)
{
    Start(7, 7);
    const struct {
        double x;
        int i;
    } cases[] = {{-0.5, -1}, {74584.0, 0}, {74585.0, 1}, {-74585.0, -2}};
    for (const auto& c : cases) {
        streamer->asyncInProgress = true; // look, without loading
        streamer->CheckForNewMapTile(c.x, 10);
        EXPECT_EQ(streamer->iIndexPos, c.i) << c.x;
        EXPECT_EQ(streamer->jIndexPos, 0);
    }
    streamer->asyncInProgress = false;
    streamer->GetTileHolder()->SetLocalPosition(Vec3(0, -12.7, 0));
    // The altitude is cut towards zero: -12.7 gives -12, where floor or rounding would give -13.
    EXPECT_EQ(streamer->GetGroundAltitude(), -12);
    // The holder moves against the aircraft, scaled by 0.02: x goes to -10 * 3 * 0.02 = -0.6 and y
    // from -12.7 down by 2 * 0.5 * 0.02 to -12.72.
    streamer->MoveParrent(10, 2, -5, 3, 0.5);
    EXPECT_NEAR(streamer->GetTileHolderPosition().x, -10 * 3 * 0.02, 1e-12);
    EXPECT_NEAR(streamer->GetTileHolderPosition().y, -12.7 - 2 * 0.5 * 0.02, 1e-12);
    streamer->ResetTileHolder();
    EXPECT_EQ(streamer->GetTileHolderPosition(), Vec3(0));
}

TEST_F(TileStreamer, CloudBedsFollowTheQuality)
{
    // Templates that build nothing are enough, since the test reads just the clones' names and
    // positions.
    Resources::RegisterTemplate(AsyncLoadManager::OptimizedBedClouds, [](Object&) {});
    Resources::RegisterTemplate(AsyncLoadManager::HeavyBedClouds, [](Object&) {});
    for (QualityLevel q : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        QualitySettings::SetLevel(q);
        Start(7, 7);
        const std::string bed = q == QualityLevel::High ? "QX_Clouds_Bed_Heavy_V2(Clone)"
                                                        : "QX_Clouds_Bed_Heavy_V2_Optimized(Clone)";
        Object* tile = TileObject(7, 7);
        // A set drops duplicates, so three beds stacked at one z would pass the count below but
        // fail the comparison with the three expected distances.
        std::set<double> zs;
        int beds = 0;
        for (Transform* c : tile->transform.Children())
            if (c->object().name() == bed) {
                ++beds;
                zs.insert(c->localPosition().z);
                EXPECT_DOUBLE_EQ(c->localPosition().y, 2100);
            }
        EXPECT_EQ(beds, q == QualityLevel::Low ? 0 : 3) << ToString(q);
        if (q != QualityLevel::Low) {
            EXPECT_EQ(zs, (std::set<double>{28300, 46600, 64000}));
        }
    }
}

TEST_F(TileStreamer, AnAirportGetsItsTiersAndItsCollidersStartOff)
{
    const AirportSettings* paris = airports.Find("Paris");
    ASSERT_NE(paris, nullptr);
    const std::string t = paris->airportPrefab;
    // Airport parts are named from the part, the airport's template and its city, so with a
    // template called T the hangar is "Hangar(Clone)_T_Paris".
    const std::string tail = "(Clone)_" + t + "_Paris";
    for (QualityLevel q : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        SCOPED_TRACE(ToString(q));
        QualitySettings::SetLevel(q);
        Start(paris->tileIIndex, paris->tileJIndex);
        // Each pass builds objects with the same names as the pass before, so a frame runs between
        // the restart and the searches by name.
        world.Frame(0.02);
        Object* airport = world.Find(t + "_Paris");
        ASSERT_NE(airport, nullptr);
        EXPECT_EQ(airport->transform.parent()->object().name(), "Airport_Paris");
        EXPECT_NE(world.Find("StartPosition" + tail), nullptr);
        EXPECT_EQ(world.Find(t + "_Terminal" + tail)->layer(), 12);
        Object* hangar = world.Find("Hangar" + tail);
        Object* tanks = world.Find("FuelTanks" + tail);
        // The tiers add up: Low has neither building, Medium adds the hangar, and High has both
        // hangar and fuel tanks. Each tier has its own layer, so the layer checks below run just
        // where the building exists.
        EXPECT_EQ(hangar != nullptr, q != QualityLevel::Low);
        EXPECT_EQ(tanks != nullptr, q == QualityLevel::High);
        if (hangar) {
            EXPECT_EQ(hangar->layer(), 13);
        }
        if (tanks) {
            EXPECT_EQ(tanks->layer(), 14);
        }
        EXPECT_EQ(world.Find("Windsock" + tail)->layer(), 11);
        Object* holder = airport->FindChild("BoxCollidersHolder_Paris");
        ASSERT_NE(holder, nullptr);
        int medium = 0;
        for (Transform* c : holder->transform.Children()) {
            // Colliders must be placed switched off, because ColliderManager turns them on later,
            // one a frame.
            EXPECT_FALSE(c->object().activeSelf());
            EXPECT_EQ(c->object().tag(), "Airport");
            medium += c->object().name() == "BoxCollider(Clone)_BoxCollidersHolder_Paris_Medium";
        }
        EXPECT_EQ(medium > 0, q != QualityLevel::Low);
    }
}

TEST_F(TileStreamer, AMissingTileOrAirportFileIsLoggedAndPlacesNothing)
{
    const AirportSettings* paris = airports.Find("Paris");
    const AirportSettings* london = airports.Find("London");
    ASSERT_TRUE(paris && london);
    // London is read first (with a good file); Paris's file cannot be read.
    for (auto& a : airports.airportList)
        if (a.airportName == "Paris")
            a.airportPrefab = "NoSuchTemplate";
    // A map without the tile east of London's.
    Resources::Clear();
    // Clearing dropped the registrations made in SetUp, so the content is registered again with
    // one tile left out. The airport list is unaffected, being the fixture's own copy.
    content::RegisterWorldContent(/*except*/ london->tileIIndex + 1, london->tileJIndex);
    int errors = 0;
    const int listener =
        Log::AddListener([&](Log::Level level, const std::string&) { errors += level == Log::Level::Error; });
    CheckpointInformation c;
    c.tileIIndex = london->tileIIndex;
    c.tileJIndex = london->tileJIndex;
    streamer->InitAsyncManager(c, airports);
    Log::RemoveListener(listener);
    EXPECT_GT(errors, 0);
    EXPECT_NE(world.Find("StartPosition(Clone)_" + london->airportPrefab + "_London"), nullptr);
    Object* parisAirport = world.Find("NoSuchTemplate_Paris");
    ASSERT_NE(parisAirport, nullptr) << "Paris shares London's 3 x 3 block";
    // Only its empty collider holder: none of London's buildings.
    ASSERT_EQ(parisAirport->transform.childCount(), 1);
    EXPECT_EQ(parisAirport->transform.GetChild(0)->childCount(), 0);
    // The hole still has its entry in the list, with no object in it, so the block counts nine and
    // TileObject returns null.
    EXPECT_EQ(streamer->mapList.size(), 9u);
    Object* hole = TileObject(london->tileIIndex + 1, london->tileJIndex);
    EXPECT_EQ(hole, nullptr);
    // SetUp registers without clearing first, so the map with the hole is removed here and not
    // left to the next test.
    Resources::Clear();
}

TEST(ColliderSwitching, OnOneAFrameOffAllAtOnce)
{
    World world;
    Object* lm = world.CreateObject("LevelManager");
    auto* manager = lm->AddComponent<ColliderManager>();
    Object* holder = world.CreateObject("BoxCollidersHolder_Rome");
    for (int k = 0; k < 40; ++k) {
        Object* c = world.CreateObject("Box", &holder->transform);
        c->AddComponent<BoxCollider>();
        c->SetActive(false);
    }
    auto on = [&] {
        int n = 0;
        for (Transform* c : holder->transform.Children())
            n += c->object().activeSelf();
        return n;
    };
    // The first call switches one collider on at once and each frame adds another, so after f
    // frames 1 + f are on and the fortieth comes at f = 39. The extra frame after the loop shows
    // that the count stops there.
    manager->UpdateColliders("Rome");
    EXPECT_EQ(on(), 1);
    for (int f = 1; f <= 39; ++f) {
        world.Frame(1.0 / 60);
        manager->UpdateColliders("Rome"); // the same airport again changes nothing
        EXPECT_EQ(on(), 1 + f);
    }
    world.Frame(1.0 / 60);
    EXPECT_EQ(on(), 40);
    EXPECT_EQ(manager->lastAirport, AirportsEnum::Rome);
    // A blank name means no airport: all forty go off inside the call, with no frame in between.
    manager->UpdateColliders("");
    EXPECT_EQ(on(), 0);
    EXPECT_EQ(manager->airport, "");
    manager->UpdateColliders("NotAnAirport");
    EXPECT_EQ(on(), 0);
}

} // namespace
} // namespace vt
