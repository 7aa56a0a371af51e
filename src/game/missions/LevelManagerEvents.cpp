// The flight controller's in-flight events: the seat-belt sign and its checks, the cabin and
// tower voices, turbulence, the UFO, the engine failure and the altitude call-outs. Every wait
// here counts time only while the flight runs, unless it says it runs on engine time.
#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/cameras/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"
#include "game/services/AnalyticsManager.h"
#include "game/world/AsyncLoadManager.h"

namespace vt {

namespace {
const Color kRed(1, 0, 0, 1);
constexpr int kTakeOffHeight = 5;     // units above ground that count as airborne
constexpr int kUnfastenHeight = 1000; // the belt may come off above this
constexpr double kUnfastenWait = 10;  // seconds after take-off or landing
constexpr int kCruiseHeight = 3000;   // metres above sea for the cabin's voices
constexpr int kWeatherHeight = 4000;  // metres above sea for turbulence and the UFO
constexpr double kTurbulenceCycle = 100;
constexpr double kUfoCycle = 30;
constexpr double kUfoRadius = 50;
constexpr double kUfoTurnRate = 1.2566371; // radians a second: one circle in 5 s
constexpr double kCallOutRepeat = 5;       // seconds before a call-out may come again
constexpr float kNoMissionKm = 1000;
/// The request to fasten the belts stays on show this long unless the sign goes on, renewed at
/// this interval (the message box leaves a few seconds after its last message).
constexpr double kSeatBeltRequestSeconds = 30;
constexpr double kSeatBeltRequestRenew = 3;

std::string Says(TextIds id)
{
    return TextLoaderManager::GetText(id);
}

void Show(const std::string& text, int priority, SoundNames sound)
{
    InGameInterface::TriggerShowTextEvent(text, priority, sound, 0);
}
} // namespace

Wait LevelManager::FlightSeconds(double seconds)
{
    auto left = std::make_shared<double>(seconds);
    auto counting = [this, left] {
        if (!isPaused)
            *left -= world().time.deltaTime;
        return *left <= 0;
    };
    return Until(counting);
}

float LevelManager::DistanceToDestinationKm() const
{
    const AirportSettings* d = DestinationSettings();
    if (!d)
        return kNoMissionKm;
    float k = EarthDistance::GetEarthCoefficient(GetTileJ() % AsyncLoadManager::jMapLength,
                                                 GetPlaneLatitude(), d->tileJIndex, d->airportLatitude);
    return float(MapDistance::WrappedKm(GetPlaneWorldPosition(), MapDistance::AirportMapPosition(*d), k));
}

// ---------------------------------------------------------------------------------------------
// Voices

void LevelManager::PlayVoice(const std::string& stem, int count)
{
    if (!canPlayVoiceSound)
        return;
    SoundNames voice;
    if (!Parse(stem + std::to_string(Random::Range(1, count + 1)), voice))
        return;
    SoundLoaderManager* sounds = SoundLoader();
    if (!sounds)
        return;
    canPlayVoiceSound = false;
    StartRoutine("CanPlayVoiceSound", CanPlayVoiceSound(sounds->AddFxSoundAndReturnLength(voice, false)));
}

Routine LevelManager::CanPlayVoiceSound(double waitingTime)
{
    co_await Seconds(waitingTime); // engine time: a voice ends while paused too
    canPlayVoiceSound = true;
}

void LevelManager::StartTakeOffSounds()
{
    readyForLanding = false;
    StartRoutine("TakeOffSounds", TakeOffSounds());
}

Routine LevelManager::TakeOffSounds()
{
    co_await FlightSeconds(10);
    PlayVoice("TakeOffSoundVoice", 5);
}

Routine LevelManager::InFlightSounds()
{
    if (GetSeaLevelAltitude() > kCruiseHeight && !turbulenceOn) {
        inFlightSoundOn = true;
        PlayVoice("InFlightSoundVoice", 10);
    }
    co_await FlightSeconds(60);
    inFlightSoundOn = false;
    StartRoutine("InFlightSounds", InFlightSounds());
}

void LevelManager::StartLandingSounds()
{
    StartRoutine("LandingSounds", LandingSounds());
}

Routine LevelManager::LandingSounds()
{
    StopRoutine("InFlightSounds");
    if (PlaneEngine* engine = planeEngine.Get(); engine && engine->CurrentlyLanding()) {
        StopRoutine("LandingSounds");
        co_return;
    }
    co_await FlightSeconds(5);
    if (!readyForLanding && canPlayVoiceSound) {
        readyForLanding = true;
        PlayVoice("ReadyForLanding", 2);
    }
    co_await FlightSeconds(40);
    if (canPlayVoiceSound && DistanceToDestinationKm() > 100) {
        const char* stem = landingType == LandingType::None ? "InFlightSoundVoice" : "AirportApproach";
        Log::Info("{}", stem);
        PlayVoice(stem, landingType == LandingType::None ? 10 : 2);
    }
    StartRoutine("LandingSounds", LandingSounds());
}

void LevelManager::StopApproachRoutines()
{
    // The flight-long draws (turbulence, UFO), the voice gate's re-arm, the display refresh and
    // the lessons' counters go on: stopping them would leave them off, or their flags stuck, for
    // the rest of the flight.
    for (const char* name :
         {"CanTakeOffSeatBelt", "PleasePutYourSeatBelt", "TakeOffSounds", "InFlightSounds", "LandingSounds"})
        StopRoutine(name);
    givePrizeForSeatBelt = false;
    readyForLanding = false;
    inFlightSoundOn = false;
}

// ---------------------------------------------------------------------------------------------
// Seat belt

void LevelManager::SeatBeltPenalty()
{
    int p = xpManager ? xpManager->XPPenalty() : 0;
    Show(GeneralFunctions::ColoredText(
             Says(TextIds::SeatBelt) + " " + Says(TextIds::Off) + "   -" + std::to_string(p) + " XP", kRed),
         10, SoundNames::WarningNormal);
    if (auto* display = world().FindObjectOfType<InGameInterface>())
        display->StopBlinking(ClippingType::SeatBeltBlinking);
}

void LevelManager::CheckSeatBeltTakeOffLanding(int altitude)
{
    PlaneEngine* engine = planeEngine.Get();
    GameStatusTracker* status = GameStatus();
    if (!engine || !status)
        return;
    if (altitude > kTakeOffHeight && !planeTakeOff) {
        planeTakeOff = true;
        givePrizeForSeatBelt = false;
        if (engine->GetSeatBeltStatus())
            StartRoutine("CanTakeOffSeatBelt", CanTakeOffSeatBelt(true));
        else
            SeatBeltPenalty();
        StopRoutine("TakeOffSounds");
        StartRoutine("InFlightSounds", InFlightSounds());
    } else if (planeTakeOff && engine->OneWheelGrounded() &&
               status->GetCurrentAirport() == status->GetDestinationAirport()) {
        planeTakeOff = false;
        if (!engine->GetSeatBeltStatus()) {
            SeatBeltPenalty();
        } else if (!levelFail) {
            givePrizeForSeatBelt = false;
            StartRoutine("CanTakeOffSeatBelt", CanTakeOffSeatBelt(false));
        }
        StopRoutine("LandingSounds");
        PlayVoice("LandingSoundVoice", 3);
    }
}

void LevelManager::StartCanTakeOffSeatBelt(bool takeoff)
{
    givePrizeForSeatBelt = false;
    StartRoutine("CanTakeOffSeatBelt", CanTakeOffSeatBelt(takeoff));
}

Routine LevelManager::CanTakeOffSeatBelt(bool takeoff)
{
    if (takeoff)
        co_await Until([this] { return planeEngine && planeEngine->GetLandingGearStatus(); });
    // The wait's test lives in the routine's frame and reads its locals by reference: a closure
    // that owns anything (a shared count, a string) must not be a temporary of the co_await, whose
    // temporaries this compiler may destroy twice.
    double left = kUnfastenWait;
    bool failed = false;
    co_await Until([this, &left, &failed] {
        if (levelFail) {
            failed = true;
            return true;
        }
        if (!isPaused)
            left -= world().time.deltaTime;
        return left <= 0;
    });
    if (failed)
        co_return;
    if (takeoff)
        co_await Until([this] { return planeEngine && planeEngine->GetAltitide() >= kUnfastenHeight; });
    if (planeEngine && planeEngine->GetSeatBeltStatus()) {
        if (InGameInterface* display = inGameInterface.Get())
            display->StartBlinking(ClippingType::SeatBeltBlinking, false);
        // Without a touch screen it says which key works the sign, as the request to fasten does.
        std::string text = Says(TextIds::TakeOffSeatBelt);
        if (!Input::hasTouchScreen())
            text += "   " + Says(TextIds::Key) + " X";
        Show(text, 1, SoundNames::WarningNormal);
    }
}

void LevelManager::PutYourSeatBelt()
{
    // A word that the sign may go off, still waiting on the climb after the take-off (or on the
    // roll-out of a landing), would come after this request and undo it: the cabin is asked to
    // fasten now, and a pilot who did as told would be fined for it at the touch.
    StopRoutine("CanTakeOffSeatBelt");
    if (InGameInterface* display = inGameInterface.Get())
        display->StartBlinking(ClippingType::SeatBeltBlinking, true);
    StartRoutine("PleasePutYourSeatBelt", PleasePutYourSeatBelt());
}

Routine LevelManager::PleasePutYourSeatBelt()
{
    givePrizeForSeatBelt = true;
    // Without a touch screen the request says which key works the sign, while it is off: the
    // request comes whatever the sign shows, and a sign already on needs no key.
    std::string text = Says(TextIds::PleasePutYourSeatBelt) + " ";
    PlaneEngine* plane = planeEngine.Get();
    if (!Input::hasTouchScreen() && !(plane && plane->GetSeatBeltStatus()))
        text += "  " + Says(TextIds::Key) + " X";
    Show(text, 1, SoundNames::Alert);
    co_await FlightSeconds(2);
    PlayVoice("FastenSeatBeltVoice", 2);
    // The request stays up until the sign is on, for a while at most.
    for (double shown = 2; shown < kSeatBeltRequestSeconds; shown += kSeatBeltRequestRenew) {
        co_await FlightSeconds(kSeatBeltRequestRenew);
        PlaneEngine* engine = planeEngine.Get();
        if (!givePrizeForSeatBelt || !engine || engine->GetSeatBeltStatus() || levelFail)
            co_return;
        if (InGameInterface* display = inGameInterface.Get())
            display->RenewText(text, 1);
    }
}

void LevelManager::GivePrizeForSeatBeltOn()
{
    if (!givePrizeForSeatBelt)
        return;
    givePrizeForSeatBelt = false;
    int b = xpManager ? xpManager->AddBonusXP() : 0;
    Show(Says(TextIds::SeatBelt) + " " + Says(TextIds::On) + "   +" + std::to_string(b) + " XP", 10,
         SoundNames::WarningNormal);
}

// ---------------------------------------------------------------------------------------------
// Turbulence and the UFO

void LevelManager::ShakeCamera()
{
    if (CameraManager* cameras = cameraManager.Get())
        cameras->ShakingCamera(true);
}

Routine LevelManager::TurbulentZone()
{
    GameStatusTracker* status = GameStatus();
    bool hit = status && status->ActiveMission() && landingType == LandingType::None &&
               GetSeaLevelAltitude() >= kWeatherHeight && Random::Range(0, 10) == 7;
    if (hit) {
        turbulenceOn = true;
        if (inFlightSoundOn)
            co_await FlightSeconds(30);
        if (SoundLoaderManager* sounds = SoundLoader())
            sounds->AddFxSound(SoundNames::TurbulenceSoundVoice, false);
        co_await FlightSeconds(2);
        if (InGameInterface* display = inGameInterface.Get())
            display->StartBlinking(ClippingType::SeatBeltBlinking, true);
        givePrizeForSeatBelt = true;
        Show(Says(TextIds::PleasePutYourSeatBelt) + " ", 1, SoundNames::Alert);
        co_await FlightSeconds(2);
        PlayVoice("FastenSeatBeltVoice", 2);
        co_await FlightSeconds(7);
        if (planeEngine && !planeEngine->GetSeatBeltStatus()) {
            int p = xpManager ? xpManager->XPPenalty() : 0;
            Show(GeneralFunctions::ColoredText(
                     Says(TextIds::SeatBeltPenalty) + "   -" + std::to_string(p) + " XP", kRed),
                 10, SoundNames::WarningNormal);
        }
        if (landingType == LandingType::None) {
            ShakeCamera();
            if (SoundsEffects* effects = SoundsEffects::InstanceOrNull())
                effects->PlaySound(SoundEffectType::Turbulence, 1);
        }
    }
    co_await FlightSeconds(kTurbulenceCycle);
    turbulenceOn = false;
    StartRoutine("TurbulentZone", TurbulentZone());
}

Routine LevelManager::UFOAppear()
{
    GameStatusTracker* status = GameStatus();
    bool hit = status && landingType == LandingType::None && GetSeaLevelAltitude() >= kWeatherHeight &&
               Random::Range(0, 10) == 3 && status->JobsDone() > 0 && status->JobsDone() % 5 == 0;
    if (hit) {
        if (auto* analytics = AnalyticsManager::Get(world()))
            analytics->NewDesignEvent("UFO:Appear");
        ufoObject = Resources::Instantiate("UFO", Vec3(0), Quat(1, 0, 0, 0));
        if (SoundLoaderManager* sounds = SoundLoader())
            sounds->AddFxSound(SoundNames::UFO, false);
        double angle = 0;
        while (angle * Mathf::Rad2Deg < 360) {
            co_await NextFrame();
            Object* ufo = ufoObject.Get();
            Transform* plane = GetPlaneTransform();
            if (!ufo || !plane)
                break;
            if (!isPaused) {
                angle += kUfoTurnRate * world().time.deltaTime;
                Vec3 p = plane->position();
                ufo->transform.SetPosition({p.x + std::cos(angle) * kUfoRadius,
                                            p.y + 2 + Random::Range(-0.1, 0.1),
                                            p.z + std::sin(angle) * kUfoRadius});
            }
        }
        if (Object* ufo = ufoObject.Get())
            world().Destroy(ufo);
    }
    co_await FlightSeconds(kUfoCycle);
    StartRoutine("UFOAppear", UFOAppear());
}

// ---------------------------------------------------------------------------------------------
// Engine failure and call-outs

void LevelManager::CheckEngineFailure()
{
    if (!possibleDamage || DistanceToDestinationKm() >= towerLandingDistance + 100)
        return;
    possibleDamage = false;
    engineOnFire = true;
    GameStatusTracker* status = GameStatus();
    int side = (Random::Range(0, 2) == 0) ? -1 : 1;
    Log::Info("ENGINE DAMAGE {}", side);
    if (status)
        status->SetPlaneDamage(side);
    if (PlaneEngine* engine = planeEngine.Get())
        engine->DamagePlane(side);
    if (auto* analytics = AnalyticsManager::Get(world()))
        analytics->NewDesignEvent("EngineDamage:" + std::to_string(status ? status->JobsDone() : 0));
    if (InGameInterface* display = inGameInterface.Get())
        display->SetEngineToBreak();
    if (CameraManager* cameras = cameraManager.Get())
        cameras->PrepareCameraForShake();
    Invoke("ShowEngineFailure", 5, [this] { ShowEngineFailure(); });
}

void LevelManager::ShowEngineFailure()
{
    Show(GeneralFunctions::ColoredText(Says(TextIds::EngineFailure), kRed), 1000,
         SoundNames::WarningAltitude);
}

void LevelManager::AltitudeCallOuts()
{
    float dt = float(world().time.deltaTime);
    current200Time += dt;
    current100Time += dt;
    current50Time += dt;
    if (!planeEngine)
        return;
    int h = GeneralFunctions::GetAltitude(planeEngine->GetAltitide());
    SoundLoaderManager* sounds = SoundLoader();
    auto call = [&](int low, int high, float& timer, SoundNames sound) {
        if (h >= low && h <= high && timer > kCallOutRepeat) {
            timer = 0;
            if (sounds)
                sounds->AddFxSound(sound, false);
        }
    };
    call(191, 209, current200Time, SoundNames::Altitude200);
    call(91, 109, current100Time, SoundNames::Altitude100);
    call(41, 59, current50Time, SoundNames::Altitude50);
}

} // namespace vt
