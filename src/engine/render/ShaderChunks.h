#pragma once
// Pieces of GLSL ES 3.00 that the built-in shaders and content's own shaders share, so that fog,
// the mirror's clip plane and the light read the same in every program of the scene.
#include <initializer_list>
#include <string>
#include <string_view>

namespace vt::ShaderChunks {

/// The version line and precisions that open every program.
extern const char* const Header;
/// A mesh's vertex attributes (a_Position, a_Normal, a_UV, a_Color) with u_Model and u_ViewProj,
/// for vertex stages of their own.
extern const char* const MeshInputs;
/// What SceneFragment reads: v_Pos (camera-relative), v_Normal, v_UV and v_Color.
extern const char* const MeshOutputs;
/// The vertex stage of meshes in the scene: camera-relative position v_Pos, normal v_Normal, uv
/// v_UV scaled by "_MainTex_ST", and colour v_Color.
extern const char* const MeshVertex;
/// The vertex stage of a sky: one triangle over the screen at the far plane, with v_Ray the
/// camera-relative direction through each pixel (from u_InvViewProj).
extern const char* const SkyVertex;
/// Hash(p): a repeatable noise value in 0..1 for a point, for stars and speckle.
extern const char* const Hash;
/// The renderer's fog and clip plane (u_FogColor, u_FogParams, u_ClipPlane) and
/// FogFactor(distance): 1 where there is no fog, 0 where fog hides everything.
extern const char* const Fog;
/// The opening of a fragment stage for MeshVertex: its inputs, o_Color, Fog, the light
/// (u_LightDir, u_LightColor, u_Ambient), Clip() for the mirror's plane and
/// Lit(base, normal, gloss, specular).
const std::string& SceneFragment();

/// Header followed by the parts, in order.
std::string Program(std::initializer_list<std::string_view> parts);

} // namespace vt::ShaderChunks
