#pragma once
// A view of the world. Cameras draw in order of depth, lowest first, each into its viewport;
// a cockpit camera drawn after a horizon camera with ClearFlags DepthOnly shares one picture
// in two depth ranges. Per-layer cull distances hide a layer's renderers beyond that many
// units (0: the far plane).
#include <array>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

/// A rectangle in fractions of the screen, origin at the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    Camera();
    ~Camera() override;

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1);
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu; // one bit a layer
    std::array<float, kLayerCount> layerCullDistances{};
    ViewportRect rect;
    /// Moves the picture's centre off the view's middle, in fractions of its width and height
    /// (x right, y up), without turning the camera: a subject framed beside a side panel.
    Vec2f lensShift{0, 0};

    /// The projection for a width / height ratio: left-handed, z forward, GL depth range.
    Mat4f ProjectionMatrix(float aspect) const;
    /// A world point in viewport fractions (0..1, origin bottom left) and its distance in front (z).
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
    /// The reverse: the world point at viewport fractions (x, y) and a distance z in front.
    Vec3 ViewportToWorldPoint(const Vec3& viewport, float aspect) const;
    /// The enabled camera drawn last among those tagged "MainCamera", else the first enabled one.
    static Camera* Main(World& world);
};

} // namespace vt
