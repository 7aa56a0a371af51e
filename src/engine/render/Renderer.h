#pragma once
// Draws the world: every enabled camera in order of depth (sky, opaque, sky-coloured far
// plane, alpha-blended and additive queues, particles and lines), then every registered
// overlay pass flat on top. Positions are doubles in the scene and become floats only after
// the camera's position is taken off, so a tile-wide world keeps millimetre steps.
//
// With a resolution scale below 1 the cameras draw into a smaller picture that is stretched
// to the window; overlays draw at full size and stay sharp.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"

namespace vt {

class Window;
class World;
class Camera;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0; // by the frustum, a layer's distance, the mask or a level of detail
    int cameras = 0;
};

/// Told what each piece of a picture cost, for finding what makes a frame slow: every draw is
/// finished before the next starts, so the times are the GPU's own (and the frame is slower).
class DrawProbe {
public:
    virtual ~DrawProbe() = default;
    /// A draw: what it drew (an object's path, or a kind of piece such as the sky), its render
    /// queue, the camera's index in the frame, wall milliseconds and triangles.
    virtual void Drew(const std::string& what, int queue, int camera, double ms, int triangles) = 0;
    /// True to leave this draw out of the picture (what adds most to a frame, by taking away).
    virtual bool Leaves(const std::string& /*what*/, int /*queue*/) { return false; }
    /// False to have nothing timed, only the draws that are left out asked.
    bool timing = true;
};

class Renderer {
public:
    /// Draws to the window's context; without a window, give the size of the current context.
    explicit Renderer(Window& window);
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Compiles every shader and uploads the built-in textures; call while loading.
    /// False, with the errors, when a shader fails.
    bool WarmUp(std::string* errors = nullptr);
    void Render(World& world);
    /// The last picture drawn, rows top to bottom, RGBA.
    bool Capture(Image& out);
    bool CaptureToFile(const std::string& path);
    /// Waits until the GPU has drawn everything asked of it (for timing).
    void Finish();

    void AddOverlay(OverlayPass* pass);
    void RemoveOverlay(OverlayPass* pass);

    /// Fraction of the window's size that the 3D picture is drawn at, 0.25 to 1.
    void SetResolutionScale(float scale);
    float resolutionScale() const;
    /// Size of the drawn picture, pixels.
    int width() const;
    int height() const;
    /// Without a window: the size of the context's default framebuffer.
    void SetSize(int width, int height);

    const RenderStats& stats() const;
    /// Times every draw and tells the probe (null stops it).
    void SetDrawProbe(DrawProbe* probe);
    Draw2D& draw2D();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vt
