/*
 * Keeps named shaders in a process-wide registry and turns their GLSL sources into GL programs on
 * demand. Create only stores text and options; the GL work happens in Compile, reached through
 * CompileAll during loading or through Use at draw time. A program belongs to one context
 * generation, and once RenderContext reports another, compiled() turns false and the next Use
 * builds it again. Beside the registry stand two maps of global values, and at the end a few
 * textures built on first request.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "engine/io/Log.h"
#include "engine/render/RenderContext.h"

namespace vt {

void RegisterBuiltinShaders(); // BuiltinShaders.cpp

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Registry()
{
    static std::map<std::string, std::shared_ptr<Shader>> registry;
    return registry;
}
bool builtinsRegistered = false;
int lateCompiles = 0;
bool warmedUp = false;

void EnsureBuiltins()
{
    if (!builtinsRegistered) {
        // Set before the call, so a lookup made during registration does not start it again.
        builtinsRegistered = true;
        RegisterBuiltinShaders();
    }
}

unsigned CompileStage(GLenum stage, const std::string& source, std::string& error)
{
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so it is a valid empty string even if the driver writes nothing; longer
        // logs are cut to 2047 characters.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

std::shared_ptr<Shader> Shader::Create(const std::string& name, const std::string& vertexSource,
                                       const std::string& fragmentSource, Options options)
{
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<Shader> s(new Shader());
    s->shaderName = name;
    s->vertexSource = vertexSource;
    s->fragmentSource = fragmentSource;
    s->opts = std::move(options);
    // An older shader of this name only leaves the registry; whoever holds its pointer goes on
    // using it. No GL call is made here, so no context is needed.
    Registry()[name] = s;
    return s;
}

namespace {
std::map<std::string, ShaderValue>& Globals()
{
    static std::map<std::string, ShaderValue> globals;
    return globals;
}
std::map<std::string, Mat4f>& GlobalMatrices()
{
    // Matrices have their own map because ShaderValue has no matrix alternative.
    static std::map<std::string, Mat4f> matrices;
    return matrices;
}
} // namespace

void Shader::SetGlobalFloat(const std::string& name, float value)
{
    Globals()[name] = value;
}

void Shader::SetGlobalColor(const std::string& name, const Color& value)
{
    Globals()[name] = value;
}

void Shader::SetGlobalVector(const std::string& name, const Vec4f& value)
{
    Globals()[name] = value;
}

void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    // A null texture still makes an entry: Global then returns a pointer to an empty shared_ptr,
    // not null.
    Globals()[name] = std::move(texture);
}

void Shader::SetGlobalMatrix(const std::string& name, const Mat4f& value)
{
    GlobalMatrices()[name] = value;
}

// The pointer leads into the map, whose nodes do not move and are not erased here, so it stays
// valid and shows later Set calls.
const ShaderValue* Shader::Global(const std::string& name)
{
    auto it = Globals().find(name);
    return it == Globals().end() ? nullptr : &it->second;
}

const Mat4f* Shader::GlobalMatrix(const std::string& name)
{
    auto it = GlobalMatrices().find(name);
    return it == GlobalMatrices().end() ? nullptr : &it->second;
}

void Shader::Remove(const std::string& name)
{
    Registry().erase(name);
}

std::shared_ptr<Shader> Shader::Find(const std::string& name)
{
    EnsureBuiltins();
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Shader>> Shader::All()
{
    EnsureBuiltins();
    std::vector<std::shared_ptr<Shader>> out;
    for (auto& [name, s] : Registry())
        out.push_back(s);
    return out;
}

bool Shader::CompileAll(std::string& errors)
{
    EnsureBuiltins();
    bool ok = true;
    for (auto& [name, s] : Registry()) {
        if (s->compiled())
            continue;
        std::string error;
        // A failure does not end the loop, so one run reports the errors of all broken shaders.
        if (!s->Compile(error)) {
            ok = false;
            errors += name + ": " + error + "\n";
        }
    }
    // Set even when some failed: from here on, Use counts what it has to compile as late.
    warmedUp = true;
    return ok;
}

int Shader::LateCompiles()
{
    return lateCompiles;
}

Shader::~Shader()
{
    // A name from an earlier generation may by now denote another program in the new context, so
    // it is left alone.
    if (programName && RenderContext::Current() && generation == RenderContext::Generation())
        glDeleteProgram(programName);
}

const ShaderValue* Shader::Default(const std::string& property) const
{
    auto it = opts.defaults.find(property);
    return it == opts.defaults.end() ? nullptr : &it->second;
}

bool Shader::compiled() const
{
    return programName != 0 && generation == RenderContext::Generation();
}

bool Shader::Compile(std::string& error)
{
    // Returns without setting failed, since a missing context says nothing about the sources.
    if (!RenderContext::Current()) {
        error = "no OpenGL ES 3 context";
        return false;
    }
    // The old name died with its context; it is forgotten, not deleted.
    if (generation != RenderContext::Generation())
        programName = 0;
    unsigned vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) {
        failed = true;
        return false;
    }
    unsigned fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        failed = true;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Fixed attribute slots shared by every mesh: position, normal, uv, colour.
    glBindAttribLocation(p, 0, "a_Position");
    glBindAttribLocation(p, 1, "a_Normal");
    glBindAttribLocation(p, 2, "a_UV");
    glBindAttribLocation(p, 3, "a_Color");
    // Attribute slots take effect only at linking, so the bindings have to come before it.
    glLinkProgram(p);
    ++RenderContext::Counted().programs;
    // GL keeps attached stages until the program itself goes, so these calls only give up our hold
    // on them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        failed = true;
        return false;
    }
    programName = p;
    generation = RenderContext::Generation();
    failed = false;
    uniformList.clear();
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the bound program, so it must be bound before samplers get their
    // units. It stays bound on return.
    glUseProgram(p);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof buf, &len, &size, &type, buf);
        ShaderUniform u;
        u.name.assign(buf, size_t(len));
        // GL reports an array as "name[0]". The list keeps the bare "name", which Location
        // compares with, while the location is asked for with the full text.
        if (auto bracket = u.name.find('['); bracket != std::string::npos)
            u.name.resize(bracket);
        u.location = glGetUniformLocation(p, buf);
        u.type = type;
        if (type == GL_SAMPLER_2D) {
            // Units follow the order in which GL lists the samplers: the first gets 0, the second
            // 1. Other uniforms keep -1.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        uniformList.push_back(u);
    }
    return true;
}

bool Shader::Use()
{
    if (!compiled()) {
        // Sources that failed in this generation are not tried again, so a broken shader costs one
        // attempt and one log line, not one per draw. A new generation gets a fresh try.
        if (failed && generation == RenderContext::Generation())
            return false;
        std::string error;
        // Counted before the attempt, so late compiles that fail are included; the warning below
        // is for those that succeed.
        if (warmedUp)
            ++lateCompiles;
        if (!Compile(error)) {
            // Compile records the generation only on success; storing it here is what makes the
            // check at the top hold next time.
            generation = RenderContext::Generation();
            Log::Error("shader '{}' does not compile: {}", shaderName, error);
            return false;
        }
        if (warmedUp)
            Log::Warn("shader '{}' compiled after loading", shaderName);
    }
    glUseProgram(programName);
    return true;
}

int Shader::Location(const char* uniformName) const
{
    for (auto& u : uniformList)
        if (u.name == uniformName)
            return u.location;
    // GL silently ignores uniform writes to location -1, so callers may pass it on.
    return -1;
}

namespace BuiltinTextures {

std::shared_ptr<Texture> White()
{
    static std::shared_ptr<Texture> white = [] {
        const uint8_t px[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                   255, 255, 255, 255, 255, 255, 255, 255};
        return Texture::Create(2, 2, TextureFormat::RGBA8, px, TextureFilter::Linear, TextureWrap::Repeat);
    }();
    return white;
}

std::shared_ptr<Texture> Black()
{
    static std::shared_ptr<Texture> black = [] {
        const uint8_t px[4 * 4] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
        return Texture::Create(2, 2, TextureFormat::RGBA8, px, TextureFilter::Linear, TextureWrap::Clamp);
    }();
    return black;
}

std::shared_ptr<Texture> SoftParticle()
{
    static std::shared_ptr<Texture> soft = [] {
        constexpr int kSize = 64;
        std::vector<uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the
                // spot is symmetric.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Corners lie at r = 1.39, beyond the circle, and are clamped to 0.
                float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                // Smoothstep, flat at centre and rim: 0.25 becomes 0.156, while 0.5 stays 0.5.
                a = a * a * (3 - 2 * a);
                uint8_t* p = &px[size_t(y * kSize + x) * 4];
                // White even where transparent, so filtering and mipmaps bring no dark fringe into
                // the edge.
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(a * 255.0f + 0.5f);
            }
        return Texture::Create(kSize, kSize, TextureFormat::RGBA8, px.data(), TextureFilter::Mipmapped,
                               TextureWrap::Clamp);
    }();
    return soft;
}

} // namespace BuiltinTextures

} // namespace vt
