#pragma once
// The camera gestures of one frame, as the camera touch input reports them to the camera
// manager, the garage and the world map.
#include "engine/math/Math.h"

namespace vt {

struct CameraInputProperties {
    /// This frame's turn: x from vertical drag, y from horizontal drag, 360 per full screen
    /// height or width. Dragging right or up gives negative values.
    Vec2 rotateCamera{0, 0};
    /// This frame's pinch: shrink of the finger distance as a fraction of the screen width,
    /// positive while the fingers close.
    float zoomInOutCamera = 0;
    /// Fingers now down on the camera area.
    int inputOnRotateZoomCameraButton = 0;
};

} // namespace vt
