/*
 * Builds a complete airfield scene in a given world and returns the camera that views it. Surfaces
 * and shapes come from code: hash noise feeds the ground heights, the tree sizes and the pixel
 * functions that become textures, while a mesh builder makes the models. Build goes from light,
 * fog and sky through ground, paving, pond, buildings and plants to particles, lines and the
 * camera. The terrain mesh and the trees, bushes and smoke on it take their heights from the same
 * function, so they agree. Fixed random seeds repeat the same planting on each run.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::RenderDemo {

namespace {

constexpr float kGroundSize = 9000;  // units across
// 9000 / 96 gives cells 93.75 units wide, so the terrain mesh carries no hill detail finer than
// that.
constexpr int kGroundCells = 96;     // grid cells a side
constexpr float kFlatRadius = 700;   // the airfield's flat disc, units
constexpr float kPondHeight = 0.05f; // the pond's surface above the field

// Turns a lattice point into a repeatable value from 0 to 1. The arithmetic is unsigned so that
// overflow wraps by definition, and negative coordinates convert to large unsigned values and work
// as well.
float Hash2(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.0f;
}

// Hashes the four lattice corners round the point, blends them along x on both rows, then blends
// the rows along y. floor, unlike a cast, rounds negative coordinates down, which keeps fx and fy
// within 0 to 1. The 3 - 2f easing flattens the slope at lattice lines, so no creases show there.
float ValueNoise(float x, float y)
{
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash2(ix, iy), b = Hash2(ix + 1, iy), c = Hash2(ix, iy + 1), d = Hash2(ix + 1, iy + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Adds octaves of halving strength and is not normalised: the sum stays below 1, at most 0.5 +
// 0.25 + 0.125 = 0.875 for three octaves and 0.9375 for four. Callers' offsets and factors are set
// for that range.
float Fbm(float x, float y, int octaves)
{
    float sum = 0, amp = 0.5f, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x * freq, y * freq) * amp;
        freq *= 2.03f;
        amp *= 0.5f;
    }
    return sum;
}

// Ground height at a world position. Within kFlatRadius the blend factor is 0, so the result is
// exactly -0.5 and paving laid near y = 0 stays above the grass. The hills ease in from there and
// count in full from r = 1600; halfway, at r = 1150, the factor is 0.5. Valleys are cut off at -30
// before the blend. Past r = 2600 the ridge adds 0.12 a unit, so 120 at r = 3600.
float GroundHeight(float x, float z)
{
    float r = std::sqrt(x * x + z * z);
    float hills = (Fbm(x / 900.0f + 11.3f, z / 900.0f - 4.1f, 4) - 0.45f) * 420.0f;
    float ridge = std::max(0.0f, r - 2600.0f) * 0.12f; // far hills rise towards the horizon
    float flat = std::clamp((r - kFlatRadius) / 900.0f, 0.0f, 1.0f);
    flat = flat * flat * (3 - 2 * flat);
    return (std::max(hills, -30.0f) + ridge) * flat - 0.5f;
}

// Calls f once for each texel with the texel's centre, so u and v lie strictly between 0 and 1. f
// may return values outside 0 to 1; they are clamped before the cast to a byte, which could not
// hold them. The colour's alpha is ignored and the texture is opaque.
std::shared_ptr<Texture> MakeTexture(int size, const std::function<Color(float u, float v)>& f)
{
    std::vector<uint8_t> px(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = f((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            uint8_t* p = &px[size_t(y * size + x) * 4];
            p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    return Texture::Create(size, size, TextureFormat::RGBA8, px.data(), TextureFilter::Mipmapped,
                           TextureWrap::Repeat);
}

std::shared_ptr<Material> Lit(const Color& c, float gloss = 0.4f, float specular = 0.25f)
{
    return Material::Lit(c, gloss, specular);
}

// Position and angles are local to the parent, which makes them world values when no parent is
// given. The returned object lets the caller add a tag or further components.
Object* Place(World& world, const std::string& name, std::shared_ptr<Mesh> mesh,
              std::shared_ptr<Material> mat, Vec3 pos, Vec3 euler = Vec3(0), Transform* parent = nullptr)
{
    Object* o = world.CreateObject(name, parent);
    o->transform.SetLocalPosition(pos);
    o->transform.SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

/// A small high-wing single-engine aircraft, about 1 unit = 10 m: 0.8 long.
std::shared_ptr<Mesh> Aircraft()
{
    MeshBuilder b;
    const float s = 10; // drawn ten times larger so that it reads at the demo's distances
    b.SetColor(Color::Hex(0xf2f2ee));
    // Sections run from tail to nose, z = -4 to 3.8 once scaled by s. Each gives a centre and the
    // half-width and half-height factors applied to the circle.
    std::vector<LoftSection> body = {{{0, 0.10f * s, -0.40f * s}, {0.005f * s, 0.01f * s}},
                                     {{0, 0.11f * s, -0.30f * s}, {0.03f * s, 0.04f * s}},
                                     {{0, 0.12f * s, -0.05f * s}, {0.055f * s, 0.07f * s}},
                                     {{0, 0.12f * s, 0.15f * s}, {0.06f * s, 0.075f * s}},
                                     {{0, 0.115f * s, 0.30f * s}, {0.05f * s, 0.06f * s}},
                                     {{0, 0.11f * s, 0.38f * s}, {0.03f * s, 0.035f * s}}};
    b.Loft(MeshBuilder::Circle(14), body);
    // Wings: an aerofoil lofted along the span, sitting on top of the cabin.
    auto foil = MeshBuilder::Aerofoil(16, 0.14f);
    for (auto& p : foil)
        p = {(p.x - 0.3f), p.y};
    b.SetColor(Color::Hex(0xc8202c));
    for (int side = -1; side <= 1; side += 2) {
        std::vector<LoftSection> wing = {
            {{0, 0.19f * s, 0.12f * s}, {0.17f * s, 0.17f * s}, 0},
            {{side * 0.55f * s, 0.2f * s, 0.11f * s}, {0.13f * s, 0.13f * s}, 0}};
        // The section plane lies across the span: roll the aerofoil so its chord runs along z.
        b.SetTransform(Mat4f(1));
        // Both wings are lofted outwards from the root at x = 0, so they run in opposite
        // directions. The chord's sign changes with the side to match.
        std::vector<Vec2f> chordwise;
        for (auto& p : foil)
            chordwise.push_back({p.x * float(side), p.y});
        b.Loft(chordwise, wing);
    }
    // Tail: fin and stabiliser from extruded outlines.
    b.SetColor(Color::Hex(0xc8202c));
    // The fin's outline is written flat, as the stabiliser's is, with its second coordinate along
    // the fuselage. The 90 degree roll about z stands it up, turning the first coordinate into
    // height: 1.6 units, from y = 1.1 to 2.7.
    b.SetPose({0.0f, 0.11f * s, 0}, {0, 0, 90}, {1, 1, 1});
    b.Extrude({{0.0f, -0.40f * s}, {0.16f * s, -0.43f * s}, {0.16f * s, -0.36f * s}, {0.0f, -0.28f * s}},
              0.008f * s);
    b.SetPose({0, 0.11f * s, 0});
    b.Extrude({{-0.17f * s, -0.41f * s},
               {0.17f * s, -0.41f * s},
               {0.15f * s, -0.34f * s},
               {-0.15f * s, -0.34f * s}},
              0.006f * s);
    // Propeller hub, gear legs and wheels.
    b.SetColor(Color::Hex(0x2b2b2b));
    b.SetPose({0, 0.11f * s, 0.38f * s}, {90, 0, 0});
    b.Cone(0.025f * s, 0.06f * s, 12);
    b.SetPose({0, 0.11f * s, 0.4f * s});
    b.Box({0.22f * s, 0.012f * s, 0.004f * s});
    // Wheels are rolled 90 degrees to put their axles across the fuselage. Each centre is as high
    // as the wheel's radius, 0.25 here and 0.2 for the nose wheel, so the tyres touch y = 0 and
    // the aircraft can be placed by its ground point. The legs' lean takes the side's sign to
    // mirror them.
    for (int side = -1; side <= 1; side += 2) {
        b.SetPose({side * 0.09f * s, 0.025f * s, 0.05f * s}, {0, 0, 90});
        b.Cylinder(0.025f * s, 0.02f * s, 12);
        b.SetPose({side * 0.06f * s, 0.06f * s, 0.05f * s}, {0, 0, float(side) * 35});
        b.Box({0.008f * s, 0.08f * s, 0.01f * s});
    }
    b.SetPose({0, 0.02f * s, 0.3f * s}, {0, 0, 90});
    b.Cylinder(0.02f * s, 0.016f * s, 10);
    // Windows.
    b.SetColor(Color::Hex(0x203040));
    b.SetPose({0, 0.165f * s, 0.14f * s}, {-20, 0, 0});
    b.Box({0.1f * s, 0.035f * s, 0.06f * s});
    b.ResetTransform();
    return b.Build(MeshNormals::AsBuilt, "Aircraft");
}

std::shared_ptr<Mesh> Hangar()
{
    MeshBuilder b;
    b.SetColor(Color::Hex(0xb7bcc2));
    std::vector<Vec2f> arch;
    const int steps = 12;
    // Thirteen points trace a half ellipse, 80 wide and 22 high, from the right foot over the top
    // to the left. The two points added after the loop carry the feet down to -0.5, the height of
    // the flat ground.
    for (int i = 0; i <= steps; ++i) {
        float a = float(Mathf::Pi) * float(i) / float(steps);
        arch.push_back({std::cos(a) * 40.0f, std::sin(a) * 22.0f});
    }
    arch.push_back({-40, -0.5f});
    arch.push_back({40, -0.5f});
    // The points were laid down counter-clockwise; reversing them makes the outline clockwise, and
    // this order decides which way the lofted walls face.
    std::reverse(arch.begin(), arch.end());
    // The arch runs along z: loft a closed outline between two sections.
    std::vector<Vec2f> ring = arch;
    b.Loft(ring, {{{0, 0, -35}, {1, 1}}, {{0, 0, 35}, {1, 1}}});
    b.SetColor(Color::Hex(0x3b4652));
    // The door is 0.6 thick about z = -35.2, so its face stands 0.5 in front of the end wall at
    // -35 and cannot flicker against it. It spans y = 0 to 16, where the beam above begins.
    b.Box({50, 16, 0.6f}, {0, 8, -35.2f});
    b.SetColor(Color::Hex(0xd8a03a));
    b.Box({56, 1.2f, 0.8f}, {0, 16.6f, -35.3f});
    return b.Build(MeshNormals::Flat, "Hangar");
}

std::shared_ptr<Mesh> Tower()
{
    MeshBuilder b;
    b.SetColor(Color::Hex(0xd9d4c7));
    // The parts are stacked by hand: each pose starts at the sum of the heights below it, 38, then
    // 38 + 6 = 44, then 44 + 1.2 = 45.2. A changed height means moving every part above it.
    b.Cylinder(5, 38, 16, true, 4);
    b.SetColor(Color::Hex(0x2f5d7c));
    b.SetPose({0, 38, 0});
    b.Cylinder(8, 6, 16, true, 9);
    b.SetColor(Color::Hex(0xe9e6de));
    b.SetPose({0, 44, 0});
    b.Cylinder(9.5f, 1.2f, 16, true, 7);
    b.SetColor(Color::Hex(0x9a9a9a));
    b.SetPose({0, 45.2f, 0});
    b.Cylinder(0.3f, 6, 6);
    return b.Build(MeshNormals::AsBuilt, "Tower");
}

// Height and leaf colour depend on the seed alone, not on detailed, so the two meshes of one seed
// match and swapping them by distance changes only the number of sides.
std::shared_ptr<Mesh> Tree(int seed, bool detailed)
{
    MeshBuilder b;
    b.SetColor(Color::Hex(0x6b4a2f));
    b.Cylinder(0.9f, 5, detailed ? 7 : 4, false);
    float h = 14 + Hash2(seed, 3) * 10;
    Color leaf = Color::Lerp(Color::Hex(0x2f5a2a), Color::Hex(0x4a7a33), Hash2(seed, 9));
    b.SetColor(leaf);
    b.SetPose({0, 4, 0});
    b.Cone(5.5f, h * 0.6f, detailed ? 9 : 5);
    b.SetColor(leaf * 1.1f);
    // The upper cone starts inside the lower one so that no gap shows. With h = 20 the lower spans
    // y = 4 to 16 and the upper 11 to 22; the trunk, 5 high, ends inside the lower cone.
    b.SetPose({0, 4 + h * 0.35f, 0});
    b.Cone(4.2f, h * 0.55f, detailed ? 9 : 5);
    return b.Build(MeshNormals::Flat, "Tree");
}

} // namespace

Camera* Build(World& world)
{
    RenderSettings& rs = RenderSettings::Of(world);
    rs.ambientLight = Color(0.46f, 0.52f, 0.62f);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = Color::Hex(0xbcd0e2);
    // Linear fog is half strength at (150 + 4200) / 2 = 2175 units and complete at 4200. The
    // ground's nearest edge is about 4394 units from the camera, so it is hidden; a larger end
    // distance or a smaller ground would let it show.
    rs.fogStartDistance = 150;
    rs.fogEndDistance = 4200;

    Object* sun = world.CreateObject("Sun");
    sun->transform.SetEulerAngles({21, 236, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.85f);
    light->intensity = 1.05f;
    rs.sun = light;

    auto sky = Material::Create("Sky", "Demo Sky");
    sky->SetColor("_SkyTopColor", Color::Hex(0x1f4f9a));
    sky->SetColor("_SkyMidColor", Color::Hex(0x4d86cf));
    sky->SetColor("_SkyEquatorColor", Color::Hex(0xc3d8ec));
    sky->SetFloat("_SkyExponent", 2.4f);
    sky->SetFloat("_SunSize", 0.03f);
    rs.skybox = sky;

    // Ground: hills coloured by height, a grass texture for near detail.
    auto grass = MakeTexture(256, [](float u, float v) {
        float n = Fbm(u * 24, v * 24, 4), m = Fbm(u * 5 + 3, v * 5, 3);
        float k = 0.75f + 0.35f * n + 0.15f * m;
        // The factor 256 equals the texture's size, so u * 256 is the texel index plus a half and
        // each texel gets a brightness of its own, from 0.9 to 1.1. Another size would repeat or
        // skip values.
        float blade = 0.9f + 0.2f * Hash2(int(u * 256), int(v * 256));
        k *= blade;
        return Color(0.86f * k, 0.95f * k, 0.72f * k);
    });
    MeshBuilder gb;
    gb.Terrain({kGroundSize, kGroundSize}, kGroundCells, kGroundCells, GroundHeight, 1.0f / 14.0f,
               [](float x, float y, float z) {
                   float n = Fbm(x / 300.0f, z / 300.0f, 3);
                   Color low = Color::Lerp(Color::Hex(0x5d8a3a), Color::Hex(0x7c9a45), n);
                   // Grass tones give way to the high colour between y = 60 and 260, half of each
                   // at 160. The flat field lies below that range and stays green.
                   Color high = Color::Hex(0x8a8a6a);
                   return Color::Lerp(low, high, std::clamp((y - 60.0f) / 200.0f, 0.0f, 1.0f));
               });
    auto groundMat = Lit(Color::White(), 0.1f, 0.02f);
    groundMat->SetMainTexture(grass);
    Object* ground = Place(world, "Ground", gb.Build(MeshNormals::AsBuilt, "Ground"), groundMat, {0, 0, 0});
    ground->SetTag("Ground");

    // Runway with a centre line, and an apron.
    auto runwayTex = MakeTexture(128, [](float u, float v) {
        float n = 0.85f + 0.15f * Fbm(u * 30, v * 30, 3);
        bool centre = std::abs(u - 0.5f) < 0.02f && std::fmod(v * 8, 1.0f) < 0.5f;
        bool edge = std::abs(u - 0.5f) > 0.46f && std::abs(u - 0.5f) < 0.48f;
        float g = centre || edge ? 0.95f : 0.32f * n;
        return Color(g, g, g * 1.02f);
    });
    MeshBuilder rb;
    rb.Plane({60, 1600}, 1, 8, 1);
    auto runwayMesh = rb.Build();
    // Replaces the plane's own texture coordinates: x from -30 to 30 becomes u from 0 to 1, so the
    // markings span the width once, and v repeats every 200 units. The vertices are edited in
    // place, so MarkChanged has to follow.
    for (auto& vtx : runwayMesh->vertices)
        vtx.uv = {vtx.position.x / 60.0f + 0.5f, vtx.position.z / 200.0f};
    runwayMesh->MarkChanged();
    auto runwayMat = Lit(Color::White(), 0.2f, 0.05f);
    runwayMat->SetMainTexture(runwayTex);
    // The runway lies 0.005 above the apron. The two overlap at the apron's eastern side, and at
    // equal heights they would flicker there.
    Place(world, "Runway", runwayMesh, runwayMat, {90, 0.02, 300}, {0, 8, 0});

    auto concrete = MakeTexture(128, [](float u, float v) {
        float n = 0.8f + 0.2f * Fbm(u * 40, v * 40, 3);
        // A slab is a quarter of the texture, 32 texels. Only its first texel falls under 0.02,
        // since 0.5 / 32 is about 0.016 and 1.5 / 32 about 0.047, so the joints are one texel
        // wide.
        bool joint = std::fmod(u * 4, 1.0f) < 0.02f || std::fmod(v * 4, 1.0f) < 0.02f;
        float g = (joint ? 0.45f : 0.68f) * n;
        return Color(g, g * 0.99f, g * 0.96f);
    });
    MeshBuilder ab;
    ab.Plane({180, 120}, 1, 1, 1.0f / 20.0f);
    auto apronMat = Lit(Color::White(), 0.15f, 0.05f);
    apronMat->SetMainTexture(concrete);
    Place(world, "Apron", ab.Build(), apronMat, {-30, 0.015, 120}, {0, 8, 0});

    // The pond mirrors the sky, the trees and the tower.
    MeshBuilder pb;
    pb.Plane({150, 110}, 1, 1);
    auto water = Material::Create("Reflective", "Pond");
    water->SetColor(Color::Hex(0x2e5b6e));
    water->SetFloat("_Reflection", 0.8f);
    water->SetFloat("_Glossiness", 0.95f);
    water->SetFloat("_Specular", 0.8f);
    // The object's position and up axis also define the mirror plane, so kPondHeight moves water
    // and reflection together, and only a turn about y keeps them level.
    Object* pond = Place(world, "Pond", pb.Build(), water, {-190, kPondHeight, 135}, {0, 8, 0});
    pond->AddComponent<PlanarReflection>()->textureScale = 0.5f;
    // Its banks.
    MeshBuilder bank;
    bank.SetColor(Color::Hex(0x8b7d5a));
    // The banks overlap the water's edge by 0.05: the pond reaches 55 units and a bank's inner
    // side 56.2 - 1.25 = 54.95. A new pond size needs new numbers here.
    for (int side = -1; side <= 1; side += 2) {
        bank.Box({156, 0.25f, 2.5f}, {0, 0, side * 56.2f});
        bank.Box({2.5f, 0.25f, 110}, {side * 76.2f, 0, 0});
    }
    Place(world, "Pond Banks", bank.Build(), Lit(Color::White(), 0.1f, 0.02f), {-190, 0, 135}, {0, 8, 0});

    // Buildings: static once placed, merged by material.
    Object* field = world.CreateObject("Airfield Buildings");
    // Both hangars share this material so that they can be merged. It is white because the colours
    // are in the meshes.
    auto metal = Lit(Color::White(), 0.6f, 0.4f);
    Place(world, "Hangar", Hangar(), metal, {-95, 0, 250}, {0, 98, 0}, &field->transform);
    Place(world, "Hangar 2", Hangar(), metal, {-110, 0, 345}, {0, 98, 0}, &field->transform);
    Place(world, "Tower", Tower(), Lit(Color::White(), 0.7f, 0.35f), {25, 0, 255}, {0, 0, 0},
          &field->transform);
    MeshBuilder tanks;
    for (int i = 0; i < 3; ++i) {
        tanks.SetColor(Color::Hex(0xe4e0d6));
        tanks.SetPose({float(i) * 16, 0, 0});
        tanks.Cylinder(6, 10, 16, false);
        // The sphere is centred on the tank's rim and flattened to 0.4, so its upper half forms a
        // roof 6 * 0.4 = 2.4 high and its lower half is hidden inside. That is why the cylinder
        // goes without caps.
        tanks.SetPose({float(i) * 16, 10, 0}, {0, 0, 0}, {1, 0.4f, 1});
        tanks.Sphere(6, 16, 6);
    }
    Place(world, "Fuel Tanks", tanks.Build(MeshNormals::Smooth), Lit(Color::White(), 0.8f, 0.5f), {60, 0, 40},
          {0, 8, 0}, &field->transform);
    // Has to come after the last building is placed under field; one added later takes no part in
    // this merge.
    StaticBatching::Combine(*field);

    // Trees with two levels of detail, in clumps round the field.
    RandomSource rng(7);
    auto bark = Lit(Color::White(), 0.1f, 0.02f);
    std::vector<std::shared_ptr<Mesh>> near, far;
    for (int k = 0; k < 4; ++k) {
        near.push_back(Tree(k, true));
        far.push_back(Tree(k, false));
    }
    // The height passed in p is ignored and replaced by the ground's. k picks the mesh and must be
    // 0 to 3, the number of variants built above.
    auto plant = [&](Vec3 p, int k, double yaw, double scale) {
        p.y = GroundHeight(float(p.x), float(p.z));
        Object* tree = world.CreateObject("Tree");
        tree->transform.SetPosition(p);
        tree->transform.SetEulerAngles({0, yaw, 0});
        tree->transform.SetLocalScale(Vec3(scale));
        // Both meshes hang unmoved under one parent, so position, yaw and scale are set once and a
        // tree stays put when its detail changes.
        Object* hi = world.CreateObject("Tree Near", &tree->transform);
        Object* lo = world.CreateObject("Tree Far", &tree->transform);
        auto* hr = hi->AddComponent<MeshRenderer>(near[size_t(k)], bark);
        auto* lr = lo->AddComponent<MeshRenderer>(far[size_t(k)], bark);
        auto* lod = tree->AddComponent<LodGroup>();
        lod->levels = {{350, {hr}}, {2500, {lr}}};
    };
    for (int i = 0; i < 70; ++i) {
        // Angle and distance are drawn before the runway test, and the rest only for trees that
        // are kept. Changing the test or the order of draws therefore shifts all later trees. With
        // skips, fewer than 70 may be planted.
        double a = rng.NextDouble() * 2 * Mathf::Pi, r = 230 + rng.NextDouble() * 600;
        Vec3 p(std::cos(a) * r, 0, std::sin(a) * r);
        if (std::abs(p.x - 90) < 60 && p.z > -500 && p.z < 1100)
            continue; // keep the runway clear
        // The remainder keeps the index at 3 or below even if the draw came out as 1.
        int k = int(rng.NextDouble() * 4) % 4;
        plant(p, k, rng.NextDouble() * 360, 0.8 + rng.NextDouble() * 0.6);
    }
    // A copse by the pond, near enough to show in it.
    const Vec3 copse[] = {{-235, 0, 215}, {-205, 0, 228}, {-262, 0, 190}, {-180, 0, 240}, {-250, 0, 240}};
    for (size_t i = 0; i < std::size(copse); ++i)
        plant(copse[i], int(i % 4), double(i) * 73, 1.1 + 0.1 * double(i % 3));

    // Bushes in the near grass, and a windsock by the apron.
    MeshBuilder bushes;
    RandomSource bushRng(21);
    for (int i = 0; i < 30; ++i) {
        float x = float(-175 + bushRng.NextDouble() * 150), z = float(46 + bushRng.NextDouble() * 11);
        float size = 0.35f + float(bushRng.NextDouble()) * 0.7f;
        bushes.SetColor(Color::Lerp(Color::Hex(0x6a9a3c), Color::Hex(0xa4b84e), float(bushRng.NextDouble())));
        // The centre sits 0.3 of the size above the ground while the half-height is 0.8, so the
        // lower part is buried: at size 1 the bush reaches 0.5 below the ground and 1.1 above it.
        bushes.SetPose({x, GroundHeight(x, z) + size * 0.3f, z}, {0, float(bushRng.NextDouble() * 360), 0},
                       {size * 1.3f, size * 0.8f, size});
        bushes.Sphere(1, 7, 4);
    }
    // Placed at the origin because the bushes' vertices already hold world positions; all thirty
    // draw as one mesh.
    Place(world, "Bushes", bushes.Build(MeshNormals::Flat), Lit(Color::White(), 0.1f, 0.05f), {0, 0, 0});
    MeshBuilder sock;
    sock.SetColor(Color::Hex(0xdddddd));
    sock.Cylinder(0.12f, 7, 8);
    // Each band ends at the radius where the next begins, 0.6, 0.52, 0.44, 0.36 and finally 0.28,
    // so the sock tapers without steps. The 90 degree pitch lays the bands along z, each starting
    // 0.9 after the last.
    for (int band = 0; band < 4; ++band) {
        sock.SetColor(band % 2 ? Color::Hex(0xf4f4f4) : Color::Hex(0xff6a13));
        float z0 = float(band) * 0.9f;
        sock.SetPose({0, 6.6f, z0}, {90, 0, 0});
        sock.Cylinder(0.6f - 0.08f * float(band), 0.9f, 12, false, 0.52f - 0.08f * float(band));
    }
    Place(world, "Windsock", sock.Build(), Lit(Color::White(), 0.3f, 0.1f), {-113, 0, 76}, {0, 60, 0});

    // The aircraft, parked on the apron, lit and shiny.
    auto paint = Lit(Color::White(), 0.8f, 0.6f);
    Place(world, "Aircraft", Aircraft(), paint, {-80, 0, 70}, {0, 248, 0});

    // A smoke plume rising from a fire beyond the field, leaning with the wind.
    Object* smoke = world.CreateObject("Smoke");
    smoke->transform.SetPosition({170, GroundHeight(170, 420), 420});
    // The emission cone opens along local +z; this pitch points it straight up.
    smoke->transform.SetEulerAngles({-90, 0, 0});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->main.startLifetimeMin = 7;
    ps->main.startLifetimeMax = 9;
    ps->main.startSpeedMin = 6;
    ps->main.startSpeedMax = 9;
    ps->main.startSizeMin = 8;
    ps->main.startSizeMax = 12;
    ps->main.startRotationMax = 360;
    ps->main.startColor = Color(0.55f, 0.55f, 0.56f, 0.75f);
    // Just above the steady number: 14 a second times a mean life of 8 seconds is 112. A higher
    // rate or longer life needs a higher limit, or emission is held back.
    ps->main.maxParticles = 120;
    ps->main.simulationSpace = ParticleSpace::World;
    ps->emission.rateOverTime = 14;
    ps->shape.shape = ParticleShape::Cone;
    ps->shape.radius = 2;
    ps->shape.angle = 12;
    ps->forceOverLifetime.enabled = true;
    ps->forceOverLifetime.space = ParticleSpace::World;
    ps->forceOverLifetime.xMultiplier = 1.6f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.6f;
    ps->sizeOverLifetime.end = 3.2f;
    ps->colorOverLifetime.enabled = true;
    // Opacity starts at 0 and rises over the first 8 percent of life, about 0.64 of 8 seconds,
    // then falls back to 0, so particles neither pop in nor vanish abruptly.
    ps->colorOverLifetime.color = Gradient({{0, Color(1.2f, 0.9f, 0.6f, 0.0f)},
                                            {0.08f, Color(0.9f, 0.85f, 0.8f, 0.9f)},
                                            {0.6f, Color(1, 1, 1, 0.45f)},
                                            {1, Color(1, 1, 1, 0)}});
    auto smokeMat = Material::Create("Particles/Alpha", "Smoke");
    ps->material = smokeMat;
    // A new system is not playing, so this comes before the simulation. The ten seconds exceed the
    // longest life of 9, so by the end particles are dying as well as being born.
    ps->Play();
    for (int i = 0; i < 400; ++i)
        ps->Simulate(0.025f); // ten seconds, so the plume stands at full height

    // Fair-weather clouds: puffs of soft particles that neither move nor die.
    auto cloudMat = Material::Create("Particles/Alpha", "Cloud");
    cloudMat->SetColor("_TintColor", Color(1.0f, 1.0f, 1.0f, 0.9f));
    const Vec3 clouds[] = {{-900, 420, 1900}, {300, 520, 2600}, {900, 380, 1500}, {-200, 600, 3300}};
    for (size_t i = 0; i < std::size(clouds); ++i) {
        Object* cloud = world.CreateObject("Cloud");
        cloud->transform.SetPosition(clouds[i]);
        auto* puff = cloud->AddComponent<ParticleSystem>();
        puff->material = cloudMat;
        // With emission off, the single Emit below supplies all the particles. Speed must be set
        // to 0 because its default is 5, which would spread the puff apart.
        puff->emission.enabled = false;
        puff->main.startLifetimeMin = puff->main.startLifetimeMax = 1e9f;
        puff->main.startSpeedMin = puff->main.startSpeedMax = 0;
        puff->main.startSizeMin = 110;
        puff->main.startSizeMax = 190;
        puff->main.startRotationMax = 360;
        puff->main.startColor = Color(1, 1, 1, 0.8f);
        puff->shape.shape = ParticleShape::Box;
        puff->shape.scale = {380, 50, 160};
        puff->Emit(30);
        puff->Simulate(0.01f);
    }

    // The approach path: a glowing line that curves down to the runway's threshold.
    Object* path = world.CreateObject("Approach Line");
    auto* line = path->AddComponent<LineRenderer>();
    // Starts 100 units back from the runway's centre along its 8 degree heading, at about x = 76,
    // z = 201. The angle and centre repeat those given to the runway and must change with it.
    Vec3 touchdown(90 + std::sin(8 * Mathf::Deg2Rad) * -100, 1.5, 300 + std::cos(8 * Mathf::Deg2Rad) * -100);
    for (int i = 0; i <= 48; ++i) {
        double t = i / 48.0;
        double along = t * 900;
        // Points run outwards from touchdown, so the line's start width and colour belong to the
        // ground end. At t = 1 the line is 900 units out and 900 * tan 4 + 90, about 153, higher.
        // The sideways bend is 0 at touchdown, about 80 at t = 0.5 and 23 at the far end.
        Vec3 p = touchdown + Vec3(std::sin(8 * Mathf::Deg2Rad), 0, std::cos(8 * Mathf::Deg2Rad)) * along;
        p += Vec3(-std::sin(t * 3.0) * 160 * t, along * std::tan(4 * Mathf::Deg2Rad) + t * t * 90, 0);
        line->positions.push_back(p);
    }
    line->startWidth = 0.8f;
    line->endWidth = 6;
    line->startColor = Color(1.0f, 0.85f, 0.2f, 0.95f);
    line->endColor = Color(1.0f, 0.55f, 0.1f, 0.2f);

    // A taxi line from the aircraft's stand out to the runway.
    Object* taxi = world.CreateObject("Taxi Line");
    auto* tl = taxi->AddComponent<LineRenderer>();
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        // A quadratic curve from a to c that is pulled towards b without reaching it: t = 0.5
        // gives x = -7.5, z = 88. All three points share y = 0.06, so the line stays above both
        // apron and runway.
        Vec3 a(-70, 0.06, 62), b(-10, 0.06, 70), c(60, 0.06, 150);
        Vec3 p = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c;
        tl->positions.push_back(p);
    }
    tl->startWidth = tl->endWidth = 0.5f;
    tl->startColor = tl->endColor = Color(1.0f, 0.82f, 0.15f, 1);

    // The view: from the apron's edge, over the aircraft, towards the field and the hills.
    Object* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform.SetPosition({-106, 6, 34});
    camObj->transform.LookAt({-40, 17, 210});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->nearClipPlane = 0.5f;
    // Reaches well past the farthest cloud, some 3300 units away, and past the distance where the
    // fog is complete.
    cam->farClipPlane = 6000;
    cam->clearFlags = CameraClearFlags::Skybox;
    return cam;
}

} // namespace vt::RenderDemo
