// The flight controller's part in the first flight's lessons: once a running frame it looks at the
// flight and opens the lesson that the moment calls for, two counters of game-clock time bring
// the later ones, and a short chain follows the first landing. Each lesson shows once per career
// (its one-time hint); every one is opened over the display with the flight paused, and the
// display resumes the flight when it closes.
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/GenericPopup.h"
#include "game/core/SettingsManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AirportBuildings.h"

namespace vt {

namespace {

// The lift lesson comes while the forward speed is strictly between these, km/h.
constexpr int kLiftSpeedLow = 170, kLiftSpeedHigh = 190;
constexpr int kGearHeight = 100;       // metres above ground: climbing past it, approaching under it
constexpr float kApproachKm = 16;      // the approach also begins this close to the destination
constexpr int kRadarHeight = 500;      // metres above ground
constexpr double kVSpeedAfter = 10;    // game-clock seconds after the open-gear step
constexpr double kSkipAfter = 360;     // game-clock seconds after the radar lesson
constexpr double kSlowDownUnits = 500; // scene units from the destination's loading position
constexpr double kLessonDelay = 2;     // engine seconds before each lesson after the landing
constexpr double kLessonRetry = 0.5;   // engine seconds between looks for a popup to go

void OpenLesson(LevelManager& level, PopupNames popup)
{
    level.GamePause();
    GameManager* gm = GameManager::InstanceOrNull();
    AssetsLoaderManager* loader = gm ? gm->AssetsLoader() : nullptr;
    if (loader)
        loader->Load(popup, level.GetInGameInterface());
}

PopupNames LiftLesson()
{
    GameManager* gm = GameManager::InstanceOrNull();
    InputOptions scheme = gm ? gm->Settings()->SelectedInput() : InputOptions::Arrows;
    switch (scheme) {
    case InputOptions::Joystick: return PopupNames::TutorialPressJoystickToLift;
    case InputOptions::Tilt: return PopupNames::TutorialPressTiltToLift;
    default: return PopupNames::TutorialPressArrowToLift;
    }
}

constexpr int kRollingKmh = 3;            // the aircraft has begun to roll
constexpr double kRunwayEdgeMargin = 1.5; // scene units of shoulder counted as runway
constexpr int kHintPriority = 1;          // a hint, as the lessons' notes
constexpr int kWarningPriority = 100;     // a warning, as the altitude limits

void Say(TextIds key, const std::string& tail, int priority, SoundNames sound)
{
    InGameInterface::TriggerShowTextEvent(TextLoaderManager::GetText(key) + tail, priority, sound, 0);
}

} // namespace

void LevelManager::CheckGroundHints()
{
    GameStatusTracker* status = GameStatus();
    PlaneEngine* engine = planeEngine.Get();
    groundHintWait = std::max(0.0, groundHintWait - double(world().time.deltaTime));
    // Nothing is said behind a popup (a lesson, a choice) or while the flight is paused.
    if (!status || !engine || levelFail || levelComplete || isPaused ||
        world().FindObjectOfType<GenericPopup>()) {
        standingFor = 0;
        return;
    }
    if (!engine->OneWheelGrounded()) {
        airborneSinceHint = true;
        standingFor = 0;
        return;
    }
    if (airborneSinceHint) {
        airborneSinceHint = false;
        groundHintWait = std::max(groundHintWait, kTouchdownQuiet);
    }
    const int speed = engine->GetForwardSpeed();
    if (HintStandingStill(speed))
        return;
    if (landingType == LandingType::Autoland)
        return;
    if (!status->ActiveMission() && !missionPointHinted && speed >= kRollingKmh) {
        // The guide line's first end, the mission point, is where the jobs are offered.
        missionPointHinted = true;
        Say(TextIds::DriveToDestination, "", kHintPriority, SoundNames::WarningNormal);
        groundHintWait = kGroundHintRepeat;
        return;
    }
    if (groundHintWait > 0)
        return;
    if (engine->GetDrivingPhase() == DrivingPhase::AirportDriving) {
        // Faster than a lift-off is a landing's rollout, which the landing's own lessons cover;
        // on the runway itself a take-off run is speeding up as it should.
        if (speed > kTaxiLimitKmh && speed <= kLiftSpeedLow && !OnRunway()) {
            Log::Info("Taxi too fast: {} km/h", speed);
            Say(TextIds::TaxiTooFast,
                " " + std::to_string(GeneralFunctions::GetSpeed(kTaxiLimitKmh)) +
                    GeneralFunctions::GetSpeedUnit(),
                kHintPriority, SoundNames::WarningNormal);
            groundHintWait = kGroundHintRepeat;
        }
    } else if (!engine->CurrentlyLanding() && speed < kTakeOffRunKmh && !OnRunway()) {
        Log::Info("Take-off run off the runway");
        Say(TextIds::NotOnRunway, "", kWarningPriority, SoundNames::WarningAltitude);
        groundHintWait = kGroundHintRepeat;
    }
}

bool LevelManager::HintStandingStill(int speed)
{
    GameStatusTracker* status = GameStatus();
    PlaneEngine* engine = planeEngine.Get();
    InGameInterface* display = inGameInterface.Get();
    // No hint before the first flight's lessons have shown the throttle.
    if (status->CanShow(ShowOneTime::TutorialAcceleration)) {
        standingFor = 0;
        return false;
    }
    standingFor = speed < kRollingKmh ? standingFor + double(world().time.deltaTime) : 0;
    // A message on show, or a seat-belt request still waiting for the sign, says enough.
    const bool boxBusy = display && display->boxMessageActive;
    const bool beltAsked = givePrizeForSeatBelt && !engine->GetSeatBeltStatus();
    if (standingFor < kStandingHintSeconds || groundHintWait > 0 || boxBusy || beltAsked)
        return false;
    // What to do next: to the mission point without a mission, off the runway of the departure
    // with one, along the arrows once landed; each wants the throttle up first.
    TextIds key = TextIds::DriveToDestination;
    if (status->ActiveMission() && status->GetCurrentAirport() == status->GetDestinationAirport())
        key = TextIds::TutorialFollowArrows;
    else if (status->ActiveMission())
        key = OnRunway() ? TextIds::TakeOffTutorial : TextIds::SetAcceleration;
    std::string tail;
    if (!Input::hasTouchScreen())
        tail = "   " + TextLoaderManager::GetText(TextIds::Key) + " " +
               TextLoaderManager::GetText(TextIds::ShiftKey);
    Log::Info("Standing still: hint {}", int(key));
    Say(key, tail, kHintPriority, SoundNames::WarningNormal);
    standingFor = -kStandingHintRepeat;
    return true;
}

bool LevelManager::OnRunway() const
{
    const Transform* plane = GetPlaneTransform();
    const Object* middle = AirportMarker(currentAirport, "RandomPlaneLandingTakeOff");
    if (!plane || !middle)
        return true; // no runway to judge by: say nothing
    // The marker faces along the runway: its z is the runway's length, its x the width.
    const Vec3 p = middle->transform.InverseTransformPoint(plane->position());
    return std::abs(p.z) <= AirportRunway::HalfLength + kRunwayEdgeMargin &&
           std::abs(p.x) <= AirportRunway::Width / 2 + kRunwayEdgeMargin;
}

void LevelManager::CheckForTutorial()
{
    GameStatusTracker* status = GameStatus();
    PlaneEngine* engine = planeEngine.Get();
    if (!status || !engine)
        return;
    const int speed = int(GetForwardSpeed());
    const int height = engine->GetAltitide();
    const bool landing = engine->CurrentlyLanding();
    const bool gearDown = engine->GetLandingGearStatus();
    InGameInterface* display = inGameInterface.Get();

    // Lift off.
    if (speed > kLiftSpeedLow && speed < kLiftSpeedHigh &&
        !status->CanShow(ShowOneTime::TutorialGotoTakeOff) &&
        status->CanShow(ShowOneTime::TutorialPressArrowToLift)) {
        status->MarkAsSeen(ShowOneTime::TutorialPressArrowToLift);
        OpenLesson(*this, LiftLesson());
        return;
    }
    // The climb: the gear goes up.
    if (!landing && height > kGearHeight) {
        showLandingBlink = true;
        if (showTakeOffBlink) {
            showTakeOffBlink = false;
            if (display)
                display->StartBlinking(ClippingType::LangingGearBlinking, false);
            if (status->CanShow(ShowOneTime::TutorialCloseLandingGear)) {
                status->MarkAsSeen(ShowOneTime::TutorialCloseLandingGear);
                if (gearDown)
                    OpenLesson(*this, PopupNames::TutorialCloseLandingGear);
                return;
            }
        }
    }
    // The approach: the gear comes down.
    if (landing && (height < kGearHeight || DistanceToDestinationKm() <= kApproachKm)) {
        showTakeOffBlink = true;
        if (showLandingBlink) {
            showLandingBlink = false;
            if (display && landingType != LandingType::Autoland)
                display->StartBlinking(ClippingType::LangingGearBlinking, true);
            if (status->CanShow(ShowOneTime::TutorialOpenLandingGear)) {
                status->MarkAsSeen(ShowOneTime::TutorialOpenLandingGear);
                if (!gearDown)
                    OpenLesson(*this, PopupNames::TutorialOpenLandingGear);
                StartRoutine("CountForVSpeed", CountForVSpeed());
                return;
            }
            // A flight that ended between the open-gear step and its vertical-speed lesson
            // brings that lesson on its next approach.
            if (!countingVSpeed && status->CanShow(ShowOneTime::TutorialVSpeed))
                StartRoutine("CountForVSpeed", CountForVSpeed());
        }
    }
    // The radar, once a flight.
    if (!showRadarTutorial && height > kRadarHeight) {
        showRadarTutorial = true;
        if (status->CanShow(ShowOneTime::TutorialRadar)) {
            OpenLesson(*this, PopupNames::TutorialRadar);
            status->MarkAsSeen(ShowOneTime::TutorialRadar);
            StartRoutine("CoutForSkipTime", CoutForSkipTime());
            return;
        }
        // Likewise a flight that ended before the skip-time lesson counts for it again.
        if (!countingSkipTime && status->ActiveMission() && status->CanShow(ShowOneTime::TutorialSkipTime))
            StartRoutine("CoutForSkipTime", CoutForSkipTime());
    }
    if (skipTime) {
        skipTime = false;
        if (status->CanShow(ShowOneTime::TutorialSkipTime)) {
            OpenLesson(*this, PopupNames::TutorialSkipTime);
            status->MarkAsSeen(ShowOneTime::TutorialSkipTime);
            return;
        }
    }
    if (reduceSpeed && landingpoz &&
        glm::distance(landingpoz->transform.position(), engine->transform().position()) < kSlowDownUnits) {
        reduceSpeed = false;
        if (status->CanShow(ShowOneTime::TutorialReduceSpeed)) {
            OpenLesson(*this, PopupNames::TutorialReduceSpeed);
            status->MarkAsSeen(ShowOneTime::TutorialReduceSpeed);
            return;
        }
    }
    if (vSpeedTutorial) {
        vSpeedTutorial = false;
        if (status->CanShow(ShowOneTime::TutorialVSpeed)) {
            OpenLesson(*this, PopupNames::TutorialVSpeed);
            status->MarkAsSeen(ShowOneTime::TutorialVSpeed);
        }
    }
}

Routine LevelManager::CountForVSpeed()
{
    countingVSpeed = true;
    double counted = 0;
    while (counted < kVSpeedAfter) {
        co_await NextFrame();
        if (!isPaused && gameTimeManager)
            counted += gameTimeManager->GetDeltaTime();
    }
    countingVSpeed = false;
    vSpeedTutorial = true;
}

Routine LevelManager::CoutForSkipTime()
{
    countingSkipTime = true;
    double counted = 0;
    while (counted < kSkipAfter) {
        co_await NextFrame();
        if (!isPaused && gameTimeManager)
            counted += gameTimeManager->GetDeltaTime();
    }
    countingSkipTime = false;
    skipTime = true;
}

// ---- after the first landing ----

void LevelManager::FollowArrowsTutorial()
{
    GameStatusTracker* status = GameStatus();
    if (!status || status->CanShow(ShowOneTime::TutorialVSpeed) || levelFail)
        return;
    Log::Info("FOLLOW ARROWS TUTORIAL");
    if (status->CanShow(ShowOneTime::TutorialFollowArrows)) {
        Invoke("ShowFollowArrowsTutorial", kLessonDelay, [this] { ShowFollowArrowsTutorial(); });
        status->MarkAsSeen(ShowOneTime::TutorialFollowArrows);
    }
}

void LevelManager::ReduceToGreen()
{
    GameStatusTracker* status = GameStatus();
    if (!status || levelFail || !status->CanShow(ShowOneTime::TutorialReduceSpeedGreen))
        return;
    Invoke("ShowReduceToGreen", kLessonDelay, [this] { ShowReduceToGreen(); });
    status->MarkAsSeen(ShowOneTime::TutorialReduceSpeedGreen);
}

void LevelManager::BrakeTutorial()
{
    GameStatusTracker* status = GameStatus();
    if (!status || levelFail || !status->CanShow(ShowOneTime::TutorialBrake))
        return;
    Invoke("ShowBrakeTutorial", kLessonDelay, [this] { ShowBrakeTutorial(); });
    status->MarkAsSeen(ShowOneTime::TutorialBrake);
}

bool LevelManager::LessonWaits(const char* routine, void (LevelManager::*show)())
{
    // The lessons after the landing come on a timer that runs while the flight is paused too. One
    // that came over an open popup, such as the menu, would resume the flight as it closed and
    // leave the popup up over a running flight: it waits until the popup has gone.
    InGameInterface* display = inGameInterface.Get();
    if (!display || !display->PopupIsUp())
        return false;
    Invoke(routine, kLessonRetry, [this, show] { (this->*show)(); });
    return true;
}

void LevelManager::ShowFollowArrowsTutorial()
{
    if (!levelFail && !LessonWaits("ShowFollowArrowsTutorial", &LevelManager::ShowFollowArrowsTutorial))
        OpenLesson(*this, PopupNames::TutorialFollowArrows);
}

void LevelManager::ShowReduceToGreen()
{
    if (!levelFail && !LessonWaits("ShowReduceToGreen", &LevelManager::ShowReduceToGreen))
        OpenLesson(*this, PopupNames::TutorialReduceSpeedGreen);
}

void LevelManager::ShowBrakeTutorial()
{
    if (!levelFail && !LessonWaits("ShowBrakeTutorial", &LevelManager::ShowBrakeTutorial))
        OpenLesson(*this, PopupNames::TutorialBrake);
}

void LevelManager::StartReducingSpeed()
{
    Log::Info("START REDUCING SPEED");
    reduceSpeed = true;
    if (const AirportSettings* destination = DestinationSettings())
        landingpoz = AirportMarker(*destination, "LoadingPosition");
}

} // namespace vt
