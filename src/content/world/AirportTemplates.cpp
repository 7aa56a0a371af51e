#include "content/world/AirportTemplates.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "content/world/AirportLook.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/missions/ServicesPoints.h"
#include "game/missions/Waypoint.h"

namespace vt::AirportTemplates {

namespace {

// ---- the plan shared by every template ----

constexpr float RunwayWidth = float(AirportRunway::Width);
constexpr float TaxiwayWidth = 2.6f;
constexpr float TaxiwayZ = 12; // the parallel taxiway's centre line
constexpr float WestConnectorX = -135;
constexpr float EastConnectorX = 135;
constexpr float ApronX0 = -142, ApronX1 = -88, ApronZ0 = 16, ApronZ1 = 34;
constexpr float ApronExitX = -120;
// The terminal stands back from the apron, behind a paved strip that its jet bridges reach over, so
// that an airliner's wing clears them on the way to the mission point.
constexpr float TerminalZ = ApronZ1 + 14;
// The surface tagged "Airport": both runway ends plus SurfaceBeyondEnds, and across the field.
constexpr float SurfaceZ0 = -40, SurfaceZ1 = 70;

// The service points at the apron, a short taxi from the start.
constexpr float SelectMissionX = -116, SelectMissionZ = 27;
constexpr float MissionCompleteX = -96, MissionCompleteZ = 22;

struct Spot {
    const char* name;
    float x, z;
};
// Waypoints of the taxi graph, and their links (both ways). The parallel taxiway has a waypoint
// abreast of each of the runway's: the route is found from the nearest waypoint ahead, and one on
// the runway 12 units aside would otherwise be nearer than the taxiway's next, and send an
// aircraft taxiing along the taxiway back onto the runway, round and round.
constexpr Spot Waypoints[] = {
    {"TakeOff_1", WestConnectorX, 0},
    {"RunwayWest", -60, 0},
    {"RunwayMiddle", 0, 0},
    {"RunwayEast", 60, 0},
    {"TakeOff_2", EastConnectorX, 0},
    {"TaxiWest", WestConnectorX, TaxiwayZ},
    {"TaxiApron", ApronExitX, TaxiwayZ},
    {"TaxiWestMiddle", -60, TaxiwayZ},
    {"TaxiMiddle", 0, TaxiwayZ},
    {"TaxiEastMiddle", 60, TaxiwayZ},
    {"TaxiEast", EastConnectorX, TaxiwayZ},
    {"ApronExit", ApronExitX, 18},
    {"SelectMission", SelectMissionX, SelectMissionZ},
    {"MissionComplete", MissionCompleteX, MissionCompleteZ},
};
constexpr std::pair<const char*, const char*> Links[] = {
    {"TakeOff_1", "RunwayWest"},          {"RunwayWest", "RunwayMiddle"},   {"RunwayMiddle", "RunwayEast"},
    {"RunwayEast", "TakeOff_2"},          {"TakeOff_1", "TaxiWest"},        {"TakeOff_2", "TaxiEast"},
    {"RunwayMiddle", "TaxiMiddle"},       {"TaxiWest", "TaxiApron"},        {"TaxiApron", "TaxiWestMiddle"},
    {"TaxiWestMiddle", "TaxiMiddle"},     {"TaxiMiddle", "TaxiEastMiddle"}, {"TaxiEastMiddle", "TaxiEast"},
    {"TaxiApron", "ApronExit"},           {"ApronExit", "SelectMission"},   {"ApronExit", "MissionComplete"},
    {"SelectMission", "MissionComplete"},
};
// The start: on the apron, facing the mission point.
constexpr float StartX = -104, StartZ = 28, StartYaw = 270;

/// What sets one template apart.
struct Look {
    Color paving, apron, markings, ground;
    Color wall, roof, accent;
    int terminalBlocks; // terminal length in 12-unit blocks
    int hangars;        // medium tier
    int skyline;        // city blocks beyond the field (0: none)
    bool ice;
};

const std::map<std::string, Look>& Looks()
{
    const Color asphalt(0.2f, 0.2f, 0.215f), concrete(0.47f, 0.465f, 0.44f), grass(0.27f, 0.36f, 0.16f);
    static const std::map<std::string, Look> looks = {
        {"AirportCluj",
         {asphalt * 1.1f, concrete * 0.95f, Color(0.92f, 0.92f, 0.88f), grass, Color(0.86f, 0.84f, 0.78f),
          Color(0.45f, 0.22f, 0.18f), Color(0.2f, 0.35f, 0.6f), 2, 1, 0, false}},
        {"AirportCity",
         {asphalt, concrete, Color(0.95f, 0.95f, 0.92f), grass, Color(0.80f, 0.82f, 0.85f),
          Color(0.55f, 0.57f, 0.6f), Color(0.85f, 0.45f, 0.15f), 3, 2, 14, false}},
        {"AirportHub",
         {asphalt * 0.9f, concrete * 1.05f, Color(0.97f, 0.97f, 0.95f), grass * 1.05f,
          Color(0.78f, 0.84f, 0.9f), Color(0.62f, 0.66f, 0.7f), Color(0.15f, 0.5f, 0.75f), 4, 3, 26, false}},
        {"Antarctica",
         {Color(0.7f, 0.75f, 0.82f), Color(0.8f, 0.83f, 0.88f), Color(0.25f, 0.35f, 0.75f),
          Color(0.9f, 0.92f, 0.95f), Color(0.85f, 0.25f, 0.15f), Color(0.3f, 0.3f, 0.32f),
          Color(0.95f, 0.8f, 0.2f), 1, 1, 0, true}},
    };
    return looks;
}

const Look& LookOf(const std::string& name)
{
    auto it = Looks().find(name);
    return it == Looks().end() ? Looks().at("AirportCluj") : it->second;
}

// ---- meshes ----

using MeshCache = std::map<std::string, std::shared_ptr<Mesh>>;
MeshCache& Meshes()
{
    static MeshCache cache;
    return cache;
}

std::shared_ptr<Mesh> CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build,
                                 MeshNormals normals = MeshNormals::AsBuilt)
{
    auto& m = Meshes()[key];
    if (!m) {
        MeshBuilder b;
        build(b);
        m = b.Build(normals, key);
    }
    return m;
}

void AddRenderer(Object& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
{
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

/// A child carrying one mesh.
Object& Part(Object& root, const std::string& name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material)
{
    Object* o = root.world().CreateObject(name, &root.transform);
    AddRenderer(*o, std::move(mesh), std::move(material));
    return *o;
}

/// Window bands on the four sides of a box: lit panes carry alpha 1, dark ones 0.
void WindowBands(MeshBuilder& b, Vec3f size, Vec3f centre, int floors, uint32_t seed)
{
    const float floorHeight = size.y / float(floors + 1);
    for (int f = 0; f < floors; ++f) {
        const float y = centre.y - size.y / 2 + floorHeight * (f + 0.9f);
        uint32_t h = seed * 2654435761u + uint32_t(f) * 40503u;
        h ^= h >> 15;
        const bool lit = (h & 3) != 0;
        b.SetColor(lit ? Color(1, 0.85f, 0.55f, 1) : Color(0.3f, 0.3f, 0.35f, 0));
        b.Box(Vec3f(size.x + 0.04f, floorHeight * 0.45f, size.z + 0.04f), Vec3f(centre.x, y, centre.z));
    }
}

// The terminal: a hall with a glass front towards the apron (at -z), a stepped roof with plant on
// it, a canopy over the kerb behind and one jet bridge per 12-unit block.
constexpr float TerminalHeight = 2.2f, TerminalDepth = 9, Bay = 1.5f;
// A jet bridge: its cab's centre this far out from the glass front, the cab's width and depth.
constexpr float BridgeReach = 6.4f, BridgeCabWidth = 1.2f, BridgeCabDepth = 1.0f, BridgeHeight = 1.3f;
/// The x of a terminal's k-th jet bridge, from the terminal's centre.
float BridgeX(const Look& look, int k)
{
    return -6.0f * float(look.terminalBlocks) + 6 + 12.0f * float(k);
}

std::shared_ptr<Mesh> TerminalMesh(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        const float length = 12.0f * look.terminalBlocks, front = -TerminalDepth / 2;
        const Color metal = look.wall * 0.55f, grey(0.74f, 0.75f, 0.77f);
        b.SetColor(look.wall * 0.7f);
        b.Box(Vec3f(length + 0.4f, 0.25f, TerminalDepth + 0.4f), Vec3f(0, 0.125f, 0));
        b.SetColor(look.wall);
        b.Box(Vec3f(length, TerminalHeight, TerminalDepth), Vec3f(0, TerminalHeight / 2, 0));
        // Mullions and a transom over the glass front.
        b.SetColor(metal);
        for (float x = -length / 2; x <= length / 2 + 0.01f; x += Bay)
            b.Box(Vec3f(0.1f, TerminalHeight - 0.3f, 0.14f),
                  Vec3f(x, 0.25f + (TerminalHeight - 0.3f) / 2, front - 0.05f));
        b.Box(Vec3f(length, 0.1f, 0.14f), Vec3f(0, 1.25f, front - 0.05f));
        // Roof: an overhang over the front with a coloured fascia, a stepped upper hall, plant.
        b.SetColor(look.accent);
        b.Box(Vec3f(length + 1.02f, 0.14f, TerminalDepth + 1.52f), Vec3f(0, TerminalHeight + 0.05f, -0.5f));
        b.SetColor(look.roof);
        b.Box(Vec3f(length + 1, 0.22f, TerminalDepth + 1.5f), Vec3f(0, TerminalHeight + 0.2f, -0.5f));
        b.SetColor(look.wall * 0.92f);
        b.Box(Vec3f(length * 0.6f, 0.8f, 5), Vec3f(0, TerminalHeight + 0.7f, 1));
        b.SetColor(look.roof);
        b.Box(Vec3f(length * 0.6f + 0.4f, 0.15f, 5.4f), Vec3f(0, TerminalHeight + 1.15f, 1));
        b.SetColor(grey);
        for (int k = 0; k < look.terminalBlocks + 1; ++k)
            b.Box(Vec3f(1.2f, 0.35f, 0.8f),
                  Vec3f(-length * 0.25f + length * 0.5f * float(k) / float(look.terminalBlocks),
                        TerminalHeight + 1.4f, 2));
        // The kerb's canopy behind, on columns.
        b.SetColor(look.roof * 1.1f);
        b.Box(Vec3f(length * 0.7f, 0.1f, 2.4f), Vec3f(0, 1.0f, TerminalDepth / 2 + 1.2f));
        b.SetColor(metal);
        for (int k = 0; k <= 4; ++k)
            b.Box(Vec3f(0.12f, 1.0f, 0.12f),
                  Vec3f(-length * 0.33f + length * 0.66f * float(k) / 4, 0.5f, TerminalDepth / 2 + 2.2f));
        // Jet bridges: a rotunda, a tunnel on a leg, a cab with a dark window.
        for (int k = 0; k < look.terminalBlocks; ++k) {
            const float x = BridgeX(look, k), tunnel = BridgeReach - 1.7f;
            b.SetColor(grey);
            b.SetPose(Vec3f(x, 0, front - 0.9f));
            b.Cylinder(0.5f, 1.25f, 10);
            b.ResetTransform();
            b.Box(Vec3f(0.8f, 0.65f, tunnel), Vec3f(x, 0.85f, front - 1.2f - tunnel / 2));
            b.SetColor(look.accent);
            b.Box(Vec3f(0.82f, 0.12f, tunnel + 0.02f), Vec3f(x, 1.05f, front - 1.2f - tunnel / 2));
            b.SetColor(grey * 0.8f);
            b.Box(Vec3f(BridgeCabWidth, 0.75f, BridgeCabDepth), Vec3f(x, 0.85f, front - BridgeReach));
            b.SetColor(Color(0.12f, 0.15f, 0.2f));
            b.Box(Vec3f(BridgeCabWidth + 0.02f, 0.2f, 0.6f), Vec3f(x, 1.0f, front - BridgeReach));
            b.SetColor(metal);
            b.Box(Vec3f(0.18f, 0.55f, 0.18f), Vec3f(x, 0.27f, front - BridgeReach + 0.7f));
            b.Box(Vec3f(0.6f, 0.12f, 0.3f), Vec3f(x, 0.06f, front - BridgeReach + 0.7f));
        }
        if (look.ice) {
            b.SetColor(look.accent);
            b.Box(Vec3f(length + 0.05f, 0.2f, TerminalDepth + 0.05f), Vec3f(0, 1.6f, 0));
        }
    });
}

std::shared_ptr<Mesh> TerminalWindows(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        const float length = 12.0f * look.terminalBlocks, front = -TerminalDepth / 2;
        const Color lit(1, 0.85f, 0.55f, 1), dark(0.3f, 0.3f, 0.35f, 0);
        int k = 0;
        // The glass front, pane by pane, the lower row taller.
        for (float x = -length / 2 + Bay / 2; x < length / 2; x += Bay, ++k)
            for (int row = 0; row < 2; ++row) {
                b.SetColor(((k * 7 + row * 3) % 5) != 0 ? lit : dark);
                const float y0 = row == 0 ? 0.3f : 1.32f, y1 = row == 0 ? 1.2f : TerminalHeight - 0.05f;
                b.Box(Vec3f(Bay - 0.06f, y1 - y0, 0.06f), Vec3f(x, (y0 + y1) / 2, front - 0.01f));
            }
        // A ribbon along the upper hall, and bands round the back and the ends.
        b.SetColor(lit);
        b.Box(Vec3f(length * 0.6f - 0.4f, 0.35f, 0.06f), Vec3f(0, TerminalHeight + 0.75f, 1 - 2.5f - 0.01f));
        for (int floor = 0; floor < 2; ++floor) {
            const float y = 0.7f + 0.85f * float(floor);
            b.SetColor(floor == 0 ? lit : dark);
            b.Box(Vec3f(length - 1, 0.4f, 0.06f), Vec3f(0, y, TerminalDepth / 2 + 0.01f));
            b.SetColor(lit);
            for (float side : {-1.0f, 1.0f})
                b.Box(Vec3f(0.06f, 0.4f, TerminalDepth - 1.5f), Vec3f(side * (length / 2 + 0.01f), y, 0.3f));
        }
    });
}

std::shared_ptr<Mesh> TowerMesh(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        b.SetColor(look.wall);
        b.Cylinder(0.9f, 5.5f, 12, true, 0.7f);
        b.SetColor(look.wall * 0.8f);
        b.Box(Vec3f(2.4f, 1.0f, 2.4f), Vec3f(0, 0.5f, 0));
        b.SetColor(look.roof);
        b.SetPose(Vec3f(0, 5.5f, 0));
        b.Cylinder(1.6f, 0.3f, 12);
        b.SetColor(look.roof);
        b.SetPose(Vec3f(0, 6.7f, 0));
        b.Cylinder(1.8f, 0.25f, 12);
        b.SetColor(look.accent);
        b.SetPose(Vec3f(0, 6.95f, 0));
        b.Cylinder(0.9f, 0.3f, 10);
        b.SetColor(Color(0.7f, 0.7f, 0.7f));
        b.SetPose(Vec3f(0, 7.25f, 0));
        b.Cylinder(0.05f, 1.2f, 6);
        b.SetColor(Color(0.9f, 0.15f, 0.1f));
        b.Sphere(0.09f, 6, 4, Vec3f(0, 1.25f, 0));
    });
}

std::shared_ptr<Mesh> TowerWindows(const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        b.SetColor(Color(0.6f, 0.9f, 0.8f, 1));
        b.SetPose(Vec3f(0, 5.8f, 0));
        b.Cylinder(1.5f, 0.9f, 12, false, 1.7f);
    });
}

std::shared_ptr<Mesh> HangarMesh(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        b.SetColor(look.wall * 0.92f);
        b.Box(Vec3f(10, 2.8f, 10), Vec3f(0, 1.4f, 0));
        // A curved roof as a flattened half cylinder along z.
        b.SetColor(look.roof);
        b.SetPose(Vec3f(0, 2.8f, -5), Vec3f(90, 0, 0), Vec3f(1, 1, 0.4f));
        b.Cylinder(5.0f, 10, 16, true);
        b.ResetTransform();
        b.SetColor(Color(0.35f, 0.36f, 0.38f));
        b.Box(Vec3f(8, 2.4f, 0.1f), Vec3f(0, 1.2f, -5.02f));
        b.SetColor(Color(0.26f, 0.27f, 0.29f));
        for (int k = 1; k < 4; ++k)
            b.Box(Vec3f(0.08f, 2.4f, 0.12f), Vec3f(-4 + 2.0f * float(k), 1.2f, -5.04f));
        b.SetColor(look.accent);
        b.Box(Vec3f(10.05f, 0.3f, 10.05f), Vec3f(0, 2.55f, 0));
    });
}

std::shared_ptr<Mesh> SkylineMesh(const Look& look, int blocks, bool windows, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        for (int k = 0; k < blocks; ++k) {
            uint32_t h = uint32_t(k) * 2246822519u + 97u;
            h ^= h >> 13;
            const float x = float(int(h % 220)) - 110;
            const float z = float(int((h >> 8) % 120)) - 60;
            const float w = 6 + float((h >> 16) % 6);
            const float height = 6 + float((h >> 20) % 22);
            const Vec3f size(w, height, w * 0.8f);
            const Vec3f centre(x, height / 2, z);
            if (windows) {
                WindowBands(b, size, centre, int(height / 2.2f), uint32_t(k));
            } else {
                const float tone = 0.7f + 0.3f * float((h >> 4) % 5) / 4;
                b.SetColor(Color(look.wall.r * tone, look.wall.g * tone, look.wall.b * tone));
                b.Box(size, centre);
                b.SetColor(look.roof);
                b.Box(Vec3f(w * 0.9f, 0.4f, w * 0.7f), Vec3f(x, height + 0.2f, z));
            }
        }
    });
}

std::shared_ptr<Mesh> SmallMesh(const std::string& kind)
{
    return CachedMesh("Small/" + kind, [&](MeshBuilder& b) {
        if (kind == "FuelTanks") {
            b.SetColor(Color(0.9f, 0.9f, 0.88f));
            for (int k = 0; k < 3; ++k) {
                b.SetPose(Vec3f(float(k) * 3.2f - 3.2f, 0, 0));
                b.Cylinder(1.3f, 1.6f, 14);
            }
        } else if (kind == "RadarDome") {
            b.SetColor(Color(0.6f, 0.6f, 0.62f));
            b.Cylinder(0.5f, 2.5f, 8);
            b.SetColor(Color(0.95f, 0.95f, 0.95f));
            b.Sphere(1.2f, 14, 8, Vec3f(0, 3.2f, 0));
        } else if (kind == "CargoShed") {
            b.SetColor(Color(0.7f, 0.66f, 0.55f));
            b.Box(Vec3f(14, 2, 7), Vec3f(0, 1, 0));
            b.SetColor(Color(0.35f, 0.4f, 0.45f));
            b.Box(Vec3f(14.2f, 0.2f, 7.2f), Vec3f(0, 2.1f, 0));
        } else if (kind == "StationHut") {
            b.SetColor(Color(0.85f, 0.25f, 0.15f));
            b.Box(Vec3f(5, 1.6f, 3), Vec3f(0, 0.8f, 0));
            b.SetColor(Color(0.95f, 0.95f, 0.97f));
            b.Box(Vec3f(5.2f, 0.3f, 3.2f), Vec3f(0, 1.75f, 0));
        } else if (kind == "Windsock") {
            b.SetColor(Color(0.8f, 0.8f, 0.8f));
            b.Cylinder(0.04f, 1.0f, 6);
            b.SetColor(Color(1, 0.45f, 0.05f));
            b.SetPose(Vec3f(0, 0.95f, 0), Vec3f(0, 0, -90));
            b.Cylinder(0.12f, 0.6f, 8, false, 0.06f);
        } else if (kind == "FuelTruck") {
            b.SetColor(Color(0.9f, 0.9f, 0.9f));
            b.Box(Vec3f(0.25f, 0.3f, 0.9f), Vec3f(0, 0.22f, 0));
            b.SetColor(Color(0.8f, 0.15f, 0.1f));
            b.Box(Vec3f(0.26f, 0.25f, 0.25f), Vec3f(0, 0.2f, 0.5f));
        } else if (kind == "BaggageCart") {
            b.SetColor(Color(0.2f, 0.35f, 0.7f));
            b.Box(Vec3f(0.18f, 0.12f, 0.3f), Vec3f(0, 0.1f, 0));
        } else if (kind == "Cone") {
            b.SetColor(Color(1, 0.4f, 0.05f));
            b.Cone(0.04f, 0.09f, 8);
        } else if (kind == "StairTruck") {
            b.SetColor(Color(0.95f, 0.85f, 0.2f));
            b.Box(Vec3f(0.22f, 0.18f, 0.5f), Vec3f(0, 0.12f, 0));
            b.SetColor(Color(0.8f, 0.8f, 0.8f));
            b.SetPose(Vec3f(0, 0.35f, 0.05f), Vec3f(-35, 0, 0));
            b.Box(Vec3f(0.14f, 0.03f, 0.55f));
        } else if (kind == "ServiceRing") {
            // A flat ring on the ground, drawn over the pavement.
            const int n = 24;
            for (int k = 0; k < n; ++k) {
                const float a = float(k) / n * 6.2831853f;
                b.SetColor(Color(1.0f, 0.75f, 0.1f));
                b.SetPose(Vec3f(std::sin(a) * 2.0f, 0.02f, std::cos(a) * 2.0f), Vec3f(0, a * 57.29578f, 0));
                b.Box(Vec3f(0.5f, 0.02f, 0.25f));
            }
        }
    });
}

// ---- templates ----

void Marker(const std::string& name)
{
    Resources::RegisterTemplate("Buildings/" + name, [](Object&) {});
}

void ServicePoint(const std::string& name, ServicesPointType type)
{
    Resources::RegisterTemplate("Buildings/" + name, [type](Object& root) {
        root.AddComponent<ServicesPoints>()->type = type;
        Part(root, "Marker", SmallMesh("ServiceRing"), AirportLook::Markings());
    });
}

void GuidancePoints(const std::string& templateName)
{
    Resources::RegisterTemplate("Buildings/" + templateName + "_GuidancePoints", [](Object& root) {
        std::map<std::string, Waypoint*> byName;
        for (const Spot& s : Waypoints) {
            Object* o = root.world().CreateObject(s.name, &root.transform);
            o->transform.SetLocalPosition(Vec3(s.x, SurfaceLift, s.z));
            byName[s.name] = o->AddComponent<Waypoint>();
        }
        for (const auto& [a, b] : Links) {
            byName[a]->neighbors.push_back(byName[b]);
            byName[b]->neighbors.push_back(byName[a]);
        }
    });
}

void Building(const std::string& name, std::function<std::shared_ptr<Mesh>()> mesh,
              std::function<std::shared_ptr<Mesh>()> windows = nullptr)
{
    Resources::RegisterTemplate("Buildings/" + name, [mesh, windows](Object& root) {
        AddRenderer(root, mesh(), AirportLook::Building());
        if (windows)
            Part(root, "Windows", windows(), AirportLook::Windows());
    });
}

// ---- layouts ----

SerializableTransform At(double x, double y, double z, double yaw = 0)
{
    return SerializableTransform(float(x), float(y), float(z), 0, float(yaw), 0, 1, 1, 1);
}

SerializableCollider Box(double x, double z, double yaw, Vec3 size)
{
    return SerializableCollider(At(x, SurfaceLift, z, yaw), "BoxCollider", Vector3(0, float(size.y / 2), 0),
                                Vector3(size));
}

} // namespace

const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = {"AirportCluj", "AirportCity", "AirportHub", "Antarctica"};
    return names;
}

AirportBuildings File(const std::string& name)
{
    const Look& look = LookOf(name);
    AirportBuildings f(name);
    const double y = SurfaceLift;
    const double loadingHeight = LoadingDistance * std::tan(GlideSlopeDegrees * Mathf::Deg2Rad);
    // Markers and the taxi graph, at every quality.
    f.lowBuildings.push_back({At(StartX, y, StartZ, StartYaw), "StartPosition"});
    f.lowBuildings.push_back({At(TouchdownX - LoadingDistance, y + loadingHeight, 0, 90), "LoadingPosition"});
    f.lowBuildings.push_back({At(TouchdownX, y, 0, 90), "LastCircle"});
    f.lowBuildings.push_back({At(TouchdownX - LoadingDistance, y + loadingHeight, 0, 90), "PlaneHolder"});
    f.lowBuildings.push_back({At(0, y, 0, 90), "RandomPlaneLandingTakeOff"});
    f.lowBuildings.push_back({At(0, 0, 0), name + "_GuidancePoints"});
    f.lowBuildings.push_back({At(SelectMissionX, y, SelectMissionZ), "SelectMissionPoint"});
    f.lowBuildings.push_back({At(MissionCompleteX, y, MissionCompleteZ), "MissionCompletePoint"});
    f.lowBuildings.push_back({At(WestConnectorX, y, 0), "TakeOffPoint"});
    f.lowBuildings.push_back({At(EastConnectorX, y, 0), "TakeOffPoint"});

    // Buildings: terminal and tower always, hangars from medium, small buildings on high.
    const double terminalX = (ApronX0 + ApronX1) / 2;
    const double terminalLength = 12.0 * look.terminalBlocks;
    f.lowBuildings.push_back({At(terminalX, 0, TerminalZ), name + "_Terminal"});
    f.lowColliders.push_back(Box(terminalX, TerminalZ, 0, Vec3(terminalLength + 1, 2.6, 10)));
    // The jet bridges, from the glass front out to the far side of their cabs.
    const double bridgeLength = BridgeReach + BridgeCabDepth / 2;
    for (int k = 0; k < look.terminalBlocks; ++k)
        f.lowColliders.push_back(Box(terminalX + BridgeX(look, k),
                                     TerminalZ - TerminalDepth / 2 - bridgeLength / 2, 0,
                                     Vec3(BridgeCabWidth, BridgeHeight, bridgeLength)));
    f.lowBuildings.push_back({At(ApronX1 + 8, 0, ApronZ1 + 4), name + "_Tower"});
    f.lowColliders.push_back(Box(ApronX1 + 8, ApronZ1 + 4, 0, Vec3(3.6, 7, 3.6)));
    if (look.skyline > 0) {
        // Towers far enough off the field to need no collider of their own.
        f.lowBuildings.push_back({At(40, 0, 260), name + "_Skyline"});
    }
    f.lowProps.push_back({At(-150, y, -14), "Windsock"});

    for (int k = 0; k < look.hangars; ++k) {
        const double x = ApronX1 + 22 + 13.0 * k;
        f.mediumBuildings.push_back({At(x, 0, ApronZ1 - 2, 0), look.ice ? "StationHut" : "Hangar"});
        f.mediumColliders.push_back(Box(x, ApronZ1 - 2, 0, look.ice ? Vec3(5, 2, 3) : Vec3(10, 5, 10)));
    }
    f.mediumBuildings.push_back(
        {At(ApronX0 - 14, 0, ApronZ1 - 4, 90), look.ice ? "StationHut" : "CargoShed"});
    f.mediumColliders.push_back(Box(ApronX0 - 14, ApronZ1 - 4, 90, Vec3(14, 2.4, 7)));
    f.mediumProps.push_back({At(-108, y, 31, 90), "FuelTruck"});
    f.mediumProps.push_back({At(-128, y, 31), "StairTruck"});

    f.highBuildings.push_back({At(ApronX0 - 10, 0, ApronZ1 + 12), "FuelTanks"});
    f.highColliders.push_back(Box(ApronX0 - 10, ApronZ1 + 12, 0, Vec3(9, 1.8, 3)));
    f.highBuildings.push_back({At(40, 0, -40), "RadarDome"});
    f.highColliders.push_back(Box(40, -40, 0, Vec3(2.6, 4.4, 2.6)));
    for (int k = 0; k < 4; ++k)
        f.highProps.push_back({At(-134 + 3.0 * k, y, 32, 90), "BaggageCart"});
    for (int k = 0; k < 3; ++k)
        f.highProps.push_back({At(-118 + 4.0 * k, y, 30.5), "Cone"});
    return f;
}

void RegisterBuildings()
{
    AirportLook::RegisterShaders();
    for (const char* m :
         {"StartPosition", "LoadingPosition", "LastCircle", "PlaneHolder", "RandomPlaneLandingTakeOff"})
        Marker(m);
    ServicePoint("SelectMissionPoint", ServicesPointType::SelectMission);
    ServicePoint("MissionCompletePoint", ServicesPointType::MissionComplete);
    ServicePoint("TakeOffPoint", ServicesPointType::TakeOff);
    Resources::RegisterTemplate("Buildings/BoxCollider", [](Object& root) {
        root.SetTag("Airport");
        root.AddComponent<BoxCollider>();
    });
    for (const std::string& name : Names()) {
        const Look& look = LookOf(name);
        GuidancePoints(name);
        Building(
            name + "_Terminal", [name, look] { return TerminalMesh(look, name + "/Terminal"); },
            [name, look] { return TerminalWindows(look, name + "/TerminalWindows"); });
        Building(
            name + "_Tower", [name, look] { return TowerMesh(look, name + "/Tower"); },
            [name] { return TowerWindows(name + "/TowerWindows"); });
        if (look.skyline > 0)
            Building(
                name + "_Skyline",
                [name, look] { return SkylineMesh(look, look.skyline, false, name + "/Skyline"); },
                [name, look] { return SkylineMesh(look, look.skyline, true, name + "/SkylineWindows"); });
    }
    const Look& plain = LookOf("AirportCity");
    Building("Hangar", [plain] { return HangarMesh(plain, "Hangar"); });
    for (const char* kind : {"FuelTanks", "RadarDome", "CargoShed", "StationHut", "Windsock", "FuelTruck",
                             "BaggageCart", "Cone", "StairTruck"}) {
        const std::string k = kind;
        Building(k, [k] { return SmallMesh(k); });
    }
}

// ---- the ground on the tile ----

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
