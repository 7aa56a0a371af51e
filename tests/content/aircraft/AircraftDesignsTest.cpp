#include "content/aircraft/AircraftDesigns.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace vt;
using namespace vt::content;

// The flight body stands on the gear rows: every aircraft must balance on its wheels, and its
// size must be that of the real type (1 unit = 10 m).
TEST(AircraftDesigns, EveryRowStandsOnItsWheelsAtRealSize)
{
    ASSERT_EQ(AircraftDesigns::All().size(), size_t(EnumCount<PlaneName>()));
    for (int i = 0; i < EnumCount<PlaneName>(); ++i) {
        const AircraftDesign& d = AircraftDesigns::Get(PlaneName(i));
        SCOPED_TRACE(ToString(d.plane));
        EXPECT_EQ(int(d.plane), i);
        EXPECT_GT(d.length, 0.9);
        EXPECT_LT(d.length, 9.0);
        EXPECT_GT(d.span, 0.8);
        EXPECT_LT(d.span, 9.0);
        const GearLayout& g = d.gear;
        EXPECT_EQ(g.mainWheel.y, 0);
        // A tail wheel meets the ground of the nose-up stance; every other wheel stands at y = 0.
        if (g.tailWheel) {
            EXPECT_GT(d.extras.groundPitch, 5);
            EXPECT_NEAR(std::atan2(g.steerWheel.y, g.mainWheel.z - g.steerWheel.z) / Mathf::Deg2Rad,
                        d.extras.groundPitch, 1e-9);
        } else {
            EXPECT_EQ(g.steerWheel.y, 0);
        }
        EXPECT_GT(g.mainWheel.x, 0);
        EXPECT_GT(g.steerWheelRadius, 0);
        EXPECT_GT(g.mainWheelRadius, 0);
        // The centre of mass lies between the steering wheel and the main wheels, and above them.
        if (g.tailWheel) {
            EXPECT_GT(g.mainWheel.z, d.centreOfMass.z);
            EXPECT_LT(g.steerWheel.z, d.centreOfMass.z);
        } else {
            EXPECT_LT(g.mainWheel.z, d.centreOfMass.z);
            EXPECT_GT(g.steerWheel.z, d.centreOfMass.z);
        }
        EXPECT_GT(d.centreOfMass.y, g.mainWheelRadius);
        // The pilot sits in the front half of the body.
        EXPECT_GT(d.cockpitEye.z, d.fuselage.noseZ - d.fuselage.length / 2);
        EXPECT_LT(d.cockpitEye.z, d.fuselage.noseZ);
    }
}
