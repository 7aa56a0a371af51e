/*
 * Turns an hour and a storm distance into the look of the sky, the sun and the fog. Initialize
 * prepares the sky material and its two shaders, then SetDayTime applies the atmosphere, the sky,
 * the sun's rotation and the night lights in one go. The sky depends on the hour alone; only the
 * atmosphere blends in the storm.
 */
#include "game/world/DayTimeLightProperties.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/world/NightLights.h"

namespace vt {

namespace {
constexpr float kHoursPerDay = 24;
constexpr float kMirrorFrom = 13.5f; // from this hour the sun is mirrored beyond the zenith
constexpr float kRightAngle = 90;

// The weight is not clamped, so callers keep d within 0..1. With d = 0.25 the result is a quarter
// clear and three quarters storm.
Color Blend(const Color& clear, const Color& storm, float d)
{
    return clear * d + storm * (1 - d);
}
} // namespace

void DayTimeLightProperties::Initialize(float hour, float stormDistance)
{
    if (!mainLight)
        mainLight = GetComponent<Light>();
    // A copy, because SetSky writes colours and swaps the shader, which would otherwise change the
    // shared resource.
    if (auto sky = Resources::Load<Material>("Skybox"))
        skyMat = std::make_shared<Material>(*sky);
    else
        skyMat = Material::Create("Sky", "Skybox");
    // Read before the first SetSky, which may put the day shader on this material.
    nightSkyShader = skyMat->shader();
    auto day = Resources::Load<Material>("Skybox/Day");
    daySkyShader = day ? day->shader() : nullptr;
    RenderSettings& rs = RenderSettings::Of(world());
    rs.skybox = skyMat;
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    if (mainLight)
        rs.sun = mainLight;
    SetDayTime(hour, stormDistance);
}

void DayTimeLightProperties::SetDayTime(float hour, float distance)
{
    SetAtmosphere(hour, distance);
    SetSky(hour);
    transform().SetRotation(Q::Euler(SunAngle(hour), 0, 0));
    NightLights::SetHour(hour);
}

void DayTimeLightProperties::SetAtmosphere(float hour, float distance)
{
    float h = hour / kHoursPerDay, d = distance;
    // Without a light only the sun's colour is skipped; ambient light and fog still follow the
    // hour.
    if (Light* light = mainLight.Get())
        light->color = Blend(clearSky.nightDayColor.Evaluate(h), stormSky.nightDayColor.Evaluate(h), d);
    RenderSettings& rs = RenderSettings::Of(world());
    rs.ambientLight = Blend(clearSky.ambientColor.Evaluate(h), stormSky.ambientColor.Evaluate(h), d);
    rs.fogColor = Blend(clearSky.nightDayFogColor.Evaluate(h), stormSky.nightDayFogColor.Evaluate(h), d);
    rs.fogEndDistance = clearSky.fogDistance * d + (1 - d) * stormSky.fogDistance;
}

void DayTimeLightProperties::SetSky(float hour)
{
    if (!skyMat)
        return;
    float h = hour / kHoursPerDay;
    skyMat->SetFloat("_SunSize", float(skyProperties.sunSizeCurve.Evaluate(hour)));
    skyMat->SetFloat("_SkyExponent", float(skyProperties.skyGradientCurve.Evaluate(hour)));
    skyMat->SetColor("_SunTint", skyProperties.sunTintColor.Evaluate(h));
    const Color top = skyProperties.skyTopColor.Evaluate(h);
    skyMat->SetColor("_SkyTopColor", top);
    if (nightSkyShader && daySkyShader) {
        // The night part of the sky costs every pixel of it even by day, where nothing of it shows.
        const ShaderValue* below = skyMat->Find("_NightBelow");
        // Without a float "_NightBelow" the threshold is 1, so any zenith darker than full white
        // keeps the night shader.
        const float nightBelow =
            below && std::holds_alternative<float>(*below) ? std::get<float>(*below) : 1.0f;
        // The weights add up to 1. A top colour of (0.2, 0.4, 0.8) gives 0.06 + 0.22 + 0.12 =
        // 0.40.
        const float brightness = top.r * 0.3f + top.g * 0.55f + top.b * 0.15f;
        skyMat->SetShader(brightness < nightBelow ? nightSkyShader : daySkyShader);
    }
    skyMat->SetColor("_SkyMidColor", skyProperties.skyMiddleColor.Evaluate(h));
    skyMat->SetColor("_SkyEquatorColor", skyProperties.skyEquatorColor.Evaluate(h));
    skyMat->SetColor("_GroundColor", skyProperties.skyGroundColor.Evaluate(h));
}

Color DayTimeLightProperties::GetClearSkyCloudsColor(float hour) const
{
    return clearSky.cloudsColor.Evaluate(hour / kHoursPerDay);
}

Color DayTimeLightProperties::GetStormSkyCloudsColor(float hour) const
{
    return stormSky.cloudsColor.Evaluate(hour / kHoursPerDay);
}

float DayTimeLightProperties::GetRotationVal(float hour)
{
    return hour >= kMirrorFrom && hour < kHoursPerDay ? kRightAngle : 0.0f;
}

// The curve gives only a height, so morning and afternoon need different angles for the same
// value. A factor of 0.5 is 45 degrees at 9 h, but 90 + 90 - 45 = 135 at 15 h. A factor of 1 gives
// 90 on both branches, so a curve that peaks at the switch hour passes it without a jump.
float DayTimeLightProperties::SunAngle(float hour) const
{
    float o = GetRotationVal(hour);
    float e = float(std::abs(lightCurve.Evaluate(hour))) * kRightAngle;
    return o == 0 ? e : o + kRightAngle - e;
}

} // namespace vt
