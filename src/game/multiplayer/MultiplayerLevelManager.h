#pragma once
// The race controller. So far only its pause flag, which the in-game clock reads during a race.
#include "game/core/Singleton.h"

namespace vt {

class MultiplayerLevelManager : public Singleton<MultiplayerLevelManager> {
public:
    bool isPaused = false;
};

} // namespace vt
