#pragma once
// The light of a career flight by the in-game hour: the sun's colour and angle, the ambient
// colour, the fog's colour and distance, the sky's colours and sun, and the clouds' emissive
// colour. Inside a storm the clear-sky values blend towards the storm values: a distance of 1
// is clear sky, 0 a storm's centre. Gradients are read at hour / 24, curves at the hour itself.
//
// The component of the sun object "Light/Game_Directional_Light"; its gradients and curves come
// with the content. It also switches the night lights (NightLights) when night begins or ends.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/Gradient.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"

namespace vt {

class Material;
class Shader;

struct DayNightAtmosphereProperties {
    Gradient nightDayColor;    // the sun's colour
    Gradient ambientColor;     // the scene's ambient light
    Gradient nightDayFogColor; // the fog's colour
    float fogDistance = 5000;  // the fog's end distance, units
    Gradient cloudsColor;      // the clouds' emissive colour
};

struct SkyProperties {
    AnimationCurve skyGradientCurve; // "_SkyExponent" by the hour
    AnimationCurve sunSizeCurve;     // "_SunSize" by the hour
    Gradient sunTintColor;
    Gradient skyTopColor;
    Gradient skyMiddleColor;
    Gradient skyEquatorColor;
    Gradient skyGroundColor;
};

class DayTimeLightProperties : public Component {
public:
    AnimationCurve lightCurve; // the sun's elevation factor by the hour, 0..1
    DayNightAtmosphereProperties clearSky;
    DayNightAtmosphereProperties stormSky;
    SkyProperties skyProperties;
    Handle<Light> mainLight;
    std::shared_ptr<Material> skyMat; // this flight's copy of "Skybox"
    // The sky's shader, and that of "Skybox/Day" when there is one: the same sky without stars
    // and moon, which skyMat takes while the zenith is brighter than "_NightBelow".
    std::shared_ptr<Shader> nightSkyShader, daySkyShader;

    /// Takes its light, makes the scene's sky a copy of "Skybox", then SetDayTime.
    void Initialize(float hour, float stormDistance);
    void SetDayTime(float hour, float distance);
    void SetAtmosphere(float hour, float distance);
    void SetSky(float hour);
    Color GetClearSkyCloudsColor(float hour) const;
    Color GetStormSkyCloudsColor(float hour) const;
    /// The angle offset of the sun for the hour: 90 from 13.5 h to 24 h, else 0.
    static float GetRotationVal(float hour);
    /// The sun's x angle in degrees for the hour.
    float SunAngle(float hour) const;
};

} // namespace vt
