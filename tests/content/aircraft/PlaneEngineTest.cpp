// The flight model's engine and limits at their edges, and the airport named by a collider holder.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "FlightRig.h"
#include "engine/math/Math.h"

using namespace vt;
using namespace vt::test;

namespace {

TEST(PlaneEngine, ThrottleDeadZoneAndEngineOffSpoolDown)
{
    FlightStart start;
    start.input.engineOn = true;
    start.input.accelerationPercent = 0.10f; // counts as closed
    FlightRig rig(PlaneName::Ev55, start);
    rig.Fly(2);
    EXPECT_FLOAT_EQ(rig.engine->GetAccPercent(), 0);
    EXPECT_FLOAT_EQ(rig.engine->GetRPM(), 1000);
    EXPECT_EQ(rig.engine->GetDrivingPhase(), DrivingPhase::AirportDriving);
    EXPECT_EQ(rig.engine->GetHorizontalSpeed(), 0) << "idle moves nothing";

    rig.input.engineOn = false;
    rig.Fly(1);
    EXPECT_NEAR(rig.engine->GetRPM(), 700, 6) << "below idle the RPM falls by 300 a second";
}

TEST(PlaneEngine, AboveTheAltitudeLimitOnlyTheNoseCanGoDown)
{
    FlightStart start;
    start.position = {0, 400, -2000};
    start.speedKmh = 300;
    start.rpm = 7000;
    start.gearDown = false;
    start.input.engineOn = true;
    start.input.accelerationPercent = 1;
    FlightRig rig(PlaneName::Ev55, start);
    rig.engine->MaxAltitudeReached(true);
    rig.input.rotationX = 1;
    rig.Fly(2);
    EXPECT_FLOAT_EQ(rig.engine->GetEnginePower(), 0);
    EXPECT_LT(rig.Pitch(), 1) << "a pulled stick is ignored";
    rig.input.rotationX = -1;
    rig.Fly(1);
    EXPECT_LT(rig.Pitch(), -5) << "a pushed one still acts";
}

TEST(PlaneEngine, AirportFromHolderName)
{
    EXPECT_EQ(PlaneEngine::AirportFromHolderName("AirportColliders_London"), "London");
    EXPECT_EQ(PlaneEngine::AirportFromHolderName("Colliders_Paris_Low"), "Paris");
    EXPECT_EQ(PlaneEngine::AirportFromHolderName("Runway"), "");
}

} // namespace

namespace {

/// Rim speed of the fastest engine-driven wheel, in km/h.
double DrivenRimKmh(const FlightRig& rig)
{
    double fastest = 0;
    for (const AxleInfo& w : rig.engine->wheels)
        if (const WheelCollider* c = w.collider.Get(); c && w.motor)
            fastest = std::max(fastest, std::abs(c->rpm()) * 2 * Mathf::Pi / 60 * c->radius *
                                            PlaneEngine::kUnitsToKmh);
    return fastest;
}

} // namespace

/// Once the aircraft is off the ground the engine drives no wheel: a wheel spun up in the air
/// would meet the runway far faster than the aircraft and throw it forward on touchdown.
TEST(PlaneEngine, TheEngineDrivesNoWheelInTheAir)
{
    FlightStart start;
    start.position = {0, 0, 20};
    start.speedKmh = 120;
    start.rpm = 7000;
    start.input.engineOn = true;
    start.input.accelerationPercent = 1;
    start.input.landingGear = true;
    FlightRig rig(PlaneName::Ev55, start);
    rig.Fly(1);
    ASSERT_TRUE(rig.engine->OneWheelGrounded());
    const double liftOffKmh = rig.engine->GetHorizontalSpeed();

    // Lifted clear of the runway, throttle open, for a long final.
    rig.body->SetPosition(rig.body->position() + Vec3(0, 6, 0));
    rig.Fly(12, [&] {
        rig.body->SetVelocity({0, 0, rig.body->velocity().z}); // level, at the speed it has
        return true;
    });
    ASSERT_FALSE(rig.engine->OneWheelGrounded());
    EXPECT_LT(DrivenRimKmh(rig), liftOffKmh * 1.1) << "the wheels ran down, not up, in the air";
    for (const AxleInfo& w : rig.engine->wheels) {
        if (const WheelCollider* c = w.collider.Get()) {
            EXPECT_EQ(c->motorTorque, 0);
        }
    }
}
