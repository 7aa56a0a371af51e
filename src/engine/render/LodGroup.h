#pragma once
// Levels of detail: which renderers show by the camera's distance to this object. Level i
// shows while the distance is below its `distance` and at least the previous one's; beyond
// the last level nothing of the group shows.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vt {

class LodGroup : public Component {
public:
    struct Level {
        float distance = 0; // units from the camera
        std::vector<Handle<MeshRenderer>> renderers;
    };
    LodGroup();
    ~LodGroup() override;
    std::vector<Level> levels;
    /// Multiplies every level's distance (a quality setting).
    float bias = 1;

    /// The level for a distance, or -1 beyond the last.
    int LevelFor(double distance) const;
    /// Shows one level's renderers and hides the others', for a camera at that distance.
    void Apply(double distance);
    void OnDisable() override;
};

} // namespace vt
