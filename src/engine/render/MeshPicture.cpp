/*
 * Projects the world-space vertices of a set of meshes onto the axes of a view, fits them into a
 * raster and averages that down into an RGBA image. A first pass over the renderers gathers
 * points, normals and their bounding box, because the scale must be known before anything can be
 * drawn. A second pass lights the vertices one sub-mesh at a time and fills triangles into Raster,
 * whose depth buffer settles what hides what. That same buffer later tells covered samples from
 * empty ones, which gives the picture its alpha.
 */
#include "engine/render/MeshPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {

struct PictureVertex {
    float x, y, z; // picture pixels, and depth along the view
    float r, g, b; // lit colour
};

struct Raster {
    int w, h;
    std::vector<float> depth;
    std::vector<float> rgb;

    /// Fills a triangle with its colours interpolated, nearer pixels over farther ones.
    void Triangle(const PictureVertex& a, const PictureVertex& b, const PictureVertex& c)
    {
        // Twice the signed area; its sign depends on the winding. Dividing the weights by it
        // cancels that sign, so inside points get positive weights either way. Slivers are dropped
        // before the division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-12f)
            return;
        // Clamping to the raster keeps the indices valid; a triangle wholly outside leaves an
        // empty range.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        const float inv = 1 / area;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Barycentric weights, either winding (both faces are drawn).
                float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
                float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
                float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const float z = wa * a.z + wb * b.z + wc * c.z;
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                // On equal depth the pixel drawn first stays, which also settles pixels lying
                // exactly on an edge two triangles share.
                if (z >= depth[i])
                    continue;
                depth[i] = z;
                rgb[i * 3 + 0] = wa * a.r + wb * b.r + wc * c.r;
                rgb[i * 3 + 1] = wa * a.g + wb * b.g + wc * c.g;
                rgb[i * 3 + 2] = wa * a.b + wb * b.b + wc * c.b;
            }
    }
};

} // namespace

Image DrawMeshPicture(const std::vector<const MeshRenderer*>& renderers, const MeshPictureView& view)
{
    const Vec3 forward = V3::Normalize(view.forward);
    // view.up need not be perpendicular to forward, only not parallel to it; the second cross
    // product gives the exact up. With forward (0,0,1) and up (0,1,0), right is (1,0,0).
    const Vec3 right = V3::Normalize(glm::cross(view.up, forward)); // left-handed: up x forward
    const Vec3 up = glm::cross(forward, right);
    const Vec3 toLight = V3::Normalize(view.toLight);

    // The meshes' points in the view's frame, and the box they take up.
    struct Part {
        // Borrowed from the caller's list. The two vectors below run parallel to the mesh's
        // vertices, so mesh indices work on them too.
        const MeshRenderer* renderer;
        std::vector<Vec3> points;
        std::vector<Vec3> normals;
    };
    std::vector<Part> parts;
    // Starts inside out so that the first point sets both corners. With no points, hi stays below
    // lo and the drawing is skipped.
    Vec2 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (const MeshRenderer* r : renderers) {
        if (!r || !r->mesh)
            continue;
        const Mat4& m = r->transform().localToWorld();
        // The inverse transpose keeps normals perpendicular to their surface when the object is
        // scaled unevenly.
        const glm::dmat3 n = glm::transpose(glm::inverse(glm::dmat3(m)));
        Part part{r, {}, {}};
        for (const MeshVertex& v : r->mesh->vertices) {
            Vec3 p = Vec3(m * glm::dvec4(Vec3(v.position), 1.0));
            Vec3 local(glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward));
            part.points.push_back(local);
            part.normals.push_back(V3::Normalize(n * Vec3(v.normal)));
            lo = glm::min(lo, Vec2(local.x, local.y));
            hi = glm::max(hi, Vec2(local.x, local.y));
        }
        parts.push_back(std::move(part));
    }

    const int ss = std::max(1, view.supersample);
    Raster raster{view.width * ss, view.height * ss, {}, {}};
    // The largest float marks a sample nothing has covered; the averaging at the end tests for
    // this same value.
    raster.depth.assign(size_t(raster.w) * size_t(raster.h), std::numeric_limits<float>::max());
    raster.rgb.assign(size_t(raster.w) * size_t(raster.h) * 3, 0.f);
    // Without width or height in the projection there is nothing to divide by, so the picture
    // stays fully transparent.
    if (!parts.empty() && hi.x > lo.x && hi.y > lo.y) {
        const double border = view.margin * std::max(raster.w, raster.h);
        // The smaller ratio fits both directions and keeps proportions. At 128 by 128 with
        // supersample 3 and margin 0.05, the raster is 384 wide, the border 19.2 and 345.6 remain;
        // a box 10 by 4 gives min(34.56, 86.4) = 34.56.
        const double scale =
            std::min((raster.w - 2 * border) / (hi.x - lo.x), (raster.h - 2 * border) / (hi.y - lo.y));
        const Vec2 centre = (lo + hi) * 0.5;
        for (const Part& part : parts) {
            const Mesh& mesh = *part.renderer->mesh;
            std::vector<PictureVertex> out(part.points.size());
            for (int s = 0; s < mesh.subMeshCount(); ++s) {
                // A sub-mesh past the end of the list takes the first material, while a null entry
                // inside the list is drawn with a white tint.
                const Material* material = s < int(part.renderer->materials.size())
                                               ? part.renderer->materials[size_t(s)].get()
                                               : part.renderer->material();
                const Color tint = material ? material->color() : Color::White();
                const SubMesh sub = mesh.subMesh(s);
                // Light each vertex that this sub-mesh uses.
                for (uint32_t k = sub.indexStart; k < sub.indexStart + sub.indexCount; ++k) {
                    const uint32_t i = mesh.indices[k];
                    const Vec3& p = part.points[i];
                    const Color c = mesh.vertices[i].color();
                    // Surfaces turned from the light stop at zero and keep the ambient term alone.
                    const float lit = float(std::max(0.0, glm::dot(part.normals[i], toLight)));
                    auto shade = [&](float base, float l, float a) { return base * (a + l * lit); };
                    // Vertices used by several triangles are simply computed again. One shared
                    // between sub-meshes is overwritten with the new tint, so each sub-mesh must
                    // be rasterised before the next is lit. The y term is subtracted because rows
                    // count downwards.
                    out[i] = {float(raster.w / 2.0 + (p.x - centre.x) * scale),
                              float(raster.h / 2.0 - (p.y - centre.y) * scale),
                              float(p.z),
                              shade(c.r * tint.r, view.light.r, view.ambient.r),
                              shade(c.g * tint.g, view.light.g, view.ambient.g),
                              shade(c.b * tint.b, view.light.b, view.ambient.b)};
                }
                // The k + 2 bound leaves out an incomplete triangle at the end of the range.
                for (uint32_t k = sub.indexStart; k + 2 < sub.indexStart + sub.indexCount; k += 3)
                    raster.Triangle(out[mesh.indices[k]], out[mesh.indices[k + 1]], out[mesh.indices[k + 2]]);
            }
        }
    }

    // Each picture pixel averages its samples; alpha is the share of them that something covers.
    Image image;
    image.width = view.width;
    image.height = view.height;
    image.channels = 4;
    image.pixels.assign(size_t(view.width) * size_t(view.height) * 4, 0);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            float sum[3] = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const size_t i = size_t(y * ss + sy) * size_t(raster.w) + size_t(x * ss + sx);
                    if (raster.depth[i] == std::numeric_limits<float>::max())
                        continue;
                    ++covered;
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += raster.rgb[i * 3 + size_t(ch)];
                }
            uint8_t* px = &image.pixels[(size_t(y) * size_t(view.width) + size_t(x)) * 4];
            // Dividing by the covered samples, not by all of them, keeps the empty background from
            // darkening the edges.
            if (covered > 0)
                for (int ch = 0; ch < 3; ++ch)
                    px[ch] = uint8_t(std::clamp(sum[ch] / float(covered), 0.f, 1.f) * 255 + 0.5f);
            // Integer division rounds down: 5 of 9 samples covered gives 1275 / 9 = 141.
            px[3] = uint8_t(255 * covered / (ss * ss));
        }
    return image;
}

} // namespace vt
