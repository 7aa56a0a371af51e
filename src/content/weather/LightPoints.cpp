/*
 * Turns a list of lamps into one mesh of quads, pairs it with the lamp material and hangs both on
 * a new object, leaving the vertex shader to spread each quad on the screen.
 */
#include "content/weather/LightPoints.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::content {

std::shared_ptr<Mesh> LightPointsMesh(const std::vector<LightPoint>& lamps)
{
    auto mesh = std::make_shared<Mesh>("Light Points");
    const Vec2f corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const LightPoint& lamp : lamps) {
        auto base = uint32_t(mesh->vertices.size());
        for (const Vec2f& c : corners) {
            MeshVertex v;
            // The four corners share the lamp's centre and differ only in uv, so the quad has no
            // area until the shader moves them apart.
            v.position = lamp.position;
            v.normal = {lamp.size, 0, 0};
            v.uv = c;
            v.SetColor(lamp.color);
            mesh->vertices.push_back(v);
        }
        // Two triangles over the lamp's own four vertices: the second lamp has base 4 and adds 4,
        // 5, 6 and 4, 6, 7.
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Material> LightPointsMaterial(float minPixels)
{
    auto m = Material::Create("Vantor/LightPoint", "Light Points");
    m->SetFloat("_MinPixels", minPixels);
    return m;
}

Object* MakeLightPoints(const std::string& name, const std::vector<LightPoint>& lamps, Transform* parent,
                        float minPixels)
{
    Object* o = World::Current().CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(LightPointsMesh(lamps), LightPointsMaterial(minPixels));
    return o;
}

} // namespace vt::content
