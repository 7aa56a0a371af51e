// The lessons of the first flight: a card above the middle of the screen, clear of the flight's
// controls, with a pictogram, the instruction, the desktop key when there is no touch screen,
// and one button. A lesson about a control has a hand that points at it from beside it, never
// over it, and the screen is dimmed less so the control stays plain to see.
#include <cmath>

#include "content/hud/HudSprites.h"
#include "content/kit/KitSprites.h"
#include "content/popups/MissionParts.h"
#include "content/popups/PopupContent.h"
#include "content/popups/PopupParts.h"
#include "content/popups/SettingsPictures.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Resources.h"
#include "game/core/LoaderNames.h"
#include "game/popups/TutorialPopups.h"

namespace vt::content {

using namespace kit;

namespace {

// The card hangs below the display's top row (its switches, readouts and time button), between
// the lever on the left and the radar and stick on the right, above the brake: clear of every
// control that a lesson names, on every screen shape from 4:3 to 21:9.
constexpr Vec2f kCardSize{680, 340};
constexpr float kCardTop = 166;      // from the top of the screen, below the top row's buttons
constexpr float kHandDimming = 0.45; // of the usual darkening, for lessons with a hand
constexpr float kFingerSize = 92;
constexpr uint32_t kPointingHand = 0xE913;
// Where the fingertip lies in the pointing-hand pictogram, as a fraction of its box (y up).
constexpr Vec2f kFingertip{0.42f, 0.9f};

// The throttle, in canvas units as the flight canvas lays it out.
constexpr float kThrottleTravel = 2 * 2.8f * 720.f / 23.f;
constexpr float kLeverClear = 70; // lever's middle to the fingertip: clear of the lever's grip
constexpr float kTapDepth = 14;   // how far the finger moves towards a button as it taps
// Button's middle to the fingertip at rest: the finger's box stays off the button even when it
// taps.
constexpr float kButtonClear =
    Metrics::IconButtonSize * 0.5f + kFingerSize * (1 - kFingertip.y) + kTapDepth + 4;

// Throttle positions the hand shows, 0 at the bottom of the travel and 1 at the top: inside the
// taxi (green), approach (yellow) and flight (red) zones.
constexpr float kTaxiZone = 0.3f, kApproachZone = 0.52f, kFullThrottle = 1.f;

constexpr uint32_t kIconSchool = 0xE80C, kIconRadar = 0xF04E, kIconFastForward = 0xE01F;
constexpr uint32_t kIconRings = 0xE57B, kIconHeight = 0xEA16, kIconDirections = 0xE52E;
constexpr uint32_t kIconBadge = 0xEA67, kIconBrake = 0xE925, kIconThrottle = 0xE8D5;

std::shared_ptr<AnimationClip> Slide(const std::string& name, float from, float to)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 2.2;
    clip->loop = true;
    // Rest at the lever, move it along, hold there, then start again.
    const double a = from * kThrottleTravel, b = to * kThrottleTravel;
    clip->tracks = {{"Finger", "localPosition.y", {{{0, a}, {0.35, a}, {1.35, b}, {2.2, b}}, true}},
                    {"Finger", "localScale", {{{0, 1}, {0.25, 0.9}, {1.95, 0.9}, {2.2, 1}}, true}}};
    return clip;
}

/// The throttle hands: one state for each zone the lesson moves the lever into.
std::shared_ptr<AnimatorController> ThrottleHand()
{
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->states.push_back({"Idle", nullptr, 1, 0, "", {}});
        const struct {
            const char* trigger;
            float from, to;
        } moves[] = {{"Green", 0, kTaxiZone},
                     {"Red", 0, kFullThrottle},
                     {"Yellow", kFullThrottle, kApproachZone},
                     {"ReduceToGreen", kApproachZone, kTaxiZone}};
        for (auto& m : moves) {
            ctl->states.push_back({m.trigger, Slide(m.trigger, m.from, m.to), 1, 0, "", {}});
            ctl->transitions.push_back({"", m.trigger, m.trigger});
        }
        ctl->defaultState = "Idle";
        return ctl;
    }();
    return c;
}

/// The button hands: the finger taps towards the button. `towards` is +1 when the button lies
/// above the finger, -1 when below.
std::shared_ptr<AnimatorController> ButtonHand(float towards)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Tap";
    clip->length = 0.9;
    clip->loop = true;
    const double rest = -towards * kButtonClear, pressed = rest + towards * kTapDepth;
    clip->tracks = {{"Finger", "localPosition.y", {{{0, rest}, {0.45, pressed}, {0.9, rest}}, true}},
                    {"Finger", "localScale", {{{0, 1}, {0.45, 0.9}, {0.9, 1}}, true}}};
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states.push_back({"Idle", nullptr, 1, 0, "", {}});
    ctl->states.push_back({"Button", clip, 1, 0, "", {}});
    ctl->transitions.push_back({"", "Button", "Button"});
    ctl->defaultState = "Idle";
    return ctl;
}

/// A pointing finger whose pivot is its fingertip, turned by `degrees` (0 points up).
Object& Finger(Transform& parent, float degrees)
{
    ui::Text* finger = Glyph(parent, "Finger", kPointingHand, kFingerSize, Color::White());
    auto* rt = finger->GetComponent<ui::RectTransform>();
    rt->Place({0.5f, 0.5f}, {kFingerSize, kFingerSize}, {0, 0}, kFingertip);
    finger->object().transform.SetLocalEulerAngles({0, 0, degrees});
    // A dark shadow under the white hand keeps it readable over a bright sky.
    finger->shadowColor = Palette::Shadow;
    return finger->object();
}

/// The hand object that the popup moves to its anchor: a point, with the finger under it.
Object& HandRoot(Object& popupRoot)
{
    ui::RectTransform* hand = Node(popupRoot.transform, "Hand");
    hand->Place({0.5f, 0.5f}, {0, 0});
    return hand->object();
}

void ThrottleHandFor(Object& root, TutorialPopup& popup)
{
    Object& hand = HandRoot(root);
    Object& finger = Finger(hand.transform, 90); // pointing left, at the lever
    finger.transform.SetLocalPosition({kLeverClear, 0, 0});
    auto* animator = hand.AddComponent<Animator>();
    animator->controller = ThrottleHand();
    animator->unscaledTime = true;
    popup.hand = &hand;
    popup.dimming = kHandDimming;
}

/// A hand that taps a button from below (the gear, at the top of the screen) or from above
/// (the brake, at the bottom).
void ButtonHandFor(Object& root, TutorialPopup& popup, bool fromBelow)
{
    Object& hand = HandRoot(root);
    ui::RectTransform* pointer = Node(hand.transform, "Pointer");
    pointer->Place({0.5f, 0.5f}, {0, 0});
    float towards = fromBelow ? 1.f : -1.f;
    Object& finger = Finger(pointer->transform(), fromBelow ? 0 : 180);
    finger.transform.SetLocalPosition({0, -towards * kButtonClear, 0});
    auto* animator = pointer->object().AddComponent<Animator>();
    animator->controller = ButtonHand(towards);
    animator->unscaledTime = true;
    popup.hand = &hand;
    popup.dimming = kHandDimming;
}

/// A row with a pictogram of the lesson.
void Emblem(PopupBuilder& ui, uint32_t icon, Color color)
{
    ui::RectTransform* row = FixedRow(ui, "Emblem", 64);
    ui::Text* glyph = Glyph(row->transform(), "Icon", icon, 60, color);
    glyph->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {64, 64});
}

/// A row with the steering scheme's own picture.
void SchemePicture(PopupBuilder& ui, InputOptions scheme)
{
    ui::RectTransform* row = FixedRow(ui, "Emblem", 72);
    ui::RectTransform* holder = Node(row->transform(), "Scheme");
    holder->Place({0.5f, 0.5f}, {72, 72});
    auto* image = holder->object().AddComponent<ui::Image>();
    image->sprite = SteeringSprite(scheme);
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Palette::Accent;
}

/// "KEY" and a key cap, shown only without a touch screen.
void KeyRow(PopupBuilder& ui, TutorialPopup& popup)
{
    ui::RectTransform* row = FixedRow(ui, "KeyRow", 48);
    ui::Text* caption = Label(row->transform(), "Caption", "", TextRole::Caption, ui::TextAnchor::MiddleRight,
                              Palette::TextMuted);
    caption->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {220, 44}, {-122, 0});
    Localise(caption, TextIds::Key);
    ui::Image* cap = Panel(row->transform(), "KeyCap", PanelStyle::Raised, 10, false);
    cap->raycastTarget = false;
    cap->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {220, 46}, {110, 0});
    ui::Text* key =
        Label(cap->transform(), "Key", "", TextRole::Heading, ui::TextAnchor::MiddleCenter, Palette::Accent);
    key->settings.wrap = false;
    key->GetComponent<ui::RectTransform>()->Stretch(10, 2, 10, 2);
    popup.keyText = key;
    popup.keyRow = &row->object();
}

/// The card every lesson is built on: its pictogram row (made by `top`), the instruction, the
/// key row and the button. The card stands above the middle of the screen.
/// The card hangs below the top row; where a screen's shape brings it onto its own hand, the
/// popup moves it off (the brake's hand, on a wide screen, lifts it over the row).
template <class P, class Top> P& Lesson(Object& root, Top top, bool withKey = true, Vec2f size = kCardSize)
{
    PopupBuilder ui(root, size);
    ui.panel().Place({0.5f, 1}, size, {0, -kCardTop}, Vec2f{0.5f, 1});
    // Opaque: the flight's messages behind the card do not show through its words.
    if (auto* face = ui.panel().object().GetComponent<ui::Image>())
        face->color = face->color.WithAlpha(1);
    auto& popup = Popup<P>(root);
    top(ui, popup);
    popup.mainText = ui.Body();
    popup.mainText->color = Palette::Text;
    if (withKey)
        KeyRow(ui, popup);
    PopupBuilder::Row row = ui.ButtonRow();
    LocalisedButton(row, "CloseButton", TextIds::Continue);
    return popup;
}

template <class P> void IconLesson(Object& root, uint32_t icon, Color color = Palette::Accent)
{
    Lesson<P>(root, [&](PopupBuilder& ui, P&) { Emblem(ui, icon, color); });
}

// ---- lessons without a hand ----

void BuildGetLicence(Object& root)
{
    Lesson<TutorialGetLicence>(root,
                               [](PopupBuilder& ui, TutorialGetLicence& popup) {
                                   Emblem(ui, kIconSchool, Palette::Gold);
                                   popup.titleText = ui.Title();
                               },
                               false, {kCardSize.x, 370});
}

template <class P> void LiftLesson(Object& root, InputOptions scheme)
{
    Lesson<P>(root, [scheme](PopupBuilder& ui, P&) { SchemePicture(ui, scheme); });
}

/// A small radar face with the three things it shows named beside it.
void BuildRadar(Object& root)
{
    Lesson<TutorialRadar>(
        root,
        [](PopupBuilder& ui, TutorialRadar& popup) {
            const HudSprites& s = HudSprites::Get();
            ui::RectTransform* row = FixedRow(ui, "Radar", 150);
            ui::RectTransform* face = Node(row->transform(), "Face");
            face->Place({0.5f, 0.5f}, {150, 150}, {-150, 0});
            auto* faceImage = face->object().AddComponent<ui::Image>();
            faceImage->sprite = s.radarFace;
            faceImage->raycastTarget = false;
            // The route to the destination, up and to the right, as the radar draws it.
            ui::RectTransform* line = Node(face->transform(), "Path");
            line->Place({0.5f, 0.5f}, {3, 52}, {0, 0}, Vec2f{0.5f, 0});
            line->object().transform.SetLocalEulerAngles({0, 0, -40});
            auto* lineImage = line->object().AddComponent<ui::Image>();
            lineImage->sprite = KitSprites::Get().disc;
            lineImage->color = Palette::Accent.WithAlpha(0.8f);
            lineImage->raycastTarget = false;
            ui::RectTransform* sign = Node(face->transform(), "Sign");
            sign->Place({0.5f, 0.5f}, {22, 22}, {33, 40});
            auto* signImage = sign->object().AddComponent<ui::Image>();
            signImage->sprite = s.radarSign;
            signImage->raycastTarget = false;
            ui::Text* plane = Glyph(face->transform(), "Aircraft", Icon::Flight, 26, Palette::Text);
            plane->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {28, 28});
            // The legend: each name beside the mark it names.
            const struct {
                const char* name;
                uint32_t icon;
                Color color;
                Handle<ui::Text>* label;
            } legend[] = {{"Direction", Icon::Flight, Palette::Text, &popup.directionText},
                          {"Path", kIconDirections, Palette::Accent, &popup.pathText},
                          {"Destination", Icon::Landing, Palette::Gold, &popup.destinationText}};
            for (size_t i = 0; i < std::size(legend); ++i) {
                float y = 46 - float(i) * 46;
                ui::Text* mark = Glyph(row->transform(), std::string(legend[i].name) + "Mark", legend[i].icon,
                                       30, legend[i].color);
                mark->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {34, 34}, {-20, y});
                ui::Text* label = Label(row->transform(), legend[i].name, "", TextRole::Body,
                                        ui::TextAnchor::MiddleLeft, Palette::Text);
                label->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {250, 40}, {145, y});
                *legend[i].label = label;
            }
        },
        false, {720, 440});
}

void BuildComplete(Object& root)
{
    Lesson<TutorialComplete>(
        root,
        [](PopupBuilder& ui, TutorialComplete& popup) {
            // The licence itself: a card with the badge and its name.
            ui::RectTransform* row = FixedRow(ui, "Licence", 92);
            ui::Image* card = Panel(row->transform(), "Card", PanelStyle::Raised, Metrics::CardRadius, false);
            card->color = Palette::Gold;
            card->raycastTarget = false;
            card->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {420, 88});
            ui::Text* badge = Glyph(card->transform(), "Badge", kIconBadge, 56, Palette::TextOnAccent);
            badge->GetComponent<ui::RectTransform>()->Place({0, 0.5f}, {64, 64}, {22, 0}, Vec2f{0, 0.5f});
            ui::Text* name = Label(card->transform(), "Pilot", "", TextRole::Heading,
                                   ui::TextAnchor::MiddleCenter, Palette::TextOnAccent);
            name->settings.wrap = false;
            name->GetComponent<ui::RectTransform>()->Stretch(96, 6, 18, 6);
            popup.pilotText = name;
        },
        false, {720, 400});
}

// ---- lessons with a hand ----

template <class P> void ThrottleLesson(Object& root)
{
    P& popup = Lesson<P>(root, [](PopupBuilder& ui, P&) { Emblem(ui, kIconThrottle, Palette::Accent); });
    ThrottleHandFor(root, popup);
}

template <class P> void GearLesson(Object& root)
{
    P& popup = Lesson<P>(root, [](PopupBuilder& ui, P&) { Emblem(ui, Icon::Landing, Palette::Accent); });
    ButtonHandFor(root, popup, true);
}

void BuildBrake(Object& root)
{
    auto& popup = Lesson<TutorialBreak>(
        root, [](PopupBuilder& ui, TutorialBreak&) { Emblem(ui, kIconBrake, Palette::Danger); });
    ButtonHandFor(root, popup, false);
}

/// The pointing tool's dimming: the whole screen, darkened.
void BuildTutorialBg(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    auto* dim = root.AddComponent<ui::Image>();
    dim->color = Palette::Backdrop.WithAlpha(0.6f);
}

/// The pointing tool's hand: a finger tapping down at the point it stands on.
void BuildTutorialHand(Object& root)
{
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0});
    ui::RectTransform* pointer = Node(root.transform, "Pointer");
    pointer->Place({0.5f, 0.5f}, {0, 0});
    Finger(pointer->transform(), 180).transform.SetLocalPosition({0, kButtonClear, 0});
    auto* animator = pointer->object().AddComponent<Animator>();
    animator->controller = ButtonHand(-1);
    animator->unscaledTime = true;
    animator->SetTrigger("Button");
}

} // namespace

void RegisterTutorialPopups()
{
    Resources::RegisterTemplate("Loading/TutorialBg", BuildTutorialBg);
    Resources::RegisterTemplate("Loading/TutorialHand", BuildTutorialHand);
    auto reg = [](PopupNames name, Resources::TemplateBuilder build) {
        Resources::RegisterTemplate("Popups/" + ToString(name), std::move(build));
    };
    reg(PopupNames::TutorialGetLicence, BuildGetLicence);
    reg(PopupNames::TutorialGotoTakeOff,
        [](Object& r) { IconLesson<TutorialGotoTakeOff>(r, Icon::Takeoff); });
    reg(PopupNames::TutorialPressArrowToLift,
        [](Object& r) { LiftLesson<TutorialPressArrowToLift>(r, InputOptions::Arrows); });
    reg(PopupNames::TutorialPressJoystickToLift,
        [](Object& r) { LiftLesson<TutorialPressjoystickToLift>(r, InputOptions::Joystick); });
    reg(PopupNames::TutorialPressTiltToLift,
        [](Object& r) { LiftLesson<TutorialPressTiltToLift>(r, InputOptions::Tilt); });
    reg(PopupNames::TutorialRadar, BuildRadar);
    reg(PopupNames::TutorialSkipTime, [](Object& r) { IconLesson<TutorialSkipTime>(r, kIconFastForward); });
    reg(PopupNames::TutorialFollowCircles,
        [](Object& r) { IconLesson<TutorialFollowCircles>(r, kIconRings); });
    reg(PopupNames::TutorialVSpeed,
        [](Object& r) { IconLesson<TutorialVSpeed>(r, kIconHeight, Palette::Sky); });
    reg(PopupNames::TutorialFollowArrows,
        [](Object& r) { IconLesson<TutorialFollowArrows>(r, kIconDirections, Palette::Success); });
    reg(PopupNames::TutorialComplete, BuildComplete);
    reg(PopupNames::TutorialAcceleration, ThrottleLesson<TutorialAcceleration>);
    reg(PopupNames::TutorialTakeOff, ThrottleLesson<TutorialTakeOff>);
    reg(PopupNames::TutorialReduceSpeed, ThrottleLesson<TutorialReduceSpeed>);
    reg(PopupNames::TutorialReduceSpeedGreen, ThrottleLesson<TutorialReduceSpeedGreen>);
    reg(PopupNames::TutorialCloseLandingGear, GearLesson<TutorialCloseLandingGear>);
    reg(PopupNames::TutorialOpenLandingGear, GearLesson<TutorialOpenLandingGear>);
    reg(PopupNames::TutorialBrake, BuildBrake);
}

} // namespace vt::content
