/*
 * Draws one camera's view into a framebuffer. DrawCamera works out the View, applies the levels of
 * detail, has DrawReflections render what each visible mirror shows, then calls DrawView for the
 * picture itself; DrawReflections uses the same DrawView with a mirrored View. DrawView gathers
 * meshes, particles and lines into one list of items, sorts it, and draws opaque items, sky and
 * blended items in that order. All matrices, planes and vertices are relative to the camera, so a
 * position from the world must have View::position taken off before it meets them.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>

#include <GLES3/gl3.h>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RendererInternal.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

// ---- Framebuffers ----

void RenderTarget::Ensure(int w, int h, bool texture)
{
    // A changed generation means the names belong to a context that is gone. They are forgotten
    // without being deleted, since the same numbers may name other objects in the new context.
    if (generation != RenderContext::Generation()) {
        fbo = colorBuffer = depthBuffer = 0;
        color.reset();
    }
    // Called for every frame, so an unchanged request returns here without touching the GPU or the
    // framebuffer binding. After a rebuild the new framebuffer is left bound; callers bind what
    // they need themselves.
    if (fbo && w == width && h == height && texture == asTexture)
        return;
    Release();
    width = w;
    height = h;
    asTexture = texture;
    generation = RenderContext::Generation();
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (texture) {
        color =
            Texture::Create(w, h, TextureFormat::RGBA8, nullptr, TextureFilter::Linear, TextureWrap::Clamp);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color->glName(), 0);
    } else {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    }
    // Depth is only tested while drawing and never sampled, so a renderbuffer does in both cases.
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("framebuffer {}x{} is incomplete", w, h);
}

void RenderTarget::Release()
{
    // Deletes only in the context generation that made the names. In all other cases they are just
    // dropped, which also makes a second Release harmless.
    if (fbo && RenderContext::Current() && generation == RenderContext::Generation()) {
        glDeleteFramebuffers(1, &fbo);
        if (colorBuffer)
            glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer)
            glDeleteRenderbuffers(1, &depthBuffer);
    }
    fbo = colorBuffer = depthBuffer = 0;
    color.reset();
}

RenderTarget::~RenderTarget()
{
    Release();
}

// ---- Culling ----

std::array<Vec4f, 6> FrustumPlanes(const Mat4f& m)
{
    // Matrices are stored by column, so a row is picked across the four columns. A point is inside
    // when -w <= x <= w, and the same for y and z; each half of that becomes the sum or difference
    // of row 3 and another row, positive inside.
    auto row = [&](int i) { return Vec4f(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<Vec4f, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                              row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& q : p) {
        // With a normal of unit length, the plane equation gives a true distance in world units.
        float len = glm::length(Vec3f(q));
        if (len > 0)
            q /= len;
    }
    return p;
}

// Tests a box, given by centre and half size relative to the camera, against the six planes. It
// can answer true for a box just outside a corner of the frustum, which costs a needless draw but
// never drops a visible object.
bool FrustumContains(const std::array<Vec4f, 6>& planes, const Vec3& c, const Vec3& e)
{
    for (const Vec4f& p : planes) {
        double d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        // How far the box reaches towards the plane's normal. For the plane x >= 0, a centre at x
        // = -3 with half size 2 gives d + r = -1, wholly outside; with half size 4 it gives 1, and
        // the box is kept.
        double r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (d + r < 0)
            return false;
    }
    return true;
}

// ---- Drawing ----

namespace {

// One draw call to come. Either mesh and sub are set, or both dyn pointers are; drawOne tells the
// two apart by dynVertices.
struct DrawItem {
    const Mesh* mesh = nullptr;
    SubMesh sub;
    Material* material = nullptr;
    Mat4f model{1};
    float distance = 0;
    int queue = 0;
    // Read only when blended items are sorted, as the last tie-break.
    int order = 0;
    // Geometry made for this view (particles, lines): drawn from the shared dynamic buffer.
    const std::vector<MeshVertex>* dynVertices = nullptr;
    const std::vector<uint32_t>* dynIndices = nullptr;
    const Component* source = nullptr; // for the probe
};

/// What the probe is told a draw drew: its object's name under its parent's, after its root's.
std::string ProbeName(const Component* c)
{
    if (!c)
        return "?";
    const Transform* parent = c->transform().parent();
    if (!parent)
        return c->object().name();
    const std::string name = parent->object().name() + "/" + c->object().name();
    const Transform* root = parent->parent();
    if (!root)
        return name;
    // True when the grandparent is itself the root, so no level is left out. Three levels read
    // A/B/C; with more between, as in A, X, B, C, the name becomes A/../B/C.
    const bool next = root->parent() == nullptr;
    while (root->parent())
        root = root->parent();
    return root->object().name() + (next ? "/" : "/../") + name;
}

// Lighting and fog of one view. The light values here stand when the world has no active light:
// black light, which leaves only the ambient part, and a sun straight up.
struct FrameUniforms {
    Vec3f lightDir{0, -1, 0};
    Vec3f lightColor{0};
    Vec3f ambient{0.4f};
    Vec4f fogColor{0};
    Vec4f fogParams{0};
    Vec3f sunDir{0, 1, 0};
};

FrameUniforms GatherFrame(World& world)
{
    FrameUniforms f;
    RenderSettings& s = RenderSettings::Of(world);
    Light* sun = s.sun.Get();
    // The sun named in the settings wins while it is active; otherwise the first active light of
    // this world in the registry takes its place. Only one light reaches the shaders.
    if (sun && !sun->isActiveAndEnabled())
        sun = nullptr;
    if (!sun)
        for (Light* l : RenderRegistry<Light>::All())
            if (l->IsAlive() && &l->world() == &world && l->isActiveAndEnabled()) {
                sun = l;
                break;
            }
    if (sun) {
        f.lightDir = Vec3f(glm::normalize(sun->transform().forward()));
        f.lightColor = Vec3f(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
        // lightDir is the way the light travels, sunDir points back to where it comes from.
        f.sunDir = -f.lightDir;
    }
    f.ambient = {s.ambientLight.r, s.ambientLight.g, s.ambientLight.b};
    f.fogColor = s.fogColor.ToVec4();
    // The mode is raised by one so that a mode numbered 0 still differs from the zeros that stay
    // here when fog is off.
    if (s.fog)
        f.fogParams = {float(int(s.fogMode) + 1), s.fogStartDistance, s.fogEndDistance, s.fogDensity};
    return f;
}

// Sets the values that are the same for every item of a view, so DrawView calls it only when the
// program changes. The shader must be in use already, as glUniform calls write to the current
// program; a negative location means it lacks that uniform.
void SetEngineUniforms(Shader& sh, const View& v, const FrameUniforms& f)
{
    int loc;
    if ((loc = sh.Location("u_ViewProj")) >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, &v.viewProjection[0][0]);
    if ((loc = sh.Location("u_LightDir")) >= 0)
        glUniform3fv(loc, 1, &f.lightDir[0]);
    if ((loc = sh.Location("u_LightColor")) >= 0)
        glUniform3fv(loc, 1, &f.lightColor[0]);
    if ((loc = sh.Location("u_Ambient")) >= 0)
        glUniform3fv(loc, 1, &f.ambient[0]);
    if ((loc = sh.Location("u_FogColor")) >= 0)
        glUniform4fv(loc, 1, &f.fogColor[0]);
    if ((loc = sh.Location("u_FogParams")) >= 0)
        glUniform4fv(loc, 1, &f.fogParams[0]);
    if ((loc = sh.Location("u_ClipPlane")) >= 0)
        glUniform4fv(loc, 1, &v.clipPlane[0]);
    if ((loc = sh.Location("u_SunDir")) >= 0)
        glUniform3fv(loc, 1, &f.sunDir[0]);
    // Offset and inverse size, so a window pixel p maps to (p - xy) * zw: for a viewport at x =
    // 640 that is 640 wide, pixel 960 gives 0.5.
    if ((loc = sh.Location("u_ViewportRect")) >= 0)
        glUniform4f(loc, float(v.x), float(v.y), 1.0f / float(v.width), 1.0f / float(v.height));
    // Inverted only for programs that ask for it. The view matrix holds no camera position, so the
    // result leads back to camera-relative points.
    if ((loc = sh.Location("u_InvViewProj")) >= 0) {
        Mat4f inv = glm::inverse(v.viewProjection);
        glUniformMatrix4fv(loc, 1, GL_FALSE, &inv[0][0]);
    }
}

// Widens a value to four numbers: a float fills x and leaves the rest zero. A missing value or one
// of another kind, such as a texture, gives zeros, so BindMaterial can pass on whatever it found.
Vec4f AsVector(const ShaderValue* v)
{
    if (!v)
        return Vec4f(0);
    if (auto* q = std::get_if<Vec4f>(v))
        return *q;
    if (auto* c = std::get_if<Color>(v))
        return c->ToVec4();
    if (auto* f = std::get_if<float>(v))
        return Vec4f(*f, 0, 0, 0);
    return Vec4f(0);
}

/// Sets every uniform the program has from the material, its shader's defaults or the
/// global values, in that order; what none of them gives reads zero (a white texture, a unit
/// texture scale).
void BindMaterial(Shader& sh, const Material& m)
{
    for (const ShaderUniform& u : sh.uniforms()) {
        // Names that begin with u_ belong to the engine and are set elsewhere; without this skip
        // they would be overwritten with zeros.
        if (u.name.size() > 2 && u.name[0] == 'u' && u.name[1] == '_')
            continue;
        if (u.type == GL_FLOAT_MAT4) {
            // Matrices come from the global values alone, with the identity when none is set; the
            // material is not asked.
            const Mat4f* g = Shader::GlobalMatrix(u.name);
            Mat4f mat = g ? *g : Mat4f(1);
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &mat[0][0]);
            continue;
        }
        const ShaderValue* v = m.Find(u.name);
        if (!v)
            v = Shader::Global(u.name);
        switch (u.type) {
        case GL_SAMPLER_2D: {
            const Texture* t = nullptr;
            if (v)
                if (auto* p = std::get_if<std::shared_ptr<Texture>>(v))
                    t = p->get();
            if (!t)
                t = BuiltinTextures::White().get();
            glActiveTexture(GLenum(GL_TEXTURE0 + u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, t->glName());
            break;
        }
        case GL_FLOAT: glUniform1f(u.location, AsVector(v).x); break;
        case GL_FLOAT_VEC4: {
            Vec4f q = AsVector(v);
            if (!v && u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "_ST") == 0)
                q = Vec4f(1, 1, 0, 0);
            glUniform4fv(u.location, 1, &q[0]);
            break;
        }
        case GL_FLOAT_VEC3: {
            Vec4f q = AsVector(v);
            glUniform3f(u.location, q.x, q.y, q.z);
            break;
        }
        case GL_INT: glUniform1i(u.location, int(AsVector(v).x)); break;
        default: break;
        }
    }
}

// Sets blending, depth writes and culling in full for one material, relying on nothing the
// previous draw left behind.
void ApplyState(const Material& m, const Shader& sh, bool mirrored)
{
    BlendMode b = m.blend();
    if (b == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has its own factors: blending adds coverage to the target's alpha, so half over
        // half gives 0.75, while the additive mode leaves the target's alpha as it was.
        if (b == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    // Blended materials never write depth, even if their shader asks for it, or they would hide
    // blended surfaces behind them that are drawn later.
    glDepthMask(sh.options().depthWrite && b == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (sh.options().twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // Meshes wind clockwise seen from the front; a mirrored view turns that around.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// Subtracts in double and narrows afterwards. Near 1,000,000 units a float moves in steps of
// 0.0625, so narrowing first would make objects jitter; the small difference keeps its fine steps.
Mat4f Relative(const Mat4& m, const Vec3& origin)
{
    Mat4 r = m;
    r[3] = Vec4(Vec3(m[3]) - origin, 1.0);
    return Mat4f(r);
}

} // namespace

SceneDrawer::SceneDrawer() = default;

SceneDrawer::~SceneDrawer()
{
    // The names may be deleted only while the context that made them is current. dynVao stands for
    // all four, since EnsureBuffers makes them together.
    if (generation == RenderContext::Generation() && RenderContext::Current() && dynVao) {
        glDeleteVertexArrays(1, &dynVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteBuffers(1, &dynVbo);
        glDeleteBuffers(1, &dynIbo);
    }
}

void SceneDrawer::EnsureBuffers()
{
    if (generation == RenderContext::Generation() && dynVao)
        return;
    generation = RenderContext::Generation();
    // Has no attributes; the sky is drawn with it.
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &dynVao);
    glGenBuffers(1, &dynVbo);
    glGenBuffers(1, &dynIbo);
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    // The index buffer's binding is recorded in the bound vertex array, so this must come after
    // dynVao is bound. It also lets drawOne fill the index buffer with no more than dynVao bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
    MeshVertex::BindAttributes();
    glBindVertexArray(0);
    defaultSky = std::make_shared<Material>(Shader::Find("Sky"), "Default Sky");
}

void SceneDrawer::DrawCamera(World& world, const Camera& camera, unsigned target, int tw, int th,
                             RenderStats& stats)
{
    // A camera that sees no layer and clears nothing leaves the picture as it is.
    if (camera.cullingMask == 0 && camera.clearFlags == CameraClearFlags::Nothing)
        return;
    EnsureBuffers();
    View v;
    v.camera = &camera;
    v.target = target;
    const ViewportRect& r = camera.rect;
    // The rectangle is in fractions of the target, and its size is cut to what is left beside its
    // offset: x = 0.5 with width = 1 on 1280 pixels gives x = 640 and width = 640.
    v.x = int(std::lround(std::clamp(r.x, 0.0f, 1.0f) * float(tw)));
    v.y = int(std::lround(std::clamp(r.y, 0.0f, 1.0f) * float(th)));
    v.width = std::max(1, int(std::lround(std::clamp(r.width, 0.0f, 1.0f - r.x) * float(tw))));
    v.height = std::max(1, int(std::lround(std::clamp(r.height, 0.0f, 1.0f - r.y) * float(th))));

    // Interpolated between simulation steps, as DrawView does for the objects; a camera placed by
    // the last step alone would make them shake against it.
    Mat4 m = camera.transform().InterpolatedLocalToWorld(world.InterpolationAlpha(), world.time.stepCount);
    v.position = Vec3(m[3]);
    // Normalising the axes takes out any scale on the camera's object. What is left is a pure
    // rotation, and that is what allows the transpose below to serve as its inverse.
    glm::dmat3 rot(glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2])));
    v.rotation = rot;
    v.view = Mat4f(glm::transpose(glm::dmat4(rot)));
    v.projection = camera.ProjectionMatrix(float(v.width) / float(v.height));
    v.viewProjection = v.projection * v.view;
    v.planes = FrustumPlanes(v.viewProjection);
    v.mask = camera.cullingMask;

    // Levels are picked by distance from this camera, before both the reflections and the view, so
    // the mirrors show the same levels as the picture. Each further camera picks again.
    const auto lodStart = std::chrono::steady_clock::now();
    for (LodGroup* g : RenderRegistry<LodGroup>::All())
        if (g->IsAlive() && &g->world() == &world && g->isActiveAndEnabled())
            g->Apply(glm::length(g->transform().position() - v.position));
    if (probe && probe->timing)
        probe->Drew(
            "levels of detail", 0, cameraIndex,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - lodStart).count(),
            0);

    // Mirrors come first because their materials sample the finished textures while the main view
    // is drawn. The framebuffer binding this changes is set again at the start of DrawView.
    DrawReflections(world, v, stats);
    DrawView(world, v, camera.clearFlags, camera.backgroundColor, stats);
}

// Renders the scene as each visible mirror shows it and hands the texture to that mirror's
// materials. Mirrors that the camera could not see are skipped early, since each one costs a whole
// extra view.
void SceneDrawer::DrawReflections(World& world, const View& v, RenderStats& stats)
{
    size_t used = 0;
    for (PlanarReflection* pr : RenderRegistry<PlanarReflection>::All()) {
        if (!pr->IsAlive() || &pr->world() != &world || !pr->isActiveAndEnabled())
            continue;
        MeshRenderer* mr = pr->GetComponent<MeshRenderer>();
        if (!mr || !mr->isActiveAndEnabled() || !mr->mesh || !mr->material())
            continue;
        int layer = mr->object().layer();
        if (layer < 0 || layer >= Camera::kLayerCount || !(v.mask & (1u << layer)))
            continue;
        Vec3 p = pr->transform().position();
        Vec3 n = V3::Normalize(pr->transform().up());
        if (glm::dot(n, v.position - p) <= 0)
            continue; // seen from below, a mirror shows nothing
        Bounds wb = mr->worldBounds();
        if (!FrustumContains(v.planes, wb.center - v.position, wb.extents))
            continue;

        // Targets are pooled by position, counted from zero again for each camera, and the pool
        // only grows. A target belongs to no particular mirror, so the texture is handed over anew
        // each time.
        if (reflectionTargets.size() <= used)
            reflectionTargets.push_back(std::make_unique<RenderTarget>());
        RenderTarget& rt = *reflectionTargets[used++];
        // The texture follows the viewport's size: 1280 x 720 at a scale of 0.5 gives 640 x 360.
        float k = std::clamp(pr->textureScale, 0.05f, 1.0f);
        rt.Ensure(std::max(1, int(float(v.width) * k)), std::max(1, int(float(v.height) * k)), true);

        // Mirror about the plane, in camera-relative coordinates: x' = x - 2 (n.x - d) n.
        Vec3f nf(n);
        // Distance from the camera to the plane along the normal, negative as the camera is in
        // front. For a pond at height 0 and a camera at 2, d = -2; a point at height 1 is -1
        // relative to the camera, mirrors to -(-1) - 4 = -3, and so stands at height -1.
        float d = float(glm::dot(n, p - v.position));
        Mat4f mirror(1);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                mirror[c][r] = (c == r ? 1.0f : 0.0f) - 2 * nf[r] * nf[c];
        mirror[3] = Vec4f(2 * d * nf, 1);

        View rv = v;
        rv.mirrored = true;
        rv.exclude = mr;
        rv.target = rt.fbo;
        rv.x = rv.y = 0;
        rv.width = rt.width;
        rv.height = rt.height;
        // The world is mirrored and the camera stays, with the same projection, so a spot on the
        // mirror finds its reflection at the same place in the texture as in the viewport. Planes
        // taken from this matrix cull objects by their real, unmirrored positions.
        rv.view = v.view * mirror;
        rv.viewProjection = v.projection * rv.view;
        rv.planes = FrustumPlanes(rv.viewProjection);
        // Keeps what lies in front of the mirror; things behind it would otherwise stand in the
        // reflection. With d = -2 and no offset, w is 2: a point at -1 gives 1 and is drawn, one
        // at -3 gives -1 and is cut.
        rv.clipPlane = Vec4f(nf, -(d + pr->clipOffset));
        rv.mask = v.mask & pr->reflectLayers;
        rv.maxDistance = pr->maxDistance;
        // The texture still holds an earlier reflection, so it always needs a full background,
        // even when the camera itself clears only depth or nothing.
        CameraClearFlags clear = v.camera->clearFlags == CameraClearFlags::Skybox
                                     ? CameraClearFlags::Skybox
                                     : CameraClearFlags::SolidColor;
        // DrawView does not come back to this method, so a mirror seen in a mirror starts no
        // further views.
        DrawView(world, rv, clear, v.camera->backgroundColor, stats);
        for (auto& m : mr->materials)
            if (m)
                m->SetTexture("_ReflectionTex", rt.color);
    }
}

// Draws everything a View sees. The items are gathered and sorted first; those of queues below
// 2500 are drawn, then the sky, then the rest from far to near. Counts are added to stats, so
// mirrors and several cameras sum up within a frame.
void SceneDrawer::DrawView(World& world, const View& v, CameraClearFlags clear, const Color& bg,
                           RenderStats& stats)
{
    const Camera& cam = *v.camera;
    using ProbeClock = std::chrono::steady_clock;
    ProbeClock::time_point probeStart;
    // Finishing before the clock starts and again before it is read gives each piece its own GPU
    // time. Both helpers do nothing unless a probe wants times.
    auto probeBegin = [&] {
        if (probe && probe->timing) {
            glFinish();
            probeStart = ProbeClock::now();
        }
    };
    auto probeEnd = [&](const std::string& what, int queue, int triangles) {
        if (!probe || !probe->timing)
            return;
        glFinish();
        probe->Drew(what, queue, cameraIndex,
                    std::chrono::duration<double, std::milli>(ProbeClock::now() - probeStart).count(),
                    triangles);
    };
    probeBegin();
    glBindFramebuffer(GL_FRAMEBUFFER, v.target);
    glViewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport but obeys the scissor, so a camera with part of the picture
    // clears only its own rectangle.
    glScissor(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    // With depth writes off, as blended draws leave them, the depth clear would do nothing.
    glDepthMask(GL_TRUE);
    if (clear == CameraClearFlags::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clear != CameraClearFlags::Nothing) {
        // For a skybox only depth is cleared, as the sky fills in the colour later.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    probeEnd("clear", 0, 0);
    probeBegin();

    FrameUniforms frame = GatherFrame(world);
    double alpha = world.InterpolationAlpha();
    uint64_t step = world.time.stepCount;

    std::vector<DrawItem> items;
    for (MeshRenderer* mr : RenderRegistry<MeshRenderer>::All()) {
        // Objects that are no candidates at all are passed over without being counted; only those
        // dropped by layer, level of detail, empty mesh, distance or frustum count as culled.
        if (!mr->IsAlive() || &mr->world() != &world || !mr->mesh || mr->materials.empty() || mr == v.exclude)
            continue;
        if (!mr->isActiveAndEnabled())
            continue;
        int layer = mr->object().layer();
        if (layer < 0 || layer >= Camera::kLayerCount || !(v.mask & (1u << layer)) || mr->lodHidden ||
            mr->mesh->indices.empty()) {
            ++stats.renderersCulled;
            continue;
        }
        Mat4 mw = mr->transform().InterpolatedLocalToWorld(alpha, step);
        // Bounds come from the same interpolated matrix that is drawn, so a fast object is not
        // culled by where its last step put it.
        Bounds wb = mr->mesh->bounds().Transformed(mw);
        Vec3 rel = wb.center - v.position;
        double dist = glm::length(rel);
        float cull =
            (layer >= 0 && layer < Camera::kLayerCount) ? cam.layerCullDistances[size_t(layer)] : 0.0f;
        if ((cull > 0 && dist > cull) || (v.maxDistance > 0 && dist > v.maxDistance) ||
            !FrustumContains(v.planes, rel, wb.extents)) {
            ++stats.renderersCulled;
            continue;
        }
        ++stats.renderersDrawn;
        Mat4f model = Relative(mw, v.position);
        int subs = mr->mesh->subMeshCount();
        for (int i = 0; i < subs; ++i) {
            // When there are fewer materials than submeshes, the last one serves the rest: four
            // submeshes with two materials use 0, 1, 1, 1.
            Material* mat = mr->materials[size_t(std::min(i, int(mr->materials.size()) - 1))].get();
            if (!mat || !mat->shader())
                continue;
            DrawItem it;
            it.mesh = mr->mesh.get();
            it.sub = mr->mesh->subMesh(i);
            it.material = mat;
            it.model = model;
            // Measured to the centre of the whole object's bounds, so all its submeshes share one
            // distance.
            it.distance = float(dist);
            it.queue = mat->renderQueue();
            it.order = mr->sortingOrder;
            it.source = mr;
            items.push_back(it);
        }
    }

    // Particles and lines: geometry made for this view, already relative to the camera.
    std::deque<std::vector<MeshVertex>> dynVerts;
    // Deques, because items keep pointers to the vectors inside: adding to the end of a deque
    // leaves its elements where they are, while a growing vector would move them.
    std::deque<std::vector<uint32_t>> dynIdx;
    // The layer, distance and frustum tests of the mesh loop, for components with bounds of their
    // own. It hands back the distance, which then sorts the item.
    auto visible = [&](const Component& c, const Bounds& wb, double& dist) {
        int layer = c.object().layer();
        if (layer < 0 || layer >= Camera::kLayerCount || !(v.mask & (1u << layer)))
            return false;
        Vec3 rel = wb.center - v.position;
        dist = glm::length(rel);
        float cull = cam.layerCullDistances[size_t(layer)];
        if ((cull > 0 && dist > cull) || (v.maxDistance > 0 && dist > v.maxDistance))
            return false;
        return FrustumContains(v.planes, rel, wb.extents);
    };
    Vec3f camRight = Vec3f(v.rotation[0]), camUp = Vec3f(v.rotation[1]);
    for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::All()) {
        if (!ps->IsAlive() || &ps->world() != &world || !ps->isActiveAndEnabled() || ps->particleCount() == 0)
            continue;
        double dist = 0;
        if (!visible(*ps, ps->worldBounds(), dist)) {
            ++stats.renderersCulled;
            continue;
        }
        Material* mat = ps->sharedMaterial();
        if (!mat || !mat->shader())
            continue;
        const auto& parts = ps->Particles();
        bool local = ps->main.simulationSpace == ParticleSpace::Local;
        Mat4 toWorld = ps->transform().InterpolatedLocalToWorld(alpha, step);
        // World size is taken from the length of the x axis alone, so a local system with uneven
        // scale sizes its particles by x.
        float scale = local ? float(glm::length(Vec3(toWorld[0]))) : 1.0f;
        // Squared distances with their indices: they sort the same as true distances without a
        // root for each, and the system's own list stays in its order.
        std::vector<std::pair<float, size_t>> order(parts.size());
        std::vector<Vec3f> rel(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            Vec3 wp = local ? Vec3(toWorld * Vec4(parts[i].position, 1.0)) : parts[i].position;
            rel[i] = Vec3f(wp - v.position);
            order[i] = {glm::dot(rel[i], rel[i]), i};
        }
        // Alpha blending depends on order, so far particles go first. Adding gives the same sum in
        // any order, and opaque ones are settled by the depth test.
        if (mat->blend() == BlendMode::Alpha)
            std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        // The particle's outline in its square's -1..1 frame: the square, or an octagon with its
        // corners cut; drawn as a fan.
        const float cut = std::clamp(ps->render.cornerCut, 1.0f, 2.0f) - 1;
        // A cornerCut of 2 or more gives the plain square, 1.5 puts corners at 0.5 along each
        // side, and at 1 the points meet in pairs and leave a diamond. The cut shape covers fewer
        // pixels at the price of more triangles.
        std::vector<Vec2f> outline;
        if (cut >= 1)
            outline = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        else
            outline = {{-1, -cut}, {-1, cut}, {-cut, 1}, {cut, 1},
                       {1, cut},   {1, -cut}, {cut, -1}, {-cut, -1}};
        auto& vs = dynVerts.emplace_back();
        auto& is = dynIdx.emplace_back();
        // An upper bound: a square needs 4 vertices and 6 indices, an octagon 8 and 18. Thinned
        // particles may leave part of it unused.
        vs.reserve(parts.size() * outline.size());
        is.reserve(parts.size() * (outline.size() - 2) * 3);
        const bool thinning = ps->render.thinTo > ps->render.thinFrom;
        for (auto& [d2, i] : order) {
            const auto& p = parts[i];
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            Color c = p.color;
            if (ps->colorOverLifetime.enabled)
                c = c * ps->colorOverLifetime.color.Evaluate(t);
            if (thinning) {
                c.a = ps->ThinnedAlpha(p, c.a, std::sqrt(d2));
                // A particle thinned away adds no geometry. If that happens to all of them, the
                // item has no indices and drawOne skips it.
                if (c.a <= 0)
                    continue;
            }
            float size = p.size * scale;
            if (ps->sizeOverLifetime.enabled)
                size *=
                    ps->sizeOverLifetime.start + (ps->sizeOverLifetime.end - ps->sizeOverLifetime.start) * t;
            float h = size * 0.5f;
            float cr = std::cos(p.rotation), sr = std::sin(p.rotation);
            // The camera's right and up axes, turned by the particle's rotation and scaled to half
            // its size, so every particle lies parallel to the picture plane.
            Vec3f r = (camRight * cr + camUp * sr) * h, u = (camUp * cr - camRight * sr) * h;
            auto base = uint32_t(vs.size());
            for (const Vec2f& o : outline) {
                MeshVertex mv;
                mv.position = rel[i] + r * o.x + u * o.y;
                mv.normal = -Vec3f(v.rotation[2]);
                mv.uv = (o + 1.0f) * 0.5f;
                mv.SetColor(c);
                vs.push_back(mv);
            }
            // A fan around the first corner; a square gives the triangles 0 1 2 and 0 2 3.
            for (uint32_t k = 1; k + 1 < uint32_t(outline.size()); ++k)
                is.insert(is.end(), {base, base + k, base + k + 1});
        }
        DrawItem it;
        it.material = mat;
        it.distance = float(dist);
        it.queue = mat->renderQueue();
        it.dynVertices = &vs;
        it.dynIndices = &is;
        it.source = ps;
        items.push_back(it);
        ++stats.renderersDrawn;
    }
    for (LineRenderer* lr : RenderRegistry<LineRenderer>::All()) {
        if (!lr->IsAlive() || &lr->world() != &world || !lr->isActiveAndEnabled() || lr->positions.size() < 2)
            continue;
        double dist = 0;
        if (!visible(*lr, lr->worldBounds(), dist)) {
            ++stats.renderersCulled;
            continue;
        }
        Material* mat = lr->sharedMaterial();
        if (!mat || !mat->shader())
            continue;
        std::vector<Vec3> pts = lr->WorldPoints(lr->transform().InterpolatedLocalToWorld(alpha, step));
        // Repeating the first point closes the line, and the closing stretch then counts in the
        // length below.
        if (lr->loop)
            pts.push_back(pts.front());
        std::vector<Vec3f> rel;
        for (auto& p : pts)
            rel.push_back(Vec3f(p - v.position));
        // Length from the start to each point. It sets the blend of width and colour, and goes
        // into the uv in world units, so a texture repeats evenly however the points are spaced.
        std::vector<float> along(rel.size(), 0);
        for (size_t i = 1; i < rel.size(); ++i)
            along[i] = along[i - 1] + glm::length(rel[i] - rel[i - 1]);
        // Keeps the division below from being by zero when all points coincide.
        float total = std::max(along.back(), 1e-6f);
        auto& vs = dynVerts.emplace_back();
        auto& is = dynIdx.emplace_back();
        for (size_t i = 0; i < rel.size(); ++i) {
            // Runs from the point before to the point after, which evens out the direction at a
            // bend; the first and last points have only one neighbour and use themselves for the
            // other.
            Vec3f tangent = rel[std::min(i + 1, rel.size() - 1)] - rel[i == 0 ? 0 : i - 1];
            // Across both the line and the direction to the camera, so the ribbon turns its flat
            // side to the viewer at each point.
            Vec3f side = glm::cross(tangent, -rel[i]);
            float len = glm::length(side);
            // The cross product vanishes where the line points straight at the camera or its
            // points coincide; the camera's right axis then still gives it a width.
            side = len > 1e-9f ? side / len : camRight;
            float t = along[i] / total;
            float w = (lr->startWidth + (lr->endWidth - lr->startWidth) * t) * 0.5f;
            Color c = Color::Lerp(lr->startColor, lr->endColor, t);
            for (int k = 0; k < 2; ++k) {
                MeshVertex mv;
                mv.position = rel[i] + side * (k == 0 ? -w : w);
                mv.normal = -Vec3f(v.rotation[2]);
                mv.uv = {along[i], float(k)};
                mv.SetColor(c);
                vs.push_back(mv);
            }
            if (i > 0) {
                // The last four vertices: b and b + 1 are the two sides of the previous point, b +
                // 2 and b + 3 those of this one. Together they make the two triangles of one
                // stretch.
                auto b = uint32_t(vs.size() - 4);
                is.insert(is.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
            }
        }
        DrawItem it;
        it.material = mat;
        it.distance = float(dist);
        it.queue = mat->renderQueue();
        it.dynVertices = &vs;
        it.dynIndices = &is;
        it.source = lr;
        items.push_back(it);
        ++stats.renderersDrawn;
    }

    // Splits at queue 2500 so that the sky can be drawn between the two parts, each sorted by its
    // own rule.
    auto opaqueEnd =
        std::stable_partition(items.begin(), items.end(), [](const DrawItem& a) { return a.queue < 2500; });
    // Within a queue, items of one shader and then one material stand together, so drawOne changes
    // programs and uniforms as seldom as possible. Nearer ones come first within a material, so
    // the depth test can reject hidden pixels behind them.
    std::sort(items.begin(), opaqueEnd, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.material->shader() != b.material->shader())
            return a.material->shader() < b.material->shader();
        if (a.material != b.material)
            return a.material < b.material;
        return a.distance < b.distance;
    });
    // Within a queue the farthest comes first, whatever its material, as blending needs. The
    // sorting order decides only between items at exactly the same distance.
    std::sort(opaqueEnd, items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.order < b.order;
    });

    // The program and material whose state is set now. Code that changes either by other means
    // must update these two, or drawOne would skip setup that is needed.
    Shader* current = nullptr;
    const Material* currentMaterial = nullptr;
    auto drawOne = [&](const DrawItem& it) {
        Shader& sh = *it.material->shader();
        if (&sh != current) {
            if (!sh.Use())
                return;
            current = &sh;
            // Uniform values belong to a program, so after a switch the material must be bound
            // again even if it is the same one.
            currentMaterial = nullptr;
            SetEngineUniforms(sh, v, frame);
        }
        if (it.material != currentMaterial) {
            BindMaterial(sh, *it.material);
            ApplyState(*it.material, sh, v.mirrored);
            currentMaterial = it.material;
        }
        int loc;
        if ((loc = sh.Location("u_Model")) >= 0)
            glUniformMatrix4fv(loc, 1, GL_FALSE, &it.model[0][0]);
        if ((loc = sh.Location("u_NormalMatrix")) >= 0) {
            // The inverse transpose keeps normals at right angles to surfaces under uneven scale,
            // where the model matrix itself would tilt them.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
            glUniformMatrix3fv(loc, 1, GL_FALSE, &nm[0][0]);
        }
        GLsizei count;
        const void* offset;
        if (it.dynVertices) {
            glBindVertexArray(dynVao);
            glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
            // Giving the buffer new storage for each item means the driver need not wait for
            // earlier draws that still read the old contents.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(it.dynVertices->size() * sizeof(MeshVertex)),
                         it.dynVertices->data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(it.dynIndices->size() * sizeof(uint32_t)),
                         it.dynIndices->data(), GL_STREAM_DRAW);
            count = GLsizei(it.dynIndices->size());
            offset = nullptr;
        } else {
            if (!it.mesh->Bind())
                return;
            count = GLsizei(it.sub.indexCount);
            // Turns a start counted in indices into bytes: index 300 lies at byte 1200.
            offset = (const void*)(uintptr_t(it.sub.indexStart) * sizeof(uint32_t));
        }
        if (count <= 0)
            return;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    };
    probeEnd("gathering", 0, 0);
    auto drawItem = [&](const DrawItem& it) {
        // The probe is asked about leaving an item out even when it wants no times. The name is
        // built only with a probe present, which spares ordinary frames the string work.
        if (probe) {
            const std::string name = ProbeName(it.source);
            if (probe->Leaves(name, it.queue))
                return;
            probeBegin();
            drawOne(it);
            probeEnd(name, it.queue,
                     it.dynIndices ? int(it.dynIndices->size() / 3) : int(it.sub.indexCount / 3));
        } else {
            drawOne(it);
        }
    };

    for (auto it = items.begin(); it != opaqueEnd; ++it)
        drawItem(*it);

    // The sky follows the opaque items with the depth test still on, and comes before the blended
    // ones, which need it in place to mix with.
    if (clear == CameraClearFlags::Skybox && !(probe && probe->Leaves("sky", 1000))) {
        probeBegin();
        RenderSettings& settings = RenderSettings::Of(world);
        Material* sky = settings.skybox ? settings.skybox.get() : defaultSky.get();
        Shader* sh = sky->shader().get();
        if (sh && sh->Use()) {
            current = sh;
            // Blending, culling and depth writes are set by hand below and not by ApplyState, so
            // the next item has to set up its material in full.
            currentMaterial = nullptr;
            SetEngineUniforms(*sh, v, frame);
            BindMaterial(*sh, *sky);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            // Three vertices without any attributes: the sky's vertex shader has to make its
            // positions itself, as from gl_VertexID.
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            ++stats.triangles;
        }
        probeEnd("sky", 1000, 1);
    }

    for (auto it = opaqueEnd; it != items.end(); ++it)
        drawItem(*it);

    // Leaves depth writes on and blending off for whatever draws next. The scissor test stays on;
    // Render turns it off where that matters to its own clear and blit.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace vt
