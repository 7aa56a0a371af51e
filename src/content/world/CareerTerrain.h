#pragma once
// The career's terrain, loaded once from the baked data and shared: the tiles mesh it, the
// airport list takes its pad heights from it.
#include <memory>

#include "content/world/EarthTerrain.h"

namespace vt {

/// The terrain with a clearing at every airport; null (logged once) when the data is unreadable.
std::shared_ptr<const EarthTerrain> CareerTerrain();

} // namespace vt
