#include "content/missions/UfoContent.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/weather/LightPoints.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace vt::content {

namespace {

// A flying saucer about 100 m across (6 units, drawn 1.6 times larger): a polished hull, a lit glass canopy,
// a ring of lamps round the rim that chase each other, and a glowing drive underneath. It flies a circle of
// 50 units round the aircraft, so it has to read clearly at that distance and beyond.
constexpr float kRimRadius = 3.0f;
constexpr int kRimLamps = 18;
constexpr float kRimLampRadius = 0.14f;
constexpr int kHullSides = 48;
/// The lamp ring turns once in this many seconds; each lamp is bright for a third of a turn.
constexpr double kLampTurnSeconds = 2.4;
/// The saucer is drawn this much larger than it is modelled; the template's root keeps unit scale.
constexpr double kSaucerScale = 1.6;

const Color kHull(0.62f, 0.66f, 0.72f);
const Color kHullBand(0.28f, 0.3f, 0.36f);
const Color kCanopy(0.35f, 0.95f, 0.85f, 0.55f);
const Color kDrive(0.45f, 1.0f, 0.7f, 0.8f);
const Color kLampA(0.55f, 1.0f, 0.9f);
const Color kLampB(1.0f, 0.72f, 0.25f);

struct Ring {
    float y, radius;
};

/// A body of revolution about y through the rings (bottom to top), lofted along z and stood up.
void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, bool capBottom, bool capTop)
{
    std::vector<LoftSection> sections;
    for (const Ring& r : rings) {
        LoftSection s;
        s.center = Vec3f(0, 0, r.y);
        s.scale = Vec2f(r.radius);
        sections.push_back(s);
    }
    b.SetPose(Vec3f(0), Vec3f(-90, 0, 0));
    b.Loft(MeshBuilder::Circle(kHullSides), sections, capBottom, capTop);
}

std::shared_ptr<Mesh> HullMesh()
{
    MeshBuilder b;
    b.SetColor(kHull);
    // The lower hull: a shallow bowl out to the sharp rim.
    Revolve(b,
            {{-0.46f, 0.85f},
             {-0.42f, 1.45f},
             {-0.33f, 2.05f},
             {-0.2f, 2.55f},
             {-0.08f, 2.88f},
             {0.0f, kRimRadius}},
            true, false);
    // A dark band on the rim where the lamps sit.
    b.SetColor(kHullBand);
    Revolve(b, {{0.0f, kRimRadius}, {0.07f, kRimRadius - 0.02f}}, false, false);
    // The upper hull up to the canopy's collar.
    b.SetColor(kHull);
    Revolve(b, {{0.07f, kRimRadius - 0.02f}, {0.16f, 2.55f}, {0.28f, 1.95f}, {0.4f, 1.35f}, {0.47f, 1.1f}},
            false, true);
    return b.Build(MeshNormals::Smooth, "UFO Hull");
}

std::shared_ptr<Mesh> CanopyMesh()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    std::vector<Ring> dome;
    for (int k = 0; k <= 8; ++k) {
        const float a = float(k) / 8 * 1.5f; // short of the top, which the cap closes
        dome.push_back({0.46f + std::sin(a) * 0.75f, std::cos(a) * 1.0f});
    }
    Revolve(b, dome, false, true);
    return b.Build(MeshNormals::Smooth, "UFO Canopy");
}

/// The drive's glow under the hull: a bright disc and a wider, fainter halo.
std::shared_ptr<Mesh> DriveMesh()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    b.SetPose(Vec3f(0, -0.5f, 0));
    b.Cylinder(0.8f, 0.03f, 32, true);
    b.SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
    b.SetPose(Vec3f(0, -0.53f, 0));
    b.Cylinder(1.3f, 0.02f, 32, true);
    return b.Build(MeshNormals::AsBuilt, "UFO Drive");
}

Vec3f RimPoint(int lamp, float outward = 0)
{
    const float a = float(lamp) / kRimLamps * 6.2831853f;
    return Vec3f(std::cos(a) * (kRimRadius + outward), 0.035f, std::sin(a) * (kRimRadius + outward));
}

std::shared_ptr<Mesh> LampMesh(int lamp)
{
    MeshBuilder b;
    b.SetColor(lamp % 2 == 0 ? kLampA : kLampB);
    b.Sphere(kRimLampRadius, 8, 6, RimPoint(lamp));
    return b.Build(MeshNormals::AsBuilt, "UFO Lamp");
}

/// Chases the light round the rim: each lamp shows for a third of the turn, so a bright arc
/// runs round the saucer while the saucer itself circles the aircraft.
class UfoLamps : public Component {
public:
    std::vector<Handle<Object>> lamps;

    void Update() override
    {
        turn = std::fmod(turn + world().time.deltaTime / kLampTurnSeconds, 1.0);
        for (size_t i = 0; i < lamps.size(); ++i)
            if (Object* lamp = lamps[i].Get()) {
                const double at = std::fmod(double(i) / double(lamps.size()) - turn + 1.0, 1.0);
                lamp->SetActive(at < 1.0 / 3);
            }
    }

private:
    double turn = 0;
};

} // namespace

void RegisterUfo()
{
    auto hull = HullMesh();
    auto canopy = CanopyMesh();
    auto drive = DriveMesh();
    std::vector<std::shared_ptr<Mesh>> lamps;
    for (int k = 0; k < kRimLamps; ++k)
        lamps.push_back(LampMesh(k));

    auto metal = Material::Create("Standard", "UFO Hull");
    metal->SetColor(Color::White());
    metal->SetFloat("_Glossiness", 0.85f);
    metal->SetFloat("_Specular", 0.8f);
    // A faint glow of its own, so the hull still reads against a night sky.
    metal->SetColor("_EmisColor", Color(0.08f, 0.1f, 0.13f));
    auto glass = Material::Create("Standard", "UFO Canopy");
    glass->SetColor(Color(0.2f, 0.45f, 0.45f));
    glass->SetColor("_EmisColor", Color(0.12f, 0.42f, 0.38f));
    glass->SetFloat("_Glossiness", 0.95f);
    glass->SetFloat("_Specular", 1.0f);
    auto driveGlow = Material::Create("Glow", "UFO Drive");
    driveGlow->SetColor("_TintColor", kDrive);
    auto canopyGlow = Material::Create("Glow", "UFO Canopy Glow");
    canopyGlow->SetColor("_TintColor", kCanopy);
    auto lampGlow = Material::Create("Glow", "UFO Lamps");

    // Every lamp is also a light point, so the rim still shows as a ring of lights from afar.
    std::vector<LightPoint> farLamps;
    for (int k = 0; k < kRimLamps; ++k)
        farLamps.push_back({RimPoint(k, 0.05f), k % 2 == 0 ? kLampA : kLampB, 0.5f});

    Resources::RegisterTemplate("UFO", [=](Object& root) {
        World& world = root.world();
        Object* saucer = world.CreateObject("Saucer", &root.transform);
        saucer->transform.SetLocalScale(Vec3(kSaucerScale));
        Transform* frame = &saucer->transform;
        Object* body = world.CreateObject("Hull", frame);
        body->AddComponent<MeshRenderer>(hull, metal);
        Object* dome = world.CreateObject("Canopy", frame);
        dome->AddComponent<MeshRenderer>(canopy, glass);
        Object* halo = world.CreateObject("CanopyGlow", &dome->transform);
        halo->transform.SetLocalScale(Vec3(1.06));
        halo->transform.SetLocalPosition(Vec3(0, -0.03, 0));
        halo->AddComponent<MeshRenderer>(canopy, canopyGlow);
        Object* under = world.CreateObject("Drive", frame);
        under->AddComponent<MeshRenderer>(drive, driveGlow);
        Object* rim = world.CreateObject("Lamps", frame);
        auto* chase = rim->AddComponent<UfoLamps>();
        for (int k = 0; k < kRimLamps; ++k) {
            Object* lamp = world.CreateObject("Lamp", &rim->transform);
            lamp->AddComponent<MeshRenderer>(lamps[size_t(k)], lampGlow);
            chase->lamps.push_back(lamp);
        }
        MakeLightPoints("FarLamps", farLamps, frame, 2);
    });
}

} // namespace vt::content
