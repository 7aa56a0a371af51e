/*
 * Follows the airport name it is given and acts only when that name changes: the old airport's
 * colliders go off within the call, then a routine switches the new one's on. lastAirport links
 * the two halves, since it tells the next deactivation which holder to look for.
 */
#include "game/world/ColliderManager.h"

#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
constexpr const char* RoutineName = "ActivateColliders";
const std::string HolderPrefix = "BoxCollidersHolder_";
} // namespace

void ColliderManager::UpdateColliders(const std::string& airportName)
{
    if (airportName == airport)
        return;
    DeactivateColliders();
    if (!airportName.empty()) {
        AirportsEnum value;
        if (Parse(airportName, value))
            ActivateColliders(value);
        else
            Log::Warn("'{}' is no airport; no colliders are switched on", airportName);
    }
    // Kept even for an unknown name, so the warning comes once per change and not every frame.
    airport = airportName;
}

void ColliderManager::DeactivateColliders()
{
    // Stopped first, or a half-done SwitchOn would go on enabling children after the loop below.
    StopRoutine(RoutineName);
    Object* holder = world().Find(HolderPrefix + ToString(lastAirport));
    if (!holder)
        return;
    for (Transform* child : holder->transform.Children())
        child->object().SetActive(false);
}

void ColliderManager::ActivateColliders(AirportsEnum airportValue)
{
    lastAirport = airportValue;
    if (world().Find(HolderPrefix + ToString(airportValue)))
        StartRoutine(RoutineName, SwitchOn(HolderPrefix + ToString(airportValue)));
}

Routine ColliderManager::SwitchOn(std::string holderName)
{
    for (int k = 0;; ++k) {
        // Looked up again each frame because the holder may be gone by then, which ends the
        // routine.
        Object* holder = world().Find(holderName);
        if (!holder || k >= holder->transform.childCount())
            co_return;
        holder->transform.GetChild(k)->object().SetActive(true);
        co_await NextFrame();
    }
}

} // namespace vt
