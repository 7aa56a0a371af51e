// The control record's shared rules, the tilt mapping, and the lever's and the stick's values.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/ArrowsInput.h"
#include "game/controls/JoystickScript.h"
#include "game/controls/TiltInput.h"
#include "game/controls/UserInputManager.h"

using namespace vt;

namespace {

// Gives each test a world with a throttle lever in it. Input is static state shared by the whole
// process, so it is reset both before and after, or one test's touches and tilt would reach the
// next.
class Controls : public ::testing::Test {
protected:
    World world;
    AccelerationScript* lever = nullptr;
    void SetUp() override
    {
        Input::Reset();
        Object* o = world.CreateObject("ThrottleLever");
        // The height of 97.1 is the middle of the lever's travel: 2.8 either way gives the ends
        // 94.3 and 99.9.
        o->transform.SetPosition({-17, 97.1, 20});
        lever = o->AddComponent<AccelerationScript>();
        world.Frame(0.02);
    }
    void TearDown() override { Input::Reset(); }
    void Frame()
    {
        // Input moves to its new frame before the world does, so that components updated in the
        // frame see current input.
        Input::BeginFrame(0.02);
        world.Frame(0.02);
    }
};

TEST_F(Controls, LeverTravelsBetweenItsEnds)
{
    lever->Initialize(0.5f);
    EXPECT_NEAR(lever->GetPosition(), 97.1, 1e-5);
    // Beyond full throttle the value is held at 1 and the lever stops at its upper end.
    lever->SetInput(1.2f);
    EXPECT_NEAR(lever->GetInput(), 1, 1e-5);
    EXPECT_NEAR(lever->GetPosition(), 99.9, 1e-5);
    lever->SetInput(0);
    EXPECT_NEAR(lever->GetPosition(), 94.3, 1e-5);
    // The start position is the lower end of the travel, not the height at which the lever was
    // placed.
    EXPECT_NEAR(lever->GetStartpoz().y, 94.3, 1e-5);
}

TEST_F(Controls, EngineSwitchesOnlyAcrossATenthOfThrottle)
{
    ArrowsInput input;
    input.InitializeInput(0, false, true, false, false);
    struct Case {
        float throttle;
        bool engineBefore, engineAfter;
    };
    // Exactly 0.1 keeps whatever state the engine had; just above switches it on and just below
    // switches it off. The equal case is tried from both states, since either alone could pass by
    // chance.
    for (Case c :
         {Case{0.1f, false, false}, {0.1f, true, true}, {0.1001f, false, true}, {0.0999f, true, false}}) {
        input.inputProperties.engineOn = c.engineBefore;
        // The scheme is never handed the lever, yet its record follows the throttle set here.
        lever->SetInput(c.throttle);
        EXPECT_EQ(input.GetUserInput().engineOn, c.engineAfter) << c.throttle << " " << c.engineBefore;
    }
}

TEST_F(Controls, BothRudderButtonsHoldTheYawAndOnlyInitialisedSchemesHear)
{
    ArrowsInput input;
    Object* left = world.CreateObject("TurnLeft");
    Object* right = world.CreateObject("TurnRight");
    UserInputManager::TriggerButtonDownEvent(left, 0);
    EXPECT_FALSE(input.turnLeft) << "not yet initialised";
    input.InitializeInput(0.5f, true, true, false, false);
    // A yaw other than zero, so that holding it can be told from resetting it to the centre.
    input.inputProperties.rotationY = 0.5f;
    UserInputManager::TriggerButtonDownEvent(left, 0);
    UserInputManager::TriggerButtonDownEvent(right, 1);
    Frame();
    EXPECT_NEAR(input.GetUserInput().rotationY, 0.5f, 1e-6);
    // Both buttons are let go before the scheme is disabled, so a turnLeft set afterwards could
    // only come from the new press.
    UserInputManager::TriggerButtonUpEvent(left, 0);
    UserInputManager::TriggerButtonUpEvent(right, 1);
    input.DisableInput();
    UserInputManager::TriggerButtonDownEvent(left, 0);
    EXPECT_FALSE(input.turnLeft) << "disabled";
}

TEST_F(Controls, TiltBeyondTheNeutralBand)
{
    TiltInput input;
    input.InitializeInput(0.5f, true, true, false, false);
    struct Case {
        Vec3 g;
        float roll, pitch;
    };
    // Roll starts 0.1 either side of level and is full 0.25 further on: (0.35 - 0.1) / 0.25 = 1,
    // and (-0.2 + 0.1) / 0.25 = -0.4. Pitch is neutral at z = -0.5, and 0.1 away from it gives
    // 0.5.
    for (Case c : {Case{{0.1, 0, -0.5}, 0, 0},
                   {{0.35, 0, -0.5}, 1, 0},
                   {{-0.2, 0, -0.5}, -0.4f, 0},
                   {{0, 0, -0.4}, 0, 0.5f}}) {
        Input::BeginFrame(0.02);
        Input::InjectAcceleration(c.g);
        InputProperties& r = input.GetUserInput();
        EXPECT_NEAR(r.rotationZ, c.roll, 1e-5) << c.g.x;
        EXPECT_NEAR(r.rotationX, c.pitch, 1e-5) << c.g.z;
    }
}

TEST_F(Controls, StickHasADeadZoneAndReadsZeroBeforeItsFirstTouch)
{
    Object* o = world.CreateObject("StickKnob");
    o->transform.SetPosition({15, 95, 20});
    auto* stick = o->AddComponent<JoystickScript>();
    EXPECT_EQ(stick->GetInput(), Vec2(0, 0));
    ui::PointerEventData e;
    stick->OnPointerDown(e);
    o->transform.SetPosition({15.1, 95, 20});
    // A shift of 0.1 is still inside the dead zone.
    EXPECT_EQ(stick->GetInput().x, 0);
    o->transform.SetPosition({15.2, 95, 20});
    // Past the dead zone the whole shift counts, 0.2 and not the part beyond the zone, divided by
    // 3.5. The sign is reversed: moving towards larger x reads negative.
    EXPECT_NEAR(stick->GetInput().x, -0.2 / 3.5, 1e-6);
    // Releasing reads zero at once, although the test leaves the knob at 15.2.
    stick->OnPointerUp(e);
    EXPECT_EQ(stick->GetInput(), Vec2(0, 0));
}

} // namespace
