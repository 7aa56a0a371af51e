#pragma once
// The ground's materials and the graphics quality: every ground material in use (`orig`) takes
// the whole look of one of its two sources, `diff` (a plain lit surface, no detail textures) on
// Low quality and `splatmap` (the detailed ground) above. Copying the source into the material in
// use changes every chunk that draws with it at once, meshes untouched.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "game/core/SavedRecords.h"

namespace vt {

struct GroundMaterial {
    std::shared_ptr<Material> orig, diff, splatmap;
};

/// Gives every ground material the source for the quality level; an entry missing a material is
/// left as it is.
inline void ApplyGroundQuality(std::vector<GroundMaterial>& materials, QualityLevel quality)
{
    for (GroundMaterial& g : materials) {
        const std::shared_ptr<Material>& source = quality == QualityLevel::Low ? g.diff : g.splatmap;
        if (g.orig && source && source != g.orig)
            *g.orig = *source;
    }
}

} // namespace vt
