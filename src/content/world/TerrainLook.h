#pragma once
// What the ground looks like: one material for land and sea alike, so that a chunk of terrain is
// one draw in one pass. Each vertex carries the colour map's colour and, in its alpha, a shore
// code: how far the ground lies above or below the sea. The sea's vertices lie on the water, so
// the shader finds the coast where the interpolated code crosses sea level, crisp at any
// distance, and tints the water by its depth. A mipmapped detail texture, read twice at two
// scales, gives grain near the ground and fields seen from above; the slope turns grass to rock,
// and snow stays on the flatter high ground.
#include <cstdint>
#include <memory>

namespace vt {

class Material;
class Texture;

namespace TerrainLook {

/// Depths and heights beyond these read as the deepest sea and the highest shore.
constexpr double ShoreDepthRange = 200.0;
constexpr double ShoreHeightRange = 60.0;

/// The shore code of ground that lies this many units above the sea (negative: below it): 128 and
/// up on land, 127 and down under water, finest near the coast.
uint8_t ShoreCode(double heightAboveSea);
/// The height above the sea a code stands for (the middle of its step).
double HeightOfShoreCode(uint8_t code);

/// Makes the ground's shader, so that it compiles while loading; the material does it too.
void RegisterShader();
/// The ground in use: every chunk of terrain draws with this one material.
std::shared_ptr<Material> GroundMaterial();
/// The two looks that the graphics quality gives the ground in use: the plain ground of Low
/// quality (no textures, one light) and the detailed ground of the others.
constexpr const char* LowShaderName = "Vantor/TerrainLow";
void RegisterLowShader();
std::shared_ptr<Material> LowGroundMaterial();
std::shared_ptr<Material> DetailedGroundMaterial();
/// The detail texture: grain (red), fields (green) and a softer noise (blue), repeating.
std::shared_ptr<Texture> DetailTexture();
/// Units of ground that one repeat of the fine detail covers.
constexpr double DetailRepeat = 40.0;

} // namespace TerrainLook
} // namespace vt
