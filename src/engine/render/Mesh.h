#pragma once
// Triangles in memory: vertices with position, normal, uv and colour, and indices in
// sub-meshes (one a material). Uploaded to the GPU the first time it is drawn and again
// after any change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace vt {

struct MeshVertex {
    Vec3f position{0};
    Vec3f normal{0, 1, 0};
    Vec2f uv{0};
    uint8_t r = 255, g = 255, b = 255, a = 255;
    void SetColor(const Color& c);
    /// Points the bound vertex array's attributes 0 to 3 (position, normal, uv, colour) into the
    /// bound array buffer, read as MeshVertex.
    static void BindAttributes();
    Color color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

/// An axis-aligned box by centre and half size.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5, (hi - lo) * 0.5}; }
    /// The box that holds this one after a transform.
    Bounds Transformed(const Mat4& m) const;
    void Encapsulate(const Bounds& other);
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : meshName(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return meshName; }
    void SetName(const std::string& n) { meshName = n; }

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    /// Index ranges, one a material; empty means one range over every index.
    std::vector<SubMesh> subMeshes;

    /// Call after changing vertices or indices: recomputes the bounds and uploads again.
    void MarkChanged();
    const Bounds& bounds() const;
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    size_t triangleCount() const { return indices.size() / 3; }
    /// Normals from the triangles, averaged over shared vertices.
    void RecalculateNormals();

    /// Makes the GPU copy when needed; needs a context. Returns the vertex array name.
    unsigned Bind() const;

private:
    std::string meshName;
    mutable Bounds box;
    mutable bool boundsDirty = true;
    mutable unsigned vao = 0, vbo = 0, ibo = 0;
    mutable uint64_t generation = 0;
    mutable bool uploadDirty = true;
};

} // namespace vt
