#pragma once
// How a surface looks: a shader and named properties ("_Color", "_MainTex", "_TintColor",
// "_EmisColor", "_Emission", "_MKGlowTexStrength", ...). A property that was never set reads
// the shader's default, or zero. Copying a material makes an independent one, which is how
// game code tints one aircraft without tinting all of them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Shader.h"

namespace vt {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = "");
    Material(const Material& other);
    Material& operator=(const Material& other);
    /// A material of a shader by name; the "Standard" shader when there is none of that name.
    static std::shared_ptr<Material> Create(const std::string& shaderName, const std::string& name = "");
    /// A "Standard" material of one colour, with its gloss and specular strength.
    static std::shared_ptr<Material> Lit(const Color& c, float gloss, float specular,
                                         const std::string& name = "");
    /// An "Unlit" material of one colour, as bright by night as by day.
    static std::shared_ptr<Material> Glowing(const Color& c);

    const std::string& name() const { return materialName; }
    void SetName(const std::string& n) { materialName = n; }
    const std::shared_ptr<Shader>& shader() const { return materialShader; }
    void SetShader(std::shared_ptr<Shader> s);

    void SetFloat(const std::string& property, float value);
    void SetColor(const std::string& property, const Color& value);
    void SetVector(const std::string& property, const Vec4f& value);
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    /// Scale and offset of a texture's coordinates, kept as property + "_ST".
    void SetTextureScale(const std::string& property, Vec2f scale);
    void SetTextureOffset(const std::string& property, Vec2f offset);

    float GetFloat(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    Vec4f GetVector(const std::string& property) const;
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    /// Set on the material or given a default by its shader.
    bool HasProperty(const std::string& property) const;
    /// The value of a property as the shader sees it, or null.
    const ShaderValue* Find(const std::string& property) const;

    // The main colour and texture, "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    /// The shader's queue unless set here.
    int renderQueue() const;
    void SetRenderQueue(int queue) { queueOverride = queue; }
    BlendMode blend() const;
    void SetBlend(BlendMode mode) { blendOverride = int(mode); }

    const std::map<std::string, ShaderValue>& properties() const { return values; }
    /// Changes whenever a property changes, so batches can tell a material apart from its copy.
    uint64_t id() const { return materialId; }

private:
    std::shared_ptr<Shader> materialShader;
    std::string materialName;
    std::map<std::string, ShaderValue> values;
    int queueOverride = -1;
    int blendOverride = -1;
    uint64_t materialId = 0;
};

} // namespace vt
