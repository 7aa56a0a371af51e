#include "content/missions/AidsContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/aircraft/AircraftDesigns.h"
#include "content/world/AirportTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/missions/ServicesPoints.h"

namespace vt::content {

namespace {

namespace T = AirportTemplates;

// ---- the guided-landing ring ----

// At scale 1 the ring is 1.2 units across its middle, so the trail's largest (scale 20) stand
// 24 units wide far out, and the last one marks the touchdown point.
constexpr float kRingRadius = 1.2f;
constexpr float kRingTube = 0.055f;
constexpr int kRingSegments = 40;
constexpr int kTubeSides = 6;
const Color kRingCore(1.0f, 0.62f, 0.16f);
const Color kRingHalo(1.0f, 0.45f, 0.1f, 0.35f);

std::shared_ptr<Mesh> RingMesh(float tube, const std::string& name)
{
    MeshBuilder b;
    // Lofted round a horizontal circle, then stood up so that the ring faces along +z.
    b.SetPose(Vec3f(0), Vec3f(90, 0, 0));
    std::vector<LoftSection> path;
    for (int k = 0; k <= kRingSegments; ++k) {
        const float a = float(k) / kRingSegments * 6.2831853f;
        LoftSection s;
        s.center = Vec3f(std::cos(a) * kRingRadius, 0, std::sin(a) * kRingRadius);
        s.scale = Vec2f(tube);
        path.push_back(s);
    }
    b.Loft(MeshBuilder::Circle(kTubeSides), path, false, false);
    return b.Build(MeshNormals::AsBuilt, name);
}

void RegisterRing()
{
    auto core = RingMesh(kRingTube, "Help/TorusCore");
    auto halo = RingMesh(kRingTube * 3.5f, "Help/TorusHalo");
    auto coreMaterial = Material::Create("Unlit", "Ring");
    coreMaterial->SetColor(kRingCore);
    auto haloMaterial = Material::Create("Glow", "RingGlow");
    haloMaterial->SetColor("_TintColor", kRingHalo);
    Resources::RegisterTemplate("Help/Torus", [=](Object& root) {
        root.AddComponent<MeshRenderer>(core, coreMaterial);
        Object* glow = root.world().CreateObject("Glow", &root.transform);
        glow->AddComponent<MeshRenderer>(halo, haloMaterial);
    });
}

// ---- service points ----

// A painted ring on the apron with a soft column of light above it, in the colour of its kind.
constexpr float kPointRadius = 2.0f;
constexpr float kColumnHeight = 4.0f;

Color PointColour(ServicesPointType type)
{
    switch (type) {
    case ServicesPointType::SelectMission: return Color(0.25f, 0.7f, 1.0f);
    case ServicesPointType::TakeOff: return Color(0.3f, 1.0f, 0.45f);
    case ServicesPointType::MissionComplete: return Color(1.0f, 0.8f, 0.2f);
    }
    return Color::White();
}

std::shared_ptr<Mesh> PointRingMesh()
{
    MeshBuilder b;
    const int n = 32;
    for (int k = 0; k < n; ++k) {
        const float a = float(k) / n * 6.2831853f;
        b.SetPose(Vec3f(std::sin(a) * kPointRadius, 0.02f, std::cos(a) * kPointRadius),
                  Vec3f(0, a * 57.29578f, 0));
        b.Box(Vec3f(0.42f, 0.012f, 0.16f));
    }
    return b.Build(MeshNormals::AsBuilt, "ServicePointRing");
}

std::shared_ptr<Mesh> PointColumnMesh()
{
    MeshBuilder b;
    // Bright at the ground, fading out upwards: the vertex alpha is what the glow adds.
    const int rings = 10;
    for (int r = 0; r < rings; ++r) {
        const float y0 = kColumnHeight * float(r) / rings;
        const float up = 1.0f - float(r) / rings;
        const float fade = up * up;
        b.SetColor(Color(fade, fade, fade, fade));
        b.SetPose(Vec3f(0, y0, 0));
        b.Cylinder(kPointRadius * 0.92f, kColumnHeight / rings, 20, false,
                   kPointRadius * (0.92f - 0.02f * float(r + 1)));
    }
    return b.Build(MeshNormals::AsBuilt, "ServicePointColumn");
}

void RegisterServicePoint(const std::string& name, ServicesPointType type)
{
    auto ring = PointRingMesh();
    auto column = PointColumnMesh();
    auto paint = Material::Create("Unlit", name + "Paint");
    paint->SetColor(PointColour(type));
    auto light = Material::Create("Glow", name + "Light");
    Color c = PointColour(type);
    light->SetColor("_TintColor", Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.5f));
    Resources::RegisterTemplate("Buildings/" + name, [=](Object& root) {
        root.AddComponent<ServicesPoints>()->type = type;
        Object* marker = root.world().CreateObject("Marker", &root.transform);
        marker->AddComponent<MeshRenderer>(ring, paint);
        Object* beam = root.world().CreateObject("Light", &root.transform);
        beam->AddComponent<MeshRenderer>(column, light);
    });
}

// ---- key frames ----

struct Pose {
    double z = 0, y = 0, pitch = 0; // pitch: negative raises the nose
};

/// Samples a motion into linear tracks of the animated node's height, run and pitch.
void Sample(AnimationClip& clip, const std::string& path, double length,
            const std::function<Pose(double)>& at)
{
    constexpr double kStep = 0.25;
    AnimationTrack z{path, "localPosition.z", {{}, false}};
    AnimationTrack y{path, "localPosition.y", {{}, false}};
    AnimationTrack pitch{path, "localEulerAngles.x", {{}, false}};
    for (double t = 0;; t += kStep) {
        t = std::min(t, length);
        const Pose p = at(t);
        z.curve.keys.push_back({t, p.z});
        y.curve.keys.push_back({t, p.y});
        pitch.curve.keys.push_back({t, p.pitch});
        if (t >= length)
            break;
    }
    clip.tracks.push_back(std::move(z));
    clip.tracks.push_back(std::move(y));
    clip.tracks.push_back(std::move(pitch));
    clip.length = length;
}

AnimationTrack Constant(const std::string& path, const std::string& property, double value, double length)
{
    return {path, property, AnimationCurve::Linear(0, value, length, value)};
}

double Blend(double a, double b, double t)
{
    return a + (b - a) * std::clamp(t, 0.0, 1.0);
}

/// Height over the touchdown point of a glide with a flare: a straight slope that eases into a
/// parabola over the last `flare` units and meets the ground level at distance 0.
double GlideHeight(double distanceToTouchdown, double slope, double flare)
{
    const double s = std::max(distanceToTouchdown, 0.0);
    if (s >= flare)
        return slope * (s - flare / 2);
    return slope / (2 * flare) * s * s;
}

// ---- autoland ----

const double kSlope = std::tan(T::GlideSlopeDegrees * Mathf::Deg2Rad);
const double kLoadingHeight = T::LoadingDistance * kSlope;
constexpr double kFlare = 60;
/// The landing runs about four times faster than the real approach, within these bounds.
constexpr double kTimeCompression = 4;
constexpr double kShortestApproach = 18, kLongestApproach = 30; // seconds
/// The shown speed falls to 0 in this time; the animation rolls out as long.
constexpr double kRollOut = AutolandingHolder::kApproachSpeed / AutolandingHolder::kSpeedFall;
constexpr double kStandStill = 1;
constexpr double kApproachPitch = -2, kFlarePitch = -5, kNoseDown = 2;

struct AutolandPlan {
    double speed = 0; // units per second down the glide
    double touchdownT = 0;
    double touchdownZ = 0;
    double length = 0;
};

AutolandPlan PlanAutoland(PlaneName plane)
{
    AutolandPlan p;
    const double real = PlanesCharacteristics::Get(plane).landingSpeed / (PlaneEngine::kUnitsToKmh);
    p.speed = std::clamp(real * kTimeCompression, T::LoadingDistance / kLongestApproach,
                         T::LoadingDistance / kShortestApproach);
    p.touchdownZ = T::LoadingDistance + kFlare / 2;
    p.touchdownT = p.touchdownZ / p.speed;
    p.length = p.touchdownT + kRollOut + kStandStill;
    return p;
}

Pose AutolandPose(const AutolandPlan& p, double t)
{
    Pose pose;
    if (t <= p.touchdownT) {
        pose.z = p.speed * t;
        pose.y = GlideHeight(p.touchdownZ - pose.z, kSlope, kFlare) - kLoadingHeight;
        const double flareStart = p.touchdownT - kFlare / p.speed;
        pose.pitch = Blend(kApproachPitch, kFlarePitch, (t - flareStart) / (kFlare / p.speed));
        return pose;
    }
    const double tau = std::min(t - p.touchdownT, kRollOut);
    pose.z = p.touchdownZ + p.speed * tau - p.speed * tau * tau / (2 * kRollOut);
    pose.y = -kLoadingHeight;
    pose.pitch = Blend(kFlarePitch, 0, tau / kNoseDown);
    return pose;
}

/// Where the holder's camera watches from, behind and above the aircraft, by its size.
void AddChaseView(AnimationClip& clip, PlaneName plane)
{
    const AircraftDesign& d = AircraftDesigns::Get(plane);
    const double size = std::max(d.length, d.span);
    const Vec3 eye(-0.55 * size, 0.38 * size, -1.35 * size);
    const Vec3 target(0, 0.12 * size, 0.25 * size);
    const Vec3 e = Q::ToEuler(Q::LookRotation(target - eye));
    const std::string cam = "PlaneParent/AutolandCamera";
    clip.tracks.push_back(Constant(cam, "localPosition.x", eye.x, clip.length));
    clip.tracks.push_back(Constant(cam, "localPosition.y", eye.y, clip.length));
    clip.tracks.push_back(Constant(cam, "localPosition.z", eye.z, clip.length));
    clip.tracks.push_back(Constant(cam, "localEulerAngles.x", e.x > 180 ? e.x - 360 : e.x, clip.length));
    clip.tracks.push_back(Constant(cam, "localEulerAngles.y", e.y > 180 ? e.y - 360 : e.y, clip.length));
}

std::shared_ptr<AnimatorController> AutolandController()
{
    auto c = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    c->defaultState = "Idle";
    for (PlaneName plane : EnumValues<PlaneName>()) {
        AnimatorState s;
        s.name = ToString(plane);
        s.clip = AutolandClip(plane);
        s.next = "Idle";
        c->states.push_back(s);
        c->transitions.push_back({"", s.name, s.name});
    }
    return c;
}

void RegisterAutolandHolder()
{
    auto controller = AutolandController();
    Resources::RegisterTemplate("Buildings/PlaneHolder", [controller](Object& root) {
        root.AddComponent<Animator>()->controller = controller;
        Object* parent = root.world().CreateObject("PlaneParent", &root.transform);
        Object* view = root.world().CreateObject("AutolandCamera", &parent->transform);
        auto* camera = view->AddComponent<Camera>();
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40000;
        camera->fieldOfView = 50;
        camera->SetEnabled(false);
        auto* holder = root.AddComponent<AutolandingHolder>();
        holder->planeParent = parent;
        holder->myCamera = camera;
    });
}

// ---- ambient airliners ----

// Both paths are framed for the player at the start position by the apron's end of the runway,
// who looks out along the runway towards its western approach: a landing comes in over that
// approach, head on, and touches down abeam; a take-off rolls past from the far end and climbs
// out ahead.
constexpr double kAmbientLength = RandomPlaneAnimations::kPlaneLifetime;
constexpr double kAmbientTouchdown = -T::TouchdownX;
constexpr double kAmbientApproach = 30; // units per second
constexpr double kAmbientTouchdownT = 10;
constexpr double kAmbientBraking = 3; // units per second squared
constexpr double kAmbientFlare = 40;
constexpr double kTakeOffStart = T::RunwayHalfLength - 10;
constexpr double kTakeOffRoll = 3, kTakeOffAcceleration = 3.1; // units per second, and squared
constexpr double kLiftOffT = 8, kRotation = 1.5;
constexpr double kClimbDegrees = 7, kClimbPitch = -9, kClimbAcceleration = 0.6;

Pose AmbientLanding(double t)
{
    Pose p;
    if (t <= kAmbientTouchdownT) {
        const double s = kAmbientApproach * (kAmbientTouchdownT - t);
        p.z = kAmbientTouchdown + s;
        p.y = GlideHeight(s, kSlope, kAmbientFlare);
        p.pitch = Blend(kApproachPitch, kFlarePitch, 1 - s / kAmbientFlare);
        return p;
    }
    const double tau = t - kAmbientTouchdownT;
    p.z = kAmbientTouchdown - (kAmbientApproach * tau - kAmbientBraking * tau * tau / 2);
    p.pitch = Blend(kFlarePitch, 0, tau / kNoseDown);
    return p;
}

Pose AmbientTakeOff(double t)
{
    Pose p;
    const double roll = std::min(t, kLiftOffT);
    p.z = kTakeOffStart - (kTakeOffRoll * roll + kTakeOffAcceleration * roll * roll / 2);
    p.pitch = Blend(0, kClimbPitch, (t - (kLiftOffT - kRotation)) / (2 * kRotation));
    if (t <= kLiftOffT)
        return p;
    // The climb: the path's angle grows over the rotation, integrated in small steps.
    const double v0 = kTakeOffRoll + kTakeOffAcceleration * kLiftOffT;
    double z = p.z, y = 0;
    constexpr double dt = 0.05;
    for (double s = 0; s < t - kLiftOffT; s += dt) {
        const double h = std::min(dt, t - kLiftOffT - s);
        const double v = v0 + kClimbAcceleration * s;
        const double angle = Blend(0, kClimbDegrees, s / (2 * kRotation)) * Mathf::Deg2Rad;
        z -= v * std::cos(angle) * h;
        y += v * std::sin(angle) * h;
    }
    p.z = z;
    p.y = y;
    return p;
}

std::shared_ptr<AnimatorController> AmbientController()
{
    auto c = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    c->defaultState = "Idle";
    for (int path : {1, 2}) {
        AnimatorState s;
        s.name = std::to_string(path);
        s.clip = AmbientClip(path);
        c->states.push_back(s);
        c->transitions.push_back({"", s.name, s.name});
    }
    return c;
}

void RegisterAmbientPaths()
{
    auto controller = AmbientController();
    Resources::RegisterTemplate("Buildings/RandomPlaneLandingTakeOff", [controller](Object& root) {
        auto* planes = root.AddComponent<RandomPlaneAnimations>();
        Object* westwards = root.world().CreateObject("Westwards", &root.transform);
        westwards->transform.SetLocalEulerAngles(Vec3(0, 180, 0));
        for (const char* name : {"FirstPath", "SecondPath"}) {
            Object* path = root.world().CreateObject(name, &westwards->transform);
            auto* animator = path->AddComponent<Animator>();
            animator->controller = controller;
            (std::string(name) == "FirstPath" ? planes->firstAnimatorController
                                              : planes->secondAnimatorController) = animator;
        }
    });
}

} // namespace

std::shared_ptr<AnimationClip> AutolandClip(PlaneName plane)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Autoland" + ToString(plane);
    const AutolandPlan p = PlanAutoland(plane);
    Sample(*clip, "PlaneParent", p.length, [&](double t) { return AutolandPose(p, t); });
    AddChaseView(*clip, plane);
    clip->events.push_back({p.touchdownT, "WheelOnGround"});
    clip->events.push_back({p.length, "AnimationDone"});
    return clip;
}

std::shared_ptr<AnimationClip> AmbientClip(int path)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = path == 1 ? "AmbientLanding" : "AmbientTakeOff";
    // Sampled in the runway's frame, played under the node that turns it westwards: a take-off
    // runs west, a landing is turned round to come in from the west and roll east.
    Sample(*clip, "", kAmbientLength, [path](double t) {
        Pose p = path == 1 ? AmbientLanding(t) : AmbientTakeOff(t);
        if (path != 1)
            p.z = -p.z;
        return p;
    });
    clip->tracks.push_back(Constant("", "localEulerAngles.y", path == 1 ? 180 : 0, kAmbientLength));
    return clip;
}

void RegisterAidsContent()
{
    RegisterRing();
    RegisterServicePoint("SelectMissionPoint", ServicesPointType::SelectMission);
    RegisterServicePoint("MissionCompletePoint", ServicesPointType::MissionComplete);
    RegisterServicePoint("TakeOffPoint", ServicesPointType::TakeOff);
    RegisterAutolandHolder();
    RegisterAmbientPaths();
}

} // namespace vt::content
