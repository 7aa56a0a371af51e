#pragma once
// A marked spot on an airport's ground where the player picks a mission, is cleared for take-off
// or completes a mission. The airport content places one for each kind; the airport it belongs to
// is the third "_"-separated piece of its object's name.
#include "engine/io/Enum.h"
#include "engine/scene/Component.h"

namespace vt {

VT_ENUM(ServicesPointType, TakeOff, MissionComplete, SelectMission)

class ServicesPoints : public Component {
public:
    ServicesPointType type = ServicesPointType::SelectMission;
};

} // namespace vt
