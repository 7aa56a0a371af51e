#pragma once
// Keeps a cloud bed's emissive colour on the hour's clear-sky clouds colour. It waits until the
// flight has its weather, then recolours its particles every restartCourutine seconds.
#include "engine/scene/Component.h"

namespace vt {

class DayTimeLightProperties;

class CloudsBedColor : public Component {
public:
    Handle<DayTimeLightProperties> dayTimeLightProperties; // found at run time
    float restartCourutine = 1;                            // seconds between colour updates

    void Start() override;

private:
    Routine WaitForWeather();
    Routine UpdateColor();
};

} // namespace vt
