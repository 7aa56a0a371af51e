/*
 * Supplies what the weather is drawn with: shaders for clouds, lamps and sky, small pictures
 * computed from formulas, the cloud materials that join the two, the colours and curves of the
 * day, and the layout of cloud puffs. RegisterWeatherShaders has to run before a material asks for
 * one of its shaders by name. The pictures are made on first use and then shared. FillDayLight and
 * LayOutCloud keep no state: one writes into the object it is given, the other returns a list that
 * follows from its shape and seed.
 */
#include "content/weather/WeatherLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/ShaderChunks.h"
#include "game/world/DayTimeLightProperties.h"

namespace vt::content {

namespace {

// Particles arrive as camera-relative quads built on the CPU.
const char* kParticleVertex = R"(
out vec3 v_Pos;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_ViewProj * wp;
}
)";

// A cloud puff: "_EmisColor" is the light on the cloud, the vertex colour's red its shading
// (darker at the base), the picture's red its lumps. Far puffs sink into the haze.
const char* kCloudFragment = R"(
in vec3 v_Pos;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _EmisColor;
void main()
{
    if (dot(vec4(v_Pos, 1.0), u_ClipPlane) < 0.0) discard;
    vec4 t = texture(_MainTex, v_UV);
    float a = t.a * v_Color.a * _TintColor.a;
    if (a < 0.004) discard;
    float d = length(v_Pos);
    vec3 col = _EmisColor.rgb * _TintColor.rgb * v_Color.rgb * mix(0.78, 1.06, t.r);
    col = mix(u_FogColor.rgb, col, FogFactor(d) * 0.92 + 0.08);
    o_Color = vec4(col, a);
}
)";

// A puff of the high layer, never nearer than some thousands of units: its haze changes little
// across it, so it is worked out at the corners, not at every pixel.
const char* kHighCloudVertex = R"(
out vec3 v_Pos;
out vec2 v_UV;
out vec4 v_Color;
out float v_Fog;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    v_Pos = wp.xyz;
    v_UV = a_UV;
    v_Color = a_Color;
    v_Fog = FogFactor(length(wp.xyz)) * 0.92 + 0.08;
    gl_Position = u_ViewProj * wp;
}
)";
// Takes the haze ready-made from the vertex program. The factor there, 0.92 and 0.08, is the same
// as in the ordinary cloud shader and leaves a puff at least 8 percent of its own colour in the
// thickest haze. Change both together, or the two cloud layers will fade differently.
const char* kHighCloudFragment = R"(
in vec3 v_Pos;
in vec2 v_UV;
in vec4 v_Color;
in float v_Fog;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _EmisColor;
void main()
{
    if (dot(vec4(v_Pos, 1.0), u_ClipPlane) < 0.0) discard;
    vec4 t = texture(_MainTex, v_UV);
    float a = t.a * v_Color.a * _TintColor.a;
    if (a < 0.004) discard;
    vec3 col = _EmisColor.rgb * _TintColor.rgb * v_Color.rgb * mix(0.78, 1.06, t.r);
    col = mix(u_FogColor.rgb, col, v_Fog);
    o_Color = vec4(col, a);
}
)";

// Lamps: each quad's four corners share the lamp's centre; the corner is in the uv and the size
// in units in the normal's x. A lamp is never drawn smaller than a few pixels, so a runway's
// lights show from far away; far lamps dim a little and fog takes them later than the ground.
const char* kLightPointVertex = R"(
uniform vec4 u_ViewportRect; // x, y, 1 / width, 1 / height
uniform float _MinPixels;
out vec3 v_Pos;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    vec4 wp = u_Model * vec4(a_Position, 1.0);
    vec4 clip = u_ViewProj * wp;
    float focal = length(vec3(u_ViewProj[0][1], u_ViewProj[1][1], u_ViewProj[2][1]));
    float w = max(clip.w, 0.001);
    float natural = a_Normal.x * focal / w;              // size on screen, NDC units
    float least = _MinPixels * 2.0 * u_ViewportRect.w;
    float size = max(natural, least);
    float dim = mix(0.45, 1.0, clamp(natural / least, 0.0, 1.0));
    vec2 corner = a_UV * 2.0 - 1.0;
    clip.xy += corner * 0.5 * size * w * vec2(u_ViewportRect.z / u_ViewportRect.w, 1.0);
    v_Pos = wp.xyz;
    v_UV = a_UV;
    v_Color = vec4(a_Color.rgb * dim, a_Color.a);
    gl_Position = clip;
}
)";

// Lamps are added to the picture, so fog darkens them towards black instead of mixing in its own
// colour, which would make them glow. The distance counts for 0.45 of its length: a lamp 10000
// away is fogged like ground at 4500.
const char* kLightPointFragment = R"(
in vec3 v_Pos;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main()
{
    float t = texture(_MainTex, v_UV).a;
    vec3 col = v_Color.rgb * _TintColor.rgb * t * 1.6;
    o_Color = vec4(col * FogFactor(length(v_Pos) * 0.45), t * v_Color.a);
}
)";

// The sky by the hour's colours. Night is read from the zenith's colour: the darker it is, the
// more stars and the brighter the moon; none show while its brightness is above _NightBelow. Haze
// gathers at the horizon in the fog's colour. Without NIGHT_SKY the stars and the moon are left
// out: the software renderer works out every branch of a pixel, so by day the sky is drawn by
// the lean program (see DayTimeLightProperties).
const char* kSkyFragment = R"(
in vec3 v_Ray;
out vec4 o_Color;
uniform vec4 _SkyTopColor;
uniform vec4 _SkyMidColor;
uniform vec4 _SkyEquatorColor;
uniform vec4 _GroundColor;
uniform vec4 _SunTint;
uniform float _SkyExponent;
uniform float _SunSize;
uniform float _HorizonFog;
uniform vec3 _MoonDir;
uniform float _NightBelow;
uniform vec3 u_SunDir;
void main()
{
    vec3 d = normalize(v_Ray);
    float up = clamp(d.y, 0.0, 1.0);
    float t = 1.0 - pow(1.0 - up, max(_SkyExponent, 0.01));
    vec3 col = t < 0.5 ? mix(_SkyEquatorColor.rgb, _SkyMidColor.rgb, t * 2.0)
                       : mix(_SkyMidColor.rgb, _SkyTopColor.rgb, t * 2.0 - 1.0);
    if (d.y < 0.0)
        col = mix(_SkyEquatorColor.rgb, _GroundColor.rgb, clamp(-d.y * 5.0, 0.0, 1.0));
    vec3 sun = normalize(u_SunDir);
    float s = dot(d, sun);
    float size = max(_SunSize, 0.001);
    float disc = smoothstep(cos(size), cos(size * 0.75), s);
    // Constant powers as products: the software renderer's pow is an exp2 of a log2, every pixel.
    float s1 = max(s, 0.0), s2 = s1 * s1, s6 = s2 * s2 * s2, s8 = s6 * s2;
    float s40 = s8 * s8 * s8 * s8 * s8, s120 = s40 * s40 * s40, s600 = s120 * s120 * s120 * s120 * s120;
    float halo = s600 * 0.7 + s40 * 0.25 + s6 * 0.12;
    col += _SunTint.rgb * (disc * 1.5 + halo) * step(-0.01, d.y);
#ifdef NIGHT_SKY
    float lum = dot(_SkyTopColor.rgb, vec3(0.3, 0.55, 0.15));
    float night = 1.0 - smoothstep(0.03, _NightBelow, lum);
    if (night > 0.0 && d.y > 0.0) {
        vec3 cell = floor(d * 300.0);
        float h = Hash(cell);
        float star = smoothstep(0.9955, 1.0, h) * (0.35 + 0.65 * Hash(cell + 7.0));
        col += vec3(0.9, 0.93, 1.0) * star * night * smoothstep(0.02, 0.25, d.y) * 1.4;
        vec3 m = normalize(_MoonDir);
        float md = dot(d, m);
        float moon = smoothstep(cos(0.022), cos(0.019), md);
        // A lit limb: the side towards a low sun is brighter, with a few grey seas.
        vec3 across = normalize(cross(m, vec3(0.0, 1.0, 0.0)));
        float side = dot(normalize(d - m * md), across);
        float seas = 0.85 + 0.15 * Hash(floor(d * 2500.0));
        col += vec3(0.95, 0.93, 0.86) * moon * night * mix(0.55, 1.0, side * 0.5 + 0.5) * seas;
        float m1 = max(md, 0.0), m2 = m1 * m1, m6 = m2 * m2 * m2, m30 = m6 * m6 * m6 * m6 * m6;
        float m180 = m30 * m30 * m30 * m30 * m30 * m30, m900 = m180 * m180 * m180 * m180 * m180;
        col += vec3(0.35, 0.4, 0.55) * m900 * night * 0.6;
    }
#endif
    if (u_FogParams.x > 0.5)
        col = mix(col, u_FogColor.rgb, exp(-max(d.y, 0.0) * _HorizonFog) * (d.y < 0.0 ? 1.0 : 0.8));
    o_Color = vec4(col, 1.0);
}
)";

// The pieces are joined in the order given, and GLSL wants a name declared before it is used, so
// the shared chunk goes first and the body second.
std::string Source(const char* a, const char* b = "")
{
    return ShaderChunks::Program({a, b});
}

// Scrambles a grid point and a seed into 32 bits, the same on every run. The arithmetic is
// unsigned, so overflow simply wraps and negative coordinates are allowed.
uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth noise from 0 to 1: the four grid points around the place each get a fixed random value,
// and the result is blended between them.
float ValueNoise(float x, float y, uint32_t seed)
{
    // Floor, not a plain cast: a cast rounds towards zero, which would give the cells on both
    // sides of 0 the same index and leave negative fractions.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // Eases the blend so that the slope is zero at the grid points and no creases show along the
    // cell borders. A fraction of 0.25 becomes about 0.156, while 0, 0.5 and 1 stay as they are.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The low 16 bits of the hash, scaled so that 0xffff gives exactly 1.
    auto v = [&](int a, int b) { return float(Hash(a, b, seed) & 0xffff) / 65535.0f; };
    float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
    float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// Four layers of noise, each finer and half as strong as the one before. The weights 0.5, 0.25,
// 0.125 and 0.0625 add up to 0.9375, so the result stays below 1 and averages a little under 0.5.
float Fbm(float x, float y, uint32_t seed)
{
    float sum = 0, amp = 0.5f, freq = 1;
    for (int i = 0; i < 4; ++i) {
        // Each layer has a seed of its own, and the step of 2.1 instead of 2 keeps the grids of
        // the layers from falling on top of each other away from the origin.
        sum += ValueNoise(x * freq, y * freq, seed + uint32_t(i)) * amp;
        freq *= 2.1f;
        amp *= 0.5f;
    }
    return sum;
}

using PixelFn = Color (*)(float u, float v);

// Asks the function for a colour at each pixel and packs the answers into a texture. PixelFn is a
// plain function pointer, so the lambdas passed in cannot capture anything.
std::shared_ptr<Texture> Picture(int size, PixelFn f)
{
    std::vector<uint8_t> px(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetrical: with 32 pixels, u
            // runs from 0.0156 to 0.9844. Row 0 has the smallest v.
            Color c = f((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            uint8_t* p = &px[size_t(y * size + x) * 4];
            // The clamp has to come before the cast, as converting a float outside the byte's
            // range is undefined. The cast drops the fraction, so 0.5 becomes 127.
            p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = uint8_t(std::clamp(c.a, 0.0f, 1.0f) * 255);
        }
    return Texture::Create(size, size, TextureFormat::RGBA8, px.data(), TextureFilter::Mipmapped,
                           TextureWrap::Clamp);
}

} // namespace

void RegisterWeatherShaders()
{
    const Vec4f unitST(1, 1, 0, 0);
    Shader::Options cloud;
    cloud.blend = BlendMode::Alpha;
    cloud.queue = RenderQueue::Transparent;
    // Puffs do not write depth: they overlap heavily, and a near one would otherwise cut holes
    // into those drawn behind it later.
    cloud.depthWrite = false;
    cloud.twoSided = true;
    cloud.defaults = {{"_TintColor", Color::White()},
                      {"_MainTex", BuiltinTextures::SoftParticle()},
                      {"_MainTex_ST", unitST},
                      {"_EmisColor", Color::White()}};
    // Both cloud shaders share one set of options, so a material can change from one to the other
    // and keep its settings.
    Shader::Create("Vantor/Cloud", Source(ShaderChunks::MeshInputs, kParticleVertex),
                   Source(ShaderChunks::Fog, kCloudFragment), cloud);
    // The Fog chunk goes into both programs here, since the vertex program calls FogFactor and the
    // fragment program reads the fog's colour.
    Shader::Create("Vantor/HighCloud",
                   ShaderChunks::Program({ShaderChunks::MeshInputs, ShaderChunks::Fog, kHighCloudVertex}),
                   Source(ShaderChunks::Fog, kHighCloudFragment), cloud);

    Shader::Options lamp;
    // Added light needs no sorting among the lamps: the sum is the same in any order.
    lamp.blend = BlendMode::Additive;
    // Ten places after the clouds' queue, so the lamps are drawn on top of cloud puffs already
    // blended in.
    lamp.queue = RenderQueue::Transparent + 10;
    lamp.depthWrite = false;
    lamp.twoSided = true;
    lamp.defaults = {
        {"_TintColor", Color::White()}, {"_MainTex", BuiltinTextures::SoftParticle()}, {"_MinPixels", 3.0f}};
    Shader::Create("Vantor/LightPoint", Source(ShaderChunks::MeshInputs, kLightPointVertex),
                   Source(ShaderChunks::Fog, kLightPointFragment), lamp);

    Shader::Options sky;
    // The sky is drawn in the background queue and leaves the depth buffer alone, so whatever
    // follows can cover it.
    sky.queue = RenderQueue::Background;
    sky.depthWrite = false;
    // Values for a sky material that sets none of its own. With the exponent of 2.2, a ray whose
    // height is 0.2 gets 1 - 0.8^2.2, about 0.39, so it already lies most of the way from the
    // equator colour to the middle one.
    sky.defaults = {{"_SkyTopColor", Color::Hex(0x2a5fb0)},
                    {"_SkyMidColor", Color::Hex(0x5d92d4)},
                    {"_SkyEquatorColor", Color::Hex(0xb9d3ea)},
                    {"_GroundColor", Color::Hex(0x6f7a80)},
                    {"_SunTint", Color(1.0f, 0.93f, 0.8f, 1)},
                    {"_SkyExponent", 2.2f},
                    {"_SunSize", 0.035f},
                    {"_HorizonFog", 9.0f},
                    {"_MoonDir", Vec4f(-0.32f, 0.3f, 0.9f, 0)},
                    {"_NightBelow", 0.16f}};
    // The define must stand before the sky's source, which tests it. The Hash chunk is needed only
    // here, because the stars, the moon's seas and nothing else in that source call it.
    Shader::Create(
        "Vantor/Sky", Source(ShaderChunks::SkyVertex),
        ShaderChunks::Program({"#define NIGHT_SKY\n", ShaderChunks::Fog, ShaderChunks::Hash, kSkyFragment}),
        sky);
    // The same source without the define. It takes the same defaults as the full sky, so a
    // material can be set up alike for either; the moon and night values are simply not read.
    Shader::Create("Vantor/Sky/Day", Source(ShaderChunks::SkyVertex),
                   ShaderChunks::Program({ShaderChunks::Fog, kSkyFragment}), sky);
}

namespace WeatherTextures {

std::shared_ptr<Texture> Puff()
{
    // A local static: the picture is computed at the first call and handed out again afterwards.
    // The other pictures below work the same way.
    static std::shared_ptr<Texture> t = Picture(128, [](float u, float v) {
        float dx = u - 0.5f, dy = v - 0.5f;
        // Distance from the centre, scaled to reach 1 at the middle of each side and about 1.41 in
        // the corners.
        float r = std::sqrt(dx * dx + dy * dy) * 2;
        float lumps = Fbm(u * 5, v * 5, 11);
        // At the centre the first term is 1.6 and the lumps can take away no more than 0.45, so
        // the middle is always solid. Further out the first term shrinks and the noise decides
        // where the puff ends, which gives it a ragged rim.
        float edge = std::clamp((1.0f - r) * 1.6f + (lumps - 0.5f) * 0.9f, 0.0f, 1.0f);
        float density = edge * edge * (3 - 2 * edge);
        // Lighter towards the top of the picture, where the sun falls on the lumps.
        float shade = std::clamp(0.35f + lumps * 0.6f + (0.5f - v) * 0.5f, 0.0f, 1.0f);
        return Color(shade, shade, shade, density);
    });
    return t;
}

std::shared_ptr<Texture> RainDrop()
{
    static std::shared_ptr<Texture> t = Picture(64, [](float u, float v) {
        // A thin upright streak: the strength falls to about 0.37 at 1/22 of the width from the
        // middle, some 3 pixels of 64.
        float across = std::exp(-std::pow((u - 0.5f) * 22.0f, 2.0f));
        // Full in the middle and down to nothing 0.476 away from it, just short of the edge at
        // 0.5, so the streak's ends are not cut off.
        float along = std::clamp(1.0f - std::abs(v - 0.5f) * 2.1f, 0.0f, 1.0f);
        return Color(1, 1, 1, across * along * 0.9f);
    });
    return t;
}

std::shared_ptr<Texture> SnowFlake()
{
    static std::shared_ptr<Texture> t = Picture(32, [](float u, float v) {
        float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
        // Zero from the middle of each side outwards, so the corners stay clear. Squaring it
        // softens the fall: halfway out the alpha is 0.25.
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return Color(1, 1, 1, a * a);
    });
    return t;
}

std::shared_ptr<Texture> Splash()
{
    static std::shared_ptr<Texture> t = Picture(64, [](float u, float v) {
        float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;
        // A ring with its crest at 0.7 of the way out. At the middle of a side the value is about
        // 0.0007, which becomes 0 as a byte, so no square outline shows.
        float ring = std::exp(-std::pow((r - 0.7f) * 9.0f, 2.0f));
        return Color(1, 1, 1, ring);
    });
    return t;
}

} // namespace WeatherTextures

std::shared_ptr<Material> CloudMaterial()
{
    auto m = Material::Create("Vantor/Cloud", "Cloud");
    m->SetMainTexture(WeatherTextures::Puff());
    return m;
}

std::shared_ptr<Material> HighCloudMaterial()
{
    auto m = Material::Create("Vantor/HighCloud", "HighCloud");
    m->SetMainTexture(WeatherTextures::Puff());
    return m;
}

// ---- The day light ----

namespace {

struct HourColor {
    float hour;
    Color color;
};

// Gradient keys run from 0 to 1 over the day, so 6 o'clock becomes 0.25. The keys are stored in
// the order given and are listed from early to late.
Gradient ByHour(std::initializer_list<HourColor> keys)
{
    Gradient g;
    for (const HourColor& k : keys)
        g.keys.push_back({k.hour / 24.0f, k.color});
    return g;
}

// Unlike ByHour, this leaves the times in hours: noon is 12 here and 0.5 in a gradient.
AnimationCurve CurveByHour(std::initializer_list<Keyframe> keys)
{
    AnimationCurve c;
    c.keys = keys;
    c.smooth = false;
    return c;
}

} // namespace

// Fills the light curve, the clear sky, the storm sky and the sky's own colours. In the curves
// over the hours, the keys at 0 and 24 carry the same value, so nothing jumps at midnight; keep
// them equal when changing one.
void FillDayLight(DayTimeLightProperties& light)
{
    // The sun stands at the horizon at about 6:15 and 20:30, at its top from 12:30 to 13:30.
    // Through the night the light is the moon's: it climbs from where the sun set to its top at
    // midnight and sinks towards where the sun will rise, so the land reads by moonlight.
    light.lightCurve = CurveByHour({{0, 1},
                                    {1.5, 0.8},
                                    {3.5, 0.42},
                                    {5.6, 0},
                                    {6.5, 0.06},
                                    {8, 0.3},
                                    {10, 0.62},
                                    {12.5, 1},
                                    {13.5, 1},
                                    {16, 0.62},
                                    {18.3, 0.3},
                                    {19.6, 0.1},
                                    {20.6, 0},
                                    {22.5, 0.42},
                                    {24, 1}});

    // A moonlit night: the land still reads in blues, the horizon a shade lighter than the sky.
    const Color nightSun(0.17f, 0.21f, 0.36f), nightAmbient(0.12f, 0.15f, 0.26f);
    // Stands at both ends of the clear sky's fog colours, so the night looks the same before dawn
    // and after dusk.
    const Color nightFog(0.05f, 0.075f, 0.14f);
    // A reference, so the assignments below land in the light itself.
    DayNightAtmosphereProperties& clear = light.clearSky;
    // Moonlight turns into sunlight between 5.2 and 6.2 and back between 20.3 and 21.2. Both
    // changes span a moment when lightCurve is at 0, 5.6 and 20.6, so move the two together.
    clear.nightDayColor = ByHour({{5.2f, nightSun},
                                  {6.2f, Color(0.95f, 0.6f, 0.5f)},
                                  {7.6f, Color(1.0f, 0.85f, 0.72f)},
                                  {10, Color(1.0f, 0.96f, 0.9f)},
                                  {17, Color(1.0f, 0.94f, 0.84f)},
                                  {19.2f, Color(1.0f, 0.72f, 0.4f)},
                                  {20.3f, Color(1.0f, 0.46f, 0.2f)},
                                  {21.2f, nightSun}});
    clear.ambientColor = ByHour({{5.2f, nightAmbient},
                                 {6.3f, Color(0.3f, 0.32f, 0.44f)},
                                 {9, Color(0.44f, 0.49f, 0.58f)},
                                 {17.5f, Color(0.44f, 0.49f, 0.58f)},
                                 {19.6f, Color(0.44f, 0.35f, 0.32f)},
                                 {20.6f, Color(0.2f, 0.17f, 0.24f)},
                                 {21.5f, nightAmbient}});
    // Through the day these stay close to skyEquatorColor, as at 17.5 with 0.74, 0.81, 0.9 against
    // 0.74, 0.83, 0.93, so that distant land fades into a horizon of much the same colour.
    clear.nightDayFogColor = ByHour({{5.0f, nightFog},
                                     {6.1f, Color(0.72f, 0.64f, 0.72f)},
                                     {8, Color(0.74f, 0.8f, 0.88f)},
                                     {17.5f, Color(0.74f, 0.81f, 0.9f)},
                                     {19.4f, Color(0.95f, 0.72f, 0.48f)},
                                     {20.4f, Color(0.6f, 0.36f, 0.3f)},
                                     {21.3f, nightFog}});
    clear.fogDistance = 24000;
    // The cloud shader multiplies a puff by the light on it, so black would turn clouds into dark
    // holes at night; the darkest keys here are still a dim blue.
    clear.cloudsColor = ByHour({{5.0f, Color(0.11f, 0.13f, 0.2f)},
                                {6.2f, Color(1.0f, 0.76f, 0.74f)},
                                {8, Color(1.0f, 0.98f, 0.96f)},
                                {17.5f, Color(1.0f, 0.98f, 0.95f)},
                                {19.4f, Color(1.0f, 0.8f, 0.56f)},
                                {20.4f, Color(0.9f, 0.52f, 0.4f)},
                                {21.3f, Color(0.13f, 0.14f, 0.22f)}});

    // A storm has no red dawn. The light stays one flat grey from 8 to 18, at little more than a
    // third of the clear day's strength, and its nights are darker than clear ones.
    DayNightAtmosphereProperties& storm = light.stormSky;
    storm.nightDayColor = ByHour({{5.5f, Color(0.05f, 0.05f, 0.08f)},
                                  {8, Color(0.36f, 0.37f, 0.4f)},
                                  {18, Color(0.36f, 0.37f, 0.4f)},
                                  {20.6f, Color(0.05f, 0.05f, 0.08f)}});
    storm.ambientColor = ByHour({{5.5f, Color(0.04f, 0.045f, 0.07f)},
                                 {8, Color(0.3f, 0.32f, 0.35f)},
                                 {18, Color(0.3f, 0.32f, 0.35f)},
                                 {20.6f, Color(0.04f, 0.045f, 0.07f)}});
    // The key at 20 turns the grey slightly warm, with red at 0.25 over green at 0.22, before
    // night takes over. The storm's clouds do the same at that hour.
    storm.nightDayFogColor = ByHour({{5.5f, Color(0.03f, 0.035f, 0.05f)},
                                     {8, Color(0.36f, 0.38f, 0.42f)},
                                     {18, Color(0.36f, 0.38f, 0.42f)},
                                     {20, Color(0.25f, 0.22f, 0.24f)},
                                     {20.8f, Color(0.03f, 0.035f, 0.05f)}});
    // About a seventeenth of the clear sky's 24000.
    storm.fogDistance = 1400;
    storm.cloudsColor = ByHour({{5.5f, Color(0.06f, 0.065f, 0.09f)},
                                {8, Color(0.5f, 0.52f, 0.56f)},
                                {18, Color(0.5f, 0.52f, 0.56f)},
                                {20, Color(0.38f, 0.32f, 0.34f)},
                                {20.8f, Color(0.06f, 0.065f, 0.09f)}});

    SkyProperties& sky = light.skyProperties;
    sky.skyGradientCurve = CurveByHour({{0, 1.6}, {6.5, 1.2}, {12, 2.4}, {19.5, 1.3}, {24, 1.6}});
    // The sun is drawn larger when it is low, 0.045 in the morning and evening against 0.028 at
    // noon.
    sky.sunSizeCurve = CurveByHour({{0, 0.03}, {6.5, 0.045}, {12, 0.028}, {20, 0.045}, {24, 0.03}});
    // Black at both ends takes the sun out of the night sky: the shader adds the tint times the
    // disc and halo, and black adds nothing.
    sky.sunTintColor = ByHour({{5.4f, Color::Black()},
                               {6.3f, Color(1.0f, 0.55f, 0.28f)},
                               {8.5f, Color(1.0f, 0.93f, 0.82f)},
                               {17.5f, Color(1.0f, 0.93f, 0.82f)},
                               {19.6f, Color(1.0f, 0.68f, 0.38f)},
                               {20.5f, Color(1.0f, 0.42f, 0.2f)},
                               {21.1f, Color::Black()}});
    // The sky shader also tells night from this colour, by 0.3 red + 0.55 green + 0.15 blue. The
    // night key gives about 0.017, under 0.03, so stars and moon show in full; the 6 o'clock key
    // gives 0.178, above the default _NightBelow of 0.16, so none do. Brightening the night key
    // dims the stars.
    sky.skyTopColor = ByHour({{5.0f, Color(0.008f, 0.014f, 0.045f)},
                              {6.0f, Color(0.12f, 0.16f, 0.36f)},
                              {7.5f, Color(0.16f, 0.34f, 0.66f)},
                              {12, Color(0.1f, 0.3f, 0.66f)},
                              {18.5f, Color(0.14f, 0.32f, 0.62f)},
                              {20.2f, Color(0.12f, 0.15f, 0.36f)},
                              {21.2f, Color(0.008f, 0.014f, 0.045f)}});
    sky.skyMiddleColor = ByHour({{5.0f, Color(0.016f, 0.028f, 0.075f)},
                                 {6.1f, Color(0.52f, 0.5f, 0.72f)},
                                 {8, Color(0.32f, 0.56f, 0.86f)},
                                 {17.5f, Color(0.32f, 0.56f, 0.86f)},
                                 {19.4f, Color(0.62f, 0.56f, 0.6f)},
                                 {20.4f, Color(0.55f, 0.3f, 0.3f)},
                                 {21.3f, Color(0.016f, 0.028f, 0.075f)}});
    sky.skyEquatorColor = ByHour({{5.0f, Color(0.04f, 0.055f, 0.11f)},
                                  {6.1f, Color(0.96f, 0.7f, 0.64f)},
                                  {8, Color(0.74f, 0.83f, 0.93f)},
                                  {17.5f, Color(0.74f, 0.83f, 0.93f)},
                                  {19.4f, Color(1.0f, 0.72f, 0.4f)},
                                  {20.4f, Color(0.98f, 0.42f, 0.18f)},
                                  {21.3f, Color(0.04f, 0.055f, 0.11f)}});
    sky.skyGroundColor = ByHour({{5.0f, Color(0.02f, 0.025f, 0.04f)},
                                 {7, Color(0.35f, 0.36f, 0.38f)},
                                 {18.5f, Color(0.35f, 0.36f, 0.38f)},
                                 {21, Color(0.02f, 0.025f, 0.04f)}});
}

// ---- Cloud layouts ----

std::vector<ParticleSystem::Particle> LayOutCloud(const CloudShape& shape, uint64_t seed)
{
    // The same shape and seed give the same cloud. Every puff draws its numbers in a fixed order,
    // so one more or one fewer draw in the loop changes all the puffs after it.
    RandomSource rng(seed);
    auto unit = [&] { return rng.NextDouble(); };
    std::vector<ParticleSystem::Particle> puffs;
    // The count must not be negative, since as a size_t it would ask for an enormous reserve. Zero
    // gives an empty cloud.
    puffs.reserve(size_t(shape.puffs));
    for (int i = 0; i < shape.puffs; ++i) {
        // Towers pile their puffs towards the middle and up: the higher, the narrower.
        double h = unit();
        // How much of the full width is left at this height. With a tower of 0.9 the top keeps 1 -
        // 0.585 = 0.415 of it; with 0 the cloud is equally wide all the way up.
        double spread = 1.0 - shape.tower * h * 0.65;
        // The square root spreads the puffs evenly over the disc; without it they would crowd
        // around the axis. The 0.5 makes r a radius, so that the shape's size is a full width.
        double a = unit() * 2 * Mathf::Pi, r = std::sqrt(unit()) * 0.5 * spread;
        // The cloud is centred on the origin, with the puffs' centres within half its size each
        // way. The puffs themselves reach beyond that by half their own width.
        Vec3 p(std::cos(a) * r * shape.size.x, (h - 0.5) * shape.size.y, std::sin(a) * r * shape.size.z);
        ParticleSystem::Particle puff;
        puff.position = p;
        // Over thirty years in seconds, so a puff never runs out of life.
        puff.lifetime = 1e9f;
        // For a tower of 0.8 the factor is 1.4 on the axis and falls to 1 at the outer edge, where
        // r is 0.5.
        double bigger = 1.0 + 0.5 * shape.tower * (1 - r * 2); // the core's puffs are larger
        puff.size = float((shape.puffMin + (shape.puffMax - shape.puffMin) * unit()) * bigger);
        puff.rotation = float(unit() * 2 * Mathf::Pi);
        // Goes from baseShade at the bottom to full white at the top: with 0.42, a puff halfway up
        // gets 0.71. The next line darkens it by up to 8 percent, so that neighbours differ.
        float shade = shape.baseShade + (1 - shape.baseShade) * float(h);
        shade *= float(0.92 + 0.08 * unit());
        // Each puff keeps between 75 and 100 percent of the shape's alpha, so 0.9 gives 0.675 to
        // 0.9.
        puff.color = Color(shade, shade, shade, shape.alpha * float(0.75 + 0.25 * unit()));
        puffs.push_back(puff);
    }
    // The lower puffs first, so that the sorted draw has fewer ties to break.
    std::sort(puffs.begin(), puffs.end(),
              [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    return puffs;
}

} // namespace vt::content
