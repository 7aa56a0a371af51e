// The ground on Low quality: the same meshes drawn without detail textures. Land is the colour
// map's colour under the sun; water goes from shallow to deep by the shore code and takes the sky
// at a glance; the coast is where the code crosses sea level, as in the detailed ground.
#include <memory>

#include "content/world/TerrainLook.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderChunks.h"

namespace vt::TerrainLook {

namespace {

const char* kLowFragment = R"(
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform vec4 _SkyColor;
void main()
{
    Clip();
    float dist = length(v_Pos);
    vec3 n = normalize(v_Normal);
    float code = (v_Color.a * 255.0 - 127.5) / 127.5;
    vec3 land = v_Color.rgb * 1.12 * (u_Ambient * (0.7 + 0.3 * n.y) + u_LightColor * max(dot(n, -u_LightDir), 0.0));
    float depth = clamp(-code, 0.0, 1.0);
    vec3 water = mix(_ShallowColor.rgb, _DeepColor.rgb, smoothstep(0.0, 0.55, depth));
    water *= u_Ambient + u_LightColor * (0.35 + 0.4 * max(-u_LightDir.y, 0.0));
    float facing = abs(v_Pos.y) / max(dist, 0.001);
    vec3 sky = u_FogParams.x > 0.5 ? u_FogColor.rgb : _SkyColor.rgb;
    float away = 1.0 - facing, away2 = away * away;
    water = mix(water, sky, 0.03 + 0.75 * (away2 * away2 * away));
    float w = max(fwidth(code), 0.0005);
    vec3 col = mix(water, land, smoothstep(-w, w, code));
    o_Color = vec4(mix(u_FogColor.rgb, col, FogFactor(dist)), 1.0);
}
)";

} // namespace

void RegisterLowShader()
{
    if (Shader::Find(LowShaderName))
        return;
    Shader::Options o;
    o.defaults = {{"_ShallowColor", Color(0.16f, 0.52f, 0.56f)},
                  {"_DeepColor", Color(0.02f, 0.11f, 0.26f)},
                  {"_SkyColor", Color::Hex(0xb9d3ea)}};
    Shader::Create(LowShaderName, ShaderChunks::Program({ShaderChunks::MeshVertex}),
                   ShaderChunks::Program({ShaderChunks::SceneFragment(), kLowFragment}), o);
}

std::shared_ptr<Material> LowGroundMaterial()
{
    static std::shared_ptr<Material> m = [] {
        RegisterLowShader();
        return Material::Create(LowShaderName, "TerrainGround");
    }();
    return m;
}

std::shared_ptr<Material> DetailedGroundMaterial()
{
    // Taken before any quality switch has written over the ground in use, which is only ever
    // switched through the controller's list that holds this copy.
    static std::shared_ptr<Material> m = std::make_shared<Material>(*GroundMaterial());
    return m;
}

} // namespace vt::TerrainLook
