#include "content/aircraft/CameraRigs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraNose.h"
#include "game/cameras/ExteriorCamera.h"
#include "game/cameras/InteriorCamera.h"

namespace vt::content {

namespace {

using namespace CameraRigs;

// The chase camera's framing, from the aircraft's outline.
/// Part of the narrowest picture's width and height left clear along each edge at rest (so that
/// in the usual one the span fills about half the width), and fully zoomed in.
constexpr double kRestMargin = 0.15;
constexpr double kZoomedMargin = 0.08;
/// The farthest the rest distance is looked for, per unit of the aircraft's largest size.
constexpr double kMaxDistancePerSize = 4;
/// The camera looks down on the aircraft from this elevation, degrees, and a little over it, so
/// that it sits below the middle of the picture with the way ahead above it.
constexpr double kElevation = 16;
constexpr double kLookOver = 5;
/// Zoom in by this fraction of the way to the closest framing, and out by this fraction of the
/// distance.
constexpr double kZoomInShare = 0.7;
constexpr double kZoomOutShare = 0.6;
/// Distances are found to this many halvings, for the narrowest picture the game lays out.
constexpr int kSearchSteps = 20;
constexpr double kNarrowestAspect = 4.0 / 3.0;
/// Near plane per unit of distance, and its bounds.
constexpr double kNearPerDistance = 0.06;
constexpr double kMinNear = 0.03, kMaxNear = 0.4;
/// The camera may orbit down until the ground is this fraction of its resting height below it.
constexpr double kGroundClearanceShare = 0.6;
/// Depth from the nearest point of the aircraft per unit of distance to it, at the picture's
/// corners (16:9 at 60 degrees): the near plane must stay nearer than this.
constexpr double kCornerDepth = 0.64;

/// Swing wings spread wider than their row's span when opened.
constexpr double kSwingWingReach = 1.25;

/// Farthest point of the aircraft from its origin (wheel contact, centre of mass along z).
double Reach(const AircraftDesign& d)
{
    const double ahead = std::max(d.fuselage.noseZ, d.length - d.fuselage.noseZ);
    return std::sqrt(std::pow(std::max(ahead, d.span / 2), 2) + d.height * d.height);
}

/// Whether the outline of the aircraft (nose, tail, top, wing and tailplane tips, wheels) fits
/// the picture of a chase camera at that distance behind and height above the origin.
bool FitsPicture(const AircraftDesign& d, double distance, double height, double pitchDown, double aspect,
                 double margin)
{
    auto tip = [](const SurfacePlanform& s, double side) {
        const double half = s.span / 2 - s.root.x;
        return Vec3(side * s.span / 2, s.root.y + half * std::tan(s.dihedral * Mathf::Deg2Rad),
                    s.root.z - half * std::tan(s.sweep * Mathf::Deg2Rad) - s.tipChord);
    };
    const FuselageShape& f = d.fuselage;
    std::vector<Vec3> outline = {{0, f.centreY - f.noseDrop, f.noseZ},
                                 {0, f.centreY + f.tailRise, f.noseZ - f.length},
                                 {0, d.height, d.fin.root.z - d.fin.rootChord},
                                 {0, 0, d.gear.mainWheel.z},
                                 // A tail wheel's contact lies on the nose-up stance's ground line,
                                 // and the chase camera pitches with the aircraft: in the model's
                                 // frame it stands that high above the main wheels' ground.
                                 {0, d.gear.steerWheel.y, d.gear.steerWheel.z}};
    // The top line over the whole length (humps, upper decks, a carried orbiter).
    for (double k = 0; k <= 1; k += 0.25)
        outline.push_back({0, d.height, f.noseZ - k * f.length});
    for (double side : {-1.0, 1.0}) {
        // Wing tips as built, and as they would lie unswept (swing wings).
        outline.push_back(tip(d.wing, side));
        const double halfSpan = d.span / 2 * (d.extras.swingWing ? kSwingWingReach : 1);
        outline.push_back({side * halfSpan, d.wing.root.y, d.wing.root.z});
        outline.push_back({side * halfSpan, d.wing.root.y, d.wing.root.z - d.wing.rootChord});
        if (d.tailplane.span > 0)
            outline.push_back(tip(d.tailplane, side));
    }
    const Vec3 eye(0, height, -distance);
    const Quat look = Q::Euler(pitchDown, 0, 0);
    const double tanV = std::tan(kFieldOfView / 2 * Mathf::Deg2Rad) * (1 - 2 * margin);
    const double tanH = tanV * aspect;
    for (const Vec3& point : outline) {
        const Vec3 v = glm::inverse(look) * (point - eye);
        if (v.z <= 0 || std::abs(v.x / v.z) > tanH || std::abs(v.y / v.z) > tanV)
            return false;
    }
    return true;
}

Object* Child(Object& parent, const char* name)
{
    return parent.world().CreateObject(name, &parent.transform);
}

Camera* AddCamera(Object& o, float nearPlane, float farPlane, float depth, CameraClearFlags clear)
{
    auto* c = o.AddComponent<Camera>();
    c->fieldOfView = kFieldOfView;
    c->nearClipPlane = nearPlane;
    c->farClipPlane = farPlane;
    c->depth = depth;
    c->clearFlags = clear;
    return c;
}

/// The rig's tree; the camera draws the near range, its horizon camera the rest.
template <class Rig> void BuildRig(Object& root, bool zoom, float nearPlane, float split)
{
    auto* rig = root.AddComponent<Rig>();
    Object* pivot = Child(root, "Pivot");
    rig->rotateAroundTransform = pivot;
    Object* holder = pivot;
    if (zoom) {
        holder = Child(*pivot, "Zoom");
        rig->zoomTransform = holder;
    }
    Object* cameraObject = Child(*holder, "Camera");
    cameraObject->SetTag("MainCamera");
    rig->myCamera = AddCamera(*cameraObject, nearPlane, split, 1, CameraClearFlags::DepthOnly);
    Object* horizon = Child(*cameraObject, "HorizonCamera");
    rig->horizonCamera = AddCamera(*horizon, split, kFarPlane, 0, CameraClearFlags::Skybox);
    rig->EnableCamera(false);
}

} // namespace

CameraProperties PlaneCameraProperties(const AircraftDesign& d)
{
    CameraProperties p;
    const double reach = Reach(d);
    const double centreY = d.fuselage.centreY;
    const double tanElevation = std::tan(kElevation * Mathf::Deg2Rad);
    const float xAngle = float(kElevation - kLookOver);
    auto heightAt = [&](double distance) { return centreY + distance * tanElevation; };
    // At rest the camera stands as close as the outline fits the narrowest picture with a wide
    // margin, and never within the aircraft's reach.
    const double size = std::max({d.length, d.span, d.height});
    double fits = kMaxDistancePerSize * size, fails = reach;
    for (int i = 0; i < kSearchSteps; ++i) {
        const double mid = (fits + fails) / 2;
        (FitsPicture(d, mid, heightAt(mid), xAngle, kNarrowestAspect, kRestMargin) ? fits : fails) = mid;
    }
    const double distance = fits;
    p.distance = float(distance);
    p.height = float(heightAt(distance));
    p.xAngle = xAngle;
    const double nearPlane = std::clamp(kNearPerDistance * distance, kMinNear, kMaxNear);
    p.clippingPlanes = float(nearPlane);
    // Zooming in moves the camera along the pivot's forward axis, as far as the aircraft still
    // fits the narrowest picture and the near plane stays clear of it at any orbit: the camera
    // stays beyond the aircraft's reach by the near plane's depth at the picture's corners.
    const double closest = reach + nearPlane / kCornerDepth;
    auto allowed = [&](double zoom) {
        return std::hypot(distance - zoom, double(p.height)) >= closest &&
               FitsPicture(d, distance - zoom, p.height, p.xAngle, kNarrowestAspect, kZoomedMargin);
    };
    double in = 0, out = distance;
    for (int i = 0; i < kSearchSteps; ++i) {
        const double mid = (in + out) / 2;
        (allowed(mid) ? in : out) = mid;
    }
    p.maxZoomIn = float(kZoomInShare * in);
    p.maxZoomOut = float(-kZoomOutShare * distance);
    p.rotateAroundXLimitLinecast = float(kGroundClearanceShare * p.height);
    return p;
}

void RegisterCameraRigs()
{
    struct Row {
        const char* path;
        std::function<void(Object&)> build;
    };
    const Row rows[] = {
        // The chase cameras' planes are set from the aircraft's settings.
        {"Cameras/ExteriorCamera", [](Object& o) { BuildRig<ExteriorCamera>(o, true, kMinNear, 1); }},
        {"Cameras/ExteriorFixedCamera",
         [](Object& o) { BuildRig<ExteriorFixedCamera>(o, false, kMinNear, 1); }},
        {"Cameras/InteriorCamera",
         [](Object& o) { BuildRig<InteriorCamera>(o, false, kCockpitNearPlane, kFixedSplit); }},
        {"Cameras/CameraNose",
         [](Object& o) { BuildRig<CameraNose>(o, false, kFixedNearPlane, kFixedSplit); }},
        {"Cameras/CameraPassenger",
         [](Object& o) { BuildRig<CameraPassenger>(o, false, kFixedNearPlane, kFixedSplit); }},
        {"Cameras/MainCameraFixedOnPlane",
         [](Object& o) { BuildRig<MainCameraFixedOnPlane>(o, false, kFixedNearPlane, kFixedSplit); }},
    };
    for (const Row& row : rows)
        Resources::RegisterTemplate(row.path, row.build);
}

} // namespace vt::content
