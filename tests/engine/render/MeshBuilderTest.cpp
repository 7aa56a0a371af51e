/*
 * Checks the geometry that the mesh builder makes, by reading vertices and indices with no
 * drawing. ExpectOutward is the shared measure: it compares each triangle's winding and vertex
 * normals with the direction away from a point inside the shape. The first test runs it over a
 * table of shapes, with default and flat normals. The others count vertices and triangles, measure
 * bounds, and follow sub-meshes, mirrored merges and smoothed normals.
 */
#include "engine/render/MeshBuilder.h"

#include <functional>

#include <gtest/gtest.h>

namespace vt {
namespace {

// Every triangle of a closed convex shape should face away from its centre, and its vertex
// normals should lean the same way; a wrong winding makes back-face culling eat the shape.
void ExpectOutward(const Mesh& m, Vec3f center, const char* what)
{
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
    // shape.
    ASSERT_GE(m.indices.size(), 3u) << what;
    int inward = 0, badNormals = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                   &c = m.vertices[m.indices[t + 2]];
        // The cross product points out of the side from which a, b, c run counter-clockwise. Its
        // length does not matter below, where only the signs of dot products count.
        Vec3f face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle with next to no area has no usable direction, so it is passed over instead of
        // being counted as inward.
        if (glm::length(face) < 1e-8f)
            continue;
        Vec3f mid = (a.position + b.position + c.position) / 3.0f;
        if (glm::dot(face, mid - center) <= 0)
            ++inward;
        for (const MeshVertex* v : {&a, &b, &c})
            if (glm::dot(v->normal, face) <= 0)
                ++badNormals;
    }
    EXPECT_EQ(inward, 0) << what;
    EXPECT_EQ(badNormals, 0) << what;
}

TEST(MeshBuilder, ClosedShapesFaceOutwards)
{
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        // For a convex shape this may be any point well inside, not just the exact middle; the
        // frustum uses a height of 0.8.
        Vec3f center;
    };
    const std::vector<Vec2f> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The same square listed the other way round: Extrude has to give outward faces for either
    // order.
    const std::vector<Vec2f> squareClockwise = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({2, 3, 4}, {1, 1, 1});
         },
         {1, 1, 1}},
        {"cylinder", [](MeshBuilder& b) { b.Cylinder(1, 2, 12); }, {0, 1, 0}},
        {"frustum", [](MeshBuilder& b) { b.Cylinder(2, 2, 12, true, 1); }, {0, 0.8f, 0}},
        {"cone", [](MeshBuilder& b) { b.Cone(1, 2, 12); }, {0, 0.5f, 0}},
        {"sphere",
         [](MeshBuilder& b) {
             b.Sphere(2, 12, 8, {0, 3, 0});
         },
         {0, 3, 0}},
        {"loft",
         [](MeshBuilder& b) {
             // The ring scales grow to 1 at the middle and shrink again, so the shape stays
             // convex, as the outward check requires.
             b.Loft(MeshBuilder::Circle(10),
                    {{{0, 0, -2}, {0.5f, 0.5f}}, {{0, 0, 0}, {1, 1}}, {{0, 0, 2}, {0.4f, 0.4f}}});
         },
         {0, 0, 0}},
        {"extrude", [&](MeshBuilder& b) { b.Extrude(square, 2); }, {0, 1, 0}},
        {"extrude clockwise", [&](MeshBuilder& b) { b.Extrude(squareClockwise, 2); }, {0, 1, 0}},
        {"posed box",
         [](MeshBuilder& b) {
             // An uneven scale together with a rotation tests that the normals still lean the same
             // way as the faces they belong to.
             b.SetPose({5, 0, 0}, {30, 45, 10}, {2, 1, 1}).Box({1, 1, 1});
         },
         {5, 0, 0}},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        ExpectOutward(*b.Build(), c.center, c.name);
        // The same builder is built a second time, so Build must leave the collected geometry in
        // place.
        ExpectOutward(*b.Build(MeshNormals::Flat), c.center, c.name);
    }
}

TEST(MeshBuilder, BoundsAndGridsAndSubMeshes)
{
    MeshBuilder b;
    b.Box({2, 4, 6}, {1, 0, 0});
    auto box = b.Build();
    // Six faces with four corners of their own make 24 vertices, and two triangles a face make 12;
    // faces do not share vertices, because their normals differ.
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->triangleCount(), 12u);
    EXPECT_NEAR(box->bounds().center.x, 1, 1e-6);
    // Extents are half sizes: a height of 4 gives 2.
    EXPECT_NEAR(box->bounds().extents.y, 2, 1e-6);
    EXPECT_NEAR(box->bounds().extents.z, 3, 1e-6);

    MeshBuilder g;
    // 4 by 2 cells need 5 * 3 = 15 vertices and 4 * 2 * 2 = 16 triangles. The ground is 10 wide
    // about the origin, so x ends at 5 and the height there is 5 * 0.5 = 2.5.
    g.Terrain({10, 10}, 4, 2, [](float x, float) { return x * 0.5f; });
    auto grid = g.Build();
    EXPECT_EQ(grid->vertices.size(), 15u);
    EXPECT_EQ(grid->triangleCount(), 16u);
    for (size_t t = 0; t + 2 < grid->indices.size(); t += 3) {
        auto& a = grid->vertices[grid->indices[t]];
        auto& bb = grid->vertices[grid->indices[t + 1]];
        auto& c = grid->vertices[grid->indices[t + 2]];
        EXPECT_GT(glm::cross(bb.position - a.position, c.position - a.position).y, 0) << "ground faces up";
    }
    EXPECT_NEAR(grid->bounds().max().y, 2.5, 1e-5);

    MeshBuilder s;
    s.Box({1, 1, 1});
    s.NextSubMesh();
    s.Cylinder(1, 1, 8, false);
    auto two = s.Build(MeshNormals::Flat);
    ASSERT_EQ(two->subMeshCount(), 2);
    // A box has 12 triangles of three indices, so 36, and the second sub-mesh begins right where
    // the first ends.
    EXPECT_EQ(two->subMesh(0).indexCount, 36u);
    EXPECT_EQ(two->subMesh(1).indexStart, 36u);
    EXPECT_EQ(two->subMesh(0).indexCount + two->subMesh(1).indexCount, two->indices.size());
}

TEST(MeshBuilder, MergeKeepsWindingThroughAMirrorAndSmoothWeldsNormals)
{
    MeshBuilder one;
    one.Box({1, 1, 1});
    auto box = one.Build();
    MeshBuilder b;
    b.Merge(*box, glm::scale(Mat4f(1), Vec3f(-1, 1, 1))); // mirrored: the winding must turn
    b.Merge(*box, glm::translate(Mat4f(1), Vec3f(10, 0, 0)));
    auto merged = b.Build();
    EXPECT_EQ(merged->vertices.size(), 48u);
    Mesh first;
    // Merges append in order, so the mirrored box is the first 24 vertices and 36 indices. Its
    // indices start from zero and can be used unchanged in a mesh of its own.
    first.vertices.assign(merged->vertices.begin(), merged->vertices.begin() + 24);
    first.indices.assign(merged->indices.begin(), merged->indices.begin() + 36);
    ExpectOutward(first, {0, 0, 0}, "mirrored merge");
    EXPECT_NEAR(merged->bounds().max().x, 10.5, 1e-5);

    // Averaging three faces at right angles gives (1, 1, 1) / sqrt(3), about 0.577 on each axis;
    // the signs differ from corner to corner, hence the absolute value.
    auto smooth = one.Build(MeshNormals::Smooth);
    // The three vertices at a corner share one normal, along the diagonal.
    for (auto& v : smooth->vertices)
        EXPECT_NEAR(std::abs(v.normal.x), 1 / std::sqrt(3.0f), 1e-4f);
}

} // namespace
} // namespace vt
