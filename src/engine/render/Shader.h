#pragma once
// A GPU program with a name, how it blends and in which queue it draws, and default values of
// its material properties. The built-in shaders ("Standard", "Unlit", "Glow", "Sky",
// "Particles/Alpha", "Particles/Additive", "Lines", "Text", "Reflective") exist from start;
// content may add its own. All are compiled by Renderer::WarmUp during loading: a shader that
// first compiles while flying makes a visible hitch, so the renderer counts those.
//
// Material properties reach a program by name: a uniform "_Color" takes the material's
// "_Color", a sampler "_MainTex" its texture, and "_MainTex_ST" the texture's scale (xy) and
// offset (zw). Uniforms named "u_..." belong to the renderer (matrices, light, fog).
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace vt {

enum class BlendMode { Opaque, Alpha, Additive };

/// Draw order of materials: lower first. Opaque geometry is drawn front to back, what comes
/// from Transparent on back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

using ShaderValue = std::variant<float, Color, Vec4f, std::shared_ptr<Texture>>;

struct ShaderUniform {
    std::string name;
    int location = -1;
    unsigned type = 0; // the GL type enum
    int textureUnit = -1;
};

class Shader {
public:
    struct Options {
        BlendMode blend = BlendMode::Opaque;
        int queue = RenderQueue::Geometry;
        bool depthWrite = true;
        bool twoSided = false;
        std::map<std::string, ShaderValue> defaults;
    };
    /// Registers a shader under its name, replacing one of the same name.
    static std::shared_ptr<Shader> Create(const std::string& name, const std::string& vertexSource,
                                          const std::string& fragmentSource, Options options);
    /// Values every program sees where its material and its defaults say nothing, such as the
    /// vegetation's camera-roll matrix "_TFCR".
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static void SetGlobalVector(const std::string& name, const Vec4f& value);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static void SetGlobalMatrix(const std::string& name, const Mat4f& value);
    static const ShaderValue* Global(const std::string& name);
    static const Mat4f* GlobalMatrix(const std::string& name);
    /// Forgets a shader added by content; materials that hold it keep it.
    static void Remove(const std::string& name);
    /// A shader by name, or null.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::vector<std::shared_ptr<Shader>> All();
    /// Compiles every registered shader that is not compiled for the current context.
    /// Returns false and gives the errors when one fails.
    static bool CompileAll(std::string& errors);
    /// Shaders that had to compile on first use, after loading; a flight should see none.
    static int LateCompiles();

    ~Shader();
    const std::string& name() const { return shaderName; }
    const Options& options() const { return opts; }
    /// The default value of a property, or null.
    const ShaderValue* Default(const std::string& property) const;

    /// Makes the program for the current context. False with a message on a compile or link error.
    bool Compile(std::string& error);
    bool compiled() const;
    /// Binds the program, compiling it late when needed. False when it cannot be used.
    bool Use();
    unsigned program() const { return programName; }
    /// The location of a uniform by name, or -1.
    int Location(const char* uniformName) const;
    const std::vector<ShaderUniform>& uniforms() const { return uniformList; }

private:
    Shader() = default;
    std::string shaderName;
    std::string vertexSource, fragmentSource;
    Options opts;
    unsigned programName = 0;
    uint64_t generation = 0;
    bool failed = false;
    std::vector<ShaderUniform> uniformList;
};

/// Small textures every scene can use, made once.
namespace BuiltinTextures {
std::shared_ptr<Texture> White();
/// Black, the mirror picture of a reflective floor before its first reflection is drawn.
std::shared_ptr<Texture> Black();
/// A round spot that fades to its edge, for smoke, glow and cloud particles.
std::shared_ptr<Texture> SoftParticle();
} // namespace BuiltinTextures

} // namespace vt
