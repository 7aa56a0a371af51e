/*
 * Makes the look of the ground: a detail texture computed from hashes, a fragment program that
 * shades land and water, and the byte code that tells it where the coast lies. ShoreCode packs a
 * height into a byte for the vertex alpha; the shader stretches that byte to -1..+1 and blends its
 * two looks where the value crosses zero. GroundMaterial ties the rest together, registering the
 * shader before it creates the material and then attaching DetailTexture. Texture and material are
 * function statics, built on the first call and shared afterwards. The seeds are fixed, so each
 * run computes the same pattern.
 */
#include "content/world/TerrainLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderChunks.h"
#include "engine/render/Texture.h"

namespace vt::TerrainLook {

namespace {

// Detail texture: side in texels, and the fields' cells (each split into strips).
constexpr int TextureSide = 256;
// Must divide TextureSide, so that a whole number of cells (256 / 32 = 8) fits and the fields meet
// across the texture's edge. With DetailRepeat at 40 units and FieldScale at 1/16, the field
// pattern repeats every 640 units of ground, which makes a cell 80 units wide.
constexpr int FieldCell = 32;
// The fields repeat this many times less often than the grain.
constexpr float FieldScale = 1.0f / 16.0f;

// Land and water in one program. The shore code in the vertex alpha runs from -1 (deep sea) to
// +1 (high shore) through 0 at the coast; both looks are computed and the coast picks between
// them, smoothed over one pixel.
const char* kFragment = R"(
uniform sampler2D _MainTex;
uniform float _FieldScale;
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform vec4 _SkyColor;
uniform vec4 _RockColor;
uniform vec4 _SnowColor;
uniform vec4 _SandColor;
uniform vec4 _CropColor;
void main()
{
    Clip();
    float dist = length(v_Pos);
    vec3 view = v_Pos / max(dist, 0.001);
    vec3 sun = -u_LightDir;
    float code = (v_Color.a * 255.0 - 127.5) / 127.5;
    vec4 fine = texture(_MainTex, v_UV);
    vec4 wide = texture(_MainTex, v_UV * _FieldScale);
    vec3 n = normalize(v_Normal);

    // Land: the map's colour, fields on flat green ground, grain, rock on slopes, snow on top.
    vec3 base = v_Color.rgb * 1.12;
    float level = smoothstep(0.93, 0.99, n.y);
    float green = smoothstep(0.03, 0.08, base.g - 0.85 * base.r) * smoothstep(0.0, 0.05, base.g - base.b);
    float farm = level * green;
    base *= mix(1.0, 0.8 + 0.4 * wide.g, farm * 0.8);
    base = mix(base, _CropColor.rgb * (0.75 + 0.4 * wide.b), farm * smoothstep(0.84, 0.9, wide.g) * 0.35);
    base *= 0.82 + 0.36 * fine.r;
    float rock = 1.0 - smoothstep(0.66, 0.84, n.y + (wide.b - 0.5) * 0.2);
    base = mix(base, _RockColor.rgb * (0.7 + 0.6 * fine.b), rock * 0.8);
    float snow = smoothstep(0.5, 0.64, min(min(v_Color.r, v_Color.g), v_Color.b));
    snow *= smoothstep(0.6, 0.8, n.y + (fine.b - 0.5) * 0.3 + (wide.b - 0.5) * 0.3);
    base = mix(base, _SnowColor.rgb * (0.86 + 0.14 * fine.r), snow);
    float sand = (1.0 - smoothstep(0.05, 0.14, code)) * (1.0 - snow);
    base = mix(base, _SandColor.rgb * (0.9 + 0.2 * fine.r), sand * 0.75);
    float ndl = max(dot(n, sun), 0.0);
    vec3 land = base * (u_Ambient * (0.7 + 0.3 * n.y) + u_LightColor * ndl);
    // Constant powers as products: the software renderer's pow is an exp2 of a log2, every pixel.
    float glint = max(dot(reflect(view, n), sun), 0.0);
    float glint4 = glint * glint * glint * glint;
    land += u_LightColor * snow * (glint4 * glint4 * glint4) * 0.12;

    // Water: shallow to deep by the code, the sky at a glance, the sun's glitter, surf at the coast.
    float depth = clamp(-code, 0.0, 1.0);
    vec3 water = mix(_ShallowColor.rgb, _DeepColor.rgb, smoothstep(0.0, 0.55, depth));
    water = mix(water, v_Color.rgb * 0.7, 0.35 * smoothstep(0.4, 0.9, depth));
    water *= u_Ambient + u_LightColor * (0.35 + 0.4 * max(sun.y, 0.0));
    vec3 wn = normalize(vec3((fine.r - 0.5) * 0.12, 1.0, (fine.b - 0.5) * 0.12));
    vec3 r = reflect(view, wn);
    float facing = max(dot(-view, wn), 0.0);
    float away = 1.0 - facing, away2 = away * away;
    float fresnel = 0.03 + 0.75 * (away2 * away2 * away);
    vec3 sky = u_FogParams.x > 0.5 ? u_FogColor.rgb : _SkyColor.rgb;
    water = mix(water, sky, fresnel);
    float rs = max(dot(r, sun), 0.0);
    float rs2 = rs * rs, rs8 = rs2 * rs2 * rs2 * rs2, rs40 = rs8 * rs8 * rs8 * rs8 * rs8;
    float rs80 = rs40 * rs40, rs400 = rs80 * rs80 * rs80 * rs80 * rs80;
    water += u_LightColor * (rs400 * 3.0 + rs40 * 0.25) * (0.6 + 0.8 * wide.b);
    float surf = (1.0 - smoothstep(0.0, 0.09, depth)) * (0.45 + 0.55 * fine.r);
    surf *= 1.0 - smoothstep(2500.0, 9000.0, dist);
    water = mix(water, _SnowColor.rgb * (u_Ambient + u_LightColor * 0.8), surf * 0.55);

    float w = max(fwidth(code), 0.0005);
    vec3 col = mix(water, land, smoothstep(-w, w, code));
    o_Color = vec4(mix(u_FogColor.rgb, col, FogFactor(dist)), 1.0);
}
)";

// Mixes a lattice point and a seed into 32 bits with no stored state. The arithmetic is unsigned,
// so overflow wraps by definition; the shifts carry high bits down, which matters because Unit
// reads the low 16 bits and Fields the lowest five.
uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Maps the low 16 bits to 0..1, both ends included.
float Unit(uint32_t h)
{
    return float(h & 0xffff) / 65535.0f;
}

/// Smooth value noise that repeats every `period` lattice cells.
float Noise(float x, float y, int period, uint32_t seed)
{
    // Floor rather than a plain cast, so that negative coordinates also get a fraction in 0..1.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // Smoothstep weights have zero slope at the lattice points, which hides the creases that
    // linear blending would leave there.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wraps the indices into 0..period-1, also when negative. With period 8, the cell at 7 blends
    // towards point 8, which becomes point 0, so the right edge of the texture runs on into the
    // left.
    auto at = [&](int i, int j) {
        return Unit(Hash(((i % period) + period) % period, ((j % period) + period) % period, seed));
    };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

/// Octaves of noise over the texture, `cells` lattice cells across at the coarsest.
float Fractal(int x, int y, int cells, int octaves, uint32_t seed)
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.55f) {
        // Scales texels so that the texture's side spans exactly `cells` lattice cells, the same
        // number that Noise takes as its period; the two must stay equal for the octave to tile.
        // Doubling `cells` keeps it whole.
        const float k = float(cells) / TextureSide;
        sum += amp * Noise(float(x) * k, float(y) * k, cells, seed + uint32_t(o));
        norm += amp;
    }
    // Dividing by the summed amplitudes keeps the result in 0..1 for any octave count; two octaves
    // weigh 1 and 0.55 and are divided by 1.55.
    return sum / norm;
}

/// Fields: square cells, each cut into one to four strips along x or z, each strip a tone; the
/// borders between them darker, like hedges and tracks. The layout is warped a little so that
/// no line is ruler-straight.
float Fields(int x, int y)
{
    // Shifts the lookup by up to 5 texels on each axis. The seeds lie two apart because two
    // octaves use seed and seed + 1, so the axes move independently.
    const float wx = float(x) + (Fractal(x, y, 8, 2, 91) - 0.5f) * 10;
    const float wy = float(y) + (Fractal(x, y, 8, 2, 93) - 0.5f) * 10;
    // Adding one side first keeps fmod's input positive: a warped -5 becomes 251, in the last
    // cell, instead of a negative index.
    const float fx = std::fmod(wx + TextureSide, float(TextureSide)),
                fy = std::fmod(wy + TextureSide, float(TextureSide));
    const int cx = int(fx) / FieldCell, cy = int(fy) / FieldCell;
    const uint32_t h = Hash(cx, cy, 7);
    const int strips = 1 + int(h % 4);
    const bool alongX = (h >> 4) & 1;
    // Position across the strips, 0..1: strips that run along x are counted by y, and the other
    // way round.
    const float within = (alongX ? fy - float(cy * FieldCell) : fx - float(cx * FieldCell)) / FieldCell;
    const int strip = std::min(int(within * float(strips)), strips - 1);
    // A cell has at most four strips, so cx * 4 + strip gives each strip in a row of cells its own
    // hash input.
    const float tone = Unit(Hash(cx * 4 + strip, cy, 11));
    // Distance to the nearest strip boundary in strip widths, turned into texels below. With four
    // strips of 8 texels, within = 0.26 gives 1.04, so 0.04 widths or 0.32 texels, which counts as
    // border.
    const float edgeStrip = std::abs(within * float(strips) - std::round(within * float(strips)));
    const float edgeCell = std::min({fx - float(cx * FieldCell), float((cx + 1) * FieldCell) - fx,
                                     fy - float(cy * FieldCell), float((cy + 1) * FieldCell) - fy});
    const bool border = edgeCell < 1.0f || edgeStrip * FieldCell / float(strips) < 0.6f;
    // Borders stay darker than the darkest strip, 0.18 against at least 0.25. The shader tints the
    // brightest tones as crops, so changing this range also changes how many fields turn that
    // colour.
    return border ? 0.18f : 0.25f + 0.75f * tone;
}

} // namespace

uint8_t ShoreCode(double heightAboveSea)
{
    // True for NaN alone, which would otherwise reach lround; it reads as ground at sea level.
    if (!(heightAboveSea == heightAboveSea))
        return 128;
    if (heightAboveSea >= 0) {
        const double t = std::sqrt(std::min(heightAboveSea / ShoreHeightRange, 1.0));
        return uint8_t(128 + std::lround(t * 127));
    }
    const double t = std::sqrt(std::min(-heightAboveSea / ShoreDepthRange, 1.0));
    return uint8_t(127 - std::lround(t * 127));
}

// Squares what ShoreCode rooted, so a round trip is close but not exact: 15 units become code 192
// and come back as about 15.2. Codes 127 and 128 both give zero height, yet the shader sees them
// on opposite sides of the coast.
double HeightOfShoreCode(uint8_t code)
{
    if (code >= 128) {
        const double t = (code - 128) / 127.0;
        return t * t * ShoreHeightRange;
    }
    const double t = (127 - code) / 127.0;
    return -t * t * ShoreDepthRange;
}

std::shared_ptr<Texture> DetailTexture()
{
    static std::shared_ptr<Texture> tex = [] {
        std::vector<uint8_t> px(size_t(TextureSide) * TextureSide * 4);
        for (int y = 0; y < TextureSide; ++y)
            for (int x = 0; x < TextureSide; ++x) {
                // Grain: tufts and stones over soft patches.
                float grain = 0.6f * Fractal(x, y, 16, 4, 3) + 0.4f * Unit(Hash(x, y, 5));
                // Raises the contrast around the middle, 0.7 becoming 0.82. The clamp is needed
                // because 0.9 would become 1.14 and no longer fit a byte.
                grain = std::clamp(0.5f + (grain - 0.5f) * 1.6f, 0.0f, 1.0f);
                const float fields = Fields(x, y);
                const float soft = Fractal(x, y, 4, 3, 21);
                uint8_t* p = &px[(size_t(y) * TextureSide + x) * 4];
                p[0] = uint8_t(std::lround(grain * 255));
                p[1] = uint8_t(std::lround(fields * 255));
                p[2] = uint8_t(std::lround(soft * 255));
                p[3] = 255;
            }
        // Soften the fields' edges by a texel, so that they do not step when seen close.
        std::vector<uint8_t> fields(size_t(TextureSide) * TextureSide);
        // Averages green over 3 x 3 texels into a separate buffer, since writing in place would
        // feed softened values into the next texels. Neighbours wrap round the edges, which keeps
        // the texture seamless.
        for (int y = 0; y < TextureSide; ++y)
            for (int x = 0; x < TextureSide; ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = (x + dx + TextureSide) % TextureSide,
                                  sy = (y + dy + TextureSide) % TextureSide;
                        sum += px[(size_t(sy) * TextureSide + sx) * 4 + 1];
                    }
                fields[size_t(y) * TextureSide + x] = uint8_t(sum / 9);
            }
        for (size_t k = 0; k < fields.size(); ++k)
            px[k * 4 + 1] = fields[k];
        return Texture::Create(TextureSide, TextureSide, TextureFormat::RGBA8, px.data(),
                               TextureFilter::Mipmapped, TextureWrap::Repeat);
    }();
    return tex;
}

void RegisterShader()
{
    // Makes repeated calls harmless, whether from loading code or from GroundMaterial.
    if (Shader::Find("Vantor/Terrain"))
        return;
    Shader::Options o;
    // Apart from _MainTex_ST, these names must match the uniforms declared in kFragment.
    o.defaults = {{"_MainTex_ST", Vec4f(1, 1, 0, 0)},
                  {"_FieldScale", FieldScale},
                  {"_ShallowColor", Color(0.16f, 0.52f, 0.56f)},
                  {"_DeepColor", Color(0.02f, 0.11f, 0.26f)},
                  {"_SkyColor", Color::Hex(0xb9d3ea)},
                  {"_RockColor", Color(0.42f, 0.39f, 0.36f)},
                  {"_SnowColor", Color(0.8f, 0.83f, 0.88f)},
                  {"_SandColor", Color(0.86f, 0.79f, 0.6f)},
                  {"_CropColor", Color(0.78f, 0.7f, 0.36f)}};
    // kFragment comes after the scene chunk because it uses names it does not declare itself, such
    // as Clip, FogFactor and the light and fog uniforms.
    Shader::Create("Vantor/Terrain", ShaderChunks::Program({ShaderChunks::MeshVertex}),
                   ShaderChunks::Program({ShaderChunks::SceneFragment(), kFragment}), o);
}

std::shared_ptr<Material> GroundMaterial()
{
    static std::shared_ptr<Material> m = [] {
        // Has to come first, as the material is created by the shader's name.
        RegisterShader();
        auto mat = Material::Create("Vantor/Terrain", "TerrainGround");
        mat->SetMainTexture(DetailTexture());
        return mat;
    }();
    return m;
}

} // namespace vt::TerrainLook
