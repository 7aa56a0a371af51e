// Casts, contact and trigger reports, destruction inside them, and repeatable steps.
#include <cstring>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/math/Random.h"

using namespace vt;
using namespace vt::test;

namespace {

// Builds small worlds by hand and checks what the physics reports about them: where casts land,
// which contact and trigger hooks run and how often, what survives when a hook destroys objects,
// and whether a seeded run repeats bit for bit. Each test makes its own World, fetches its
// PhysicsWorld before creating colliders, then advances time through World::Frame, or through
// PhysicsWorld::Step where no frame is wanted. Small components placed on the objects log or act
// from inside the hooks, and the test reads them after the loop. A box made here has no Rigidbody
// of its own: it stands as fixed scenery, or becomes one more collider of a body when parented
// under one. Its position is local to that parent.
Object* MakeBox(World& w, const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false,
                Transform* parent = nullptr)
{
    Object* o = w.CreateObject(name, parent);
    o->transform.SetLocalPosition(pos);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// The position is in world space, unlike the box helper's. The Rigidbody is returned because the
// tests mostly steer the body; its object is reached through object().
Rigidbody* MakeBall(World& w, const std::string& name, const Vec3& pos, double radius = 0.5)
{
    Object* o = w.CreateObject(name);
    o->transform.SetPosition(pos);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o->AddComponent<Rigidbody>();
}

} // namespace

// All casts run along the z axis from z = -3, so each expected distance is the surface's z plus 3.
// The frame sits a million units out and the wall's local position cancels that, which also checks
// that the large offset costs no visible precision.
TEST(PhysicsCasts, SkipTriggersAndTheCastersBodyAndFollowTheGroundFrame)
{
    World w;
    auto& physics = PhysicsWorld::Of(w);
    Object* holder = w.CreateObject("TileHolder");
    holder->transform.SetPosition({0, 0, 1'000'000});
    physics.SetGroundFrame(&holder->transform);
    // A wall 10 ahead (its near face at z = 9.5), under the far frame; a trigger on the way.
    Object* wall = MakeBox(w, "Wall", {0, 0, 10 - 1'000'000}, {4, 4, 1}, false, &holder->transform);
    // The layer matters only to the mask test further down, which clears bit 3.
    wall->SetLayer(3);
    MakeBox(w, "Gate", {0, 0, 5}, {4, 4, 1}, true);
    Rigidbody* caster = MakeBall(w, "Caster", {0, 0, 0});
    caster->SetUseGravity(false);

    RaycastHit hit;
    const Vec3 from{0, 0, -3};
    // The ball's near surface is at z = -0.5, so the distance is 2.5 and the normal faces back
    // along the ray.
    ASSERT_TRUE(physics.Raycast(from, V3::Forward, 100, hit));
    EXPECT_EQ(hit.rigidbody, caster);
    EXPECT_NEAR(hit.distance, 2.5, 1e-6);
    EXPECT_NEAR(hit.normal.z, -1, 1e-6);

    CastFilter skipOwn;
    skipOwn.ignore = caster;
    // With the caster's body ignored, the ray passes the gate at z = 4.5 to 5.5, a trigger, and
    // reaches the wall at 9.5, a distance of 12.5. The wall has no Rigidbody, so the hit carries a
    // null one.
    ASSERT_TRUE(physics.Raycast(from, V3::Forward, 100, hit, skipOwn));
    EXPECT_EQ(&hit.collider->object(), wall);
    EXPECT_NEAR(hit.distance, 12.5, 1e-6);
    EXPECT_NEAR(hit.point.z, 9.5, 1e-6);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // No filter is given, so the caster counts again. The hits are expected nearest first, and the
    // gate is left out here too.
    auto all = physics.RaycastAll(from, V3::Forward, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].rigidbody, caster);
    EXPECT_EQ(&all[1].collider->object(), wall);

    CastFilter noWalls;
    // Clearing the wall's layer leaves nothing to hit, as the caster is ignored as well.
    noWalls.layerMask = kAllLayers & ~(1u << 3);
    noWalls.ignore = caster;
    EXPECT_FALSE(physics.Raycast(from, V3::Forward, 100, hit, noWalls));
    EXPECT_FALSE(physics.Raycast(from, V3::Forward, 12, hit, skipOwn)); // too short

    ASSERT_TRUE(physics.Linecast(from, {0, 0, 20}, hit, skipOwn));
    EXPECT_NEAR(hit.point.z, 9.5, 1e-6);
    // The sphere's surface touches the wall 0.3 before its centre would, so the distance is 12.5 -
    // 0.3 = 12.2.
    ASSERT_TRUE(physics.SphereCast(from, 0.3, V3::Forward, 100, hit, skipOwn));
    EXPECT_NEAR(hit.distance, 12.2, 1e-4);

    // The frame moves: the wall moves with it at once, with no step in between.
    holder->transform.SetPosition({0, 0, 1'000'005});
    // The frame went 5 further, so the near face is at 9.5 + 5 = 14.5. A cast that used the pose
    // of the last step would still find 9.5.
    ASSERT_TRUE(physics.Raycast(from, V3::Forward, 100, hit, skipOwn));
    EXPECT_NEAR(hit.point.z, 14.5, 1e-6);
    // And the body outside the frame stays where it is.
    ASSERT_TRUE(physics.Raycast(from, V3::Forward, 100, hit));
    EXPECT_NEAR(hit.point.z, -0.5, 1e-6);

    // Switched off, it is gone; switched on again after the frame moved on, it is where the frame took it.
    wall->SetActive(false);
    EXPECT_FALSE(physics.Raycast(from, V3::Forward, 100, hit, skipOwn));
    holder->transform.SetPosition({0, 0, 1'000'007});
    wall->SetActive(true);
    // The frame moved by 2 while the wall was inactive, so a pose kept from before the switch
    // would give 14.5 instead of 16.5.
    ASSERT_TRUE(physics.Raycast(from, V3::Forward, 100, hit, skipOwn));
    EXPECT_NEAR(hit.point.z, 16.5, 1e-6);

    // Bad directions and lengths find nothing rather than failing.
    EXPECT_FALSE(physics.Raycast(from, V3::Zero, 100, hit));
    EXPECT_FALSE(physics.Raycast(from, V3::Forward, -1, hit));
}

namespace {

// Counts enters and exits and notes the step number of each stay, so that a gap or a double report
// in one step shows up. The same log serves on the zone and on the body.
struct TriggerLog : Component {
    int enter = 0, exit = 0;
    std::vector<uint64_t> stayedSteps;
    Collider* lastOther = nullptr;
    void OnTriggerEnter(Collider& other) override
    {
        ++enter;
        lastOther = &other;
    }
    void OnTriggerStay(Collider& other) override
    {
        stayedSteps.push_back(world().time.stepCount);
        lastOther = &other;
    }
    void OnTriggerExit(Collider&) override { ++exit; }
};

} // namespace

// The flyer's front starts at z = -7.5 and meets the zone at -5; the tail's rear, 1.25 behind the
// centre, leaves at 5. At speed 10 that is 11.75 units of overlap, about 58 steps of 0.02 s, hence
// the check for more than 50 stays.
TEST(PhysicsTriggers, StayOncePerStepForABodyOfSeveralColliders)
{
    World w;
    PhysicsWorld::Of(w);
    Object* zone = MakeBox(w, "Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    // A body of three colliders flies through the zone.
    Rigidbody* body = MakeBall(w, "Flyer", {0, 0, -8});
    MakeBox(w, "Wing", {1, 0, 0}, {1, 0.2, 1}, false, &body->transform());
    MakeBox(w, "Tail", {0, 0, -1}, {0.2, 1, 0.5}, false, &body->transform());
    auto* flyerLog = body->object().AddComponent<TriggerLog>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    // Frames of 1/60 s do not line up with the fixed steps, so some frames run no step. The stays
    // must follow the steps and not the frames.
    for (int i = 0; i < 200; ++i)
        w.Frame(1.0 / 60);

    for (auto* log : {zoneLog, flyerLog}) {
        // The ball, wing and tail cross the border at different times, yet the body must count as
        // one visitor: one enter with the first collider, one exit with the last.
        EXPECT_EQ(log->enter, 1);
        EXPECT_EQ(log->exit, 1);
        ASSERT_GT(log->stayedSteps.size(), 50u);
        for (size_t i = 1; i < log->stayedSteps.size(); ++i)
            ASSERT_EQ(log->stayedSteps[i], log->stayedSteps[i - 1] + 1) << "a step was missed or repeated";
    }
    // For the final few steps only the tail is still inside, but the collider reported to the zone
    // is expected to be one on the body's own object.
    EXPECT_EQ(&zoneLog->lastOther->object(), &body->object());
    EXPECT_EQ(&flyerLog->lastOther->object(), zone);
    EXPECT_EQ(World::CaughtErrors(), 0);
}

namespace {

// Names what is destroyed and in which report. Only SelfLaterOnCollision uses the deferred
// Destroy; the others use DestroyImmediate.
enum class Kill {
    SelfOnCollision,
    OtherOnCollision,
    SelfOnTriggerEnter,
    SelfOnTriggerStay,
    OwnChildOnStay,
    SelfLaterOnCollision,
    ZoneOnTriggerEnter
};

/// Destroys something from inside its own reports.
struct Killer : Component {
    Kill kill{};
    int calls = 0;
    // The four hooks funnel into this with flags for their kind, and each case picks the one
    // report it acts on. When a case destroys its own object, this component may be freed before
    // the call returns, so no member may be read after the switch.
    void Act(Object* other, bool collision, bool stay)
    {
        ++calls;
        switch (kill) {
        case Kill::SelfOnCollision:
            if (collision && !stay)
                world().DestroyImmediate(&object());
            break;
        case Kill::OtherOnCollision:
            if (collision && !stay)
                world().DestroyImmediate(other);
            break;
        case Kill::SelfOnTriggerEnter:
            if (!collision && !stay)
                world().DestroyImmediate(&object());
            break;
        case Kill::SelfOnTriggerStay:
            if (!collision && stay)
                world().DestroyImmediate(&object());
            break;
        case Kill::OwnChildOnStay:
            // Stay reports keep coming after the child is gone, so the count is checked before
            // GetChild(0).
            if (collision && stay && transform().childCount() > 0)
                world().DestroyImmediate(&transform().GetChild(0)->object());
            break;
        case Kill::SelfLaterOnCollision:
            if (collision && !stay)
                world().Destroy(&object());
            break;
        case Kill::ZoneOnTriggerEnter:
            if (!collision && !stay)
                world().DestroyImmediate(other);
            break;
        }
    }
    void OnCollisionEnter(const Collision& c) override { Act(c.gameObject, true, false); }
    void OnCollisionStay(const Collision& c) override { Act(c.gameObject, true, true); }
    void OnTriggerEnter(Collider& c) override { Act(&c.object(), false, false); }
    void OnTriggerStay(Collider& c) override { Act(&c.object(), false, true); }
};

// Keeps a copy of the first record, so the test can read it after the hook has returned. Later
// enters raise the count but leave the copy alone.
struct CollisionLog : Component {
    int enter = 0;
    Collision first;
    void OnCollisionEnter(const Collision& c) override
    {
        if (enter++ == 0)
            first = c;
    }
};

} // namespace

// Runs each kind of destruction both ways, 14 runs in all. A pass needs no caught error, the right
// objects gone, and a second ball that still behaves normally afterwards.
TEST(PhysicsReports, HooksMayDestroyAnythingInsideThem)
{
    const Kill cases[] = {Kill::SelfOnCollision,   Kill::OtherOnCollision, Kill::SelfOnTriggerEnter,
                          Kill::SelfOnTriggerStay, Kill::OwnChildOnStay,   Kill::SelfLaterOnCollision,
                          Kill::ZoneOnTriggerEnter};
    // Stepped by the frame loop, destroyed memory waits for the frame's end; stepped by hand
    // outside a frame, DestroyImmediate frees it at once, in the middle of the reports.
    for (bool byHand : {false, true})
        for (Kill kill : cases) {
            SCOPED_TRACE(testing::Message() << "case " << int(kill) << (byHand ? " stepped by hand" : ""));
            World w;
            auto& physics = PhysicsWorld::Of(w);
            Object* floor = MakeBox(w, "Floor", {0, -0.5, 0}, {20, 1, 20});
            auto* floorLog = floor->AddComponent<CollisionLog>();
            // The handle tests false once its object is destroyed, so it can be checked at the end
            // where a plain pointer could dangle.
            Handle<Object> zone = MakeBox(w, "Zone", {0, 1, 0}, {4, 1, 4}, true);
            // Two balls fall through the zone onto the floor; the first one does the destroying.
            Rigidbody* ball = MakeBall(w, "Ball", {0, 3, 0});
            // The fin gives the ball a second collider and a child for OwnChildOnStay to destroy.
            // It reaches 0.55 above the centre, just past the sphere's 0.5.
            MakeBox(w, "Fin", {0, 0.4, 0}, {0.1, 0.3, 0.1}, false, &ball->transform());
            auto* killer = ball->object().AddComponent<Killer>();
            killer->kill = kill;
            // At x = 3 with radius 0.5 it falls beside the zone, whose edge is at x = 2. It starts
            // level with the first ball, so both reach the floor together and share the step in
            // which the destroying happens.
            Rigidbody* witness = MakeBall(w, "Witness", {3, 3, 0});
            Handle<Object> ballHandle = &ball->object();

            // 120 steps are 2.4 s. The fall from 3 to the resting height 0.5 takes about 0.7 s,
            // which leaves time to settle, or to drop well below -1 if the floor is gone.
            for (int i = 0; i < 120; ++i) {
                if (byHand)
                    physics.Step(Time::fixedDeltaTime);
                else
                    w.Frame(Time::fixedDeltaTime);
                RaycastHit hit;
                physics.Raycast({0, 10, 0}, V3::Down, 20, hit); // casts between steps see no dead collider
            }
            EXPECT_EQ(World::CaughtErrors(), 0);
            bool ballGone = kill == Kill::SelfOnCollision || kill == Kill::SelfOnTriggerEnter ||
                            kill == Kill::SelfOnTriggerStay ||
                            (kill == Kill::SelfLaterOnCollision && !byHand); // only a frame's end destroys
            EXPECT_EQ(!ballHandle, ballGone);
            EXPECT_EQ(!zone, kill == Kill::ZoneOnTriggerEnter);
            // The witness lands and rests on the floor, unless the floor itself went.
            if (kill == Kill::OtherOnCollision) {
                EXPECT_LT(witness->position().y, -1);
            } else {
                // Resting height is the ball's radius, since the floor's top is at y = 0.
                EXPECT_NEAR(witness->position().y, 0.5, 0.02);
                EXPECT_GE(floorLog->enter, 1);
            }
            if (kill == Kill::OwnChildOnStay) {
                // Losing a child collider must leave the body itself resting on its sphere.
                EXPECT_EQ(ball->transform().childCount(), 0);
                EXPECT_NEAR(ball->position().y, 0.5, 0.02);
            }
        }
}

// The ball's bottom starts 0.1 above the floor and sinks about 0.06 per step, so contact comes
// within the first few of the ten steps.
TEST(PhysicsReports, CollisionRecordDescribesTheContact)
{
    World w;
    PhysicsWorld::Of(w);
    Object* floor = MakeBox(w, "Floor", {0, -0.5, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<CollisionLog>();
    Rigidbody* ball = MakeBall(w, "Ball", {0, 0.6, 0});
    ball->SetMass(2);
    ball->SetVelocity({0, -3, 0});
    auto* ballLog = ball->object().AddComponent<CollisionLog>();
    for (int i = 0; i < 10; ++i)
        w.Frame(Time::fixedDeltaTime);
    // Exactly one enter on each side: a ball that bounced off and landed again would count twice.
    ASSERT_EQ(ballLog->enter, 1);
    ASSERT_EQ(floorLog->enter, 1);
    const Collision& c = ballLog->first;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-6); // pushes the ball up
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02);
    EXPECT_GT(c.impulse.y, 0);
    // The velocity is the one from before the contact was solved, seen from the ball: about -3
    // downwards, though the ball has been stopped by then.
    EXPECT_LT(c.relativeVelocity.y, -2);
    // Each side gets the record from its own view: the floor is told of the ball's body, and its
    // normal points the opposite way.
    EXPECT_EQ(floorLog->first.rigidbody, ball);
    EXPECT_LT(floorLog->first.contacts[0].normal.y, -0.99); // pushes the floor down
}

namespace {

/// Pushes bodies about with seeded random forces, and records every body's state each step.
struct Shaker : Component {
    std::vector<Rigidbody*> bodies;
    Car car;
    // Must be set before the first frame, because FixedUpdate writes through it without a check.
    std::vector<std::vector<double>>* trace = nullptr;
    // Each body adds 13 numbers: position, velocity, angular velocity and rotation. They are read
    // before this step's pushes, so a row shows the result of the steps before it.
    void FixedUpdate() override
    {
        std::vector<double> row;
        for (auto* b : bodies) {
            for (const Vec3& v : {b->position(), b->velocity(), b->angularVelocity()})
                row.insert(row.end(), {v.x, v.y, v.z});
            Quat q = b->rotation();
            row.insert(row.end(), {q.w, q.x, q.y, q.z});
            // The draws must keep a fixed order for runs to match. Braced lists are evaluated left
            // to right in C++, which plain function arguments do not promise.
            b->AddForce({Random::Range(-50.0, 50.0), Random::Range(0.0, 20.0), Random::Range(-50.0, 50.0)});
            b->AddTorque({Random::Range(-5.0, 5.0), 0, Random::Range(-5.0, 5.0)});
        }
        // One draw is shared by both wheels of a pair, so the two turn or steer alike.
        car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = Random::Range(0.0, 80.0);
        car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = Random::Range(-20.0, 20.0);
        trace->push_back(std::move(row));
    }
};

// Builds the same scene from the same seed and returns the first `steps` rows. Random numbers are
// drawn only in FixedUpdate, so the frame length does not shift the sequence.
std::vector<std::vector<double>> SeededRun(double frameSeconds, int steps)
{
    World w;
    w.random().Seed(1234);
    PhysicsWorld::Of(w);
    MakeGround(w, {-200, 0, -200});
    auto* shaker = w.CreateObject("Shaker")->AddComponent<Shaker>();
    std::vector<std::vector<double>> trace;
    shaker->trace = &trace;
    shaker->car = MakeCar(w, {0, 0.6, 0});
    shaker->bodies.push_back(shaker->car.body);
    for (int i = 0; i < 6; ++i) {
        // Neighbouring centres are about 1.16 apart, more than the diameter of 1, so no two balls
        // overlap at the start. Every second one carries an off-centre block, which makes it
        // tumble.
        Rigidbody* b = MakeBall(w, "Ball" + std::to_string(i), {5.0 + 0.3 * i, 1.0 + 1.1 * i, 0.2 * i});
        if (i % 2)
            MakeBox(w, "Block", {0, 0, 0.6}, {0.8, 0.8, 0.8}, false, &b->transform());
        shaker->bodies.push_back(b);
    }
    // The loop counts recorded steps, not frames: at 20 frames a second one frame covers two or
    // three steps, at 144 many cover none.
    while (int(trace.size()) < steps)
        w.Frame(frameSeconds);
    // A long frame can run past the wanted count, so the surplus rows are cut to make runs
    // comparable.
    trace.resize(size_t(steps));
    return trace;
}

// Compares the bytes of the numbers, which is stricter than ==: 0.0 and -0.0 differ here. Row
// lengths are checked first, as memcmp needs both sides to be equally long.
bool BitEqual(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].size() != b[i].size() || std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)))
            return false;
    return true;
}

} // namespace

TEST(PhysicsSteps, SeededRunsRepeatExactlyAtAnyFrameRate)
{
    constexpr int kSteps = 300;
    auto reference = SeededRun(Time::fixedDeltaTime, kSteps);
    // Something happened: the bodies moved.
    ASSERT_NE(reference.front(), reference.back());
    // 50 matches the fixed step of 0.02 s, 20 is slower, 144 faster, and 61.7 divides evenly into
    // neither.
    const double frameRates[] = {50, 20, 144, 61.7};
    for (double fps : frameRates) {
        SCOPED_TRACE(fps);
        EXPECT_TRUE(BitEqual(reference, SeededRun(1.0 / fps, kSteps)));
    }
}

TEST(PhysicsBodies, PausedAsKinematicTheBodyHoldsStillPushesAndResumesWithItsVelocity)
{
    World w;
    PhysicsWorld::Of(w);
    Rigidbody* plane = MakeBall(w, "Plane", {0, 50, 0});
    plane->SetVelocity({3, 0, 0});
    for (int i = 0; i < 10; ++i)
        w.Frame(Time::fixedDeltaTime);
    // Pause: keep the velocity, hold the body.
    Vec3 kept = plane->velocity();
    Vec3 heldAt = plane->position();
    plane->SetIsKinematic(true);
    for (int i = 0; i < 25; ++i)
        w.Frame(Time::fixedDeltaTime);
    // Exact equality is intended: a held body may not drift even by rounding.
    EXPECT_EQ(plane->position(), heldAt);
    // Resume.
    plane->SetVelocity(kept);
    // The velocity was set while the body was still kinematic and has to survive this switch.
    plane->SetIsKinematic(false);
    w.Frame(Time::fixedDeltaTime);
    EXPECT_NEAR(plane->velocity().x, 3, 1e-9);
    // Ten steps of falling gave -1.962, and one more step of gravity makes it -2.1582. The pause
    // itself must add nothing.
    EXPECT_NEAR(plane->velocity().y, kept.y - 9.81 * Time::fixedDeltaTime, 1e-9);

    // A kinematic paddle swept by MovePosition pushes a resting ball; after it stops, it is still.
    MakeBox(w, "Floor", {0, -0.5, 0}, {50, 1, 50});
    Rigidbody* ball = MakeBall(w, "Ball", {0, 0.5, 0});
    Object* paddleObject = MakeBox(w, "Paddle", {-2, 0.5, 0}, {0.5, 1, 2});
    auto* paddle = paddleObject->AddComponent<Rigidbody>();
    paddle->SetIsKinematic(true);
    // The target advances 0.1 per step, or 5 units a second, from -2 to 0, then stays at 0 for the
    // remaining steps so that the paddle's velocity can die away.
    for (int i = 0; i < 40; ++i) {
        paddle->MovePosition({-2 + 0.1 * std::min(i, 20), 0.5, 0});
        w.Frame(Time::fixedDeltaTime);
    }
    // The paddle's face ends at x = 0.25, so a ball of radius 0.5 that was pushed and not passed
    // through has its centre at about 0.75 or beyond.
    EXPECT_GT(ball->position().x, 0.5);
    EXPECT_NEAR(paddle->position().x, 0, 1e-9);
    EXPECT_LT(glm::length(paddle->velocity()), 1e-6);
}

TEST(PhysicsCasts, TerrainAndMeshAreHitOnTheirSurfaces)
{
    World w;
    auto& physics = PhysicsWorld::Of(w);
    // A terrain rising 0.1 per unit along x, 8 x 5 samples 2.5 apart, its corner at (100, 0, 100).
    Object* hill = w.CreateObject("Hill");
    hill->transform.SetPosition({100, 0, 100});
    std::vector<double> heights;
    // Samples are stored row by row, x running fastest. A rise of 0.25 per 2.5 units gives the
    // slope of 0.1.
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 8; ++x)
            heights.push_back(0.25 * x);
    auto* terrain = hill->AddComponent<TerrainCollider>();
    ASSERT_TRUE(terrain->SetHeights(8, 5, heights, 2.5, 2.5));
    RaycastHit hit;
    // The ray comes down 12.3 from the corner, so the height is 12.3 * 0.1 = 1.23. The normal is
    // (-0.1, 1, 0) scaled to length one, hence the division by the root of 1.01.
    ASSERT_TRUE(physics.Raycast({112.3, 50, 104.1}, V3::Down, 100, hit));
    EXPECT_NEAR(hit.point.y, 1.23, 1e-9);
    EXPECT_NEAR(hit.normal.x, -0.1 / std::sqrt(1.01), 1e-9);
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_FALSE(physics.Raycast({99, 50, 104}, V3::Down, 100, hit)); // beside the grid

    // A mesh: one square of two triangles at height 5, scaled twice by its object.
    Object* roof = w.CreateObject("Roof");
    roof->transform.SetPosition({0, 5, 0});
    roof->transform.SetLocalScale({2, 1, 2});
    auto* mesh = roof->AddComponent<MeshCollider>();
    // The corners at 1 land at 2 after the object's scale, so a ray at 1.9 hits and one at 2.1
    // misses.
    ASSERT_TRUE(mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3}));
    ASSERT_TRUE(physics.Raycast({1.9, 10, -1.9}, V3::Down, 100, hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-9);
    EXPECT_FALSE(physics.Raycast({2.1, 10, 0}, V3::Down, 100, hit));

    // Bad shapes are refused with a logged error and change nothing.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0, 1}));
    // Three heights are given where 8 * 5 = 40 are needed; the next call has the right count but a
    // spacing of zero.
    EXPECT_FALSE(terrain->SetHeights(8, 5, {1, 2, 3}, 2.5, 2.5));
    EXPECT_FALSE(terrain->SetHeights(8, 5, heights, 0, 2.5));
    // The same ray as before shows that the refused calls left the old heights in place.
    ASSERT_TRUE(physics.Raycast({112.3, 50, 104.1}, V3::Down, 100, hit));
    EXPECT_NEAR(hit.point.y, 1.23, 1e-9);
}

TEST(PhysicsBodies, ForceModesDragGravityAndFrozenAxes)
{
    // One step of each push on a body of mass 2, without gravity.
    struct Case {
        ForceMode mode;
        Vec3 push;
        Vec3 velocityAfter;
    };
    const double dt = Time::fixedDeltaTime;
    // Only Force and Impulse divide by the mass, and only Force and Acceleration are scaled by the
    // step. With a push of 10 and dt = 0.02 that gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, {10 / 2.0 * dt, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {10 * dt, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        World w;
        PhysicsWorld::Of(w);
        Rigidbody* b = MakeBall(w, "Ball", {0, 0, 0});
        b->SetMass(2);
        b->SetUseGravity(false);
        b->AddForce(c.push, c.mode);
        w.Frame(dt);
        EXPECT_NEAR(glm::length(b->velocity() - c.velocityAfter), 0, 1e-9);
        // The relative form turns with the body.
        b->SetVelocity(V3::Zero);
        // A quarter turn about y carries the body's +x axis to world -z, so the same push must now
        // show up as a negative z velocity. The velocity was zeroed first so that the two results
        // do not add up.
        b->SetRotation(Q::Euler(0, 90, 0));
        b->AddRelativeForce(c.push, c.mode);
        w.Frame(dt);
        EXPECT_NEAR(glm::length(b->velocity() - Vec3(0, 0, -c.velocityAfter.x)), 0, 1e-9);
    }

    World w;
    PhysicsWorld::Of(w);
    Rigidbody* dragged = MakeBall(w, "Dragged", {0, 100, 0});
    dragged->SetUseGravity(false);
    dragged->SetDrag(1);
    dragged->SetVelocity({4, 0, 0});
    Rigidbody* falling = MakeBall(w, "Falling", {10, 100, 0});
    Rigidbody* railed = MakeBall(w, "Railed", {20, 100, 0});
    // Only movement along z is left free. Gravity, the side force and the torque below all press
    // on frozen axes.
    railed->SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotation);
    railed->SetVelocity({0, 0, 1});
    for (int i = 0; i < 50; ++i) {
        railed->AddForce({100, 0, 0});
        railed->AddTorque({0, 100, 0});
        w.Frame(dt);
    }
    // Drag scales the velocity by 1 - drag * dt each step: 4 * 0.98^50 is about 1.457. A
    // continuous decay would give about 1.472 and fail.
    EXPECT_NEAR(dragged->velocity().x, 4 * std::pow(1 - dt, 50), 1e-9);
    EXPECT_NEAR(falling->velocity().y, -9.81 * 50 * dt, 1e-9);
    EXPECT_NEAR(railed->position().x, 20, 1e-12);
    EXPECT_NEAR(railed->position().y, 100, 1e-12);
    // 50 steps of 0.02 s at speed 1 cover one unit, so the frozen axes must not slow the free one.
    EXPECT_NEAR(railed->position().z, 1.0, 1e-9);
    EXPECT_EQ(railed->rotation(), Q::Identity());
}
