#pragma once
// Flat drawing over OpenGL ES: vertices gather in one buffer and go out in one draw call for
// each run of the same texture, mode and clip rectangle.
#include <memory>
#include <vector>

#include "engine/render/Draw2D.h"

namespace vt {

class Shader;

class GLDraw2D : public Draw2D {
public:
    GLDraw2D();
    ~GLDraw2D() override;
    /// Starts a frame of flat drawing on a framebuffer of this size in pixels.
    void Begin(int width, int height);
    /// Sends what has gathered; called by End and whenever the state changes.
    void Flush();
    void End();

    void Quad(const Texture* texture, Draw2DMode mode, const Vertex2D (&corners)[4],
              const ClipRect& clip) override;
    void Triangles(const Texture* texture, Draw2DMode mode, const std::vector<Vertex2D>& vertices,
                   const ClipRect& clip) override;
    int screenWidth() const override { return screenW; }
    int screenHeight() const override { return screenH; }
    int drawCalls() const { return calls; }

private:
    void SetState(const Texture* texture, Draw2DMode mode, const ClipRect& clip);
    std::vector<Vertex2D> vertices;
    const Texture* texture = nullptr;
    Draw2DMode mode = Draw2DMode::Rgba;
    ClipRect clip;
    int screenW = 0, screenH = 0;
    int calls = 0;
    bool begun = false;
    unsigned vao = 0, vbo = 0;
    uint64_t generation = 0;
    std::shared_ptr<Shader> shader;
};

} // namespace vt
