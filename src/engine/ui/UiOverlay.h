#pragma once
// The interface's overlay pass: draws every active canvas through Draw2D after the 3D picture,
// camera canvases first, then overlays, each in sorting order.
#include "engine/render/Draw2D.h"

namespace vt {
class World;
}

namespace vt::ui {

class UiOverlay : public OverlayPass {
public:
    explicit UiOverlay(World& world) : worldRef(world) {}
    void DrawOverlay(Draw2D& draw) override;
    int OverlayOrder() const override { return 100; }

private:
    World& worldRef;
};

} // namespace vt::ui
