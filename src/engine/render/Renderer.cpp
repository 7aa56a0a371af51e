/*
 * Draws a whole picture: Render picks the target, has the scene drawer draw each active camera of
 * the world in rising depth, stretches a reduced picture to full size and then runs the overlays
 * on top. The setters only change fields of Impl, so a new size, scale or probe shows from the
 * next Render on. Capture reads back the default framebuffer, so it has to come after the Render
 * whose picture is wanted.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <GLES3/gl3.h>

#include "engine/host/Window.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GLDraw2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RendererInternal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
// Floor for SetResolutionScale: a picture 1280 pixels wide is never drawn narrower than 320.
constexpr float kMinResolutionScale = 0.25f;
} // namespace

struct Renderer::Impl {
    Window* window = nullptr;
    int w = 0, h = 0;
    float scale = 1;
    std::unique_ptr<GLDraw2D> draw2d;
    // Not owned: Render calls through these pointers, so a pass has to be removed before it is
    // destroyed.
    std::vector<OverlayPass*> overlays;
    RenderStats stats;
    // Holds the reduced picture; Render sizes it only when the scale is below 1, and it is kept
    // from frame to frame.
    RenderTarget scaled;
    SceneDrawer drawer;
};

Renderer::Renderer(Window& window) : impl(std::make_unique<Impl>())
{
    impl->window = &window;
    impl->w = window.width();
    impl->h = window.height();
    impl->draw2d = std::make_unique<GLDraw2D>();
}

Renderer::Renderer(int width, int height) : impl(std::make_unique<Impl>())
{
    impl->w = width;
    impl->h = height;
    impl->draw2d = std::make_unique<GLDraw2D>();
}

Renderer::~Renderer() = default;

bool Renderer::WarmUp(std::string* errors)
{
    if (!RenderContext::Current()) {
        if (errors)
            *errors = "no OpenGL ES 3 context";
        return false;
    }
    std::string e;
    bool ok = Shader::CompileAll(e);
    if (!ok)
        Log::Error("shaders failed to compile:\n{}", e);
    if (errors)
        *errors = e;
    BuiltinTextures::White()->glName();
    BuiltinTextures::SoftParticle()->glName();
    BuiltinTextures::Black()->glName();
    return ok;
}

void Renderer::AddOverlay(OverlayPass* pass)
{
    // Null and a pass already in the list are ignored, so adding a pass twice still draws it once.
    if (pass && std::find(impl->overlays.begin(), impl->overlays.end(), pass) == impl->overlays.end())
        impl->overlays.push_back(pass);
}

void Renderer::RemoveOverlay(OverlayPass* pass)
{
    impl->overlays.erase(std::remove(impl->overlays.begin(), impl->overlays.end(), pass),
                         impl->overlays.end());
}

void Renderer::SetResolutionScale(float s)
{
    impl->scale = std::clamp(s, kMinResolutionScale, 1.0f);
}

float Renderer::resolutionScale() const
{
    return impl->scale;
}

int Renderer::width() const
{
    return impl->w;
}

int Renderer::height() const
{
    return impl->h;
}

void Renderer::SetSize(int width, int height)
{
    impl->w = std::max(width, 1);
    impl->h = std::max(height, 1);
}

void Renderer::SetDrawProbe(DrawProbe* probe)
{
    impl->drawer.probe = probe;
}

const RenderStats& Renderer::stats() const
{
    return impl->stats;
}

Draw2D& Renderer::draw2D()
{
    return *impl->draw2d;
}

void Renderer::Render(World& world)
{
    if (!RenderContext::Current())
        return;
    // The window's size is read again for each picture, so a resize needs no call here. The
    // minimum of 1 keeps a window of no size from giving an empty target.
    if (impl->window) {
        impl->w = std::max(impl->window->width(), 1);
        impl->h = std::max(impl->window->height(), 1);
    }
    impl->stats = {};
    int w = impl->w, h = impl->h;
    // A scale within a thousandth of 1 counts as full size, which spares the extra target and the
    // stretch.
    bool scaled = impl->scale < 0.999f;
    int tw = w, th = h;
    if (scaled) {
        tw = std::max(1, int(std::lround(w * impl->scale)));
        th = std::max(1, int(std::lround(h * impl->scale)));
        impl->scaled.Ensure(tw, th, false);
        glBindFramebuffer(GL_FRAMEBUFFER, impl->scaled.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    std::vector<Camera*> cameras;
    for (Camera* c : RenderRegistry<Camera>::All())
        if (c->IsAlive() && &c->world() == &world && c->isActiveAndEnabled())
            cameras.push_back(c);
    // A higher depth is drawn later and so lands on top. Cameras of equal depth keep their
    // registry order, which can change when a camera is destroyed, because Remove moves the last
    // entry into the gap.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // The scissor test and the write masks limit glClear too, so what earlier drawing left set is
    // undone before anything is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing is otherwise the cameras' work; without one the picture would keep its old
    // contents.
    if (cameras.empty()) {
        glViewport(0, 0, tw, th);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    unsigned target = scaled ? impl->scaled.fbo : 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        impl->drawer.cameraIndex = int(i);
        impl->drawer.DrawCamera(world, *cameras[i], target, tw, th, impl->stats);
    }
    impl->stats.cameras = int(cameras.size());

    // The scissor test would clip the blit as well, and DrawView leaves it on with the last
    // camera's rectangle.
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->scaled.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, tw, th, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    glViewport(0, 0, w, h);
    if (!impl->overlays.empty() && !(impl->drawer.probe && impl->drawer.probe->Leaves("overlays", 5000))) {
        // A sorted copy: a pass may add or remove overlays while it draws without upsetting this
        // loop, and passes of equal order keep the order they were added in.
        std::vector<OverlayPass*> passes = impl->overlays;
        std::stable_sort(passes.begin(), passes.end(), [](OverlayPass* a, OverlayPass* b) {
            return a->OverlayOrder() < b->OverlayOrder();
        });
        DrawProbe* probe = impl->drawer.probe && impl->drawer.probe->timing ? impl->drawer.probe : nullptr;
        using Clock = std::chrono::steady_clock;
        // Empties the GPU's queue first, so the time measured holds the overlays alone and not the
        // scene before them.
        if (probe)
            glFinish();
        const auto t0 = Clock::now();
        impl->draw2d->Begin(w, h);
        for (OverlayPass* p : passes)
            World::Guard("DrawOverlay", [&] { p->DrawOverlay(*impl->draw2d); });
        impl->draw2d->End();
        if (probe) {
            glFinish();
            probe->Drew("overlays", 5000, -1,
                        std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), 0);
        }
        impl->stats.drawCalls += impl->draw2d->drawCalls();
    }
    glBindVertexArray(0);
}

bool Renderer::Capture(Image& out)
{
    if (!RenderContext::Current())
        return false;
    int w = impl->w, h = impl->h;
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(size_t(w) * size_t(h) * 4, 0);
    std::vector<uint8_t> raw(out.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    size_t row = size_t(w) * 4;
    // OpenGL hands rows over bottom first, an Image keeps them top first: with h = 3, row 0 is
    // filled from raw row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[size_t(y) * row], &raw[size_t(h - 1 - y) * row], row);
    return glGetError() == GL_NO_ERROR;
}

void Renderer::Finish()
{
    if (RenderContext::Current())
        glFinish();
}

bool Renderer::CaptureToFile(const std::string& path)
{
    Image image;
    if (!Capture(image))
        return false;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // the picture on screen is opaque
    return image.SavePng(path);
}

} // namespace vt
