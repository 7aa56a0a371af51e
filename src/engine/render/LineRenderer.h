#pragma once
// A ribbon through points, turned to face the camera: guide lines, trails, wires. Widths and
// colours run from the first point to the last.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace vt {

class Material;

class LineRenderer : public Component {
public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vec3> positions;
    bool useWorldSpace = true;          // else the points are in the object's local space
    float startWidth = 1, endWidth = 1; // units
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;
    /// Drawn with this; null: the built-in "Lines" material (alpha blended).
    std::shared_ptr<Material> material;

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void SetPosition(int index, const Vec3& p);
    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(std::max(n, 0))); }
    Material* sharedMaterial() const;
    /// The points in world space, through the given object-to-world matrix.
    std::vector<Vec3> WorldPoints(const Mat4& toWorld) const;
    Bounds worldBounds() const;
};

} // namespace vt
