// The renderer's figures: the time of one full-screen textured pass on this machine (the
// floor every frame pays), and the demo airfield's frame as a multiple of it.
#include <chrono>
#include <cstdio>

#include "Bench.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmFrames = 5;
constexpr int kFloorFrames = 60;
constexpr int kSceneFrames = 40;
constexpr int kTextureSize = 512;

double MillisecondsOf(const std::function<void()>& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Renders kWarmFrames pictures untimed, so first-use work stays out of the figures, then times
// each picture up to the end of Finish. With advance set the world moves a sixtieth of a second
// before each one, outside the timed part.
double MedianFrame(World& world, Renderer& renderer, int frames, bool advance)
{
    for (int i = 0; i < kWarmFrames; ++i) {
        renderer.Render(world);
        renderer.Finish();
    }
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        if (advance)
            world.Frame(1.0 / 60.0);
        times.push_back(MillisecondsOf([&] {
            renderer.Render(world);
            renderer.Finish();
        }));
    }
    return Median(times);
}

} // namespace

/// A camera cleared to a colour, looking at one quad that covers the screen with a mipmapped,
/// repeating texture.
FloorScene::FloorScene() : world(std::make_unique<World>())
{
    // The quad is left bare here, and Measure finds it by its name, so the two names must agree.
    Object* camObj = world->CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    world->CreateObject("Quad");
}

FloorScene::~FloorScene() = default;

double FloorScene::Measure(Renderer& renderer, int frames)
{
    // The quad's look is made on the first measure, once the renderer has its shaders.
    Object* quad = world->Find("Quad");
    // A quad that already has its MeshRenderer is left as it is, so later measures reuse the
    // texture and mesh.
    if (quad && !quad->GetComponent<MeshRenderer>()) {
        std::vector<uint8_t> px(size_t(kTextureSize) * kTextureSize * 4);
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x) {
                // Four bytes a pixel: red rises with x (256 gives 127), green with y, and blue
                // alternates between 0 and 255 in squares of 16 pixels.
                uint8_t* p = &px[size_t(y * kTextureSize + x) * 4];
                p[0] = uint8_t(x * 255 / kTextureSize);
                p[1] = uint8_t(y * 255 / kTextureSize);
                p[2] = uint8_t(((x / 16 + y / 16) & 1) * 255);
                p[3] = 255;
            }
        auto mat = Material::Create("Unlit");
        mat->SetMainTexture(Texture::Create(kTextureSize, kTextureSize, TextureFormat::RGBA8, px.data(),
                                            TextureFilter::Mipmapped, TextureWrap::Repeat));
        MeshBuilder b;
        b.SetPose({0, 0, 1}, {-90, 0, 0});
        b.Plane({4, 4}, 1, 1, 1.5f);
        quad->AddComponent<MeshRenderer>(b.Build(), mat);
    }
    return MedianFrame(*world, renderer, frames, false);
}

// Builds a scene for this one measurement and drops it on return.
double FrameFloorMs(Renderer& renderer)
{
    FloorScene floor;
    return floor.Measure(renderer, kFloorFrames);
}

namespace {

// The window is declared before the renderer made from it, so it is destroyed after it. If either
// the window or WarmUp fails, the case returns 1 with no figure reported.
int RunRender()
{
    auto window = OpenWindow("render", kWidth, kHeight);
    if (!window)
        return 1;
    Renderer renderer(*window);
    if (!renderer.WarmUp())
        return 1;
    double floor = FrameFloorMs(renderer);
    Report("frame_floor_ms", floor, "ms");

    World world;
    RenderDemo::Build(world);
    // The demo world moves between pictures, unlike the floor's still scene.
    double scene = MedianFrame(world, renderer, kSceneFrames, true);
    Report("render_scene_ms", scene, "ms");
    // A scene of 9 ms over a floor of 2 ms gives 4.5; a floor of 0 reports 0 and avoids the
    // division.
    Report("render_scene_ratio", floor > 0 ? scene / floor : 0, "x");
    // The counts are read after the timed frames, with no rendering in between, so they belong to
    // the demo scene and not to the floor.
    Report("render_scene_draw_calls", renderer.stats().drawCalls, "calls");
    Report("render_scene_triangles", renderer.stats().triangles, "triangles");
    return 0;
}

Register render("render", RunRender);

} // namespace
} // namespace vt::bench
