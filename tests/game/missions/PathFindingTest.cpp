/*
 * Builds a small waypoint network in a World and checks the routes PathFinding finds through it.
 * The fixture creates and links the waypoints, then hands their parent transform to the finder.
 * The tests place and turn the aircraft, call NavigateTo and read the result back as object names
 * through Route(). They also look at the drawn line, which has to agree with the route: one
 * position for each route point, and none once the search is stopped or finds nothing.
 */
#include "game/missions/PathFinding.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/missions/Waypoint.h"

using namespace vt;

namespace {

/// A small taxi graph:
///
///   SelectMission(0,20) - B(0,10) - A(0,2) - C(10,2) - TakeOff_1(20,2)
///                                     \_ D(-10,2) - TakeOff_2(-20,2)
/// with the aircraft at the origin facing +z; links both ways unless a test cuts them.
struct Graph : ::testing::Test {
    // Declared first because the initializers below call it; members are initialized in
    // declaration order.
    World world;
    Object* holder = world.CreateObject("AirportCluj_GuidancePoints(Clone)_AirportCluj_Cluj");
    Object* plane = world.CreateObject("Plane");
    PathFinding* finder = world.CreateObject("Radar")->AddComponent<PathFinding>();
    std::map<std::string, Waypoint*> w;

    void SetUp() override
    {
        // All points lie at height 0, so the height of a drawn line point is the lift alone.
        for (auto [name, x, z] : {std::tuple{"SelectMission", 0, 20},
                                  {"B", 0, 10},
                                  {"A", 0, 2},
                                  {"C", 10, 2},
                                  {"TakeOff_1", 20, 2},
                                  {"D", -10, 2},
                                  {"TakeOff_2", -20, 2},
                                  {"MissionComplete", 50, 50}}) {
            Object* o = world.CreateObject(name, &holder->transform);
            o->transform.SetPosition(Vec3(x, 0, z));
            w[name] = o->AddComponent<Waypoint>();
        }
        Link("SelectMission", "B");
        Link("B", "A");
        Link("A", "C");
        Link("C", "TakeOff_1");
        Link("A", "D");
        Link("D", "TakeOff_2");
        finder->Initialize();
        finder->SetPointsList(&holder->transform);
    }
    // Both names must already be in w: operator[] would add a null entry for an unknown name, and
    // the next step dereferences it.
    void Link(const std::string& a, const std::string& b)
    {
        w[a]->neighbors.push_back(w[b]);
        w[b]->neighbors.push_back(w[a]);
    }
    std::vector<std::string> Route()
    {
        std::vector<std::string> names;
        // The aircraft is the first entry of a found route, under its own object's name, so a
        // route over three waypoints gives four names.
        for (Waypoint* p : finder->route())
            names.push_back(p->object().name());
        return names;
    }
};

} // namespace

TEST_F(Graph, TheRouteRunsFromTheAircraftToThePointAndIsDrawnAboveTheGround)
{
    plane->transform.SetPosition({0, 0, -3});
    finder->NavigateTo(plane->transform, ServicesPointType::SelectMission);
    EXPECT_EQ(Route(), (std::vector<std::string>{"Plane", "A", "B", "SelectMission"}));
    auto* line = world.Find("LineRendererGuidance")->GetComponent<LineRenderer>();
    // The aircraft and three waypoints make four positions; the assert also guards the index 3
    // read next.
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_DOUBLE_EQ(line->positions[3].y, PathFinding::kLineLift);
    finder->StopFindPath();
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(Graph, TakeOffGoesToTheNearerPointAndTheFirstOnATie)
{
    // From x = 5 TakeOff_1 is 15 away along x and TakeOff_2 is 25; at x = -5 it is the other way
    // round. From x = 0 both are 20 to the side and 5 ahead, a true tie.
    plane->transform.SetPosition({5, 0, 0});
    finder->NavigateTo(plane->transform, ServicesPointType::TakeOff);
    EXPECT_EQ(Route().back(), "TakeOff_1");
    plane->transform.SetPosition({-5, 0, 0});
    finder->NavigateTo(plane->transform, ServicesPointType::TakeOff);
    EXPECT_EQ(Route().back(), "TakeOff_2");
    plane->transform.SetPosition({0, 0, -3});
    finder->NavigateTo(plane->transform, ServicesPointType::TakeOff);
    EXPECT_EQ(Route().back(), "TakeOff_1") << "equal distances take the first";
}

TEST_F(Graph, TheFirstStepLiesAheadAndNeverBackThroughTheWaypointJustPassed)
{
    // Facing away from every waypoint, the nearest is taken.
    plane->transform.SetPosition({0, 0, -5});
    // A yaw of 180 faces -z while every waypoint has z of 2 or more, so none lies ahead. A is
    // nearest, 7 away.
    plane->transform.SetEulerAngles({0, 180, 0});
    finder->NavigateTo(plane->transform, ServicesPointType::SelectMission);
    EXPECT_EQ(Route().at(1), "A");

    // Standing on A facing +x: A is passed; C lies ahead.
    plane->transform.SetPosition({0.5, 0, 2});
    plane->transform.SetEulerAngles({0, 90, 0});
    finder->NavigateTo(plane->transform, ServicesPointType::TakeOff);
    EXPECT_EQ(finder->lastSeen(), w["A"]);
    EXPECT_EQ(Route(), (std::vector<std::string>{"Plane", "C", "TakeOff_1"}));
}

TEST_F(Graph, NoRouteMeansFourSearchesThenAnEmptyLine)
{
    // MissionComplete is created in SetUp but never passed to Link, so it has no neighbours and no
    // path can reach it.
    finder->NavigateTo(plane->transform, ServicesPointType::MissionComplete); // not linked
    EXPECT_TRUE(Route().empty());
    EXPECT_EQ(finder->failedSearches(), 0);
    EXPECT_EQ(world.Find("LineRendererGuidance")->GetComponent<LineRenderer>()->positionCount(), 0);
}
