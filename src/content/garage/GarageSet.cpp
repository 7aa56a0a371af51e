// The garage set: a closed workshop hall far below the world with a turntable stand, a polished
// floor that mirrors the aircraft, rows of lamps and a key light of its own. Everything in it is
// on the "Garage" layer, the only layer its camera draws, so the flight's world above costs
// nothing while the garage is open. The camera presets of the aircraft follow from their sizes.
#include <algorithm>
#include <cmath>

#include "content/garage/GarageParts.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlanarReflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GeneralFunctions.h"
#include "game/screens/GarageProperties.h"

namespace vt::content {

namespace {

// The hall, units (one unit is 10 m): room for the largest wing and a camera circling it.
constexpr float kHalfWidth = 12;
constexpr float kHalfDepth = 12;
// The ceiling slab is centred at this height and 0.2 thick, so its underside is at 5.4. Beams and
// lamps are placed down from this value and follow it when it changes.
constexpr float kHeight = 5.5f;
constexpr float kStandRadius = 5.2f;
constexpr float kFloorMirror = 0.32f;

// The meshes here are modelled in hall coordinates, hence the default position of zero. The layer
// is not set here; BuildGarageSet sets it for the whole tree at its end.
Object* Place(Object& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
              std::shared_ptr<Material> material, Vec3 position = Vec3(0))
{
    Object* o = parent.world().CreateObject(name, &parent.transform);
    o->transform.SetLocalPosition(position);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// All parts go into one mesh with the colours set in the builder, so one white material serves
// walls, panels, trim, ceiling and beams.
std::shared_ptr<Mesh> Hall()
{
    MeshBuilder b;
    const Color wall = Color::Hex(0x2B3440), panel = Color::Hex(0x364151), trim = Color::Hex(0xE0A43A);
    // Walls all round, the inside faces lit: thin boxes.
    for (int side = -1; side <= 1; side += 2) {
        // Each pass builds one wall across X and one across Z: side -1 gives those at x = -12 and
        // z = -12.
        b.SetColor(wall);
        b.Box({0.2f, kHeight, 2 * kHalfDepth}, {side * kHalfWidth, kHeight * 0.5f, 0});
        b.Box({2 * kHalfWidth, kHeight, 0.2f}, {0, kHeight * 0.5f, side * kHalfDepth});
        b.SetColor(panel);
        // t runs from -10.5 to 10.5 in steps of 3, eight panels a wall. A panel reaches from 11.85
        // to 11.91, so it stands 0.05 proud of the wall face and its back is sunk into the wall
        // instead of sharing its plane.
        for (float t = -kHalfDepth + 1.5f; t < kHalfDepth; t += 3) {
            b.Box({0.06f, kHeight - 0.6f, 1.3f}, {side * (kHalfWidth - 0.12f), kHeight * 0.5f, t});
            b.Box({1.3f, kHeight - 0.6f, 0.06f}, {t, kHeight * 0.5f, side * (kHalfDepth - 0.12f)});
        }
        b.SetColor(trim);
        // The trim's face lies at 11.875, behind the panel faces at 11.85, so the strip shows in
        // the gaps between panels.
        b.Box({0.05f, 0.08f, 2 * kHalfDepth}, {side * (kHalfWidth - 0.1f), 0.7f, 0});
        b.Box({2 * kHalfWidth, 0.08f, 0.05f}, {0, 0.7f, side * (kHalfDepth - 0.1f)});
    }
    b.SetColor(Color::Hex(0x1E252E));
    b.Box({2 * kHalfWidth, 0.2f, 2 * kHalfDepth}, {0, kHeight, 0});
    b.SetColor(Color::Hex(0x4A5563));
    // Six beams, at z = -10, -6, -2, 2, 6 and 10. Lamps() repeats this loop header, and the two
    // must change together or the lamps leave their beams.
    for (float z = -kHalfDepth + 2; z < kHalfDepth; z += 4)
        b.Box({2 * kHalfWidth, 0.16f, 0.16f}, {0, kHeight - 0.2f, z});
    return b.Build(MeshNormals::Flat, "Garage Hall");
}

// A mesh apart from the hall because it takes the glowing material. A lamp's top is at 5.21, just
// under the beam's underside at 5.22.
std::shared_ptr<Mesh> Lamps()
{
    MeshBuilder b;
    b.SetColor(Color::White());
    for (float z = -kHalfDepth + 2; z < kHalfDepth; z += 4)
        for (float x = -8; x <= 8; x += 4)
            b.Box({2.2f, 0.06f, 0.2f}, {x, kHeight - 0.32f, z});
    return b.Build(MeshNormals::Flat, "Garage Lamps");
}

/// The turntable: a low disc with a bright rim and the stand's yellow circle on the floor.
std::shared_ptr<Mesh> Stand()
{
    MeshBuilder b;
    b.SetColor(Color::Hex(0x59626E));
    b.Cylinder(kStandRadius, 0.02f, 64, true);
    b.SetColor(Color::Hex(0xF2C230));
    const int segments = 96;
    // Every second of the 96 steps gets a box: 48 boxes, 7.5 degrees apart and about 0.36 long.
    // The segment count has to stay even for the spacing to close evenly.
    for (int i = 0; i < segments; i += 2) {
        float a0 = float(i) / segments * 2 * Mathf::Pi, a1 = float(i + 1) / segments * 2 * Mathf::Pi;
        float am = (a0 + a1) * 0.5f;
        b.SetPose({std::sin(am) * (kStandRadius + 0.25f), 0.003f, std::cos(am) * (kStandRadius + 0.25f)},
                  {0, am * Mathf::Rad2Deg, 0});
        b.Box({0.08f, 0.006f, (kStandRadius + 0.25f) * (a1 - a0)});
    }
    b.ResetTransform();
    return b.Build(MeshNormals::AsBuilt, "Garage Stand");
}

/// Tool chests, a tug and tyres along the walls.
std::shared_ptr<Mesh> Props()
{
    MeshBuilder b;
    // "at" is the centre of a box, so its y is half the height for a box on the floor: 0.9 high
    // gives 0.45. The fourth box stands on the third instead, with its bottom at 0.65 - 0.15 =
    // 0.5.
    const struct {
        Vec3f size, at;
        uint32_t colour;
    } boxes[] = {{{0.6f, 0.9f, 1.6f}, {-11.3f, 0.45f, 4}, 0xC0392B},
                 {{0.6f, 0.9f, 1.6f}, {-11.3f, 0.45f, 6}, 0xC0392B},
                 {{1.2f, 0.5f, 0.8f}, {9, 0.25f, 10.6f}, 0xE0A43A},
                 {{0.6f, 0.3f, 0.6f}, {8.7f, 0.65f, 10.6f}, 0x2B2F36},
                 {{0.8f, 0.8f, 0.8f}, {-9, 0.4f, -11}, 0x8A6A3E},
                 {{0.7f, 0.6f, 0.7f}, {-8, 0.3f, -11.1f}, 0x9B7A48},
                 {{0.5f, 1.8f, 0.5f}, {11.4f, 0.9f, -6}, 0x3D6FA8},
                 {{2.5f, 0.04f, 0.4f}, {0, 0.02f, -10.5f}, 0xF2C230}};
    for (auto& box : boxes) {
        b.SetColor(Color::Hex(box.colour));
        b.Box(box.size, box.at);
    }
    b.SetColor(Color::Hex(0x1B1D21));
    for (float dz : {-1.0f, 0.0f, 1.0f}) {
        // Rolled 90 degrees to stand on the tread, so the centre height equals the radius of 0.35.
        // The pose applies to the shapes added after it, which is why the boxes come first.
        b.SetPose({10.8f, 0.35f, 2 + dz * 0.3f}, {0, 0, 90});
        b.Cylinder(0.35f, 0.22f, 20, true, 0.15f);
    }
    b.ResetTransform();
    return b.Build(MeshNormals::AsBuilt, "Garage Props");
}

void BuildGarageSet(Object& root)
{
    World& world = root.world();
    auto& set = *root.AddComponent<GarageProperties>();

    MeshBuilder fb;
    fb.Plane({2 * kHalfWidth, 2 * kHalfDepth}, 1, 1, 0.25f);
    auto floorMaterial = Material::Create("Reflective", "Garage Floor");
    floorMaterial->SetColor(Color::Hex(0x3A434F));
    floorMaterial->SetFloat("_Reflection", kFloorMirror);
    floorMaterial->SetFloat("_Glossiness", 0.9f);
    floorMaterial->SetFloat("_Specular", 0.5f);
    Object* floor = Place(root, "Floor", fb.Build(MeshNormals::AsBuilt, "Garage Floor"), floorMaterial);
    auto* mirror = floor->AddComponent<PlanarReflection>();
    mirror->textureScale = 0.5f;
    // The mask wants a bit, not the layer's index, hence the shift; SetLayerRecursively below
    // takes the index itself.
    mirror->reflectLayers = 1u << CustomLayerNames::Garage;
    set.floorReflection = floor;

    Place(root, "Hall", Hall(), Material::Lit(Color::White(), 0.25f, 0.1f));
    Place(root, "Props", Props(), Material::Lit(Color::White(), 0.4f, 0.2f));
    Place(root, "Lamps", Lamps(), Material::Glowing(Color(1.7f, 1.6f, 1.45f, 1)));
    // The small lift keeps the undersides of the rim boxes out of the floor's plane: they run from
    // 0.002 to 0.008.
    Place(root, "Stand", Stand(), Material::Lit(Color::White(), 0.7f, 0.4f), {0, 0.002, 0});

    Object* sun = world.CreateObject("Garage Light", &root.transform);
    sun->transform.SetLocalEulerAngles({52, 150, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.9f);
    light->intensity = 1.05f;
    set.garageLight = light;

    Object* holder = world.CreateObject("PlaneHolder", &root.transform);
    set.planeHolder = holder;
    Object* point = world.CreateObject("RotateAroundPoint", &root.transform);
    set.rotateAroundPoint = point;
    // The camera hangs from the turner and the turner from the holder. Turning the turner swings
    // the camera around the turner's origin, and moving the holder carries the whole rig.
    Object* cameraHolder = world.CreateObject("CameraHolder", &root.transform);
    Object* turner = world.CreateObject("RotateAroundCamera", &cameraHolder->transform);
    Object* cameraObject = world.CreateObject("GarageCamera", &turner->transform);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.05f;
    // The hall's longest diagonal is about 34.4 units, so 80 leaves room for a camera anywhere
    // inside it.
    camera->farClipPlane = 80;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Hex(0x10161E);
    camera->cullingMask = 1u << CustomLayerNames::Garage;
    camera->depth = 5;
    set.cameraHolder = cameraHolder;
    set.rotateAroundCamera = turner;
    set.cameraObj = cameraObject;

    // Has to stay last: it reaches the objects that exist by now. One created under the root after
    // this call would keep its own layer and drop out of the camera's and the mirror's masks.
    root.SetLayerRecursively(CustomLayerNames::Garage);
}

} // namespace

void RegisterGarageSet()
{
    Resources::RegisterTemplate("Garage/QX_Garage", BuildGarageSet);
}

} // namespace vt::content
