/*
 * Keeps each line in the registry for its lifetime and works out its material, world points and
 * bounds; worldBounds builds on WorldPoints.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {
std::shared_ptr<Material> DefaultLineMaterial()
{
    // Made on first use and shared by the lines without a material of their own, so a change to it
    // shows on all of them.
    static std::shared_ptr<Material> m = Material::Create("Lines", "Default-Line");
    return m;
}
} // namespace

LineRenderer::LineRenderer()
{
    RenderRegistry<LineRenderer>::Add(this);
}

LineRenderer::~LineRenderer()
{
    RenderRegistry<LineRenderer>::Remove(this);
}

void LineRenderer::SetPosition(int index, const Vec3& p)
{
    // An index out of range is ignored; the list does not grow.
    if (index >= 0 && index < int(positions.size()))
        positions[size_t(index)] = p;
}

Material* LineRenderer::sharedMaterial() const
{
    return material ? material.get() : DefaultLineMaterial().get();
}

std::vector<Vec3> LineRenderer::WorldPoints(const Mat4& toWorld) const
{
    if (useWorldSpace)
        return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions)
        out.push_back(Vec3(toWorld * Vec4(p, 1.0)));
    return out;
}

Bounds LineRenderer::worldBounds() const
{
    auto pts = WorldPoints(transform().localToWorld());
    if (pts.empty())
        return {transform().position(), Vec3(0)};
    Vec3 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    // The ribbon can turn any way, so half the larger width is added on each axis: widths 1 and 3
    // add 1.5.
    b.extents += Vec3(std::max(startWidth, endWidth) * 0.5);
    return b;
}

} // namespace vt
