#include "content/aircraft/AircraftBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/SoundTable.h"
#include "content/aircraft/AircraftBuild.h"
#include "content/aircraft/AircraftShapes.h"
#include "content/aircraft/IntroCamera.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content {

const char* const kSlotMaterialNames[5] = {"Model", "Body", "Paint", "Diff1", "Details_NotShow"};

namespace AircraftBuild {

Vec3f F(const Vec3& v)
{
    return Vec3f(v);
}

Object* Child(Object& parent, const std::string& name, Vec3 position, Vec3 euler)
{
    Object* o = parent.world().CreateObject(name, &parent.transform);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalEulerAngles(euler);
    return o;
}

Mat4f ToLocal(const Vec3& position, const Quat& rotation)
{
    Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    return Mat4f(glm::inverse(m));
}

MeshRenderer* AddRenderer(Object& o, std::shared_ptr<Mesh> mesh,
                          std::vector<std::shared_ptr<Material>> materials)
{
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

} // namespace AircraftBuild

using namespace AircraftBuild;

namespace {

// Distances at which the body's levels of detail give way, units from the camera, per unit of
// the aircraft's size (its larger of length and span).
constexpr float kLodNear = 6;
constexpr float kLodMid = 25;
constexpr float kLodFar = 900; // units, beyond which nothing of the aircraft is drawn

std::shared_ptr<Material> Lit(const std::string& name, const Color& c, float gloss = 0.55f,
                              float specular = 0.35f)
{
    return Material::Lit(c, gloss, specular, name);
}

std::vector<std::shared_ptr<Material>> SlotMaterialList(Build& b)
{
    return {b.slotMaterials.begin(), b.slotMaterials.end()};
}

// ---- Resolving the row against the body ----

void ResolveTail(Build& b)
{
    const AircraftDesign& d = b.d;
    const FuselageSurface& body = b.bodies.front();
    b.fin = d.fin;
    b.tailplane = d.tailplane;
    if (b.fin.root.y == 0)
        b.fin.root.y = body.TopAt(b.fin.root.z - b.fin.rootChord * 0.3) - 0.02 * d.fuselage.radius;
    if (d.tail == TailType::TTail || d.tail == TailType::Cruciform) {
        double frac =
            d.tail == TailType::TTail
                ? 0.97
                : Mathf::Clamp((d.tailplane.root.y - b.fin.root.y) / std::max(b.fin.span, 1e-6), 0.2, 0.9);
        double leBack = frac * b.fin.span * std::tan(b.fin.sweep * Rad);
        double chordThere = b.fin.rootChord + (b.fin.tipChord - b.fin.rootChord) * frac;
        b.tailplane.root.y = b.fin.root.y + frac * b.fin.span;
        b.tailplane.root.z = b.fin.root.z - leBack - (chordThere - b.tailplane.rootChord) * 0.35;
        b.tailplane.root.x = 0;
    }
}

// ---- Markers ----

/// The spine seat of a single-seater: the part of the way from the pilot back to the tail, its
/// height over the body in body radii (and at least this many units), and the part of the angle
/// down to the nose that it looks down.
constexpr double kSpineSeatShare = 0.5;
constexpr double kSpineSeatHeight = 1.6;
constexpr double kMinSpineSeatHeight = 0.05;
constexpr double kSpineLookDown = 0.6;

void BuildMarkers(Build& b)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* com = Child(b.root, "CenterOfMass", d.centreOfMass);
    (void)com;
    Object* chase = Child(b.root, "ChaseCameraPoint", d.centreOfMass);
    Object* cockpit = Child(b.root, "CockpitCameraPoint", d.cockpitEye);
    // Ahead of the nose, and of the spinner of a propeller on it, so the view is clear.
    double noseZ = d.fuselage.noseZ;
    for (const EngineMount& e : d.engines)
        if (e.position.x == 0 && !e.mirrored && e.propRadius > 0 && e.kind != EngineKind::Pusher)
            noseZ = std::max(noseZ, e.position.z + e.radius * 0.85);
    Object* nose = Child(b.root, "NoseCameraPoint",
                         Vec3(0, d.fuselage.centreY - d.fuselage.noseDrop * 0.5, noseZ + 0.02));
    const FuselageSurface& body = b.bodies.front();
    Object* passenger = nullptr;
    if (d.cockpitEye.x == 0) {
        // A single seat on the centre line has no cabin to look out of: the second seat rides
        // on the spine halfway back to the tail, looking forward over the canopy at the nose,
        // with the wings spread below and the horizon ahead.
        const double tailZ = d.fuselage.noseZ - d.fuselage.length;
        const double z = d.cockpitEye.z - kSpineSeatShare * (d.cockpitEye.z - tailZ);
        const Vec3 seat(
            0, body.TopAt(z) + std::max(kSpineSeatHeight * d.fuselage.radius, kMinSpineSeatHeight), z);
        const Vec3 noseTip(0, d.fuselage.centreY - d.fuselage.noseDrop, d.fuselage.noseZ);
        const double toNose = std::atan2(seat.y - noseTip.y, noseTip.z - seat.z) * Mathf::Rad2Deg;
        passenger = Child(b.root, "PassengerCameraPoint", seat, Vec3(toNose * kSpineLookDown, 0, 0));
    } else {
        // A passenger's window seat behind the wing, looking out over it.
        double pz = d.wing.root.z - d.wing.rootChord * 0.9;
        Vec3 window = body.Point(body.AtZ(pz), -72, -0.01);
        passenger = Child(b.root, "PassengerCameraPoint", window, Vec3(5, -70, 0));
    }
    v.planeCameras = {{chase, "Cameras/ExteriorCamera"},
                      {cockpit, "Cameras/InteriorCamera"},
                      {nose, "Cameras/CameraNose"},
                      {passenger, "Cameras/CameraPassenger"}};
    Object* intro = Child(b.root, "TutorialIntroCamera");
    BuildIntroCamera(*intro, Vec3(0, d.fuselage.centreY, d.centreOfMass.z), b.size);
    v.tutorialIntroCamera = intro;
}

/// How the first engine of the row sounds: pistons, a turbine turning a propeller, an airliner's
/// fans, or the roar of the afterburning turbojets.
EngineSound SoundOf(const AircraftDesign& d)
{
    switch (d.engines.empty() ? EngineKind::Turbofan : d.engines.front().kind) {
    case EngineKind::Radial:
    case EngineKind::Inline: return EngineSound::Piston;
    case EngineKind::Turboprop:
    case EngineKind::Pusher: return EngineSound::Turboprop;
    case EngineKind::Turbojet: return EngineSound::Fighter;
    case EngineKind::Turbofan:
    case EngineKind::Buried: return EngineSound::Jet;
    }
    return EngineSound::Jet;
}

/// The engine's two channels (the loop, and the start and stop clips) on the model, heard
/// alike from every side of it.
PlaneSounds* BuildSounds(Build& b)
{
    auto* sounds = b.root.AddComponent<PlaneSounds>();
    sounds->soundProperties = AircraftSoundProperties(SoundOf(b.d));
    auto channel = [&](const char* name) {
        auto* source = Child(b.root, name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    };
    sounds->engineLoopAudioSource = channel("EngineSound");
    sounds->engineStartAudioSource = channel("EngineStartSound");
    return sounds;
}

} // namespace

void BuildAircraft(Object& root, const AircraftDesign& d)
{
    auto* visuals = root.AddComponent<PlaneVisuals>();
    Build b{d, root, *visuals};
    b.size = std::max(d.length, d.span);
    for (int s = 0; s < SlotCount; ++s) {
        Color c = s == SlotTrim     ? d.livery.trim
                  : s == SlotBody   ? d.livery.body
                  : s == SlotTail   ? d.livery.tail
                  : s == SlotStripe ? d.livery.stripe
                                    : Color::White();
        b.slotMaterials[size_t(s)] = Lit(kSlotMaterialNames[s], c, s == SlotDetail ? 0.7f : 0.6f);
    }
    b.detailMaterial = b.slotMaterials[SlotDetail];
    for (double off : BodyOffsets(d)) {
        b.bodies.emplace_back(d.fuselage, d.extras, off);
        if (d.plane == PlaneName::BoeingB52Stratofortress || d.plane == PlaneName::GrummanC2Greyhound)
            b.bodies.back().squareness = 0.35;
        if (d.plane == PlaneName::JunkersJU52) // slab sides and a flat floor
            b.bodies.back().squareness = 0.6;
    }
    ResolveTail(b);

    // A nose-wheel type stands level on its wheels and is not tilted for showing. A tail-wheel
    // type leans back onto its tail wheel for showing: the model pivots on the main wheels'
    // contact by the show pose's pitch, which is its ground attitude.
    Vec3 pivot(0);
    if (d.gear.tailWheel)
        pivot = Vec3(0, 0, d.gear.mainWheel.z);
    Object* model = Child(root, "Model", pivot);
    visuals->toRotate = d.gear.tailWheel ? model : nullptr;
    Object* exterior = Child(*model, "Exterior", -pivot);
    b.exterior = exterior;
    visuals->exterior = exterior;
    auto slotList = SlotMaterialList(b);
    for (int level = 0; level < 3; ++level) {
        Object* o = Child(*exterior, level == 0 ? "Body" : "BodyLOD" + std::to_string(level));
        auto* r = AddRenderer(*o, BodyMesh(b, level), slotList);
        b.lod[level].push_back(r);
        if (level == 0)
            visuals->bodyColor = r;
    }
    BuildSurfaces(b, *exterior);
    BuildGear(b, *exterior);
    BuildPropellers(b, *exterior);
    BuildLights(b, *exterior);
    BuildTexts(b, *exterior);
    BuildInterior(b, *model);

    Object* shadow = Child(root, "Shadow");
    auto shadowMaterial = Material::Create("Particles/Alpha", "Shadow");
    shadowMaterial->SetTexture("_MainTex", BuiltinTextures::White());
    shadowMaterial->SetColor("_TintColor", Color(0, 0, 0, 0.32f));
    AddRenderer(*shadow, ShadowMesh(b), {shadowMaterial});
    visuals->planeShadow = shadow;

    BuildEffects(b);
    BuildMarkers(b);
    visuals->planeSounds = BuildSounds(b);

    auto* lod = root.AddComponent<LodGroup>();
    float sz = float(b.size);
    lod->levels = {{sz * kLodNear, b.lod[0]}, {sz * kLodMid, b.lod[1]}, {kLodFar + sz * 40, b.lod[2]}};
}

} // namespace vt::content