// The flight body's steps that concern what lies under it: wheel contact, taxiing on the wheels,
// the ground ray with its airport detection, the landing rating and its delayed bonus, the crash
// on any contact of the body, and the warning inside restricted air space.
//
// A touchdown is rated only after the aircraft has flown over other ground ("Ground") and then
// over an airport ("Airport"); the first wheel contact after that crossing is the one rated.
#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneModel.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {

const std::string kAirportTag = "Airport";
const std::string kGroundTag = "Ground";
constexpr float kNoAirportBelow = 1000; // the ray's reading when no airport surface lies below
constexpr int kRestrictedAirSpacePriority = 100;

std::string HolderName(const Collider& collider)
{
    const Transform* parent = collider.object().transform.parent();
    return parent ? parent->object().name() : std::string();
}

GameStatusTracker* Tracker()
{
    auto* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

bool IsAirportName(const std::string& name)
{
    AirportsEnum parsed;
    return Parse(name, parsed);
}

} // namespace

std::string PlaneEngine::AirportFromHolderName(const std::string& holderName)
{
    size_t first = holderName.find('_');
    if (first == std::string::npos)
        return {};
    size_t next = holderName.find('_', first + 1);
    return holderName.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

void PlaneEngine::CheckIfGrounded()
{
    oneWheelGrounded = false;
    allWheelsGrounded = true;
    const bool race = GameManager::multiplayer;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* collider = wheels[i].collider.Get();
        WheelHit hit;
        if (!collider || !collider->GetGroundHit(hit) || !hit.collider) {
            wheelsOnGround[i] = false;
            allWheelsGrounded = false;
            continue;
        }
        oneWheelGrounded = true;
        if (hit.collider->object().CompareTag(kAirportTag) && !wheelsOnGround[i]) {
            wheelsOnGround[i] = true;
            bool mainWheel =
                wheels[i].wheelPosition == Wheels::BackLeft || wheels[i].wheelPosition == Wheels::BackRight;
            bool autoland = false;
            if (!race)
                if (auto* level = LevelManager::InstanceOrNull())
                    autoland = level->LandingTypeProperty() == LandingType::Autoland;
            if (mainWheel && currentlyLanding && !autoland)
                if (PlaneModel* visuals = planeVisuals.Get()) {
                    visuals->PlayTireSmoke(int(i));
                    if (PlaneSounds* sounds = visuals->GetPlaneSounds())
                        sounds->TireSound();
                }
        }
        if (currentlyLanding && !qualitySet) {
            stars = hit.force < kGentleTouchdown ? 5 : hit.force < kFirmTouchdown ? 4 : 3;
            qualitySet = true;
            StartRoutine("AddLandingBonus", AddLandingBonus());
        }
    }

    if (!race) {
        if (allWheelsGrounded != oldLandingStatus) {
            oldLandingStatus = allWheelsGrounded;
            WheelHit hit;
            WheelCollider* first = wheels.empty() ? nullptr : wheels[0].collider.Get();
            GameStatusTracker* tracker = Tracker();
            if (allWheelsGrounded && first && first->GetGroundHit(hit) && hit.collider && tracker) {
                std::string name = AirportFromHolderName(HolderName(*hit.collider));
                if (name != tracker->GetCurrentAirport() && IsAirportName(name)) {
                    Log::Info("SET CURRENT AIRPORT {}", name);
                    tracker->SetCurrentAirport(name);
                    tracker->SaveGameStatus();
                    if (auto* level = LevelManager::InstanceOrNull())
                        level->FollowArrowsTutorial();
                }
            }
        }
    } else {
        oldLandingStatus = allWheelsGrounded;
    }
    if (allWheelsGrounded && currentTag != kAirportTag) {
        currentlyLanding = false;
        qualitySet = false;
        currentTag = kAirportTag;
    }
}

void PlaneEngine::LandDrive()
{
    if (!oneWheelGrounded) {
        // In the air the engine drives no wheel: one spun up there would meet the runway far
        // faster than the aircraft and throw it forward at the touch.
        for (auto& w : wheels)
            if (WheelCollider* c = w.collider.Get())
                c->motorTorque = 0;
        return;
    }
    for (auto& w : wheels) {
        WheelCollider* c = w.collider.Get();
        if (!c)
            continue;
        // A steering wheel that the engine does not drive starts each step from no torque, so
        // that its steering boost does not pile up from step to step.
        double torque = w.motor && power > 0 ? wheelPower : 0;
        // A held brake drives no wheel: the steering boost would otherwise speed the aircraft up
        // in a hard turn while the pilot brakes for it.
        // The boost keeps the aircraft moving round a tight turn; it fades out as the taxi gets
        // going, so that holding a turn never speeds the aircraft past a taxi.
        const double fade = std::clamp((kSteerBoostGoneKmh - forwardSpeed * kUnitsToKmh) /
                                           (kSteerBoostGoneKmh - kSteerBoostFullKmh),
                                       0.0, 1.0);
        const double boost = brakeInput ? 0 : wheelPower * powerIncreaseWhileSteering * fade;
        if (w.motor || w.steering) {
            c->motorTorque = torque;
            c->brakeTorque = 0;
        }
        if (!w.steering)
            continue;
        if (rollInput != 0) {
            c->steerAngle = rollInput * currentMaxSteerAngle * (w.inverse ? -1 : 1);
            c->motorTorque = torque + boost * std::abs(rollInput);
        } else if (yawInput != 0) {
            c->steerAngle = yawInput * currentMaxSteerAngle;
            c->motorTorque = torque + boost * std::abs(yawInput);
        } else {
            c->steerAngle = 0;
        }
    }
}

void PlaneEngine::CheckAltitude()
{
    RaycastHit hit;
    CastFilter filter;
    filter.ignore = rb.Get();
    Vec3 origin = transform().position() + Vec3(0, 0.03, 0);
    if (!Physics::Raycast(origin, V3::Down, std::numeric_limits<double>::infinity(), hit, filter) ||
        !hit.collider)
        return;
    groundAltitude = int(hit.distance);
    const std::string& tag = hit.collider->object().tag();
    if (!GameManager::multiplayer) {
        if (tag != kAirportTag) {
            airport.clear();
        } else if (airport.empty()) {
            std::string holder = HolderName(*hit.collider);
            Log::Info("{}", holder);
            airport = AirportFromHolderName(holder);
        }
    }
    if (currentTag.empty()) {
        currentTag = tag;
        currentlyLanding = tag != kAirportTag;
        qualitySet = false;
    } else if (currentTag == kAirportTag && tag == kGroundTag) {
        currentlyLanding = false;
        qualitySet = false;
        currentTag = kGroundTag;
    } else if (currentTag == kGroundTag && tag == kAirportTag) {
        currentlyLanding = true;
        qualitySet = false;
        currentTag = kAirportTag;
    }
    raycastAltitudeDistance = tag == kAirportTag ? float(hit.distance) : kNoAirportBelow;
}

float PlaneEngine::GetRaycastAltitudeDistanceInPause()
{
    CheckAltitude();
    return raycastAltitudeDistance;
}

Routine PlaneEngine::AddLandingBonus()
{
    co_await Seconds(kLandingBonusDelay);
    if (GameManager::multiplayer) {
        if (auto* race = MultiplayerLevelManager::Instance())
            race->AddLandingBonus(stars);
        co_return;
    }
    if (auto* level = LevelManager::Instance())
        level->AddLandingBonus(stars);
}

void PlaneEngine::OnCollisionEnter(const Collision& collision)
{
    if (!GameManager::multiplayer) {
        if (GameStatusTracker* tracker = Tracker()) {
            const Object* hit = collision.collider ? &collision.collider->object() : nullptr;
            std::string name;
            if (hit && hit->CompareTag(kAirportTag))
                name = AirportFromHolderName(HolderName(*collision.collider));
            // A building, a parked aircraft or the field beside the runway: the airport under the
            // aircraft says where it came down.
            if (!IsAirportName(name))
                name = airport;
            Log::Info("Crash: hit {} ({}) at {}", hit ? hit->name() : "nothing", hit ? hit->tag() : "",
                      name.empty() ? "no airport" : name);
            bool onDestination = false;
            if (tracker->ActiveMission() && IsAirportName(name) && name == tracker->GetDestinationAirport()) {
                tracker->SetCurrentAirport(name);
                onDestination = true;
            }
            tracker->currentLoadingOption =
                onDestination ? LoadGameOptions::CrashedOnDestination : LoadGameOptions::CrashedAnywhere;
        }
        StopRoutine("AddLandingBonus");
    }
    LevelManager::TriggerLevelFailEvent(FailedCause::Crash);
}

void PlaneEngine::OnTriggerStay(Collider&)
{
    warningTime += float(Time::fixedDeltaTime);
    if (warningTime > kRestrictedWarningPeriod) {
        warningTime = 0;
        InGameInterface::TriggerShowTextEvent(
            GeneralFunctions::ColoredText(TextLoaderManager::GetText(TextIds::RestrictedAirSpace),
                                          Color(1, 0, 0, 1)),
            kRestrictedAirSpacePriority, SoundNames::WarningAltitude, 0);
    }
}

} // namespace vt
