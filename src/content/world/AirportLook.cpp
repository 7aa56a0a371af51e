#include "content/world/AirportLook.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace vt::AirportLook {

namespace {

const char* kHeader = R"(#version 300 es
precision highp float;
precision highp int;
)";

// Positions arrive relative to the camera: scaling one towards the eye keeps its pixel and only
// brings its depth nearer, by a fraction of its distance.
const char* kPavingVertex = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
uniform float _DepthBias;
out vec3 v_Pos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(wp.xyz * (1.0 - _DepthBias), 1.0);
}
)";

const char* kCommonFragment = R"(
in vec3 v_Pos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
uniform vec4 u_ClipPlane;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
float FogFactor(float d)
{
    if (u_FogParams.x < 0.5) return 1.0;
    if (u_FogParams.x < 1.5) return clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 0.001), 0.0, 1.0);
    float e = u_FogParams.w * d;
    if (u_FogParams.x < 2.5) return exp(-e);
    return exp(-e * e);
}
void Clip()
{
    if (dot(vec4(v_Pos, 1.0), u_ClipPlane) < 0.0) discard;
}
)";

const char* kPavingFragment = R"(
uniform vec4 _Color;
uniform float _Emission;
void main()
{
    Clip();
    vec3 base = (_Color * v_Color).rgb;
    vec3 n = normalize(v_Normal);
    float ndl = max(dot(n, -u_LightDir), 0.0);
    vec3 col = base * (u_Ambient + u_LightColor * ndl);
    o_Color = vec4(mix(u_FogColor.rgb, col, FogFactor(length(v_Pos))), 1.0);
}
)";

// Windows: glass by day; at night the vertex alpha marks which panes are lit.
const char* kWindowsFragment = R"(
uniform vec4 _Color;
uniform float _Emission;
void main()
{
    Clip();
    vec3 glass = vec3(0.12, 0.16, 0.22);
    vec3 n = normalize(v_Normal);
    vec3 h = normalize(-u_LightDir + normalize(-v_Pos));
    vec3 col = glass * (u_Ambient + u_LightColor * max(dot(n, -u_LightDir), 0.0))
             + u_LightColor * pow(max(dot(n, h), 0.0), 60.0) * 0.4;
    col += _Emission * v_Color.a * v_Color.rgb * _Color.rgb;
    float f = FogFactor(length(v_Pos));
    o_Color = vec4(mix(u_FogColor.rgb, col, mix(f, sqrt(f), _Emission)), 1.0);
}
)";

// Lights: four vertices at the light's place, the corner in the uv and the radius in the
// normal's x; the quad keeps at least _MinSize of the screen's height far away.
const char* kLightsVertex = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform float _MinSize;
out vec3 v_Pos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_Normal = vec3(0.0, 1.0, 0.0);
    v_UV = a_UV * 2.0 - 1.0;
    v_Color = a_Color;
    vec4 clip = u_ViewProj * vec4(wp.xyz * 0.995, 1.0);
    float w = max(clip.w, 0.01);
    float r = max(a_Normal.x * 1.7 / w, _MinSize);
    clip.xy += v_UV * r * w * vec2(0.5625, 1.0);
    gl_Position = clip;
}
)";

const char* kLightsFragment = R"(
uniform vec4 _Color;
uniform float _MKGlowTexStrength;
void main()
{
    float r2 = dot(v_UV, v_UV);
    float g = exp(-r2 * 4.0) + 0.6 * exp(-r2 * 30.0);
    float f = sqrt(FogFactor(length(v_Pos)));
    float k = _MKGlowTexStrength * 10.0 * g * f;
    o_Color = vec4(v_Color.rgb * _Color.rgb * k, clamp(k, 0.0, 1.0));
}
)";

std::string Src(const char* a, const char* b = "", const char* c = "")
{
    return std::string(kHeader) + a + b + c;
}

std::shared_ptr<Material> Make(const std::string& shader, const std::string& name)
{
    return Material::Create(shader, name);
}

} // namespace

void RegisterShaders()
{
    if (Shader::Find("Vantor/Paving"))
        return;
    Shader::Options paving;
    paving.defaults["_Color"] = Color::White();
    paving.defaults["_DepthBias"] = 0.0015f;
    paving.defaults["_Emission"] = 0.0f;
    Shader::Create("Vantor/Paving", Src(kPavingVertex), Src(kCommonFragment, kPavingFragment), paving);

    Shader::Options windows;
    windows.defaults["_Color"] = Color(1.0f, 0.8f, 0.5f, 1);
    windows.defaults["_Emission"] = 0.0f;
    windows.defaults["_DepthBias"] = 0.0004f;
    Shader::Create("Vantor/Windows", Src(kPavingVertex), Src(kCommonFragment, kWindowsFragment), windows);

    Shader::Options lights;
    lights.blend = BlendMode::Additive;
    lights.queue = RenderQueue::Transparent;
    lights.depthWrite = false;
    lights.twoSided = true;
    lights.defaults["_Color"] = Color::White();
    lights.defaults["_MKGlowTexStrength"] = 0.0f;
    lights.defaults["_MinSize"] = 0.0035f;
    Shader::Create("Vantor/AirportLights", Src(kLightsVertex), Src(kCommonFragment, kLightsFragment), lights);
}

std::shared_ptr<Material> Building()
{
    static auto m = [] {
        auto mat = Make("Standard", "AirportBuilding");
        mat->SetFloat("_Glossiness", 0.3f);
        mat->SetFloat("_Specular", 0.08f);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Paving()
{
    static auto m = [] {
        RegisterShaders();
        return Make("Vantor/Paving", "AirportPaving");
    }();
    return m;
}

std::shared_ptr<Material> Markings()
{
    static auto m = [] {
        RegisterShaders();
        auto mat = Make("Vantor/Paving", "AirportMarkings");
        mat->SetFloat("_DepthBias", 0.003f);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Lights()
{
    static auto m = [] {
        RegisterShaders();
        return Make("Vantor/AirportLights", "AirportLights");
    }();
    return m;
}

std::shared_ptr<Material> Windows()
{
    static auto m = [] {
        RegisterShaders();
        return Make("Vantor/Windows", "AirportWindows");
    }();
    return m;
}

std::vector<std::shared_ptr<Material>> NightMaterials()
{
    return {Windows(), Lights()};
}

void SetNight(bool night)
{
    for (auto& m : NightMaterials()) {
        m->SetFloat("_Emission", night ? 1.0f : 0.0f);
        m->SetFloat("_MKGlowTexStrength", night ? 0.1f : 0.0f);
    }
}

} // namespace vt::AirportLook
