#pragma once
// The cockpit yoke, which mirrors the on-screen stick: it pitches with the stick's y and rolls its
// wheel with the stick's x, easing toward them, and stays at the point it follows.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

class Yoke : public Component {
public:
    Handle<Object> pointToFollow;
    Handle<Object> objToRotate; // the part that rolls
    float maxYaw = 30;          // degrees
    float maxRoll = 80;         // degrees
    Vec2 input{0, 0};
    float xValue = 0, zValue = 0;
    static constexpr double kEaseRate = 5; // of the way per second

    void Update() override;
};

} // namespace vt
