/*
 * Turns the reported hour into a stored day or night state and raises the event only when that
 * state changes; a component that comes on later reads the stored state instead.
 */
#include "game/world/NightLights.h"

#include "engine/scene/Object.h"

namespace vt {

void NightLights::SetHour(float hour)
{
    int now = IsNight(hour) ? 1 : 0;
    if (now == state)
        return;
    state = now;
    onNightChanged.Invoke(now == 1);
}

void NightLights::OnEnable()
{
    onNightChanged.Add(this, &NightLights::Apply);
    Apply(LightsOn());
}

void NightLights::Start()
{
    Apply(LightsOn());
}

void NightLights::OnDisable()
{
    onNightChanged.Remove(this, &NightLights::Apply);
}

void NightLights::Apply(bool night)
{
    for (Transform* child : transform().Children())
        child->object().SetActive(night);
}

} // namespace vt
