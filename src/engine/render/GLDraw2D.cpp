/*
 * Gathers flat triangles into one vertex list and sends it to OpenGL ES when the state changes or
 * the frame ends. Quad and Triangles go through SetState, which flushes the old run before it
 * records the new texture, mode and clip. Begin has to come first, since it sets the size that
 * Flush scales and clips by.
 */
#include "engine/render/GLDraw2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"

namespace vt {

GLDraw2D::GLDraw2D() : shader(Shader::Find("Interface")) {}

GLDraw2D::~GLDraw2D()
{
    // GL names belong to the context that made them, so they are deleted only while that same
    // generation is current.
    if (vao && RenderContext::Current() && generation == RenderContext::Generation()) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
    }
}

void GLDraw2D::Begin(int width, int height)
{
    screenW = width;
    screenH = height;
    calls = 0;
    vertices.clear();
    begun = true;
    texture = nullptr;
    mode = Draw2DMode::Rgba;
    clip = ClipRect{};
}

void GLDraw2D::End()
{
    Flush();
    begun = false;
    glDisable(GL_SCISSOR_TEST);
}

namespace {
bool SameClip(const ClipRect& a, const ClipRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
} // namespace

void GLDraw2D::SetState(const Texture* t, Draw2DMode m, const ClipRect& c)
{
    // Without a texture the mode makes no difference to the draw, so one value is used and plain
    // shapes of differing modes share a batch.
    if (!t)
        m = Draw2DMode::Rgba;
    if (t != texture || m != mode || !SameClip(c, clip)) {
        // Flush reads the stored state, so it has to run before the new values replace it.
        Flush();
        // Only the pointer is kept: the texture must outlive the next Flush.
        texture = t;
        mode = m;
        clip = c;
    }
}

void GLDraw2D::Quad(const Texture* t, Draw2DMode m, const Vertex2D (&corners)[4], const ClipRect& c)
{
    if (c.w <= 0 || c.h <= 0)
        return;
    SetState(t, m, c);
    vertices.push_back(corners[0]);
    vertices.push_back(corners[1]);
    vertices.push_back(corners[2]);
    vertices.push_back(corners[0]);
    vertices.push_back(corners[2]);
    vertices.push_back(corners[3]);
}

void GLDraw2D::Triangles(const Texture* t, Draw2DMode m, const std::vector<Vertex2D>& v, const ClipRect& c)
{
    if (c.w <= 0 || c.h <= 0 || v.size() < 3)
        return;
    SetState(t, m, c);
    // Leftover vertices are dropped, as a partial triangle would shift all that follow it: 8
    // vertices give 8 / 3 * 3 = 6.
    vertices.insert(vertices.end(), v.begin(), v.begin() + std::ptrdiff_t(v.size() / 3 * 3));
}

void GLDraw2D::Flush()
{
    if (vertices.empty() || !RenderContext::Current() || !shader || !shader->Use()) {
        vertices.clear();
        return;
    }
    // Names from an earlier context mean nothing in this one, so they are forgotten, not deleted.
    if (generation != RenderContext::Generation())
        vao = vbo = 0;
    if (!vao) {
        generation = RenderContext::Generation();
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, x));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, u));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                              (void*)offsetof(Vertex2D, r));
    }
    glBindVertexArray(vao);
    // The array buffer binding is not part of the vertex array, so it is bound again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex2D)), vertices.data(),
                 GL_STREAM_DRAW);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque target gives 0.5 + 1
    // * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform2f(shader->Location("u_Screen"), float(screenW), float(screenH));
    int m = !texture ? 2 : (mode == Draw2DMode::Alpha ? 1 : 0);
    glUniform1i(shader->Location("u_Mode"), m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->glName() : 0);

    // Clip rectangles are in pixels from the top left; the scissor box counts from the bottom.
    float x0 = std::max(clip.x, 0.0f), y0 = std::max(clip.y, 0.0f);
    float x1 = std::min(clip.x + clip.w, float(screenW)), y1 = std::min(clip.y + clip.h, float(screenH));
    if (x1 > x0 && y1 > y0) {
        glEnable(GL_SCISSOR_TEST);
        // Rounded outwards to whole pixels. On a screen 600 high, a clip with y 10 and h 20 gives
        // sy 570 and height 590 - 570 = 20.
        int sx = int(std::floor(x0)), sy = int(std::floor(float(screenH) - y1));
        glScissor(sx, sy, int(std::ceil(x1)) - sx, int(std::ceil(float(screenH) - y0)) - sy);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        ++calls;
    }
    vertices.clear();
}

} // namespace vt
