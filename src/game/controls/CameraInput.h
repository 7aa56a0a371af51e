#pragma once
// Camera touch input: one finger held on the invisible area "MoveCameraButton" turns the view by
// dragging, two fingers on it zoom by pinching. Once a frame GetCameraInput turns the touches
// into the gesture record. The button hub reports the fingers that go down and up on the area;
// the count follows the fingers that are really down, so a finger lifted while the area was
// disabled (the hub then stays silent) is still counted off. The mouse wheel's pinch is no real
// touch and never presses a button: it counts as two fingers while the pointer is over the area.
//
// A plain object, owned by whoever turns cameras with it (flight and race controllers, world map).
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "game/controls/CameraInputProperties.h"

namespace vt {

class Object;

class CameraInput : public Lifetime {
public:
    static inline const std::string rotateZoomCameraButton = "MoveCameraButton";

    CameraInput() = default;
    ~CameraInput() override;
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    /// Subscribes to the button hub, once.
    void InitializeInput();
    void DisableInput();
    /// Once a frame; unchanged while not initialised.
    const CameraInputProperties& GetCameraInput();

    void Pressed(Object* button, int id);
    void Released(Object* button, int id);

    virtual Vec2 GetInputForRotate(int touchId);
    virtual double GetInputForZoom(int touchIdFirst, int touchIdSecond);

    /// Pixels of the start threshold per unit.
    double speed = 100;
    /// Degrees per full screen width and height.
    double angleMaxX = 360;
    double angleMaxY = 360;

private:
    /// Drops the fingers on the area that are no longer down on the screen.
    void ForgetLiftedFingers();
    /// The touch indexes of the wheel's two pinch fingers when the pointer is over the area.
    bool WheelPinchOnArea(int& first, int& second) const;

    CameraInputProperties cameraInputProperties;
    /// Pointer ids of the first and second finger that went down on the area.
    int inputIds[2] = {0, 0};
    /// Pointer ids of every finger now down on the area, in the order they went down.
    std::vector<int> fingersOnArea;
    bool initialized = false;
    bool startTouch = false;
    bool isMoving = false;
    Vec2 touchPosition{0, 0};
    double posX = 0, posY = 0;
    Vec2 returnedValues{0, 0};
};

} // namespace vt
