/*
 * Three small components look up the race controller at the moment of use and skip their work on
 * it when there is none. One ends the race near a point, one passes a network call on to the
 * controller, and one turns its object about the vertical axis to follow the active camera.
 */
#include "game/multiplayer/RaceParts.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace vt {

void MultiplayerCompleteMissionPoint::Update()
{
    if (!check)
        return;
    time += float(world().time.deltaTime);
    if (time <= checkTime)
        return;
    if (!PlaneIsInPoint()) {
        // A miss restarts the interval, so the distance is measured again only after another 0.3
        // s.
        time = 0;
        return;
    }
    if (auto* race = MultiplayerLevelManager::InstanceOrNull())
        if (PlaneEngine* engine = race->planeEngine.Get())
            engine->StopPlane();
    LevelManager::TriggerLevelCompleteEvent();
    check = false;
}

bool MultiplayerCompleteMissionPoint::PlaneIsInPoint() const
{
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    Transform* plane = race ? race->GetPlaneTransform() : nullptr;
    if (!plane)
        return false;
    Vec3 p = plane->position();
    // A position of exactly the origin counts as out of reach, even if the point itself lies
    // there.
    if (p == Vec3(0))
        return false;
    return glm::distance(transform().position(), p) <= kReach;
}

void Sync::Start()
{
    view = object().GetComponent<NetworkView>();
    if (NetworkView* v = view.Get())
        v->OnCall(this, "StartRace", &Sync::StartRace);
}

void Sync::StartRace(const online::RemoteCallInfo& call)
{
    // The call must carry exactly one argument, stored as a double; an integer is dropped too.
    if (call.args.size() != 1)
        return;
    const double* startTime = std::get_if<double>(&call.args[0]);
    if (!startTime)
        return;
    if (auto* race = MultiplayerLevelManager::InstanceOrNull())
        race->StartGame(*startTime);
}

void FaceCamera::LateUpdate()
{
    auto* race = MultiplayerLevelManager::InstanceOrNull();
    Transform* camera = race ? race->GetActiveCamera() : nullptr;
    if (!camera)
        return;
    Vec3 here = transform().position();
    targetposition = camera->position();
    // Taking this object's own height keeps it upright. Straight above or below the camera no
    // direction is left, so the old rotation stays.
    targetposition.y = here.y;
    if (glm::length(targetposition - here) < 1e-6)
        return;
    transform().LookAt(targetposition);
    transform().Rotate(Vec3(0, 1, 0), 180.0);
}

} // namespace vt
