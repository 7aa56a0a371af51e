#pragma once
// The race controller. This is the part that the race's popups reach: the neutral tilt handed to
// the tilt scheme.
#include "game/core/Singleton.h"

namespace vt {

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    /// The accelerometer's z value that the tilt scheme reads as level.
    void UpdateOrigin(float z) { tiltOrigin = z; }
    float TiltOrigin() const { return tiltOrigin; }

private:
    float tiltOrigin = 0;
};

} // namespace vt
