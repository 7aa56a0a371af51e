/*
 * Builds the in-flight touch controls as children of a canvas that hangs in the world in front of
 * its own camera, so that a place in canvas units is also a world position. MakeFlightCanvas makes
 * that pair; BuildFlightControls then lays out one scheme on the canvas, or a display calls the
 * smaller builders itself and keeps the objects they return. The reaches of the lever and the
 * stick are worked out from the camera's height, angle and distance, so a change to one of those
 * constants shifts the controls' world positions.
 */
#include "content/controls/FlightControls.h"

#include "content/kit/Kit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/CameraInput.h"
#include "game/controls/JoystickScript.h"
#include "game/controls/UserInputManager.h"

namespace vt::content {

namespace {

// Pictograms of the icon font.
constexpr uint32_t kIconNoseUp = 0xE5D8, kIconNoseDown = 0xE5DB; // arrows up and down
constexpr uint32_t kIconRollLeft = 0xE419, kIconRollRight = 0xE41A;
constexpr uint32_t kIconYawLeft = 0xE314, kIconYawRight = 0xE315;
constexpr uint32_t kIconBrake = 0xE925, kIconLights = 0xE42E, kIconSeatBelt = 0xE630;

constexpr Vec3 kCameraPosition{0, 100, 0};
constexpr double kCanvasDistance = 20;
// Half the angle is 29.9 degrees, and its tangent times the distance of 20 gives 11.5 units above
// and below y 100. The 23 in kUnitsPerWorld is that whole height, so it must follow a change of
// angle or distance.
constexpr float kCameraFieldOfView = 59.8f; // the canvas spans y 88.5 to 111.5
/// Canvas units per world unit on the flight canvas (720 units over 23 world units).
constexpr float kUnitsPerWorld = 720.f / 23.f;
/// The lever's middle, 97.1 in world y, and its half travel of 2.8 units.
constexpr float kLeverMiddleY = float((97.1 - kCameraPosition.y) * kUnitsPerWorld);
// About 87.7 canvas units. The middle lies at (97.1 - 100) x 31.3 = -90.8, so the ends are at
// about -178.4 and -3.1, which are 94.3 and 99.9 in world y.
constexpr float kLeverTravel = 2.8f * kUnitsPerWorld;
constexpr Vec2f kLeverPlace{-560, kLeverMiddleY};
/// The stick's reach of 3.5 world units each way.
constexpr float kStickReach = 3.5f * kUnitsPerWorld;
// The arrow buttons are laid out as a cross round this same centre.
constexpr Vec2f kStickPlace{480, -170};
constexpr float kArrowSpacing = 100;
constexpr float kBottomRow = -300;
constexpr float kSwitchRow = 250;

using kit::Tone;

/// A kit icon button that reports to the button event hub.
MyButton* ControlButton(Transform& parent, const std::string& name, uint32_t icon, Vec2f place,
                        Tone tone = Tone::Quiet)
{
    // The kit button supplies the look, then its own button component gives way to a MyButton on
    // the same object. The colours are copied out before the component that holds them is
    // destroyed.
    kit::ButtonParts parts = kit::IconButton(parent, name, icon, tone);
    Object& o = parts.button->object();
    ui::ColorBlock colors = parts.button->colors;
    parts.button->SetEnabled(false);
    o.world().Destroy(parts.button);
    auto* button = o.AddComponent<MyButton>();
    button->targetGraphic = parts.background;
    button->SetColors(colors);
    // The look must follow the new button, since the one it was made with is gone. A button
    // without a ButtonLook skips this.
    if (auto* look = o.GetComponent<kit::ButtonLook>())
        look->control = button;
    o.GetComponent<ui::RectTransform>()->Place(
        {0.5f, 0.5f}, {kit::Metrics::IconButtonSize, kit::Metrics::IconButtonSize}, place);
    return button;
}

AccelerationScript* BuildLever(Transform& canvas)
{
    // The track is the full travel plus the knob's height of 60, about 235 units, so the knob
    // still lies within it at either end. The track and the grip label take no raycasts, which
    // leaves the knob as the part to touch.
    ui::Image* track = kit::Panel(canvas, "ThrottleTrack", kit::PanelStyle::Sunken, 18, false);
    track->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {36, 2 * kLeverTravel + 60}, kLeverPlace);
    track->raycastTarget = false;
    ui::Image* knob = kit::Panel(canvas, "ThrottleLever", kit::PanelStyle::Raised, 16);
    knob->color = kit::Palette::Accent;
    knob->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kit::Metrics::ButtonHeight * 1.2f, 60},
                                                   kLeverPlace);
    kit::Label(knob->transform(), "Grip", "=", kit::TextRole::Heading, ui::TextAnchor::MiddleCenter,
               kit::Palette::TextOnAccent)
        ->raycastTarget = false;
    return knob->object().AddComponent<AccelerationScript>();
}

JoystickScript* BuildStick(Transform& canvas)
{
    // The corner radius is half the side, about 150 of 299 units, which makes the base a circle;
    // the knob, 110 wide with a radius of 55, is one too. The base is made first so that the knob
    // lies over it.
    ui::Image* base = kit::Panel(canvas, "StickBase", kit::PanelStyle::Sunken, kStickReach + 40, false);
    base->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {2 * kStickReach + 80, 2 * kStickReach + 80},
                                                   kStickPlace);
    base->color = base->color.WithAlpha(0.6f);
    base->raycastTarget = false;
    ui::Image* knob = kit::Panel(canvas, "StickKnob", kit::PanelStyle::Raised, 55);
    knob->color = kit::Palette::Sky;
    knob->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {110, 110}, kStickPlace);
    return knob->object().AddComponent<JoystickScript>();
}

} // namespace

ui::Canvas* MakeFlightCanvas(World& world)
{
    Object* cameraObject = world.CreateObject("CanvasCamera");
    cameraObject->transform.SetPosition(kCameraPosition);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    // It places the interface and turns touches into its plane; the world is the flight cameras'
    // to draw, so it sees no layer (it would show the ground above its height through the sky).
    camera->clearFlags = CameraClearFlags::Nothing;
    camera->cullingMask = 0;
    camera->depth = 10;
    ui::Canvas* canvas = kit::MakeCanvas(world, "InterfaceCanvas");
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cameraObject;
    canvas->planeDistance = kCanvasDistance;
    // Placement depends on the mode, camera and distance set above, so it is brought up to date
    // after them and before controls are put on the canvas.
    canvas->UpdatePlacement();
    return canvas;
}

AccelerationScript* BuildThrottleLever(Transform& canvas)
{
    return BuildLever(canvas);
}

std::vector<Object*> BuildSchemeControls(Transform& canvas, InputOptions scheme)
{
    std::vector<Object*> out;
    if (scheme == InputOptions::Joystick) {
        JoystickScript* stick = BuildStick(canvas);
        // BuildStick returns the knob's component alone, so the base is found by the name given
        // there. Both go into the list, or hiding the scheme would leave the base on display.
        if (Object* base = canvas.object().FindChild("StickBase"))
            out.push_back(base);
        out.push_back(&stick->object());
    }
    if (scheme == InputOptions::Arrows) {
        const Vec2f c = kStickPlace;
        // The pair works like a control column: the upper button, "Up", carries the nose-down
        // pictogram and the lower one the nose-up.
        out.push_back(&ControlButton(canvas, "Up", kIconNoseDown, {c.x, c.y + kArrowSpacing})->object());
        out.push_back(&ControlButton(canvas, "Down", kIconNoseUp, {c.x, c.y - kArrowSpacing})->object());
        out.push_back(
            &ControlButton(canvas, "RotateLeft", kIconRollLeft, {c.x - kArrowSpacing, c.y})->object());
        out.push_back(
            &ControlButton(canvas, "RotateRight", kIconRollRight, {c.x + kArrowSpacing, c.y})->object());
    }
    return out;
}

std::vector<Object*> BuildRudderAndBrake(Transform& canvas)
{
    return {&ControlButton(canvas, "TurnLeft", kIconYawLeft, {-130, kBottomRow})->object(),
            &ControlButton(canvas, "Brake", kIconBrake, {0, kBottomRow}, Tone::Danger)->object(),
            &ControlButton(canvas, "TurnRight", kIconYawRight, {130, kBottomRow})->object()};
}

std::vector<MyButton*> BuildSwitches(Transform& canvas)
{
    return {ControlButton(canvas, "LandingGear", kit::Icon::Landing, {-560, kSwitchRow}),
            ControlButton(canvas, "Lights", kIconLights, {-460, kSwitchRow}),
            ControlButton(canvas, "SeatBelt", kIconSeatBelt, {-360, kSwitchRow})};
}

FlightControlsParts BuildFlightControls(Transform& canvas, InputOptions scheme)
{
    FlightControlsParts parts;
    parts.lever = BuildThrottleLever(canvas);
    if (scheme == InputOptions::Keyboard)
        return parts;
    // The returned list is not needed here, so the stick is looked up again by its knob's name,
    // which must match BuildStick. With arrows or tilt, parts.stick stays null.
    BuildSchemeControls(canvas, scheme);
    if (scheme == InputOptions::Joystick)
        if (Object* knob = canvas.object().FindChild("StickKnob"))
            parts.stick = knob->GetComponent<JoystickScript>();
    BuildRudderAndBrake(canvas);
    BuildSwitches(canvas);
    return parts;
}

Object* BuildCameraArea(Transform& canvas)
{
    ui::RectTransform* area = kit::Node(canvas, CameraInput::rotateZoomCameraButton);
    area->Stretch();
    // First among its siblings, the area lies behind the other controls, which therefore get their
    // touches before it does. The image is fully transparent and is there to give the button a
    // graphic to be hit.
    area->transform().SetAsFirstSibling();
    auto* clear = area->object().AddComponent<ui::Image>();
    clear->color = Color::Clear();
    area->object().AddComponent<MyButton>()->targetGraphic = clear;
    return &area->object();
}

} // namespace vt::content
