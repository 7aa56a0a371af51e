/*
 * Defines the airports' shaders and hands out one shared material for each kind of surface. The
 * getters create their material on first use, and those with a shader of this namespace register
 * the shaders beforehand, so they can be called in any order. SetNightAmount() then writes the
 * night level into the glowing materials and remembers it, and LampReach() uses that remembered
 * level and the fog to tell how far lamps are worth drawing. Because materials are shared, a value
 * set on one shows at every airport that uses it.
 */
#include "content/world/AirportLook.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/world/TerrainLook.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderChunks.h"

namespace vt::AirportLook {

namespace {

// Positions arrive relative to the camera: scaling one towards the eye keeps its pixel and only
// brings its depth nearer, by a fraction of its distance.
const char* kPavingVertex = R"(
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
uniform float _DepthBias;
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

// The grain brightens and darkens evenly about the base colour: with _Grain 0.22 the factor runs
// from 0.78 to 1.22 and is 1 where the texture reads 0.5. With _Grain 0 the texture has no effect.
const char* kPavingFragment = R"(
uniform vec4 _Color;
uniform float _Emission;
uniform sampler2D _MainTex;
uniform float _Grain;
void main()
{
    Clip();
    float grain = texture(_MainTex, v_UV).r;
    vec3 base = (_Color * v_Color).rgb * (1.0 - _Grain + 2.0 * _Grain * grain);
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
    vec3 view = normalize(v_Pos);
    float away = 1.0 - max(dot(-view, n), 0.0);
    float fresnel = 0.15 + 0.6 * away * away * away;
    // Constant powers as products: the software renderer's pow is an exp2 of a log2, every pixel.
    float hn = max(dot(n, h), 0.0), hn4 = hn * hn * hn * hn, hn12 = hn4 * hn4 * hn4;
    float hn60 = hn12 * hn12 * hn12 * hn12 * hn12;
    vec3 sky = u_FogParams.x > 0.5 ? u_FogColor.rgb : vec3(0.7, 0.8, 0.9);
    vec3 col = glass * (u_Ambient + u_LightColor * max(dot(n, -u_LightDir), 0.0))
             + u_LightColor * hn60 * 0.4;
    col = mix(col, sky * (0.5 + 0.5 * max(n.y + 0.5, 0.0)), fresnel * (1.0 - _Emission * v_Color.a));
    col += _Emission * v_Color.a * v_Color.rgb * _Color.rgb;
    float f = FogFactor(length(v_Pos));
    o_Color = vec4(mix(u_FogColor.rgb, col, mix(f, sqrt(f), _Emission)), 1.0);
}
)";

// Lights: four vertices at the light's place, the corner in the uv and the radius in the
// normal's x; the quad keeps at least _MinSize of the screen's height far away.
const char* kLightsVertex = R"(
uniform float _MinSize;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_Normal = vec3(0.0, 1.0, 0.0);
    v_UV = a_UV * 2.0 - 1.0;
    v_Color = a_Color;
    // A slope indicator's light shows white to an eye above its slope, red below it.
    if (a_Normal.y > 0.0) {
        float slope = degrees(atan(-wp.y, length(wp.xz)));
        if (slope > a_Normal.y) v_Color.rgb = vec3(1.0, 0.95, 0.9);
    }
    vec4 clip = u_ViewProj * vec4(wp.xyz * 0.995, 1.0);
    float w = max(clip.w, 0.01);
    float r = max(a_Normal.x * 1.7 / w, _MinSize);
    clip.xy += v_UV * r * w * vec2(0.5625, 1.0);
    gl_Position = clip;
}
)";

// A vertex alpha of 0 marks a lamp that also glows by day, and 1 one that glows only at night. The
// larger of the two strengths counts, so they don't add up at dusk. At the default _DayGlow of
// 0.035 the day glow is about a third of the full night strength of 0.1; it starts to fade at half
// of _DayReach and is gone at _DayReach.
const char* kLightsFragment = R"(
uniform vec4 _Color;
uniform float _MKGlowTexStrength;
uniform float _DayGlow;
uniform float _DayReach;
void main()
{
    float r2 = dot(v_UV, v_UV);
    float g = exp(-r2 * 4.0) + 0.6 * exp(-r2 * 30.0);
    // Lamps shine through haze much farther than the ground shows: a lit runway is found from afar.
    float d = length(v_Pos);
    float f = sqrt(FogFactor(d * 0.4));
    // By day the approach lights' faint glow is lost in the daylight beyond a few kilometres.
    float day = _DayGlow * (1.0 - v_Color.a) * (1.0 - smoothstep(0.5 * _DayReach, _DayReach, d));
    float strength = max(_MKGlowTexStrength, day);
    float k = strength * 10.0 * g * f;
    o_Color = vec4(v_Color.rgb * _Color.rgb * k, clamp(k, 0.0, 1.0));
}
)";

// Pools of floodlight on the ground: a soft round spot in each quad, uv -1..1 from its centre.
const char* kPoolFragment = R"(
uniform vec4 _Color;
uniform float _Emission;
void main()
{
    Clip();
    float r2 = dot(v_UV, v_UV);
    float g = _Emission * 0.35 * max(1.0 - r2, 0.0) * max(1.0 - r2, 0.0);
    o_Color = vec4(v_Color.rgb * _Color.rgb * g * FogFactor(length(v_Pos)), 1.0);
}
)";

// Callers pass the scene's fragment chunk first, since GLSL needs functions such as Clip() and
// FogFactor() declared before the main that calls them.
std::string Src(std::string_view a, std::string_view b = "")
{
    return ShaderChunks::Program({a, b});
}

// A vertex stage of the airport's own, over the mesh's inputs and with the scene's outputs.
std::string Vertex(std::string_view main)
{
    return ShaderChunks::Program({ShaderChunks::MeshInputs, ShaderChunks::MeshOutputs, main});
}

std::shared_ptr<Material> Make(const std::string& shader, const std::string& name)
{
    return Material::Create(shader, name);
}

} // namespace

void RegisterShaders()
{
    // One shader stands for all four: they are created together below, so finding this one means
    // that the rest exist too. This makes repeated calls harmless.
    if (Shader::Find("Vantor/Paving"))
        return;
    Shader::Options paving;
    paving.defaults["_Color"] = Color::White();
    // The biases set which flat layer wins: grass 0.0008, paving 0.0015, markings 0.003, light
    // pools 0.004. Seen from 1000 units away they come 0.8, 1.5, 3 and 4 units nearer. A new layer
    // needs a value between those of its neighbours.
    paving.defaults["_DepthBias"] = 0.0015f;
    paving.defaults["_Emission"] = 0.0f;
    paving.defaults["_Grain"] = 0.0f;
    paving.defaults["_MainTex_ST"] = Vec4f(1, 1, 0, 0);
    Shader::Create("Vantor/Paving", Vertex(kPavingVertex),
                   Src(ShaderChunks::SceneFragment(), kPavingFragment), paving);

    Shader::Options windows;
    windows.defaults["_Color"] = Color(1.0f, 0.8f, 0.5f, 1);
    windows.defaults["_Emission"] = 0.0f;
    windows.defaults["_DepthBias"] = 0.0004f;
    Shader::Create("Vantor/Windows", Vertex(kPavingVertex),
                   Src(ShaderChunks::SceneFragment(), kWindowsFragment), windows);

    Shader::Options lights;
    // Additive light without depth writes lets overlapping glows sum up in any drawing order, and
    // keeps a quad's dark corners from hiding the lamps behind it.
    lights.blend = BlendMode::Additive;
    lights.queue = RenderQueue::Transparent;
    lights.depthWrite = false;
    lights.twoSided = true;
    lights.defaults["_Color"] = Color::White();
    lights.defaults["_MKGlowTexStrength"] = 0.0f;
    // The least half-size of a lamp, where 1 is half the screen's height: on a screen 1080 pixels
    // high, 0.0045 * 540 is about 2.4 pixels, so nearly 5 across. A lamp of radius 0.8 reaches
    // this floor at a depth of about 300 (0.8 * 1.7 / 0.0045).
    lights.defaults["_MinSize"] = 0.0045f;
    lights.defaults["_DayGlow"] = 0.035f;
    // The shader's fade and LampReach() share this constant, so that by day lamps are dropped no
    // nearer than where their glow ends.
    lights.defaults["_DayReach"] = float(DayLampReach);
    Shader::Create("Vantor/AirportLights", Vertex(kLightsVertex),
                   Src(ShaderChunks::SceneFragment(), kLightsFragment), lights);

    Shader::Options pools;
    pools.blend = BlendMode::Additive;
    pools.queue = RenderQueue::Transparent;
    pools.depthWrite = false;
    pools.defaults["_Color"] = Color::White();
    pools.defaults["_Emission"] = 0.0f;
    // Above the markings' 0.003, so that the floodlight falls on the painted lines as well.
    pools.defaults["_DepthBias"] = 0.004f;
    Shader::Create("Vantor/LightPools", Vertex(kPavingVertex),
                   Src(ShaderChunks::SceneFragment(), kPoolFragment), pools);
}

namespace {

// A material of one of the shaders above, which are registered first.
std::shared_ptr<Material> OwnMaterial(const std::string& shader, const std::string& name)
{
    RegisterShaders();
    return Make(shader, name);
}

// Ground the aircraft roll on: the terrain's detail picture as grain, as strong as asked.
std::shared_ptr<Material> PavingMaterial(const std::string& name, float grain)
{
    auto mat = OwnMaterial("Vantor/Paving", name);
    mat->SetTexture("_MainTex", TerrainLook::DetailTexture());
    mat->SetFloat("_Grain", grain);
    return mat;
}

} // namespace

std::shared_ptr<Material> Building()
{
    // Uses Make() directly, because "Standard" is not among the shaders registered here. As in the
    // getters below, the static is filled on the first call and the same material is returned from
    // then on.
    static auto m = [] {
        auto mat = Make("Standard", "AirportBuilding");
        mat->SetFloat("_Glossiness", 0.3f);
        mat->SetFloat("_Specular", 0.08f);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Grass()
{
    static auto m = [] {
        auto mat = PavingMaterial("AirportGrass", 0.22f);
        // Must stay below the paving's 0.0015, or the grass, which also lies under the runway,
        // would cover it.
        mat->SetFloat("_DepthBias", 0.0008f);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Paving()
{
    static auto m = PavingMaterial("AirportPaving", 0.1f);
    return m;
}

std::shared_ptr<Material> Markings()
{
    static auto m = [] {
        auto mat = PavingMaterial("AirportMarkings", 0.12f);
        // Twice the paving's bias, as the markings lie at the same height as the pavement.
        mat->SetFloat("_DepthBias", 0.003f);
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> LightPools()
{
    static auto m = OwnMaterial("Vantor/LightPools", "AirportLightPools");
    return m;
}

std::shared_ptr<Material> Lights()
{
    static auto m = OwnMaterial("Vantor/AirportLights", "AirportLights");
    return m;
}

std::shared_ptr<Material> Windows()
{
    static auto m = OwnMaterial("Vantor/Windows", "AirportWindows");
    return m;
}

std::shared_ptr<Material> CityLights()
{
    static auto m = [] {
        auto mat = OwnMaterial("Vantor/AirportLights", "AirportCityLights");
        mat->SetFloat("_MinSize", 0.0032f);
        // No day glow at all, so town lamps stay dark by day whatever their vertex alpha is.
        mat->SetFloat("_DayGlow", 0.0f);
        return mat;
    }();
    return m;
}

// Creates any of these materials that don't exist yet. The vector is new on each call, but its
// pointers lead to the shared materials. A material that should follow SetNightAmount() has to be
// listed here.
std::vector<std::shared_ptr<Material>> NightMaterials()
{
    return {Windows(), Lights(), LightPools(), CityLights()};
}

namespace {
// Starts at 0, matching the shaders' defaults, so materials look like day until the first
// SetNightAmount().
float nightAmount = 0;
// The glow strength of the lights at full night.
constexpr float NightGlow = 0.1f;
} // namespace

void SetNightAmount(float amount)
{
    // Only NaN differs from itself; it is turned into 0 here because clamp would let it through.
    // Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    nightAmount = std::clamp(amount == amount ? amount : 0.0f, 0.0f, 1.0f);
    for (auto& m : NightMaterials()) {
        // Windows and pools read _Emission, lamps read _MKGlowTexStrength, so both are written to
        // each. An amount of 0.5 gives 0.5 and 0.05; lamps with a day glow of 0.035 begin to
        // brighten only above 0.35.
        m->SetFloat("_Emission", nightAmount);
        m->SetFloat("_MKGlowTexStrength", NightGlow * nightAmount);
    }
}

// Tells what SetNightAmount() last stored; values written straight to the materials don't change
// it.
float NightAmount()
{
    return nightAmount;
}

// Any amount above 0 already counts as night. A result of 0 means no limit rather than no range,
// so callers must test for it before using it as a distance.
double LampReach(const RenderSettings& settings)
{
    if (nightAmount <= 0)
        return DayLampReach;
    // The lamps' haze is the fog's at 0.4 times their distance: nothing is left of them where
    // that reaches the fog's end.
    if (!settings.fog || settings.fogMode != FogMode::Linear || settings.fogEndDistance <= 0)
        return 0;
    // The 0.4 must equal the factor in the lamps' fragment shader. With the fog ending at 10000,
    // lamps are seen out to 25000.
    return settings.fogEndDistance / 0.4;
}

} // namespace vt::AirportLook
