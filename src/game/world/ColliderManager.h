#pragma once
// Switches the box colliders of the airport under the aircraft on, one a frame, and those of the
// airport it left off at once. An airport's colliders hang under its object
// "BoxCollidersHolder_" + airport name and start switched off.
#include <string>

#include "engine/scene/Component.h"
#include "game/missions/CheckpointInformation.h"

namespace vt {

class ColliderManager : public Component {
public:
    std::string airport;
    AirportsEnum lastAirport = AirportsEnum::Antarctica;

    /// Once a frame with the airport under the aircraft (empty when over no airport's ground).
    void UpdateColliders(const std::string& airportName);
    void DeactivateColliders();
    void ActivateColliders(AirportsEnum airportValue);

private:
    Routine SwitchOn(std::string holderName);
};

} // namespace vt
