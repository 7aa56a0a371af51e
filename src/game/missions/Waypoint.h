#pragma once
// A node of an airport's taxi graph: the waypoints of the airport content, linked one way to the
// waypoints that can be taxied to next. The ground route search fills `previous` and `distance`.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vt {

class Waypoint : public Component {
public:
    std::vector<Handle<Waypoint>> neighbors;
    Handle<Waypoint> previous;
    float distance = 0;
};

} // namespace vt
