#pragma once
// Pictures of the Earth drawn from the terrain itself: the world map's picture and close views,
// coloured by the terrain's colour function and shaded by its slopes (light from the north-west).
#include <cstdint>
#include <vector>

#include "content/world/EarthTerrain.h"

namespace vt {

struct EarthMapView {
    double x0 = 0, z0 = 0;         // map position of the picture's south-west corner
    double x1 = 0, z1 = 0;         // and of its north-east corner
    int width = 512, height = 512; // pixels
    double shadeRelief = 1.0;      // slope exaggeration of the hillshading (0: none)
};

/// sRGB bytes, four a pixel, the top row northmost. Rows are drawn on all cores.
std::vector<uint8_t> RenderEarthMap(const EarthTerrain& terrain, const EarthMapView& view);

} // namespace vt
