#include "content/popups/MissionPopups.h"

namespace vt::content {

void RegisterMissionPopups()
{
    RegisterMissionList();
}

} // namespace vt::content
