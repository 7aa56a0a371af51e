// The garage set with the smallest and the largest aircraft on its stand, from the default view
// and from each lettering view: pictures for a person to judge (in VANTOR_TEST_OUTPUT when set),
// and checks that the aircraft fills the middle of the picture.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/aircraft/AircraftGraphics.h"
#include "content/garage/GarageParts.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/screens/GarageProperties.h"

namespace vt {
namespace {

constexpr int kWidth = 640, kHeight = 360;

std::string OutputPath(const std::string& file)
{
    // The folder is not created here, so a folder named by the variable has to exist before the
    // run.
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

/// How much of the picture's middle third differs from the hall's far wall colour.
double MiddleCoverage(const Image& img)
{
    uint8_t corner[4];
    // One pixel near the top centre stands for the background, so anything drawn there skews the
    // whole measure. It is read before the sampling, which is why callers rule out an empty image
    // first.
    img.GetPixel(img.width / 2, 4, corner);
    int differ = 0, n = 0;
    for (int y = img.height / 3; y < 2 * img.height / 3; y += 3)
        for (int x = img.width / 3; x < 2 * img.width / 3; x += 3) {
            uint8_t p[4];
            img.GetPixel(x, y, p);
            int d = std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]);
            // The three colour differences are summed and alpha is ignored: differences of 15, 10
            // and 20 give 45 and count, while exactly 40 does not.
            differ += d > 40;
            ++n;
        }
    return n ? double(differ) / n : 0;
}

// Each test gets its own window, world and renderer, with the garage set already placed but still
// hidden. A test puts an aircraft on the stand, shows the garage, then calls Shoot and measures
// the returned image.
class GaragePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.vsync = false;
        std::string error;
        window = Window::Open(o, error);
        // Skipping here also skips the test body, but TearDown still runs, with renderer and world
        // null.
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context";
        world = std::make_unique<World>();
        content::RegisterAircraftGraphics();
        content::RegisterGarageSet();
        renderer = std::make_unique<Renderer>(*window);
        std::string errors;
        ASSERT_TRUE(renderer->WarmUp(&errors)) << errors;
        Object* set = Resources::Instantiate("Garage/QX_Garage", Vec3(0, -1000, 0), Q::Identity());
        ASSERT_NE(set, nullptr);
        garage = set->GetComponent<GarageProperties>();
        ASSERT_NE(garage, nullptr);
        EXPECT_FALSE(garage->Shown()) << "the set waits hidden";
    }
    void TearDown() override
    {
        // The renderer and world go before the resources are cleared, while the window stays open
        // until the fixture itself is destroyed. From here on garage must not be used.
        renderer.reset();
        world.reset();
        Resources::Clear();
    }
    Image Shoot(const std::string& name, double seconds = 2)
    {
        // The default 2 seconds make 120 fixed steps, and only the state after the last one is
        // drawn.
        for (int i = 0; i < int(seconds * 60); ++i)
            world->Frame(1.0 / 60);
        renderer->Render(*world);
        std::string path = OutputPath("garage-" + name + ".png");
        EXPECT_TRUE(renderer->CaptureToFile(path));
        return Image::Load(path);
    }

    // Declared first so that it is destroyed last, after the renderer built on it.
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    GarageProperties* garage = nullptr;
};

TEST_F(GaragePictures, TheSmallestAndTheLargestAircraftFillTheView)
{
    for (PlaneName plane : {PlaneName::Ev55, PlaneName::AirbusA380, PlaneName::SupermarineSpitfire}) {
        SCOPED_TRACE(ToString(plane));
        PlaneVisuals* shown = garage->InstantiatePlane(plane);
        ASSERT_NE(shown, nullptr);
        garage->ShowGarage(true);
        Image img = Shoot(ToString(plane));
        ASSERT_FALSE(img.empty());
        EXPECT_GT(MiddleCoverage(img), 0.3) << "the aircraft stands in the middle of the view";
        // The loop never removes the previous aircraft, so from the second pass this checks that
        // InstantiatePlane replaced it.
        EXPECT_EQ(garage->planeHolder->transform.childCount(), 1) << "one aircraft on the stand";
    }
}

TEST_F(GaragePictures, EachLetteringViewLooksAtItsLettering)
{
    garage->InstantiatePlane(PlaneName::Boeing747);
    garage->ShowGarage(true);
    // This image is not measured, but the call still advances the world before the first camera
    // move.
    Shoot("747-default");
    const GarageCameraPosition views[] = {GarageCameraPosition::RightWing, GarageCameraPosition::LeftWing,
                                          GarageCameraPosition::Body, GarageCameraPosition::Tail};
    for (GarageCameraPosition view : views) {
        SCOPED_TRACE(ToString(view));
        garage->MoveCameraInPosition(view);
        Image img = Shoot("747-" + ToString(view));
        ASSERT_FALSE(img.empty());
        EXPECT_GT(MiddleCoverage(img), 0.3);
    }
}

} // namespace
} // namespace vt
