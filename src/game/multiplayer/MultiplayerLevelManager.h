#pragma once
// The race controller. So far the parts that the clock and the race's popups reach: the pause
// flag and the neutral tilt handed to the tilt scheme.
#include "game/core/Singleton.h"

namespace vt {

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    bool isPaused = false;
    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }

private:
    float tiltOrigin = 0;
};

} // namespace vt
