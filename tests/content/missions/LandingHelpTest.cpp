// The guided-landing rings at a real airport: one curve from in front, a loop round the far side
// from beyond the runway, the rings' scales, the lifted side point, rings that move with the
// world, and a lift that ends where there is no ground.
#include "game/missions/LandingHelp.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "engine/scene/Transform.h"
#include "game/aircraft/PlanesCharacteristics.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::test {
namespace {

struct RingInfo {
    std::string name;
    Vec3 position;
    double scale;
};

class Rings : public CareerWorld {
protected:
    LandingHelp* help = nullptr;
    Object* loading = nullptr;
    Object* last = nullptr;

    void Prepare()
    {
        ASSERT_TRUE(StartAt(AirportsEnum::Paris));
        help = level->object().AddComponent<LandingHelp>();
        loading = Marker("LoadingPosition");
        last = Marker("LastCircle");
        ASSERT_TRUE(loading && last);
    }
    /// The controller's way: the loading position moved back by the aircraft's landing correction
    /// while the rings are built.
    void Activate(const Vec3& planePosition, const Vec3& planeForward)
    {
        Transform& plane = level->GetPlaneEngine()->transform();
        plane.SetPosition(planePosition);
        plane.SetRotation(Q::LookRotation(planeForward));
        const Vec3 kept = loading->transform.localPosition();
        loading->transform.SetLocalPosition(
            kept - Vec3(PlanesCharacteristics::GetLandingCorrection(PlaneName::Boeing777), 0, 0));
        first = loading->transform.position();
        help->Activate(*level->GetAsyncLoadManager()->GetTileHolder(), loading->transform, last->transform,
                       plane);
        loading->transform.SetLocalPosition(kept);
    }
    std::vector<RingInfo> RingsPlaced() const
    {
        std::vector<RingInfo> out;
        for (Transform* c : help->HelpHolder()->Children())
            if (c->object().name().rfind("Curve-", 0) == 0 || c->object().name().rfind("Line-", 0) == 0)
                out.push_back({c->object().name(), c->position(), c->localScale().x});
        return out;
    }
    Vec3 MarkerAt(const std::string& name) const
    {
        return help->HelpHolder()->object().FindChild(name)->transform.position();
    }
    Vec3 first{0};
};

TEST_F(Rings, FromInFrontOneCurveToTheThresholdAndDownTheGlidePath)
{
    Prepare();
    // 8000 units out on the extended centre line, 400 up, heading for the runway.
    const Vec3 threshold = loading->transform.position();
    const Vec3 runway = V3::Normalize((last->transform.position() - threshold) * Vec3(1, 0, 1));
    Activate(threshold - runway * 8000.0 + Vec3(0, 400, 0), runway);
    ASSERT_TRUE(help->Initialized());
    EXPECT_TRUE(help->Front());
    EXPECT_EQ(help->HelpHolder()->parent(), level->GetAsyncLoadManager()->GetTileHolder());

    const auto rings = RingsPlaced();
    ASSERT_EQ(rings.size(), 10u + 4u + 3u);
    // The curve: from the threshold (scale 3) out to scale 12, never at the aircraft end.
    for (int n = 10; n >= 1; --n) {
        auto it = std::find_if(rings.begin(), rings.end(),
                               [&](const RingInfo& r) { return r.name == "Curve-" + std::to_string(n); });
        ASSERT_NE(it, rings.end()) << n;
        EXPECT_DOUBLE_EQ(it->scale, 3 + (10 - n));
    }
    EXPECT_LT(glm::distance(rings[0].position, first), 1e-6) << "Curve-10 sits on the threshold marker";
    // Down the glide path: four rings from the threshold (scale 4) to the touchdown point (1).
    const Vec3 touchdown = last->transform.position();
    std::vector<RingInfo> line(rings.begin() + 10, rings.begin() + 14);
    EXPECT_EQ(line[0].name, "Line-3");
    EXPECT_LT(glm::distance(line[0].position, touchdown), 1e-6);
    EXPECT_DOUBLE_EQ(line[0].scale, 1);
    EXPECT_LT(glm::distance(line[3].position, first), 1e-6);
    EXPECT_DOUBLE_EQ(line[3].scale, 4);
    // Ahead of the aircraft: at 1000, 500 and 0 units, all of scale 20.
    for (int k = 0; k < 3; ++k) {
        const RingInfo& r = rings[size_t(14 + k)];
        EXPECT_DOUBLE_EQ(r.scale, 20);
        EXPECT_NEAR(glm::distance(r.position, level->GetPlaneEngine()->transform().position()),
                    500.0 * (2 - k), 1e-6);
    }
}

TEST_F(Rings, NearTheRunwayTheCurveStillComesStraightIn)
{
    Prepare();
    const Vec3 threshold = loading->transform.position();
    const Vec3 runway = V3::Normalize((last->transform.position() - threshold) * Vec3(1, 0, 1));
    for (double out : {4000.0, 2500.0}) {
        SCOPED_TRACE(out);
        Activate(threshold - runway * out + Vec3(0, 400, 0), runway);
        ASSERT_TRUE(help->Front());
        // The curve from the aircraft's end in to the threshold, ring after ring.
        std::vector<Vec3> curve;
        for (const RingInfo& r : RingsPlaced())
            if (r.name.rfind("Curve-", 0) == 0)
                curve.insert(curve.begin(), r.position);
        ASSERT_EQ(curve.size(), 10u);
        for (size_t i = 1; i < curve.size(); ++i) {
            SCOPED_TRACE(i);
            const Vec3 step = curve[i] - curve[i - 1];
            EXPECT_GT(glm::dot(step, runway), 0.1 * (out - 1000) / 10) << "no ring behind the one before";
            EXPECT_LE(step.y, 1e-6) << "never up";
        }
        help->Deactivate();
        Fly(0.02);
    }
}

TEST_F(Rings, FromBeyondTheRunwayALoopRoundTheFarSide)
{
    Prepare();
    struct Case {
        double side; // units to the left of the centre line
        const char* loopPoint;
    } cases[] = {{800, "point3Right"}, {-800, "point3Left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Markers are read afresh: a run of frames may have moved the world under the aircraft.
        const Vec3 end = last->transform.position();
        const Vec3 runway = V3::Normalize((end - loading->transform.position()) * Vec3(1, 0, 1));
        const Vec3 toLeft = Q::AngleAxis(-90, V3::Up) * runway;
        Activate(end + runway * 3000.0 + toLeft * c.side + Vec3(0, 300, 0), -runway);
        EXPECT_FALSE(help->Front());
        const auto rings = RingsPlaced();
        ASSERT_EQ(rings.size(), 20u + 4u + 3u);
        // The first curve ends at the far side point with every ring at scale 20; the second
        // starts there and ends on the threshold, growing from 3.
        EXPECT_LT(glm::distance(rings[0].position, MarkerAt(c.loopPoint)), 1e-6);
        for (size_t i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(rings[i].scale, 20);
        EXPECT_LT(glm::distance(rings[10].position, first), 1e-6);
        EXPECT_DOUBLE_EQ(rings[10].scale, 3);
        EXPECT_DOUBLE_EQ(rings[19].scale, 12);
        help->Deactivate();
        Fly(0.02);
    }
}

TEST(RingSides, ExactlyBetweenTheSidesCountsAsLeft)
{
    EXPECT_TRUE(LandingHelp::IsLeft(Vec3(0, 50, 0), Vec3(-5, 0, 3), Vec3(5, 9, 3)));
    EXPECT_FALSE(LandingHelp::IsLeft(Vec3(0.01, 0, 0), Vec3(-5, 0, 3), Vec3(5, 0, 3)));
    EXPECT_TRUE(LandingHelp::IsFront(Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, -9)));
    EXPECT_FALSE(LandingHelp::IsFront(Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, -10)));
}

TEST_F(Rings, ALiftedPointClearsTheGroundByAThousandUnits)
{
    Prepare();
    Fly(0.5);
    // Over the airport, where the ground near the aircraft carries its colliders.
    const Vec3 over = level->GetPlaneEngine()->transform().position() + Vec3(30, 40, 0);
    RaycastHit ground;
    ASSERT_TRUE(PhysicsWorld::Of(*world).Raycast(over, V3::Down, 1e6, ground));
    const Vec3 lifted = help->CheckPoint(over);
    EXPECT_EQ(Vec3(lifted.x, 0, lifted.z), Vec3(over.x, 0, over.z));
    const double clearance = lifted.y - ground.point.y;
    EXPECT_GE(clearance, 1010) << "the step before it already cleared 1000";
    EXPECT_LT(clearance, 1020);
}

TEST_F(Rings, TheRingsMoveWithTheWorldAndGoWithTheAid)
{
    Prepare();
    const Vec3 threshold = loading->transform.position();
    const Vec3 runway = V3::Normalize((last->transform.position() - threshold) * Vec3(1, 0, 1));
    Activate(threshold - runway * 8000.0 + Vec3(0, 400, 0), runway);
    EXPECT_DOUBLE_EQ(MarkerAt("point3Left").y, MarkerAt("point3Forward").y)
        << "on the approach point's level";
    EXPECT_GE(MarkerAt("point3Right").y, MarkerAt("point3Forward").y) << "never lowered";

    const Vec3 before = RingsPlaced().front().position;
    Transform* holder = level->GetAsyncLoadManager()->GetTileHolder();
    holder->SetPosition(holder->position() + Vec3(120, -5, 40));
    EXPECT_LT(glm::distance(RingsPlaced().front().position, before + Vec3(120, -5, 40)), 1e-6);

    help->Deactivate();
    EXPECT_FALSE(help->Initialized());
    Fly(0.02);
    EXPECT_EQ(world->Find("HelpHolder"), nullptr);
}

TEST_F(Rings, WithoutGroundBelowThePointStaysWhereItIs)
{
    Prepare();
    // Far beyond the loaded tiles nothing lies below.
    const Vec3 p(900000, 250, 900000);
    EXPECT_EQ(help->CheckPoint(p), p);
}

} // namespace
} // namespace vt::test
