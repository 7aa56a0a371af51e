// Pictures of the aids in a career flight: the ring trail ahead on an approach, an autoland seen
// from its own camera, an ambient airliner past the apron and the service points' lights. They
// land in VANTOR_TEST_OUTPUT when it is set, else in the test's temporary folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/cameras/CameraManager.h"
#include "game/missions/LandingHelp.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

std::string OutputPath(const std::string& file)
{
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

/// Pixels of the rings' warm orange: red well above blue.
int WarmPixels(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t p[4];
            img.GetPixel(x, y, p);
            n += p[0] > 200 && p[1] > 90 && p[2] < 110 && p[0] - p[2] > 120;
        }
    return n;
}

class AidsPictures : public CareerWorld {
protected:
    void SetUp() override
    {
        CareerWorld::SetUp();
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.vsync = false;
        std::string error;
        window = Window::Open(o, error);
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context";
        renderer = std::make_unique<Renderer>(*window);
        std::string errors;
        ASSERT_TRUE(renderer->WarmUp(&errors)) << errors;
    }
    void TearDown() override
    {
        renderer.reset();
        CareerWorld::TearDown();
    }
    Image Shoot(const std::string& name)
    {
        renderer->Render(*world);
        const std::string path = OutputPath("aids-" + name + ".png");
        EXPECT_TRUE(renderer->CaptureToFile(path));
        return Image::Load(path);
    }
    /// Hands the picture to another camera, or back to the aircraft's first.
    void FlightCameras(bool on) const
    {
        if (CameraManager* cameras = level->GetCameraManager()) {
            if (on)
                cameras->SwitchCamera(0);
            else
                cameras->DisableAll();
        }
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(AidsPictures, RingsAutolandAmbientAirlinerAndServicePoints)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    gm->Settings();
    Fly(1);

    // The service points from the start position: the mission point glows blue.
    Shoot("service-points");

    // On a long final, 2500 units out and 160 up, with the rings ahead.
    auto* help = level->object().AddComponent<LandingHelp>();
    Object* loading = Marker("LoadingPosition");
    Object* last = Marker("LastCircle");
    const Vec3 threshold = loading->transform.position();
    const Vec3 runway = V3::Normalize((last->transform.position() - threshold) * Vec3(1, 0, 1));
    const Vec3 at = threshold - runway * 2500.0 + Vec3(0, 160, 0);
    Teleport(at);
    level->GetPlaneEngine()->transform().SetRotation(Q::LookRotation(runway));
    level->GamePause();
    help->Activate(*level->GetAsyncLoadManager()->GetTileHolder(), loading->transform, last->transform,
                   level->GetPlaneEngine()->transform());
    // Seen from just behind and above the aircraft, towards the runway.
    FlightCameras(false);
    Object* eye = world->CreateObject("RingView");
    auto* lens = eye->AddComponent<Camera>();
    lens->nearClipPlane = 0.05f;
    lens->farClipPlane = 40000;
    lens->fieldOfView = 50;
    eye->transform.SetPosition(at - runway * 40.0 + Vec3(0, 9, 0));
    eye->transform.LookAt(threshold);
    Fly(0.1);
    const Image rings = Shoot("rings");
    EXPECT_GT(WarmPixels(rings), 200) << "the rings show";
    help->Deactivate();
    world->Destroy(eye);
    FlightCameras(true);
    level->GameResume();

    // Autoland, 15 s in, from the holder's camera.
    Teleport(Marker("StartPosition")->transform.position());
    Fly(0.5);
    status->Checkpoint().destinationAirport = "London";
    auto* holder = Marker("PlaneHolder")->GetComponent<AutolandingHolder>();
    level->GamePause();
    FlightCameras(false);
    holder->transform().SetParent(nullptr, true);
    holder->EnableAutolandingObject(true);
    Fly(15);
    Shoot("autoland-approach");
    Fly(12);
    Shoot("autoland-rollout");
    for (double t = 0; holder->Landing() && t < 20; t += 0.1)
        Fly(0.1);
    FlightCameras(true);

    // An ambient airliner seen from beside the runway.
    Object* paths = Marker("RandomPlaneLandingTakeOff");
    auto* planes = paths->GetComponent<RandomPlaneAnimations>();
    planes->PlayAnimation();
    FlightCameras(false);
    Object* apron = world->CreateObject("ApronView");
    auto* view = apron->AddComponent<Camera>();
    view->nearClipPlane = 0.05f;
    view->farClipPlane = 40000;
    view->fieldOfView = 45;
    for (double t : {4.0, 5.0}) {
        Fly(t);
        const Transform& m = paths->transform;
        apron->transform.SetPosition(m.position() + m.rotation() * Vec3(28, 3, -60));
        Object* shown = planes->Shown().front();
        apron->transform.LookAt(shown->transform.position());
        Shoot("ambient-" + std::to_string(int(t)));
    }
}

} // namespace
} // namespace vt::test
