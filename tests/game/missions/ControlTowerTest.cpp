// The tower's route: waypoints every 500 km with side offsets that stay on the map, routes over
// the map's edge, the cruise altitude and landing distance, and the waypoints dropped in flight.
#include "game/missions/ControlTower.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"
#include "game/missions/RadarManager.h"
#include "game/world/MapGrid.h"

namespace vt {
namespace {

const double W = MapGrid::iMapStep * MapGrid::iMapLength;

AirportSettings Airport(const std::string& name, int i, int j, double x, double z, float latitude = 0)
{
    AirportSettings a;
    a.airportName = name;
    a.airportPrefab = "AirportCity";
    a.tileIIndex = i;
    a.tileJIndex = j;
    a.airportLocalPosition = Vector3(float(x), 0, float(z));
    a.airportLatitude = latitude;
    return a;
}

/// A flight stand-in: the progress, the airport list, a radar and an aircraft whose local
/// position is its map position (no streamer has moved the world).
struct Tower : testing::Test {
    World world;
    GameStatusTracker* status = nullptr;
    LevelManager* level = nullptr;
    RadarManager* radar = nullptr;
    ControlTower* tower = nullptr;
    Object* plane = nullptr;
    AirportProperties list;

    void SetUp() override
    {
        Random::Source().Seed(7);
        status = world.CreateObject("Progress")->AddComponent<GameStatusTracker>();
        Object* flight = world.CreateObject("LevelManager");
        level = flight->AddComponent<LevelManager>();
        level->SetEnabled(false); // holds the aircraft; its own start-up is not wanted here
        plane = world.CreateObject("Plane");
        level->planeObject = plane;
        radar = world.CreateObject("Radar")->AddComponent<RadarManager>();
        tower = flight->AddComponent<ControlTower>();
    }
    void TearDown() override { Resources::Clear(); }

    /// Two airports, the first as departure, and a route between them.
    void Fly(const AirportSettings& from, const AirportSettings& to, std::vector<Vector3> saved = {})
    {
        list.airportList = {from, to};
        Resources::Store("AirportsProperties", std::make_shared<AirportProperties>(list));
        status->Checkpoint().selectMissionAirport = from.airportName;
        status->Checkpoint().destinationAirport = to.airportName;
        tower->UpdateRequired(radar, saved);
    }
    /// Scene units along the x axis for that many km at the equator.
    static double UnitsFor(double km) { return km * 1000 / EarthDistance::GetEarthCoefficient(5, 0, 5, 0); }
    void Frames(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.1)
            world.Frame(0.1);
    }
};

TEST_F(Tower, WaypointsEvery500KmBeforeTheDestinationWithOffsetsToTheSide)
{
    struct Case {
        double km;
        size_t points;
    } cases[] = {{499.5, 1}, {1200.5, 3}, {2600.5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        const AirportSettings a = Airport("A", 2, 5, 1000, 30000),
                              b = Airport("B", 2, 5, 1000 + UnitsFor(c.km), 30000);
        Fly(a, b);
        ASSERT_TRUE(tower->DirectRoute());
        const auto& p = tower->Points();
        ASSERT_EQ(p.size(), c.points);
        const Vec3 end = MapDistance::AirportMapPosition(b);
        EXPECT_EQ(p.back(), end);
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const double alongKm = (end.x - p[i].x) / tower->ScaleFactor();
            const double sideKm = std::abs(p[i].z - end.z) / tower->ScaleFactor();
            EXPECT_NEAR(alongKm, 500.0 * double(p.size() - 1 - i), 1e-3);
            EXPECT_TRUE(sideKm < 1e-6 || (sideKm >= 15 - 1e-3 && sideKm < 40)) << sideKm;
        }
        EXPECT_EQ(tower->LastPoint(), c.points == 1);
        EXPECT_EQ(radar->pointPosition, p.front());
        EXPECT_EQ(radar->destinationPosition, end);
    }
}

TEST_F(Tower, OffsetsThatWouldLeaveTheMapAreTakenBack)
{
    // A route northwards along the western edge: every offset to the west would leave the map.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Random::Source().Seed(seed);
        Fly(Airport("A", 0, 2, 30, 0), Airport("B", 0, 2, 30, UnitsFor(3000.5)));
        bool onTheLine = false;
        for (const Vec3& p : tower->Points()) {
            EXPECT_GE(p.x, 0);
            onTheLine |= std::abs(p.x - 30) < 1e-6;
        }
        EXPECT_TRUE(onTheLine);
    }
}

TEST_F(Tower, AShorterWayOverTheEdgeRunsToTheEdgeAndGoesOnFromTheOtherSide)
{
    const AirportSettings west = Airport("West", 0, 6, 20000, 10000),
                          east = Airport("East", 14, 5, 50000, 40000);
    for (bool fromWest : {true, false}) {
        SCOPED_TRACE(fromWest);
        const AirportSettings& from = fromWest ? west : east;
        const AirportSettings& to = fromWest ? east : west;
        Fly(from, to);
        ASSERT_FALSE(tower->DirectRoute());
        const auto& p = tower->Points();
        size_t cross = 0;
        while (cross < p.size() && p[cross].x != (fromWest ? 0 : W))
            ++cross;
        ASSERT_LT(cross + 1, p.size()) << "the route reaches the edge it crosses";
        // The crossing lies on the straight line from the west airport to the east one moved
        // one map's width to the west.
        const Vec3 w = MapDistance::AirportMapPosition(west),
                   e = MapDistance::AirportMapPosition(east) - Vec3(W, 0, 0);
        const double zOnLine = w.z + (e.z - w.z) * (0 - w.x) / (e.x - w.x);
        EXPECT_NEAR(p[cross].z, zOnLine, 1e-3);
        // The rest runs from the opposite edge at the same z: every later waypoint lies on that
        // line, give or take its side offset.
        const Vec3 restart(fromWest ? W : 0, 0, p[cross].z);
        const Vec3 along = V3::Normalize(p.back() - restart);
        for (size_t k = cross + 1; k < p.size(); ++k) {
            const Vec3 d = p[k] - restart;
            const double offKm = glm::length(d - along * glm::dot(d, along)) / tower->ScaleFactor();
            EXPECT_LT(offKm, 40) << k;
        }
        for (const Vec3& q : p) {
            EXPECT_GE(q.x, 0);
            EXPECT_LE(q.x, W);
        }
    }
}

TEST_F(Tower, CruiseAltitudeAndLandingDistance)
{
    struct Case {
        PlaneName plane;
        float km;
        int cruise, ceiling, landing;
    } cases[] = {
        {PlaneName::Ev55, 300, 3400, 6500, 50},          // 6.8 minutes at 440 km/h
        {PlaneName::Boeing777, 600, 10900, 12500, 350},  // 22 minutes at 955 km/h
        {PlaneName::Boeing777, 1150, 12500, 12500, 450}, // capped at the ceiling
        {PlaneName::Boeing777, 700, 12500, 12500, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.plane) + " " + std::to_string(c.km));
        status->SetSelectedPlane(c.plane);
        tower->SetCruiseAltitude(c.km);
        EXPECT_EQ(tower->GetCruiseAltitude(), c.cruise);
        EXPECT_EQ(tower->GetMaxAltitude(), c.ceiling);
        EXPECT_EQ(tower->GetLandingDistance(), c.landing);
    }
}

TEST_F(Tower, WaypointsDropAsTheAircraftReachesOrOvertakesThemAndTheAltitudeChangesTenSecondsLater)
{
    status->SetSelectedPlane(PlaneName::Boeing777);
    Fly(Airport("A", 2, 5, 0, 30000), Airport("B", 2, 5, UnitsFor(2100.5), 30000));
    auto points = tower->Points();
    ASSERT_EQ(points.size(), 5u);
    const int first = tower->GetCruiseAltitude();

    plane->transform.SetPosition(points[0] - Vec3(3600, 0, 0));
    Frames(1);
    EXPECT_EQ(tower->Points().size(), 5u) << "3600 units short, with the next one farther";

    plane->transform.SetPosition(points[0] - Vec3(3400, 0, 0));
    Frames(0.2);
    ASSERT_EQ(tower->Points().size(), 4u) << "within 3500 units";
    EXPECT_EQ(radar->pointPosition, points[1]);
    Frames(9.5);
    EXPECT_EQ(tower->GetCruiseAltitude(), first) << "not before ten seconds";
    Frames(0.6);
    const int random = tower->GetCruiseAltitude();
    EXPECT_GE(random, 12500 - 3000);
    EXPECT_LT(random, 12500);

    // Overtaken: never within 3500, but the next one is nearer.
    plane->transform.SetPosition(points[1] + Vec3(12000, 0, 20000));
    Frames(0.2);
    ASSERT_EQ(tower->Points().size(), 3u);
    Frames(5);
    // A waypoint reached before the change cancels it and starts the ten seconds again.
    plane->transform.SetPosition(points[2]);
    Frames(6);
    EXPECT_EQ(tower->GetCruiseAltitude(), random);
    Frames(4.2);
    EXPECT_EQ(tower->GetCruiseAltitude(), 12500) << "the next change asks for the ceiling";

    plane->transform.SetPosition(points[3]);
    Frames(0.2);
    EXPECT_TRUE(tower->LastPoint());
    plane->transform.SetPosition(points[4]);
    Frames(0.2);
    EXPECT_EQ(tower->Points().size(), 1u) << "the destination itself stays";
}

TEST_F(Tower, AWaypointAcrossTheMapsEdgeIsReached)
{
    // Westwards over x = 0: the aircraft just over the edge stands at the map's east end, a few
    // units from the waypoint on the west edge.
    Fly(Airport("West", 0, 6, 20000, 10000), Airport("East", 14, 5, 50000, 40000));
    const auto& p = tower->Points();
    size_t cross = 0;
    while (p[cross].x != 0)
        ++cross;
    const Vec3 edge = p[cross];
    for (size_t k = 0; k < cross; ++k) {
        plane->transform.SetPosition(p[0]);
        Frames(0.2);
    }
    ASSERT_EQ(tower->Points().front(), edge);
    plane->transform.SetPosition(Vec3(-1000, 0, edge.z));
    Frames(0.2);
    EXPECT_NE(tower->Points().front(), edge);
}

TEST_F(Tower, ASavedRouteIsKeptAndTheRouteIsGoneWithoutAMission)
{
    const AirportSettings a = Airport("A", 2, 5, 0, 30000), b = Airport("B", 2, 5, UnitsFor(1600.5), 30000);
    std::vector<Vector3> saved = {Vector3(123, 0, 456), Vector3(MapDistance::AirportMapPosition(b))};
    Fly(a, b, saved);
    ASSERT_EQ(tower->Points().size(), 2u);
    EXPECT_EQ(tower->Points().front(), Vec3(123, 0, 456));
    EXPECT_EQ(tower->GetPathpoints(), saved);
    EXPECT_EQ(tower->GetOriginPozition(), MapDistance::AirportMapPosition(a));

    tower->ResetPath();
    plane->transform.SetPosition(Vec3(123, 0, 456));
    Frames(0.2);
    EXPECT_EQ(tower->Points().size(), 2u) << "a reset route no longer advances";

    status->Checkpoint().destinationAirport.clear();
    EXPECT_TRUE(tower->GetPathpoints().empty());
    EXPECT_TRUE(tower->Points().empty());
}

} // namespace
} // namespace vt
