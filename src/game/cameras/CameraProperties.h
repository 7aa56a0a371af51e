#pragma once
// The camera settings of one aircraft, handed by its flight body to the camera rigs. Lengths are
// scene units (10 m), angles degrees.
namespace vt {

struct CameraProperties {
    // The chase camera: behind the aircraft by `distance`, above it by `height`, looking down
    // by `xAngle`.
    float distance = 1.2f;
    float height = 0.45f;
    float xAngle = 15;
    // Zoom: how far the camera may move forward (in) and back (out, negative) from there.
    float maxZoomIn = 0.09f;
    float maxZoomOut = -0.6f;
    /// Steepest orbit above or below the aircraft.
    float rotateAroundXLimit = 70;
    /// Near clip plane of the cameras that look at the aircraft from outside.
    float clippingPlanes = 1.8f;
    /// Ground clearance under the chase camera below which it does not orbit lower.
    float rotateAroundXLimitLinecast = 1.15f;
    // The cockpit look-around: pitch up (negative) and down, yaw left (negative) and right.
    float upLimit = -44;
    float downLimit = 34;
    float leftLimit = -45;
    float rightLimit = 28;

    template <class V> void Fields(V& v)
    {
        v("distance", distance);
        v("height", height);
        v("xAngle", xAngle);
        v("maxZoomIn", maxZoomIn);
        v("maxZoomOut", maxZoomOut);
        v("rotateAroundXLimit", rotateAroundXLimit);
        v("clippingPlanes", clippingPlanes);
        v("rotateAroundXLimitLinecast", rotateAroundXLimitLinecast);
        v("upLimit", upLimit);
        v("downLimit", downLimit);
        v("leftLimit", leftLimit);
        v("rightLimit", rightLimit);
    }
};

} // namespace vt
