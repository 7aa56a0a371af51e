// Every aircraft of the fleet, flown on the real physics through the control record alone: on
// the ground, on take-off, at its top and landing speeds, in full-stick turns at both ends of its
// speed range, through a stall, and onto the runway gently, hard and on its belly.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "FlightRig.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr double kCruiseHeight = 400; // scene units, far above anything
constexpr double kTakeOffSpeed = 171; // km/h: the take-off run must pass it before lifting off

double HeadingChange(double from, double to)
{
    return Mathf::DeltaAngle(from, to);
}

struct GroundResult {
    double idleDrift = 0;   // units moved at idle
    int taxiSpeed = 0;      // km/h at taxi throttle
    double turned = 0;      // degrees of heading with full rudder
    int turnSpeed = 0;      // the fastest km/h in that turn
    int brakedTurnGain = 0; // km/h gained in a hard turn with the brake held
    double stopSeconds = 0; // from taxi speed to under 1 km/h with the brake
    int stoppedSpeed = 0;
    int crashes = 0; // nothing but the wheels touches the ground
};

GroundResult Ground(PlaneName plane)
{
    GroundResult r;
    FlightStart start;
    start.input.engineOn = true;
    FlightRig rig(plane, start);
    rig.Fly(3);
    Vec3 before = rig.Position();
    rig.Fly(3);
    r.idleDrift = glm::length(rig.Position() - before);
    rig.input.accelerationPercent = 0.3f;
    rig.Fly(12);
    r.taxiSpeed = rig.engine->GetHorizontalSpeed();
    double heading = rig.Heading();
    rig.input.rotationY = 1;
    rig.Fly(3, [&] {
        r.turnSpeed = std::max(r.turnSpeed, rig.engine->GetHorizontalSpeed());
        return true;
    });
    r.turned = HeadingChange(heading, rig.Heading());
    rig.input.rotationY = 0;
    rig.Fly(2);
    const int straight = rig.engine->GetHorizontalSpeed();
    rig.input.rotationY = 1;
    rig.input.brake = true;
    rig.Fly(2);
    r.brakedTurnGain = rig.engine->GetHorizontalSpeed() - straight;
    rig.input.rotationY = 0;
    rig.input.accelerationPercent = 0;
    int steps = rig.Fly(20, [&] { return rig.engine->GetHorizontalSpeed() >= 1; });
    r.stopSeconds = steps * Time::fixedDeltaTime;
    rig.Fly(2);
    r.stoppedSpeed = rig.engine->GetHorizontalSpeed();
    r.crashes = rig.crashes;
    return r;
}

struct TakeOffResult {
    int speedAtRotation = 0;
    double liftOffDistance = 1e9; // from the start, units
    double climbed = 0;           // height 5 s after lift-off
    int crashes = 0;
};

TakeOffResult TakeOff(PlaneName plane)
{
    TakeOffResult r;
    FlightStart start;
    start.position = {0, 0, 5};
    start.input.engineOn = true;
    start.input.accelerationPercent = 1;
    FlightRig rig(plane, start);
    bool rotated = false;
    int airborneSteps = 0;
    rig.Fly(60, [&] {
        if (!rotated && rig.engine->GetForwardSpeed() > kTakeOffSpeed) {
            rotated = true;
            r.speedAtRotation = rig.engine->GetForwardSpeed();
            rig.input.rotationX = 1;
        }
        airborneSteps = rig.engine->OneWheelGrounded() ? 0 : airborneSteps + 1;
        if (airborneSteps == 5 && r.liftOffDistance > 1e8)
            r.liftOffDistance = rig.Position().z - start.position.z;
        return r.liftOffDistance > 1e8;
    });
    rig.input.rotationX = 0.3f;
    rig.Fly(5);
    r.climbed = rig.Height();
    r.crashes = rig.crashes;
    return r;
}

struct CruiseResult {
    int speed = 0;
    double heightChange = 0;
    // Full stick right.
    double maxBank = 0;
    double turned = 0; // heading degrees in the stick time
    // Released.
    double bankAfterRelease = 0;
    double heightLoss = 0;
};

CruiseResult Cruise(PlaneName plane, bool approach)
{
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(plane);
    FlightStart start;
    start.position = {0, kCruiseHeight, -2000};
    start.speedKmh = approach ? row.landingSpeed : row.topSpeed;
    start.rpm = approach ? 4000 : 7000;
    start.gearDown = approach;
    start.input.engineOn = true;
    start.input.accelerationPercent = approach ? 0.5f : 1;
    FlightRig rig(plane, start);
    rig.Fly(12);
    CruiseResult r;
    r.speed = rig.engine->GetHorizontalSpeed();
    r.heightChange = rig.Height() - kCruiseHeight;
    double heading = rig.Heading();
    double h0 = rig.Height();
    rig.input.rotationZ = 1;
    double turnedSoFar = 0, last = heading;
    rig.Fly(8, [&] {
        r.maxBank = std::max(r.maxBank, std::abs(rig.Bank()));
        turnedSoFar += HeadingChange(last, rig.Heading());
        last = rig.Heading();
        return true;
    });
    r.turned = turnedSoFar;
    rig.input.rotationZ = 0;
    rig.Fly(10);
    r.bankAfterRelease = rig.Bank();
    r.heightLoss = h0 - rig.Height();
    return r;
}

struct StallResult {
    double secondsToStall = -1;
    double secondsToRecover = -1;
    double heightLost = 0;
};

StallResult Stall(PlaneName plane)
{
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(plane);
    FlightStart start;
    start.position = {0, kCruiseHeight, -2000};
    start.speedKmh = row.landingSpeed * 1.5;
    start.rpm = 1000;
    start.gearDown = false;
    start.input.engineOn = true;
    start.input.rotationX = 1;
    FlightRig rig(plane, start);
    StallResult r;
    int steps = rig.Fly(30, [&] { return rig.engine->CanFly(); });
    if (rig.engine->CanFly())
        return r;
    r.secondsToStall = steps * Time::fixedDeltaTime;
    double h0 = rig.Height();
    rig.input.rotationX = 0;
    rig.input.accelerationPercent = 1;
    steps = rig.Fly(30, [&] { return !rig.engine->CanFly(); });
    if (!rig.engine->CanFly())
        return r;
    r.secondsToRecover = steps * Time::fixedDeltaTime;
    rig.Fly(10);
    r.heightLost = h0 - rig.Height();
    return r;
}

struct LandingResult {
    int stars = 0;
    int crashes = 0;
    bool touchedDown = false;
};

/// An approach from over the ground onto the runway at half throttle with the gear down, settling
/// gently, or dropped in: throttle closed and the brake held a few units up, so it sinks fast.
LandingResult Land(PlaneName plane, bool dropIn, bool gearDown)
{
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(plane);
    FlightStart start;
    start.position = {0, dropIn ? 2.0 : 3.0, dropIn ? -10.0 : -20.0};
    start.speedKmh = row.landingSpeed;
    start.rpm = 4000;
    start.gearDown = gearDown;
    start.input.engineOn = true;
    start.input.accelerationPercent = dropIn ? 0 : 0.5f;
    start.input.brake = dropIn;
    start.input.rotationX = dropIn ? 0 : -0.05f;
    FlightRig rig(plane, start);
    LandingResult r;
    rig.Fly(20, [&] {
        if (rig.engine->OneWheelGrounded() && !r.touchedDown) {
            r.touchedDown = true;
            rig.input.rotationX = 0;
            rig.input.accelerationPercent = 0;
            rig.input.brake = true;
        }
        return rig.crashes == 0 && (!r.touchedDown || rig.stars == 0);
    });
    rig.Fly(3);
    r.stars = rig.stars;
    r.crashes = rig.crashes;
    return r;
}

class Fleet : public ::testing::TestWithParam<PlaneName> {};

TEST_P(Fleet, FliesOnThePhysicsThroughTheControlRecord)
{
    const PlaneName plane = GetParam();
    const PlaneCharacteristic& row = PlanesCharacteristics::Get(plane);

    GroundResult ground = Ground(plane);
    EXPECT_LT(ground.idleDrift, 0.05) << "stands still at idle";
    EXPECT_GE(ground.taxiSpeed, 30);
    EXPECT_LE(ground.taxiSpeed, 60);
    EXPECT_GT(ground.turned, 10) << "full right rudder turns it right on the ground";
    // The steering boost keeps it rolling round the turn but never takes it past a taxi's 50 km/h.
    EXPECT_LE(ground.turnSpeed, 54) << "a held turn does not speed it up";
    EXPECT_LE(ground.brakedTurnGain, 0) << "the brake holds it back in a hard turn";
    EXPECT_LT(ground.stopSeconds, 8) << "brakes to a stop";
    EXPECT_EQ(ground.stoppedSpeed, 0);
    EXPECT_EQ(ground.crashes, 0);

    TakeOffResult takeOff = TakeOff(plane);
    EXPECT_GT(takeOff.speedAtRotation, kTakeOffSpeed);
    EXPECT_LT(takeOff.liftOffDistance, kRunwayLength / 3);
    EXPECT_GT(takeOff.climbed, 2);
    EXPECT_EQ(takeOff.crashes, 0);

    for (bool approach : {false, true}) {
        SCOPED_TRACE(approach ? "approach" : "top speed");
        CruiseResult c = Cruise(plane, approach);
        const double wanted = approach ? row.landingSpeed : row.topSpeed;
        EXPECT_NEAR(c.speed, wanted, (approach ? 0.10 : 0.05) * wanted);
        EXPECT_LT(std::abs(c.heightChange), 2);
        EXPECT_LT(c.maxBank, 75) << "full stick does not roll it over";
        EXPECT_GT(c.turned, 20) << "full stick turns it briskly";
        EXPECT_LT(std::abs(c.bankAfterRelease), 5) << "levels itself on release";
        // With the gear down nothing holds the nose up in the turn, so it sinks a little more.
        EXPECT_LT(std::abs(c.heightLoss), approach ? 40 : 10);
    }

    StallResult stall = Stall(plane);
    EXPECT_GE(stall.secondsToStall, 0) << "stalls with the throttle closed and the stick pulled";
    EXPECT_GE(stall.secondsToRecover, 0) << "recovers with full throttle and the stick released";
    EXPECT_LT(stall.heightLost, 50);

    LandingResult gentle = Land(plane, false, true);
    EXPECT_EQ(gentle.crashes, 0);
    EXPECT_EQ(gentle.stars, 5);
    LandingResult hard = Land(plane, true, true);
    EXPECT_EQ(hard.crashes, 0);
    EXPECT_EQ(hard.stars, 3);
    LandingResult belly = Land(plane, false, false);
    EXPECT_GE(belly.crashes, 1) << "a belly landing is a crash";

    RecordProperty("taxi_kmh", ground.taxiSpeed);
    RecordProperty("turn_kmh", ground.turnSpeed);
    RecordProperty("lift_off_units", fmt::format("{:.1f}", takeOff.liftOffDistance));
}

INSTANTIATE_TEST_SUITE_P(All, Fleet, ::testing::ValuesIn(EnumValues<PlaneName>()),
                         [](const auto& info) { return ToString(info.param); });

} // namespace
