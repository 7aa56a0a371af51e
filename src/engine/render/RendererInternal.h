#pragma once
// The renderer's working parts, shared by its source files: framebuffers and the drawing of
// one camera's view. Not for game code.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace vt {

class Camera;
class Material;
class MeshRenderer;
class Shader;
class Texture;
class World;
class PlanarReflection;

/// A framebuffer with a colour texture (or renderbuffer) and a depth renderbuffer.
struct RenderTarget {
    unsigned fbo = 0, colorBuffer = 0, depthBuffer = 0;
    std::shared_ptr<Texture> color; // when made as a texture
    int width = 0, height = 0;
    uint64_t generation = 0;
    bool asTexture = false;
    void Ensure(int w, int h, bool texture);
    void Release();
    ~RenderTarget();
};

/// One view to draw: where the camera is, how it projects, what it leaves out.
struct View {
    const Camera* camera = nullptr;
    Vec3 position{0};       // the camera, world units
    glm::dmat3 rotation{1}; // camera to world
    Mat4f view{1};          // camera-relative world to view
    Mat4f projection{1};
    Mat4f viewProjection{1};
    std::array<Vec4f, 6> planes{}; // camera-relative frustum planes, inside positive
    Vec4f clipPlane{0, 0, 0, 1};   // camera-relative; drawn where dot >= 0
    bool mirrored = false;
    const MeshRenderer* exclude = nullptr;   // a mirror does not see itself
    int x = 0, y = 0, width = 1, height = 1; // viewport, pixels
    unsigned target = 0;
    uint32_t mask = 0xffffffffu; // layers drawn
    double maxDistance = 0;      // units; 0: no limit beyond the layers' own
};

class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    void DrawCamera(World& world, const Camera& camera, unsigned target, int targetWidth, int targetHeight,
                    RenderStats& stats);
    DrawProbe* probe = nullptr;
    int cameraIndex = 0; // in the frame, for the probe

private:
    struct Frame;
    void DrawView(World& world, const View& view, CameraClearFlags clear, const Color& background,
                  RenderStats& stats);
    void DrawReflections(World& world, const View& view, RenderStats& stats);
    unsigned emptyVao = 0, dynVao = 0, dynVbo = 0, dynIbo = 0;
    uint64_t generation = 0;
    std::shared_ptr<Material> defaultSky;
    std::vector<std::unique_ptr<RenderTarget>> reflectionTargets;
    void EnsureBuffers();
    friend struct DrawContext;
};

bool FrustumContains(const std::array<Vec4f, 6>& planes, const Vec3& center, const Vec3& extents);
std::array<Vec4f, 6> FrustumPlanes(const Mat4f& viewProjection);

} // namespace vt
