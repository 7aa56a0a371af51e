#include "content/aircraft/CameraRigs.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

// The chase camera's framing, from the aircraft's size.
/// Distance behind the centre per unit of span and of length: the span fills about half the
/// picture's width from behind, a long narrow body about a third of its height.
constexpr double kDistancePerSpan = 1.0;
constexpr double kDistancePerLength = 0.9;
/// The camera looks down on the aircraft from this elevation, degrees, and a little over it, so
/// that it sits below the middle of the picture with the way ahead above it.
constexpr double kElevation = 11;
constexpr double kLookOver = 4;
/// Zoom in by this fraction of the room left between the camera and the aircraft's reach, and
/// out by this fraction of the distance.
constexpr double kZoomInShare = 0.35;
constexpr double kZoomOutShare = 0.8;
/// Near plane per unit of distance, and its bounds.
constexpr double kNearPerDistance = 0.06;
constexpr double kMinNear = 0.03, kMaxNear = 0.4;
/// The camera may orbit down until the ground is this fraction of its resting height below it.
constexpr double kGroundClearanceShare = 0.6;
/// Depth from the nearest point of the aircraft per unit of distance to it, at the picture's
/// corners (16:9 at 60 degrees): the near plane must stay nearer than this.
constexpr double kCornerDepth = 0.64;

/// Farthest point of the aircraft from its origin (wheel contact, centre of mass along z).
double Reach(const AircraftDesign& d)
{
    const double ahead = std::max(d.fuselage.noseZ, d.length - d.fuselage.noseZ);
    return std::sqrt(std::pow(std::max(ahead, d.span / 2), 2) + d.height * d.height);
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
    const double distance = std::max(kDistancePerSpan * d.span, kDistancePerLength * d.length);
    const double elevation = kElevation * Mathf::Deg2Rad;
    p.distance = float(distance);
    p.height = float(centreY + distance * std::tan(elevation));
    p.xAngle = float(kElevation - kLookOver);
    const double nearPlane = std::clamp(kNearPerDistance * distance, kMinNear, kMaxNear);
    p.clippingPlanes = float(nearPlane);
    // Closest the camera may come to the origin: the aircraft's reach, and the near plane's
    // depth at the picture's corners beyond it.
    const double closest = reach + nearPlane / kCornerDepth;
    const double resting = std::hypot(distance, double(p.height));
    const double room = std::max(0.0, resting - closest);
    // Zooming in moves the camera along the pivot's forward axis; its height stays.
    const double zoomIn =
        std::max(0.0, distance - std::sqrt(std::max(0.0, std::pow(resting - kZoomInShare * room, 2) -
                                                             double(p.height) * p.height)));
    p.maxZoomIn = float(zoomIn);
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
