/*
 * Runs the flight lessons: popups that explain a control, point a hand at it and leave it lit in a
 * window of the dimming. Start holds back the display's messages and fills in the words,
 * EnablePopup places the hand and moves the card out of its way, and Update keeps the window on
 * the control. Without a touch screen, Update also closes the lesson on its key and carries out
 * what that key does. The closing flag stops a lesson from being lit or closed again once it is on
 * its way out, and OnDestroy lets the messages go. The lessons at the end add their own words,
 * keys and calls on the level.
 */
#include "game/popups/TutorialPopups.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/GenericInput.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/Labels.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {

std::string Cap(TextIds key)
{
    return TextLoaderManager::GetText(key);
}

constexpr int kDriveMessagePriority = 1;
// The window kept clear of the dimming round a lesson's control, pixels beyond its edges.
constexpr float kWindowMargin = 10;
// The order matches the rows of corners in LightControl, which are paired with these names by
// index.
constexpr const char* kWindowPanes[] = {"DimBelow", "DimAbove", "DimLeft", "DimRight"};

/// The screen rectangle holding an object's own rectangle and everything drawn under it.
bool DrawnOnScreen(const Object& o, ui::ScreenRect& out)
{
    // Marks whether a first rectangle has been taken. Without it the zeros below would stretch the
    // result to the screen's corner.
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    auto add = [&](const ui::RectTransform* rect) {
        // Missing and empty rectangles are passed over. For the rest, x 10, y 20, 30 wide, 40 high
        // joined with x 50, y 10, 10 wide, 10 high gives x 10, y 10, 50 wide, 50 high.
        const ui::ScreenRect r = rect ? rect->ScreenRectangle() : ui::ScreenRect{};
        if (r.width <= 0 || r.height <= 0)
            return;
        left = any ? std::min(left, r.x) : r.x;
        top = any ? std::min(top, r.y) : r.y;
        right = any ? std::max(right, r.x + r.width) : r.x + r.width;
        bottom = any ? std::max(bottom, r.y + r.height) : r.y + r.height;
        any = true;
    };
    add(o.GetComponent<ui::RectTransform>());
    for (ui::Graphic* g : o.GetComponentsInChildren<ui::Graphic>())
        if (g->enabled())
            add(g->rectTransform());
    // The result is written only when something was found, so the caller must test the return
    // value before using it.
    if (any)
        out = {left, top, right - left, bottom - top};
    return any;
}

} // namespace

LevelManager* TutorialPopup::Level()
{
    return LevelManager::InstanceOrNull();
}

// Finds the pixel the hand should point at, y down. It is set only when the answer is true; false
// means that the control is not there or not in view.
bool TutorialPopup::AnchorOnScreen(World& world, HandAnchor anchor, Vec2f& pixel)
{
    switch (anchor) {
    case HandAnchor::None: return false;
    case HandAnchor::LandingGear:
    case HandAnchor::Brake:
        if (Object* button = ControlObject(world, anchor)) {
            // The rectangle needs no test here: for these two controls ControlObject returns only
            // objects that have one with a size.
            pixel = button->GetComponent<ui::RectTransform>()->ScreenRectangle().center();
            return true;
        }
        return false;
    case HandAnchor::ThrottleBottom: {
        // The throttle lives on the flight canvas, which its own camera sees in the world.
        AccelerationScript* lever = AccelerationScript::InstanceOrNull();
        Camera* camera = lever ? lever->Cam() : nullptr;
        if (!camera)
            return false;
        const float width = float(ui::Screen::Width()), height = float(ui::Screen::Height());
        // The lower limit of 1 on the height avoids a division by zero while the screen has no
        // size.
        Vec3 v = camera->WorldToViewportPoint(lever->GetStartpoz(), width / std::max(1.f, height));
        // A point at or behind the camera has no place on the screen, though its x and y may look
        // valid.
        if (v.z <= 0)
            return false;
        // Viewport points run from 0 to 1 with y up, pixels with y down. On a 1920 by 1080 screen,
        // (0.25, 0.2) becomes (480, 864).
        pixel = {float(v.x) * width, (1 - float(v.y)) * height};
        return true;
    }
    }
    return false;
}

// Finds the object to light, or null when the control is not on show. Callers look it up afresh,
// so a change of control type is picked up.
Object* TutorialPopup::ControlObject(World& world, HandAnchor anchor)
{
    const char* name = nullptr;
    switch (anchor) {
    case HandAnchor::None: return nullptr;
    case HandAnchor::LandingGear: name = "LandingGear"; break;
    case HandAnchor::Brake: name = "Brake"; break;
    case HandAnchor::ThrottleBottom: {
        // The throttle of the control type shown: one lever, or the levers of two or four engines.
        LevelManager* level = Level();
        InGameInterface* display = level ? level->GetInGameInterface() : nullptr;
        if (!display)
            return nullptr;
        for (Object* o : {display->accBgNormal.Get(), display->accBgSimulation2Engines.Get(),
                          display->accBgSimulation4Engines.Get()})
            if (o && o->activeInHierarchy())
                return o;
        return nullptr;
    }
    }
    // The aircraft has parts of the same names: the display's has a rectangle on screen.
    for (Object* o : world.FindAll(name))
        if (auto* rect = o->GetComponent<ui::RectTransform>()) {
            const ui::ScreenRect r = rect->ScreenRectangle();
            if (r.width > 0 && r.height > 0)
                return o;
        }
    return nullptr;
}

// Called from Start and from every Update, so it must bear repeating: the group and the panes are
// made once, and later calls only follow the control as it moves.
void TutorialPopup::LightControl()
{
    Object* backdrop = PopupBg.Get();
    auto* dim = backdrop ? backdrop->GetComponent<ui::Image>() : nullptr;
    auto* frame = backdrop ? backdrop->GetComponent<ui::RectTransform>() : nullptr;
    // The test of closing matters because CloseLesson has already removed the control's group; the
    // next Update would otherwise add it again.
    if (!dim || !frame || Anchor() == HandAnchor::None || closing)
        return;
    ui::ScreenRect control;
    const ui::ScreenRect screen = frame->ScreenRectangle();
    Object* controlObject = ControlObject(world(), Anchor());
    if (!controlObject || !DrawnOnScreen(*controlObject, control) || screen.width <= 0 || screen.height <= 0)
        return; // nothing to light: the backdrop stays whole
    if (Anchor() != HandAnchor::ThrottleBottom) {
        // Ignoring the parent groups frees the control from what they set on the display while the
        // lesson is open. The throttle gets no such group, only the window in the dimming.
        if (!litControl) {
            litControl = controlObject->AddComponent<ui::CanvasGroup>();
            litControl->ignoreParentGroups = true;
        }
        // It still fades and lets touches through as the display above it does.
        const Transform* parent = controlObject->transform.parent();
        const ui::GroupState above = parent ? ui::GroupStateOf(parent->object()) : ui::GroupState{};
        litControl->alpha = above.alpha;
        litControl->blocksRaycasts = above.blocksRaycasts;
    }
    // The backdrop keeps catching touches over the whole screen; four panes round the window
    // draw its darkness. Anchors are fractions of the backdrop, y up.
    Object* panes[std::size(kWindowPanes)] = {};
    for (size_t i = 0; i < std::size(kWindowPanes); ++i) {
        panes[i] = backdrop->FindChild(kWindowPanes[i]);
        if (!panes[i]) {
            panes[i] = world().CreateObject(kWindowPanes[i], &backdrop->transform);
            panes[i]->AddComponent<ui::RectTransform>();
            auto* pane = panes[i]->AddComponent<ui::Image>();
            pane->color = dim->color;
            pane->raycastTarget = false;
        }
    }
    // Moves the darkness from the backdrop to the panes. The panes must take the colour before its
    // alpha is cleared; after that this is skipped, unless the backdrop is given a visible colour
    // again.
    if (dim->color.a > 0) {
        for (Object* pane : panes)
            pane->GetComponent<ui::Image>()->color = dim->color;
        dim->color = dim->color.WithAlpha(0);
    }
    // Clamping keeps the window inside the backdrop when the control and its margin reach past the
    // screen's edge.
    auto fx = [&](float x) { return std::clamp((x - screen.x) / screen.width, 0.f, 1.f); };
    auto fy = [&](float y) { return std::clamp(1 - (y - screen.y) / screen.height, 0.f, 1.f); };
    // On a screen 1000 by 500 pixels, a control at x 100, y 300, 200 wide and 100 high gives left
    // 0.09 and right 0.31, then top 0.42 and bottom 0.18, with y turned to point up.
    const float left = fx(control.x - kWindowMargin), right = fx(control.x + control.width + kWindowMargin);
    const float top = fy(control.y - kWindowMargin), bottom = fy(control.y + control.height + kWindowMargin);
    // The lower and upper panes take the full width and the side panes only the height between
    // them. They must not overlap, since two layers of a translucent colour would show as a darker
    // patch.
    const Vec2f corners[][2] = {
        {{0, 0}, {1, bottom}}, {{0, top}, {1, 1}}, {{0, bottom}, {left, top}}, {{right, bottom}, {1, top}}};
    for (size_t i = 0; i < std::size(panes); ++i) {
        auto* rect = panes[i]->GetComponent<ui::RectTransform>();
        rect->SetAnchors(corners[i][0], corners[i][1]);
        // With no extra size and no offset, a pane fills exactly the area between its anchors.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

void TutorialPopup::Start()
{
    GenericPopup::Start();
    LightControl();
    if (LevelManager* level = Level())
        if (InGameInterface* display = level->GetInGameInterface())
            display->HoldMessages(true);
    // The hand stays hidden until EnablePopup has found a place for it.
    if (Object* h = hand.Get())
        h->SetActive(false);
    Show(mainText, MainKey());
    std::string key = DesktopKey();
    // The key hint needs both a lesson with a key and a device without a touch screen.
    const bool showKey = !key.empty() && !Input::hasTouchScreen();
    if (Object* row = keyRow.Get())
        row->SetActive(showKey);
    if (ui::Text* t = keyText.Get())
        t->SetText(showKey ? key : std::string());
}

void TutorialPopup::EnablePopup()
{
    GenericPopup::EnablePopup();
    Object* h = hand.Get();
    if (!h)
        return;
    Vec2f pixel;
    auto* rect = h->GetComponent<ui::RectTransform>();
    auto* parentRect = rect ? rect->parentRect() : nullptr;
    Vec2f local;
    if (!parentRect || !AnchorOnScreen(world(), Anchor(), pixel) || !parentRect->ScreenToLocal(pixel, local))
        return; // nothing to point at: the words alone teach it
    // ScreenToLocal gives the point relative to the parent's pivot; the hand is anchored there.
    rect->SetAnchors(parentRect->pivot(), parentRect->pivot());
    rect->SetAnchoredPosition(local);
    h->SetActive(true);
    // The animator may sit on the hand itself or on its first child.
    Animator* animator = h->GetComponent<Animator>();
    if (!animator && h->transform.childCount() > 0)
        animator = h->transform.GetChild(0)->object().GetComponent<Animator>();
    if (animator)
        animator->SetTrigger(HandTrigger());
    // Comes last because it measures the hand where it has just been placed.
    KeepCardOffHand();
}

// Moves the card up or down, never sideways, until it clears the parts of the hand that share its
// width. A card that does not meet the hand stays where it is.
void TutorialPopup::KeepCardOffHand()
{
    constexpr float kGapPixels = 8;
    Object* h = hand.Get();
    Object* panel = object().FindChild("Panel");
    auto* card = panel ? panel->GetComponent<ui::RectTransform>() : nullptr;
    if (!h || !card)
        return;
    // The hand has only just moved, so the layout is brought up to date before any rectangle is
    // read.
    ui::EventSystem::Of(world()).UpdateLayout();
    const ui::ScreenRect face = card->ScreenRectangle();
    bool any = false;
    float top = 0, bottom = 0; // the reach of the hand's parts beside or under the card, pixels, y down
    for (ui::Graphic* g : h->GetComponentsInChildren<ui::Graphic>()) {
        const ui::ScreenRect r = g->rectTransform()->ScreenRectangle();
        if (r.x + r.width <= face.x || r.x >= face.x + face.width)
            continue; // to the card's side: it can stay where it is
        top = any ? std::min(top, r.y) : r.y;
        bottom = any ? std::max(bottom, r.y + r.height) : r.y + r.height;
        any = true;
    }
    // Also stops when the card has no height, which would be a division by zero in the next step.
    if (!any || face.height <= 0 || bottom <= face.y || top >= face.y + face.height)
        return;
    // Turns screen pixels into the card's own units: a card 300 units high that is drawn 600
    // pixels high gives 0.5.
    const float unitsPerPixel = card->rect().height / face.height;
    // The card moves away from the side the hand is on: up when the hand's middle is lower than
    // the card's, otherwise down.
    const bool fromBelow = (top + bottom) / 2 > face.y + face.height / 2;
    // For a card from y 200 to 800 and a hand from 700 to 900, the card must rise 800 - 700 + 8 =
    // 108 pixels, which is 54 units at 0.5 units a pixel.
    const float pixels = fromBelow ? face.y + face.height - top + kGapPixels : bottom - face.y + kGapPixels;
    // Canvas units grow upwards, pixels downwards.
    card->SetAnchoredPosition(card->anchoredPosition() +
                              Vec2f{0, (fromBelow ? 1 : -1) * pixels * unitsPerPixel});
}

// Removes only the added group, which puts the control back under its parents' groups. The handle
// is cleared, so a second call does nothing.
void TutorialPopup::ReleaseControl()
{
    if (ui::CanvasGroup* group = litControl.Get())
        world().Destroy(group);
    litControl = nullptr;
}

// Runs when the lesson starts to close and again from OnDestroy, which covers a popup that goes
// without CloseLesson; the cleared handles make the second run harmless.
void TutorialPopup::DestroyHand()
{
    ReleaseControl();
    if (Object* h = hand.Get())
        world().Destroy(h);
    hand = nullptr;
}

void TutorialPopup::OnDestroy()
{
    DestroyHand();
    // Answers the HoldMessages(true) of Start. It stands here and not in CloseLesson so that the
    // messages are let go however the popup ends.
    if (LevelManager* level = Level())
        if (InGameInterface* display = level->GetInGameInterface())
            display->HoldMessages(false);
    GenericPopup::OnDestroy();
}

void TutorialPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "CloseButton")
        CloseLesson();
}

void TutorialPopup::Update()
{
    GenericPopup::Update();
    LightControl(); // the control may move with the screen's shape, or change with the scheme
    if (closing || Input::hasTouchScreen())
        return;
    // The first of the lesson's keys found pressed closes it, and the rest are not looked at, so
    // one press works one control.
    for (KeyCode key : DesktopKeyCodes())
        if (Input::GetKeyDown(key)) {
            TapButtonSound();
            CloseLesson();
            WorkControl(key);
            return;
        }
}

void TutorialPopup::WorkControl(KeyCode key)
{
    // Held keys (steering, pitch, brake) work their controls once the flight runs again; a tap
    // of the throttle or gear key would be over by then, so it acts here, on the switches that
    // the flight hands to its controls when it resumes.
    LevelManager* level = Level();
    if (!level)
        return;
    // Null when the input in use is not a GenericInput; the level's own switches are then the only
    // ones set, along with the lever or the blinking light.
    auto* scheme = dynamic_cast<GenericInput*>(level->GetUserInput());
    if (key == KeyCode::LeftShift || key == KeyCode::LeftControl) {
        const bool up = key == KeyCode::LeftShift;
        // Shift is passed as the key that raises the throttle and Control as the one that lowers
        // it. The result goes to the level, the lever and the input scheme alike, so that the
        // three agree.
        level->acc = ThrottleKeys().Apply(level->acc, up, up, !up, !up, false, 0);
        if (AccelerationScript* lever = AccelerationScript::InstanceOrNull())
            lever->SetInput(level->acc);
        if (scheme)
            scheme->inputProperties.accelerationPercent = level->acc;
    } else if (key == KeyCode::Space) {
        // The gear is toggled, not set, so the same key serves the lessons for raising and
        // lowering it. The scheme receives the level's new state instead of being toggled on its
        // own, which keeps the two equal.
        level->landingGear = !level->landingGear;
        if (scheme)
            scheme->inputProperties.landingGear = level->landingGear;
        if (InGameInterface* display = world().FindObjectOfType<InGameInterface>())
            display->StopBlinking(ClippingType::LangingGearBlinking);
    }
}

void TutorialPopup::BackButtonPresssed()
{
    TapButtonSound();
    CloseLesson();
}

// The flag is set first, so that a second press, a key or an Update during the closing finds it
// and stops. The hand and the lit control are released at once, without waiting for the popup to
// be destroyed.
void TutorialPopup::CloseLesson()
{
    if (closing)
        return;
    closing = true;
    ClosePopup(true);
    DestroyHand();
}

// The lesson's dimming scales the fade: an alpha of 0.5 with a dimming of 0.6 passes on 0.3.
void TutorialPopup::UpdateAlpha(float alpha)
{
    GenericPopup::UpdateAlpha(alpha * dimming);
}

// ---- the lessons' own parts ----

void TutorialGetLicence::Start()
{
    TutorialPopup::Start();
    Show(titleText, TextIds::Welcome);
}

// This is only the hint shown in the key row. The keys that really close the lesson come from
// DesktopKeyCodes, and the two have to be kept in step.
std::string TutorialGotoTakeOff::DesktopKey() const
{
    return "A / D";
}

void TutorialRadar::Start()
{
    TutorialPopup::Start();
    Show(directionText, TextIds::Direction);
    Show(pathText, TextIds::Path);
    Show(destinationText, TextIds::Destination);
}

// The skip waits until the popup is destroyed, so the words stay up first and the flight jumps
// ahead however the lesson ends.
void TutorialSkipTime::OnDestroy()
{
    if (LevelManager* level = Level())
        level->SkipToDestination();
    TutorialPopup::OnDestroy();
}

void TutorialFollowCircles::Start()
{
    // Marked as seen on opening, so a lesson that is cut short still counts.
    if (GameStatusTracker* status = gameStatus())
        status->MarkAsSeen(ShowOneTime::TutorialFollowCircles);
    TutorialPopup::Start();
    // Must follow the base Start, which writes the main text; before it, the added sentence about
    // the pitch keys would be overwritten.
    if (!Input::hasTouchScreen())
        if (ui::Text* t = mainText.Get())
            t->SetText(TextLoaderManager::GetText(MainKey()) + " " +
                       TextLoaderManager::GetText(TextIds::PitchKeysStay));
}

// The landing preparations begin only once the lesson is gone, whichever way it was closed.
void TutorialFollowCircles::OnDestroy()
{
    if (LevelManager* level = Level()) {
        level->PutYourSeatBelt();
        level->StartLandingSounds();
        level->StartReducingSpeed();
    }
    TutorialPopup::OnDestroy();
}

std::string TutorialFollowArrows::DesktopKey() const
{
    return "A / D";
}

void TutorialFollowArrows::CloseLesson()
{
    if (LevelManager* level = Level())
        level->ReduceToGreen();
    TutorialPopup::CloseLesson();
}

void TutorialComplete::Start()
{
    TutorialPopup::Start();
    Show(pilotText, TextIds::PilotLicense);
}

void TutorialComplete::CloseLesson()
{
    // The prize follows at once: the display keeps its input off until that popup has closed.
    if (closing)
        return;
    // Sets the flag itself because it does not go through the base CloseLesson, which closes
    // without a follow-up. The hand is then left to OnDestroy.
    closing = true;
    // The callback captures nothing and looks the level up again, so it does not rely on this
    // popup or the display still existing when it runs.
    ClosePopup(false, [] {
        if (LevelManager* level = Level())
            if (InGameInterface* display = level->GetInGameInterface())
                display->LevelComplete();
    });
}

// Raises the drive message before the base class releases the display's messages; the base call
// must stay last.
void TutorialAcceleration::OnDestroy()
{
    InGameInterface::TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::DriveToDestination),
                                          kDriveMessagePriority, SoundNames::WarningNormal, 0);
    TutorialPopup::OnDestroy();
}

// Named keys such as Shift, Space and Control come from the language texts, unlike the plain
// letters of the steering lessons.
std::string TutorialAcceleration::DesktopKey() const
{
    return Cap(TextIds::ShiftKey);
}

std::string TutorialTakeOff::DesktopKey() const
{
    return Cap(TextIds::ShiftKey);
}

std::string TutorialCloseLandingGear::DesktopKey() const
{
    return Cap(TextIds::SpaceKey);
}

std::string TutorialOpenLandingGear::DesktopKey() const
{
    return Cap(TextIds::SpaceKey);
}

std::string TutorialReduceSpeed::DesktopKey() const
{
    return Cap(TextIds::ControlKey);
}

std::string TutorialReduceSpeedGreen::DesktopKey() const
{
    return Cap(TextIds::ControlKey);
}

void TutorialReduceSpeedGreen::CloseLesson()
{
    if (LevelManager* level = Level())
        level->BrakeTutorial();
    TutorialPopup::CloseLesson();
}

} // namespace vt
