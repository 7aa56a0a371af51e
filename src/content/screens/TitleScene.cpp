// The title scene: a hangar lit by rows of ceiling lamps, its great door open on a dusk apron,
// and the selected aircraft on a polished floor that mirrors it. Until the aircraft's own model
// exists, a stand-in airliner silhouette takes its place.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftDesigns.h"
#include "content/kit/Kit.h"
#include "content/screens/ScreenContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/screens/TitleScreenInterface.h"

namespace vt::content {

namespace {

// The hangar, units (one unit is 10 m).
constexpr float kHalfWidth = 6.0f; // across x
constexpr float kFront = -7.0f;    // the wall behind the camera, z
constexpr float kBack = 6.5f;      // the wall with the door, z
constexpr float kHeight = 3.4f;    // to the roof's trusses
constexpr float kDoorHalf = 4.2f;  // half the door's width
constexpr float kDoorHeight = 2.6f;
constexpr float kFloorMirror = 0.38f; // how much of the mirrored picture the floor shows

Object* Place(World& world, const std::string& name, std::shared_ptr<Mesh> mesh,
              std::shared_ptr<Material> material, Vec3 position, Vec3 euler = Vec3(0),
              Transform* parent = nullptr)
{
    Object* o = world.CreateObject(name, parent);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

/// A regional airliner about 3.4 units long, nose along +z, wheels on y = 0.
std::shared_ptr<Mesh> StandInAircraft()
{
    MeshBuilder b;
    const Color white = Color::Hex(0xF4F5F7), accent = Color::Hex(0xFF9F1C), deep = Color::Hex(0x1E3252);
    const float y = 0.34f; // fuselage centre line
    b.SetColor(white);
    std::vector<LoftSection> body = {{{0, y - 0.02f, 1.72f}, {0.01f, 0.01f}},
                                     {{0, y - 0.03f, 1.64f}, {0.08f, 0.07f}},
                                     {{0, y - 0.01f, 1.48f}, {0.15f, 0.15f}},
                                     {{0, y, 1.25f}, {0.19f, 0.19f}},
                                     {{0, y, 0.9f}, {0.2f, 0.2f}},
                                     {{0, y, -0.8f}, {0.2f, 0.2f}},
                                     {{0, y + 0.03f, -1.25f}, {0.16f, 0.15f}},
                                     {{0, y + 0.08f, -1.6f}, {0.08f, 0.07f}},
                                     {{0, y + 0.1f, -1.72f}, {0.02f, 0.02f}}};
    b.Loft(MeshBuilder::Circle(24), body);
    // A stripe along each side and the cabin windows above it.
    for (int side = -1; side <= 1; side += 2) {
        b.SetColor(accent);
        b.Box({0.012f, 0.03f, 2.3f}, {side * 0.196f, y - 0.05f, -0.15f});
        b.SetColor(deep);
        b.Box({0.012f, 0.026f, 2.0f}, {side * 0.196f, y + 0.05f, -0.1f});
    }
    b.SetColor(deep);
    b.SetPose({0, y + 0.1f, 1.47f}, {-28, 0, 0});
    b.Box({0.2f, 0.05f, 0.1f});
    b.ResetTransform();
    // Swept wings, low on the body, with a little dihedral.
    auto foil = MeshBuilder::Aerofoil(18, 0.12f);
    for (auto& p : foil)
        p = {p.x - 0.35f, p.y};
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Vec2f> chordwise;
        for (auto& p : foil)
            chordwise.push_back({p.x, p.y});
        b.SetColor(white);
        std::vector<LoftSection> span = {{{0, y - 0.1f, 0.15f}, {0.75f, 0.75f}},
                                         {{side * 1.55f, y + 0.02f, -0.45f}, {0.24f, 0.24f}}};
        if (side < 0)
            std::reverse(span.begin(), span.end()); // keeps both wings' faces outwards
        b.Loft(chordwise, span);
        // Winglets.
        b.SetColor(accent);
        b.SetPose({side * 1.55f, y + 0.02f, -0.52f}, {0, 0, side * -12.0f});
        b.Box({0.012f, 0.2f, 0.16f}, {0, 0.1f, 0});
        b.ResetTransform();
        // Engines under the wings: a nacelle and the dark intake.
        Vec3f pod(side * 0.62f, y - 0.22f, 0.22f);
        b.SetColor(Color::Hex(0xD9DCE1));
        b.SetPose(pod + Vec3f(0, 0, -0.3f), {90, 0, 0});
        b.Cylinder(0.1f, 0.58f, 20, true, 0.085f);
        b.SetColor(Color::Hex(0x20252C));
        b.SetPose(pod + Vec3f(0, 0, 0.285f), {90, 0, 0});
        b.Cylinder(0.082f, 0.01f, 20);
        b.SetColor(white);
        b.SetPose(pod + Vec3f(0, 0.08f, -0.05f));
        b.Box({0.03f, 0.1f, 0.4f});
        b.ResetTransform();
    }
    // The tail: a swept fin in the accent colour and the stabiliser.
    b.SetColor(accent);
    b.SetPose({0, y + 0.08f, 0}, {0, 0, 90});
    b.Extrude({{0.05f, -1.05f}, {0.7f, -1.55f}, {0.7f, -1.78f}, {0.05f, -1.72f}}, 0.03f);
    b.SetColor(white);
    b.SetPose({0, y + 0.12f, 0});
    b.Extrude(
        {{-0.62f, -1.62f}, {0.62f, -1.62f}, {0.6f, -1.5f}, {0.05f, -1.3f}, {-0.05f, -1.3f}, {-0.6f, -1.5f}},
        0.02f);
    b.ResetTransform();
    // Gear: the nose leg and two main legs with their wheels.
    const Vec3f legs[] = {{0, 0, 1.2f}, {-0.3f, 0, -0.05f}, {0.3f, 0, -0.05f}};
    for (const Vec3f& leg : legs) {
        b.SetColor(Color::Hex(0x9AA0A8));
        b.Box({0.025f, y - 0.12f, 0.025f}, {leg.x, (y - 0.12f) * 0.5f + 0.05f, leg.z});
        b.SetColor(Color::Hex(0x1B1D21));
        b.SetPose({leg.x, 0.055f, leg.z}, {0, 0, 90});
        b.Cylinder(0.055f, 0.06f, 16, true);
        b.ResetTransform();
    }
    return b.Build(MeshNormals::AsBuilt, "Stand-in Aircraft");
}

std::shared_ptr<Mesh> HangarShell()
{
    MeshBuilder b;
    const Color wall = Color::Hex(0x56606C), panel = Color::Hex(0x4A535E), trim = Color::Hex(0xE0A43A);
    // Side walls with vertical panels.
    for (int side = -1; side <= 1; side += 2) {
        b.SetColor(wall);
        b.Box({0.1f, kHeight + 0.6f, kBack - kFront},
              {side * kHalfWidth, (kHeight + 0.6f) * 0.5f, (kBack + kFront) * 0.5f});
        b.SetColor(panel);
        for (float z = kFront + 0.8f; z < kBack; z += 1.4f)
            b.Box({0.04f, kHeight, 0.08f}, {side * (kHalfWidth - 0.06f), kHeight * 0.5f, z});
        b.SetColor(trim);
        b.Box({0.03f, 0.06f, kBack - kFront}, {side * (kHalfWidth - 0.05f), 0.5f, (kBack + kFront) * 0.5f});
    }
    // The wall behind the camera and the door wall.
    b.SetColor(wall);
    b.Box({2 * kHalfWidth, kHeight + 0.6f, 0.1f}, {0, (kHeight + 0.6f) * 0.5f, kFront});
    float sideWidth = kHalfWidth - kDoorHalf;
    for (int side = -1; side <= 1; side += 2)
        b.Box({sideWidth, kHeight + 0.6f, 0.12f},
              {side * (kDoorHalf + sideWidth * 0.5f), (kHeight + 0.6f) * 0.5f, kBack});
    b.Box({2 * kDoorHalf, kHeight + 0.6f - kDoorHeight, 0.12f},
          {0, kDoorHeight + (kHeight + 0.6f - kDoorHeight) * 0.5f, kBack});
    b.SetColor(trim);
    b.Box({2 * kDoorHalf + 0.1f, 0.08f, 0.16f}, {0, kDoorHeight, kBack});
    for (int side = -1; side <= 1; side += 2)
        b.Box({0.08f, kDoorHeight, 0.16f}, {side * kDoorHalf, kDoorHeight * 0.5f, kBack});
    // The roof and its trusses.
    b.SetColor(Color::Hex(0x3A424C));
    b.Box({2 * kHalfWidth, 0.1f, kBack - kFront}, {0, kHeight + 0.6f, (kBack + kFront) * 0.5f});
    b.SetColor(Color::Hex(0x6B7480));
    for (float z = kFront + 1.2f; z < kBack - 0.5f; z += 2.2f) {
        b.Box({2 * kHalfWidth, 0.08f, 0.08f}, {0, kHeight, z});
        for (float x = -kHalfWidth + 1; x < kHalfWidth; x += 2)
            b.Box({0.05f, 0.6f, 0.05f}, {x, kHeight + 0.3f, z});
    }
    return b.Build(MeshNormals::Flat, "Hangar");
}

/// The lamps: long bars under the trusses. (No floods over the door: from the title's camera
/// one of them sat just above the game's name at every window shape, like an accent on a letter.)
std::shared_ptr<Mesh> Lamps()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    for (float z = kFront + 1.2f; z < kBack - 0.5f; z += 2.2f)
        for (int i = -2; i <= 2; ++i)
            b.Box({0.9f, 0.04f, 0.1f}, {float(i) * 2.2f, kHeight - 0.08f, z});
    return b.Build(MeshNormals::Flat, "Lamps");
}

/// Paint on the floor: the stand's circle, a lead-in line and the safety lines by the walls.
std::shared_ptr<Mesh> FloorMarkings()
{
    MeshBuilder b;
    const Color yellow = Color::Hex(0xF2C230);
    b.SetColor(yellow);
    const int segments = 64;
    const float r = 2.35f;
    for (int i = 0; i < segments; i += 2) {
        float a0 = float(i) / segments * 2 * Mathf::Pi, a1 = float(i + 1) / segments * 2 * Mathf::Pi;
        float am = (a0 + a1) * 0.5f;
        float len = r * (a1 - a0);
        b.SetPose({std::sin(am) * r, 0, std::cos(am) * r}, {0, am * Mathf::Rad2Deg, 0});
        b.Box({0.04f, 0.004f, len});
    }
    b.ResetTransform();
    b.Box({0.05f, 0.004f, 4.0f}, {0, 0, kBack - 2.0f});
    for (int side = -1; side <= 1; side += 2)
        b.Box({0.06f, 0.004f, kBack - kFront - 0.4f},
              {side * (kHalfWidth - 0.5f), 0, (kBack + kFront) * 0.5f});
    return b.Build(MeshNormals::Flat, "Markings");
}

/// Crates, tool chests and a tug along the walls, so that the hangar is in use.
std::shared_ptr<Mesh> Props()
{
    MeshBuilder b;
    const struct {
        Vec3f size, at;
        uint32_t colour;
    } boxes[] = {
        {{0.5f, 0.4f, 0.4f}, {-5.2f, 0.2f, 3.6f}, 0x8A6A3E},
        {{0.4f, 0.3f, 0.4f}, {-5.25f, 0.55f, 3.62f}, 0x9B7A48},
        {{0.5f, 0.4f, 0.5f}, {-5.1f, 0.2f, 2.9f}, 0x7E5F36},
        {{0.25f, 0.5f, 0.7f}, {5.6f, 0.25f, 1.2f}, 0xC0392B},
        {{0.25f, 0.5f, 0.7f}, {5.6f, 0.25f, 2.1f}, 0xC0392B},
        {{0.6f, 0.22f, 0.35f}, {3.8f, 0.16f, 4.4f}, 0xE0A43A},
        {{0.3f, 0.14f, 0.3f}, {3.65f, 0.34f, 4.4f}, 0x2B2F36},
        {{0.3f, 0.9f, 0.3f}, {-5.5f, 0.45f, -1.0f}, 0x3D6FA8},
    };
    for (auto& box : boxes) {
        b.SetColor(Color::Hex(box.colour));
        b.Box(box.size, box.at);
    }
    b.SetColor(Color::Hex(0x1B1D21));
    for (float dx : {-0.22f, 0.22f})
        for (float dz : {-0.12f, 0.12f}) {
            b.SetPose({3.8f + dx, 0.06f, 4.4f + dz}, {0, 0, 90});
            b.Cylinder(0.06f, 0.05f, 12);
        }
    b.ResetTransform();
    return b.Build(MeshNormals::AsBuilt, "Props");
}

PlaneName ShownAircraft()
{
    PlaneName plane = PlaneName::Ev55;
    if (auto* manager = GameManager::InstanceOrNull())
        plane = manager->GameStatus()->SelectedPlane();
    return plane;
}

/// How much larger than the stand's usual airliner the shown aircraft is, so that the camera
/// frames a light twin and a jumbo alike.
double FramingScale(PlaneName plane)
{
    constexpr double kStandAircraftSize = 4.0; // scene units: the stand is laid out for it
    constexpr double kClosest = 0.5, kFarthest = 1.6;
    const content::AircraftDesign& d = content::AircraftDesigns::Get(plane);
    return std::clamp(std::max(d.length, d.span) / kStandAircraftSize, kClosest, kFarthest);
}

void PlaceAircraft(World& world)
{
    PlaneName plane = ShownAircraft();
    const Vec3 stand(0, 0, 0);
    const Vec3 facing(0, 172, 0); // three-quarters towards the camera
    std::string graphics = "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
    if (Resources::HasTemplate(graphics))
        if (Object* model = Resources::Instantiate(graphics)) {
            model->transform.SetPosition(stand);
            model->transform.SetEulerAngles(facing);
            return;
        }
    Place(world, "Aircraft", StandInAircraft(), Material::Lit(Color::White(), 0.85f, 0.7f), stand, facing);
}

void BuildTitleScene(World& world)
{
    RenderSettings& rs = RenderSettings::Of(world);
    rs.ambientLight = Color(0.5f, 0.54f, 0.62f);
    rs.fog = false;
    auto sky = Material::Create("Sky", "Dusk");
    sky->SetColor("_SkyTopColor", Color::Hex(0x16284A));
    sky->SetColor("_SkyMidColor", Color::Hex(0x3E5E8E));
    sky->SetColor("_SkyEquatorColor", Color::Hex(0xF0A868));
    sky->SetFloat("_SkyExponent", 1.6f);
    sky->SetFloat("_SunSize", 0.0f);
    rs.skybox = sky;

    Object* sun = world.CreateObject("Lamp Light");
    sun->transform.SetEulerAngles({58, 200, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.88f);
    light->intensity = 1.0f;
    rs.sun = light;

    // The floor mirrors the aircraft and the lamps (at the highest graphics quality).
    MeshBuilder fb;
    fb.Plane({2 * kHalfWidth, kBack - kFront}, 1, 1, 0.5f);
    auto floorMaterial = Material::Create("Reflective", "Hangar Floor");
    floorMaterial->SetColor(Color::Hex(0x39424D));
    floorMaterial->SetFloat("_Reflection", kFloorMirror);
    floorMaterial->SetFloat("_Glossiness", 0.92f);
    floorMaterial->SetFloat("_Specular", 0.55f);
    Object* floor = Place(world, TitleScreenInterface::kFloorName, fb.Build(MeshNormals::AsBuilt, "Floor"),
                          floorMaterial, {0, 0, (kBack + kFront) * 0.5f});
    auto* mirror = floor->AddComponent<PlanarReflection>();
    mirror->textureScale = 0.5f;

    Object* hangar = world.CreateObject("Hangar");
    Place(world, "Shell", HangarShell(), Material::Lit(Color::White(), 0.3f, 0.15f), {0, 0, 0}, Vec3(0),
          &hangar->transform);
    Place(world, "Props", Props(), Material::Lit(Color::White(), 0.4f, 0.2f), {0, 0, 0}, Vec3(0),
          &hangar->transform);
    Place(world, "Markings", FloorMarkings(), Material::Glowing(Color::Hex(0xC9A233)), {0, 0.003, 0}, Vec3(0),
          &hangar->transform);
    StaticBatching::Combine(*hangar);
    Place(world, "Lamps", Lamps(), Material::Glowing(Color(1.6f, 1.5f, 1.3f, 1)), {0, 0, 0});

    // Outside the door: the apron under the dusk sky, and a runway light or two.
    MeshBuilder ab;
    ab.Plane({60, 40}, 1, 1);
    Place(world, "Apron", ab.Build(), Material::Lit(Color::Hex(0x2E3238), 0.2f, 0.05f),
          {0, -0.01, kBack + 20});
    MeshBuilder lights;
    lights.SetColor(Color::White());
    for (int i = -6; i <= 6; ++i)
        lights.Box({0.06f, 0.06f, 0.06f}, {float(i) * 1.6f, 0.03f, kBack + 9});
    Place(world, "Apron Lights", lights.Build(), Material::Glowing(Color(1.8f, 1.2f, 0.5f, 1)), {0, 0, 0});

    PlaceAircraft(world);

    Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    const double k = FramingScale(ShownAircraft());
    cameraObject->transform.SetPosition(Vec3(-3.0, 1.05, -5.4) * k);
    cameraObject->transform.LookAt(Vec3(-1.25, 0.5, 0.2) * k);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 200;
    camera->clearFlags = CameraClearFlags::Skybox;

    kit::MakeCanvas(world, "InterfaceCanvas", 0);
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

} // namespace

void RegisterTitleScene(World& world)
{
    world.RegisterScene("TitleScreen", BuildTitleScene);
}

} // namespace vt::content
