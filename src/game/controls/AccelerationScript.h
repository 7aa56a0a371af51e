#pragma once
// The on-screen throttle lever. It sits on the in-flight interface's camera canvas and moves up
// and down in world space as the interface camera "CanvasCamera" sees it. Its value is 0 at the
// bottom of its travel, 0.5 in the middle and 1 at the top; it keeps its place when the finger
// lifts. The in-flight displays let it be dragged only while their buttons are enabled.
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Singleton.h"

namespace vt {

class Camera;

class AccelerationScript : public Singleton<AccelerationScript>,
                           public ui::IDragHandler,
                           public ui::IPointerDownHandler,
                           public ui::IPointerUpHandler {
public:
    Vec3 startPoz{0, 97.1, 20}; // the middle of the travel, world units
    float maxDistance = 2.8f;   // half the travel
    float minPoz = 0;           // the bottom of the travel
    bool initialized = false;
    bool canDrag = false;

    /// The camera of "CanvasCamera", found on first use.
    Camera* Cam();
    void Initialize(float accPercent);
    void SetInput(float accPercent);
    float GetInput() const;
    void EnableInput() { canDrag = true; }
    void DisableInput() { canDrag = false; }
    float GetPosition() const;
    float GetHalfPosition() const { return float(startPoz.y); }
    Vec3 GetStartpoz() const;

    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerDown(ui::PointerEventData&) override {}
    void OnPointerUp(ui::PointerEventData&) override {}

private:
    void PutAt(double y);
    Handle<Camera> inputCamera;
};

/// The world point under a screen pixel at the depth of `depthOf`, as the camera sees it.
Vec3 ScreenToWorldAtDepth(const Camera& camera, Vec2 pixel, const Vec3& depthOf);

} // namespace vt
