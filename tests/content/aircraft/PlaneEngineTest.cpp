// The flight model's engine and limits at their edges, and the airport named by a collider holder.
#include <gtest/gtest.h>

#include "FlightRig.h"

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
