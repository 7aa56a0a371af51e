/*
 * Bakes the enabled meshes found under a root into one new mesh for each pair of material and
 * layer. Source vertices are carried into the root's space and appended, submesh by submesh, to
 * the group of their pair. New child objects are made and the source renderers switched off only
 * after the walk over the renderers has ended.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

int StaticBatching::Combine(Object& root)
{
    using Key = std::tuple<Material*, int>; // material, layer
    struct Group {
        std::shared_ptr<Material> material;
        int layer = 0;
        std::shared_ptr<Mesh> mesh;
    };
    std::map<Key, Group> groups;
    std::vector<MeshRenderer*> merged;
    Mat4 toRoot = glm::inverse(root.transform.localToWorld());
    for (MeshRenderer* mr : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!mr->enabled() || !mr->mesh || mr->materials.empty() || mr->lodHidden)
            continue;
        Mat4 m = toRoot * mr->transform().localToWorld();
        Mat4f mf(m);
        // The inverse transpose keeps normals at right angles to their surface under uneven scale,
        // where the plain matrix would tilt them.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(mf)));
        bool flip = glm::determinant(glm::mat3(mf)) < 0;
        const Mesh& src = *mr->mesh;
        for (int s = 0; s < src.subMeshCount(); ++s) {
            // With three submeshes and two materials, submeshes 0, 1 and 2 take materials 0, 1 and
            // 1: the last material serves the rest.
            auto& mat = mr->materials[size_t(std::min(s, int(mr->materials.size()) - 1))];
            if (!mat)
                continue;
            Group& g = groups[{mat.get(), mr->object().layer()}];
            if (!g.mesh) {
                g.material = mat;
                g.layer = mr->object().layer();
                g.mesh = std::make_shared<Mesh>("Combined " + mat->name());
            }
            SubMesh sub = src.subMesh(s);
            auto base = uint32_t(g.mesh->vertices.size());
            std::map<uint32_t, uint32_t> remap;
            for (uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount && i < src.indices.size();
                 ++i) {
                uint32_t vi = src.indices[i];
                // Only vertices this submesh uses are copied, once each. With base 10, source
                // indices 5, 7, 5 become 10, 11, 10.
                auto [it, fresh] = remap.try_emplace(vi, base + uint32_t(remap.size()));
                if (fresh) {
                    MeshVertex v = src.vertices[vi];
                    v.position = Vec3f(mf * Vec4f(v.position, 1));
                    v.normal = glm::normalize(nm * v.normal);
                    g.mesh->vertices.push_back(v);
                }
                g.mesh->indices.push_back(it->second);
            }
            // A mirroring transform reverses the winding of each triangle, so the indices just
            // appended are turned back: 0, 1, 2 becomes 0, 2, 1.
            if (flip)
                for (size_t i = g.mesh->indices.size() - (sub.indexCount / 3 * 3);
                     i + 2 < g.mesh->indices.size(); i += 3)
                    std::swap(g.mesh->indices[i + 1], g.mesh->indices[i + 2]);
        }
        merged.push_back(mr);
    }
    int made = 0;
    for (auto& [key, g] : groups) {
        g.mesh->MarkChanged();
        Object* o = root.world().CreateObject(g.mesh->name(), &root.transform);
        // The vertices are already in the root's space, so any other local placement would move
        // them twice.
        o->transform.SetLocalPosition(V3::Zero);
        o->transform.SetLocalRotation(Q::Identity());
        o->transform.SetLocalScale(V3::One);
        o->SetLayer(g.layer);
        o->AddComponent<MeshRenderer>(g.mesh, g.material);
        ++made;
    }
    for (MeshRenderer* mr : merged)
        mr->SetEnabled(false);
    return made;
}

} // namespace vt
