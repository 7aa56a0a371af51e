#pragma once
// Pictures of meshes drawn on the processor, for small pictures that must exist without a GPU
// (icons made at first use, and in tests): a flat projection along a direction that fits the
// meshes into the picture, one directional light with an ambient term, vertex colours times
// each sub-mesh's material colour ("_Color"), and a transparent background. Edges are smoothed
// by drawing at a multiple of the size and averaging.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace vt {

class MeshRenderer;

struct MeshPictureView {
    int width = 128, height = 128; // pixels
    Vec3 forward{0, 0, 1};         // the direction the view looks in, world
    Vec3 up{0, 1, 0};
    Vec3 toLight{0.3, 0.8, -0.5}; // towards the light, world
    Color light{0.85f, 0.85f, 0.82f, 1};
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    float margin = 0.05f; // empty border, of the picture's larger side
    int supersample = 3;
};

/// Draws the renderers' meshes where their objects stand in the world.
Image DrawMeshPicture(const std::vector<const MeshRenderer*>& renderers, const MeshPictureView& view);

} // namespace vt
