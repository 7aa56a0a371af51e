#pragma once
// A frame-rate readout a scene may carry while it is being tuned: every half second it shows the
// average frames per second of the frames since the last reading, in a small label near the top
// left corner of the screen.
#include <string>

#include "engine/scene/Component.h"

namespace vt {
namespace ui {
class Text;
}

class HUDFPS : public Component {
public:
    ui::Text* aaa = nullptr; // the label it writes to, styled by the content
    double updateInterval = 0.5;
    double accum = 0;
    int frames = 0;
    double timeleft = 0;
    static std::string displayFPS;
    static std::string debugText; // kept for whoever wants to read it; never drawn

    void Start() override;
    void Update() override;
    /// One frame of the given length, at the given time scale.
    void Tick(double frameTime, double timeScale);
};

} // namespace vt
