#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/GLDraw2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {
namespace {

std::shared_ptr<Mesh> Quad(float size)
{
    auto m = std::make_shared<Mesh>("quad");
    float s = size / 2;
    // Faces -z (towards a camera at the origin looking along +z), clockwise seen from there.
    m->vertices.resize(4);
    m->vertices[0].position = {-s, -s, 0};
    m->vertices[1].position = {-s, s, 0};
    m->vertices[2].position = {s, s, 0};
    m->vertices[3].position = {s, -s, 0};
    for (auto& v : m->vertices)
        v.normal = {0, 0, -1};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->MarkChanged();
    return m;
}

struct ColourOverlay : OverlayPass {
    void DrawOverlay(Draw2D& d) override
    {
        Vertex2D c[4] = {{0, 0, 0, 0, 0, 255, 0, 255},
                         {20, 0, 0, 0, 0, 255, 0, 255},
                         {20, 20, 0, 0, 0, 255, 0, 255},
                         {0, 20, 0, 0, 0, 255, 0, 255}};
        d.Quad(nullptr, Draw2DMode::Rgba, c, ClipRect{0, 0, 10, 10});
    }
};

TEST(Renderer, DrawsCamerasThenOverlaysAndCapturesThem)
{
    VT_OPEN_WINDOW_OR_SKIP(window, 64, 48);
    World world;
    Renderer renderer(*window);
    std::string errors;
    ASSERT_TRUE(renderer.WarmUp(&errors)) << errors;

    Object* camObj = world.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1, 1);

    Object* quad = world.CreateObject("Quad");
    quad->transform.SetPosition({0, 0, 10});
    auto unlit = Material::Create("Unlit");
    unlit->SetColor(Color(1, 0, 0, 1));
    quad->AddComponent<MeshRenderer>(Quad(2), unlit);

    ColourOverlay overlay;
    renderer.AddOverlay(&overlay);
    renderer.Render(world);
    Image img;
    ASSERT_TRUE(renderer.Capture(img));
    int p[4];
    test::Pixel(img, 32, 24, p); // the quad in the middle
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[2], 50);
    test::Pixel(img, 60, 4, p); // background at a corner
    EXPECT_GT(p[2], 200);
    EXPECT_LT(p[0], 50);
    test::Pixel(img, 3, 3, p); // the overlay, clipped to 10 x 10 pixels
    EXPECT_GT(p[1], 200);
    test::Pixel(img, 15, 15, p);
    EXPECT_LT(p[1], 50);
    EXPECT_EQ(Shader::LateCompiles(), 0);
}

} // namespace
} // namespace vt
