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
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {

void Show(Handle<ui::Text>& label, TextIds key)
{
    if (ui::Text* t = label.Get())
        t->SetText(TextLoaderManager::GetText(key));
}

std::string Cap(TextIds key)
{
    return TextLoaderManager::GetText(key);
}

constexpr int kDriveMessagePriority = 1;

/// The centre on screen, in pixels (y down), of the interface's object of that name (the
/// aircraft has parts of the same names).
bool ObjectOnScreen(World& world, const char* name, Vec2f& pixel)
{
    for (Object* o : world.FindAll(name)) {
        auto* rect = o->GetComponent<ui::RectTransform>();
        if (!rect)
            continue;
        ui::ScreenRect r = rect->ScreenRectangle();
        if (r.width <= 0 || r.height <= 0)
            continue;
        pixel = r.center();
        return true;
    }
    return false;
}

} // namespace

LevelManager* TutorialPopup::Level()
{
    return LevelManager::InstanceOrNull();
}

bool TutorialPopup::AnchorOnScreen(World& world, HandAnchor anchor, Vec2f& pixel)
{
    switch (anchor) {
    case HandAnchor::None: return false;
    case HandAnchor::LandingGear: return ObjectOnScreen(world, "LandingGear", pixel);
    case HandAnchor::Brake: return ObjectOnScreen(world, "Brake", pixel);
    case HandAnchor::ThrottleBottom: {
        // The throttle lives on the flight canvas, which its own camera sees in the world.
        AccelerationScript* lever = AccelerationScript::InstanceOrNull();
        Camera* camera = lever ? lever->Cam() : nullptr;
        if (!camera)
            return false;
        const float width = float(ui::Screen::Width()), height = float(ui::Screen::Height());
        Vec3 v = camera->WorldToViewportPoint(lever->GetStartpoz(), width / std::max(1.f, height));
        if (v.z <= 0)
            return false;
        pixel = {float(v.x) * width, (1 - float(v.y)) * height};
        return true;
    }
    }
    return false;
}

void TutorialPopup::Start()
{
    GenericPopup::Start();
    if (Object* h = hand.Get())
        h->SetActive(false);
    Show(mainText, MainKey());
    std::string key = DesktopKey();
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
    Animator* animator = h->GetComponent<Animator>();
    if (!animator && h->transform.childCount() > 0)
        animator = h->transform.GetChild(0)->object().GetComponent<Animator>();
    if (animator)
        animator->SetTrigger(HandTrigger());
    KeepCardOffHand();
}

void TutorialPopup::KeepCardOffHand()
{
    constexpr float kGapPixels = 8;
    Object* h = hand.Get();
    Object* panel = object().FindChild("Panel");
    auto* card = panel ? panel->GetComponent<ui::RectTransform>() : nullptr;
    if (!h || !card)
        return;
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
    if (!any || face.height <= 0 || bottom <= face.y || top >= face.y + face.height)
        return;
    const float unitsPerPixel = card->rect().height / face.height;
    const bool fromBelow = (top + bottom) / 2 > face.y + face.height / 2;
    const float pixels = fromBelow ? face.y + face.height - top + kGapPixels : bottom - face.y + kGapPixels;
    // Canvas units grow upwards, pixels downwards.
    card->SetAnchoredPosition(card->anchoredPosition() +
                              Vec2f{0, (fromBelow ? 1 : -1) * pixels * unitsPerPixel});
}

void TutorialPopup::DestroyHand()
{
    if (Object* h = hand.Get())
        world().Destroy(h);
    hand = nullptr;
}

void TutorialPopup::OnDestroy()
{
    DestroyHand();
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
    if (closing || Input::hasTouchScreen())
        return;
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
    auto* scheme = dynamic_cast<GenericInput*>(level->GetUserInput());
    if (key == KeyCode::LeftShift || key == KeyCode::LeftControl) {
        const bool up = key == KeyCode::LeftShift;
        level->acc = ThrottleKeys().Apply(level->acc, up, up, !up, !up, false, 0);
        if (AccelerationScript* lever = AccelerationScript::InstanceOrNull())
            lever->SetInput(level->acc);
        if (scheme)
            scheme->inputProperties.accelerationPercent = level->acc;
    } else if (key == KeyCode::Space) {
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

void TutorialPopup::CloseLesson()
{
    if (closing)
        return;
    closing = true;
    ClosePopup(true);
    DestroyHand();
}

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

void TutorialSkipTime::OnDestroy()
{
    if (LevelManager* level = Level())
        level->SkipToDestination();
    TutorialPopup::OnDestroy();
}

void TutorialFollowCircles::Start()
{
    if (GameStatusTracker* status = gameStatus())
        status->MarkAsSeen(ShowOneTime::TutorialFollowCircles);
    TutorialPopup::Start();
    if (!Input::hasTouchScreen())
        if (ui::Text* t = mainText.Get())
            t->SetText(TextLoaderManager::GetText(MainKey()) + " " +
                       TextLoaderManager::GetText(TextIds::PitchKeysStay));
}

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
    closing = true;
    ClosePopup(false, [] {
        if (LevelManager* level = Level())
            if (InGameInterface* display = level->GetInGameInterface())
                display->LevelComplete();
    });
}

void TutorialAcceleration::OnDestroy()
{
    InGameInterface::TriggerShowTextEvent(TextLoaderManager::GetText(TextIds::DriveToDestination),
                                          kDriveMessagePriority, SoundNames::WarningNormal, 0);
    TutorialPopup::OnDestroy();
}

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
