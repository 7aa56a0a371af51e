// The career's airports as the game finds them: every named object at every quality, taxi
// graphs that reach every service point, flat dry ground, clear approaches, and a mission map
// without dead ends.
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include <gtest/gtest.h>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/PlaneEngines.h"
#include "content/world/AirportList.h"
#include "content/world/AirportLocations.h"
#include "content/world/AirportLook.h"
#include "content/world/AirportTemplates.h"
#include "content/world/CareerTerrain.h"
#include "content/world/CityLights.h"
#include "content/world/MercatorMap.h"
#include "content/world/WorldContent.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/SettingsManager.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"
#include "game/missions/ServicesPoints.h"
#include "game/missions/Waypoint.h"
#include "game/world/AsyncLoadManager.h"

namespace vt {
namespace {

namespace T = AirportTemplates;

const AirportProperties& List()
{
    return AirportList::Get();
}

// Map position of a point given in an airport's frame (x along the runway).
Vec2 MapPoint(const AirportSettings& a, double x, double z)
{
    const double r = a.airportRotation * Mathf::Deg2Rad;
    return {
        MercatorMap::TileSize * a.tileIIndex + a.airportLocalPosition.x + x * std::cos(r) + z * std::sin(r),
        MercatorMap::TileSize * a.tileJIndex + a.airportLocalPosition.z - x * std::sin(r) + z * std::cos(r)};
}

TEST(AirportContent, EveryAirportHasWhatTheGameLooksUpAtEveryQuality)
{
    content::RegisterWorldContent();
    for (QualityLevel q : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        QualitySettings::SetLevel(q);
        World world;
        auto* streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
        streamer->airportProperties = List();
        Object* ground = world.CreateObject("Ground");
        for (const AirportSettings& a : List().airportList) {
            SCOPED_TRACE(a.airportName + " " + ToString(q));
            streamer->LoadAirport(a.airportName, &ground->transform, 0, false);
            const std::string t = a.airportPrefab, tail = "(Clone)_" + t + "_" + a.airportName;
            for (const char* kind : {"StartPosition", "LoadingPosition", "LastCircle", "PlaneHolder",
                                     "RandomPlaneLandingTakeOff"})
                EXPECT_NE(world.Find(kind + tail), nullptr) << kind;
            Object* graph = world.Find(t + "_GuidancePoints" + tail);
            ASSERT_NE(graph, nullptr);
            for (const char* w : {"SelectMission", "MissionComplete", "TakeOff_1", "TakeOff_2"})
                EXPECT_NE(graph->FindChild(w), nullptr) << w;
            EXPECT_NE(world.Find("BoxCollidersHolder_" + a.airportName), nullptr);
            // Each kind of service point, named with the airport as its third piece.
            std::map<ServicesPointType, int> points;
            for (Transform* c : world.Find(t + "_" + a.airportName)->transform.Children())
                if (auto* sp = c->object().GetComponent<ServicesPoints>()) {
                    ++points[sp->type];
                    EXPECT_EQ(AsyncLoadManager::AirportNameOf(
                                  c->object().name().substr(c->object().name().find('_'))),
                              t);
                    const std::string& n = c->object().name();
                    EXPECT_EQ(n.substr(n.rfind('_') + 1), a.airportName);
                }
            EXPECT_EQ(points[ServicesPointType::SelectMission], 1);
            EXPECT_EQ(points[ServicesPointType::MissionComplete], 1);
            EXPECT_EQ(points[ServicesPointType::TakeOff], 2);
        }
    }
    QualitySettings::SetLevel(QualityLevel::Medium);
}

TEST(AirportContent, TaxiGraphsReachEveryServicePointAndTheFirstTaxiIsShort)
{
    content::RegisterWorldContent();
    World world;
    for (const std::string& t : T::Names()) {
        SCOPED_TRACE(t);
        Object* graph = Resources::Instantiate("Buildings/" + t + "_GuidancePoints");
        ASSERT_NE(graph, nullptr);
        std::vector<Waypoint*> all = graph->GetComponentsInChildren<Waypoint>();
        ASSERT_GE(all.size(), 4u);
        auto byName = [&](const std::string& n) { return graph->FindChild(n)->GetComponent<Waypoint>(); };
        // Shortest taxi distance from a waypoint to every other.
        auto distances = [&](Waypoint* from) {
            std::map<Waypoint*, double> d{{from, 0}};
            std::priority_queue<std::pair<double, Waypoint*>> open;
            open.push({0, from});
            while (!open.empty()) {
                auto [negative, w] = open.top();
                open.pop();
                for (auto& n : w->neighbors) {
                    const double nd =
                        -negative + glm::distance(w->transform().position(), n->transform().position());
                    if (!d.count(n.Get()) || nd < d[n.Get()]) {
                        d[n.Get()] = nd;
                        open.push({-nd, n.Get()});
                    }
                }
            }
            return d;
        };
        for (Waypoint* w : all) {
            auto d = distances(w);
            for (const char* target : {"SelectMission", "MissionComplete", "TakeOff_1", "TakeOff_2"})
                EXPECT_TRUE(d.count(byName(target))) << w->name() << " -> " << target;
        }
        // Start, by way of the mission point, to the nearer take-off point: under a minute at
        // a taxi speed of 45 km/h (1.25 units a second).
        const AirportBuildings file = T::File(t);
        Vec3 start;
        for (const Building& b : file.lowBuildings)
            if (b.prefabName == "StartPosition")
                start = b.transform.position.ToVec3();
        Waypoint* mission = byName("SelectMission");
        const double toMission = glm::distance(start, mission->transform().position());
        const double onward = distances(mission)[byName("TakeOff_1")];
        EXPECT_LT((toMission + onward) / 1.25, 60.0);
        world.DestroyImmediate(graph);
    }
}

/// Distance in plan from a point to a collider's box, in the airport's frame.
double PlanDistance(const SerializableCollider& c, Vec2 p)
{
    const double yaw = c.transform.rotation.y * Mathf::Deg2Rad;
    const Vec2 d = p - Vec2(c.transform.position.x, c.transform.position.z);
    const Vec2 local(d.x * std::cos(yaw) - d.y * std::sin(yaw), d.x * std::sin(yaw) + d.y * std::cos(yaw));
    const Vec2 out =
        glm::max(glm::abs(local - Vec2(c.center.x, c.center.z)) - Vec2(c.size.x, c.size.z) / 2.0, Vec2(0));
    return glm::length(out);
}

// Every leg of the taxi graph leaves room for the widest airliner's wing, to every building and
// jet bridge at every quality, with a pilot as much as half a wingspan off the guide line.
TEST(AirportContent, TaxiRoutesKeepAnAirlinersWingClearOfBuildings)
{
    double span = 0;
    for (PlaneName p : {PlaneName::Boeing747, PlaneName::AirbusA380, PlaneName::Boeing777,
                        PlaneName::Boeing777X, PlaneName::AirbusA350, PlaneName::Antonov})
        span = std::max(span, content::DesignEngineLayout(content::AircraftDesigns::Get(p)).span);
    const double margin = span / 2 + 0.5;
    const double clearance = span / 2 + margin;
    content::RegisterWorldContent();
    World world;
    for (const std::string& t : T::Names()) {
        SCOPED_TRACE(t);
        const AirportBuildings file = T::File(t);
        std::vector<SerializableCollider> colliders = file.lowColliders;
        colliders.insert(colliders.end(), file.mediumColliders.begin(), file.mediumColliders.end());
        colliders.insert(colliders.end(), file.highColliders.begin(), file.highColliders.end());
        Object* graph = Resources::Instantiate("Buildings/" + t + "_GuidancePoints");
        ASSERT_NE(graph, nullptr);
        double nearest = 1e9;
        for (Waypoint* w : graph->GetComponentsInChildren<Waypoint>())
            for (auto& n : w->neighbors) {
                const Vec3 a = w->transform().position(), b = n->transform().position();
                const int steps = int(glm::distance(a, b) / 0.1) + 1;
                for (const SerializableCollider& c : colliders) {
                    double d = 1e9;
                    for (int i = 0; i <= steps; ++i) {
                        const Vec3 p = glm::mix(a, b, double(i) / steps);
                        d = std::min(d, PlanDistance(c, Vec2(p.x, p.z)));
                    }
                    nearest = std::min(nearest, d);
                    EXPECT_GE(d, clearance) << w->name() << " - " << n->name() << " passes the building at "
                                            << c.transform.position.x << ", " << c.transform.position.z;
                }
            }
        std::printf("%s: nearest building %.2f units off the taxi route (needed %.2f)\n", t.c_str(), nearest,
                    clearance);
        world.DestroyImmediate(graph);
    }
}

TEST(AirportContent, GroundIsFlatAndDryAndApproachesAreClearOfTerrain)
{
    auto terrain = CareerTerrain();
    ASSERT_NE(terrain, nullptr);
    for (const AirportSettings& a : List().airportList) {
        SCOPED_TRACE(a.airportName);
        const double pad = a.airportLocalPosition.y;
        EXPECT_GE(pad, EarthTerrain::SeaLevel + EarthTerrain::MinPadAboveSea - 1e-3); // stored as a float
        // The "Airport" surface and every building stand on the pad.
        for (double x : {-T::RunwayHalfLength - T::SurfaceBeyondEnds, -200.0, 0.0, 200.0,
                         T::RunwayHalfLength + T::SurfaceBeyondEnds})
            for (double z : {-40.0, 0.0, 70.0, 330.0}) {
                const Vec2 p = MapPoint(a, x, z);
                EXPECT_NEAR(terrain->Height(p.x, p.y), pad, 1e-3) << x << " " << z;
            }
        // The guided approach as the rings lay it: the curve in from either side of the runway
        // (the right side's point is first lifted 1,000 above its ground), the final line, and
        // the skip-ahead point with the glide down from it.
        const double loadingX = T::TouchdownX - T::LoadingDistance;
        const double loadingY = T::LoadingDistance * std::tan(T::GlideSlopeDegrees * Mathf::Deg2Rad);
        const Vec3 first(loadingX, loadingY, 0), last(T::TouchdownX, 0, 0);
        const Vec3 approach = first - glm::normalize(last - first) * 2500.0;
        const Vec3 skip(T::TouchdownX - LevelManager::kSkipDistance, LevelManager::kSkipHeight, 0);
        std::vector<Vec3> points = {approach, skip};
        for (double side : {5000.0, -5000.0}) {
            Vec3 p0(loadingX, approach.y, side);
            if (side < 0) {
                const Vec2 m = MapPoint(a, p0.x, p0.z);
                p0.y = std::max(p0.y, terrain->SurfaceHeight(m.x, m.y) - pad + 1000);
            }
            const Vec3 p1 = p0 - Vec3(5000, 0, 0);
            for (int n = 0; n <= 10; ++n) {
                const double t = n / 10.0, u = 1 - t;
                points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * approach +
                                 t * t * t * first);
            }
        }
        for (double t = 0; t <= 1.0; t += 0.1)
            points.push_back(glm::mix(skip, first, t));
        for (const Vec3& p : points) {
            const Vec2 m = MapPoint(a, p.x, p.z);
            EXPECT_LT(terrain->SurfaceHeight(m.x, m.y), pad + p.y - 30) << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST(AirportContent, MissionMapHasFirstMissionsAndNoDeadEnds)
{
    const auto& list = List().airportList;
    ASSERT_EQ(list.size(), 51u);
    // The mission list's distance between two airports, kilometres.
    auto km = [](const AirportSettings& from, const AirportSettings& to) {
        const Vec3 p = to.GetDistance(from.tileIIndex, from.tileJIndex);
        const double d = glm::distance(from.airportLocalPosition.ToVec3() * Vec3(1, 0, 1), p);
        return d *
               EarthDistance::GetEarthCoefficient(from.tileJIndex, from.airportLatitude, to.tileJIndex,
                                                  to.airportLatitude) /
               1000;
    };
    const char* homes[] = {"London",  "Paris",   "LosAngeles", "SanFrancisco", "Dallas",      "Miami",
                           "Atlanta", "NewYork", "Chicago",    "Madrid",       "Berlin",      "Rome",
                           "Athens",  "Oslo",    "Copenhagen", "Moskow",       "StPetersburg"};
    for (const char* h : homes) {
        const AirportSettings* home = List().Find(h);
        ASSERT_NE(home, nullptr);
        int first = 0;
        for (const auto& b : list)
            first += &b != home && km(*home, b) <= 1500;
        EXPECT_GT(first, 0) << h << " has no first mission";
    }
    std::vector<std::vector<int>> reach(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j) {
            if (i == j)
                continue;
            EXPECT_GT(km(list[i], list[j]), 250) << list[i].airportName << " " << list[j].airportName;
            if (km(list[i], list[j]) <= 4500)
                reach[i].push_back(int(j));
        }
    // At level 0 every airport offers a mission, and from anywhere every airport can be reached.
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(reach[i].empty()) << list[i].airportName << " is a dead end";
        std::set<int> seen{int(i)};
        std::vector<int> stack{int(i)};
        while (!stack.empty()) {
            int k = stack.back();
            stack.pop_back();
            for (int n : reach[size_t(k)])
                if (seen.insert(n).second)
                    stack.push_back(n);
        }
        EXPECT_EQ(seen.size(), list.size()) << "from " << list[i].airportName;
    }
    // The Alps stand between Paris and Rome.
    auto terrain = CareerTerrain();
    const Vec2 paris = MapPoint(*List().Find("Paris"), 0, 0), rome = MapPoint(*List().Find("Rome"), 0, 0);
    double highest = 0;
    for (double t = 0; t <= 1; t += 0.01) {
        const Vec2 p = paris + (rome - paris) * t;
        highest = std::max(highest, terrain->Height(p.x, p.y) - EarthTerrain::SeaLevel);
    }
    EXPECT_GT(highest, 500) << "units above the sea";
}

// The flight shifts the loading position by minus the aircraft's landing correction on its local
// x, in its parent's frame, to start the approach further out: it must stay on the extended centre
// line, facing the runway, and at the same height.
TEST(AirportContent, ShiftingTheLoadingPositionMovesItBackAlongTheCentreLine)
{
    content::RegisterWorldContent();
    World world;
    auto* streamer = world.CreateObject("LevelManager")->AddComponent<AsyncLoadManager>();
    streamer->airportProperties = List();
    constexpr double correction = 330; // the largest catalogue correction is of this order
    for (const char* name : {"Paris", "Antarctica", "LaPaz", "Sydney"}) {
        SCOPED_TRACE(name);
        const AirportSettings* a = List().Find(name);
        ASSERT_NE(a, nullptr);
        // An airport child placed and turned as the tile places it.
        Object* child = world.CreateObject(std::string("Airport_") + name);
        child->transform.SetLocalPosition(a->airportLocalPosition.ToVec3());
        child->transform.SetLocalEulerAngles(Vec3(0, a->airportRotation, 0));
        streamer->LoadAirport(name, &child->transform, 0, false);
        const std::string tail = "(Clone)_" + a->airportPrefab + "_" + name;
        Object* loading = world.Find("LoadingPosition" + tail);
        Object* touchdown = world.Find("LastCircle" + tail);
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(touchdown, nullptr);
        EXPECT_EQ(loading->transform.parent(), &world.Find(a->airportPrefab + "_" + name)->transform);
        const double r = a->airportRotation * Mathf::Deg2Rad;
        const Vec3 along(std::cos(r), 0, -std::sin(r)); // the runway's +x on the map
        const Vec3 before = loading->transform.position();
        loading->transform.SetLocalPosition(loading->transform.localPosition() - Vec3(correction, 0, 0));
        const Vec3 after = loading->transform.position();
        for (const Vec3& p : {before, after}) {
            const Vec3 d = p - touchdown->transform.position();
            EXPECT_LT(glm::dot(d, along), 0) << "on the approach side";
            EXPECT_NEAR(glm::length(d - along * glm::dot(d, along) - Vec3(0, d.y, 0)), 0, 1e-3)
                << "on the line";
        }
        EXPECT_NEAR(glm::dot(after - before, along), -correction, 1e-3);
        EXPECT_NEAR(after.y, before.y, 1e-6);
        EXPECT_NEAR(glm::dot(loading->transform.forward(), along), 1, 1e-6) << "facing the runway";
        world.DestroyImmediate(child);
    }
}

// The sky fades the airports' night glow in through one call: windows, lights and floodlight pools
// follow it together, clamped to day and full night.
TEST(AirportContent, TheNightAmountFadesEveryGlowTogether)
{
    content::RegisterWorldContent();
    for (auto [amount, expected] :
         {std::pair{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}}) {
        SCOPED_TRACE(amount);
        content::SetWorldNightAmount(amount);
        EXPECT_FLOAT_EQ(content::WorldNightAmount(), expected);
        EXPECT_FLOAT_EQ(AirportLook::Windows()->GetFloat("_Emission"), expected);
        EXPECT_FLOAT_EQ(AirportLook::LightPools()->GetFloat("_Emission"), expected);
        EXPECT_FLOAT_EQ(AirportLook::Lights()->GetFloat("_MKGlowTexStrength"), 0.1f * expected);
    }
    content::SetWorldNightAmount(0);
}

// Lamps are drawn out to where they can still be seen: a few kilometres by day, where the haze
// takes them at night, and everywhere when nothing does.
TEST(AirportContent, LampsReachAsFarAsTheyCanBeSeen)
{
    content::RegisterWorldContent();
    World world;
    RenderSettings& settings = RenderSettings::Of(world);
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogEndDistance = 24000;
    content::SetWorldNightAmount(0);
    EXPECT_DOUBLE_EQ(AirportLook::LampReach(settings), AirportLook::DayLampReach);
    content::SetWorldNightAmount(1);
    EXPECT_DOUBLE_EQ(AirportLook::LampReach(settings), 60000);
    settings.fogEndDistance = 1400; // a storm
    EXPECT_DOUBLE_EQ(AirportLook::LampReach(settings), 3500);
    settings.fog = false;
    EXPECT_EQ(AirportLook::LampReach(settings), 0);
    content::SetWorldNightAmount(0);
}

TEST(AirportContent, EveryTownLightsLandOffTheFieldAndItsApproaches)
{
    auto terrain = CareerTerrain();
    ASSERT_NE(terrain, nullptr);
    for (const AirportSettings& a : List().airportList) {
        SCOPED_TRACE(a.airportName);
        const std::vector<CityLights::Lamp> lamps = CityLights::LayOut(a, *terrain);
        if (a.airportPrefab == "Antarctica") {
            EXPECT_TRUE(lamps.empty()) << "no town on the ice";
            continue;
        }
        // Coastal fields keep fewer lamps, but every town shows.
        EXPECT_GT(lamps.size(), a.airportPrefab == "AirportCluj" ? 100u : 400u);
        for (const CityLights::Lamp& lamp : lamps) {
            const Vec2 p = MapPoint(a, lamp.position.x, lamp.position.z);
            const double ground = terrain->Height(p.x, p.y) - a.airportLocalPosition.y;
            ASSERT_GE(ground + a.airportLocalPosition.y, EarthTerrain::SeaLevel) << "a lamp on the sea";
            ASSERT_NEAR(lamp.position.y - ground, 1.2, 0.01) << "a lamp off the ground";
            const bool onField = std::abs(lamp.position.x) < T::RunwayHalfLength + 300 &&
                                 lamp.position.z > -200 && lamp.position.z < 300;
            const bool onApproach = std::abs(lamp.position.x) < T::RunwayHalfLength + T::SurfaceBeyondEnds &&
                                    std::abs(lamp.position.z) < 50;
            ASSERT_FALSE(onField || onApproach) << lamp.position.x << ", " << lamp.position.z;
        }
        EXPECT_EQ(CityLights::LayOut(a, *terrain).size(), lamps.size()) << "the same town every time";
    }
}

} // namespace
} // namespace vt
