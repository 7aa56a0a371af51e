#include "content/world/CityLights.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/world/AirportLook.h"
#include "content/world/CareerTerrain.h"
#include "content/world/MercatorMap.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/missions/CheckpointInformation.h"
#include "game/world/NightLights.h"

namespace vt::CityLights {

namespace {

struct Town {
    double radius; // units
    int lamps;
};

Town TownOf(const std::string& templateName)
{
    if (templateName == "AirportHub")
        return {1700, 1400};
    if (templateName == "AirportCity")
        return {1200, 900};
    if (templateName == "AirportCluj")
        return {600, 300};
    return {0, 0}; // the ice field has no town
}

// The town's middle, in the airport's frame: beyond the terminal and its skyline, on the +z side.
constexpr double CentreX = 200, CentreZ = 700;
// No lamp on the field, nor under the approaches, where the approach lights must stand alone.
constexpr double FieldHalfLength = 500, FieldZ0 = -250, FieldZ1 = 350;
constexpr double ApproachHalfLength = 1150, ApproachHalfWidth = 70;
// Lamps stand this far above the ground; none on slopes far above the field.
constexpr double LampHeight = 1.2;
constexpr double HighestAbovePad = 250;
// Natural size of a lamp's glow, units.
constexpr float LampSize = 1.3f;

uint64_t SeedOf(const std::string& name)
{
    uint64_t h = 1469598103934665603ull;
    for (char c : name)
        h = (h ^ uint8_t(c)) * 1099511628211ull;
    return h;
}

bool OnField(double x, double z)
{
    if (std::abs(x) < FieldHalfLength && z > FieldZ0 && z < FieldZ1)
        return true;
    return std::abs(x) < ApproachHalfLength && std::abs(z) < ApproachHalfWidth;
}

} // namespace

std::vector<Lamp> LayOut(const AirportSettings& airport, const EarthTerrain& terrain)
{
    const Town town = TownOf(airport.airportPrefab);
    std::vector<Lamp> out;
    if (town.lamps <= 0)
        return out;
    RandomSource rng(SeedOf(airport.airportName));
    auto unit = [&] { return rng.NextDouble(); };
    const double R = town.radius;

    // Avenues out of the middle, a ring road, and suburbs round it.
    const int avenues = 6 + int(unit() * 4);
    std::vector<double> avenueAngles;
    for (int k = 0; k < avenues; ++k)
        avenueAngles.push_back((k + 0.3 * unit()) * 2 * Mathf::Pi / avenues);
    struct Suburb {
        double x, z, r;
    };
    std::vector<Suburb> suburbs;
    const int suburbCount = 5 + int(unit() * 4);
    for (int k = 0; k < suburbCount; ++k) {
        const double a = unit() * 2 * Mathf::Pi, d = R * (0.35 + 0.65 * unit());
        suburbs.push_back({CentreX + std::cos(a) * d, CentreZ + std::sin(a) * d, R * (0.08 + 0.12 * unit())});
    }

    const double r = airport.airportRotation * Mathf::Deg2Rad;
    const double c = std::cos(r), s = std::sin(r);
    const Vec3 local = airport.airportLocalPosition.ToVec3();
    const double tileX = airport.tileIIndex * MercatorMap::TileSize,
                 tileZ = airport.tileJIndex * MercatorMap::TileSize;
    const double pad = local.y;

    out.reserve(size_t(town.lamps));
    for (int n = 0; n < town.lamps; ++n) {
        double x = 0, z = 0;
        const double pick = unit();
        if (pick < 0.35) {
            // Along an avenue, denser towards the middle.
            const double a = avenueAngles[size_t(unit() * avenues) % avenueAngles.size()];
            const double d = R * std::pow(unit(), 0.8), side = (unit() - 0.5) * 10;
            x = CentreX + std::cos(a) * d - std::sin(a) * side;
            z = CentreZ + std::sin(a) * d + std::cos(a) * side;
        } else if (pick < 0.45) {
            const double a = unit() * 2 * Mathf::Pi, d = R * 0.5 + (unit() - 0.5) * 12;
            x = CentreX + std::cos(a) * d;
            z = CentreZ + std::sin(a) * d;
        } else if (pick < 0.8) {
            const Suburb& b = suburbs[size_t(unit() * suburbs.size()) % suburbs.size()];
            const double a = unit() * 2 * Mathf::Pi, d = b.r * std::sqrt(unit());
            x = b.x + std::cos(a) * d;
            z = b.z + std::sin(a) * d;
        } else {
            const double a = unit() * 2 * Mathf::Pi, d = R * 0.3 * std::sqrt(unit());
            x = CentreX + std::cos(a) * d;
            z = CentreZ + std::sin(a) * d;
        }
        const double tone = unit();
        if (OnField(x, z))
            continue;
        // The airport's frame to the map, as the tile lays the airport out.
        const double mx = tileX + local.x + x * c + z * s, mz = tileZ + local.z - x * s + z * c;
        const double ground = terrain.Height(mx, mz);
        if (ground < EarthTerrain::SeaLevel || ground - pad > HighestAbovePad)
            continue;
        Color colour = tone < 0.68   ? Color(1.0f, 0.6f, 0.26f)
                       : tone < 0.93 ? Color(1.0f, 0.88f, 0.7f)
                                     : Color(0.78f, 0.86f, 1.0f);
        // The middle is brighter than the edges.
        const double fromMiddle = std::hypot(x - CentreX, z - CentreZ) / R;
        colour = colour * float(0.55 + 0.45 * std::clamp(1.0 - fromMiddle, 0.0, 1.0));
        colour.a = 1;
        out.push_back({Vec3f(float(x), float(ground - pad + LampHeight), float(z)), colour});
    }
    return out;
}

void Build(Object& airportChild, const AirportSettings& airport)
{
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[airport.airportName];
    if (!mesh) {
        auto terrain = CareerTerrain();
        if (!terrain)
            return;
        mesh = std::make_shared<Mesh>(airport.airportName + "/CityLights");
        // Each lamp: four vertices at its place, the corner in the uv and its size in the normal,
        // as the runway lights are drawn.
        const Vec2f corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (const Lamp& lamp : LayOut(airport, *terrain)) {
            const uint32_t base = uint32_t(mesh->vertices.size());
            for (const Vec2f& uv : corners) {
                MeshVertex v;
                v.position = lamp.position;
                v.normal = Vec3f(LampSize, 0, 0);
                v.uv = uv;
                v.SetColor(lamp.color);
                mesh->vertices.push_back(v);
            }
            mesh->indices.insert(mesh->indices.end(),
                                 {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
        mesh->MarkChanged();
    }
    if (mesh->vertices.empty())
        return;
    Object* town = airportChild.world().CreateObject("CityLights", &airportChild.transform);
    Object* lamps = airportChild.world().CreateObject("Lamps", &town->transform);
    lamps->AddComponent<MeshRenderer>(mesh, AirportLook::CityLights());
    town->AddComponent<NightLights>();
}

} // namespace vt::CityLights
