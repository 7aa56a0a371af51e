/*
 * Lists cameras, lights and mesh renderers in a RenderRegistry from construction to destruction,
 * and converts points between world and viewport. Both conversions go through ProjectionMatrix, so
 * its clamps and lens shift affect them equally. Being listed does not mean being enabled, so
 * Camera::Main filters the list itself.
 */
#include "engine/render/Camera.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

Camera::Camera()
{
    RenderRegistry<Camera>::Add(this);
}

Camera::~Camera()
{
    RenderRegistry<Camera>::Remove(this);
}

Mat4f Camera::ProjectionMatrix(float aspect) const
{
    // Near stays above zero and far beyond near, as the projection divides by their difference.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n * 1.001f);
    Mat4f m = glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)),
                                    std::max(aspect, 1e-4f), n, f);
    // Clip x and y gain a share of w (the depth), so every depth moves by the same part of the view.
    m[2][0] += 2 * lensShift.x;
    // Clip space spans 2 across the view, hence the factor: a shift of 0.25 moves the picture a
    // quarter of its height.
    m[2][1] += 2 * lensShift.y;
    return m;
}

// Behind the camera z is negative and x and y come out mirrored, so check z before using them.
Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const
{
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    Vec4f clip = ProjectionMatrix(aspect) * Vec4f(Vec3f(local), 1.0f);
    // A point level with the camera has no projection; the view's centre stands in.
    if (std::abs(clip.w) < 1e-9f)
        return {0.5, 0.5, local.z};
    return {(clip.x / clip.w) * 0.5 + 0.5, (clip.y / clip.w) * 0.5 + 0.5, local.z};
}

// At z 0 the result is the camera's position, whatever x and y are.
Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport, float aspect) const
{
    // A perspective projection has clip w = z, so x = (ndc x - the z share) x z / the x scale.
    Mat4f m = ProjectionMatrix(aspect);
    double z = viewport.z;
    Vec3 local{(viewport.x * 2 - 1 - m[2][0]) * z / m[0][0], (viewport.y * 2 - 1 - m[2][1]) * z / m[1][1], z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Camera* Camera::Main(World& world)
{
    Camera* best = nullptr;
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry<Camera>::All()) {
        if (!c->IsAlive() || &c->world() != &world || !c->isActiveAndEnabled())
            continue;
        if (!first)
            first = c;
        // On equal depth the later camera in the list wins.
        if (c->object().CompareTag("MainCamera") && (!best || c->depth >= best->depth))
            best = c;
    }
    return best ? best : first;
}

Light::Light()
{
    RenderRegistry<Light>::Add(this);
}

Light::~Light()
{
    RenderRegistry<Light>::Remove(this);
}

RenderSettings& RenderSettings::Of(World& world)
{
    if (auto* s = world.GetSystem<RenderSettings>())
        return *s;
    auto owned = std::make_unique<RenderSettings>();
    // The pointer is taken before the move empties owned.
    RenderSettings* s = owned.get();
    world.AddSystem(std::move(owned));
    return *s;
}

MeshRenderer::MeshRenderer()
{
    RenderRegistry<MeshRenderer>::Add(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m))
{
    if (mat)
        materials.push_back(std::move(mat));
    RenderRegistry<MeshRenderer>::Add(this);
}

MeshRenderer::~MeshRenderer()
{
    RenderRegistry<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m)
{
    // Replaces the first slot only; further materials stay.
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

Bounds MeshRenderer::worldBounds() const
{
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!mesh)
        return {transform().position(), Vec3(0)};
    return mesh->bounds().Transformed(transform().localToWorld());
}

} // namespace vt
