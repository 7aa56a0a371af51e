#pragma once
// The on-screen stick. Its knob follows the finger within `maxDistance` of its rest on each axis
// and springs back on release. Its value runs -1..1 on each axis, zero inside a small dead zone;
// a knob right of or above its rest gives negative values.
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Singleton.h"

namespace vt {

class Camera;

class JoystickScript : public Singleton<JoystickScript>,
                       public ui::IDragHandler,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler {
public:
    static constexpr double kDeadZone = 0.05;
    Vec3 startPoz{0}; // the rest, world units; zero until first touched
    float maxDistance = 3.5f;

    Camera* Cam();
    Vec2 GetInput() const;
    /// Puts the knob at a fraction of its travel from rest (-1..1 each way), as the desktop's keys do.
    void HoldAt(Vec2 fraction);
    /// A finger is on the knob.
    bool Touched() const { return touched; }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

private:
    void TakeRest();
    Handle<Camera> inputCamera;
    bool touched = false;
};

} // namespace vt
