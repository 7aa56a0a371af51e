#include "content/aircraft/GarageCameraPresets.h"

#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftBuilder.h"
#include "content/aircraft/AircraftDesigns.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content {

namespace {

const std::string kFolder = "GarageCameras/";
const std::string kSuffix = "GarageCamera";

constexpr float kFieldOfView = 60; // degrees, vertical
/// The default place looks down a little, from ahead and to its left, from no nearer than this
/// many times the aircraft's radius, and steps back until the aircraft fits this share of a
/// 16:9 picture.
constexpr double kNearestRadii = 0.8;
constexpr double kFitStep = 1.04;
constexpr int kFitSteps = 60;
constexpr double kFill = 0.85;
constexpr double kScreenAspect = 16.0 / 9.0;
constexpr double kDefaultAngle = 132;    // degrees round from +x towards +z
constexpr double kDefaultElevation = 14; // degrees
/// How far a drag may lift the camera, of the default radius.
constexpr double kLiftPerRadius = 0.9;
/// Lettering places: the camera this many times the lettering's length away, and this far up
/// over it. Wing lettering is seen from behind and above, so that its top points at the nose;
/// body and fin lettering from the right side.
constexpr double kTextFrame = 0.85;
constexpr double kLettersFramed = 5; // letter heights, for lettering without a width limit
constexpr double kWingTextElevation = 50;
constexpr double kSideTextElevation = 8;
constexpr double kRightWingAngle = 275, kLeftWingAngle = 265, kBodyAngle = 5, kTailAngle = 345;
constexpr double kMinTextRadius = 0.25;
constexpr double kFinFrame = 1.3; // fin heights

CircleCameraValue Place(double radius, double angle, double height)
{
    return {float(radius), float(angle), float(height)};
}

double Elevated(double radius, double degrees)
{
    return radius * std::tan(degrees * Mathf::Deg2Rad);
}

} // namespace

CameraGarageProperties GarageCameraPreset(PlaneName plane)
{
    const AircraftDesign& d = AircraftDesigns::Get(plane);
    CameraGarageProperties p;
    p.name = ToString(plane) + kSuffix;
    p.fieldOfView = kFieldOfView;
    p.lookAtHeight = float(d.height * 0.4);
    // The default place: as near as it can be with the nose, the tail, the wing tips and the
    // wheels all inside a 16:9 picture.
    const double wingZ = d.wing.root.z - d.wing.rootChord / 2;
    const Vec3 extremes[] = {Vec3(0, d.fuselage.centreY, d.fuselage.noseZ),
                             Vec3(0, d.height, d.fuselage.noseZ - d.length),
                             Vec3(-d.span / 2, d.wing.root.y, wingZ),
                             Vec3(d.span / 2, d.wing.root.y, wingZ),
                             Vec3(0, 0, d.gear.steerWheel.z),
                             Vec3(0, 0, d.gear.mainWheel.z)};
    const Vec3 lookAt(0, p.lookAtHeight, 0);
    double r = kNearestRadii * 0.5 * std::hypot(d.length, d.span);
    for (int i = 0; i < kFitSteps; ++i, r *= kFitStep) {
        p.defaultValues = Place(r, kDefaultAngle, p.lookAtHeight + Elevated(r, kDefaultElevation));
        const double a = kDefaultAngle * Mathf::Deg2Rad;
        const Vec3 eye(r * std::cos(a), p.defaultValues.height, r * std::sin(a));
        const Vec3 forward = V3::Normalize(lookAt - eye);
        const Vec3 right = V3::Normalize(glm::cross(V3::Up, forward));
        const Vec3 up = glm::cross(forward, right);
        const double t = std::tan(kFieldOfView * 0.5 * Mathf::Deg2Rad);
        bool inside = true;
        for (const Vec3& e : extremes) {
            const Vec3 v = e - eye;
            const double z = glm::dot(v, forward);
            inside = inside && z > 0 && std::abs(glm::dot(v, right)) < kFill * z * t * kScreenAspect &&
                     std::abs(glm::dot(v, up)) < kFill * z * t;
        }
        if (inside)
            break;
    }
    p.maxHeightCameraOnX = float(kLiftPerRadius * r);

    // Each lettering place frames the room its lettering has, where the model puts it.
    World world;
    Object* root = world.CreateObject("GarageCameraPreset");
    BuildAircraft(*root, d);
    auto* v = root->GetComponent<PlaneVisuals>();
    v->PreparePlaneToShow();
    auto place = [&](TextMesh* text, double angle, double elevation, CircleCameraValue fallback) {
        if (!text)
            return fallback;
        const double room = text->maxWidth > 0 ? text->maxWidth : text->characterSize * kLettersFramed;
        const double radius = std::max(kMinTextRadius, kTextFrame * room);
        return Place(radius, angle, text->transform().position().y + Elevated(radius, elevation));
    };
    p.rightWingText = place(v->rightWingText.Get(), kRightWingAngle, kWingTextElevation, p.defaultValues);
    p.leftWingText = place(v->leftWingText.Get(), kLeftWingAngle, kWingTextElevation, p.defaultValues);
    p.bodyText = place(v->bodyRightText.Get(), kBodyAngle, kSideTextElevation, p.defaultValues);
    p.tailText = place(v->tailRightText.Get(), kTailAngle, kSideTextElevation, p.defaultValues);
    // The fin's lettering is short; the whole fin is in the picture.
    if (v->tailRightText && p.tailText.radius < kFinFrame * d.fin.span) {
        const double radius = kFinFrame * d.fin.span;
        p.tailText = Place(radius, kTailAngle,
                           v->tailRightText->transform().position().y + Elevated(radius, kSideTextElevation));
    }
    return p;
}

void RegisterGarageCameraPresets()
{
    Resources::RegisterLoader<CameraGarageProperties>(
        kFolder, [](const std::string& path) -> std::shared_ptr<CameraGarageProperties> {
            if (path.size() <= kFolder.size() + kSuffix.size() ||
                path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
                return nullptr;
            PlaneName plane;
            if (!Parse(path.substr(kFolder.size(), path.size() - kFolder.size() - kSuffix.size()), plane))
                return nullptr;
            return std::make_shared<CameraGarageProperties>(GarageCameraPreset(plane));
        });
}

} // namespace vt::content
