#pragma once
// Lights that shine only at night: runway, taxiway and approach lights, lit windows, beacons.
// The day light reports the hour once a frame; when day turns to night or back, the event
// onNightChanged is raised (true: night), and every NightLights component switches the children
// of its object on at night and off by day. Content puts the lights under such an object.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vt {

class NightLights : public Component {
public:
    static constexpr float nightFrom = 20; // night when the hour is above this...
    static constexpr float nightUntil = 7; // ...or below this

    static bool IsNight(float hour) { return hour > nightFrom || hour < nightUntil; }
    /// Raised with true when night begins and with false when it ends.
    static inline Event<bool> onNightChanged;
    /// Night as last reported; false before the first report.
    static bool LightsOn() { return state == 1; }
    /// The hour of the day; raises onNightChanged on the first report and at each change.
    static void SetHour(float hour);
    /// Forgets the reported state, so the next report raises the event again (a new flight).
    static void Reset() { state = -1; }

    void OnEnable() override;
    /// Lamps added under the object after it came on take the state here.
    void Start() override;
    void OnDisable() override;

private:
    void Apply(bool night);
    static inline int state = -1; // -1 not reported, 0 day, 1 night
};

} // namespace vt
