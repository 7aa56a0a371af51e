// Pictures of the in-flight display over a flight on a final approach, at the narrowest and the
// widest screen shapes and with each throttle layout. They land in VANTOR_TEST_OUTPUT when it is
// set, else in the test's temporary folder. The display must leave the picture open: it may
// change only a small part of the screen.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/hud/DisplayRig.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiOverlay.h"
#include "game/controls/AccelerationScript.h"
#include "game/missions/EarthDistance.h"

namespace vt {
namespace {

std::string OutputPath(const std::string& file)
{
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

/// Share of pixels that differ clearly between two pictures of the same size.
double Changed(const Image& a, const Image& b)
{
    int changed = 0, n = 0;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) {
            uint8_t p[4], q[4];
            a.GetPixel(x, y, p);
            b.GetPixel(x, y, q);
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 24;
            ++n;
        }
    return n ? double(changed) / n : 0;
}

struct Shot {
    const char* name;
    int width, height;
    GeneralControlType control;
    PlaneName plane;
    InputOptions scheme;
};

const Shot kShots[] = {
    {"16x9-arrows", 1280, 720, GeneralControlType::Normal, PlaneName::Ev55, InputOptions::Arrows},
    {"4x3-joystick-2-engines", 1024, 768, GeneralControlType::Simulation, PlaneName::Ev55,
     InputOptions::Joystick},
    {"21x9-keys-4-engines", 1680, 720, GeneralControlType::Simulation, PlaneName::Boeing747,
     InputOptions::Keyboard},
};

TEST(DisplayPictures, OverAFinalApproach)
{
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        WindowOptions wo;
        wo.width = shot.width;
        wo.height = shot.height;
        wo.offscreen = true;
        wo.vsync = false;
        std::string error;
        std::unique_ptr<Window> window = Window::Open(wo, error);
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context";
        Renderer renderer(*window);
        ASSERT_TRUE(renderer.WarmUp(&error)) << error;

        test::DisplayOptions o;
        o.overAirfield = true;
        o.control = shot.control;
        o.plane = shot.plane;
        o.width = shot.width;
        o.height = shot.height;
        test::DisplayRig rig(o);
        ASSERT_NE(rig.display, nullptr);
        ui::UiOverlay overlay(rig.world);
        renderer.AddOverlay(&overlay);
        InGameInterface& d = *rig.display;

        // A mission to London, a landing aid chosen, the engine failing on one side.
        rig.status->SaveMission(true, "London", 4200, 344, 12, 80);
        const AirportSettings* london = rig.airports.Find("London");
        ASSERT_NE(london, nullptr);
        RadarManager& radar = *d.radarManager;
        radar.SetDestinationPosition(MapDistance::AirportMapPosition(*london));
        radar.SetPointPosition(MapDistance::AirportMapPosition(*london));
        rig.level->SetLandingTypeProperty(LandingType::Guided);
        rig.status->SetPlaneDamage(1);
        d.SetEngineToBreak();
        d.UpdateInput(shot.scheme);
        if (AccelerationScript* lever = d.Throttle()) {
            lever->Initialize(0.55f);
            lever->SetInput(0.55f);
        }
        InGameInterface::TriggerShowTextEvent("<color=#FFCE45>+ 300 XP</color>  GOOD LANDING", 1000,
                                              SoundNames::WarningNormal, 4);
        for (int i = 0; i < 40; ++i) {
            d.UpdateInterface(0.55f, 246, -9, 412, 140, false, true, true, true, DrivingPhase::Landing, false,
                              false);
            d.UpdateDisplay(246, 140, -3, 92, 8);
            radar.UpdateRadar();
            test::RunWeather(rig.world, rig.flight, 1, 1.0 / 60);
        }
        renderer.Render(rig.world);
        EXPECT_NEAR(d.messageBox->transform.position().y, InGameInterface::kBoxShownY, 0.01);
        const std::string path = OutputPath(std::string("display-") + shot.name + ".png");
        ASSERT_TRUE(renderer.CaptureToFile(path));
        std::printf("%s: %d draw calls\n", shot.name, renderer.stats().drawCalls);

        // The same frame without the display: it covers only a small part of the picture.
        d.object().SetActive(false);
        renderer.Render(rig.world);
        const std::string bare = OutputPath(std::string("display-") + shot.name + "-bare.png");
        ASSERT_TRUE(renderer.CaptureToFile(bare));
        std::printf("%s without the display: %d draw calls\n", shot.name, renderer.stats().drawCalls);
        renderer.RemoveOverlay(&overlay);
        const double covered = Changed(Image::Load(path), Image::Load(bare));
        std::printf("%s: %.0f %% of the picture covered\n", shot.name, covered * 100);
        EXPECT_LT(covered, 0.4);
        EXPECT_GT(covered, 0.05);
    }
}

} // namespace
} // namespace vt
