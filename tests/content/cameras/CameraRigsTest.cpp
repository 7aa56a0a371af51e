// The camera manager and its rigs, on the real camera templates, round a plain target.
#include "content/aircraft/CameraRigs.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/ExteriorCamera.h"
#include "game/cameras/InteriorCamera.h"
#include "game/core/GeneralFunctions.h"
#include "game/missions/LevelManager.h"

namespace vt {
namespace {

// Builds a fresh world for each test, with a bare target and one object carrying both the level
// manager and the camera manager, then checks switching, shaking, orbit, zoom, recentring and
// following. Input goes in through the manager, and results are read from the rigs it hands out by
// index: 0 is the chase view, 1 the cockpit, 2 the nose and 3 a slot without a rig. World time
// moves on only through Steps, while the orbit decays with each call of RotateCamera.
class Rigs : public ::testing::Test {
protected:
    void SetUp() override
    {
        content::RegisterCameraRigs();
        // The empty builder adds no components, so the fourth camera counts as a camera but yields
        // a null rig.
        Resources::RegisterTemplate("Cameras/NoRig", [](Object&) {});
        world = std::make_unique<World>();
        PhysicsWorld::Of(*world);
        target = world->CreateObject("Aircraft");
        flight = world->CreateObject("LevelManager")->AddComponent<LevelManager>();
        manager = flight->object().AddComponent<CameraManager>();
        Object* seat = world->CreateObject("CockpitCameraPoint", &target->transform);
        Object* nose = world->CreateObject("NoseCameraPoint", &target->transform);
        manager->InitializeCameraManager(&target->transform,
                                         {{nullptr, "Cameras/ExteriorCamera"},
                                          {seat, "Cameras/InteriorCamera"},
                                          {nose, "Cameras/CameraNose"},
                                          {nullptr, "Cameras/NoRig"}},
                                         0, QualityLevel::Medium, nullptr, properties);
    }
    void TearDown() override
    {
        // The world goes first, so its objects are gone before the templates they came from are
        // cleared.
        world.reset();
        Resources::Clear();
    }
    // Runs n fixed steps, updating the camera after each world frame so that it sees where that
    // frame left the target.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            world->Frame(Time::fixedDeltaTime);
            manager->UpdateCamera();
        }
    }
    // The cast is dereferenced at once, so the order of the list in SetUp must keep an
    // ExteriorCamera at index 0 and an InteriorCamera at index 1.
    ExteriorCamera& Chase() { return *dynamic_cast<ExteriorCamera*>(manager->Rig(0)); }
    InteriorCamera& Cockpit() { return *dynamic_cast<InteriorCamera*>(manager->Rig(1)); }

    CameraProperties properties; // the defaults
    std::unique_ptr<World> world;
    Object* target = nullptr;
    LevelManager* flight = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(Rigs, TheCameraButtonCyclesThroughTheRigsAndOnlyTheNoseShowsTheFlightData)
{
    ASSERT_EQ(manager->CameraCount(), 4);
    EXPECT_EQ(manager->Rig(3), nullptr) << "a template without a rig leaves a hole";
    EXPECT_TRUE(Chase().myCamera->enabled());
    EXPECT_TRUE(Chase().horizonCamera->enabled()) << "both depth ranges";
    // The state expected after one press of the button. The number counts from 1 while Rig counts
    // from 0, so camera 2 is Rig(1).
    struct Step {
        int number;
        bool interior, display;
    };
    // The hole (camera 4) has no rig to hide the display; the chase after it does.
    for (const Step& s :
         {Step{2, true, false}, Step{3, false, true}, Step{4, false, true}, Step{1, false, false}}) {
        manager->NextCamera();
        EXPECT_EQ(manager->GetIntCurrentCamera(), s.number);
        EXPECT_EQ(manager->IsInteriorCamera(), s.interior) << s.number;
        EXPECT_EQ(flight->DisplayInfoIsActive(), s.display) << s.number;
        // Stops at 3 because Rig(3) is null. On camera 4 the comparison holds for no index, so all
        // three real cameras must be off.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(manager->Rig(i)->myCamera->enabled(), i == s.number - 1) << s.number;
        }
    }
    // The building layers and the props cull at their distances.
    const auto& cull = Chase().myCamera->layerCullDistances;
    EXPECT_FLOAT_EQ(cull[CustomLayerNames::Low], 6000);
    EXPECT_FLOAT_EQ(cull[CustomLayerNames::Medium], 2500);
    EXPECT_FLOAT_EQ(cull[CustomLayerNames::High], 1000);
    EXPECT_FLOAT_EQ(cull[CustomLayerNames::Props], 50);
    EXPECT_FLOAT_EQ(cull[0], 0);
}

TEST_F(Rigs, ATurbulenceShakeEndsAfterItsWholeSecondsAndPutsTheCameraBack)
{
    Transform& cam = Chase().myCamera->transform();
    const Vec3 rest = cam.localPosition();
    flight->givePrizeForSeatBelt = true; // a seat-belt check would clear it
    manager->ShakingCamera(true);
    const float seconds = manager->ShakeDuration();
    EXPECT_EQ(seconds, std::floor(seconds));
    EXPECT_GE(seconds, CameraManager::kMinShakeSeconds);
    EXPECT_LE(seconds, CameraManager::kMaxShakeSeconds);
    // The duration is a whole number of seconds, so it is a whole number of steps: at 0.02 s a
    // step, 3 s make 150. Rounding keeps a quotient just under that from losing a step.
    const int steps = int(std::lround(seconds / Time::fixedDeltaTime));
    // One step short of the end the shake must still run; the two steps further down carry it one
    // step past.
    Steps(steps - 1);
    EXPECT_TRUE(manager->IsShaking());
    EXPECT_NE(cam.localPosition(), rest);
    EXPECT_LT(glm::length(cam.localPosition() - rest), 1.0 / 75 + 1e-9);
    Steps(2);
    EXPECT_FALSE(manager->IsShaking());
    // Compared exactly, since a small offset left by each shake would add up over a flight.
    EXPECT_EQ(cam.localPosition(), rest);
    EXPECT_TRUE(flight->givePrizeForSeatBelt) << "no aircraft with its belt on: no seat-belt check";
}

TEST_F(Rigs, TheOrbitDiesAwayAndStopsAtItsPitchLimit)
{
    ExteriorCamera& chase = Chase();
    manager->RotateCamera(1, 0);
    // The drag is damped by 0.96 within the same call and then divided by 3.5, so a drag of 1
    // turns the view by about 0.274 degrees.
    EXPECT_NEAR(chase.XStep(), 0.96 / 3.5, 1e-9);
    // Starts at 1 because the call above was already the first damped frame. The cap of 200 ends
    // the loop if the orbit never stops.
    int frames = 1;
    while (chase.InputRotateVector().x != 0 && frames < 200) {
        manager->RotateCamera(0, 0);
        ++frames;
    }
    // 0.96^n first falls to 0.05 or below at n = 74; the frame after it stops.
    EXPECT_EQ(frames, 75);
    const double rest = chase.XStep();
    manager->RotateCamera(0, 0);
    EXPECT_EQ(chase.XStep(), rest);

    // Up against the limit the turn is what is left of it.
    while (chase.XStep() < 69)
        manager->RotateCamera(50, 0);
    EXPECT_EQ(chase.XStep(), 70);
    EXPECT_NEAR(chase.Pivot()->localEulerAngles().x, 70, 1e-6);

    // Zoom stays within the aircraft's limits.
    for (float pinch : {5.0f, -5.0f}) {
        // A pinch of 5 overshoots the outer limit, and the following -5 has to cross the whole
        // range to the inner one.
        manager->ZoomCamera(pinch);
        const double z = chase.zoomTransform->transform.localPosition().z;
        EXPECT_NEAR(z, pinch > 0 ? properties.maxZoomOut : properties.maxZoomIn, 1e-6);
    }
}

TEST_F(Rigs, AResetGlidesBackBehindTheAircraftAndASecondRequestIsIgnored)
{
    ExteriorCamera& chase = Chase();
    manager->RotateCamera(40, 300);
    ASSERT_NE(chase.YStep(), 0);
    manager->ResetCameraPosition();
    EXPECT_TRUE(chase.ResetRunning());
    manager->RotateCamera(40, 0); // ignored while resetting
    manager->ResetCameraPosition();
    // Far more steps than the glide needs, so the exact zeros below test where it ends and not how
    // fast it gets there.
    Steps(600);
    EXPECT_FALSE(chase.ResetRunning());
    EXPECT_EQ(chase.XStep(), 0);
    EXPECT_EQ(chase.YStep(), 0);
    EXPECT_EQ(chase.Pivot()->localRotation(), Q::Identity());
}

/// A chase view turned by a drag swings back behind the aircraft once the finger has been off for
/// a few seconds; while the finger stays on, it stays where it was turned.
TEST_F(Rigs, ADraggedChaseViewEasesBackAfterAPause)
{
    ExteriorCamera& chase = Chase();
    const double dt = Time::fixedDeltaTime;
    manager->RotateCamera(20, 200);
    // Held for twice the delay, which shows that time with the finger on does not count towards
    // the pause.
    for (double t = 0; t < 2 * CameraManager::kEaseBackDelay; t += dt) {
        manager->RotateCamera(0, 0);
        manager->EaseBackAfterDrag(true, dt); // a finger resting on the view
        Steps(1);
    }
    ASSERT_NE(chase.YStep(), 0);
    EXPECT_FALSE(chase.ResetRunning()) << "held, the view stays turned";
    // Stops half a second short of the delay; the next loop adds one second and so ends half a
    // second past it, leaving room for rounding in the summed steps.
    for (double t = 0; t < CameraManager::kEaseBackDelay - 0.5; t += dt) {
        manager->EaseBackAfterDrag(false, dt);
        Steps(1);
    }
    EXPECT_FALSE(chase.ResetRunning()) << "not at once";
    for (double t = 0; t < 1; t += dt) {
        manager->EaseBackAfterDrag(false, dt);
        Steps(1);
    }
    EXPECT_TRUE(chase.ResetRunning());
    Steps(600);
    EXPECT_EQ(chase.YStep(), 0);
    EXPECT_EQ(chase.Pivot()->localRotation(), Q::Identity());
    for (double t = 0; t < 2 * CameraManager::kEaseBackDelay; t += dt)
        manager->EaseBackAfterDrag(false, dt);
    EXPECT_FALSE(chase.ResetRunning()) << "a view behind the aircraft is left alone";
}

TEST_F(Rigs, TheCockpitLooksAroundWithinItsLimitsAndBackInHalfASecond)
{
    manager->SwitchCamera(1);
    InteriorCamera& cockpit = Cockpit();
    struct Case {
        float x, y;
        double pitch, yaw;
    };
    // The first value drives pitch and the second yaw, with the sign of yaw reversed. The second
    // drag is twice as large because it starts from the opposite limits, and the limits differ on
    // each side: pitch -44 to 34, yaw -45 to 28.
    for (const Case& c : {Case{1000, 1000, 34, -45}, Case{-2000, -2000, -44, 28}}) {
        manager->RotateCamera(c.x, c.y);
        EXPECT_EQ(cockpit.XVal(), c.pitch);
        EXPECT_EQ(cockpit.YVal(), c.yaw);
    }
    manager->ResetCameraPosition();
    // At 0.02 s a step this is 23 of the 25 steps in half a second, so the view is still on its
    // way; four more take it past the end.
    Steps(int(0.5 / Time::fixedDeltaTime) - 2);
    EXPECT_TRUE(cockpit.ResetRunning());
    EXPECT_GT(Q::Angle(cockpit.Pivot()->localRotation(), Q::Identity()), 0);
    Steps(4);
    EXPECT_FALSE(cockpit.ResetRunning());
    EXPECT_EQ(cockpit.Pivot()->localRotation(), Q::Identity());
    EXPECT_EQ(cockpit.XVal(), 0);
}

TEST_F(Rigs, TheChaseCameraFollowsTheAircraftAndStaysBehindItThroughARecentre)
{
    // A slow turn (45 degrees a second): the rig turns after the aircraft.
    for (int i = 0; i < 100; ++i) {
        // The move uses the heading from the step before, as forward() is read before the new
        // rotation is set. The last heading is 0.9 * 99 = 89.1 degrees.
        target->transform.SetPositionAndRotation(target->transform.position() + target->transform.forward(),
                                                 Q::Euler(0, 0.9 * i, 0));
        Steps(1);
    }
    Transform& rig = Chase().transform();
    // Position is followed exactly, while the heading may trail by up to 15 degrees. DeltaAngle
    // takes the shorter way round, so a wrap at 360 does not matter.
    EXPECT_LT(glm::length(rig.position() - target->transform.position()), 1e-6);
    EXPECT_LT(std::abs(Mathf::DeltaAngle(rig.eulerAngles().y, target->transform.eulerAngles().y)), 15);
    // The world moves back to the origin under the aircraft; the rig comes along.
    const Vec3 before = target->transform.position();
    // Passes the rig's x and z, then the target's. The two coincide here, so the rig must land on
    // the origin; the arguments are floats, hence the looser tolerance.
    manager->SetCameraPosition(float(rig.position().x), float(rig.position().z), float(before.x),
                               float(before.z));
    EXPECT_NEAR(rig.position().x, 0, 1e-3);
    EXPECT_NEAR(rig.position().z, 0, 1e-3);
}

} // namespace
} // namespace vt
