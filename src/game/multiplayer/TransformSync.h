#pragma once
// The state stream of a race aircraft's model. The owner's copy writes position, rotation, RPM
// and gear; every other copy moves a fraction (frame time x 5) of the way towards the last state
// it received each frame, turns its propellers and shows its gear, with no prediction. A copy
// that another player owns shows that player's paint and name tag and joins the race
// controller's object under the name nickname + "_" + colour slot.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/multiplayer/NetworkView.h"

namespace vt {

class PlaneVisuals;

/// One state of the stream, as it travels.
struct AircraftState {
    protocol::Vec3 position;
    protocol::Quat rotation;
    double rpm = 0;
    bool landingGear = true;
    template <class V> void Fields(V& v)
    {
        v.Record(position);
        v.Record(rotation);
        v.Number(rpm);
        v.Bool(landingGear);
    }
};

class TransformSync : public Component, public NetworkObserved {
public:
    /// Fraction of the gap closed per second of frame time.
    static constexpr double kSmoothing = 5;

    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    float rpm = 0;
    bool landingGearStatus = true;
    Handle<NetworkView> view;
    Handle<PlaneVisuals> planeVisuals;

    void Awake() override;
    void Start() override;
    void Update() override;
    void WriteState(protocol::Writer& out) override;
    void ReadState(protocol::Reader& in) override;

    bool IsRemote() const;
    /// The interpolation factor of one frame.
    static double SmoothingFraction(double frameSeconds);
};

} // namespace vt
