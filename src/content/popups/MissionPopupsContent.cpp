/*
 * Registers the career mission popups by calling each group's registration in turn.
 */
#include "content/popups/MissionPopups.h"

namespace vt::content {

void RegisterMissionPopups()
{
    RegisterMissionList();
    RegisterWorldMap();
    RegisterLandingOptions();
    RegisterFlightOutcomePopups();
}

} // namespace vt::content
