// Pictures of the weather by day, at dusk and at night over an airfield and over the Earth's
// terrain, and a storm from inside. They land in VANTOR_TEST_OUTPUT when it is set, else in the
// test's temporary folder; each is also checked for what a player would see.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "WeatherScene.h"
#include "content/weather/WeatherContent.h"
#include "content/weather/WeatherLook.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/missions/LevelManager.h"
#include "game/world/WeatherManager.h"

namespace vt {
namespace {

constexpr int kWidth = 640, kHeight = 360;

std::string OutputPath(const std::string& file)
{
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

struct Brightness {
    double sky = 0, ground = 0, all = 0;
};

Brightness Measure(const Image& img)
{
    Brightness b;
    auto mean = [&](int y0, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 0; x < img.width; x += 2) {
                uint8_t p[4];
                img.GetPixel(x, y, p);
                sum += 0.3 * p[0] + 0.55 * p[1] + 0.15 * p[2];
                ++n;
            }
        return n ? sum / n : 0;
    };
    b.sky = mean(0, img.height / 5);
    b.ground = mean(img.height * 4 / 5, img.height);
    b.all = mean(0, img.height);
    return b;
}

class WeatherPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = [] {
            WindowOptions o;
            o.width = kWidth;
            o.height = kHeight;
            o.offscreen = true;
            o.vsync = false;
            std::string error;
            return Window::Open(o, error);
        }();
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context";
        world = std::make_unique<World>();
        content::RegisterWeatherContent();
        renderer = std::make_unique<Renderer>(*window);
        std::string errors;
        ASSERT_TRUE(renderer->WarmUp(&errors)) << errors;
    }
    void TearDown() override
    {
        renderer.reset();
        world.reset();
        Resources::Clear();
    }

    /// Builds, settles and draws one picture; returns it.
    /// The aircraft may then move (flying into a storm) and the weather runs on there.
    Image Shoot(const std::string& name, test::Ground ground, double hour, Vec3 eye, Vec3 target,
                const WeatherProperties* start = nullptr, const Vec3* moveTo = nullptr)
    {
        world = std::make_unique<World>();
        test::WeatherScene scene = test::BuildWeatherScene(*world, ground, hour, eye, target, start);
        EXPECT_NE(scene.weather, nullptr);
        test::RunWeather(*world, scene, 40);
        if (moveTo) {
            scene.level->planeObject->transform.SetPosition(*moveTo);
            test::RunWeather(*world, scene, 40);
        }
        renderer->Render(*world);
        lastStats = renderer->stats();
        std::string path = OutputPath("weather-" + name + ".png");
        EXPECT_TRUE(renderer->CaptureToFile(path));
        lastWeather = scene.weather;
        return Image::Load(path);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    RenderStats lastStats;
    WeatherManager* lastWeather = nullptr;
};

struct View {
    const char* name;
    test::Ground ground;
    Vec3 eye, target;
};

// Where the camera stands for each kind of picture: on the apron, on a 3 degree final, and at
// cruise height over the Himalaya and over the coast of Rio de Janeiro.
const View kViews[] = {
    {"apron", test::Ground::Airfield, {-8, 1.8, 26}, {-120, 2, 12}},
    {"approach", test::Ground::Airfield, {-420, 14.5, 0}, {0, 0, 0}},
    {"mountains", test::Ground::Mountains, {0, 3300, -22000}, {0, 1800, 0}},
    {"coast", test::Ground::Coast, {0, 2600, -16000}, {0, 600, 4000}},
};

// Cloud puffs are drawn as octagons with their corners cut where the puff picture is clear: no
// texel that shows may lie beyond the cut, nor within a filtered texel of it.
TEST(WeatherLook, ThePuffPictureIsClearWhereItsCornersAreCut)
{
    auto puff = content::WeatherTextures::Puff();
    const int n = puff->width();
    ASSERT_EQ(puff->pixels().size(), size_t(n * n * 4));
    float farthest = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (puff->pixels()[size_t(y * n + x) * 4 + 3] > 0)
                farthest = std::max(farthest, std::abs((float(x) + 0.5f) / float(n) * 2 - 1) +
                                                  std::abs((float(y) + 0.5f) / float(n) * 2 - 1));
    EXPECT_GT(farthest, 1.2f) << "the puff fills its square beyond the inscribed circle";
    EXPECT_LT(farthest + 4.0f / float(n), content::kPuffCornerCut);
}

TEST_F(WeatherPictures, DayDuskAndNightEachHaveTheirOwnLook)
{
    const double day = 12, dusk = 20.1, night = 23.5;
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        WeatherProperties clouds;
        clouds.cloudPosition = Vector3(float(v.eye.x + 2500), 1900, float(v.eye.z + 9000));
        Brightness b[3];
        const double hours[] = {day, dusk, night};
        const char* names[] = {"day", "dusk", "night"};
        for (int i = 0; i < 3; ++i) {
            Image img =
                Shoot(std::string(v.name) + "-" + names[i], v.ground, hours[i], v.eye, v.target, &clouds);
            ASSERT_FALSE(img.empty());
            b[i] = Measure(img);
            EXPECT_LT(lastStats.drawCalls, 40) << names[i];
        }
        EXPECT_GT(b[0].sky, b[2].sky + 60) << "the night sky is dark";
        EXPECT_GT(b[0].all, b[1].all) << "dusk is dimmer than noon";
        EXPECT_GT(b[1].all, b[2].all) << "night is darker than dusk";
    }
    EXPECT_EQ(Shader::LateCompiles(), 0);
}

TEST_F(WeatherPictures, AStormFromInsideIsGreyAndWet)
{
    WeatherProperties storm;
    storm.weatherType = WeatherType::Rain;
    storm.weatherLevel = PrecipitationLevel::Heavy;
    storm.cloudPosition = Vector3(6500, 1700, 0); // the aircraft starts at the storm's edge...
    const Vec3 core(3500, 320, 0);                // ...and flies into its core
    Image inside = Shoot("storm", test::Ground::Airfield, 15, {0, 320, 0}, {400, 200, 60}, &storm, &core);
    ASSERT_FALSE(inside.empty());
    ASSERT_NE(lastWeather, nullptr);
    EXPECT_LT(lastWeather->StormDistance(), 0.3f);
    EXPECT_TRUE(lastWeather->IsRaining());
    Image clear = Shoot("storm-clear", test::Ground::Airfield, 15, core, core + Vec3(400, -120, 60));
    Brightness in = Measure(inside), out = Measure(clear);
    EXPECT_LT(in.sky, out.sky - 30) << "the storm darkens the sky";
}

} // namespace
} // namespace vt
