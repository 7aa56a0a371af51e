#pragma once
// The pictures of the in-flight display, drawn in code once and shared. Unlike the kit's white
// pictures these carry their colours, because the display tells states apart by swapping
// pictures (a lamp on or off, a star lit or not, the face of the time-speed button).
#include <memory>

#include "engine/ui/Graphic.h"

namespace vt::content {

struct HudSprites {
    std::shared_ptr<ui::Sprite> lampOn, lampOff;
    /// Driving-phase lamps: taxi, landing, flight; in simulation index 1 is also a failing engine.
    std::shared_ptr<ui::Sprite> phase[3];
    std::shared_ptr<ui::Sprite> simulationPhase[3];
    std::shared_ptr<ui::Sprite> starFull, starEmpty;
    std::shared_ptr<ui::Sprite> speedBuy, speedOn, speedOff;
    std::shared_ptr<ui::Sprite> radarFace, radarBeam, radarSign, runway;
    std::shared_ptr<ui::Sprite> dial; // a ring with ticks every 10 degrees

    static const HudSprites& Get();
};

} // namespace vt::content
