#include "content/popups/MissionPopups.h"

namespace vt::content {

void RegisterMissionPopups()
{
    RegisterMissionList();
    RegisterWorldMap();
}

} // namespace vt::content
