/*
 * Puts the selected aircraft's model on the garage stand and runs the camera that orbits it.
 * Presets and finger gestures only write wanted values for height, angle and radius; the late
 * update eases the shown values towards them and places the camera holder on its circle. Loading
 * an aircraft also loads its preset, which the later camera moves to the lettering read from.
 * Showing the set borrows the world's fog, ambient light and sun, and hiding or destroying it
 * gives them back. Camera motion uses unscaled time, so it keeps running while the flight is
 * paused.
 */
#include "game/screens/GarageProperties.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Tweener.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PlanarReflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SettingsManager.h"

namespace vt {

namespace {
/// Gesture pixels are counted on the 1280-wide reference screen.
constexpr double kReferenceWidth = 1280;
/// The look-at point's move to a lettering place, seconds.
constexpr double kLookAtMoveSeconds = 1;
/// A smooth reset ends within this distance (units) and angle (degrees).
constexpr double kResetDone = 0.01;
/// Lerp speeds: the default view and the close views of the lettering.
constexpr float kDefaultLerpSpeed = 10, kCloseLerpSpeed = 5;
constexpr float kFramingRate = 6;        // per second, towards the wanted framing
constexpr float kFramingMargin = 0.1f;   // of the width, beyond the free part
constexpr float kSmallestFraming = 0.7f; // the picture shrinks no further than this
/// The hall's ambient light, under its lamps.
const Color kHallAmbient(0.48f, 0.5f, 0.56f, 1);

GameStatusTracker* Tracker()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}
} // namespace

// Twenty reference pixels of vertical drag lift the camera one unit, and five of horizontal drag
// turn it one degree. The floor of the height band is the view's own height: with an initial
// height of 5 and a band of 15, a camera at 18 given r.x = 100 would reach 23 and is held at 20.
OrbitTarget ApplyOrbitGesture(OrbitTarget t, Vec2 r, float initialHeight, float maxHeightOnX)
{
    t.height = std::clamp(t.height + float(r.x) / 20.0f, initialHeight, initialHeight + maxHeightOnX);
    t.angle = std::fmod(t.angle + float(r.y) / 5.0f, 360.0f);
    // fmod keeps the sign of its input, so a turn below zero needs one more circle: 10 degrees
    // with r.y = -100 gives -10, which becomes 350.
    if (t.angle < 0)
        t.angle += 360;
    return t;
}

CameraGarageProperties GarageProperties::LoadPreset(PlaneName plane)
{
    const std::string path = "GarageCameras/" + ToString(plane) + "GarageCamera";
    if (auto preset = Resources::Load<CameraGarageProperties>(path))
        return *preset;
    // A missing preset is not fatal: the caller gets the struct's default views under the expected
    // name.
    Log::Warn("the garage camera preset {} is missing", path);
    CameraGarageProperties fallback;
    fallback.name = ToString(plane) + "GarageCamera";
    return fallback;
}

// Replaces the model on the stand and returns its visuals. Null comes back when there is no stand,
// when the model cannot be loaded, or when the model carries no PlaneVisuals. In the second case
// the old model has already been removed, and the preset and camera setup stay as they were.
PlaneVisuals* GarageProperties::InstantiatePlane(PlaneName planeName)
{
    Object* holder = planeHolder.Get();
    if (!holder)
        return nullptr;
    // Destroyed at once, not at the end of the frame, so the old and the new model never stand on
    // the holder together.
    if (holder->transform.childCount() > 0)
        if (Transform* first = holder->transform.GetChild(0))
            world().DestroyImmediate(&first->object());
    const std::string name = ToString(planeName);
    Object* model = Resources::Instantiate("Airplanes/Graphics/" + name + "-Graphics", &holder->transform);
    if (!model) {
        Log::Error("the aircraft {} has no model to show", name);
        return nullptr;
    }
    // The race's networking parts come with the race's own copy; a shown model has none.
    model->SetLayerRecursively(CustomLayerNames::Garage);
    model->transform.SetLocalPosition(Vec3(0));
    model->transform.SetLocalRotation(Q::Identity());
    model->transform.SetLocalScale(Vec3(1));
    garagePlane = model;
    planeVisual = model->GetComponent<PlaneVisuals>();
    if (!planeVisual)
        planeVisual = model->GetComponentInChildren<PlaneVisuals>(true);

    // The preset has to be in place before SetupCamera, which takes all its values from it.
    cameraGarageProperties = LoadPreset(planeName);
    Log::Info("GarageCameras / {}GarageCamera {}", name, cameraGarageProperties.name);
    SetupCamera();
    PrparePlaneToShow();
    // The saved livery is applied only to an aircraft the player owns; others are shown as the
    // model comes.
    if (GameStatusTracker* status = Tracker(); status && planeVisual && status->OwnedPlane(planeName))
        if (const UpgradeVisual* livery = status->GetMyPlaneVisualUpgrade(planeName))
            planeVisual->UpdateVisualUpgrades(*livery);
    return planeVisual.Get();
}

// Applies the loaded preset's default view without easing: the wanted and the shown values are set
// to the same numbers. MoveCameraInPosition, by contrast, sets only the wanted ones.
void GarageProperties::SetupCamera()
{
    ResetCameraPosition();
    const CameraGarageProperties& p = cameraGarageProperties;
    maxHeightCameraOnX = p.maxHeightCameraOnX;
    fieldOfView = p.fieldOfView;
    if (Object* cam = cameraObj.Get())
        if (auto* camera = cam->GetComponent<Camera>())
            camera->fieldOfView = p.fieldOfView;
    currentCircleCameraValues = p.defaultValues;
    if (Object* point = rotateAroundPoint.Get())
        point->transform.SetLocalPosition(Vec3(0, p.lookAtHeight, 0));
    // initialHeightCamera is the lower end of the gesture's height band, so it must change
    // together with the wanted height.
    heightCamera = initialHeightCamera = p.defaultValues.height;
    angleOnCircle = p.defaultValues.angle;
    circleRadius = p.defaultValues.radius;
    currentPos = 0;
    lerpSpeed = kDefaultLerpSpeed;
    // The first frame starts where the view wants to be, not half way round the set.
    newAngleOnCircle = angleOnCircle;
    newHeight = heightCamera;
    newCircleRadius = circleRadius;
}

void GarageProperties::PrparePlaneToShow()
{
    if (PlaneVisuals* v = planeVisual.Get())
        v->PreparePlaneToShow();
}

PlaneVisuals* GarageProperties::GetPlaneVisual() const
{
    return planeVisual.Get();
}

bool GarageProperties::Shown() const
{
    return object().activeInHierarchy();
}

void GarageProperties::ShowGarage(bool show)
{
    // Both conditions count, because SingletonAwake hides the object without touching the
    // environment. The call is skipped only when visibility and borrowed lighting both already
    // match the request.
    if (show == Shown() && environmentTaken == show)
        return;
    object().SetActive(show);
    Environment(show);
    if (!show)
        return;
    // The quality level is read at each showing, so a changed setting reaches the mirror the next
    // time the garage opens.
    if (Object* floor = floorReflection.Get())
        if (auto* mirror = floor->GetComponent<PlanarReflection>())
            mirror->SetEnabled(QualitySettings::Level() == QualityLevel::High);
    // Comes after SetActive, since a hidden set would take the instant branch of the reset and not
    // the smooth one.
    ResetCameraPosition();
}

// Borrows or returns the world's lighting. The environmentTaken flag makes repeated calls
// harmless: without it a second borrow would save the hall's own ambient light as the flight's,
// and the flight's would be lost.
void GarageProperties::Environment(bool garage)
{
    RenderSettings& rs = RenderSettings::Of(world());
    if (garage && !environmentTaken) {
        environmentTaken = true;
        savedFog = rs.fog;
        savedAmbient = rs.ambientLight;
        savedSun = rs.sun;
        rs.fog = false;
        rs.ambientLight = kHallAmbient;
        // Without a light of its own the set keeps the flight's sun.
        if (garageLight)
            rs.sun = garageLight;
    } else if (!garage && environmentTaken) {
        environmentTaken = false;
        rs.fog = savedFog;
        rs.ambientLight = savedAmbient;
        rs.sun = savedSun;
    }
}

void GarageProperties::SingletonAwake()
{
    object().SetActive(false);
}

void GarageProperties::OnDestroy()
{
    // A set destroyed while shown must still return the flight's lighting; when nothing is
    // borrowed this does nothing.
    Environment(false);
}

// Maps the currentPos numbering to the lettering object on the model. Position 0 gives null, which
// MoveLookAt reads as the preset's default look-at height and LateUpdate as nothing to follow.
Object* GarageProperties::TextObject(int position) const
{
    PlaneVisuals* v = planeVisual.Get();
    if (!v)
        return nullptr;
    auto of = [](const Handle<TextMesh>& t) { return t ? &t->object() : nullptr; };
    switch (position) {
    case 1: return of(v->rightWingText);
    case 2: return of(v->leftWingText);
    case 3: return of(v->tailRightText);
    case 4: return of(v->bodyRightText);
    default: return nullptr;
    }
}

void GarageProperties::MoveLookAt(Object* target)
{
    Object* point = rotateAroundPoint.Get();
    if (!point)
        return;
    Vec3 to = target ? target->transform.position()
                     : object().transform.TransformPoint(Vec3(0, cameraGarageProperties.lookAtHeight, 0));
    TweenOptions o;
    o.time = kLookAtMoveSeconds;
    o.ease = Ease::InOutSine;
    // The tween outlives this call, so it holds a handle and checks it at each step in case the
    // point has been destroyed.
    Handle<Object> p = point;
    Tweener::Get().Value(point, point->transform.position(), to, o, [p](const Vec3& v) {
        if (Object* o = p.Get())
            o->transform.SetPosition(v);
    });
}

// Changes only the wanted height, angle and radius and starts the look-at tween; RotateCamera then
// carries the camera over during the following frames.
void GarageProperties::MoveCameraInPosition(GarageCameraPosition pos)
{
    const CameraGarageProperties& p = cameraGarageProperties;
    struct Place {
        GarageCameraPosition pos;
        const CircleCameraValue* values;
        int current;
    };
    const Place places[] = {{GarageCameraPosition::Default, &p.defaultValues, 0},
                            {GarageCameraPosition::RightWing, &p.rightWingText, 1},
                            {GarageCameraPosition::LeftWing, &p.leftWingText, 2},
                            {GarageCameraPosition::Tail, &p.tailText, 3},
                            {GarageCameraPosition::Body, &p.bodyText, 4}};
    for (const Place& place : places) {
        if (place.pos != pos)
            continue;
        lerpSpeed = place.current == 0 ? kDefaultLerpSpeed : kCloseLerpSpeed;
        currentCircleCameraValues = *place.values;
        currentPos = place.current;
        // The height band moves with the view, so a drag at a lettering place lifts from that
        // place's own height.
        heightCamera = initialHeightCamera = place.values->height;
        angleOnCircle = place.values->angle;
        MoveLookAt(TextObject(place.current));
        return;
    }
}

void GarageProperties::ResetCameraPosition()
{
    if (resetPress)
        return;
    if (!object().activeInHierarchy()) {
        // Nobody sees a hidden set: the camera is simply put back.
        if (Object* c = cameraObj.Get()) {
            c->transform.SetLocalPosition(Vec3(0));
            c->transform.SetLocalRotation(Q::Identity());
        }
        return;
    }
    // Set before the routine starts so that further calls return early while a reset is running;
    // SmoothReset clears it at its end.
    resetPress = true;
    StartRoutine("SmoothReset", SmoothReset());
}

// Takes the offset and the rotation back at constant speeds worked out from their starting sizes.
// A camera 2 units off along one axis, with resetSpeed 0.5 and frames of 0.1 s, moves 0.4 units a
// frame and arrives after five.
Routine GarageProperties::SmoothReset()
{
    // The camera's own offset inside the orbiting holder goes back to none.
    Handle<Object> cam = cameraObj;
    if (Object* c = cam.Get()) {
        const Vec3 start = c->transform.localPosition();
        const double distance = std::max({std::abs(start.x), std::abs(start.y), std::abs(start.z)});
        const double angle = glm::degrees(glm::angle(c->transform.localRotation()));
        for (;;) {
            // Fetched again in each pass, because the camera may have been destroyed while the
            // routine waited.
            Object* o = cam.Get();
            if (!o)
                break;
            Vec3 p = o->transform.localPosition();
            double a = glm::degrees(glm::angle(o->transform.localRotation()));
            if (std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= kResetDone && a <= kResetDone)
                break;
            double dt = world().time.unscaledDeltaTime;
            o->transform.SetLocalPosition(V3::MoveTowards(p, Vec3(0), distance * dt / resetSpeed));
            // Turns a fixed step in degrees into the share of the angle still left. From a start
            // of 30 degrees with dt 0.1 and resetSpeed 0.5 the step is 6 degrees; with 15 left, t
            // is 0.4. An angle of zero skips the division.
            const double t = a > 0 ? std::min(1.0, angle * dt / resetSpeed / a) : 1.0;
            o->transform.SetLocalRotation(glm::slerp(o->transform.localRotation(), Q::Identity(), t));
            co_await NextFrame();
        }
        // Removes the last remainder that kResetDone lets through.
        if (Object* o = cam.Get()) {
            o->transform.SetLocalPosition(Vec3(0));
            o->transform.SetLocalRotation(Q::Identity());
        }
    }
    resetPress = false;
}

Vec2 GarageProperties::ReadGesture()
{
    // Two fingers or none end the gesture. Forgetting the finger makes the next single touch count
    // as a new one, so the camera does not jump when one of two fingers is lifted.
    if (Input::touchCount() != 1) {
        gestureFinger = -1;
        return Vec2(0);
    }
    const Touch& t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began || t.fingerId != gestureFinger) {
        gestureFinger = t.fingerId;
        // A finger that came down on the interface works the interface, not the camera.
        gestureOverInterface =
            ui::EventSystem::Of(world()).Raycast(Vec2f(float(t.position.x), float(t.position.y))).graphic !=
            nullptr;
        return Vec2(0);
    }
    if (gestureOverInterface || t.phase != TouchPhase::Moved)
        return Vec2(0);
    // Makes a drag turn the camera equally far on screens of different pixel widths: 100 pixels on
    // a 2560-wide screen count as 50. The lower bound of 1 avoids dividing by zero.
    double scale = kReferenceWidth / std::max(1, Input::screenWidth());
    // Vertical movement lifts and horizontal movement turns, with the sign reversed: 100 reference
    // pixels to the right lower the angle by 20 degrees.
    return Vec2(t.deltaPosition.y * scale, -t.deltaPosition.x * scale);
}

// Has to run with a zero gesture too, because the easing towards the wanted view happens here.
void GarageProperties::RotateCamera(Vec2 r)
{
    OrbitTarget t =
        ApplyOrbitGesture({heightCamera, angleOnCircle}, r, initialHeightCamera, maxHeightCameraOnX);
    heightCamera = t.height;
    angleOnCircle = t.angle;
    const double dt = world().time.unscaledDeltaTime;
    // LerpAngle takes the short way round: from 350 towards 10, with dt 0.02 and lerpSpeed 10, the
    // camera goes to 354 and not back through 180. Height and radius below follow at half this
    // rate.
    newAngleOnCircle = float(Mathf::LerpAngle(newAngleOnCircle, angleOnCircle, dt * lerpSpeed));
    newHeight = float(Mathf::Lerp(newHeight, heightCamera, dt * lerpSpeed * 0.5));
    newCircleRadius =
        float(Mathf::Lerp(newCircleRadius, currentCircleCameraValues.radius, dt * lerpSpeed * 0.5));
    Object* holder = cameraHolder.Get();
    Object* point = rotateAroundPoint.Get();
    if (!holder || !point)
        return;
    lookAtPoint = point->transform.position();
    // The circle is worked out in the set's own space, so it stays right wherever the set is
    // placed in the world.
    const Vec3 local = object().transform.InverseTransformPoint(lookAtPoint);
    const double a = glm::radians(double(newAngleOnCircle));
    holder->transform.SetLocalPosition(
        Vec3(local.x + newCircleRadius * std::cos(a), newHeight, local.z + newCircleRadius * std::sin(a)));
    if (Object* turner = rotateAroundCamera.Get())
        turner->transform.LookAt(lookAtPoint);
}

void GarageProperties::LateUpdate()
{
    // The flight's sky sets the light every frame, paused or not; the hall keeps its own.
    if (environmentTaken) {
        RenderSettings& rs = RenderSettings::Of(world());
        rs.fog = false;
        rs.ambientLight = kHallAmbient;
        if (garageLight)
            rs.sun = garageLight;
    }
    // With the switch on, the preset's values overwrite the wanted ones every frame, so edits to
    // the preset show at once and drags do not add up.
    if (setCameras) {
        const CameraGarageProperties& p = cameraGarageProperties;
        const CircleCameraValue* values[] = {&p.defaultValues, &p.rightWingText, &p.leftWingText, &p.tailText,
                                             &p.bodyText};
        currentCircleCameraValues = *values[std::clamp(currentPos, 0, 4)];
        if (Object* text = TextObject(currentPos))
            if (Object* point = rotateAroundPoint.Get())
                point->transform.SetPosition(text->transform.position());
        heightCamera = initialHeightCamera = currentCircleCameraValues.height;
        angleOnCircle = currentCircleCameraValues.angle;
    }
    // While another input has the camera, the orbit is neither read nor eased, and the holder
    // stays where it was put.
    if (!otherInputCameraIsActive)
        RotateCamera(ReadGesture());
    // Beside a side panel the picture moves left and widens; the camera itself stays on its orbit.
    const float ease = std::clamp(float(world().time.unscaledDeltaTime) * kFramingRate, 0.f, 1.f);
    // The clamp on the easing keeps a slow frame from overshooting: half a second would give 3 and
    // is held at 1.
    shownWidth += (framedWidth - shownWidth) * ease;
    if (std::abs(framedWidth - shownWidth) < 1e-3f)
        shownWidth = framedWidth;
    if (Object* cam = cameraObj.Get())
        if (auto* camera = cam->GetComponent<Camera>()) {
            const Vec2f framing = FramingFor(shownWidth);
            camera->lensShift = {framing.x, 0};
            const double half = glm::radians(double(fieldOfView) * 0.5);
            // Dividing the tangent of the half angle shrinks the picture by exactly that factor:
            // 60 degrees with 0.7 becomes about 79. It starts from the stored fieldOfView, not the
            // camera's current one, so the widening does not build up from frame to frame.
            camera->fieldOfView = float(glm::degrees(2 * std::atan(std::tan(half) / framing.y)));
        }
}

void GarageProperties::FrameBeside(float freeWidth)
{
    framedWidth = std::clamp(freeWidth, 0.f, 1.f);
}

// For a free width of 0.6 the shift is -0.2, which moves the picture's centre from 0.5 to 0.3, the
// middle of the free part, and the shrink is 0.7. With no panel, 1 gives no shift, and 1.1 is
// clamped to a factor of 1.
Vec2f GarageProperties::FramingFor(float freeWidth)
{
    const float free = std::clamp(freeWidth, 0.f, 1.f);
    // The default views fill about four fifths of the width: a free part a little wider than
    // that keeps the whole aircraft in it, never shrunk below the smallest that still shows it well.
    const float shrink = std::clamp(free + kFramingMargin, kSmallestFraming, 1.f);
    return {(free - 1) * 0.5f, shrink};
}

} // namespace vt
