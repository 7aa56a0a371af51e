// The flight controller puts the aircraft back on an airport: where autoland left it, or at the
// start position.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/LevelManager.h"

namespace vt {

namespace {
void PlaceBody(PlaneEngine& engine, const Vec3& position, const Quat& rotation)
{
    engine.transform().SetPosition(position);
    engine.transform().SetRotation(rotation);
    if (auto* body = engine.object().GetComponent<Rigidbody>()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
    }
}
} // namespace

void LevelManager::PutPlaneOnStart(Transform* transformPosition)
{
    PlaneEngine* engine =
        planeEngine ? planeEngine.Get() : (planeObject ? planeObject->GetComponent<PlaneEngine>() : nullptr);
    if (!engine)
        return;
    GameStatusTracker* status = GameStatus();
    if (!transformPosition) {
        if (status)
            if (const AirportSettings* a = airportProperties.Find(status->GetCurrentAirport()))
                currentAirport = *a;
        if (Object* start = AirportMarker(currentAirport, "StartPosition"))
            PlaceBody(*engine, start->transform.position(), start->transform.rotation());
        engine->RemoveInertia();
        PlayAmbientAircraft();
        return;
    }
    if (gameTimeManager && AutolandingHolder::LightsOnAt(gameTimeManager->GetHourOfDay()))
        engine->ActivateLights();
    else
        engine->DeactivateLights();
    PlaceBody(*engine, transformPosition->position(), transformPosition->rotation());
    engine->RemoveInertia();
    if (status && status->ActiveMission()) {
        status->SetCurrentAirport(status->GetDestinationAirport());
        status->SaveGameStatus();
    }
    engine->StopPlaneAutolanding();
    GameResume();
    ResetPlayerPosition();
}

} // namespace vt
