// The ground on a tile's airport: the field, the paving, the markings, the lights and the surface
// the game knows as the airport (declared in AirportTemplates.h).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "content/world/AirportLook.h"
#include "content/world/AirportPlan.h"
#include "content/world/AirportTemplates.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace vt::AirportTemplates {

using namespace plan;

namespace {

// Ground meshes are flat quads with their colours in the vertices and their uvs in units over
// this many, for the grain of the shared detail texture.
constexpr float GroundUvUnits = 6;
// The mown field round the runway and the apron, beyond the runway's ends and to its sides.
constexpr float FieldBeyondEnds = 45;
constexpr float FieldZ0 = -32, FieldZ1 = 60;
constexpr float MowingStripe = 9;

uint32_t Mix(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    return h ^ (h >> 13);
}

float Jitter(uint32_t h, float amount)
{
    return 1.0f + amount * (float(h & 1023) / 1023.0f * 2 - 1);
}

/// A flat quad at the pavement's height, facing up.
void Flat(Mesh& m, float x0, float z0, float x1, float z1, const Color& c)
{
    const uint32_t base = uint32_t(m.vertices.size());
    const float y = float(SurfaceLift);
    for (auto [x, z] : {std::pair{x0, z0}, std::pair{x1, z0}, std::pair{x0, z1}, std::pair{x1, z1}}) {
        MeshVertex v;
        v.position = Vec3f(x, y, z);
        v.normal = Vec3f(0, 1, 0);
        v.uv = Vec2f(x, z) / GroundUvUnits;
        v.SetColor(c);
        m.vertices.push_back(v);
    }
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

std::shared_ptr<Mesh> CachedGround(const std::string& key, const std::function<void(Mesh&)>& build)
{
    auto& m = Meshes()[key];
    if (!m) {
        m = std::make_shared<Mesh>(key);
        build(*m);
        m->MarkChanged();
    }
    return m;
}

/// The grass of the field: mown in stripes across the runway, a shade lighter than the land
/// round it, so that the field reads as one place from the approach.
std::shared_ptr<Mesh> FieldMesh(const std::string& name, const Look& look)
{
    return CachedGround(name + "/Field", [&](Mesh& m) {
        const float x0 = -float(RunwayHalfLength) - FieldBeyondEnds,
                    x1 = float(RunwayHalfLength) + FieldBeyondEnds;
        int k = 0;
        for (float x = x0; x < x1 - 0.01f; x += MowingStripe, ++k) {
            const float tone = (k & 1) ? 1.0f : 0.92f;
            Flat(m, x, FieldZ0, std::min(x + MowingStripe, x1), FieldZ1, look.ground * tone);
        }
    });
}

/// Pavement: the runway worn darker where wheels touch down and along its middle, taxiways in a
/// lighter asphalt, and the apron in concrete slabs of slightly different tones.
std::shared_ptr<Mesh> PavingMesh(const std::string& name, const Look& look)
{
    return CachedGround(name + "/Paving", [&](Mesh& m) {
        const float half = float(RunwayHalfLength) + 4;
        constexpr float segment = 10;
        const float lanes[4] = {-RunwayWidth / 2, -RunwayWidth / 4, RunwayWidth / 4, RunwayWidth / 2};
        int k = 0;
        for (float x = -half; x < half - 0.01f; x += segment, ++k)
            for (int lane = 0; lane < 3; ++lane) {
                const float xm = x + segment / 2;
                // Rubber in the touchdown zones, a little all along the middle lane.
                const float fromEnd = float(RunwayHalfLength) - std::abs(xm);
                const float touchdown =
                    fromEnd > 15 && fromEnd < 110 ? 1.0f - std::abs(fromEnd - 55) / 55 : 0;
                const float wear = lane == 1 ? 0.82f - 0.22f * touchdown : 1.0f - 0.08f * touchdown;
                Flat(m, x, lanes[lane], std::min(x + segment, half), lanes[lane + 1],
                     look.paving * wear * Jitter(Mix(uint32_t(k), uint32_t(lane)), 0.04f));
            }
        const Color taxi = look.paving * 1.18f;
        Flat(m, WestConnectorX - TaxiwayWidth / 2, TaxiwayZ - TaxiwayWidth / 2,
             EastConnectorX + TaxiwayWidth / 2, TaxiwayZ + TaxiwayWidth / 2, taxi);
        for (float x : {WestConnectorX, 0.0f, EastConnectorX})
            Flat(m, x - TaxiwayWidth / 2, RunwayWidth / 2, x + TaxiwayWidth / 2, TaxiwayZ - TaxiwayWidth / 2,
                 taxi);
        Flat(m, ApronExitX - TaxiwayWidth / 2, TaxiwayZ + TaxiwayWidth / 2, ApronExitX + TaxiwayWidth / 2,
             ApronZ0, taxi);
        // The strip between the apron and the terminal, under the jet bridges.
        Flat(m, ApronX0, ApronZ1, ApronX1, TerminalZ - TerminalDepth / 2, look.apron * 0.94f);
        // Apron slabs; darker ones where aircraft stand and drip.
        constexpr float slab = 3;
        int j = 0;
        for (float z = ApronZ0; z < ApronZ1 - 0.01f; z += slab, ++j) {
            int i = 0;
            for (float x = ApronX0; x < ApronX1 - 0.01f; x += slab, ++i) {
                const uint32_t h = Mix(uint32_t(i) + 101, uint32_t(j) + 7);
                const bool stand =
                    std::fmod(x - ApronX0 + 100, 10.0f) < 3 && z > ApronZ0 + 6 && z < ApronZ1 - 5;
                const float tone = (stand ? 0.86f : 1.0f) * Jitter(h, 0.05f);
                Flat(m, x, z, std::min(x + slab, ApronX1), std::min(z + slab, ApronZ1), look.apron * tone);
            }
        }
    });
}

std::shared_ptr<Mesh> MarkingsMesh(const std::string& name, const Look& look)
{
    return CachedGround(name + "/Markings", [&](Mesh& m) {
        const float half = float(RunwayHalfLength), w = RunwayWidth;
        const Color white = look.markings, yellow(0.95f, 0.75f, 0.1f), red(0.75f, 0.12f, 0.1f);
        // Centre line dashes.
        for (float x = -half + 20; x < half - 20; x += 7)
            Flat(m, x, -0.07f, x + 3.5f, 0.07f, white);
        for (int side : {-1, 1}) {
            // Threshold bars ("piano keys") across the runway's end.
            const float end = side * (half - 1.0f), depth = 6;
            const float x0 = side > 0 ? end - depth : end, x1 = side > 0 ? end : end + depth;
            for (int k = 0; k < 8; ++k) {
                const float z = -w / 2 + 0.55f + (w - 1.1f) * (float(k) + 0.5f) / 8;
                Flat(m, x0, z - 0.22f, x1, z + 0.22f, white);
            }
            // A bar across the threshold, the aiming point and touchdown-zone pairs.
            Flat(m, std::min(end, end - side * 0.6f), -w / 2 + 0.2f, std::max(end, end - side * 0.6f),
                 w / 2 - 0.2f, white);
            const float aim = side * (half - 40);
            Flat(m, aim - 6, w / 2 - 2.3f, aim + 6, w / 2 - 1.1f, white);
            Flat(m, aim - 6, -w / 2 + 1.1f, aim + 6, -w / 2 + 2.3f, white);
            for (int k = 0; k < 4; ++k) {
                if (k == 1)
                    continue; // the aiming point stands there
                const float x = side * (half - 20 - 15.0f * k);
                for (float z : {w / 2 - 2.0f, -w / 2 + 1.4f})
                    for (float dz : {0.0f, 0.35f})
                        Flat(m, x - 3, z + dz - 0.12f + (k == 3 ? 0.0f : 0.0f), x + 3, z + dz + 0.05f, white);
            }
        }
        // Edge lines.
        Flat(m, -half, w / 2 - 0.3f, half, w / 2 - 0.12f, white);
        Flat(m, -half, -w / 2 + 0.12f, half, -w / 2 + 0.3f, white);
        // Taxi lines in yellow, with edge lines and hold-short bars.
        Flat(m, WestConnectorX, TaxiwayZ - 0.05f, EastConnectorX, TaxiwayZ + 0.05f, yellow);
        for (float z : {TaxiwayZ - TaxiwayWidth / 2 + 0.08f, TaxiwayZ + TaxiwayWidth / 2 - 0.16f})
            Flat(m, WestConnectorX + TaxiwayWidth / 2, z, EastConnectorX - TaxiwayWidth / 2, z + 0.08f,
                 yellow);
        for (float x : {WestConnectorX, 0.0f, EastConnectorX}) {
            Flat(m, x - 0.05f, w / 2, x + 0.05f, TaxiwayZ, yellow);
            for (float dz : {0.0f, 0.3f, 0.7f, 1.0f})
                Flat(m, x - TaxiwayWidth / 2, w / 2 + 2.0f + dz, x + TaxiwayWidth / 2, w / 2 + 2.12f + dz,
                     yellow);
        }
        Flat(m, ApronExitX - 0.05f, TaxiwayZ, ApronExitX + 0.05f, ApronZ0 + 2, yellow);
        // Stands: lead-in lines, stop bars and a red line that keeps vehicles clear of the wings.
        for (float x = ApronX0 + 6; x < ApronX1 - 3; x += 10) {
            Flat(m, x - 0.05f, ApronZ0 + 2, x + 0.05f, ApronZ1 - 4, yellow);
            Flat(m, x - 0.8f, ApronZ1 - 4.2f, x + 0.8f, ApronZ1 - 3.9f, yellow);
        }
        Flat(m, ApronX0 + 1, ApronZ1 - 2.3f, ApronX1 - 1, ApronZ1 - 2.1f, red);
        Flat(m, ApronX0 + 1, ApronZ0 + 1.0f, ApronX1 - 1, ApronZ0 + 1.1f, white);
    });
}

/// One light: four vertices at its place, the corner in the uv; the normal carries its radius
/// (x) and, for the approach slope indicator, the slope in degrees above which it shows white (y).
/// A vertex alpha below 1 keeps a faint glow by day as well.
void Light(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3f p, Color c, float radius,
           float slope = 0, bool byDay = false)
{
    const uint32_t base = uint32_t(v.size());
    const Vec2f corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    c.a = byDay ? 0.0f : 1.0f;
    for (const Vec2f& uv : corners) {
        MeshVertex mv;
        mv.position = p;
        mv.normal = Vec3f(radius, slope, 0);
        mv.uv = uv;
        mv.SetColor(c);
        v.push_back(mv);
    }
    idx.insert(idx.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

std::shared_ptr<Mesh> LightsMesh(const std::string& name)
{
    return CachedGround(name + "/Lights", [&](Mesh& m) {
        auto& v = m.vertices;
        auto& idx = m.indices;
        const float half = float(RunwayHalfLength), y = float(SurfaceLift) + 0.15f;
        const Color white(1.0f, 0.93f, 0.8f), green(0.3f, 1.0f, 0.4f), red(1.0f, 0.2f, 0.15f),
            blue(0.3f, 0.45f, 1.0f), amber(1.0f, 0.7f, 0.3f);
        // Edge lights, amber over the last stretch towards the far end.
        for (float x = -half; x <= half + 0.1f; x += 10)
            for (float z : {-RunwayWidth / 2 - 0.4f, RunwayWidth / 2 + 0.4f})
                Light(v, idx, Vec3f(x, y, z), x > half - 60 ? amber : white, 0.8f);
        for (float x = -half + 20; x < half - 19; x += 10)
            Light(v, idx, Vec3f(x, y, 0), white * 0.7f, 0.4f);
        for (float z = -RunwayWidth / 2; z <= RunwayWidth / 2 + 0.01f; z += 1) {
            Light(v, idx, Vec3f(-half - 0.5f, y, z), green, 0.8f);
            Light(v, idx, Vec3f(half + 0.5f, y, z), red, 0.8f);
        }
        // Approach lights: a line with cross bars, out to where the "Airport" surface ends, seen
        // faintly by day as well.
        for (float d = 15; d <= float(SurfaceBeyondEnds); d += 15) {
            const float x = -half - d;
            for (float z : {-0.6f, 0.0f, 0.6f})
                Light(v, idx, Vec3f(x, y, z), white, 1.1f, 0, true);
            if (int(d) % 150 == 0)
                for (float z = -8; z <= 8.01f; z += 1.6f)
                    Light(v, idx, Vec3f(x, y, z), white, 0.9f, 0, true);
        }
        // The approach slope indicator beside the touchdown zone: four lights, white above their
        // slopes and red below, so that on the glide slope two show white and two red.
        for (int k = 0; k < 4; ++k)
            Light(v, idx, Vec3f(float(TouchdownX) + 6, y + 0.2f, RunwayWidth / 2 + 3 + 1.2f * float(k)), red,
                  1.0f, float(GlideSlopeDegrees) - 0.5f + float(k) / 3.0f, true);
        for (float x = WestConnectorX; x <= EastConnectorX; x += 8)
            for (float z : {TaxiwayZ - TaxiwayWidth / 2 - 0.2f, TaxiwayZ + TaxiwayWidth / 2 + 0.2f})
                Light(v, idx, Vec3f(x, y, z), blue, 0.35f);
        for (float x = WestConnectorX; x <= EastConnectorX; x += 4)
            Light(v, idx, Vec3f(x, y, TaxiwayZ), green * 0.8f, 0.25f);
        for (float z = ApronZ0; z <= ApronZ1; z += 6)
            for (float x : {ApronX0 - 0.3f, ApronX1 + 0.3f})
                Light(v, idx, Vec3f(x, y, z), blue, 0.35f);
        for (float x = ApronX0; x <= ApronX1 + 0.1f; x += 18)
            Light(v, idx, Vec3f(x, 3.2f, ApronZ1 + 0.5f), amber, 2.0f);
    });
}

/// Floodlit pools on the apron at night, under its masts.
std::shared_ptr<Mesh> LightPoolsMesh(const std::string& name)
{
    return CachedGround(name + "/LightPools", [&](Mesh& m) {
        constexpr float r = 9;
        for (float x = ApronX0; x <= ApronX1 + 0.1f; x += 18) {
            const float cx = std::clamp(x, ApronX0 + r * 0.6f, ApronX1 - r * 0.6f), cz = ApronZ1 - 6;
            const uint32_t base = uint32_t(m.vertices.size());
            Flat(m, cx - r, cz - r, cx + r, cz + r, Color(1.0f, 0.78f, 0.5f));
            m.vertices[base + 0].uv = Vec2f(-1, -1);
            m.vertices[base + 1].uv = Vec2f(1, -1);
            m.vertices[base + 2].uv = Vec2f(-1, 1);
            m.vertices[base + 3].uv = Vec2f(1, 1);
        }
    });
}

/// The farthest lamp from the airport's middle: the approach lights beyond the runway's ends.
constexpr double kLampsExtent = RunwayHalfLength + SurfaceBeyondEnds + 50;

/// Keeps the lamps' level of detail out to where they can still be seen: a few kilometres by
/// day, as far as the haze lets them at night. Farther airports' lamps are not drawn at all.
class LampReach : public Component {
public:
    void LateUpdate() override
    {
        auto* lod = GetComponent<LodGroup>();
        if (!lod || lod->levels.empty())
            return;
        const double reach = AirportLook::LampReach(RenderSettings::Of(world()));
        lod->levels[0].distance = reach > 0 ? float(kLampsExtent + reach) : std::numeric_limits<float>::max();
    }
};

} // namespace

void BuildGround(Object& airportChild, const std::string& name)
{
    const Look& look = LookOf(name);
    Part(airportChild, "Field", FieldMesh(name, look), AirportLook::Grass());
    Part(airportChild, "Paving", PavingMesh(name, look), AirportLook::Paving());
    Part(airportChild, "Markings", MarkingsMesh(name, look), AirportLook::Markings());
    Object& lamps = Part(airportChild, "RunwayLights", LightsMesh(name), AirportLook::Lights());
    auto* lod = lamps.AddComponent<LodGroup>();
    lod->levels.push_back({std::numeric_limits<float>::max(), {lamps.GetComponent<MeshRenderer>()}});
    lamps.AddComponent<LampReach>();
    Part(airportChild, "LightPools", LightPoolsMesh(name), AirportLook::LightPools());
    // The surface that the game knows as this airport: its parent's name carries the airport.
    Object* surface = airportChild.world().CreateObject("AirportSurface", &airportChild.transform);
    surface->SetTag("Airport");
    auto* box = surface->AddComponent<BoxCollider>();
    const double x0 = -RunwayHalfLength - SurfaceBeyondEnds, x1 = RunwayHalfLength + SurfaceBeyondEnds;
    constexpr double thickness = 2;
    box->SetSize(Vec3(x1 - x0, thickness, SurfaceZ1 - SurfaceZ0));
    box->SetCenter(Vec3((x0 + x1) / 2, SurfaceLift - thickness / 2, (SurfaceZ0 + SurfaceZ1) / 2));
}

} // namespace vt::AirportTemplates
