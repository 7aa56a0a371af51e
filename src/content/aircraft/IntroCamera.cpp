#include "content/aircraft/IntroCamera.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/AnimatorManager.h"

namespace vt::content {

namespace {

constexpr double kSeconds = 7;
constexpr int kKeys = 8; // points along the sweep
// Bearings from the nose, degrees clockwise seen from above: ahead and to the left, round the
// left wing, to behind the tail.
constexpr double kFromBearing = -50, kToBearing = -172;
constexpr double kFromDistance = 1.15, kToDistance = 1.5; // per unit of the aircraft's size
constexpr double kFromHeight = 0.12, kToHeight = 0.42;    // per unit of size, above its middle
constexpr float kFieldOfView = 50;
constexpr float kNear = 0.05f, kSplit = 2, kFar = 60000; // as the flight's cameras reach
constexpr float kAboveFlightCameras = 5;                 // drawn after the flight's own cameras

AnimationCurve Ease(const std::vector<Keyframe>& keys)
{
    return {keys, true};
}

} // namespace

void BuildIntroCamera(Object& intro, Vec3 centre, double size)
{
    World& world = intro.world();
    std::vector<Keyframe> x, y, z, yaw, pitch;
    for (int i = 0; i < kKeys; ++i) {
        // Slow at both ends, as a camera operator would move.
        double s = double(i) / (kKeys - 1);
        double e = 0.5 - 0.5 * std::cos(s * Mathf::Pi);
        double bearing = kFromBearing + (kToBearing - kFromBearing) * e;
        double distance = size * (kFromDistance + (kToDistance - kFromDistance) * e);
        double height = size * (kFromHeight + (kToHeight - kFromHeight) * e);
        double b = bearing * Mathf::Deg2Rad;
        double t = s * kSeconds;
        x.push_back({t, centre.x + distance * std::sin(b)});
        z.push_back({t, centre.z + distance * std::cos(b)});
        y.push_back({t, centre.y + height});
        // Look back at the middle of the aircraft.
        yaw.push_back({t, bearing + 180});
        pitch.push_back({t, std::atan2(height, distance) * Mathf::Rad2Deg});
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TutorialIntro";
    clip->length = kSeconds;
    clip->tracks = {{"", "localPosition.x", Ease(x)},
                    {"", "localPosition.y", Ease(y)},
                    {"", "localPosition.z", Ease(z)},
                    {"", "localEulerAngles.y", Ease(yaw)},
                    {"", "localEulerAngles.x", Ease(pitch)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back(
        {"TutorialIntro", clip, 1, 0, "Done", {std::make_shared<AnimatorManager>()}});
    controller->states.push_back({"Done", nullptr, 1, 0, "", {}});
    controller->defaultState = "TutorialIntro";
    intro.transform.SetLocalPosition({x[0].value, y[0].value, z[0].value});
    intro.transform.SetLocalEulerAngles({pitch[0].value, yaw[0].value, 0});
    auto* animator = intro.AddComponent<Animator>();
    animator->controller = controller;

    // Two depth ranges, as the flight's cameras draw: the aircraft close by, the world beyond.
    auto* nearCamera = intro.AddComponent<Camera>();
    nearCamera->fieldOfView = kFieldOfView;
    nearCamera->nearClipPlane = kNear;
    nearCamera->farClipPlane = kSplit;
    nearCamera->clearFlags = CameraClearFlags::DepthOnly;
    nearCamera->depth = kAboveFlightCameras + 1;
    Object* horizon = world.CreateObject("IntroHorizonCamera", &intro.transform);
    auto* farCamera = horizon->AddComponent<Camera>();
    farCamera->fieldOfView = kFieldOfView;
    farCamera->nearClipPlane = kSplit;
    farCamera->farClipPlane = kFar;
    farCamera->clearFlags = CameraClearFlags::Skybox;
    farCamera->depth = kAboveFlightCameras;
    intro.SetActive(false);
}

} // namespace vt::content
