#pragma once
// Switches particle objects off while this object is away from the aircraft on the x axis (the
// aircraft stays near the scene's origin), and on again when it comes back within 12 units.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace vt {

class HideParticles : public Component {
public:
    static constexpr double showWithin = 12; // units of world x from the origin, exclusive
    std::vector<Handle<Object>> particles;   // content
    bool active = true;

    void Update() override;
};

} // namespace vt
