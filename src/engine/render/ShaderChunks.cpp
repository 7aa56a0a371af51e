/*
 * Holds GLSL source as text pieces and joins them into whole shader stages. Program puts Header in
 * front of the parts it is given, while SceneFragment supplies the shared opening of a fragment
 * stage. The pieces depend on each other by name: the v_ outputs of the vertex side must match the
 * inputs of the fragment side, and a piece has to come after those whose uniforms it reads.
 */
#include "engine/render/ShaderChunks.h"

#include <array>

namespace vt::ShaderChunks {

// Linear fog with start 100 and end 300 gives (300 - 200) / 200 = 0.5 at distance 200; the max
// avoids a division by zero when both are equal. The mode is a float, hence the comparisons
// halfway between whole numbers.
const char* const Fog = R"(
uniform vec4 u_FogColor;
uniform vec4 u_FogParams; // mode (0 none, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec4 u_ClipPlane; // camera-relative; what lies behind it is not drawn
// One exponential whatever the mode: a software renderer works out every branch of a pixel.
float FogFactor(float d)
{
    if (u_FogParams.x < 0.5) return 1.0;
    if (u_FogParams.x < 1.5) return clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 0.001), 0.0, 1.0);
    float e = u_FogParams.w * d;
    return exp(-(u_FogParams.x < 2.5 ? e : e * e));
}
)";

// The text starts right after the opening parenthesis because #version must be on the very first
// line of a shader.
const char* const Header = R"(#version 300 es
precision highp float;
precision highp int;
)";

namespace {

// The chunks' texts joined at compile time, for chunks that hold others.
template <size_t... N> constexpr auto Join(const char (&... parts)[N])
{
    // Each N counts a terminator: "ab" and "c" give 3 + 2 - 2 + 1 = 4, three letters and one
    // closing zero, which the zero-filled array supplies.
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    size_t at = 0;
    // N - 1 drops each part's terminator, which would otherwise end the joined string early.
    for (std::string_view part : {std::string_view(parts, N - 1)...})
        for (char c : part)
            out[at++] = c;
    return out;
}

// The vertex layout of every mesh (MeshVertex) and the matrices that place it.
constexpr char kMeshInputs[] = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
)";

constexpr char kMeshOutputs[] = R"(
out vec3 v_Pos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
)";

// Model matrix to camera-relative world, then view and projection.
constexpr auto kMeshVertex = Join(kMeshInputs, kMeshOutputs, R"(
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * wp;
}
)");

} // namespace

const char* const MeshInputs = kMeshInputs;
const char* const MeshOutputs = kMeshOutputs;
const char* const MeshVertex = kMeshVertex.data();

// Needs no vertex attributes: vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle
// that covers the whole screen. With z equal to w, depth comes out at the far plane.
const char* const SkyVertex = R"(
uniform mat4 u_InvViewProj; // clip space to a camera-relative direction
out vec3 v_Ray;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 r = u_InvViewProj * vec4(p, 1.0, 1.0);
    v_Ray = r.xyz / r.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// For the origin: 0.1 * 17 = 1.7 on each axis, 1.7 * 1.7 * 1.7 * 5.1 = 25.056, so the result is
// about 0.056.
const char* const Hash = R"(
float Hash(vec3 p)
{
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
)";

namespace {

const char* const kSceneInputs = R"(
in vec3 v_Pos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
)";

// Lit expects n at unit length and does not normalize it. Gloss 0 to 1 moves the highlight
// exponent from 8 to 160, and surfaces turned from the sun get no highlight. Ambient is full for
// normals pointing up and 0.6 of that for those pointing down.
const char* const kLight = R"(
uniform vec3 u_LightDir; // the way the sunlight travels
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
void Clip()
{
    if (dot(vec4(v_Pos, 1.0), u_ClipPlane) < 0.0) discard;
}
vec3 Lit(vec3 base, vec3 n, float gloss, float specular)
{
    vec3 l = -u_LightDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(-v_Pos);
    vec3 h = normalize(l + v);
    float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 160.0, gloss)) * specular : 0.0;
    vec3 ambient = u_Ambient * (0.8 + 0.2 * n.y);
    return base * (ambient + u_LightColor * ndl) + u_LightColor * spec;
}
)";

} // namespace

const std::string& SceneFragment()
{
    // kLight comes last, as Clip reads v_Pos from the inputs and u_ClipPlane from Fog.
    static const std::string text = std::string(kSceneInputs) + Fog + kLight;
    return text;
}

std::string Program(std::initializer_list<std::string_view> parts)
{
    std::string s = Header;
    // Nothing is put between parts, so each has to bring its own line breaks.
    for (std::string_view p : parts)
        s += p;
    return s;
}

} // namespace vt::ShaderChunks
