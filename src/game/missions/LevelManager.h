#pragma once
// The flight controller of a career flight. This is the part that the popups of the first flight
// reach: whether a tutorial step runs, and the neutral tilt handed to the tilt scheme.
#include "game/core/Singleton.h"

namespace vt {

class LevelManager : public Singleton<LevelManager> {
public:
    bool tutorialIsActive = false;
    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }

private:
    float tiltOrigin = 0;
};

} // namespace vt
