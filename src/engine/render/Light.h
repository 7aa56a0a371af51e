#pragma once
// The sun: one directional light shining along its object's forward axis, and the scene-wide
// lighting settings (ambient colour, fog, sky material) that the day-light code drives.
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace vt {

class Material;

enum class LightType { Directional };

class Light : public Component {
public:
    Light();
    ~Light() override;
    LightType type = LightType::Directional;
    Color color = Color(1, 0.96f, 0.9f, 1);
    float intensity = 1;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Lighting of the loaded world; one a world, made on first use.
class RenderSettings : public System {
public:
    static RenderSettings& Of(World& world);

    Color ambientLight = Color(0.42f, 0.46f, 0.52f, 1);
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(0.7f, 0.78f, 0.86f, 1);
    float fogStartDistance = 0;       // units from the camera, linear fog
    float fogEndDistance = 300;       // units from the camera, linear fog
    float fogDensity = 0.01f;         // per unit, exponential fog
    std::shared_ptr<Material> skybox; // drawn by cameras that clear to the sky; null: the built-in sky
    Handle<Light> sun;                // null: the first enabled light
};

} // namespace vt
