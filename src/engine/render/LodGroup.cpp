/*
 * Chooses one level by distance and shows it through the lodHidden flag of the renderers; it also
 * holds the registration of PlanarReflection.
 */
#include "engine/render/LodGroup.h"

#include "engine/render/PlanarReflection.h"
#include "engine/render/RenderRegistry.h"

namespace vt {

LodGroup::LodGroup()
{
    RenderRegistry<LodGroup>::Add(this);
}

LodGroup::~LodGroup()
{
    RenderRegistry<LodGroup>::Remove(this);
}

int LodGroup::LevelFor(double distance) const
{
    double low = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Ranges are half open. Distances 50 and 200 with bias 2 give 0 to 100 and 100 to 400, so
        // 100 is level 1 and 400 gives -1.
        double high = double(levels[i].distance) * double(bias);
        if (distance >= low && distance < high)
            return int(i);
        low = high;
    }
    return -1;
}

void LodGroup::Apply(double distance)
{
    int chosen = LevelFor(distance);
    // All are hidden before the chosen ones are shown, so a renderer listed in two levels still
    // appears.
    for (auto& level : levels)
        for (auto& r : level.renderers)
            if (auto* mr = r.Get())
                mr->lodHidden = true;
    if (chosen >= 0)
        for (auto& r : levels[size_t(chosen)].renderers)
            if (auto* mr = r.Get())
                mr->lodHidden = false;
}

void LodGroup::OnDisable()
{
    for (auto& level : levels)
        for (auto& r : level.renderers)
            if (auto* mr = r.Get())
                mr->lodHidden = false;
}

PlanarReflection::PlanarReflection()
{
    RenderRegistry<PlanarReflection>::Add(this);
}

PlanarReflection::~PlanarReflection()
{
    RenderRegistry<PlanarReflection>::Remove(this);
}

} // namespace vt
