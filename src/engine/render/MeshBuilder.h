#pragma once
// Builds meshes in code for aircraft, airports and terrain. Shapes are added one after
// another into one mesh, each through the current transform and with the current colour (kept
// in the vertices, which the shaders multiply in). Triangles wind clockwise seen from outside.
// Units are scene units; y up, z forward.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace vt {

enum class MeshNormals {
    AsBuilt, // each shape's own: flat faces on boxes and caps, smooth round sides
    Flat,    // every triangle its own face normal (faceted look)
    Smooth   // vertices at the same place share an averaged normal
};

/// One cross-section of a loft: where it sits on the path and how it is stretched.
struct LoftSection {
    Vec3f center{0};
    Vec2f scale{1}; // x across, y up, of the shape
    /// Roll of the section about the path, degrees.
    float roll = 0;
};

class MeshBuilder {
public:
    MeshBuilder& SetColor(const Color& c);
    MeshBuilder& SetTransform(const Mat4f& m);
    MeshBuilder& ResetTransform() { return SetTransform(Mat4f(1)); }
    /// The transform for the shapes that follow: translation, Euler angles in degrees, scale.
    MeshBuilder& SetPose(Vec3f position, Vec3f eulerDegrees = Vec3f(0), Vec3f scale = Vec3f(1));
    /// Starts a new sub-mesh (a new material slot) for the shapes that follow.
    MeshBuilder& NextSubMesh();

    /// A box of that size centred at `center`. UVs in units times `uvScale`.
    void Box(Vec3f size, Vec3f center = Vec3f(0), float uvScale = 1);
    /// A flat grid in x and z facing +y, `cells` squares along each side, centred.
    void Plane(Vec2f size, int cellsX = 1, int cellsZ = 1, float uvScale = 1);
    /// A grid whose height comes from a function of its local x and z; normals from the slope.
    void Terrain(Vec2f size, int cellsX, int cellsZ, const std::function<float(float x, float z)>& height,
                 float uvScale = 1, const std::function<Color(float x, float y, float z)>& color = nullptr);
    /// Along y from 0 to height; the two radii make a frustum. Caps close the ends.
    void Cylinder(float radius, float height, int segments = 16, bool caps = true, float topRadius = -1);
    /// Along y: base circle at 0, point at height.
    void Cone(float radius, float height, int segments = 16, bool cap = true);
    void Sphere(float radius, int segments = 16, int rings = 10, Vec3f center = Vec3f(0));
    /// A closed outline (x across, y up) swept through sections along a path; ends capped.
    /// This is how fuselages, engine nacelles and wings are made.
    void Loft(const std::vector<Vec2f>& shape, const std::vector<LoftSection>& sections, bool capStart = true,
              bool capEnd = true);
    /// A flat outline in x and z (either winding) raised `height` along y, with top and bottom.
    void Extrude(const std::vector<Vec2f>& outline, float height, float uvScale = 1);
    /// Appends another mesh through a transform (and the builder's own), in the current sub-mesh.
    void Merge(const Mesh& other, const Mat4f& transform = Mat4f(1));

    /// A round outline of n points, radius 1, for lofts.
    static std::vector<Vec2f> Circle(int points);
    /// An aerofoil outline along x (chord 1, from 0 to 1), thickness as a fraction of the chord.
    static std::vector<Vec2f> Aerofoil(int points, float thickness);

    size_t vertexCount() const { return vertices.size(); }
    std::shared_ptr<Mesh> Build(MeshNormals normals = MeshNormals::AsBuilt,
                                const std::string& name = "") const;

private:
    uint32_t Add(Vec3f p, Vec3f n, Vec2f uv);
    /// Adds a triangle, turned so its face points the way of `outward`.
    void Tri(uint32_t a, uint32_t b, uint32_t c, Vec3f outward);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3f outward);
    void Cap(const std::vector<uint32_t>& ring, Vec3f center, Vec3f normal);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subs;
    Mat4f xf{1};
    glm::mat3 nxf{1};
    Color color = Color::White();
};

} // namespace vt
