// The four input schemes fly every aircraft of the fleet from real input: key presses, touches, mouse drags
// and the accelerometer, injected through the input layer and reaching the on-screen controls through the
// interface, the button hub and the control record.
#include <functional>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "content/aircraft/FlightRig.h"
#include "content/controls/FlightControls.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/ArrowsInput.h"
#include "game/controls/JoystickInput.h"
#include "game/controls/JoystickScript.h"
#include "game/controls/KeyboardInput.h"
#include "game/controls/TiltInput.h"
#include "game/core/TextLoaderManager.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr double kFrame = Time::fixedDeltaTime;
constexpr int kWidth = 1280, kHeight = 720;

std::unique_ptr<GenericInput> MakeScheme(InputOptions scheme)
{
    switch (scheme) {
    case InputOptions::Keyboard: return std::make_unique<KeyboardInput>();
    case InputOptions::Joystick: return std::make_unique<JoystickInput>();
    case InputOptions::Arrows: return std::make_unique<ArrowsInput>();
    case InputOptions::Tilt: return std::make_unique<TiltInput>();
    }
    return nullptr;
}

/// An aircraft in the air at 1.3 times its landing speed, gear up, half throttle, with the flight
/// canvas and the scheme's on-screen controls; the scheme's record flies it.
class Cockpit {
public:
    /// On the ground instead: standing on the runway, engine idling, throttle closed.
    enum class Where { Air, Ground };
    explicit Cockpit(InputOptions schemeKind, PlaneName plane = PlaneName::Ev55, Where where = Where::Air)
    {
        Input::Reset();
        Input::SetScreenSize(kWidth, kHeight);
        ui::Screen::SetSize(kWidth, kHeight);
        const bool air = where == Where::Air;
        FlightStart start;
        if (air) {
            start.position = {0, 400, -2000};
            start.speedKmh = 1.3 * PlanesCharacteristics::Get(plane).landingSpeed;
            start.rpm = 4000;
            start.gearDown = false;
        }
        start.input.engineOn = true;
        start.input.accelerationPercent = air ? 0.5f : 0;
        rig = std::make_unique<FlightRig>(plane, start);
        World& w = *rig->world;
        w.AddSystem(std::make_unique<ui::InputBridge>(w));
        ui::EventSystem::Of(w);
        ui::Canvas* canvas = content::MakeFlightCanvas(w);
        controls = content::BuildFlightControls(canvas->transform(), schemeKind);
        Frame(); // lays the controls out
        scheme = MakeScheme(schemeKind);
        scheme->InitializeInput(start.input.accelerationPercent, true, start.gearDown, false, false);
        controls.lever->EnableInput();
        rig->input = scheme->GetUserInput();
    }
    ~Cockpit()
    {
        scheme.reset();
        rig.reset();
        Input::Reset();
    }

    /// One frame: the input of this frame, then the game's frame, then the record read.
    void Frame(const std::function<void()>& inject = {})
    {
        Input::BeginFrame(kFrame);
        if (inject)
            inject();
        rig->world->Frame(kFrame);
        if (scheme)
            rig->input = scheme->GetUserInput();
    }
    void Run(double seconds)
    {
        for (int i = 0; i < int(seconds / kFrame); ++i)
            Frame();
    }
    Vec2 Centre(const std::string& name) const
    {
        auto rect = ui::FindScreenRect(*rig->world, name);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect ? Vec2(rect->center()) : Vec2(0, 0);
    }
    void HoldKey(KeyCode key, double seconds)
    {
        Frame([&] { Input::InjectKey(key, true); });
        Run(seconds);
        Frame([&] { Input::InjectKey(key, false); });
    }
    void TapKey(KeyCode key)
    {
        Frame([&] { Input::InjectKey(key, true); });
        Frame([&] { Input::InjectKey(key, false); });
    }
    /// A finger on a button, held.
    void HoldButton(const std::string& name, double seconds, int64_t finger = 7)
    {
        Vec2 p = Centre(name);
        Frame([&] { Input::InjectPointerDown(finger, p); });
        Run(seconds);
        Frame([&] { Input::InjectPointerUp(finger, p); });
    }
    void TapButton(const std::string& name)
    {
        Vec2 p = Centre(name);
        Frame([&] { Input::InjectPointerDown(3, p); });
        Frame([&] { Input::InjectPointerUp(3, p); });
    }
    /// A drag from an object's centre by a pixel offset, held there, by a finger or the mouse.
    void Drag(const std::string& name, Vec2 offset, double holdSeconds, bool mouse, bool lift = true)
    {
        Vec2 from = Centre(name), to = from + offset;
        auto down = [&](Vec2 p) {
            mouse ? Input::InjectMouseButton(0, true, p) : Input::InjectPointerDown(5, p);
        };
        auto move = [&](Vec2 p) { mouse ? Input::InjectMouseMove(p) : Input::InjectPointerMove(5, p); };
        Frame([&] { down(from); });
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i)
            Frame([&] { move(from + offset * (double(i) / kSteps)); });
        Run(holdSeconds);
        if (lift)
            Frame([&] { mouse ? Input::InjectMouseButton(0, false, to) : Input::InjectPointerUp(5, to); });
    }

    std::unique_ptr<FlightRig> rig;
    content::FlightControlsParts controls;
    std::unique_ptr<GenericInput> scheme;
};

/// How one scheme asks for each thing, from real input.
struct Scheme {
    InputOptions kind;
    std::function<void(Cockpit&)> rollRight, pullUp, fullThrottle, gearDown;
};

const Scheme kSchemes[] = {
    {InputOptions::Keyboard, [](Cockpit& c) { c.HoldKey(KeyCode::E, 1.5); },
     [](Cockpit& c) { c.HoldKey(KeyCode::W, 1.5); }, [](Cockpit& c) { c.HoldKey(KeyCode::LeftShift, 1); },
     [](Cockpit& c) { c.TapKey(KeyCode::Space); }},
    {InputOptions::Joystick,
     [](Cockpit& c) {
         c.Drag("StickKnob", {150, 0}, 1.5, false);
     },
     [](Cockpit& c) {
         c.Drag("StickKnob", {0, 150}, 1.5, false);
     },
     [](Cockpit& c) {
         c.Drag("ThrottleLever", {0, -200}, 0, true);
     },
     [](Cockpit& c) { c.TapButton("LandingGear"); }},
    {InputOptions::Arrows, [](Cockpit& c) { c.HoldButton("RotateRight", 1.5); },
     [](Cockpit& c) { c.HoldButton("Down", 1.5); },
     [](Cockpit& c) {
         c.Drag("ThrottleLever", {0, -200}, 0, false);
     },
     [](Cockpit& c) { c.TapButton("LandingGear"); }},
    {InputOptions::Tilt,
     [](Cockpit& c) {
         c.Frame([] { Input::InjectAcceleration({0.35, -0.866, -0.5}); });
         c.Run(1.5);
         c.Frame([] { Input::InjectAcceleration({0, -0.866, -0.5}); });
     },
     [](Cockpit& c) {
         c.Frame([] { Input::InjectAcceleration({0, -0.866, -0.4}); });
         c.Run(1.5);
         c.Frame([] { Input::InjectAcceleration({0, -0.866, -0.5}); });
     },
     [](Cockpit& c) {
         c.Drag("ThrottleLever", {0, -200}, 0, true);
     },
     [](Cockpit& c) { c.TapButton("LandingGear"); }},
};

void PrintTo(const Scheme& s, std::ostream* os)
{
    *os << ToString(s.kind);
}

/// Every scheme with every aircraft of the fleet.
class Schemes : public ::testing::TestWithParam<std::tuple<Scheme, PlaneName>> {};

TEST_P(Schemes, FlyTheAircraftFromRealInput)
{
    const auto& [s, plane] = GetParam();
    {
        Cockpit c(s.kind, plane);
        c.Run(1);
        s.rollRight(c);
        EXPECT_GT(c.rig->Bank(), 10) << "rolled right";
        c.Run(6);
        EXPECT_LT(std::abs(c.rig->Bank()), 8) << "and levelled again";
    }
    {
        Cockpit c(s.kind, plane);
        c.Run(1);
        double before = c.rig->Height();
        s.pullUp(c);
        EXPECT_GT(c.rig->Pitch(), 5) << "the nose came up";
        EXPECT_GT(c.rig->Height(), before + 0.5) << "and it climbed";
    }
    {
        Cockpit c(s.kind, plane);
        s.fullThrottle(c);
        c.Run(0.2);
        EXPECT_GT(c.rig->input.accelerationPercent, 0.95f);
        EXPECT_TRUE(c.rig->input.engineOn);
        c.Run(3);
        EXPECT_GT(c.rig->engine->GetRPM(), 4500) << "the engine spools up";
        EXPECT_FALSE(c.rig->engine->GetLandingGearStatus());
        s.gearDown(c);
        c.Run(0.1);
        EXPECT_TRUE(c.rig->engine->GetLandingGearStatus());
    }
    EXPECT_EQ(World::CaughtErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, Schemes,
                         ::testing::Combine(::testing::ValuesIn(kSchemes),
                                            ::testing::ValuesIn(EnumValues<PlaneName>())),
                         [](const auto& info) {
                             return ToString(std::get<0>(info.param).kind) + "_" +
                                    ToString(std::get<1>(info.param));
                         });

/// Under the on-screen schemes a desktop's flight keys work the on-screen controls.
TEST(DesktopKeys, WorkTheOnScreenControls)
{
    for (InputOptions kind : {InputOptions::Joystick, InputOptions::Arrows, InputOptions::Tilt}) {
        SCOPED_TRACE(ToString(kind));
        Cockpit c(kind);
        c.Run(1);
        // The right arrow rolls right: on the stick, the arrow button, or the virtual accelerometer.
        c.HoldKey(KeyCode::RightArrow, 1.5);
        EXPECT_GT(c.rig->Bank(), 10);
        c.HoldKey(KeyCode::LeftShift, 1.5);
        EXPECT_GT(c.rig->input.accelerationPercent, 0.9f) << "Shift raises the lever";
        EXPECT_GT(c.controls.lever->GetPosition(), 99.5f);
        c.Frame([] { Input::InjectKey(KeyCode::D, true); });
        c.Run(0.5);
        EXPECT_GT(c.rig->input.rotationY, 0.5f) << "D holds the right rudder button";
        c.Frame([] { Input::InjectKey(KeyCode::D, false); });
        c.TapKey(KeyCode::Space);
        EXPECT_TRUE(c.rig->input.landingGear) << "Space clicks the gear switch";
    }
}

/// The desktop's throttle keys move the lever in notches, so a gentle taxi is one tap away, and
/// the brake key stops a taxiing aircraft within a few seconds.
TEST(DesktopKeys, ThrottleNotchesAndBrake)
{
    Cockpit c(InputOptions::Arrows, PlaneName::Ev55, Cockpit::Where::Ground);
    c.Run(1);
    auto lever = [&] { return c.controls.lever->GetInput(); };
    auto knots = [&] { return c.rig->engine->GetHorizontalSpeed() / 1.852; };
    c.TapKey(KeyCode::LeftShift);
    EXPECT_NEAR(lever(), ThrottleKeys::kRolling, 1e-3) << "the first tap from idle rolls";
    c.Run(12);
    EXPECT_GT(knots(), 8);
    EXPECT_LT(knots(), 22) << "one tap taxis gently";
    c.TapKey(KeyCode::LeftShift);
    EXPECT_NEAR(lever(), ThrottleKeys::kRolling + ThrottleKeys::kNotch, 1e-3);
    c.TapKey(KeyCode::LeftControl);
    c.TapKey(KeyCode::LeftControl);
    EXPECT_NEAR(lever(), ThrottleKeys::kIdle, 1e-3) << "down from the first notch is idle";
    EXPECT_TRUE(c.rig->input.engineOn) << "idle keeps the engine running";
    c.TapKey(KeyCode::LeftControl);
    EXPECT_NEAR(lever(), 0, 1e-4);
    EXPECT_FALSE(c.rig->input.engineOn);

    // Held, the lever sweeps after a moment: a second and a half takes it well up.
    c.HoldKey(KeyCode::LeftShift, 1.5);
    EXPECT_GT(lever(), 0.5f);
    EXPECT_LT(lever(), 0.8f);
    c.HoldKey(KeyCode::LeftControl, 0.2);
    EXPECT_GT(lever(), 0.5f) << "a short press is one notch, not a sweep";

    // Back to a brisk taxi, then the brake key alone stops the aircraft.
    c.HoldKey(KeyCode::LeftControl, 3);
    c.TapKey(KeyCode::LeftShift);
    c.TapKey(KeyCode::LeftShift);
    c.TapKey(KeyCode::LeftShift);
    c.Run(12);
    ASSERT_GT(knots(), 10);
    c.HoldKey(KeyCode::Z, 4);
    EXPECT_LT(knots(), 1) << "the brake stops it within seconds";
    EXPECT_NEAR(lever(), ThrottleKeys::kIdle, 1e-3) << "the brake closed the throttle";
    EXPECT_TRUE(c.rig->input.engineOn);
}

/// In the air the brake key of the touch schemes leaves the throttle alone: closing it there
/// stalls the aircraft.
TEST(DesktopKeys, BrakeInTheAirKeepsTheThrottle)
{
    for (InputOptions scheme : {InputOptions::Arrows, InputOptions::Joystick, InputOptions::Tilt}) {
        SCOPED_TRACE(int(scheme));
        Cockpit c(scheme);
        c.Run(0.5);
        ASSERT_FALSE(c.rig->engine->OneWheelGrounded());
        const float before = c.controls.lever->GetInput();
        ASSERT_GT(before, 0.4f);
        c.Frame([] { Input::InjectKey(KeyCode::Z, true); });
        c.Run(2);
        EXPECT_TRUE(c.rig->input.brake) << "the brake is still held";
        EXPECT_NEAR(c.controls.lever->GetInput(), before, 1e-3) << "the throttle stays open";
        EXPECT_NEAR(c.rig->input.accelerationPercent, before, 1e-3);
        c.Frame([] { Input::InjectKey(KeyCode::Z, false); });
    }
}

/// On every keyboard scheme a short press of a pitch key leaves the nose a little down and the
/// aircraft goes on descending, where the gear-up flight model would level a centred stick; a
/// press the other way lets go, and a long press or one on the ground springs back.
TEST(DesktopKeys, AShortPitchPressStaysAndHoldsADescent)
{
    for (InputOptions scheme : {InputOptions::Keyboard, InputOptions::Arrows, InputOptions::Joystick}) {
        SCOPED_TRACE(ToString(scheme));
        Cockpit c(scheme);
        c.Run(1);
        const size_t said = c.rig->messages.size();
        c.HoldKey(KeyCode::S, 0.12);
        const float held = c.rig->input.rotationX;
        EXPECT_LT(held, -PitchKeys::kStayFrom);
        EXPECT_GT(held, -0.15f) << "a tap starts at half the rate: a small change";
        const double before = c.rig->Height();
        c.Run(10);
        EXPECT_NEAR(c.rig->input.rotationX, held, 1e-4) << "the pitch stays";
        EXPECT_LT(c.rig->Pitch(), -1) << "the nose stays down";
        EXPECT_LT(c.rig->Height(), before - 3) << "and the aircraft descends";
        ASSERT_EQ(c.rig->messages.size(), said + 1) << "the display says it, once";
        EXPECT_EQ(c.rig->messages.back(), TextLoaderManager::GetText(TextIds::NoseHeldDown));

        c.HoldKey(KeyCode::W, 0.1);
        c.Run(1);
        EXPECT_EQ(c.rig->input.rotationX, 0) << "a press the other way lets go";
        c.Run(6);
        EXPECT_GT(c.rig->Pitch(), -1) << "and the nose levels";

        c.HoldKey(KeyCode::S, 1);
        c.Run(1);
        EXPECT_EQ(c.rig->input.rotationX, 0) << "a long press springs back";
    }
    Cockpit ground(InputOptions::Keyboard, PlaneName::Ev55, Cockpit::Where::Ground);
    ground.Run(1);
    ground.HoldKey(KeyCode::S, 0.12);
    ground.Run(1);
    EXPECT_EQ(ground.rig->input.rotationX, 0) << "nothing stays on the ground";
}

} // namespace
