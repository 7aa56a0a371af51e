/*
 * Checks the small helpers that turn game values into what the player sees: units, captions, grid
 * cells and screen positions. Most are plain static calls compared with fixed results, while the
 * grid and camera tests build a small world first. The unit system and the screen size are global
 * state, so the tests set them before they call the helpers.
 */
#include "game/core/GeneralFunctions.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AutoResizeGrid.h"

using namespace vt;

TEST(Units, ConvertAndLabelInEachSystem)
{
    struct Case {
        Metrics m;
        int distance, speed, altitude;
        std::string distanceUnit, altitudeUnit;
        double pressure;
    };
    // Results are cut off, not rounded: 100.9 km is 62.7 miles and gives 62, and 900 km/h is
    // 485.96 knots and gives 485.
    const Case cases[] = {{Metrics::Metric, 100, 900, 1000, " KM", " m", 760},
                          {Metrics::Imperial, 62, 559, 3280, " MI", " ft", 29.92},
                          {Metrics::Knots, 54, 485, 3280, " NM", " ft", 29.92}};
    for (auto& c : cases) {
        GeneralFunctions::SetMetricOverride(&c.m);
        EXPECT_EQ(GeneralFunctions::GetDistance(100.9), c.distance);
        EXPECT_EQ(GeneralFunctions::GetSpeed(900), c.speed);
        EXPECT_EQ(GeneralFunctions::GetAltitude(1000), c.altitude);
        EXPECT_EQ(GeneralFunctions::GetDistanceUnit(), c.distanceUnit);
        EXPECT_EQ(GeneralFunctions::GetAltitudeUnit(), c.altitudeUnit);
        EXPECT_DOUBLE_EQ(GeneralFunctions::GetAtmosphericPressure(760), c.pressure);
    }
    // The override points into the local cases, so it must be cleared before they go out of scope.
    GeneralFunctions::SetMetricOverride(nullptr);
}

TEST(GeneralFunctions, TextsAndRingIndexes)
{
    // Half of 255 is 127.5 and comes out as 7F, which is 127: colour parts are cut off too.
    EXPECT_EQ(GeneralFunctions::ColoredText("GO", Color(1, 0.5f, 0)), "<color=#FF7F00>GO</color>");
    EXPECT_EQ(GeneralFunctions::AddSpaceInString("CiudadDeMexico"), "Ciudad De Mexico");
    // In a run of capitals only the last one, which begins the next word, gets a space before it.
    EXPECT_EQ(GeneralFunctions::AddSpaceInString("USAirport"), "US Airport");
    EXPECT_EQ(GeneralFunctions::AirportCaption("StPetersburg"), "St Petersburg");
    EXPECT_EQ(GeneralFunctions::AirportCaption("Moskow"), "Moscow");
    using P = GeneralFunctions::Point;
    // The ring at distance 1 has 8 cells, counted from the corner (-1, -1) with x rising first.
    // Indexes wrap both ways: 8 is cell 0 again, and -1 is cell 7.
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(0, 1), (P{-1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(2, 1), (P{1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(7, 1), (P{-1, 0}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(8, 1), (P{-1, -1}));
    EXPECT_EQ(GeneralFunctions::RoundIndexToPoint(-1, 1), (P{-1, 0}));
}

TEST(GeneralFunctions, AGridOfFixedRowsAndColumnsFillsItsRectangle)
{
    World world;
    Object* o = world.CreateObject("Grid");
    o->AddComponent<ui::RectTransform>()->SetSizeDelta({400, 300});
    auto* grid = o->AddComponent<ui::GridLayoutGroup>();
    grid->spacing = {10, 6};
    auto* fit = o->AddComponent<AutoResizeGrid>();
    fit->row = 2;
    fit->col = 4;
    // The cells are sized during a frame, so one has to run before they are read.
    world.Frame(0.02);
    // Spacing is taken off once per column and once per row, which gives cells of 90 by 144.
    EXPECT_FLOAT_EQ(grid->cellSize.x, (400 - 10 * 4) / 4.0f);
    EXPECT_FLOAT_EQ(grid->cellSize.y, (300 - 6 * 2) / 2.0f);
}

TEST(GeneralFunctions, ScreenPointsAndWorldPointsAreEachOthersReverse)
{
    ui::Screen::SetSize(1280, 720);
    World world;
    Object* o = world.CreateObject("Camera");
    auto* camera = o->AddComponent<Camera>();
    o->transform.SetPosition({0, 0, -5});
    const Vec3 ahead = GeneralFunctions::WorldToScreen({0, 0, 20}, *camera);
    EXPECT_NEAR(ahead.x, 640, 1e-3) << "straight ahead is the screen's middle";
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 25, 1e-6) << "the distance in front";

    // Turned and shifted, the way back still lands on the point: the depth is given as the
    // point's z, less the camera's z.
    o->transform.SetEulerAngles({10, 30, 0});
    // A turned camera with a shifted lens brings out errors that cancel when the view is straight
    // and centred.
    camera->lensShift = {0.1f, -0.05f};
    const Vec3 point{3, 2, 12};
    Vec3 screen = GeneralFunctions::WorldToScreen(point, *camera);
    // The camera's z is -5, and adding it to the depth gives the form ScreenToWorld expects. For
    // the point straight ahead that would be 25 - 5 = 20, its own z.
    Vec3 back = GeneralFunctions::ScreenToWorld({screen.x, screen.y, screen.z - 5}, *camera);
    EXPECT_NEAR(back.x, point.x, 1e-3);
    EXPECT_NEAR(back.y, point.y, 1e-3);
    EXPECT_NEAR(back.z, point.z, 1e-3);
}
