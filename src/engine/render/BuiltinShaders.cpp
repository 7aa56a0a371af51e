// The shaders every scene can use. GLSL ES 3.00; positions arrive relative to the camera.
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderChunks.h"

namespace vt {

namespace {

// Clip, Lit, FogFactor and the v_ inputs have to come from the SceneFragment chunk placed ahead of
// this text. Both emission terms are added after Lit, so they show without light: _EmisColor as a
// flat colour, _Emission as a share of the base colour. Fog is mixed in last so that it covers
// emission too; a FogFactor of 1 keeps the colour and 0 leaves plain fog.
const char* kStandardFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmisColor;
uniform float _Emission;
uniform float _Glossiness;
uniform float _Specular;
void main()
{
    Clip();
    vec4 base = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 col = Lit(base.rgb, n, _Glossiness, _Specular) + _EmisColor.rgb + base.rgb * _Emission;
    col = mix(u_FogColor.rgb, col, FogFactor(length(v_Pos)));
    o_Color = vec4(col, base.a);
}
)";

// The mirrored picture is looked up by screen position, not by v_UV: in a viewport starting at
// pixel 100 and 800 wide, pixel 500 reads at 0.5. The mirror strengthens at grazing angles, as
// facing runs from 0 seen head-on to 1 seen edge-on. With _Reflection 0.5 the share k therefore
// goes from 0.225 to 0.5. Fog comes after the mirror, so a distant surface fades as a whole.
const char* kReflectiveFragment = R"(
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform vec4 _EmisColor;
uniform float _Glossiness;
uniform float _Specular;
uniform float _Reflection;    // 0..1, how much of the mirrored picture shows
uniform vec4 u_ViewportRect;  // x, y, 1 / width, 1 / height of the viewport, pixels
void main()
{
    Clip();
    vec4 base = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 col = Lit(base.rgb, n, _Glossiness, _Specular) + _EmisColor.rgb;
    vec2 suv = (gl_FragCoord.xy - u_ViewportRect.xy) * u_ViewportRect.zw;
    vec3 refl = texture(_ReflectionTex, suv).rgb;
    float facing = 1.0 - abs(dot(normalize(-v_Pos), n));
    float k = _Reflection * (0.45 + 0.55 * facing);
    col = mix(col, refl, k);
    col = mix(u_FogColor.rgb, col, FogFactor(length(v_Pos)));
    o_Color = vec4(col, base.a);
}
)";

// Takes no normal and never calls Lit, so the base colour shows at full strength; distance fog
// still applies, and alpha passes through unfogged.
const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
    Clip();
    vec4 base = texture(_MainTex, v_UV) * _Color * v_Color;
    o_Color = vec4(mix(u_FogColor.rgb, base.rgb, FogFactor(length(v_Pos))), base.a);
}
)";

// Additive light: halos, runway lights, engine glow, night windows. Fog fades it out.
const char* kGlowFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform vec4 _EmisColor;
uniform float _MKGlowTexStrength;
void main()
{
    Clip();
    vec4 t = texture(_MainTex, v_UV) * _Color * _TintColor * v_Color;
    vec3 col = t.rgb * _MKGlowTexStrength + _EmisColor.rgb;
    o_Color = vec4(col * FogFactor(length(v_Pos)), t.a);
}
)";

// Particles and lines: camera-facing quads built on the CPU, colour in the vertices.
const char* kParticleFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _EmisColor;
void main()
{
    Clip();
    vec4 t = texture(_MainTex, v_UV) * v_Color * _TintColor;
    t.rgb += _EmisColor.rgb * t.a;
#ifdef ADDITIVE
    o_Color = vec4(t.rgb * FogFactor(length(v_Pos)), t.a);
#else
    o_Color = vec4(mix(u_FogColor.rgb, t.rgb, FogFactor(length(v_Pos))), t.a);
#endif
}
)";

// Lettering on models: a single-channel glyph atlas gives coverage.
const char* kTextFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
    Clip();
    float a = texture(_MainTex, v_UV).r;
    vec3 col = mix(u_FogColor.rgb, _Color.rgb * v_Color.rgb, FogFactor(length(v_Pos)));
    o_Color = vec4(col, a * _Color.a * v_Color.a);
}
)";

// The sky, coloured by the view direction (over ShaderChunks::SkyVertex).
const char* kSkyFragment = R"(
in vec3 v_Ray;
out vec4 o_Color;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyMidColor;
uniform vec4 _SkyEquatorColor;
uniform vec4 _GroundColor;
uniform vec4 _SunTint;
uniform float _SkyExponent;
uniform float _SunSize;   // radius of the disc, radians
uniform float _Stars;     // 0..1, brightness of the stars at night
uniform float _HorizonFog;
uniform vec3 u_SunDir;    // towards the sun
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
void main()
{
    vec3 d = normalize(v_Ray);
    float up = clamp(d.y, 0.0, 1.0);
    float t = 1.0 - pow(1.0 - up, max(_SkyExponent, 0.01));
    vec3 col = t < 0.5 ? mix(_SkyEquatorColor.rgb, _SkyMidColor.rgb, t * 2.0)
                       : mix(_SkyMidColor.rgb, _SkyTopColor.rgb, t * 2.0 - 1.0);
    if (d.y < 0.0)
        col = mix(_SkyEquatorColor.rgb, _GroundColor.rgb, clamp(-d.y * 6.0, 0.0, 1.0));
    float s = dot(d, normalize(u_SunDir));
    float size = max(_SunSize, 0.001);
    float disc = smoothstep(cos(size), cos(size * 0.7), s);
    float halo = pow(max(s, 0.0), 400.0) * 0.6 + pow(max(s, 0.0), 24.0) * 0.25 + pow(max(s, 0.0), 4.0) * 0.08;
    float sunUp = smoothstep(-0.12, 0.05, u_SunDir.y);
    col += _SunTint.rgb * (disc * 4.0 + halo) * sunUp * step(-0.02, d.y);
    float night = clamp(-u_SunDir.y * 6.0, 0.0, 1.0) * _Stars;
    if (night > 0.0 && d.y > 0.0) {
        vec3 cell = floor(d * 260.0);
        float h = Hash(cell);
        float star = smoothstep(0.9965, 1.0, h) * (0.5 + 0.5 * Hash(cell + 7.0));
        col += vec3(star * night * smoothstep(0.0, 0.15, d.y));
    }
    if (u_FogParams.x > 0.5)
        col = mix(col, u_FogColor.rgb, exp(-max(d.y, 0.0) * _HorizonFog) * (d.y < 0.0 ? 1.0 : 0.85));
    o_Color = vec4(col, 1.0);
}
)";

// Defines are handed over first because a GLSL #define affects only the text after it. Chunk a
// goes before b because GLSL needs functions and variables declared before their use, so shared
// helpers belong in a and the main that calls them in b.
std::string Source(std::string_view a, std::string_view b = "", std::string_view defines = "")
{
    return ShaderChunks::Program({defines, a, b});
}

std::shared_ptr<Texture> White()
{
    return BuiltinTextures::White();
}

} // namespace

// Derived option sets are plain copies of an earlier one, so a base must be completely filled in
// before it is copied. A later change to its defaults or state then also reaches the copies made
// from it: Reflective from Standard, and Additive and Lines from the alpha particles.
void RegisterBuiltinShaders()
{
    const Vec4f unitST(1, 1, 0, 0);
    Shader::Options standard;
    // Black _EmisColor and zero _Emission cancel both emission terms, so a material that sets
    // nothing shows lit colour only.
    standard.defaults = {{"_Color", Color::White()}, {"_MainTex", White()},
                         {"_MainTex_ST", unitST},    {"_EmisColor", Color::Black()},
                         {"_Emission", 0.0f},        {"_Glossiness", 0.5f},
                         {"_Specular", 0.3f}};
    Shader::Create("Standard", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kStandardFragment), standard);

    Shader::Options reflective = standard;
    reflective.defaults["_Reflection"] = 0.5f;
    // Until a mirrored picture is bound the mix pulls towards black: at the default 0.5 the
    // surface loses 22.5% of its colour head-on and 50% edge-on.
    reflective.defaults["_ReflectionTex"] = BuiltinTextures::Black();
    Shader::Create("Reflective", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kReflectiveFragment), reflective);

    Shader::Options unlit;
    unlit.defaults = {{"_Color", Color::White()}, {"_MainTex", White()}, {"_MainTex_ST", unitST}};
    Shader::Create("Unlit", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kUnlitFragment), unlit);

    // Additive blending adds to the picture already drawn, so glows go in the transparent queue
    // and leave depth alone; otherwise one halo could hide another behind it. The shader fades to
    // black in fog instead of to the fog colour, since adding fog colour would brighten the
    // distance.
    Shader::Options glow;
    glow.blend = BlendMode::Additive;
    glow.queue = RenderQueue::Transparent;
    glow.depthWrite = false;
    glow.defaults = {{"_Color", Color::White()},     {"_TintColor", Color::White()},
                     {"_MainTex", White()},          {"_MainTex_ST", unitST},
                     {"_EmisColor", Color::Black()}, {"_MKGlowTexStrength", 1.0f}};
    Shader::Create("Glow", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kGlowFragment), glow);

    // Two-sided drawing keeps a quad visible whichever way its corners wind. Without depth writes,
    // the soft edge of one particle cannot cut a hole in those drawn after it.
    Shader::Options particles;
    particles.blend = BlendMode::Alpha;
    particles.queue = RenderQueue::Transparent;
    particles.depthWrite = false;
    particles.twoSided = true;
    // There is no _Color here because kParticleFragment takes its colour from the vertices, times
    // _TintColor.
    particles.defaults = {{"_TintColor", Color::White()},
                          {"_MainTex", BuiltinTextures::SoftParticle()},
                          {"_MainTex_ST", unitST},
                          {"_EmisColor", Color::Black()}};
    Shader::Create("Particles/Alpha", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kParticleFragment), particles);
    Shader::Options additive = particles;
    additive.blend = BlendMode::Additive;
    // The define selects the branch that scales colour by FogFactor, so a fully fogged particle
    // adds nothing. The alpha version above compiles the other branch and blends towards the fog
    // colour.
    Shader::Create("Particles/Additive", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kParticleFragment, "#define ADDITIVE 1\n"),
                   additive);

    // Lines keep the particles' blending and state but swap the soft sprite for plain white, so a
    // line's colour and opacity come from its vertices and tint alone.
    Shader::Options lines = particles;
    lines.defaults["_MainTex"] = White();
    Shader::Create("Lines", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kParticleFragment), lines);

    // Only the red channel of _MainTex is read, as opacity, while colour comes from _Color and the
    // vertices. With the white default every quad is therefore solid until a glyph atlas is set.
    Shader::Options text;
    text.blend = BlendMode::Alpha;
    text.queue = RenderQueue::Transparent;
    text.depthWrite = false;
    text.twoSided = true;
    text.defaults = {{"_Color", Color::White()}, {"_MainTex", White()}, {"_MainTex_ST", unitST}};
    Shader::Create("Text", Source(ShaderChunks::MeshVertex),
                   Source(ShaderChunks::SceneFragment(), kTextFragment), text);

    Shader::Options sky;
    // The sky is queued as background and writes no depth, so it cannot hide scene geometry drawn
    // after it.
    sky.queue = RenderQueue::Background;
    sky.depthWrite = false;
    // With _SkyExponent 2.2 the middle colour sits where d.y is about 0.27, some 16 degrees above
    // the horizon. _SunSize 0.035 is about 2 degrees: the disc is full within 0.7 of that radius
    // and fades out at its edge. _HorizonFog 10 gives a fog share of 0.85 at the horizon and about
    // 0.31 at d.y 0.1, when fog is on. Stars reach full strength once u_SunDir.y falls to -1/6.
    sky.defaults = {{"_SkyTopColor", Color::Hex(0x2a5fb0)},
                    {"_SkyMidColor", Color::Hex(0x5d92d4)},
                    {"_SkyEquatorColor", Color::Hex(0xb9d3ea)},
                    {"_GroundColor", Color::Hex(0x6f7a80)},
                    {"_SunTint", Color(1.0f, 0.93f, 0.8f, 1)},
                    {"_SkyExponent", 2.2f},
                    {"_SunSize", 0.035f},
                    {"_Stars", 1.0f},
                    {"_HorizonFog", 10.0f}};
    // The sky fragment declares its own input, output and fog uniforms, so it is joined with Hash
    // alone, which its stars need, and not with SceneFragment.
    Shader::Create("Sky", Source(ShaderChunks::SkyVertex), Source(ShaderChunks::Hash, kSkyFragment), sky);

    // The flat interface: pixels, a texture read as colour or as coverage.
    const char* uiVertex = R"(
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.x / u_Screen.x * 2.0 - 1.0, 1.0 - a_Position.y / u_Screen.y * 2.0, 0.0, 1.0);
}
)";
    // Coverage becomes the alpha of a white texel, so the vertex colour tints glyphs and plain
    // shapes alike.
    const char* uiFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D u_Tex;
uniform int u_Mode; // 0 colour texture, 1 coverage in red, 2 no texture
void main()
{
    vec4 t = vec4(1.0);
    if (u_Mode == 0) t = texture(u_Tex, v_UV);
    else if (u_Mode == 1) t = vec4(1.0, 1.0, 1.0, texture(u_Tex, v_UV).r);
    o_Color = t * v_Color;
}
)";
    // Every vertex lands at clip z 0, so layering rests on draw order; depth writes would let an
    // earlier quad block a later one. The vertex shader flips y: on a screen 600 high, pixel 0
    // maps to 1 and pixel 600 to -1.
    Shader::Options ui;
    ui.blend = BlendMode::Alpha;
    ui.queue = RenderQueue::Overlay;
    ui.depthWrite = false;
    ui.twoSided = true;
    Shader::Create("Interface", Source(uiVertex), Source(uiFragment), ui);
}

} // namespace vt
