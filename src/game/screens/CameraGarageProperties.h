#pragma once
// The garage camera's places for one aircraft, the asset "GarageCameras/<name>GarageCamera". The
// orbit camera stands on a circle round its look-at point: `radius` from it across the floor,
// `angle` degrees round from the stand's +x towards its +z (the aircraft faces +z, so 90 is
// straight ahead and 0 off the right wing), at `height` above the floor. The default place looks
// at (0, lookAtHeight, 0) over the stand; the lettering places look at the lettering itself.
#include <string>

#include "engine/io/Enum.h"

namespace vt {

struct CircleCameraValue {
    float radius = 25;
    float angle = 0;  // degrees
    float height = 0; // units above the floor
    template <class V> void Fields(V& v)
    {
        v("radius", radius);
        v("angle", angle);
        v("height", height);
    }
};

VT_ENUM(GarageCameraPosition, Default, LeftWing, RightWing, Body, Tail)

struct CameraGarageProperties {
    std::string name; // "<name>GarageCamera"
    CircleCameraValue defaultValues;
    CircleCameraValue rightWingText;
    CircleCameraValue leftWingText;
    CircleCameraValue tailText;
    CircleCameraValue bodyText;
    float maxHeightCameraOnX = 15; // how far a drag lifts the camera, units
    float fieldOfView = 60;        // vertical, degrees
    float lookAtHeight = 0;        // units above the floor
    template <class V> void Fields(V& v)
    {
        v("defaultValues", defaultValues);
        v("rightWingText", rightWingText);
        v("leftWingText", leftWingText);
        v("tailText", tailText);
        v("bodyText", bodyText);
        v("maxHeightCameraOnX", maxHeightCameraOnX);
        v("fieldOfView", fieldOfView);
        v("lookAtHeight", lookAtHeight);
    }
};

} // namespace vt
