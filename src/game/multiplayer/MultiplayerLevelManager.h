#pragma once
// The race controller, as far as the cameras need it: the cockpit's flight-data display.
#include "game/core/Singleton.h"

namespace vt {

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    void ShowDisplayInfo(bool value) { displayInfoIsActive = value; }
    bool DisplayInfoIsActive() const { return displayInfoIsActive; }

private:
    bool displayInfoIsActive = false;
};

} // namespace vt
