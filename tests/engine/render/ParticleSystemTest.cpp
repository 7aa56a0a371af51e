/*
 * Checks particle motion and counts by stepping systems by hand, without a renderer. The fixture
 * makes systems with random ranges closed and starting speed zero, so that a test can predict the
 * result and switch on just the feature it is about. Run advances time in small steps, while Emit
 * adds particles at once. The tests go through emission and its limits, movement, simulation
 * space, start shapes and the thinning of distant particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {
namespace {

// The fixture owns the world in which Make creates its objects, so the returned pointers are good
// only while the test runs.
struct ParticleFixture : ::testing::Test {
    World world;
    ParticleSystem* Make(float rate, int maxParticles, float lifetime)
    {
        Object* o = world.CreateObject("Fire");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = rate;
        ps->main.maxParticles = maxParticles;
        // Equal minimum and maximum take the chance out of lifetime and speed; at speed zero a
        // particle moves only by what a test adds.
        ps->main.startLifetimeMin = ps->main.startLifetimeMax = lifetime;
        ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
        return ps;
    }
    static void Run(ParticleSystem* ps, float seconds, float step = 0.02f)
    {
        // The small slack keeps rounding in the summed time from adding a step: one second at 0.02
        // is 50 steps, not 51.
        for (float t = 0; t < seconds - 1e-4f; t += step)
            ps->Simulate(step);
    }
};

TEST_F(ParticleFixture, EmitsAtItsRateUpToItsLimitAndLivesItsLifetime)
{
    auto* ps = Make(50, 1000, 10);
    EXPECT_TRUE(ps->isPlaying()); // plays on awake
    Run(ps, 1);
    EXPECT_NEAR(ps->particleCount(), 50, 1);

    ps->main.maxParticles = 20; // the game lowers the limit to thin a storm
    // One step is enough to bring the count from about 50 to exactly 20: the surplus is removed at
    // once and not left to die of age.
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 20);

    auto* shortLived = Make(10, 1000, 0.5f);
    Run(shortLived, 3);
    // Ten a second, each living half a second, leaves about 5 alive; 6 allows for where the steps
    // fall.
    EXPECT_LE(shortLived->particleCount(), 6);
    shortLived->Stop();
    EXPECT_FALSE(shortLived->isPlaying());
    EXPECT_GT(shortLived->particleCount(), 0); // alive ones live on
    // One more second is twice the lifetime, so every particle alive at the stop has died by then.
    Run(shortLived, 1);
    EXPECT_EQ(shortLived->particleCount(), 0);

    auto* off = Make(100, 1000, 5);
    off->emission.enabled = false;
    Run(off, 1);
    EXPECT_EQ(off->particleCount(), 0);
    // Emit works even with emission switched off, which governs only the steady rate.
    off->Emit(7);
    EXPECT_EQ(off->particleCount(), 7);
    off->Clear();
    EXPECT_EQ(off->particleCount(), 0);
}

TEST_F(ParticleFixture, VelocityAndForceMultipliersMoveTheParticles)
{
    auto* ps = Make(0, 10, 100);
    // With no shape the particle starts at the emitter, so its position after one second is its
    // whole movement.
    ps->shape.enabled = false;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.zMultiplier = 3; // the wing vapour's speed
    ps->forceOverLifetime.enabled = true;
    ps->forceOverLifetime.xMultiplier = 2; // the jet trail's sideways drift
    ps->forceOverLifetime.yMultiplier = -1;
    ps->Emit(1);
    // Steps of 0.01 keep the error of adding up the force piecemeal to about 0.01, inside the 0.05
    // allowed below.
    Run(ps, 1, 0.01f);
    ASSERT_EQ(ps->particleCount(), 1);
    Vec3 p = ps->Particles()[0].position;
    EXPECT_NEAR(p.z, 3.0, 0.05);
    EXPECT_NEAR(p.x, 1.0, 0.05); // half of 2 t^2
    EXPECT_NEAR(p.y, -0.5, 0.05);

    auto* falling = Make(0, 10, 100);
    falling->shape.enabled = false;
    falling->main.gravityModifier = 1;
    falling->Emit(1);
    Run(falling, 1, 0.01f);
    // Half of g t^2 with t = 1 gives a fall of 4.905.
    EXPECT_NEAR(falling->Particles()[0].position.y, -9.81 / 2, 0.1);
}

TEST_F(ParticleFixture, WorldSimulationLeavesParticlesBehindAMovingEmitter)
{
    auto* local = Make(0, 10, 100);
    // The trailing underscore keeps this variable from hiding the fixture's world.
    auto* world_ = Make(0, 10, 100);
    world_->main.simulationSpace = ParticleSpace::World;
    for (auto* ps : {local, world_}) {
        ps->shape.enabled = false;
        // The particle is emitted at the origin before the emitter jumps 100 units: a local one
        // goes along with it, a world one stays at 0.
        ps->Emit(1);
        ps->object().transform.SetPosition({100, 0, 0});
        ps->Simulate(0.02f);
    }
    EXPECT_NEAR(local->worldBounds().center.x, 100, 1e-6);
    EXPECT_NEAR(world_->worldBounds().center.x, 0, 1e-6);
}

TEST_F(ParticleFixture, ShapesPlaceParticlesInsideThemselves)
{
    struct Case {
        ParticleShape shape;
        Vec3f scale;
        // Limits are distances from the emitter along each axis. The box scale is a full size, so
        // 4 gives 2; the cone's z limit is 0 because its particles start in the plane of its base.
        double limitX, limitY, limitZ;
    };
    const Case cases[] = {{ParticleShape::Box, {4, 2, 1}, 2, 1, 0.5},
                          {ParticleShape::Sphere, {1, 1, 1}, 3, 3, 3},
                          {ParticleShape::Cone, {1, 1, 1}, 3, 3, 0}};
    for (const Case& c : cases) {
        auto* ps = Make(0, 500, 100);
        ps->shape.shape = c.shape;
        ps->shape.scale = c.scale;
        ps->shape.radius = 3;
        // 300 stays under the limit of 500, and with no step taken the positions are the starting
        // ones.
        ps->Emit(300);
        for (auto& p : ps->Particles()) {
            EXPECT_LE(std::abs(p.position.x), c.limitX + 1e-6);
            EXPECT_LE(std::abs(p.position.y), c.limitY + 1e-6);
            EXPECT_LE(std::abs(p.position.z), c.limitZ + 1e-6);
        }
    }
}

// Far out one particle of two fades away and the other takes on the pair's cover, each the same
// one through its life; near particles and systems without thinning are left alone.
TEST_F(ParticleFixture, FarParticlesThinToHalfTheirNumberAndKeepTheirCover)
{
    auto* ps = Make(0, 1000, 1);
    // The spread replaces the fixed lifetime given to Make, so that a step of 150 later kills some
    // particles and spares others.
    ps->main.startLifetimeMin = 100;
    ps->main.startLifetimeMax = 200;
    ps->main.startSizeMin = 10;
    ps->main.startSizeMax = 20;
    ps->Emit(400);
    const float a = 0.3f;
    for (const auto& p : ps->Particles())
        EXPECT_FLOAT_EQ(ps->ThinnedAlpha(p, a, 1e6f), a) << "no thinning set";

    ps->render.thinFrom = 1000;
    ps->render.thinTo = 2000;
    int gone = 0;
    for (const auto& p : ps->Particles()) {
        EXPECT_FLOAT_EQ(ps->ThinnedAlpha(p, a, 900), a);
        const float far = ps->ThinnedAlpha(p, a, 2500), half = ps->ThinnedAlpha(p, a, 1500);
        if (far == 0) {
            ++gone;
            // 1500 is halfway from thinFrom to thinTo, so a particle on its way out has lost half
            // its alpha: 0.3 becomes 0.15.
            EXPECT_FLOAT_EQ(half, a * 0.5f);
        } else {
            // Two layers of alpha 0.3 let 0.7 * 0.7 = 0.49 through, so the particle that stays
            // ends at alpha 0.51, not at 0.6.
            EXPECT_FLOAT_EQ(1 - far, (1 - a) * (1 - a)) << "two layers' cover";
            EXPECT_GT(half, a);
            EXPECT_LT(half, far);
        }
    }
    // An even chance over 400 particles strays by about 10 from 200, so 40 leaves ample room.
    EXPECT_NEAR(gone, 200, 40) << "one of two";

    // The choice stays with the particle when others die beside it.
    std::vector<float> before;
    // Indices shift as particles die, so the randomly drawn lifetime is noted to recognise each
    // one afterwards.
    for (const auto& p : ps->Particles())
        before.push_back(p.lifetime);
    std::vector<bool> keptBefore;
    for (const auto& p : ps->Particles())
        keptBefore.push_back(ps->ThinnedAlpha(p, a, 2500) > 0);
    ps->Simulate(150); // the shorter-lived half dies
    // Both bounds are needed: without deaths or without survivors the comparison below would show
    // nothing.
    ASSERT_GT(ps->particleCount(), 0);
    ASSERT_LT(ps->particleCount(), 400);
    for (const auto& p : ps->Particles()) {
        // This works because lifetime stays the drawn total while the particle ages; a value that
        // counted down would not be found.
        const size_t i = size_t(std::find(before.begin(), before.end(), p.lifetime) - before.begin());
        ASSERT_LT(i, before.size());
        EXPECT_EQ(ps->ThinnedAlpha(p, a, 2500) > 0, keptBefore[i]);
    }
}

} // namespace
} // namespace vt
