// The display's values, messages, blinking and levers.
#include "game/screens/InGameInterface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/controls/AccelerationScript.h"
#include "game/controls/UserInputManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/core/TweenManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/RadarManager.h"
#include "game/screens/DisplayManager.h"
#include "game/services/AchievementsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {

// ShowText and RenewText start and stop the hiding countdown under this one name, so at most one
// countdown runs for the box.
constexpr const char* kHideBox = "HideBoxMessage";
constexpr const char* kShowTextKey = "in-game-show-text";

/// Aircraft whose failing engine is not engine 1 or 2 (damage -1, +1).
struct FailingEngines {
    PlaneName plane;
    int left, right;
};
constexpr FailingEngines kFailingEngines[] = {
    {PlaneName::Boeing747, 3, 4},           {PlaneName::Antonov, 3, 4},
    {PlaneName::SpaceShuttleCarrier, 3, 4}, {PlaneName::AirForceOne, 3, 4},
    {PlaneName::B29Superfortress, 3, 4},    {PlaneName::AirbusA380, 3, 2},
    {PlaneName::TupolevTU160, 3, 2},        {PlaneName::BoeingB52Stratofortress, 1, 4},
    {PlaneName::Globemaster3, 1, 4},
};
// Used for aircraft that have no row in the table above.
constexpr int kDefaultLeftEngine = 1, kDefaultRightEngine = 2;

// In simulation control these aircraft get the two-lever throttle panel; an aircraft not listed
// here gets the four-lever one.
constexpr PlaneName kTwoEngineLayout[] = {
    PlaneName::Ev55,
    PlaneName::Fokker,
    PlaneName::Bombardier,
    PlaneName::Embraer195,
    PlaneName::AirbusA350,
    PlaneName::Boeing777,
    PlaneName::GulfstreamG150,
    PlaneName::Beluga,
    PlaneName::CessnaCitationX,
    PlaneName::B2Bomber,
    PlaneName::GrummanX29,
    PlaneName::BlackBird,
    PlaneName::MIG29,
    PlaneName::EurofighterTyphoon,
    PlaneName::F22Raptor,
    PlaneName::JunkersJU52,
    PlaneName::GrummanC2Greyhound,
    PlaneName::SupermarineSpitfire,
};

/// Lamp face by driving phase.
int LampFace(DrivingPhase phase)
{
    // The result is an index into the lamp sprite lists. Face 1 is also the one UpdateInterface
    // puts on a failing engine's lamp.
    switch (phase) {
    case DrivingPhase::Landing: return 1;
    case DrivingPhase::AirportDriving: return 0;
    default: return 2;
    }
}

// Accepts a null image, and writes only when the sprite really changes, so it can be called at
// every refresh.
void SetSprite(ui::Image* image, const std::shared_ptr<ui::Sprite>& sprite)
{
    if (image && image->sprite != sprite)
        image->sprite = sprite;
}

void SetAll(std::vector<Handle<ui::Image>>& images, const std::shared_ptr<ui::Sprite>& sprite)
{
    for (auto& h : images)
        SetSprite(h.Get(), sprite);
}

void SetActiveAll(std::vector<Handle<Object>>& objects, bool value)
{
    for (auto& h : objects)
        if (Object* o = h.Get())
            o->SetActive(value);
}

void SetWorldY(Object* o, double y)
{
    if (!o)
        return;
    Vec3 p = o->transform.position();
    o->transform.SetPosition({p.x, y, p.z});
}

} // namespace

bool InGameInterface::HasTwoEngineLayout(PlaneName plane)
{
    return std::find(std::begin(kTwoEngineLayout), std::end(kTwoEngineLayout), plane) !=
           std::end(kTwoEngineLayout);
}

// The sign of the damage picks the side. A Boeing747 gives engine 3 for -1 and 4 for +1, an
// unlisted aircraft gives 1 or 2, and no damage gives 0, meaning no failing engine. WhiteKnight is
// decided first and keeps whatever number it already had.
int InGameInterface::FailingEngine(PlaneName plane, int damage, int current)
{
    if (plane == PlaneName::WhiteKnight)
        return current;
    if (damage == 0)
        return 0;
    int left = kDefaultLeftEngine, right = kDefaultRightEngine;
    for (const FailingEngines& f : kFailingEngines)
        if (f.plane == plane) {
            left = f.left;
            right = f.right;
        }
    return damage < 0 ? left : right;
}

AccelerationScript* InGameInterface::Throttle() const
{
    return throttle.Get();
}

void InGameInterface::Initialize(AsyncLoadManager* manager)
{
    ApplyThrottleLayout();

    // Removing the listener first keeps a repeated Initialize from showing each message twice.
    onShowText.Remove(this, kShowTextKey);
    onShowText.Add(this, kShowTextKey, [this](const std::string& t, int p, SoundNames s, int stars) {
        ShowText(t, p, s, stars);
    });
    if (AsyncLoadManager* m = manager; RadarManager* radar = radarManager.Get())
        radar->Initialize(m);
    if (DisplayManager* tapes = displayManager.Get())
        tapes->Initialize();

    const std::string speed = TextLoaderManager::GetText(TextIds::Speed);
    if (ui::Text* t = hSpeedText.Get())
        t->SetText("H-" + speed);
    if (ui::Text* t = vSpeedText.Get())
        t->SetText("V-" + speed);
    if (ui::Text* t = groundAltitudeText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Ground));
    if (ui::Text* t = seaAltitudeText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::SeaLevel));

    auto& adverts = online::AdvertsClient::Instance();
    adverts.HideBanner();
    adverts.ShowBanner(false);
    SetEngineToBreak();
}

// Chooses one of three throttle panels from the control type and the aircraft, and moves the
// throttle component to that panel's grip. It can be called again after a change of settings: when
// the throttle already sits on the right grip, only the visibility and the lamps are refreshed.
void InGameInterface::ApplyThrottleLayout()
{
    GameManager* gm = GameManager::InstanceOrNull();
    SettingsManager* settings = gm ? gm->Settings() : nullptr;
    GameStatusTracker* status = gameStatus();
    // Without a status tracker the layout is that of Ev55, one of the two-lever aircraft.
    const PlaneName plane = status ? status->SelectedPlane() : PlaneName::Ev55;
    auto show = [](Handle<Object>& h, bool v) {
        if (Object* o = h.Get())
            o->SetActive(v);
    };
    simulation = settings && settings->SelectedControlType() == GeneralControlType::Simulation;
    has2Engines = simulation && HasTwoEngineLayout(plane);
    show(accBgNormal, !simulation);
    show(accBgSimulation2Engines, simulation && has2Engines);
    show(accBgSimulation4Engines, simulation && !has2Engines);
    Object* grip = !simulation   ? accButtonNormal.Get()
                   : has2Engines ? accButton2Engines.Get()
                                 : accButton4Engines.Get();
    currentAccSprite = -1; // the new layout's lamps take the phase's face at the next refresh
    AccelerationScript* lever = throttle.Get();
    if (!grip || (lever && &lever->object() == grip))
        return;
    // The first time there is no old lever to replace, so the component is attached at once and
    // without a starting value.
    if (!lever) {
        throttle = grip->GetComponent<AccelerationScript>() ? grip->GetComponent<AccelerationScript>()
                                                            : grip->AddComponent<AccelerationScript>();
        return;
    }
    // The throttle is one per scene: the old lever's goes at the end of this frame and the new
    // one takes its place in the next, where the old one stood.
    const float value = lever->GetInput();
    world().Destroy(static_cast<Component*>(lever));
    // MoveThrottle goes ahead only if this handle is empty, so it must be cleared here.
    throttle = nullptr;
    Handle<Object> to = grip;
    StartRoutine("MoveThrottle", MoveThrottle(to, value));
}

Routine InGameInterface::MoveThrottle(Handle<Object> grip, float value)
{
    co_await NextFrame();
    Object* o = grip.Get();
    // Gives up if the grip has gone or if something else has supplied a throttle during the wait.
    if (!o || throttle)
        co_return;
    AccelerationScript* lever = o->GetComponent<AccelerationScript>();
    if (!lever)
        lever = o->AddComponent<AccelerationScript>();
    throttle = lever;
    lever->Initialize(value);
    // The trailing levers start from the new lever's height, not from where the old layout left
    // them.
    yPoz = lever->GetPosition();
    // The new component has missed any earlier enabling of the buttons, so the present state is
    // applied to it here.
    if (buttonsAreEnabled)
        lever->EnableInput();
}

void InGameInterface::SetEngineToBreak()
{
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    const int damage = status->PlaneDamage();
    // The present engine number is passed in because FailingEngine hands it back unchanged for
    // WhiteKnight.
    engineNumber = FailingEngine(status->SelectedPlane(), damage, engineNumber);
    Log::Debug("plane damage {} {}", damage, engineNumber);
}

void InGameInterface::UpdateInterface(float, int hSpeedKmh, int vSpeedKmh, int altitudeMetres,
                                      int groundMetres, bool grounded, bool landingGear, bool lightsOn,
                                      bool seatBelt, DrivingPhase drivingPhase, bool manualTimeScale,
                                      bool owned)
{
    // Remembered for StartBlinking, which compares the wanted state with the one last reported
    // here.
    seatBeltOn = seatBelt;
    landingGearOn = landingGear;
    haveSpeed = owned;

    const int face = LampFace(drivingPhase);
    // The phase's face is written only when it changes. ApplyThrottleLayout sets currentAccSprite
    // to -1, which matches no face and so forces a repaint of the new panel.
    if (face != currentAccSprite) {
        currentAccSprite = face;
        if (simulation) {
            // The sprite lists are filled with the content, so a list too short for this face
            // leaves the lamps as they are.
            if (size_t(face) < accelerationSimulationSprites.size()) {
                const auto& sprite = accelerationSimulationSprites[size_t(face)];
                for (auto* lamps :
                     {&mainEngineLight, &secondEngineLight, &thirdEngineLight, &forthEngineLight})
                    SetAll(*lamps, sprite);
            }
        } else if (size_t(face) < accelerationSprites.size()) {
            SetAll(mainEngineLight, accelerationSprites[size_t(face)]);
        }
    }
    // Comes after the phase's face, which has just been painted on all four groups, so that the
    // failing engine's lamp ends up with its own. Engine numbers start at 1 and the array at 0:
    // engine 3 uses lamps[2], the third group.
    if (simulation && engineNumber >= 1 && engineNumber <= 4 && accelerationSimulationSprites.size() > 1) {
        std::vector<Handle<ui::Image>>* lamps[] = {&mainEngineLight, &secondEngineLight, &thirdEngineLight,
                                                   &forthEngineLight};
        SetAll(*lamps[engineNumber - 1], accelerationSimulationSprites[1]);
    }

    if (ui::Text* t = hSpeed.Get())
        t->SetText(std::to_string(GeneralFunctions::GetSpeed(hSpeedKmh)) + GeneralFunctions::GetSpeedUnit());
    if (ui::Text* t = vSpeed.Get())
        t->SetText(std::to_string(GeneralFunctions::GetSpeed(vSpeedKmh)) + GeneralFunctions::GetSpeedUnit());
    if (ui::Text* t = altitude.Get())
        t->SetText(std::to_string(GeneralFunctions::GetAltitude(altitudeMetres)) +
                   GeneralFunctions::GetAltitudeUnit());
    if (ui::Text* t = ground.Get())
        t->SetText(std::to_string(GeneralFunctions::GetAltitude(groundMetres)) +
                   GeneralFunctions::GetAltitudeUnit());

    // Compared in km/h, before any conversion, so the player's choice of units does not move the
    // threshold.
    if (hSpeedKmh > kFlashSpeedKmh)
        if (auto* gm = GameManager::InstanceOrNull())
            if (auto* achievements = gm->Achievements())
                achievements->SumbitAchievement(AchievementName::achievement_be_there_in_a_flash);

    if (ui::Text* t = distanceToDestination.Get())
        if (RadarManager* radar = radarManager.Get())
            t->SetText(radar->GetDistanceToDestination());

    // The gear button works only in the air, so the gear cannot be raised while the aircraft
    // stands on it.
    if (MyButton* gear = landingGearButton.Get())
        gear->SetInteractable(!grounded);

    // While a lamp blinks, its routine owns the sprite; writing the steady state here as well
    // would break up the blinking. The seat belt lamp below follows the same rule.
    if (!landingGearBlinkingActive)
        SetLamp(landingOnImage.Get(), landingGear);
    if (!seatBeltBlinkingIsActive) {
        if (seatBelt) {
            ui::Image* lamp = seatBeltOnImage.Get();
            // The lamp's sprite doubles as the memory of the last state. The prize call is made
            // only in the refresh that finds the belt on and the lamp not yet lit; the sprite set
            // after it stops the next refresh from repeating it.
            if (lamp && lamp->sprite != onButton) {
                if (auto* level = LevelManager::InstanceOrNull())
                    level->GivePrizeForSeatBeltOn();
                SetSprite(lamp, onButton);
            }
        } else {
            SetLamp(seatBeltOnImage.Get(), false);
        }
    }
    SetLamp(lightsOnImage.Get(), lightsOn);
    SetSpeedButtonSprite(manualTimeScale, owned);
}

void InGameInterface::SetLamp(ui::Image* lamp, bool on)
{
    SetSprite(lamp, on ? onButton : offButton);
}

// An owned speed control shows whether it is active; one not yet owned shows the purchase sprite
// with its price and symbol.
void InGameInterface::SetSpeedButtonSprite(bool manual, bool owned)
{
    auto show = [](Handle<Object>& h, bool v) {
        // Called at every refresh, so the object is switched only when its state differs.
        if (Object* o = h.Get(); o && o->activeSelf() != v)
            o->SetActive(v);
    };
    Object* priceText = speedButtonPriceText ? &speedButtonPriceText->object() : nullptr;
    if (owned) {
        show(speedButtonPriceSymbol, false);
        if (priceText)
            priceText->SetActive(false);
        SetSprite(speedButton.Get(), manual ? ownedSpeedActiveSprite : ownedSpeedInactiveSprite);
    } else {
        SetSprite(speedButton.Get(), buySpeedSprite);
        show(speedButtonPriceSymbol, true);
        if (priceText)
            priceText->SetActive(true);
        if (ui::Text* t = speedButtonPriceText.Get())
            t->SetText(GeneralFunctions::FormatThousands(speedPrice));
    }
}

void InGameInterface::UpdateDisplay(float speed, float altitudeMetres, float pitch, float yaw, float roll)
{
    if (DisplayManager* tapes = displayManager.Get())
        tapes->UpdateDisplay(speed, altitudeMetres, pitch, yaw, roll);
}

// The three groups of controls exclude one another, so each input setter below clears them all
// before it shows its own.
void InGameInterface::DisableAllButtons()
{
    SetActiveAll(arrowsButtons, false);
    SetActiveAll(tiltButtons, false);
    SetActiveAll(joystickButtons, false);
}

void InGameInterface::SetJoystickInput()
{
    DisableAllButtons();
    SetActiveAll(joystickButtons, true);
}

void InGameInterface::SetArowsinput()
{
    DisableAllButtons();
    SetActiveAll(arrowsButtons, true);
}

void InGameInterface::SetTiltInput()
{
    DisableAllButtons();
    SetActiveAll(tiltButtons, true);
}

void InGameInterface::UpdateInput(InputOptions input)
{
    switch (input) {
    case InputOptions::Keyboard: SetKeyboardinput(); break;
    case InputOptions::Joystick: SetJoystickInput(); break;
    case InputOptions::Arrows: SetArowsinput(); break;
    case InputOptions::Tilt: SetTiltInput(); break;
    }
}

void InGameInterface::EnableDisableSpeedButton(bool val)
{
    // The button component sits on the same object as the image, so it is reached through the
    // image's handle.
    if (ui::Image* image = speedButton.Get())
        if (auto* button = image->GetComponent<MyButton>())
            button->SetInteractable(val);
}

// ---- messages ----

void InGameInterface::ShowText(const std::string& txt, int priority, SoundNames name, int stars)
{
    // A message of equal priority replaces the current one and only a lower one is dropped. The
    // priority falls back to 0 when the box hides: during a message of priority 2, one of 1 is
    // ignored, but it is accepted afterwards.
    if (priority < currentPriority)
        return;
    if (Object* holder = starsHolder.Get()) {
        holder->SetActive(stars != 0);
        if (stars != 0) {
            // Stars fill in the order of the holder's children: with three children and stars = 2,
            // the first two are full and the last is empty.
            int i = 0;
            for (Transform* child : holder->transform.Children()) {
                SetSprite(child->object().GetComponent<ui::Image>(), i < stars ? fullSprite : emptySprite);
                ++i;
            }
        }
    }
    currentPriority = priority;
    // Cancels the earlier message's countdown, which would otherwise hide the new text too soon.
    StopRoutine(kHideBox);
    if (ui::Text* t = messageText.Get())
        t->SetText(txt);
    if (SoundLoaderManager* sound = soundLoader())
        sound->AddFxSound(name, false);
    // A box that is already up only changes its text; the slide runs only from the hidden state.
    if (!boxMessageActive) {
        boxMessageActive = true;
        // While messages are held the box stays out of sight, but it still counts as active and
        // its countdown runs.
        if (!messagesHeld)
            MoveBox(kBoxShownY, Ease::OutExpo);
    }
    StartRoutine(kHideBox, HideBoxMessage());
}

// A quieter relative of ShowText for a message that is sent repeatedly: it plays no sound and
// leaves the stars alone.
void InGameInterface::RenewText(const std::string& txt, int priority)
{
    ui::Text* t = messageText.Get();
    if (priority < currentPriority || !t)
        return;
    // Another text on show is left to finish. The same text passes, and its countdown starts
    // afresh, so the box stays up as long as the calls keep coming.
    if (boxMessageActive && t->text() != txt)
        return;
    currentPriority = priority;
    StopRoutine(kHideBox);
    t->SetText(txt);
    if (!boxMessageActive) {
        boxMessageActive = true;
        if (!messagesHeld)
            MoveBox(kBoxShownY, Ease::OutExpo);
    }
    StartRoutine(kHideBox, HideBoxMessage());
}

void InGameInterface::HoldMessages(bool hold)
{
    // Without this check, repeated calls with the same value would restart the slide each time.
    if (messagesHeld == hold)
        return;
    messagesHeld = hold;
    // A message whose time ran out during the hold is no longer active, so releasing the hold
    // brings back only one that still has time left.
    if (boxMessageActive)
        MoveBox(hold ? kBoxHiddenY : kBoxShownY, hold ? Ease::InBack : Ease::OutExpo);
}

void InGameInterface::PointTheWay(Vec2f direction)
{
    ui::RectTransform* arrow = guideArrow.Get();
    if (!arrow)
        return;
    // A zero vector means there is nothing to point at. It has to be caught before the
    // normalisation below, which cannot give a zero vector a direction.
    const bool show = direction != Vec2f(0);
    if (arrow->object().activeSelf() != show)
        arrow->object().SetActive(show);
    if (!show)
        return;
    // On an oval round the middle of the view, clear of the controls along the edges.
    direction = glm::normalize(direction);
    const ui::RectTransform* canvas = arrow->parentRect();
    // Half of a 1280 by 720 canvas, used when the arrow has no parent rectangle to measure.
    const Vec2f half = canvas ? canvas->size() * 0.5f : Vec2f(640, 360);
    arrow->SetAnchoredPosition({direction.x * half.x * kGuideOval.x, direction.y * half.y * kGuideOval.y});
    // The arrow's picture points up when unrotated, hence the 90 degrees taken off: direction (0,
    // 1) gives 0, and (1, 0) gives -90, a quarter turn clockwise.
    const double degrees = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg - 90;
    arrow->transform().SetLocalEulerAngles({0, 0, degrees});
}

void InGameInterface::MoveBox(float y, Ease ease)
{
    Object* box = messageBox.Get();
    if (!box)
        return;
    // Showing and hiding may follow closely on each other; stopping the running slide keeps two
    // tweens from pulling the box in opposite directions.
    Tweener::Get().Stop(box);
    Vec3 p = box->transform.position();
    TweenManager().MakeTween(MoveTween::MoveTo, box, p.x, y, p.z, kBoxMoveSeconds, ease);
}

Routine InGameInterface::HideBoxMessage()
{
    double shown = 0;
    while (shown < kBoxShowSeconds) {
        co_await NextFrame();
        // Counted in game time, so a message does not run out while the game is paused.
        shown += world().time.deltaTime;
    }
    MoveBox(kBoxHiddenY, Ease::InBack);
    // Cleared as the slide out begins, not when it ends, so a message arriving during the slide
    // counts as new and brings the box back up.
    boxMessageActive = false;
    currentPriority = 0;
}

// ---- blinking ----

void InGameInterface::StartBlinking(ClippingType type, bool state)
{
    // The routine carries the type's own name, so the different kinds of blinking run side by side
    // and StopBlinking can end just one of them.
    const std::string name = ToString(type);
    StopRoutine(name);
    const bool watched = type == ClippingType::SeatBeltBlinking ? seatBeltOn : landingGearOn;
    if (watched == state)
        return;
    switch (type) {
    case ClippingType::SeatBeltBlinking:
        // Tells UpdateInterface to leave this lamp's sprite to the routine started on the next
        // line.
        seatBeltBlinkingIsActive = true;
        StartRoutine(name, BlinkLamp(seatBeltOnImage));
        break;
    case ClippingType::LangingGearBlinking:
        landingGearBlinkingActive = true;
        StartRoutine(name, BlinkLamp(landingOnImage));
        break;
    // The captions need no flag of this kind, because UpdateInterface never touches their colour.
    case ClippingType::AltitudeTextBlinking: StartRoutine(name, BlinkCaption(seaAltitudeText)); break;
    case ClippingType::GroundTextBlinking: StartRoutine(name, BlinkCaption(groundAltitudeText)); break;
    }
}

void InGameInterface::StopBlinking(ClippingType type)
{
    StopRoutine(ToString(type));
    switch (type) {
    // The lamp may have stopped on either sprite; clearing the flag lets the next UpdateInterface
    // put the real state back.
    case ClippingType::SeatBeltBlinking: seatBeltBlinkingIsActive = false; break;
    case ClippingType::LangingGearBlinking: landingGearBlinkingActive = false; break;
    case ClippingType::AltitudeTextBlinking:
        // No refresh restores a caption's colour, so one stopped in its red half must be made
        // white here.
        if (ui::Text* t = seaAltitudeText.Get())
            t->color = Color::White();
        break;
    case ClippingType::GroundTextBlinking:
        if (ui::Text* t = groundAltitudeText.Get())
            t->color = Color::White();
        break;
    }
}

// Runs until its routine is stopped by name or by OnDestroy. The handle is read again after each
// wait, so a lamp that disappears meanwhile is simply skipped.
Routine InGameInterface::BlinkLamp(Handle<ui::Image> lamp)
{
    for (;;) {
        SetSprite(lamp.Get(), onButton);
        co_await Seconds(kLampBlinkSeconds);
        SetSprite(lamp.Get(), offButton);
        co_await Seconds(kLampBlinkSeconds);
    }
}

// Like BlinkLamp, this has no end of its own, but it alternates the text colour between red and
// white.
Routine InGameInterface::BlinkCaption(Handle<ui::Text> caption)
{
    for (;;) {
        if (ui::Text* t = caption.Get())
            t->color = Color(1, 0, 0, 1);
        co_await Seconds(kCaptionBlinkSeconds);
        if (ui::Text* t = caption.Get())
            t->color = Color::White();
        co_await Seconds(kCaptionBlinkSeconds);
    }
}

// ---- per frame ----

void InGameInterface::Update()
{
    MoveLevers();
    CheckDoubleTap();
}

// Makes the drawn levers match the throttle: a working engine's lever follows the throttle's
// height, while a failing engine's lever sinks to the half position. Only heights change, so the
// levers keep their places across the panel.
void InGameInterface::MoveLevers()
{
    AccelerationScript* lever = throttle.Get();
    if (!lever)
        return;
    const double height = lever->GetPosition(), rest = lever->GetHalfPosition();
    // The limit of 1 keeps the easing steps below from overshooting: at 1 a lever lands exactly on
    // its target.
    const double dt = std::clamp(world().time.deltaTime, 0.0, 1.0);
    auto follow = [&](Handle<Object>& h) { SetWorldY(h.Get(), height); };
    auto sink = [&](Handle<Object>& h) {
        Object* o = h.Get();
        if (!o)
            return;
        double y = o->transform.position().y;
        // A lever further away than kLeverJump goes straight to rest instead of drifting there.
        // Within that distance it closes a share dt of the gap: from 100 towards 60 with dt 0.02
        // it moves to 99.2.
        if (std::abs(y - rest) > kLeverJump)
            y = rest;
        SetWorldY(o, y + (rest - y) * dt);
    };
    auto trail = [&](Handle<Object>& h) {
        // yPoz is shared by the trailing levers and advances with each one drawn. With height 100,
        // yPoz 0 and dt 0.1, the first stands at 10 and the next at 19.
        yPoz = float(yPoz + (height - yPoz) * dt);
        SetWorldY(h.Get(), yPoz);
    };
    auto others = [&](int sinking) {
        for (size_t i = 0; i < otherbuttons.size(); ++i) {
            // The list begins with engine 3, so index 0 stands for engine 3 and index 1 for engine
            // 4; with engine 4 failing, otherbuttons[1] sinks.
            if (int(i) + 3 == sinking)
                sink(otherbuttons[i]);
            else
                trail(otherbuttons[i]);
        }
    };
    if (has2Engines) {
        switch (engineNumber) {
        case 0:
            follow(firstAcceleration2);
            follow(secondAcceleration2);
            break;
        case 1:
            sink(firstAcceleration2);
            follow(secondAcceleration2);
            break;
        case 2:
            follow(firstAcceleration2);
            sink(secondAcceleration2);
            break;
        default: break;
        }
        return;
    }
    // Reached whenever has2Engines is false, which includes the normal control type as well as the
    // four-lever layout.
    if (engineNumber == 1)
        sink(firstAcceleration4);
    else
        follow(firstAcceleration4);
    if (engineNumber == 2)
        sink(secondAcceleration4);
    else
        follow(secondAcceleration4);
    others(engineNumber);
}

void InGameInterface::CheckDoubleTap()
{
    constexpr double kDoubleTapSeconds = 0.3;
    constexpr double kDoubleTapPixels = 60;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        // Only the moment a finger lands counts as a tap, and touches that come from the wheel are
        // left out.
        if (touch.phase != TouchPhase::Began || touch.fromWheel)
            continue;
        // Unscaled time keeps the 0.3 second window the same for the player at any game speed.
        const double now = world().time.unscaledTime;
        // A negative lastTapTime means that no first tap is waiting.
        const bool second = lastTapTime >= 0 && now - lastTapTime <= kDoubleTapSeconds &&
                            glm::length(touch.position - lastTapPosition) <= kDoubleTapPixels;
        if (second) {
            // Uses up the pair, so a third quick tap starts a new one and does not reset the
            // camera again.
            lastTapTime = -1;
            if (auto* level = LevelManager::InstanceOrNull())
                level->ResetCameraPosition();
        } else {
            // A tap that is too late or too far off becomes the first of a new pair. With taps at
            // 0, 0.4 and 0.6 s in one spot, the second misses the first by 0.4 s but forms a pair
            // with the third.
            lastTapTime = now;
            lastTapPosition = touch.position;
        }
    }
}

void InGameInterface::OnDestroy()
{
    StopAllRoutines();
    GenericInterfaceController::OnDestroy();
    // The listener captures this object, so it must not stay registered once the object is gone.
    onShowText.Remove(this, kShowTextKey);
}

} // namespace vt
