#pragma once
// A mirror floor: wet apron, water, polished hangar floor. Before a camera draws, the scene is
// drawn mirrored about the plane through this object's position with its up axis as normal,
// into a picture `textureScale` of the camera's size; the floor's material (the "Reflective"
// shader) reads it at the screen position as "_ReflectionTex". Needs a MeshRenderer on the
// same object.
#include <cstdint>

#include "engine/scene/Component.h"

namespace vt {

class PlanarReflection : public Component {
public:
    PlanarReflection();
    ~PlanarReflection() override;
    float textureScale = 0.5f; // of the camera's viewport, each side
    float clipOffset = 0.01f;  // units above the plane where the mirrored scene starts
    uint32_t reflectLayers = 0xffffffffu;
    float maxDistance = 0; // units from the camera beyond which nothing is mirrored; 0: all
};

} // namespace vt
