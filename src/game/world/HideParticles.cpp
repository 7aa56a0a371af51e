/*
 * Measures the offset every frame but touches the particle objects only when the result flips;
 * empty handles are skipped.
 */
#include "game/world/HideParticles.h"

#include <cmath>

namespace vt {

void HideParticles::Update()
{
    bool near = std::abs(transform().position().x) < showWithin;
    if (near == active)
        return;
    active = near;
    for (auto& p : particles)
        if (Object* o = p.Get())
            o->SetActive(near);
}

} // namespace vt
