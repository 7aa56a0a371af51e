#pragma once
// Which OpenGL ES context GPU objects belong to. Meshes, textures and shaders are made as plain
// memory and uploaded the first time they are drawn with a context; when a window closes and a
// new one opens, the generation changes and everything uploads again instead of using names of
// the old context.
#include <cstdint>

namespace vt::RenderContext {

/// True while an OpenGL ES 3 context is current on this thread.
bool Current();
/// Counts contexts made since start; 0 while none has been made.
uint64_t Generation();
/// Called by the window when it has made its context, and when it destroys it.
void Created();
void Destroyed();

/// What has gone up to the GPU since start (for telling what a frame spent its time on).
struct Uploads {
    uint64_t meshes = 0, textures = 0, bytes = 0, programs = 0;
};
Uploads& Counted();

} // namespace vt::RenderContext
