/*
 * Keeps triangles in memory and a GPU copy that follows them. Edits to the public vectors go
 * unnoticed until MarkChanged sets the dirty flags; bounds and Bind then each do their work once,
 * on the next call. The GPU names are tied to a context generation, and Bind makes them anew when
 * that changes.
 */
#include "engine/render/Mesh.h"

#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/render/RenderContext.h"

namespace vt {

// The vertex array stores the buffer bound at each pointer call, so both must be bound before this
// runs.
void MeshVertex::BindAttributes()
{
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(MeshVertex, r));
}

void MeshVertex::SetColor(const Color& c)
{
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Values above 1 are cut
    // to 255.
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    r = q(c.r);
    g = q(c.g);
    b = q(c.b);
    a = q(c.a);
}

Bounds Bounds::Transformed(const Mat4& m) const
{
    // The centre moves as a point, while the extents go through the absolute values of the matrix,
    // since each axis can only widen the box. Extents (2, 1, 1) turned a quarter about y become
    // (1, 1, 2).
    Vec3 c = Vec3(m * Vec4(center, 1.0));
    Vec3 e{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            e[i] += std::abs(m[j][i]) * extents[j];
    return {c, e};
}

void Bounds::Encapsulate(const Bounds& other)
{
    // A default box counts as a point at the origin, so growing one from it takes in the origin
    // too.
    Vec3 lo = glm::min(min(), other.min()), hi = glm::max(max(), other.max());
    *this = FromMinMax(lo, hi);
}

// GPU names and dirty flags keep their initial values, so the copy uploads for itself and the two
// destructors do not delete the same buffers.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), subMeshes(other.subMeshes), meshName(other.meshName)
{
}

Mesh::~Mesh()
{
    if (vao && RenderContext::Current() && generation == RenderContext::Generation()) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

void Mesh::MarkChanged()
{
    boundsDirty = true;
    uploadDirty = true;
}

const Bounds& Mesh::bounds() const
{
    if (boundsDirty) {
        boundsDirty = false;
        if (vertices.empty()) {
            box = {};
        } else {
            Vec3f lo = vertices[0].position, hi = lo;
            for (auto& v : vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            box = Bounds::FromMinMax(Vec3(lo), Vec3(hi));
        }
    }
    return box;
}

SubMesh Mesh::subMesh(int i) const
{
    if (subMeshes.empty())
        return {0, uint32_t(indices.size())};
    // An index out of range gives an empty range, which draws nothing.
    if (i < 0 || i >= int(subMeshes.size()))
        return {};
    return subMeshes[size_t(i)];
}

void Mesh::RecalculateNormals()
{
    std::vector<Vec3f> n(vertices.size(), Vec3f(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
            continue;
        // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
        Vec3f fn = glm::cross(vertices[b].position - vertices[a].position,
                              vertices[c].position - vertices[a].position);
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more in the average.
        n[a] += fn;
        n[b] += fn;
        n[c] += fn;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        float len = glm::length(n[i]);
        vertices[i].normal = len > 1e-12f ? n[i] / len : Vec3f(0, 1, 0);
    }
    // Positions have not moved, so the bounds stay valid.
    uploadDirty = true;
}

unsigned Mesh::Bind() const
{
    if (!RenderContext::Current())
        return 0;
    if (generation != RenderContext::Generation()) {
        vao = vbo = ibo = 0;
        uploadDirty = true;
    }
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        generation = RenderContext::Generation();
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The index buffer binding is stored in the vertex array, which is why the upload below
        // rebinds only the array buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        MeshVertex::BindAttributes();
    } else {
        glBindVertexArray(vao);
    }
    if (uploadDirty) {
        uploadDirty = false;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        RenderContext::Uploads& up = RenderContext::Counted();
        ++up.meshes;
        up.bytes += vertices.size() * sizeof(MeshVertex) + indices.size() * sizeof(uint32_t);
    }
    return vao;
}

} // namespace vt
