/*
 * Draws small scenes into an offscreen window and checks the colour of chosen pixels and the
 * renderer's counts. The fixture opens the window, then makes a world, a renderer with its shaders
 * warmed up, and one camera; a test adds squares or other components, calls Draw and looks at the
 * image. Counts in stats() belong to the latest Draw, so they are read right after it. Without a
 * usable graphics context the fixture's tests are skipped. The two Window tests at the end stand
 * apart from the fixture and try to open a window in a child process.
 */
#include "engine/render/Renderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {
namespace {

// The pixel positions in the tests are worked out for this size, with (32, 24) as the middle;
// changing it means reworking them.
constexpr int kW = 64, kH = 48;
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

/// A camera at the origin looking along +z, cleared to black, and quads of plain colour.
struct RenderFixture : ::testing::Test {
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;

    void SetUp() override
    {
        std::string error;
        window = test::OpenOffscreen(kW, kH, error);
        // Skipping here also keeps the test body from running, so no test meets the null pointers
        // left behind. TearDown still runs, and resetting an empty pointer does nothing.
        if (!window)
            GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
        world = std::make_unique<World>();
        renderer = std::make_unique<Renderer>(*window);
        std::string errors;
        // This must pass before the camera is made: on failure SetUp returns here and the body is
        // not run.
        ASSERT_TRUE(renderer->WarmUp(&errors)) << errors;
        camera = MakeCamera(0, CameraClearFlags::SolidColor, kBlack);
    }
    void TearDown() override
    {
        // The renderer was built on the window, so it goes first and the window last.
        renderer.reset();
        world.reset();
        window.reset();
    }
    // Cameras draw from low depth to high, so one with a higher depth draws over those before it.
    Camera* MakeCamera(float depth, CameraClearFlags clear, Color background)
    {
        auto* c = world->CreateObject("Camera")->AddComponent<Camera>();
        c->depth = depth;
        c->clearFlags = clear;
        c->backgroundColor = background;
        return c;
    }
    /// A square facing the camera, `size` units wide, centred at `pos`.
    MeshRenderer* Square(Vec3 pos, float size, Color color, int layer = 0, const char* shader = "Unlit")
    {
        MeshBuilder b;
        b.SetPose({0, 0, 0}, {-90, 0, 0}); // the plane's up turns to face -z, towards the camera
        b.Plane({size, size});
        auto m = Material::Create(shader);
        m->SetColor(color);
        Object* o = world->CreateObject("Square");
        o->transform.SetPosition(pos);
        o->SetLayer(layer);
        return o->AddComponent<MeshRenderer>(b.Build(), m);
    }
    // Renders one frame and reads it back. The check is an EXPECT because a failing ASSERT returns
    // without a value, which a function returning an Image does not allow.
    Image Draw()
    {
        renderer->Render(*world);
        Image img;
        EXPECT_TRUE(renderer->Capture(img));
        return img;
    }
    // Alpha is set to 1 whatever was captured, since the tests compare only red, green and blue.
    static Color At(const Image& img, int x, int y)
    {
        uint8_t p[4];
        img.GetPixel(x, y, p);
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    // A tolerance of 0.1 is about 25 of 255 levels: wide enough for rounding and blending, narrow
    // enough to keep the test colours apart.
    static void ExpectNear(const Color& got, const Color& want, const std::string& where)
    {
        EXPECT_NEAR(got.r, want.r, 0.1) << where;
        EXPECT_NEAR(got.g, want.g, 0.1) << where;
        EXPECT_NEAR(got.b, want.b, 0.1) << where;
    }
};

// Draws a green quad of 20 by 20 pixels in the top left corner but clips it to 10 by 10, so the
// two sizes show whether the clip is obeyed.
struct GreenCorner : OverlayPass {
    void DrawOverlay(Draw2D& d) override
    {
        // Each vertex gives its position in pixels, its texture coordinates, then red, green, blue
        // and alpha in bytes.
        Vertex2D c[4] = {{0, 0, 0, 0, 0, 255, 0, 255},
                         {20, 0, 0, 0, 0, 255, 0, 255},
                         {20, 20, 0, 0, 0, 255, 0, 255},
                         {0, 20, 0, 0, 0, 255, 0, 255}};
        d.Quad(nullptr, Draw2DMode::Rgba, c, ClipRect{0, 0, 10, 10});
    }
};

TEST_F(RenderFixture, CaptureShowsTheSceneThenTheClippedOverlay)
{
    Square({0, 0, 10}, 2, kRed);
    GreenCorner overlay;
    renderer->AddOverlay(&overlay);
    Image img = Draw();
    ASSERT_EQ(img.width, kW);
    ExpectNear(At(img, 32, 24), kRed, "square in the middle");
    ExpectNear(At(img, 60, 40), kBlack, "background");
    ExpectNear(At(img, 3, 3), kGreen, "overlay");
    // (15, 15) lies inside the 20-pixel quad and outside the 10-pixel clip, so it would be green
    // if the clip were ignored.
    ExpectNear(At(img, 15, 15), kBlack, "overlay clipped");
    renderer->RemoveOverlay(&overlay);
    ExpectNear(At(Draw(), 3, 3), kBlack, "overlay removed");
}

TEST_F(RenderFixture, AllShadersCompileAtWarmUpAndABrokenOneIsReported)
{
    // SetUp has already warmed the shaders up, so all of them must be compiled before the first
    // draw; LateCompiles then shows that the draw had none left to do.
    for (auto& s : Shader::All())
        EXPECT_TRUE(s->compiled()) << s->name();
    Draw();
    EXPECT_EQ(Shader::LateCompiles(), 0);

    // The vertex shader uses an undeclared name, so it cannot compile.
    Shader::Create("Test/Broken", "#version 300 es\nvoid main() { gl_Position = nope; }",
                   "#version 300 es\nvoid main() {}", {});
    std::string errors;
    EXPECT_FALSE(renderer->WarmUp(&errors));
    EXPECT_NE(errors.find("Test/Broken"), std::string::npos) << errors;
    // The list of shaders is shared by the whole program: left in, the broken one would make the
    // warm-up fail in SetUp of every later test.
    Shader::Remove("Test/Broken");
    EXPECT_TRUE(renderer->WarmUp(&errors)) << errors;
}

TEST_F(RenderFixture, LayersAndCullDistancesHideRenderers)
{
    constexpr int kLow = 12, kProps = 11;
    struct Case {
        const char* what;
        uint32_t mask;
        // Zero means that the layer has no distance of its own.
        float cullLow;
        float distance;
        bool visible;
    };
    const Case cases[] = {
        {"in the mask, no cull distance", 0xffffffffu, 0, 40, true},
        {"left out of the mask", ~(1u << kLow), 0, 40, false},
        {"inside the layer's distance", 0xffffffffu, 50, 40, true},
        {"beyond the layer's distance", 0xffffffffu, 30, 40, false},
    };
    MeshRenderer* sq = Square({0, 0, 40}, 20, kRed, kLow);
    MeshRenderer* prop = Square({10, 0, 40}, 4, kGreen, kProps); // another layer, always seen
    for (const Case& c : cases) {
        // Mask, distances and position are all set afresh in each pass, so no case inherits from
        // the one before.
        camera->cullingMask = c.mask;
        camera->layerCullDistances.fill(0);
        camera->layerCullDistances[kLow] = c.cullLow;
        sq->object().transform.SetPosition({0, 0, c.distance});
        Image img = Draw();
        ExpectNear(At(img, 32, 24), c.visible ? kRed : kBlack, c.what);
    }
    (void)prop;
    // The last case left the red square culled, at 40 with a limit of 30. A limit of 1 now hides
    // the green one as well, so nothing remains to draw.
    camera->layerCullDistances[kProps] = 1;
    Draw();
    EXPECT_EQ(renderer->stats().renderersDrawn, 0);
}

TEST_F(RenderFixture, FrustumCullingSkipsWhatIsBehindOrAside)
{
    Square({0, 0, 10}, 2, kRed);
    Square({0, 0, -10}, 2, kGreen);  // behind
    Square({500, 0, 10}, 2, kGreen); // far to the right
    Square({0, 0, 2000}, 2, kGreen); // beyond the far plane
    Draw();
    // Of four squares one is drawn and three are culled, and culled ones must cost no draw call.
    EXPECT_EQ(renderer->stats().renderersDrawn, 1);
    EXPECT_EQ(renderer->stats().renderersCulled, 3);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndShareAPictureInTwoDepthRanges)
{
    // The horizon camera sees a far red wall; the cockpit camera, drawn after it with only
    // its depth cleared, sees a near green panel over the left half.
    constexpr int kCockpit = 8;
    // The two masks are exact opposites, so each square is seen by one camera only.
    camera->cullingMask = ~(1u << kCockpit);
    camera->nearClipPlane = 5;
    camera->farClipPlane = 5000;
    Square({0, 0, 3000}, 8000, kRed);
    Camera* cockpit = MakeCamera(1, CameraClearFlags::DepthOnly, kBlack);
    cockpit->cullingMask = 1u << kCockpit;
    // The ranges meet at 5. A single range from 0.01 to 5000 would be 500000 to 1 and leave the
    // depth buffer very little precision far away.
    cockpit->nearClipPlane = 0.01f;
    cockpit->farClipPlane = 5;
    // One unit wide and centred at -0.5, the panel spans x from -1 to 0 and so stops at the middle
    // of the picture.
    Square({-0.5, 0, 0.5}, 1, kGreen, kCockpit);
    Image img = Draw();
    ExpectNear(At(img, 8, 24), kGreen, "cockpit panel");
    ExpectNear(At(img, 56, 24), kRed, "horizon beyond");
    EXPECT_EQ(renderer->stats().cameras, 2);

    // Swapping the depths puts the horizon's clear over the cockpit.
    cockpit->depth = -1;
    camera->clearFlags = CameraClearFlags::SolidColor;
    ExpectNear(At(Draw(), 8, 24), kRed, "cockpit hidden by a later clear");
}

TEST_F(RenderFixture, FarFromTheOriginSmallThingsKeepTheirShape)
{
    // At 2e7 units a float steps by 2: drawn in world floats, a 0.3-unit square would vanish.
    const Vec3 far(2e7, 0, -2e7);
    camera->object().transform.SetPosition(far);
    camera->nearClipPlane = 0.05f;
    // The offset of 1 survives because positions are doubles. The camera's position has to be
    // taken away before anything is narrowed to float.
    Square(far + Vec3(0, 0, 1), 0.3f, kRed);
    Image img = Draw();
    ExpectNear(At(img, 32, 24), kRed, "square in the middle");
    // Black above the square shows that it kept its size and was not stretched over the view.
    ExpectNear(At(img, 32, 10), kBlack, "above it");
}

TEST_F(RenderFixture, SunlightAndFogShadeLitSurfaces)
{
    // A sun shining along -z lights the backs of squares that face the camera.
    Object* sunObj = world->CreateObject("Sun");
    // A light shines along its object's +z, so half a turn about y points it along -z.
    sunObj->transform.SetEulerAngles({0, 180, 0});
    auto* sun = sunObj->AddComponent<Light>();
    sun->color = Color::White();
    RenderSettings& rs = RenderSettings::Of(*world);
    rs.ambientLight = Color(0.1f, 0.1f, 0.1f, 1);
    MeshRenderer* near = Square({-2, 0, 10}, 3, Color::White(), 0, "Standard");
    // Without the highlight the brightness comes from ambient and direct light alone, which the
    // two limits below measure.
    near->material()->SetFloat("_Specular", 0);
    EXPECT_LT(At(Draw(), 24, 24).r, 0.15f) << "ambient only";
    sunObj->transform.SetEulerAngles({0, 0, 0}); // along +z: from behind the camera onto the faces
    EXPECT_GT(At(Draw(), 24, 24).r, 0.9f) << "in full sun";

    struct Case {
        FogMode mode;
        float start, end, density;
    };
    // The wall stands at 1000, so the far plane has to lie beyond it or the wall would be culled.
    camera->farClipPlane = 5000;
    Square({0, 0, 1000}, 2000, kRed, 0, "Unlit");
    // By the usual fog formulas the wall is wholly hidden: it is past the linear end of 500, and
    // e^-20 and e^-100 are practically zero. The square at distance 10 keeps about 98%, 82% and
    // 99% of its colour.
    for (const Case& c : {Case{FogMode::Linear, 0, 500, 0}, Case{FogMode::Exponential, 0, 0, 0.02f},
                          Case{FogMode::ExponentialSquared, 0, 0, 0.01f}}) {
        rs.fog = true;
        rs.fogMode = c.mode;
        rs.fogColor = kBlue;
        rs.fogStartDistance = c.start;
        rs.fogEndDistance = c.end;
        rs.fogDensity = c.density;
        Image img = Draw();
        ExpectNear(At(img, 56, 40), kBlue, "far wall in the fog");
        // The square is white and the fog pure blue, so the red channel tells how much of the
        // square's own colour is left.
        EXPECT_GT(At(img, 24, 24).r, 0.5f) << "near square keeps its colour";
    }
}

TEST_F(RenderFixture, ViewportRectsSplitTheScreen)
{
    camera->backgroundColor = kRed;
    Camera* right = MakeCamera(1, CameraClearFlags::SolidColor, kBlue);
    // The rectangle is x, y, width and height as fractions of the window. This camera draws
    // second, so its clear has to stay inside its rectangle or the left half would turn blue too.
    right->rect = {0.5f, 0, 0.5f, 1};
    Image img = Draw();
    ExpectNear(At(img, 10, 24), kRed, "left half");
    ExpectNear(At(img, 54, 24), kBlue, "right half");
}

TEST_F(RenderFixture, ALensShiftMovesThePictureNotTheCamera)
{
    // A square straight ahead, at two depths: both move by the same part of the view.
    Square({0, 0, 10}, 2, kRed);
    // The shift is a fraction of the view: 0.5 - 0.25 = 0.25 of the width, which is column 16 of
    // 64.
    camera->lensShift = {-0.25f, 0};
    Image img = Draw();
    ExpectNear(At(img, kW / 4, kH / 2), kRed, "a quarter of the width to the left");
    ExpectNear(At(img, kW / 2 + 4, kH / 2), kBlack, "the middle is clear");
    // Moving the camera sideways would shift a near point more than a far one; a lens shift moves
    // both to the same 0.25.
    for (double depth : {5.0, 400.0}) {
        Vec3 v = camera->WorldToViewportPoint({0, 0, depth}, float(kW) / kH);
        EXPECT_NEAR(v.x, 0.25, 1e-4) << depth;
        EXPECT_NEAR(v.y, 0.5, 1e-4) << depth;
    }
    Square({500, 0, 10}, 2, kGreen); // far to the right stays culled
    Draw();
    // Culling has to use the shifted view: the red square is still drawn and only the green one is
    // dropped.
    EXPECT_EQ(renderer->stats().renderersCulled, 1);
}

TEST_F(RenderFixture, LevelsOfDetailFollowTheDistance)
{
    Object* group = world->CreateObject("Tree");
    MeshRenderer* nearR = Square({0, 0, 0}, 4, kRed);
    MeshRenderer* farR = Square({0, 0, 0}, 4, kGreen);
    // Both squares sit at the group's origin, so moving the group moves them together and only the
    // level decides which one shows.
    nearR->object().transform.SetParent(&group->transform, false);
    farR->object().transform.SetParent(&group->transform, false);
    auto* lod = group->AddComponent<LodGroup>();
    // Each level holds the distance at which it ends and its renderers: red up to 20, green up to
    // 100, nothing beyond.
    lod->levels = {{20, {nearR}}, {100, {farR}}};
    struct Case {
        double distance;
        Color seen;
    };
    for (const Case& c : {Case{10, kRed}, Case{50, kGreen}, Case{200, kBlack}}) {
        group->transform.SetPosition({0, 0, c.distance});
        ExpectNear(At(Draw(), 32, 24), c.seen, "at " + std::to_string(c.distance));
    }
    EXPECT_EQ(lod->LevelFor(19.9), 0);
    // The limit itself belongs to the next level: 19.9 gives level 0 and 20 gives level 1.
    EXPECT_EQ(lod->LevelFor(20), 1);
    lod->bias = 2;
    // A bias of 2 makes the levels reach twice as far, to 40 and 200, so 150 falls in level 1
    // instead of beyond the last.
    EXPECT_EQ(lod->LevelFor(150), 1);
}

TEST_F(RenderFixture, StaticBatchingMergesBySharedMaterialWithTheSamePicture)
{
    Object* root = world->CreateObject("Buildings");
    auto mat = Material::Create("Unlit");
    mat->SetColor(kRed);
    MeshBuilder b;
    b.Box({1, 1, 1});
    auto box = b.Build();
    for (int i = -1; i <= 1; ++i) {
        Object* o = world->CreateObject("Box", &root->transform);
        // The boxes are 1 wide and 3 apart, so they do not overlap; they share one mesh and one
        // material.
        o->transform.SetLocalPosition({i * 3.0, 0, 10});
        o->AddComponent<MeshRenderer>(box, mat);
    }
    Image before = Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_EQ(StaticBatching::Combine(*root), 1);
    Image after = Draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // The pictures must match byte for byte: merging may change the number of draws but must not
    // move or recolour a single pixel.
    EXPECT_EQ(before.pixels, after.pixels);
}

TEST_F(RenderFixture, ResolutionScaleKeepsThePictureAndASharpOverlay)
{
    Square({0, 0, 10}, 2, kRed);
    GreenCorner overlay;
    renderer->AddOverlay(&overlay);
    renderer->SetResolutionScale(0.5f);
    Image img = Draw();
    EXPECT_EQ(img.width, kW);
    ExpectNear(At(img, 32, 24), kRed, "square, drawn small and stretched");
    // (9, 9) is the last pixel inside the clip and (10, 10) the first outside. Drawn at half size
    // and stretched, the overlay would lose this sharp edge.
    ExpectNear(At(img, 9, 9), kGreen, "overlay edge at full resolution");
    ExpectNear(At(img, 10, 10), kBlack, "just outside the overlay's clip");
    renderer->SetResolutionScale(0.01f);
    // A scale below the lowest allowed is raised to 0.25 and not refused.
    EXPECT_FLOAT_EQ(renderer->resolutionScale(), 0.25f);
}

TEST_F(RenderFixture, AMirrorFloorShowsWhatStandsOnIt)
{
    // Camera one unit above a floor, looking level; a red wall stands on the floor ten ahead.
    camera->object().transform.SetPosition({0, 1, 0});
    camera->backgroundColor = kBlue;
    MeshBuilder fb;
    fb.Plane({400, 400});
    auto floorMat = Material::Create("Reflective");
    // The floor itself is black and has no highlight, so any red or blue seen in it must come from
    // the reflection.
    floorMat->SetColor(kBlack);
    floorMat->SetFloat("_Reflection", 1);
    floorMat->SetFloat("_Specular", 0);
    Object* floor = world->CreateObject("Floor");
    floor->AddComponent<MeshRenderer>(fb.Build(), floorMat);
    // Four high and centred at y = 2, the wall reaches from 0 to 4 and so stands exactly on the
    // floor.
    Square({0, 2, 10}, 4, kRed);
    // Row 32 looks down at 11 degrees: the floor 5 ahead, where the wall's image is.
    EXPECT_LT(At(Draw(), 32, 32).r, 0.1f) << "no mirror yet";
    // The material alone shows no mirror image; adding this component to the floor's object is
    // what brings it in.
    floor->AddComponent<PlanarReflection>();
    Color seen = At(Draw(), 32, 32);
    EXPECT_GT(seen.r, 0.6f);
    EXPECT_LT(seen.b, 0.3f);
    // Near the bottom left corner the mirrored view passes the wall and meets only the camera's
    // blue background.
    Color side = At(Draw(), 4, 44);
    EXPECT_GT(side.b, 0.6f) << "the sky in the floor beside the wall's image";
    EXPECT_LT(side.r, 0.2f);
}

TEST_F(RenderFixture, ParticlesAndLinesFaceTheCamera)
{
    Object* fire = world->CreateObject("Fire");
    fire->transform.SetPosition({-3, 0, 10});
    auto* ps = fire->AddComponent<ParticleSystem>();
    ps->material = Material::Create("Particles/Additive");
    // A plain white texture leaves the particle as a full square in its start colour, with no soft
    // edges to miss.
    ps->material->SetMainTexture(BuiltinTextures::White());
    ps->shape.enabled = false;
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->main.startSizeMin = ps->main.startSizeMax = 3;
    ps->main.startColor = kGreen;
    // With the steady rate off, the step below can add nothing to the one particle emitted by
    // hand.
    ps->emission.enabled = false;
    ps->Emit(1);
    ps->Simulate(0.01f);

    Object* wire = world->CreateObject("Wire");
    auto* line = wire->AddComponent<LineRenderer>();
    line->positions = {{2, -10, 10}, {2, 10, 10}};
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = kRed;
    // Turned away, the particle still faces the camera.
    fire->transform.SetEulerAngles({0, 90, 0});
    Image img = Draw();
    // At distance 10 one unit is about four pixels: the particle at x = -3 lies 12 columns left of
    // the middle, and the line at x = 2 lies 8 columns right.
    ExpectNear(At(img, 32 - 12, 24), kGreen, "particle");
    ExpectNear(At(img, 32 + 8, 10), kRed, "line");
    ExpectNear(At(img, 32, 24), kBlack, "between");
}

TEST_F(RenderFixture, TextInTheSceneFollowsItsAnchorColourAndWords)
{
    Object* sign = world->CreateObject("Sign");
    sign->transform.SetPosition({0, 0, 10});
    auto* text = sign->AddComponent<TextMesh>();
    text->characterSize = 4;
    text->SetColor(kRed);
    // Lit pixels' columns, and whether each lit pixel is the text's colour.
    auto columns = [&](int& lo, int& hi) {
        // The world runs a frame before each draw, so that its components can take up the new
        // words or anchor first.
        world->Frame(0.02);
        Image img = Draw();
        // These start values lie outside the picture on the wrong sides, so the first lit pixel
        // replaces both, and hi stays at -1 when nothing was drawn.
        lo = kW, hi = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Color c = At(img, x, y);
                // Background and the faintest edge pixels are passed over, as their colour says
                // nothing.
                if (c.r + c.g + c.b < 0.3f)
                    continue;
                EXPECT_LT(c.g + c.b, 0.2f) << "text is drawn in its colour at " << x << "," << y;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    };
    int lo = 0, hi = 0;
    columns(lo, hi);
    EXPECT_EQ(hi, -1) << "no words, nothing drawn";

    text->SetText("VANTOR");
    columns(lo, hi);
    ASSERT_GE(hi, 0);
    // With the default anchor the word has to reach more than 4 pixels to both sides of the middle
    // column, where its object stands.
    EXPECT_LT(lo, kW / 2 - 4);
    EXPECT_GT(hi, kW / 2 + 4);
    EXPECT_GT(text->width(), 8.0f);

    text->anchor = TextMeshAnchor::Left;
    columns(lo, hi);
    // One pixel of slack allows for the soft edge of a letter.
    EXPECT_GE(lo, kW / 2 - 1) << "a left-anchored line starts at its object";

    text->anchor = TextMeshAnchor::Right;
    columns(lo, hi);
    EXPECT_LE(hi, kW / 2 + 1) << "a right-anchored line ends at its object";

    // Seen from behind it still shows (signs are read from both sides).
    sign->transform.SetEulerAngles({0, 180, 0});
    columns(lo, hi);
    EXPECT_GE(hi, 0);
}

TEST_F(RenderFixture, TexturesMadeBeforeAContextUploadWhenDrawn)
{
    // Made while this fixture's window exists, but in a world drawn later: what matters is
    // that pixels made first reach the GPU on first use and that R8 coverage draws as alpha.
    std::vector<uint8_t> coverage = {0, 255, 0, 255};
    // Nearest filtering keeps the two columns hard: stretched over 64 pixels, the left half reads
    // 0 and the right half 255, with no ramp between.
    auto glyphs = Texture::Create(2, 2, TextureFormat::R8, coverage.data(), TextureFilter::Nearest);
    struct Glyph : OverlayPass {
        // Shares ownership, so the texture lives for as long as this pass may draw it.
        std::shared_ptr<Texture> tex;
        void DrawOverlay(Draw2D& d) override
        {
            // The quad covers the whole picture and the whole texture, so columns 10 and 54 fall
            // in the texture's left and right columns.
            Vertex2D c[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                             {64, 0, 1, 0, 255, 255, 255, 255},
                             {64, 48, 1, 1, 255, 255, 255, 255},
                             {0, 48, 0, 1, 255, 255, 255, 255}};
            d.Quad(tex.get(), Draw2DMode::Alpha, c, ClipRect{});
        }
    } glyph;
    glyph.tex = glyphs;
    renderer->AddOverlay(&glyph);
    Image img = Draw();
    ExpectNear(At(img, 10, 24), kBlack, "no coverage");
    ExpectNear(At(img, 54, 24), Color::White(), "full coverage");
}

// Runs in a fresh copy of the test program: the video system of this one may be up already.
TEST(Window, SaysWhatIsMissingWhenItCannotOpen)
{
    // The threadsafe style starts the test program again for the statement, so the changed
    // environment stays in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if no window came back and the message begins with "no display";
    // rfind with position 0 tests just the beginning. The message is printed because the last
    // argument is matched against the child's error output.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            std::string error;
            auto w = Window::Open(WindowOptions{}, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(!w && error.rfind("no display", 0) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no display");
}

// With no display named at all, SDL would fall back on its offscreen driver and the game would run
// unseen; the window says there is no display instead (a console with a graphics device of its own
// may still give a real one).
TEST(Window, SaysThereIsNoDisplayRatherThanOpeningAnUnseenOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two outcomes pass: a window whose driver is neither offscreen nor dummy, or no window and a
    // message that begins by naming DISPLAY. The exit code alone decides; the printed driver or
    // message is there to explain a failure.
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::string error;
            auto w = Window::Open(WindowOptions{}, error);
            const char* driver = w ? SDL_GetCurrentVideoDriver() : nullptr;
            bool seen = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
            std::fprintf(stderr, "%s\n", w ? driver : error.c_str());
            std::exit(seen || (!w && error.rfind("no display: neither DISPLAY", 0) == 0) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vt
