#pragma once
// What the aircraft builder's steps share: the design row with what has been made of it so far,
// the colours and timings of the parts that every aircraft has, and the steps themselves, one
// file a topic: the body (AircraftBody.cpp) and its engines (AircraftNacelles.cpp), the moving and
// lit parts (AircraftParts.cpp) and the cockpit (AircraftCockpit.cpp). Only the builder includes this.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftShapes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content::AircraftBuild {

constexpr double Rad = Mathf::Deg2Rad;

// Angles of the moving parts, degrees.
constexpr double kFlapDown = 28;
constexpr double kGearSwing = 88;
constexpr double kGearSeconds = 1.6;
constexpr double kFlapSeconds = 2.0;
constexpr double kWingSweepSeconds = 4.0;

const Color kGlass = Color::Hex(0x1b2633);
const Color kTyre = Color::Hex(0x1e1f21);
const Color kStrut = Color::Hex(0xb8bcc2);
const Color kHub = Color::Hex(0x9aa0a6);
const Color kIntake = Color::Hex(0x2a2d31);
const Color kNozzle = Color::Hex(0x4a4038);
const Color kBlade = Color::Hex(0x202226);
const Color kBladeTip = Color::Hex(0xe8c020);
const Color kPanel = Color::Hex(0x2f3439);
const Color kScreen = Color::Hex(0x183a50);
const Color kSeat = Color::Hex(0x3d4a5c);

/// What the builder hands on between its steps.
struct Build {
    const AircraftDesign& d;
    Object& root;
    PlaneVisuals& visuals;
    Object* exterior = nullptr;
    std::array<std::shared_ptr<Material>, SlotCount> slotMaterials;
    std::shared_ptr<Material> detailMaterial;
    std::vector<FuselageSurface> bodies;
    SurfacePlanform fin, tailplane;
    std::vector<Handle<MeshRenderer>> lod[3];
    double size = 1; // larger of length and span
};

/// A model position in the meshes' single precision.
Vec3f F(const Vec3& v);
/// A new child object at a local position and rotation (Euler angles, degrees).
Object* Child(Object& parent, const std::string& name, Vec3 position = Vec3(0), Vec3 euler = Vec3(0));
/// The model-frame to part-frame matrix of an object placed (position, rotation) in the model.
Mat4f ToLocal(const Vec3& position, const Quat& rotation);
/// Draws the mesh on the object, one material a submesh.
MeshRenderer* AddRenderer(Object& o, std::shared_ptr<Mesh> mesh,
                          std::vector<std::shared_ptr<Material>> materials);

// The body: fuselage, wings, tail, engines and the extra parts of some types.
/// A box or a cylinder (capped, tapering to topRadius when given) in a paint slot's mesh, placed
/// in the model frame; the cylinder stands on its base along its local up.
void AddBox(SlotMeshes& m, int slot, const Color& c, Vec3 centre, Vec3 size, Vec3 euler = Vec3(0));
void AddCylinder(SlotMeshes& m, int slot, const Color& c, Vec3 base, Vec3 euler, double radius, double height,
                 int segments = 12, double topRadius = -1);
/// The wing's root height raised by its dihedral at a span position x, its leading edge and its
/// chord there (either side; x in units from the centre line).
double WingYAt(const AircraftDesign& d, double x);
double WingLeadingZAt(const AircraftDesign& d, double x);
double WingChordAt(const AircraftDesign& d, double x);
/// Height of the wing's upper surface above its chord line, a little aft of the leading edge.
double FoilThicknessTop(const AircraftDesign& d, double x);
/// A propeller's blades in the local x-z plane, turning about local up, and the faint disc that
/// stands for them when they spin fast.
std::shared_ptr<Mesh> PropellerBlades(double radius, int blades, bool pusher);
std::shared_ptr<Mesh> PropellerDisc(double radius);
/// A body of revolution (or a flattened one) along z: sections by (z, half width, half height, centre y).
struct LoftRing {
    double z, halfWidth, halfHeight, y;
    double x = 0;
};
/// Skins the rings; the first frontRows rows go to frontSlot when it is a slot (or -1).
void AddLoft(SlotMeshes& m, const std::vector<LoftRing>& rings, int points, int slot,
             const Color& color = Color::White(), double squareness = 0, int frontSlot = -2,
             int frontRows = 0);
/// A flat disc facing +z (or -z) at a point: intakes, exhausts, instrument faces.
void AddDisc(SlotMeshes& m, Vec3 centre, double radius, bool facingForward, int slot, const Color& color,
             int points = 16, double squash = 1);
/// One engine at span position x: its pod or nacelle, intake, nozzle or cowling and spinner.
void AddEngine(SlotMeshes& m, const Build& b, const EngineMount& e, double x, const Detail& det);
/// Offsets of the bodies (twin fuselages stand apart; others have one on the centre line).
std::vector<double> BodyOffsets(const AircraftDesign& d);
/// The body of the aircraft at one level of detail: everything that does not move.
std::shared_ptr<Mesh> BodyMesh(Build& b, int level);

// The moving and lit parts: control surfaces and flaps, gear, propellers, lights, lettering,
// shadow and effects.
void BuildGear(Build& b, Object& exterior);
void BuildSurfaces(Build& b, Object& exterior);
void BuildPropellers(Build& b, Object& exterior);
void BuildLights(Build& b, Object& exterior);
void BuildTexts(Build& b, Object& exterior);
/// The planform seen from above, flattened onto the ground just over it.
std::shared_ptr<Mesh> ShadowMesh(Build& b);
void BuildEffects(Build& b);

// The cockpit seen from the pilot's seat.
void BuildInterior(Build& b, Object& model);

} // namespace vt::content::AircraftBuild
