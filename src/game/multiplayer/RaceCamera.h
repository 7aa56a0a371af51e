#pragma once
// The race's view of the local aircraft until the camera rigs join the race: a few fixed views
// (chase, far chase, nose) that follow the aircraft smoothly, switched in turn. The camera's own
// object carries the scene's Camera.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vt {

class Transform;

class RaceCamera : public Component {
public:
    struct View {
        double behind, above, lookAhead;
        bool interior;
    };
    static constexpr int kViews = 3;
    static const View& ViewAt(int index);

    Handle<Object> target;
    int current = 0;
    double followRate = 6; // per second

    void Next();
    void Reset();
    bool IsInterior() const { return ViewAt(current).interior; }
    void LateUpdate() override;

private:
    bool snap = true;
};

} // namespace vt
