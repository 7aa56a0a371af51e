#pragma once
// The radar of a career flight. Its destination-changed event is raised when a mission is saved.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/LevelManager.h"

namespace vt {

struct AirportSettings;

class RadarManager : public Component {
public:
    static inline Event<> onDestinationChanged;
    static void TriggerDestinationChangedEvent()
    {
        if (onDestinationChanged.HasHandlers())
            onDestinationChanged.Invoke();
    }

    // Needed by the tower route:
    Vec3 destinationPosition{0};
    Vec3 pointPosition{0};
    void SetPointPosition(Vec3 point) { pointPosition = point; }
    void SetDestinationPosition(Vec3 destination) { destinationPosition = destination; }
    Vec3 CalculatePlanePosition() const
    {
        LevelManager* level = LevelManager::InstanceOrNull();
        return level ? level->GetPlaneWorldPosition() : Vec3(0);
    }
    float CalculateDistanceBetweenTwoAirports(const AirportSettings& first, const AirportSettings& second,
                                              bool& directRoute) const
    {
        return MapDistance::BetweenAirports(first, second, &directRoute);
    }
};

} // namespace vt
