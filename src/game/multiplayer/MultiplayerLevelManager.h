#pragma once
// The race controller. So far the parts that the clock, the race's popups and the cameras reach:
// the pause flag, the neutral tilt handed to the tilt scheme and the cockpit's flight-data display.
#include "game/core/Singleton.h"

namespace vt {

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    bool isPaused = false;
    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }
    void ShowDisplayInfo(bool value) { displayInfoIsActive = value; }
    bool DisplayInfoIsActive() const { return displayInfoIsActive; }

private:
    float tiltOrigin = 0;
    bool displayInfoIsActive = false;
};

} // namespace vt
