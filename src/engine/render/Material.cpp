/*
 * Holds property values over a shader's defaults. Every getter goes through Find, which looks in
 * the material's own values first and then asks the shader, and then converts the stored type
 * where it can. The queue and blend overrides work the same way, with a negative number meaning
 * that the shader decides.
 */
#include "engine/render/Material.h"

#include "engine/io/Log.h"

namespace vt {

namespace {
uint64_t NextMaterialId()
{
    // Counting starts at 1, so 0 is not handed out.
    static uint64_t next = 1;
    return next++;
}
} // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : materialShader(shader ? std::move(shader) : Shader::Find("Standard")), materialName(std::move(name)),
      materialId(NextMaterialId())
{
}

// The copy gets its own id. Its values are separate, but textures and the shader are held by
// shared pointer, so both materials refer to the same ones.
Material::Material(const Material& other)
    : materialShader(other.materialShader), materialName(other.materialName), values(other.values),
      queueOverride(other.queueOverride), blendOverride(other.blendOverride), materialId(NextMaterialId())
{
}

Material& Material::operator=(const Material& other)
{
    // The id stays as it was: this material takes on the other's look, not its identity.
    if (this != &other) {
        materialShader = other.materialShader;
        materialName = other.materialName;
        values = other.values;
        queueOverride = other.queueOverride;
        blendOverride = other.blendOverride;
    }
    return *this;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, const std::string& name)
{
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Warn("no shader '{}', material '{}' uses Standard", shaderName, name);
        shader = Shader::Find("Standard");
    }
    return std::make_shared<Material>(shader, name);
}

std::shared_ptr<Material> Material::Lit(const Color& c, float gloss, float specular, const std::string& name)
{
    auto m = Create("Standard", name);
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Specular", specular);
    return m;
}

std::shared_ptr<Material> Material::Glowing(const Color& c)
{
    auto m = Create("Unlit");
    m->SetColor(c);
    return m;
}

void Material::SetShader(std::shared_ptr<Shader> s)
{
    // Null is ignored. Values already set are kept, and those not set now read the new shader's
    // defaults.
    if (s)
        materialShader = std::move(s);
}

void Material::SetFloat(const std::string& property, float value)
{
    // A property holds one value of one type, so this replaces a colour or texture stored under
    // the same name.
    values[property] = value;
}

void Material::SetColor(const std::string& property, const Color& value)
{
    values[property] = value;
}

void Material::SetVector(const std::string& property, const Vec4f& value)
{
    values[property] = value;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture)
{
    // A null texture is stored like any other value: HasProperty stays true and the shader's
    // default is no longer reached.
    values[property] = std::move(texture);
}

void Material::SetTextureScale(const std::string& property, Vec2f scale)
{
    // x and y are the scale, z and w the offset. Setting scale (2, 2) after offset (0.5, 0) gives
    // (2, 2, 0.5, 0). The fallback is needed because GetVector gives zeros for an unknown name,
    // which would wipe out the scale.
    Vec4f st = HasProperty(property + "_ST") ? GetVector(property + "_ST") : Vec4f(1, 1, 0, 0);
    SetVector(property + "_ST", Vec4f(scale.x, scale.y, st.z, st.w));
}

void Material::SetTextureOffset(const std::string& property, Vec2f offset)
{
    Vec4f st = HasProperty(property + "_ST") ? GetVector(property + "_ST") : Vec4f(1, 1, 0, 0);
    SetVector(property + "_ST", Vec4f(st.x, st.y, offset.x, offset.y));
}

const ShaderValue* Material::Find(const std::string& property) const
{
    auto it = values.find(property);
    if (it != values.end())
        return &it->second;
    return materialShader ? materialShader->Default(property) : nullptr;
}

bool Material::HasProperty(const std::string& property) const
{
    return Find(property) != nullptr;
}

float Material::GetFloat(const std::string& property) const
{
    const ShaderValue* v = Find(property);
    if (!v)
        return 0;
    // No conversion here: a colour or vector under this name reads as 0.
    if (auto* f = std::get_if<float>(v))
        return *f;
    return 0;
}

Color Material::GetColor(const std::string& property) const
{
    const ShaderValue* v = Find(property);
    if (!v)
        return Color::Clear();
    if (auto* c = std::get_if<Color>(v))
        return *c;
    if (auto* q = std::get_if<Vec4f>(v))
        return {q->x, q->y, q->z, q->w};
    return Color::Clear();
}

Vec4f Material::GetVector(const std::string& property) const
{
    const ShaderValue* v = Find(property);
    if (!v)
        return Vec4f(0);
    if (auto* q = std::get_if<Vec4f>(v))
        return *q;
    if (auto* c = std::get_if<Color>(v))
        return c->ToVec4();
    // A lone float lands in x: 3 reads as (3, 0, 0, 0).
    if (auto* f = std::get_if<float>(v))
        return Vec4f(*f, 0, 0, 0);
    return Vec4f(0);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const
{
    const ShaderValue* v = Find(property);
    if (!v)
        return nullptr;
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(v))
        return *t;
    return nullptr;
}

int Material::renderQueue() const
{
    if (queueOverride >= 0)
        return queueOverride;
    return materialShader ? materialShader->options().queue : RenderQueue::Geometry;
}

BlendMode Material::blend() const
{
    if (blendOverride >= 0)
        return BlendMode(blendOverride);
    return materialShader ? materialShader->options().blend : BlendMode::Opaque;
}

} // namespace vt
