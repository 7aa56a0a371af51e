#pragma once
// Lamps as one mesh and one draw call: runway edge and approach lights, beacons, lit windows
// seen from afar. Each lamp is a glow that never shrinks below a few pixels, so a lit runway can
// be found at night from far away. Hang the object under a NightLights object to light it only
// at night.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vt {
class Object;
class Transform;
} // namespace vt

namespace vt::content {

struct LightPoint {
    Vec3f position{0}; // in the mesh's frame
    Color color = Color::White();
    float size = 1; // glow across, units, when near
};

std::shared_ptr<Mesh> LightPointsMesh(const std::vector<LightPoint>& lamps);
/// The lamps' material; minPixels is the least size a lamp is drawn at.
std::shared_ptr<Material> LightPointsMaterial(float minPixels = 3);
/// An object that draws the lamps, under a parent.
Object* MakeLightPoints(const std::string& name, const std::vector<LightPoint>& lamps, Transform* parent,
                        float minPixels = 3);

} // namespace vt::content
