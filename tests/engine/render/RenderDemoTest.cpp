#include "engine/render/RenderDemo.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

namespace vt {
namespace {

// The demo picture goes to VANTOR_TEST_OUTPUT when set, else to the test's temporary folder.
std::string OutputPath(const std::string& file)
{
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

TEST(RenderDemo, DrawsTheOutdoorSceneToAPicture)
{
    VT_OPEN_WINDOW_OR_SKIP(window, 1280, 720);
    World world;
    Camera* cam = RenderDemo::Build(world);
    ASSERT_NE(cam, nullptr);
    Renderer renderer(*window);
    std::string errors;
    ASSERT_TRUE(renderer.WarmUp(&errors)) << errors;
    renderer.Render(world);
    std::string path = OutputPath("render-demo.png");
    ASSERT_TRUE(renderer.CaptureToFile(path));
    Image img = Image::Load(path);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    int top[4], bottom[4];
    test::Pixel(img, 640, 10, top);     // sky: blue over red
    test::Pixel(img, 640, 710, bottom); // near ground: not sky-blue, something lit
    EXPECT_GT(top[2], top[0] + 30);
    EXPECT_GT(bottom[1], 40);
    EXPECT_LT(bottom[2], bottom[1] + 10);
    EXPECT_EQ(Shader::LateCompiles(), 0);
    EXPECT_GT(renderer.stats().drawCalls, 5);
}

} // namespace
} // namespace vt
