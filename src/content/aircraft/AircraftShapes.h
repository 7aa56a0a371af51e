#pragma once
// The surfaces of an aircraft computed from its design row: the body's cross-sections, the
// wing and tail outlines, and the meshes made from them. Meshes are built in the model's frame
// (scene units, x right, y up, z forward) into five paint slots, and moved into a part's own
// frame when the part moves.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "content/aircraft/AircraftDesigns.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace vt::content {

/// Materials of an aircraft's renderers, in order; the first four are the paint slots.
enum PaintSlot { SlotTrim = 0, SlotBody, SlotTail, SlotStripe, SlotDetail, SlotCount };

/// How finely surfaces are cut: 0 the closest level of detail.
struct Detail {
    int ring = 20;     // points round the body
    int sections = 40; // cross-sections along the body
    int foil = 16;     // points round an aerofoil
    int spanCuts = 6;  // sections along a wing
    bool small = true; // windows, antennas and other small parts
    static Detail Level(int level);
};

/// Triangles sorted into the five slots.
class SlotMeshes {
public:
    MeshBuilder& operator[](int slot) { return builders[size_t(slot)]; }
    /// Adds a grid of points (rows of equal length) as a surface with smooth normals; quads go to
    /// the slot that `slotOf(row, column)` names. `outward` gives, per row, a point inside.
    void Grid(const std::vector<std::vector<Vec3f>>& rows, bool closedRows, const std::vector<Vec3f>& insides,
              const std::function<int(int row, int col)>& slotOf, const Color& color = Color::White());
    /// One mesh with one sub-mesh a slot (empty ones included), transformed by `toLocal`.
    std::shared_ptr<Mesh> Build(const std::string& name, const Mat4f& toLocal = Mat4f(1)) const;
    bool Empty() const;

private:
    std::array<MeshBuilder, SlotCount> builders;
};

/// The body's surface: a point for a position along it (0 nose tip, 1 tail end) and an angle
/// round it (0 top, 90 right, degrees).
class FuselageSurface {
public:
    FuselageSurface(const FuselageShape& shape, const DesignExtras& extras, double xOffset = 0);
    Vec3 Point(double s, double angleDeg, double inflate = 0) const;
    /// Centre, half width and half height of the section at s.
    void Section(double s, Vec3& centre, double& halfWidth, double& halfHeight) const;
    /// s of a z position.
    double AtZ(double z) const;
    /// Top and bottom of the body at a z position.
    double TopAt(double z) const;
    double BottomAt(double z) const;
    double HalfWidthAt(double z) const;
    const FuselageShape& shape() const { return f; }
    double squareness = 0; // 0 round, towards 1 box-like sections

private:
    FuselageShape f;
    DesignExtras x;
    double xOffset;
};

/// A wing or tail surface laid out from its planform: leading-edge points and chords along the
/// half span, from the root outwards.
struct PlanformStation {
    double t;     // 0 root .. 1 tip
    Vec3 leading; // leading edge
    double chord;
};
std::vector<PlanformStation> Stations(const SurfacePlanform& s, int cuts, bool fin);

/// A wing half (side +1 right, -1 left) or a fin, as a closed aerofoil lofted through stations.
void AddSurface(SlotMeshes& out, const std::vector<PlanformStation>& stations, double thickness, int side,
                bool fin, double finCant, int foilPoints, int slot, double chordFrom = 0, double chordTo = 1);

} // namespace vt::content
