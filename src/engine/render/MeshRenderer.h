#pragma once
// Draws a mesh with one material a sub-mesh, in its object's layer.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace vt {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Ties between transparent renderers at the same distance; higher draws later.
    int sortingOrder = 0;

    /// The first material, or null.
    Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    void SetMaterial(std::shared_ptr<Material> m);
    /// The mesh's box in world space, or an empty box without a mesh.
    Bounds worldBounds() const;

    // Set by the renderer for the camera being drawn.
    bool lodHidden = false;
};

} // namespace vt
