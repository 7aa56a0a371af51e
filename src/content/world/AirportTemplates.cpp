#include "content/world/AirportTemplates.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/world/AirportLook.h"
#include "engine/physics/Collider.h"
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

constexpr float RunwayWidth = 6;
constexpr float TaxiwayWidth = 2.6f;
constexpr float TaxiwayZ = 12; // the parallel taxiway's centre line
constexpr float WestConnectorX = -135;
constexpr float EastConnectorX = 135;
constexpr float ApronX0 = -142, ApronX1 = -88, ApronZ0 = 16, ApronZ1 = 34;
constexpr float ApronExitX = -120;
// The surface tagged "Airport": both runway ends plus SurfaceBeyondEnds, and across the field.
constexpr float SurfaceZ0 = -40, SurfaceZ1 = 70;

struct Spot {
    const char* name;
    float x, z;
};
// Waypoints of the taxi graph, and their links (both ways).
constexpr Spot Waypoints[] = {
    {"TakeOff_1", WestConnectorX, 0},
    {"RunwayWest", -60, 0},
    {"RunwayMiddle", 0, 0},
    {"RunwayEast", 60, 0},
    {"TakeOff_2", EastConnectorX, 0},
    {"TaxiWest", WestConnectorX, TaxiwayZ},
    {"TaxiApron", ApronExitX, TaxiwayZ},
    {"TaxiMiddle", 0, TaxiwayZ},
    {"TaxiEast", EastConnectorX, TaxiwayZ},
    {"ApronExit", ApronExitX, 18},
    {"SelectMission", -116, 27},
    {"MissionComplete", -96, 22},
};
constexpr std::pair<const char*, const char*> Links[] = {
    {"TakeOff_1", "RunwayWest"},      {"RunwayWest", "RunwayMiddle"},
    {"RunwayMiddle", "RunwayEast"},   {"RunwayEast", "TakeOff_2"},
    {"TakeOff_1", "TaxiWest"},        {"TakeOff_2", "TaxiEast"},
    {"RunwayMiddle", "TaxiMiddle"},   {"TaxiWest", "TaxiApron"},
    {"TaxiApron", "TaxiMiddle"},      {"TaxiMiddle", "TaxiEast"},
    {"TaxiApron", "ApronExit"},       {"ApronExit", "SelectMission"},
    {"ApronExit", "MissionComplete"}, {"SelectMission", "MissionComplete"},
};
// The start: on the apron, facing the mission point.
constexpr float StartX = -104, StartZ = 28, StartYaw = 270;

/// What sets one template apart.
struct Look {
    Color paving, markings, ground;
    Color wall, roof, accent;
    int terminalBlocks; // terminal length in 12-unit blocks
    int hangars;        // medium tier
    int skyline;        // city blocks beyond the field (0: none)
    bool ice;
};

const std::map<std::string, Look>& Looks()
{
    static const std::map<std::string, Look> looks = {
        {"AirportCluj",
         {Color(0.30f, 0.30f, 0.31f), Color(0.92f, 0.92f, 0.88f), Color(0.3f, 0.4f, 0.25f),
          Color(0.86f, 0.84f, 0.78f), Color(0.45f, 0.22f, 0.18f), Color(0.2f, 0.35f, 0.6f), 2, 1, 0, false}},
        {"AirportCity",
         {Color(0.27f, 0.27f, 0.29f), Color(0.95f, 0.95f, 0.92f), Color(0.3f, 0.4f, 0.25f),
          Color(0.80f, 0.82f, 0.85f), Color(0.55f, 0.57f, 0.6f), Color(0.85f, 0.45f, 0.15f), 3, 2, 14,
          false}},
        {"AirportHub",
         {Color(0.24f, 0.24f, 0.26f), Color(0.97f, 0.97f, 0.95f), Color(0.3f, 0.4f, 0.25f),
          Color(0.78f, 0.84f, 0.9f), Color(0.62f, 0.66f, 0.7f), Color(0.15f, 0.5f, 0.75f), 4, 3, 26, false}},
        {"Antarctica",
         {Color(0.78f, 0.82f, 0.88f), Color(0.25f, 0.35f, 0.75f), Color(0.9f, 0.92f, 0.95f),
          Color(0.85f, 0.25f, 0.15f), Color(0.3f, 0.3f, 0.32f), Color(0.95f, 0.8f, 0.2f), 1, 1, 0, true}},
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

std::shared_ptr<Mesh> TerminalMesh(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        const float length = 12.0f * look.terminalBlocks;
        b.SetColor(look.wall);
        b.Box(Vec3f(length, 2.2f, 9), Vec3f(0, 1.1f, 0));
        b.SetColor(look.roof);
        b.Box(Vec3f(length + 1, 0.35f, 10), Vec3f(0, 2.35f, 0));
        b.SetColor(look.accent);
        // Jet bridges towards the apron (-z side of the terminal).
        for (int k = 0; k < look.terminalBlocks; ++k) {
            const float x = -length / 2 + 6 + 12.0f * k;
            b.Box(Vec3f(1.0f, 0.9f, 5), Vec3f(x, 1.2f, -7));
            b.Box(Vec3f(0.3f, 0.8f, 0.3f), Vec3f(x, 0.4f, -9));
        }
        if (look.ice) {
            b.SetColor(look.accent);
            b.Box(Vec3f(length, 0.2f, 9.2f), Vec3f(0, 1.6f, 0));
        }
    });
}

std::shared_ptr<Mesh> TerminalWindows(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        const float length = 12.0f * look.terminalBlocks;
        WindowBands(b, Vec3f(length, 2.2f, 9), Vec3f(0, 1.1f, 0), 2, 7);
    });
}

std::shared_ptr<Mesh> TowerMesh(const Look& look, const std::string& key)
{
    return CachedMesh(key, [&](MeshBuilder& b) {
        b.SetColor(look.wall);
        b.Cylinder(0.9f, 5.5f, 12, true, 0.7f);
        b.SetColor(look.roof);
        b.SetPose(Vec3f(0, 5.5f, 0));
        b.Cylinder(1.6f, 0.3f, 12);
        b.SetColor(Color(0.15f, 0.22f, 0.3f));
        b.SetPose(Vec3f(0, 5.8f, 0));
        b.Cylinder(1.5f, 0.9f, 12, false, 1.7f);
        b.SetColor(look.roof);
        b.SetPose(Vec3f(0, 6.7f, 0));
        b.Cylinder(1.8f, 0.25f, 12);
        b.SetColor(Color(0.7f, 0.7f, 0.7f));
        b.SetPose(Vec3f(0, 6.95f, 0));
        b.Cylinder(0.05f, 1.2f, 6);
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
    f.lowBuildings.push_back({At(-116, y, 27), "SelectMissionPoint"});
    f.lowBuildings.push_back({At(-96, y, 22), "MissionCompletePoint"});
    f.lowBuildings.push_back({At(WestConnectorX, y, 0), "TakeOffPoint"});
    f.lowBuildings.push_back({At(EastConnectorX, y, 0), "TakeOffPoint"});

    // Buildings: terminal and tower always, hangars from medium, small buildings on high.
    const double terminalX = (ApronX0 + ApronX1) / 2;
    const double terminalLength = 12.0 * look.terminalBlocks;
    f.lowBuildings.push_back({At(terminalX, 0, ApronZ1 + 7), name + "_Terminal"});
    f.lowColliders.push_back(Box(terminalX, ApronZ1 + 7, 0, Vec3(terminalLength + 1, 2.6, 10)));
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
        Building(name + "_Tower", [name, look] { return TowerMesh(look, name + "/Tower"); });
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

void Rect(MeshBuilder& b, float x0, float z0, float x1, float z1)
{
    b.Box(Vec3f(x1 - x0, 0.001f, z1 - z0), Vec3f((x0 + x1) / 2, float(SurfaceLift), (z0 + z1) / 2));
}

std::shared_ptr<Mesh> PavingMesh(const std::string& name, const Look& look)
{
    return CachedMesh(name + "/Paving", [&](MeshBuilder& b) {
        b.SetColor(look.paving);
        const float half = float(RunwayHalfLength);
        Rect(b, -half - 4, -RunwayWidth / 2, half + 4, RunwayWidth / 2);
        b.SetColor(look.paving * 1.12f);
        Rect(b, WestConnectorX - TaxiwayWidth / 2, TaxiwayZ - TaxiwayWidth / 2,
             EastConnectorX + TaxiwayWidth / 2, TaxiwayZ + TaxiwayWidth / 2);
        for (float x : {WestConnectorX, 0.0f, EastConnectorX})
            Rect(b, x - TaxiwayWidth / 2, RunwayWidth / 2, x + TaxiwayWidth / 2, TaxiwayZ);
        Rect(b, ApronExitX - TaxiwayWidth / 2, TaxiwayZ, ApronExitX + TaxiwayWidth / 2, ApronZ0);
        b.SetColor(look.paving * 1.3f);
        Rect(b, ApronX0, ApronZ0, ApronX1, ApronZ1);
    });
}

std::shared_ptr<Mesh> MarkingsMesh(const std::string& name, const Look& look)
{
    return CachedMesh(name + "/Markings", [&](MeshBuilder& b) {
        const float half = float(RunwayHalfLength);
        b.SetColor(look.markings);
        // Centre line dashes.
        for (float x = -half + 18; x < half - 18; x += 6)
            Rect(b, x, -0.06f, x + 3, 0.06f);
        // Threshold bars at both ends, and touchdown-zone pairs.
        for (int side : {-1, 1}) {
            const float end = side * (half - 1.5f);
            for (int k = -3; k <= 3; ++k) {
                if (k == 0)
                    continue;
                const float z = float(k) * 0.75f;
                Rect(b, end - 1.5f * (side > 0), z - 0.2f, end + 1.5f * (side < 0), z + 0.2f);
            }
            for (int k = 0; k < 3; ++k) {
                const float x = side * (half - 25 - 12.0f * k);
                Rect(b, x - 2.5f, 1.1f, x + 2.5f, 1.6f);
                Rect(b, x - 2.5f, -1.6f, x + 2.5f, -1.1f);
            }
        }
        // Edge lines.
        Rect(b, -half, RunwayWidth / 2 - 0.15f, half, RunwayWidth / 2 - 0.05f);
        Rect(b, -half, -RunwayWidth / 2 + 0.05f, half, -RunwayWidth / 2 + 0.15f);
        // Taxi lines in yellow, and hold-short bars.
        b.SetColor(Color(0.95f, 0.75f, 0.1f));
        Rect(b, WestConnectorX, TaxiwayZ - 0.04f, EastConnectorX, TaxiwayZ + 0.04f);
        for (float x : {WestConnectorX, 0.0f, EastConnectorX}) {
            Rect(b, x - 0.04f, RunwayWidth / 2, x + 0.04f, TaxiwayZ);
            Rect(b, x - TaxiwayWidth / 2, RunwayWidth / 2 + 2.0f, x + TaxiwayWidth / 2,
                 RunwayWidth / 2 + 2.2f);
        }
        Rect(b, ApronExitX - 0.04f, TaxiwayZ, ApronExitX + 0.04f, ApronZ0 + 2);
        for (float x = ApronX0 + 6; x < ApronX1 - 3; x += 10)
            Rect(b, x - 0.04f, ApronZ0 + 4, x + 0.04f, ApronZ1 - 2);
    });
}

void Light(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3f p, Color c, float radius)
{
    const uint32_t base = uint32_t(v.size());
    const Vec2f corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Vec2f& uv : corners) {
        MeshVertex mv;
        mv.position = p;
        mv.normal = Vec3f(radius, 0, 0);
        mv.uv = uv;
        mv.SetColor(c);
        v.push_back(mv);
    }
    idx.insert(idx.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

std::shared_ptr<Mesh> LightsMesh(const std::string& name)
{
    auto& m = Meshes()[name + "/Lights"];
    if (m)
        return m;
    m = std::make_shared<Mesh>(name + "/Lights");
    auto& v = m->vertices;
    auto& idx = m->indices;
    const float half = float(RunwayHalfLength), y = float(SurfaceLift) + 0.15f;
    const Color white(1.0f, 0.93f, 0.8f), green(0.3f, 1.0f, 0.4f), red(1.0f, 0.2f, 0.15f),
        blue(0.3f, 0.45f, 1.0f), amber(1.0f, 0.7f, 0.3f);
    for (float x = -half; x <= half + 0.1f; x += 10)
        for (float z : {-RunwayWidth / 2 - 0.3f, RunwayWidth / 2 + 0.3f})
            Light(v, idx, Vec3f(x, y, z), white, 0.5f);
    for (float z = -RunwayWidth / 2; z <= RunwayWidth / 2 + 0.01f; z += 1) {
        Light(v, idx, Vec3f(-half - 0.5f, y, z), green, 0.5f);
        Light(v, idx, Vec3f(half + 0.5f, y, z), red, 0.5f);
    }
    // Approach lights: a line with cross bars, out to where the "Airport" surface ends.
    for (float d = 15; d <= float(SurfaceBeyondEnds); d += 15) {
        const float x = -half - d;
        Light(v, idx, Vec3f(x, y, 0), white, 0.7f);
        if (int(d) % 150 == 0)
            for (float z = -6; z <= 6.01f; z += 1.5f)
                Light(v, idx, Vec3f(x, y, z), white, 0.6f);
    }
    for (float x = WestConnectorX; x <= EastConnectorX; x += 8)
        for (float z : {TaxiwayZ - TaxiwayWidth / 2 - 0.2f, TaxiwayZ + TaxiwayWidth / 2 + 0.2f})
            Light(v, idx, Vec3f(x, y, z), blue, 0.3f);
    for (float x = ApronX0; x <= ApronX1 + 0.1f; x += 18)
        Light(v, idx, Vec3f(x, 2.5f, ApronZ1 + 0.5f), amber, 1.6f);
    m->MarkChanged();
    return m;
}

} // namespace

void BuildGround(Object& airportChild, const std::string& name)
{
    const Look& look = LookOf(name);
    Part(airportChild, "Paving", PavingMesh(name, look), AirportLook::Paving());
    Part(airportChild, "Markings", MarkingsMesh(name, look), AirportLook::Markings());
    Part(airportChild, "RunwayLights", LightsMesh(name), AirportLook::Lights());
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
