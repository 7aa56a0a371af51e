#pragma once
// Flat drawing in screen pixels, for the interface: batched textured quads with a colour and a
// clip rectangle, drawn after the 3D cameras. Origin at the top left, y down.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace vt {

struct Vertex2D {
    float x, y; // pixels
    float u, v; // texture coordinates
    uint8_t r, g, b, a;
};

struct ClipRect {
    float x = 0, y = 0, w = 1e9f, h = 1e9f; // pixels; the default clips nothing
};

/// How a texture's channels are read: colour pictures, or single-channel coverage (glyphs).
enum class Draw2DMode { Rgba, Alpha };

class Draw2D {
public:
    virtual ~Draw2D() = default;
    /// Four vertices in order top-left, top-right, bottom-right, bottom-left. A null texture
    /// draws plain colour.
    virtual void Quad(const Texture* texture, Draw2DMode mode, const Vertex2D (&corners)[4],
                      const ClipRect& clip) = 0;
    /// Triangles (three vertices each), for round shapes and gauges.
    virtual void Triangles(const Texture* texture, Draw2DMode mode, const std::vector<Vertex2D>& vertices,
                           const ClipRect& clip) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

/// Something that draws itself flat after the 3D picture; the interface registers one.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void DrawOverlay(Draw2D& draw) = 0;
    virtual int OverlayOrder() const { return 0; }
};

} // namespace vt
