/*
 * Starts the ambient aircraft animation at the current airport, provided PlaysAt accepts its
 * prefab.
 */
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/missions/LevelManager.h"

namespace vt {

void LevelManager::PlayAmbientAircraft()
{
    if (!RandomPlaneAnimations::PlaysAt(currentAirport.airportPrefab))
        return;
    // A null marker or a marker without the component ends the call silently.
    if (Object* paths = AirportMarker(currentAirport, "RandomPlaneLandingTakeOff"))
        if (auto* planes = paths->GetComponent<RandomPlaneAnimations>())
            planes->PlayAnimation();
}

} // namespace vt
