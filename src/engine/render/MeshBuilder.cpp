/*
 * Builds meshes out of simple shapes. The shape methods make points in local space, Add moves them
 * through the current transform and colour, and Tri winds each triangle to face an outward hint.
 * Transform and colour apply to what is added afterwards, not to what is already there. Build
 * copies the result into a Mesh, settles the normals and closes the last sub-mesh, leaving the
 * builder as it was.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vt {

namespace {
constexpr float kTau = 6.2831853f;

Vec3f Transform(const Mat4f& m, Vec3f p)
{
    return Vec3f(m * Vec4f(p, 1));
}

// Shoelace sum, positive for a counter-clockwise outline: the unit square from (0, 0) through (1,
// 0) gives 2 * 0.5 = 1.
float SignedArea(const std::vector<Vec2f>& poly)
{
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i)
        a += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    return a * 0.5f;
}

bool PointInTriangle(Vec2f p, Vec2f a, Vec2f b, Vec2f c)
{
    auto cross = [](Vec2f u, Vec2f v) { return u.x * v.y - u.y * v.x; };
    float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    // The point is outside only when it lies left of one edge and right of another, so either
    // winding works and points on an edge count as inside.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

/// Ear clipping of a simple polygon; triangles as index triples into it.
std::vector<uint32_t> Triangulate(const std::vector<Vec2f>& poly)
{
    std::vector<uint32_t> out;
    size_t n = poly.size();
    if (n < 3)
        return out;
    std::vector<uint32_t> idx(n);
    for (size_t i = 0; i < n; ++i)
        idx[i] = uint32_t(i);
    if (SignedArea(poly) < 0)
        std::reverse(idx.begin(), idx.end()); // counter-clockwise from here on
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2f a = poly[ia], b = poly[ib], c = poly[ic];
            // Twice the signed area of the corner. As the order is counter-clockwise, zero or less
            // means a corner that is flat or bends inwards, which cannot be an ear.
            float cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (cr <= 1e-9f)
                continue; // reflex corner
            bool inside = false;
            for (uint32_t j : idx)
                if (j != ia && j != ib && j != ic && PointInTriangle(poly[j], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the ear's tip leaves the outline; its neighbours stay and may become ears in
            // the next pass. An outline of n points ends as n - 2 triangles.
            idx.erase(idx.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // degenerate outline: keep what is made
    }
    if (idx.size() == 3)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}
} // namespace

MeshBuilder& MeshBuilder::SetColor(const Color& c)
{
    color = c;
    return *this;
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4f& m)
{
    xf = m;
    // Normals need the inverse transpose to stay square to a stretched surface: with scale (2, 1,
    // 1), normal (1, 1, 0) becomes (0.5, 1, 0). The matrix must have an inverse, so no axis may be
    // scaled to zero.
    nxf = glm::transpose(glm::inverse(glm::mat3(m)));
    return *this;
}

MeshBuilder& MeshBuilder::SetPose(Vec3f position, Vec3f euler, Vec3f scale)
{
    // Read from the right: scale, then turn, then move.
    Mat4 m = glm::translate(Mat4(1), Vec3(position)) * glm::mat4_cast(Q::Euler(Vec3(euler))) *
             glm::scale(Mat4(1), Vec3(scale));
    return SetTransform(Mat4f(m));
}

MeshBuilder& MeshBuilder::NextSubMesh()
{
    // The first call also closes the range of all that came before. After 36 indices the list is
    // {0, 36} and {36, 0}; the open last count is filled in by the next call or by Build.
    if (subs.empty())
        subs.push_back({0, uint32_t(indices.size())});
    else
        subs.back().indexCount = uint32_t(indices.size()) - subs.back().indexStart;
    subs.push_back({uint32_t(indices.size()), 0});
    return *this;
}

uint32_t MeshBuilder::Add(Vec3f p, Vec3f n, Vec2f uv)
{
    MeshVertex v;
    v.position = Transform(xf, p);
    // The normal matrix can change the length, so it is brought back to 1; a vanishing normal
    // becomes straight up.
    Vec3f tn = nxf * n;
    float len = glm::length(tn);
    v.normal = len > 1e-12f ? tn / len : Vec3f(0, 1, 0);
    v.uv = uv;
    v.SetColor(color);
    vertices.push_back(v);
    return uint32_t(vertices.size() - 1);
}

// The hint is in local space and only its side matters, not its length. The face is measured on
// positions already transformed, so the winding also comes out right under a mirroring transform.
void MeshBuilder::Tri(uint32_t a, uint32_t b, uint32_t c, Vec3f outward)
{
    Vec3f pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    Vec3f face = glm::cross(pb - pa, pc - pa);
    Vec3f out = nxf * outward;
    if (glm::dot(face, out) < 0)
        std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must follow one another around the edge, in either direction, as the split runs from
// a to c.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3f outward)
{
    Tri(a, b, c, outward);
    Tri(a, c, d, outward);
}

void MeshBuilder::Cap(const std::vector<uint32_t>& ring, Vec3f center, Vec3f normal)
{
    // The cap gets its own vertices so that it shades flat.
    std::vector<uint32_t> own;
    // Ring vertices are already transformed and Add would transform them again, so they are first
    // taken back to local space.
    Mat4f inv = glm::inverse(xf);
    for (uint32_t r : ring) {
        Vec3f local = Transform(inv, vertices[r].position);
        own.push_back(Add(local, normal, vertices[r].uv));
    }
    uint32_t c = Add(center, normal, Vec2f(0.5f));
    // A fan from the centre that closes itself by the modulo, so the ring must not repeat its
    // first point. The whole edge has to be visible from the centre.
    for (size_t i = 0; i < own.size(); ++i)
        Tri(c, own[i], own[(i + 1) % own.size()], normal);
}

void MeshBuilder::Box(Vec3f size, Vec3f center, float uvScale)
{
    Vec3f h = size * 0.5f;
    const Vec3f normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3f& n : normals) {
        // Two axes across the face.
        Vec3f u = std::abs(n.y) > 0.5f ? Vec3f(1, 0, 0) : Vec3f(0, 1, 0);
        // The second axis may come out negative, hence the absolute values below. With size (2, 4,
        // 6) and uvScale 0.5, the +x face runs along y and z, with u up to 2 and v up to 3.
        Vec3f w = glm::cross(n, u);
        Vec3f c = center + n * h;
        Vec3f du = u * glm::dot(glm::abs(u), h), dw = w * std::abs(glm::dot(glm::abs(w), h));
        float su = glm::dot(glm::abs(u), size) * uvScale, sw = glm::dot(glm::abs(w), size) * uvScale;
        // Each face has four vertices of its own, 24 in all, so that edges stay sharp.
        uint32_t a = Add(c - du - dw, n, {0, 0});
        uint32_t b = Add(c + du - dw, n, {su, 0});
        uint32_t cc = Add(c + du + dw, n, {su, sw});
        uint32_t d = Add(c - du + dw, n, {0, sw});
        Quad(a, b, cc, d, n);
    }
}

void MeshBuilder::Plane(Vec2f size, int cellsX, int cellsZ, float uvScale)
{
    Terrain(
        size, cellsX, cellsZ, [](float, float) { return 0.0f; }, uvScale);
}

void MeshBuilder::Terrain(Vec2f size, int cellsX, int cellsZ,
                          const std::function<float(float, float)>& height, float uvScale,
                          const std::function<Color(float, float, float)>& colorAt)
{
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    float dx = size.x / float(cellsX), dz = size.y / float(cellsZ);
    auto h = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
    // The grid has one more vertex than cells each way: 2 by 3 cells make 3 * 4 = 12 vertices and
    // 12 triangles. Indices start from base because the builder may already hold other shapes.
    uint32_t base = uint32_t(vertices.size());
    // Add reads the builder's colour, so colorAt works by changing it for each vertex; the old one
    // is put back after the loop.
    Color keep = color;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            float x = -size.x * 0.5f + float(i) * dx, z = -size.y * 0.5f + float(j) * dz;
            float y = h(x, z);
            // Slope from the heights one cell to either side. With cells of 1 and a rise of 1 per
            // unit along x this is (-2, 2, 0), leaning back at 45 degrees. At the border it
            // samples one cell outside the grid, so the height function must answer there too.
            Vec3f n = glm::normalize(
                Vec3f(h(x - dx, z) - h(x + dx, z), 2 * std::min(dx, dz), h(x, z - dz) - h(x, z + dz)));
            if (colorAt)
                color = colorAt(x, y, z);
            Add({x, y, z}, n, Vec2f(x, z) * uvScale);
        }
    color = keep;
    uint32_t row = uint32_t(cellsX + 1);
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i) {
            uint32_t a = base + uint32_t(j) * row + uint32_t(i);
            uint32_t b = a + 1, c = a + row + 1, d = a + row;
            Quad(a, d, c, b, {0, 1, 0});
        }
}

void MeshBuilder::Cylinder(float radius, float height, int segments, bool caps, float topRadius)
{
    segments = std::max(segments, 3);
    // A negative top radius asks for straight sides.
    if (topRadius < 0)
        topRadius = radius;
    // Tilts the normals of a tapered side: radius 2 to 1 over height 1 gives slope 1, so they
    // point 45 degrees upwards.
    float slope = (radius - topRadius) / std::max(height, 1e-6f);
    std::vector<uint32_t> bottom, top;
    // The first point is made twice, so the seam has one vertex with u = 0 and one with u = 1;
    // otherwise the last segment would run the texture backwards.
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * float(i) / float(segments);
        Vec3f dir(std::cos(a), 0, std::sin(a));
        Vec3f n = glm::normalize(Vec3f(dir.x, slope, dir.z));
        float u = float(i) / float(segments);
        bottom.push_back(Add(dir * radius, n, {u, 0}));
        top.push_back(Add(dir * topRadius + Vec3f(0, height, 0), n, {u, height}));
    }
    for (int i = 0; i < segments; ++i) {
        // The hint points out through the middle of the segment.
        float a = kTau * (float(i) + 0.5f) / float(segments);
        Quad(bottom[size_t(i)], bottom[size_t(i + 1)], top[size_t(i + 1)], top[size_t(i)],
             {std::cos(a), 0, std::sin(a)});
    }
    if (caps) {
        // Cap closes the ring itself, so the doubled seam vertex goes.
        bottom.pop_back();
        top.pop_back();
        Cap(bottom, {0, 0, 0}, {0, -1, 0});
        if (topRadius > 0)
            Cap(top, {0, height, 0}, {0, 1, 0});
    }
}

void MeshBuilder::Cone(float radius, float height, int segments, bool cap)
{
    segments = std::max(segments, 3);
    std::vector<uint32_t> ring;
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        float am = (a0 + a1) * 0.5f;
        Vec3f d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1)),
            dm(std::cos(am), 0, std::sin(am));
        // Square to the slanted side: radius 3 and height 4 give (4, 3) / 5 = (0.8, 0.6), against
        // a side that runs (-3, 4).
        auto normal = [&](Vec3f d) { return glm::normalize(Vec3f(d.x * height, radius, d.z * height)); };
        uint32_t p0 = Add(d0 * radius, normal(d0), {float(i) / float(segments), 0});
        uint32_t p1 = Add(d1 * radius, normal(d1), {float(i + 1) / float(segments), 0});
        // Each segment has its own tip, since no single normal there would suit all sides.
        uint32_t tip = Add({0, height, 0}, normal(dm), {(float(i) + 0.5f) / float(segments), 1});
        Tri(p0, p1, tip, normal(dm));
        ring.push_back(p0);
    }
    if (cap)
        Cap(ring, {0, 0, 0}, {0, -1, 0});
}

void MeshBuilder::Sphere(float radius, int segments, int rings, Vec3f center)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    uint32_t base = uint32_t(vertices.size());
    // Rows run from the top pole down, each with its seam vertex doubled: 8 segments and 4 rings
    // make 5 * 9 = 45 vertices.
    for (int r = 0; r <= rings; ++r) {
        float phi = float(Mathf::Pi) * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float th = kTau * float(s) / float(segments);
            Vec3f n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            Add(center + n * radius, n, {float(s) / float(segments), 1 - float(r) / float(rings)});
        }
    }
    uint32_t row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row + 1, d = a + row;
            // Adding two opposite corners and taking off the centre twice gives the direction
            // outwards from the sphere's middle.
            Vec3f out =
                glm::normalize(vertices[a].position + vertices[c].position - 2.0f * Transform(xf, center));
            out = glm::inverse(nxf) * out; // Tri turns it back into world space
            // At a pole one side of the quad shrinks to a point, so only the triangle with area is
            // made.
            if (r == 0)
                Tri(a, c, d, out);
            else if (r == rings - 1)
                Tri(a, b, c, out);
            else
                Quad(a, b, c, d, out);
        }
}

void MeshBuilder::Loft(const std::vector<Vec2f>& shape, const std::vector<LoftSection>& sections,
                       bool capStart, bool capEnd)
{
    if (shape.size() < 3 || sections.size() < 2)
        return;
    size_t n = shape.size();
    // The perimeter, for u along the outline.
    std::vector<float> along(n + 1, 0);
    // The last step runs back to the first point, so along[n] is the whole perimeter. A unit
    // square gives 0, 1, 2, 3, 4 and so u in quarters.
    for (size_t i = 1; i <= n; ++i)
        along[i] = along[i - 1] + glm::length(shape[i % n] - shape[i - 1]);
    std::vector<std::vector<uint32_t>> rings;
    std::vector<Vec3f> centers;
    float pathLength = 0;
    for (size_t s = 0; s < sections.size(); ++s) {
        const LoftSection& sec = sections[s];
        Vec3f prev = sections[s == 0 ? 0 : s - 1].center,
              next = sections[std::min(s + 1, sections.size() - 1)].center;
        // The direction at a section spans its two neighbours, so bends are shared evenly; the end
        // sections use their single neighbour.
        Vec3f t = next - prev;
        t = glm::length(t) > 1e-9f ? glm::normalize(t) : Vec3f(0, 0, 1);
        // A path that runs almost straight up would make the cross product vanish, so another
        // reference axis is used there.
        Vec3f upRef = std::abs(t.y) > 0.99f ? Vec3f(0, 0, 1) : Vec3f(0, 1, 0);
        // For a path along +z this gives right = +x and up = +y, so the outline's x and y keep
        // their meaning.
        Vec3f right = glm::normalize(glm::cross(upRef, t));
        Vec3f up = glm::cross(t, right);
        float cr = std::cos(glm::radians(sec.roll)), sr = std::sin(glm::radians(sec.roll));
        // Roll is in degrees and turns the outline in its own plane: at 90, its x axis points
        // along up.
        Vec3f r2 = right * cr + up * sr, u2 = up * cr - right * sr;
        if (s > 0)
            pathLength += glm::length(sec.center - sections[s - 1].center);
        std::vector<uint32_t> ring;
        for (size_t i = 0; i <= n; ++i) {
            Vec2f p = shape[i % n] * sec.scale;
            // Normal of the outline in its plane, from its neighbours.
            Vec2f a = shape[(i + n - 1) % n] * sec.scale, b = shape[(i + 1) % n] * sec.scale;
            Vec2f edge = b - a;
            Vec2f n2 = glm::length(edge) > 1e-9f ? glm::normalize(Vec2f(edge.y, -edge.x))
                                                 : glm::normalize(p + 1e-6f);
            // Which side is out is judged from the outline's own origin, so the shape should lie
            // around it.
            if (glm::dot(n2, p) < 0)
                n2 = -n2;
            Vec3f pos = sec.center + r2 * p.x + u2 * p.y;
            Vec3f nrm = r2 * n2.x + u2 * n2.y;
            ring.push_back(Add(pos, nrm, {along[i] / std::max(along[n], 1e-6f), pathLength}));
        }
        rings.push_back(ring);
        centers.push_back(sec.center);
    }
    for (size_t s = 0; s + 1 < rings.size(); ++s)
        for (size_t i = 0; i < n; ++i) {
            uint32_t a = rings[s][i], b = rings[s][i + 1], c = rings[s + 1][i + 1], d = rings[s + 1][i];
            Mat4f inv = glm::inverse(xf);
            // Tri expects its hint in local space, so the middle of the face is taken back through
            // the inverse before the axis is subtracted.
            Vec3f mid = Transform(inv, (vertices[a].position + vertices[c].position) * 0.5f);
            Vec3f axis = (centers[s] + centers[s + 1]) * 0.5f;
            Vec3f out = mid - axis;
            // With the middle on the axis there is no direction to take, so a vertex normal
            // serves, turned back for Tri.
            if (glm::length(out) < 1e-9f)
                out = glm::inverse(nxf) * vertices[a].normal;
            Quad(a, b, c, d, out);
        }
    auto capRing = [&](size_t s, float sign) {
        // Drops the repeated seam point, as Cap closes the ring itself.
        std::vector<uint32_t> ring(rings[s].begin(), rings[s].end() - 1);
        Vec3f t = glm::normalize(sections[std::min(s + 1, sections.size() - 1)].center -
                                 sections[s == 0 ? 0 : s - 1].center) *
                  sign;
        Cap(ring, centers[s], t);
    };
    // A section scaled to nothing, such as a pointed nose, has no area to cover.
    if (capStart && sections.front().scale.x * sections.front().scale.y > 1e-9f)
        capRing(0, -1);
    if (capEnd && sections.back().scale.x * sections.back().scale.y > 1e-9f)
        capRing(rings.size() - 1, 1);
}

void MeshBuilder::Extrude(const std::vector<Vec2f>& outline, float height, float uvScale)
{
    if (outline.size() < 3)
        return;
    // One set of triangles serves both ends; Tri turns each to face down or up. The outline's y
    // becomes z.
    std::vector<uint32_t> tris = Triangulate(outline);
    for (int side = 0; side < 2; ++side) {
        float y = side == 0 ? 0 : height;
        Vec3f n(0, side == 0 ? -1.0f : 1.0f, 0);
        uint32_t base = uint32_t(vertices.size());
        for (Vec2f p : outline)
            Add({p.x, y, p.y}, n, p * uvScale);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            Tri(base + tris[t], base + tris[t + 1], base + tris[t + 2], n);
    }
    bool ccw = SignedArea(outline) > 0;
    float run = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2f a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2f e = b - a;
        float len = glm::length(e);
        // Repeated points have no direction, and dividing by their length would fail.
        if (len < 1e-9f)
            continue;
        // Outside is to the right of a counter-clockwise edge: from (0, 0) to (1, 0) it gives (0,
        // -1). A clockwise outline takes the other side.
        Vec2f out2 = ccw ? Vec2f(e.y, -e.x) / len : Vec2f(-e.y, e.x) / len;
        Vec3f n(out2.x, 0, out2.y);
        // Walls do not share vertices, so corners stay hard; run carries u on from one wall to the
        // next.
        uint32_t p0 = Add({a.x, 0, a.y}, n, {run * uvScale, 0});
        uint32_t p1 = Add({b.x, 0, b.y}, n, {(run + len) * uvScale, 0});
        uint32_t p2 = Add({b.x, height, b.y}, n, {(run + len) * uvScale, height * uvScale});
        uint32_t p3 = Add({a.x, height, a.y}, n, {run * uvScale, height * uvScale});
        Quad(p0, p1, p2, p3, n);
        run += len;
    }
}

void MeshBuilder::Merge(const Mesh& other, const Mat4f& transform)
{
    // The given transform acts first, then the builder's own. Colours come from the other mesh,
    // and its triangles join the current sub-mesh whatever ranges it had.
    Mat4f m = xf * transform;
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    uint32_t base = uint32_t(vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vec3f(m * Vec4f(v.position, 1));
        Vec3f n = nm * v.normal;
        v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3f(0, 1, 0);
        vertices.push_back(v);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                 c = base + other.indices[i + 2];
        // A mirroring transform turns triangles inside out. There is no outward hint for Tri here,
        // so the winding is swapped by hand.
        if (flip)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

std::vector<Vec2f> MeshBuilder::Circle(int points)
{
    std::vector<Vec2f> out;
    points = std::max(points, 3);
    // Counter-clockwise on the unit circle without repeating the first point: 4 gives (1, 0), (0,
    // 1), (-1, 0), (0, -1).
    for (int i = 0; i < points; ++i) {
        float a = kTau * float(i) / float(points);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

std::vector<Vec2f> MeshBuilder::Aerofoil(int points, float thickness)
{
    // A symmetric four-digit section, from the trailing edge over the top to the nose and back.
    std::vector<Vec2f> out;
    points = std::max(points, 6);
    // An odd number loses one point: 7 makes 3 above and 3 below.
    int half = points / 2;
    auto yt = [&](float x) {
        return 5 * thickness *
               (0.2969f * std::sqrt(x) - 0.126f * x - 0.3516f * x * x + 0.2843f * x * x * x -
                0.1036f * x * x * x * x);
    };
    for (int i = 0; i < half; ++i) {
        float t = float(i) / float(half);
        // Cosine spacing crowds points at both ends, where the shape needs them. With half = 3 the
        // top has x = 1, 0.75, 0.25 and the underside 0, 0.25, 0.75, so neither end is doubled.
        float x = 0.5f * (1 + std::cos(t * float(Mathf::Pi)));
        // The floor keeps top and underside apart where the thickness runs out.
        out.push_back({x, std::max(yt(x), 0.002f)});
    }
    for (int i = 0; i < half; ++i) {
        float t = float(i) / float(half);
        float x = 0.5f * (1 - std::cos(t * float(Mathf::Pi)));
        out.push_back({x, -std::max(yt(x), 0.002f)});
    }
    return out;
}

std::shared_ptr<Mesh> MeshBuilder::Build(MeshNormals normals, const std::string& name) const
{
    auto mesh = std::make_shared<Mesh>(name);
    if (normals == MeshNormals::Flat) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            // Every triangle gets three vertices of its own, since a shared one could hold only
            // one normal.
            MeshVertex a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
            Vec3f n = glm::cross(b.position - a.position, c.position - a.position);
            n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3f(0, 1, 0);
            a.normal = b.normal = c.normal = n;
            uint32_t base = uint32_t(mesh->vertices.size());
            mesh->vertices.insert(mesh->vertices.end(), {a, b, c});
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
        }
    } else {
        mesh->vertices = vertices;
        mesh->indices = indices;
        // Smooth replaces the normals but keeps every vertex, so seams in uv or colour survive;
        // the remaining mode leaves the shapes' own normals.
        if (normals == MeshNormals::Smooth) {
            // Weld by position (to a tenth of a millimetre) for the averaging only.
            std::map<std::tuple<int64_t, int64_t, int64_t>, Vec3f> sum;
            auto key = [](Vec3f p) {
                // Positions 1 and 1.00004 both round to 10000 and share one sum.
                return std::make_tuple(int64_t(std::llround(p.x * 1e4)), int64_t(std::llround(p.y * 1e4)),
                                       int64_t(std::llround(p.z * 1e4)));
            };
            for (size_t t = 0; t + 2 < indices.size(); t += 3) {
                const Vec3f &a = vertices[indices[t]].position, &b = vertices[indices[t + 1]].position,
                            &c = vertices[indices[t + 2]].position;
                Vec3f n = glm::cross(b - a, c - a);
                float len = glm::length(n);
                if (len < 1e-12f)
                    continue;
                n /= len;
                // Each corner adds the face normal weighted by its angle there, so that how
                // a face is cut into triangles does not tilt the result.
                const Vec3f* p[3] = {&a, &b, &c};
                for (int k = 0; k < 3; ++k) {
                    Vec3f e1 = *p[(k + 1) % 3] - *p[k], e2 = *p[(k + 2) % 3] - *p[k];
                    float cosAngle = glm::dot(e1, e2) / std::max(glm::length(e1) * glm::length(e2), 1e-12f);
                    // Rounding can push the cosine just past 1, where acos gives no number. A
                    // square corner counts 90 degrees whether whole or cut into 45 and 45.
                    float angle = std::acos(std::clamp(cosAngle, -1.0f, 1.0f));
                    sum[key(*p[k])] += n * angle;
                }
            }
            for (auto& v : mesh->vertices) {
                Vec3f n = sum[key(v.position)];
                v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3f(0, 1, 0);
            }
        }
    }
    if (!subs.empty()) {
        // Flat shading keeps the order of the indices, so the ranges stay as they are.
        mesh->subMeshes = subs;
        // Closes the range that NextSubMesh left open. Without sub-meshes the list stays empty,
        // which Mesh reads as one range over everything.
        mesh->subMeshes.back().indexCount = uint32_t(indices.size()) - subs.back().indexStart;
    }
    mesh->MarkChanged();
    return mesh;
}

} // namespace vt
