#pragma once
// What the flight body asks of the aircraft's model: set it up, link the visible wheels to the
// wheel colliders, show each physics step's state, and puff tyre smoke. The model component of
// every "-Graphics" template implements it.
#include "engine/scene/Component.h"
#include "game/controls/InputProperties.h"
#include "game/core/SavedRecords.h"

namespace vt {

struct AxleInfo;
class PlaneSounds;

class PlaneModel : public Component {
public:
    /// Prepares the flying model: paint and texts, an RPM range for the sounds, the gear state.
    virtual void Initialize(const UpgradeVisual& upgradeVisual, float minRotationSpeed,
                            float maxRotationSpeed, bool landingGearState) = 0;
    virtual void SetColliders(const AxleInfo& wheel) = 0;
    /// Once a physics step: altitude in metres above the ground below, forward speed in km/h.
    virtual void UpdateVisuals(const InputProperties& input, float rpm, bool landingGearOn, bool landDrive,
                               float altitude, int forwardSpeed, int damageSide) = 0;
    /// Activates and starts the tyre-smoke effect of wheel i of the flight body.
    virtual void PlayTireSmoke(int wheelIndex) = 0;
    /// The aircraft's sounds, found on the model.
    virtual PlaneSounds* GetPlaneSounds() = 0;
};

} // namespace vt
