/*
 * Drives one marked spot on an airport's ground. Start works out the airport from the object's
 * name, subscribes to the three static events and sets the first visibility; after that the events
 * decide whether the spot shows. Show is the single switch: it toggles the children and starts or
 * stops the AreInPoint poll, so a hidden spot does no presence checks. The poll turns entering the
 * radius into one call to Arrived, which passes control to the level, the plane's engine and the
 * display according to the point's type.
 */
#include "game/missions/ServicesPoints.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GenericInterfaceController.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"

namespace vt {

namespace {
// Zero-based index of the airport's piece, which is also the number of separators to skip before
// it.
constexpr size_t kAirportPiece = 2;
} // namespace

void ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType type)
{
    if (onActivateServicePoint.HasHandlers())
        onActivateServicePoint.Invoke(type);
}

void ServicesPoints::TriggerHideServicePointEvent(ServicesPointType type)
{
    if (onHideServicePoint.HasHandlers())
        onHideServicePoint.Invoke(type);
}

void ServicesPoints::TriggerRefreshServicePointEvent()
{
    if (onRefreshServicePoint.HasHandlers())
        onRefreshServicePoint.Invoke();
}

std::string ServicesPoints::AirportOfPoint(const std::string& objectName)
{
    // For "a_b_c_d" the loop leaves begin at 4 and the next separator is at 5, so the result is
    // "c". With "a_b_c" there is no closing separator and the rest of the name is taken; a name
    // with fewer than two separators gives an empty airport.
    size_t begin = 0;
    for (size_t piece = 0; piece < kAirportPiece; ++piece) {
        size_t cut = objectName.find('_', begin);
        if (cut == std::string::npos)
            return "";
        begin = cut + 1;
    }
    size_t end = objectName.find('_', begin);
    return objectName.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

GameStatusTracker* ServicesPoints::GameStatus()
{
    // Looked up on first use and again whenever the handle is empty. The result can still be null,
    // so callers check it.
    if (!gameStatus) {
        GameManager* gm = GameManager::InstanceOrNull();
        gameStatus = gm ? gm->GameStatus() : world().FindObjectOfType<GameStatusTracker>(true);
    }
    return gameStatus.Get();
}

void ServicesPoints::Start()
{
    // Must be set before InitializePoint, which compares it with the mission's destination.
    currentAirport = AirportOfPoint(object().name());
    onActivateServicePoint.Add(this, &ServicesPoints::ServicesPoints_onActivateServicePoint);
    onHideServicePoint.Add(this, &ServicesPoints::ServicesPoints_onHideServicePoint);
    onRefreshServicePoint.Add(this, &ServicesPoints::InitializePoint);
    InitializePoint();
    // A mission-complete point made while a mission to its airport is on (the destination
    // streamed in on the way, or a flight resumed from its checkpoint) missed the mission's
    // activate event: it shows itself, or the mission could never be completed.
    GameStatusTracker* status = GameStatus();
    if (type == ServicesPointType::MissionComplete && status && status->ActiveMission() &&
        status->GetDestinationAirport() == currentAirport)
        Show(true);
}

void ServicesPoints::OnDestroy()
{
    // The events are static and outlive this component, so a handler left behind would be called
    // on a destroyed object.
    onActivateServicePoint.RemoveAll(this);
    onHideServicePoint.RemoveAll(this);
    onRefreshServicePoint.RemoveAll(this);
}

void ServicesPoints::InitializePoint()
{
    GameStatusTracker* status = GameStatus();
    const bool mission = status && status->ActiveMission();
    const bool here = mission && status->GetDestinationAirport() == currentAirport;
    // During a mission from A to B, the points at A show take-off and hide mission selection,
    // while B hides both. Without a mission, or without a tracker, only mission selection shows.
    switch (type) {
    case ServicesPointType::MissionComplete:
        // Shown only by the activate event once a mission to here is chosen.
        if (!here)
            Show(false);
        // At the destination the visibility is left alone, so a refresh does not hide a point that
        // is already shown.
        break;
    case ServicesPointType::SelectMission: Show(!mission); break;
    case ServicesPointType::TakeOff: Show(mission && !here); break;
    }
}

void ServicesPoints::ServicesPoints_onActivateServicePoint(ServicesPointType kind)
{
    if (kind != type)
        return;
    // The event carries only a type and reaches points of every loaded airport, so the destination
    // check keeps the others hidden.
    if (type == ServicesPointType::MissionComplete) {
        GameStatusTracker* status = GameStatus();
        if (!status || status->GetDestinationAirport() != currentAirport)
            return;
    }
    Show(true);
}

void ServicesPoints::ServicesPoints_onHideServicePoint(ServicesPointType kind)
{
    if (kind == type)
        Show(false);
}

void ServicesPoints::Show(bool value)
{
    shown = value;
    for (Transform* child : transform().Children())
        child->object().SetActive(value);
    // Stopped in both cases, so showing a point twice restarts its poll instead of running two.
    // wasActive is kept: a point shown again with the aircraft still inside waits for it to leave
    // and return.
    StopRoutine("AreInPoint");
    if (value)
        StartRoutine("AreInPoint", AreInPoint());
}

bool ServicesPoints::CheckIfPlaneAreInPoint() const
{
    LevelManager* level = LevelManager::InstanceOrNull();
    const Vec3 plane = level ? level->GetPlaneLocalPosition() : Vec3(0);
    // An exact zero stands for "no position" and is never inside, even for a point near the
    // origin.
    if (plane == Vec3(0))
        return false;
    return glm::distance(transform().position(), plane) <= kPointRadius;
}

Routine ServicesPoints::AreInPoint()
{
    for (;;) {
        areInPoint = CheckIfPlaneAreInPoint();
        GameStatusTracker* status = GameStatus();
        if (status && status->GetCurrentAirport() == currentAirport) {
            if (!areInPoint) {
                wasActive = false;
            } else if (!wasActive) {
                // Set before Arrived, because arriving at a take-off point raises the hide event,
                // which stops this very routine.
                wasActive = true;
                Arrived();
            }
        }
        co_await Seconds(kPollPeriod);
    }
}

void ServicesPoints::Arrived()
{
    LevelManager* level = LevelManager::InstanceOrNull();
    PlaneEngine* engine = level ? level->GetPlaneEngine() : nullptr;
    InGameInterface* display = world().FindObjectOfType<InGameInterface>();
    switch (type) {
    case ServicesPointType::SelectMission:
        if (engine)
            engine->StopPlane();
        if (display)
            display->SelectMission();
        break;
    case ServicesPointType::MissionComplete:
        if (engine)
            engine->StopPlane();
        LevelManager::TriggerLevelCompleteEvent();
        break;
    case ServicesPointType::TakeOff: {
        if (level) {
            level->FindingPath(false);
            level->SetReadyForTakeOff(true);
        }
        GameStatusTracker* status = GameStatus();
        if (status && status->CanShow(ShowOneTime::TutorialTakeOff)) {
            if (level)
                level->GamePause();
            if (AssetsLoaderManager* loader = AssetsLoaderManager::InstanceOrNull())
                loader->Load(PopupNames::TutorialTakeOff, dynamic_cast<GenericInterfaceController*>(display));
            status->MarkAsSeen(ShowOneTime::TutorialTakeOff);
        } else {
            // The ring gives no sign of its own once passed: the next step is said here (the
            // lesson's close says it on the first flight).
            InGameInterface::ShowClearedForTakeOff();
        }
        // Hides the take-off points of all airports, this one included, since that handler
        // compares only the type.
        TriggerHideServicePointEvent(ServicesPointType::TakeOff);
        break;
    }
    }
}

} // namespace vt
