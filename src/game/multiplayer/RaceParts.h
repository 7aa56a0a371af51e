#pragma once
// The race scene's small parts: the finish point, the receiver of the master's start call on
// the network view holder, and the billboard that turns a name tag towards the race camera.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/multiplayer/NetworkView.h"

namespace vt {

/// Stops the aircraft and completes the race once it is within 2 units, tested every 0.3 s.
class MultiplayerCompleteMissionPoint : public Component {
public:
    static constexpr float checkTime = 0.3f;
    static constexpr double kReach = 2; // scene units
    float time = 0;
    bool check = true;

    void Update() override;
    bool PlaneIsInPoint() const;
};

/// On "Multiplayer/NetworkViewHolder": "StartRace" starts the race controller's countdown.
class Sync : public Component {
public:
    Handle<NetworkView> view;
    void Start() override;
    void StartRace(const online::RemoteCallInfo& call);
};

class FaceCamera : public Component {
public:
    Vec3 targetposition{0};
    void LateUpdate() override;
};

} // namespace vt
