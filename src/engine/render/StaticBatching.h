#pragma once
// Merges the meshes under a root that share a material and a layer into one mesh each, so a
// field of buildings costs a few draw calls. The originals' renderers are switched off; the
// merged ones sit on new children of the root, which must not move relative to it afterwards.
namespace vt {

class Object;

namespace StaticBatching {
/// Returns the number of merged renderers made.
int Combine(Object& root);
} // namespace StaticBatching

} // namespace vt
