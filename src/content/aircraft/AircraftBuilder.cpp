#include "content/aircraft/AircraftBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftShapes.h"
#include "content/aircraft/IntroCamera.h"
#include "engine/animation/Animator.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneSounds.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content {

const char* const kSlotMaterialNames[5] = {"Model", "Body", "Paint", "Diff1", "Details_NotShow"};

namespace {

constexpr double Rad = Mathf::Deg2Rad;

// Distances at which the body's levels of detail give way, units from the camera, per unit of
// the aircraft's size (its larger of length and span).
constexpr float kLodNear = 6;
constexpr float kLodMid = 25;
constexpr float kLodFar = 900; // units, beyond which nothing of the aircraft is drawn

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

Vec3f F(const Vec3& v)
{
    return Vec3f(v);
}

Object* Child(Object& parent, const std::string& name, Vec3 position = Vec3(0), Vec3 euler = Vec3(0))
{
    Object* o = parent.world().CreateObject(name, &parent.transform);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalEulerAngles(euler);
    return o;
}

/// The model-frame to part-frame matrix of an object placed (position, rotation) in the model.
Mat4f ToLocal(const Vec3& position, const Quat& rotation)
{
    Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    return Mat4f(glm::inverse(m));
}

std::shared_ptr<Material> Lit(const std::string& name, const Color& c, float gloss = 0.55f,
                              float specular = 0.35f)
{
    auto m = Material::Create("Standard", name);
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Specular", specular);
    return m;
}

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

std::vector<std::shared_ptr<Material>> SlotMaterialList(Build& b)
{
    return {b.slotMaterials.begin(), b.slotMaterials.end()};
}

MeshRenderer* AddRenderer(Object& o, std::shared_ptr<Mesh> mesh,
                          std::vector<std::shared_ptr<Material>> materials)
{
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = std::move(materials);
    return r;
}

// ---- Resolving the row against the body ----

void ResolveTail(Build& b)
{
    const AircraftDesign& d = b.d;
    const FuselageSurface& body = b.bodies.front();
    b.fin = d.fin;
    b.tailplane = d.tailplane;
    if (b.fin.root.y == 0)
        b.fin.root.y = body.TopAt(b.fin.root.z - b.fin.rootChord * 0.3) - 0.02 * d.fuselage.radius;
    if (d.tail == TailType::TTail || d.tail == TailType::Cruciform) {
        double frac =
            d.tail == TailType::TTail
                ? 0.97
                : Mathf::Clamp((d.tailplane.root.y - b.fin.root.y) / std::max(b.fin.span, 1e-6), 0.2, 0.9);
        double leBack = frac * b.fin.span * std::tan(b.fin.sweep * Rad);
        double chordThere = b.fin.rootChord + (b.fin.tipChord - b.fin.rootChord) * frac;
        b.tailplane.root.y = b.fin.root.y + frac * b.fin.span;
        b.tailplane.root.z = b.fin.root.z - leBack - (chordThere - b.tailplane.rootChord) * 0.35;
        b.tailplane.root.x = 0;
    }
}

// ---- The body's surfaces ----

void AddFuselage(SlotMeshes& m, const Build& b, const FuselageSurface& body, const Detail& det)
{
    const AircraftDesign& d = b.d;
    const FuselageShape& f = body.shape();
    bool airliner = d.windows > 0 && d.plane != PlaneName::JunkersJU52;
    int n = det.sections;
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    std::vector<double> ss;
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        // Closer sections at the nose and at the tail, where the shape changes.
        double s = u < 0.5 ? 0.5 * std::pow(2 * u, 1.6) : 1 - 0.5 * std::pow(2 * (1 - u), 1.4);
        ss.push_back(s);
        std::vector<Vec3f> ring;
        for (int j = 0; j < det.ring; ++j)
            ring.push_back(F(body.Point(s, 360.0 * j / det.ring)));
        Vec3 c;
        double hw, hh;
        body.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
    double tailStartS = 1 - f.tailLength / f.length;
    double noseEndS = f.noseLength / f.length;
    auto slotOf = [&](int i, int j) {
        double s = ss[size_t(i)];
        double a = 360.0 * (j + 0.5) / det.ring;
        double up = std::cos(a * Rad);
        if (airliner) {
            if (up < -0.55)
                return int(SlotTrim);
            if (up > -0.02 && up < 0.14 && s > noseEndS * 0.55 && s < tailStartS + 0.25 * (1 - tailStartS))
                return int(SlotStripe);
            if (s > tailStartS + 0.45 * (1 - tailStartS) && up > 0.2)
                return int(SlotTail);
        } else if (up < -0.75) {
            return int(SlotTrim);
        }
        return int(SlotBody);
    };
    m.Grid(rows, true, insides, slotOf);
}

/// A patch of dark glass on the body, from z0 to z1 between two heights.
void AddGlassBand(SlotMeshes& m, const FuselageSurface& body, double z0, double z1, double yLow, double yHigh,
                  double maxAngle, int cutsZ, int cutsA)
{
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (int i = 0; i <= cutsZ; ++i) {
        double z = z0 + (z1 - z0) * i / cutsZ;
        double s = body.AtZ(z);
        std::vector<Vec3f> ring;
        for (int j = 0; j <= cutsA; ++j)
            ring.push_back(F(body.Point(s, -maxAngle + 2 * maxAngle * j / cutsA, 0.003)));
        Vec3 c;
        double hw, hh;
        body.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
    m.Grid(
        rows, false, insides,
        [&](int i, int j) {
            Vec3f p = (rows[size_t(i)][size_t(j)] + rows[size_t(i + 1)][size_t(j + 1)]) * 0.5f;
            return (p.y >= yLow && p.y <= yHigh) ? int(SlotDetail) : -1;
        },
        kGlass);
}

void AddWindows(SlotMeshes& m, const Build& b, const FuselageSurface& body)
{
    const AircraftDesign& d = b.d;
    const FuselageShape& f = body.shape();
    const Vec3& eye = d.cockpitEye;
    // The cockpit windscreen wraps round the nose at the pilot's eye.
    bool bubble = d.extras.bubbleCanopy;
    if (!bubble) {
        double zFront = eye.z + 0.012 + f.radius * 0.35;
        double zBack = eye.z - 0.006 - f.radius * 0.08;
        double yLow = eye.y - f.radius * 0.12, yHigh = eye.y + f.radius * 0.22;
        AddGlassBand(m, body, zFront, zBack, yLow, yHigh, 62, 6, 12);
    }
    if (d.windows <= 0)
        return;
    double zA = f.noseZ - f.noseLength * 1.15 - f.radius * 0.6;
    double zB = f.noseZ - f.length + f.tailLength * 0.85;
    if (d.extras.upperDeck > 0)
        zA = f.noseZ - f.noseLength * 1.25;
    int rowsOfWindows = d.extras.doubleDeck ? 2 : 1;
    double winW = std::clamp(f.radius * 0.09, 0.012, 0.03);
    double winH = winW * 1.35;
    for (int rowI = 0; rowI < rowsOfWindows; ++rowI) {
        double up = rowsOfWindows == 2 ? (rowI == 0 ? 0.08 : 0.62) : 0.28;
        double angle = std::acos(up) / Rad;
        int count = d.windows;
        for (int k = 0; k < count; ++k) {
            double z = zA + (zB - zA) * (k + 0.5) / count;
            double s = body.AtZ(z);
            for (int side = -1; side <= 1; side += 2) {
                Vec3 p = body.Point(s, angle * side, 0.002);
                Vec3 c;
                double hw, hh;
                body.Section(s, c, hw, hh);
                Vec3 n = V3::Normalize(Vec3(p.x - c.x, (p.y - c.y) * 0.3, 0));
                Vec3 tz(0, 0, 1), ty = glm::cross(n, tz) * double(side);
                if (ty.y < 0)
                    ty = -ty;
                std::vector<std::vector<Vec3f>> rows = {
                    {F(p - tz * winW * 0.5 - ty * winH * 0.5), F(p - tz * winW * 0.5 + ty * winH * 0.5)},
                    {F(p + tz * winW * 0.5 - ty * winH * 0.5), F(p + tz * winW * 0.5 + ty * winH * 0.5)}};
                m.Grid(
                    rows, false, {F(c), F(c)}, [](int, int) { return int(SlotDetail); }, kGlass);
            }
        }
    }
    // The upper deck's short row.
    if (d.extras.upperDeck > 0) {
        int count = int(d.extras.upperDeck / 0.12);
        for (int k = 0; k < count; ++k) {
            double z = f.noseZ - f.noseLength * 1.3 - k * 0.08;
            if (z < f.noseZ - d.extras.upperDeck * 0.92)
                break;
            double s = body.AtZ(z);
            for (int side = -1; side <= 1; side += 2) {
                Vec3 p = body.Point(s, 42.0 * side, 0.002);
                Vec3 c;
                double hw, hh;
                body.Section(s, c, hw, hh);
                std::vector<std::vector<Vec3f>> rows = {
                    {F(p + Vec3(0, -winH * 0.5, -winW * 0.5)), F(p + Vec3(0, winH * 0.5, -winW * 0.5))},
                    {F(p + Vec3(0, -winH * 0.5, winW * 0.5)), F(p + Vec3(0, winH * 0.5, winW * 0.5))}};
                m.Grid(
                    rows, false, {F(c), F(c)}, [](int, int) { return int(SlotDetail); }, kGlass);
            }
        }
    }
}

/// A body of revolution (or a flattened one) along z: sections by (z, half width, half height, centre y).
struct LoftRing {
    double z, halfWidth, halfHeight, y;
    double x = 0;
};
void AddLoft(SlotMeshes& m, const std::vector<LoftRing>& rings, int points, int slot,
             const Color& color = Color::White(), double squareness = 0, int frontSlot = -2,
             int frontRows = 0)
{
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (auto& r : rings) {
        std::vector<Vec3f> ring;
        for (int j = 0; j < points; ++j) {
            double a = 2 * Mathf::Pi * j / points;
            double sx = std::sin(a), cy = std::cos(a);
            if (squareness > 0) {
                double e = 2.0 / (2.0 + 4.0 * squareness);
                sx = (sx < 0 ? -1 : 1) * std::pow(std::abs(sx), e);
                cy = (cy < 0 ? -1 : 1) * std::pow(std::abs(cy), e);
            }
            ring.push_back(Vec3f(float(r.x + sx * r.halfWidth), float(r.y + cy * r.halfHeight), float(r.z)));
        }
        rows.push_back(ring);
        insides.push_back(Vec3f(float(r.x), float(r.y), float(r.z)));
    }
    m.Grid(
        rows, true, insides,
        [&](int i, int) { return (frontSlot >= -1 && i < frontRows) ? frontSlot : slot; }, color);
}

/// A flat disc facing +z (or -z) at a point: intakes, exhausts, instrument faces.
void AddDisc(SlotMeshes& m, Vec3 centre, double radius, bool facingForward, int slot, const Color& color,
             int points = 16, double squash = 1)
{
    std::vector<std::vector<Vec3f>> rows(2);
    for (int j = 0; j < points; ++j) {
        double a = 2 * Mathf::Pi * j / points;
        rows[0].push_back(F(centre));
        rows[1].push_back(F(centre + Vec3(std::sin(a) * radius, std::cos(a) * radius * squash, 0)));
    }
    Vec3 inside = centre + Vec3(0, 0, facingForward ? -1 : 1);
    m.Grid(
        rows, true, {F(inside), F(inside)}, [slot](int, int) { return slot; }, color);
}

void AddBox(SlotMeshes& m, int slot, const Color& c, Vec3 centre, Vec3 size, Vec3 euler = Vec3(0))
{
    MeshBuilder& mb = m[slot];
    mb.SetColor(c);
    mb.SetPose(F(centre), F(euler));
    mb.Box(F(size));
    mb.ResetTransform();
    mb.SetColor(Color::White());
}

void AddCylinder(SlotMeshes& m, int slot, const Color& c, Vec3 base, Vec3 euler, double radius, double height,
                 int segments = 12, double topRadius = -1)
{
    MeshBuilder& mb = m[slot];
    mb.SetColor(c);
    mb.SetPose(F(base), F(euler));
    mb.Cylinder(float(radius), float(height), segments, true, float(topRadius));
    mb.ResetTransform();
    mb.SetColor(Color::White());
}

// ---- Engines ----

double WingYAt(const AircraftDesign& d, double x)
{
    return d.wing.root.y + std::abs(x) * std::tan(d.wing.dihedral * Rad);
}

double WingLeadingZAt(const AircraftDesign& d, double x)
{
    auto st = Stations(d.wing, 12, false);
    x = std::abs(x);
    for (size_t i = 1; i < st.size(); ++i)
        if (x <= st[i].leading.x || i + 1 == st.size()) {
            double t = (x - st[i - 1].leading.x) / std::max(st[i].leading.x - st[i - 1].leading.x, 1e-9);
            t = Mathf::Clamp01(t);
            return st[i - 1].leading.z + (st[i].leading.z - st[i - 1].leading.z) * t;
        }
    return d.wing.root.z;
}

double WingChordAt(const AircraftDesign& d, double x)
{
    auto st = Stations(d.wing, 12, false);
    x = std::abs(x);
    for (size_t i = 1; i < st.size(); ++i)
        if (x <= st[i].leading.x || i + 1 == st.size()) {
            double t = Mathf::Clamp01((x - st[i - 1].leading.x) /
                                      std::max(st[i].leading.x - st[i - 1].leading.x, 1e-9));
            return st[i - 1].chord + (st[i].chord - st[i - 1].chord) * t;
        }
    return d.wing.rootChord;
}

/// Height of the wing's upper surface above its chord line, a little aft of the leading edge.
double FoilThicknessTop(const AircraftDesign& d, double x)
{
    return WingChordAt(d, x) * d.wing.thickness * 0.5 + 0.003;
}

void AddEngine(SlotMeshes& m, const Build& b, const EngineMount& e, double x, const Detail& det)
{
    const AircraftDesign& d = b.d;
    Vec3 p(x, e.position.y, e.position.z);
    double r = e.radius, L = e.length;
    int pts = std::max(det.ring - 4, 8);
    switch (e.kind) {
    case EngineKind::Turbofan: {
        // Under a wing the pod hangs forward of the leading edge by about half its length.
        if (WingYAt(d, x) > p.y + r * 0.5 && p.z > d.wing.root.z - d.wing.rootChord)
            p.z = WingLeadingZAt(d, x) + L * 0.5;
        std::vector<LoftRing> rings = {{p.z, r * 0.88, r * 0.88, p.y, x},
                                       {p.z - L * 0.04, r * 0.99, r * 0.99, p.y, x},
                                       {p.z - L * 0.3, r, r, p.y, x},
                                       {p.z - L * 0.7, r * 0.86, r * 0.86, p.y, x},
                                       {p.z - L * 0.9, r * 0.62, r * 0.62, p.y, x},
                                       {p.z - L, r * 0.45, r * 0.45, p.y, x}};
        AddLoft(m, rings, pts, SlotTrim, Color::White(), 0, SlotStripe, 1);
        AddDisc(m, p + Vec3(0, 0, -0.004), r * 0.86, true, SlotDetail, kIntake, pts);
        AddDisc(m, Vec3(x, p.y, p.z - L - 0.001), r * 0.42, false, SlotDetail, kNozzle, pts);
        // Tail cone of the core.
        std::vector<LoftRing> cone = {{p.z - L * 0.95, r * 0.35, r * 0.35, p.y, x},
                                      {p.z - L * 1.12, r * 0.05, r * 0.05, p.y, x}};
        AddLoft(m, cone, 8, SlotDetail, kNozzle);
        // A pylon to the wing above, or to the body beside.
        double wingY = WingYAt(d, x);
        bool rear =
            p.y > d.fuselage.centreY - d.fuselage.radius * 0.2 && p.z < d.wing.root.z - d.wing.rootChord;
        if (rear) {
            double toBody = std::abs(x) - b.bodies.front().HalfWidthAt(p.z - L * 0.5) * 0.8;
            AddBox(m, SlotTrim, Color::White(),
                   Vec3(x - (x > 0 ? 1 : -1) * (r + toBody * 0.5 - r * 0.3), p.y, p.z - L * 0.55),
                   Vec3(toBody + r * 0.3, r * 0.25, L * 0.45));
        } else if (wingY > p.y + r * 0.5) {
            double leZ = WingLeadingZAt(d, x);
            double top = wingY - 0.002, bottom = p.y + r * 0.6;
            double zFront = std::min(p.z - L * 0.15, leZ + 0.05),
                   zBack = std::min(leZ - WingChordAt(d, x) * 0.35, p.z - L * 0.9);
            AddBox(m, SlotTrim, Color::White(), Vec3(x, (top + bottom) / 2, (zFront + zBack) / 2),
                   Vec3(r * 0.28, top - bottom, zFront - zBack));
        }
        break;
    }
    case EngineKind::Turbojet: {
        if (L < 0.2) {
            // A fighter's engine: a nozzle at the back and a square duct forward to the intake,
            // beside the body (or under it, one wide intake for both engines under the cockpit).
            const DesignExtras& xs = d.extras;
            double intakeZ = xs.intakeZ != 0 ? xs.intakeZ : d.wing.root.z + d.wing.rootChord * 0.05 + 0.12;
            double side = x > 0 ? 1 : -1;
            double hw = r * 0.95, hh = r * 1.25;
            double intakeX = x + side * r * 0.25;
            double y = p.y - r * 0.15 + xs.intakeDrop;
            if (xs.chinIntake) {
                // Both ducts start from one mouth on the centre line.
                intakeX = 0;
                hw = std::abs(x) + r * 0.8;
                hh = r * 0.8;
                y = d.fuselage.centreY - d.fuselage.radius * d.fuselage.heightRatio - hh * 0.35;
            }
            std::vector<LoftRing> duct = {{intakeZ, hw * 0.97, hh * 0.97, y, intakeX},
                                          {intakeZ - 0.06, hw, hh, y, intakeX},
                                          {(intakeZ + p.z) / 2, r * 1.05, r * 1.1, (y + p.y) / 2, x},
                                          {p.z + L, r * 1.02, r * 1.02, p.y, x}};
            AddLoft(m, duct, pts, SlotBody, Color::White(), 0.8);
            AddBox(m, SlotDetail, kIntake, Vec3(intakeX, y, intakeZ + 0.002),
                   Vec3(hw * 1.7, hh * 1.7, 0.004));
            // Between two ducts the body is a flat deck out to them, from behind the intakes to
            // the nozzles: the wide, flat back of a twin-engined fighter.
            if (e.mirrored && x > 0 && !xs.chinIntake) {
                std::vector<LoftRing> deck = {{intakeZ - 0.25, x * 0.6, hh * 0.5, y + hh * 0.25, 0},
                                              {intakeZ - 0.6, x + hw * 0.6, hh * 0.8, y + hh * 0.15, 0},
                                              {p.z + L + 0.15, x + r * 0.4, r * 0.8, p.y, 0},
                                              {p.z + L, x * 0.7, r * 0.5, p.y, 0}};
                AddLoft(m, deck, pts, SlotBody, Color::White(), 0.9);
            }
            std::vector<LoftRing> nozzle = {{p.z + L, r, r, p.y, x}, {p.z, r * 0.86, r * 0.86, p.y, x}};
            AddLoft(m, nozzle, pts, SlotDetail, kNozzle);
            AddDisc(m, Vec3(x, p.y, p.z + 0.004), r * 0.8, false, SlotDetail, Color::Hex(0x201a16), pts);
            break;
        }
        bool boxy = d.extras.pairedNacelles;
        double sq = boxy ? 0.85 : 0;
        if (d.plane == PlaneName::BlackBird) {
            std::vector<LoftRing> rings = {{p.z, r * 0.8, r * 0.8, p.y, x},
                                           {p.z - L * 0.1, r, r, p.y, x},
                                           {p.z - L * 0.75, r * 1.02, r * 1.02, p.y, x},
                                           {p.z - L * 0.95, r * 0.9, r * 0.9, p.y, x},
                                           {p.z - L, r * 0.85, r * 0.85, p.y, x}};
            AddLoft(m, rings, pts, SlotBody);
            // The intake spike.
            std::vector<LoftRing> spike = {{p.z - L * 0.05, r * 0.5, r * 0.5, p.y, x},
                                           {p.z + r * 0.6, r * 0.3, r * 0.3, p.y, x},
                                           {p.z + r * 1.9, 0.003, 0.003, p.y, x}};
            AddLoft(m, spike, pts, SlotTrim);
            AddDisc(m, p + Vec3(0, 0, -0.002), r * 0.78, true, SlotDetail, kIntake, pts);
            AddDisc(m, Vec3(x, p.y, p.z - L - 0.001), r * 0.8, false, SlotDetail, kNozzle, pts);
            break;
        }
        if (boxy) {
            // Pairs share one nacelle: draw it once, for the inner engine of each side.
            bool inner = true;
            for (auto& o : d.engines)
                if (o.kind == e.kind && std::abs(o.position.x) < std::abs(e.position.x))
                    inner = false;
            if (!inner)
                return;
            double other = std::abs(x);
            for (auto& o : d.engines)
                other = std::max(other, std::abs(o.position.x));
            double cx = (std::abs(x) + other) / 2 * (x > 0 ? 1 : -1);
            double hw = (other - std::abs(x)) / 2 + r * 1.05, hh = r * 1.1;
            double cy = p.y;
            double wingBottom = WingYAt(d, cx) - 0.005;
            std::vector<LoftRing> rings = {
                {p.z + 0.02, hw * 0.96, hh * 0.92, cy, cx},
                {p.z - L * 0.08, hw, hh, cy + hh * 0.05, cx},
                {p.z - L * 0.8, hw, std::max(hh, (wingBottom - cy + hh) / 2), cy + 0.004, cx},
                {p.z - L, hw * 0.92, hh * 0.85, cy, cx}};
            AddLoft(m, rings, pts, SlotBody, Color::White(), sq);
            AddDisc(m, Vec3(cx, cy, p.z + 0.021), hw * 0.88, true, SlotDetail, kIntake, pts, hh / hw * 0.92);
            for (auto& o : d.engines)
                if (o.kind == e.kind) {
                    double ex = std::abs(o.position.x) * (x > 0 ? 1 : -1);
                    AddDisc(m, Vec3(ex, cy, p.z - L - 0.002), o.radius * 0.8, false, SlotDetail, kNozzle,
                            pts);
                }
            break;
        }
        std::vector<LoftRing> rings = {{p.z, r * 0.9, r * 0.9, p.y, x},
                                       {p.z - L * 0.1, r, r, p.y, x},
                                       {p.z - L, r * 0.8, r * 0.8, p.y, x}};
        AddLoft(m, rings, pts, SlotBody);
        AddDisc(m, p + Vec3(0, 0, -0.002), r * 0.85, true, SlotDetail, kIntake, pts);
        break;
    }
    case EngineKind::Turboprop:
    case EngineKind::Radial: {
        bool radial = e.kind == EngineKind::Radial;
        double cowl = radial ? r : r * 0.95;
        double wingY = WingYAt(d, x);
        double nacBottomY = p.y - r;
        double nacTopY = std::max(p.y + r, d.wingMount == WingMount::High ? wingY + 0.01 : p.y + r);
        std::vector<LoftRing> rings;
        if (radial) {
            rings = {{p.z - 0.02, cowl * 0.92, cowl * 0.92, p.y, x},
                     {p.z - 0.03 - L * 0.05, cowl, cowl, p.y, x},
                     {p.z - L * 0.25, cowl * 0.98, cowl * 0.98, p.y, x},
                     {p.z - L * 0.7, cowl * 0.7, cowl * 0.8, p.y + cowl * 0.1, x},
                     {p.z - L, cowl * 0.25, cowl * 0.3, p.y + cowl * 0.2, x}};
        } else {
            double mid = (nacTopY + nacBottomY) / 2, hh = (nacTopY - nacBottomY) / 2;
            rings = {{p.z - 0.02, r * 0.6, r * 0.6, p.y, x},
                     {p.z - L * 0.12, r * 0.95, r * 0.95, p.y - r * 0.05, x},
                     {p.z - L * 0.35, r, hh, mid, x},
                     {p.z - L * 0.8, r * 0.85, hh * 0.9, mid + hh * 0.05, x},
                     {p.z - L, r * 0.3, r * 0.35, mid + hh * 0.3, x}};
        }
        AddLoft(m, rings, pts, SlotTrim, Color::White(), 0, radial ? SlotStripe : -2, radial ? 2 : 0);
        if (radial)
            AddDisc(m, Vec3(x, p.y, p.z - 0.019), cowl * 0.9, true, SlotDetail, kIntake, pts);
        // Spinner.
        std::vector<LoftRing> spinner = {{p.z - 0.02, r * 0.42, r * 0.42, p.y, x},
                                         {p.z + r * 0.25, r * 0.36, r * 0.36, p.y, x},
                                         {p.z + r * 0.7, 0.002, 0.002, p.y, x}};
        AddLoft(m, spinner, 10, SlotTrim);
        break;
    }
    case EngineKind::Inline: {
        std::vector<LoftRing> spinner = {{p.z - 0.02, r * 0.45, r * 0.45, p.y, x},
                                         {p.z + r * 0.3, r * 0.38, r * 0.38, p.y, x},
                                         {p.z + r * 0.85, 0.002, 0.002, p.y, x}};
        AddLoft(m, spinner, 10, SlotTrim);
        // Exhaust stubs along the nose.
        if (det.small)
            for (int side = -1; side <= 1; side += 2)
                for (int k = 0; k < 6; ++k)
                    AddBox(m, SlotDetail, kNozzle,
                           Vec3(side * (b.d.fuselage.radius * 0.72), p.y + r * 0.35, p.z - 0.05 - k * 0.02),
                           Vec3(0.012, 0.008, 0.012));
        break;
    }
    case EngineKind::Pusher: {
        double wingY = WingYAt(d, x);
        std::vector<LoftRing> rings = {{p.z, r * 0.5, r * 0.55, p.y, x},
                                       {p.z - L * 0.2, r, r, p.y, x},
                                       {p.z - L * 0.7, r * 0.9, r * 0.95, (p.y + wingY) / 2, x},
                                       {p.z - L, r * 0.45, r * 0.45, p.y, x}};
        AddLoft(m, rings, pts, SlotTrim);
        std::vector<LoftRing> spinner = {{p.z - L, r * 0.42, r * 0.42, p.y, x},
                                         {p.z - L - r * 0.3, r * 0.34, r * 0.34, p.y, x},
                                         {p.z - L - r * 0.8, 0.002, 0.002, p.y, x}};
        AddLoft(m, spinner, 10, SlotTrim);
        break;
    }
    case EngineKind::Buried: {
        // A hump on the wing's top with an intake in front and a slot exhaust behind.
        double top = p.y + r * 0.45;
        std::vector<LoftRing> rings = {{p.z + 0.05, r * 0.9, 0.01, top - r * 0.35, x},
                                       {p.z, r * 1.1, r * 0.5, top - r * 0.1, x},
                                       {p.z - L * 0.4, r * 1.2, r * 0.55, top - r * 0.05, x},
                                       {p.z - L, r * 1.0, 0.01, top - r * 0.5, x}};
        AddLoft(m, rings, pts, SlotBody, Color::White(), 0.3);
        AddDisc(m, Vec3(x, top - r * 0.2, p.z + 0.002), r * 0.9, true, SlotDetail, kIntake, pts, 0.25);
        break;
    }
    }
}

// ---- Propellers ----

std::shared_ptr<Mesh> PropellerBlades(double radius, int blades, bool pusher)
{
    MeshBuilder mb;
    // Blades lie in the local x-z plane; the propeller turns about local up.
    double chord = std::max(radius * 0.16, 0.012);
    for (int i = 0; i < blades; ++i) {
        double a = 360.0 * i / blades;
        mb.SetColor(kBlade);
        mb.SetPose(Vec3f(0), Vec3f(0, float(a), 0));
        std::vector<Vec2f> outline;
        for (int k = 0; k <= 6; ++k) {
            double t = double(k) / 6;
            double w = chord * (0.55 + 0.45 * std::sin(t * Mathf::Pi * 0.9 + 0.3));
            outline.push_back(Vec2f(float(t * radius), float(w * 0.5)));
        }
        for (int k = 6; k >= 0; --k) {
            double t = double(k) / 6;
            double w = chord * (0.55 + 0.45 * std::sin(t * Mathf::Pi * 0.9 + 0.3));
            outline.push_back(Vec2f(float(t * radius), float(-w * 0.5)));
        }
        mb.SetPose(Vec3f(0, -0.002f, 0), Vec3f(0, float(a), pusher ? -14.0f : 14.0f));
        mb.Extrude(outline, 0.004f);
        mb.SetColor(kBladeTip);
        mb.SetPose(Vec3f(0), Vec3f(0, float(a), 0));
        mb.Box(Vec3f(float(radius * 0.08), 0.0045f, float(chord * 0.7)), Vec3f(float(radius * 0.95), 0, 0));
    }
    return mb.Build(MeshNormals::Flat, "Propeller");
}

std::shared_ptr<Mesh> PropellerDisc(double radius)
{
    // A faint disc, darker towards the tips where the blades sweep.
    Mesh m("PropellerBlur");
    const int points = 24;
    for (int ring = 0; ring < 3; ++ring) {
        double r = radius * (ring == 0 ? 0.15 : ring == 1 ? 0.8 : 1.0);
        float alpha = ring == 0 ? 0.0f : ring == 1 ? 0.18f : 0.28f;
        for (int j = 0; j < points; ++j) {
            double a = 2 * Mathf::Pi * j / points;
            MeshVertex v;
            v.position = Vec3f(float(std::sin(a) * r), float(std::cos(a) * r), 0);
            v.normal = Vec3f(0, 0, -1);
            v.SetColor(Color(0.15f, 0.15f, 0.16f, alpha));
            m.vertices.push_back(v);
        }
    }
    for (int ring = 0; ring < 2; ++ring)
        for (int j = 0; j < points; ++j) {
            uint32_t a = uint32_t(ring * points + j), b = uint32_t(ring * points + (j + 1) % points);
            uint32_t c = a + points, d = b + points;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
        }
    m.MarkChanged();
    return std::make_shared<Mesh>(m);
}

void SetAllTransforms(SlotMeshes& m, const Mat4f& xf)
{
    for (int s = 0; s < SlotCount; ++s)
        m[s].SetTransform(xf);
}

/// Offsets of the bodies (twin fuselages stand apart; others have one on the centre line).
std::vector<double> BodyOffsets(const AircraftDesign& d)
{
    if (d.extras.boomOffset > 0)
        return {d.extras.boomOffset, -d.extras.boomOffset};
    return {0};
}

/// The fixed wing: both halves, or the glove alone for a swing wing.
void AddWings(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    SurfacePlanform w = d.wing;
    if (d.extras.swingWing) {
        // The glove, from the body to the pivots.
        w.span = d.extras.pivotX * 2 + 0.02;
        w.sweep = w.innerSweep;
        w.tipChord = w.kinkChord;
        w.kink = 0;
    }
    auto st = Stations(w, det.spanCuts, false);
    for (int side = -1; side <= 1; side += 2)
        AddSurface(m, st, w.thickness, side, false, 0, det.foil, SlotBody);
    if (d.extras.winglets || d.extras.sharklets || d.extras.foldingTips || d.extras.rakedTips) {
        const PlanformStation& tip = st.back();
        for (int side = -1; side <= 1; side += 2) {
            if (d.extras.winglets || d.extras.sharklets) {
                SurfacePlanform wl;
                double h = std::max(d.span * (d.extras.sharklets ? 0.05 : 0.04), 0.03);
                wl.span = h;
                wl.rootChord = tip.chord * 0.95;
                wl.tipChord = tip.chord * 0.35;
                wl.sweep = d.extras.sharklets ? 55 : 40;
                wl.root = Vec3(tip.leading.x, tip.leading.y, tip.leading.z);
                auto ws = Stations(wl, d.extras.sharklets ? 4 : 1, true);
                if (d.extras.sharklets)
                    for (size_t i = 0; i < ws.size(); ++i) {
                        double t = ws[i].t;
                        ws[i].leading.x += (1 - std::cos(t * Mathf::Pi / 2)) * h * 0.5;
                    }
                AddSurface(m, ws, 0.08, side, true, d.extras.sharklets ? -18 : -8, det.foil, SlotTail);
            } else {
                // Raked tips (and the folding tips' joint): a swept extension of the tip.
                SurfacePlanform ext;
                ext.span = 0;
                std::vector<PlanformStation> es = {
                    {0, tip.leading, tip.chord},
                    {1, tip.leading + Vec3(d.span * 0.04, d.span * 0.004, -tip.chord * 1.4),
                     tip.chord * 0.25}};
                AddSurface(m, es, w.thickness, side, false, 0, det.foil,
                           d.extras.foldingTips ? SlotStripe : SlotBody);
            }
        }
    }
}

void AddTail(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    auto finSt = Stations(b.fin, std::max(det.spanCuts / 2, 1), true);
    auto stabSt = Stations(b.tailplane, std::max(det.spanCuts / 2, 1), false);
    std::vector<double> offsets = BodyOffsets(d);
    for (double off : offsets) {
        SetAllTransforms(m, glm::translate(Mat4f(1), Vec3f(float(off), 0, 0)));
        switch (d.tail) {
        case TailType::Conventional:
        case TailType::TTail:
        case TailType::Cruciform:
        case TailType::FinOnly: AddSurface(m, finSt, b.fin.thickness, 1, true, 0, det.foil, SlotTail); break;
        case TailType::TwinFins:
            for (int side = -1; side <= 1; side += 2)
                AddSurface(m, finSt, b.fin.thickness, side, true, b.fin.dihedral, det.foil, SlotTail);
            break;
        case TailType::EndplateFins:
            for (int side = -1; side <= 1; side += 2)
                AddSurface(m, finSt, b.fin.thickness, side, true, 0, det.foil, SlotTail);
            break;
        case TailType::QuadFins:
            for (int side = -1; side <= 1; side += 2) {
                AddSurface(m, finSt, b.fin.thickness, side, true, 0, det.foil, SlotTail);
                SurfacePlanform inner = b.fin;
                inner.root.x = d.extras.finOffset;
                inner.span *= 0.85;
                AddSurface(m, Stations(inner, 1, true), inner.thickness, side, true, 0, det.foil, SlotTail);
            }
            break;
        case TailType::NoTail: break;
        }
        if (b.tailplane.span > 0 && d.tail != TailType::FinOnly && d.tail != TailType::NoTail) {
            for (int side = -1; side <= 1; side += 2)
                AddSurface(m, stabSt, b.tailplane.thickness, side, false, 0, det.foil, SlotBody);
            if (d.extras.endplateFins > 0) {
                const PlanformStation& tip = stabSt.back();
                SurfacePlanform ef;
                ef.span = d.extras.endplateFins;
                ef.rootChord = tip.chord * 1.3;
                ef.tipChord = tip.chord * 0.8;
                ef.sweep = 30;
                ef.root = Vec3(tip.leading.x, tip.leading.y - d.extras.endplateFins * 0.45,
                               tip.leading.z + tip.chord * 0.1);
                for (int side = -1; side <= 1; side += 2)
                    AddSurface(m, Stations(ef, 1, true), 0.08, side, true, 0, det.foil, SlotTail);
            }
        }
    }
    SetAllTransforms(m, Mat4f(1));
    if (d.canard.span > 0) {
        auto cs = Stations(d.canard, 2, false);
        for (int side = -1; side <= 1; side += 2)
            AddSurface(m, cs, d.canard.thickness, side, false, 0, det.foil, SlotBody);
    }
}

/// Thin flat edges along the forward body (chines), or the root extensions of a fighter's wing.
void AddStrakes(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    const FuselageSurface& body = b.bodies.front();
    if (!d.extras.chines && !d.extras.lerx)
        return;
    double z0 = d.extras.chines ? d.fuselage.noseZ - 0.05 : d.cockpitEye.z - 0.05;
    double z1 = d.wing.root.z - (d.extras.chines ? 0.3 : 0.05);
    double maxOut = d.extras.chines ? d.fuselage.radius * 1.6 : d.wing.rootChord * 0.16;
    // Root extensions reach out over a fighter's intakes, on top of them, to meet the wing.
    double lerxY = d.wing.root.y + 0.01;
    if (d.extras.lerx)
        for (const EngineMount& e : d.engines)
            if (e.kind == EngineKind::Turbojet && e.mirrored) {
                maxOut = std::max(maxOut, std::abs(e.position.x) + e.radius * 1.3 - body.HalfWidthAt(z1));
                lerxY =
                    std::max(lerxY, e.position.y - e.radius * 0.15 + d.extras.intakeDrop + e.radius * 1.3);
            }
    int n = det.small ? 10 : 5;
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double z = z0 + (z1 - z0) * t;
        double hw = body.HalfWidthAt(z);
        Vec3 c;
        double hwx, hh;
        body.Section(body.AtZ(z), c, hwx, hh);
        double out = hw + maxOut * std::pow(t, d.extras.chines ? 0.9 : 1.6);
        double y = d.extras.chines ? c.y - hh * 0.05 : lerxY;
        double th = std::max(0.004, hh * 0.08);
        rows.push_back({Vec3f(float(-out), float(y), float(z)), Vec3f(0, float(y + th), float(z)),
                        Vec3f(float(out), float(y), float(z)), Vec3f(0, float(y - th), float(z))});
        insides.push_back(Vec3f(0, float(y), float(z)));
    }
    m.Grid(rows, true, insides, [](int, int) { return int(SlotBody); });
}

void AddCanopy(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    if (!d.extras.bubbleCanopy)
        return;
    const FuselageSurface& body = b.bodies.front();
    const Vec3& eye = d.cockpitEye;
    double len = std::clamp(d.fuselage.length * 0.2, 0.28, 0.42);
    double zFront = eye.z + len * 0.45, zBack = eye.z - len * 0.55;
    double width = std::min(body.HalfWidthAt(eye.z) * 0.82, 0.048);
    std::vector<LoftRing> rings;
    int n = det.small ? 8 : 4;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double z = zFront + (zBack - zFront) * t;
        double base = body.TopAt(z) - 0.012;
        double k = std::sin(std::pow(t, 0.7) * Mathf::Pi);
        double top = eye.y + 0.035;
        double hh = std::max((top - base) * k * 0.5, 0.002);
        rings.push_back({z, std::max(width * std::sqrt(std::max(k, 0.0)), 0.002), hh, base + hh, 0});
    }
    AddLoft(m, rings, std::max(det.ring - 4, 8), SlotDetail, kGlass);
}

void AddHold(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    if (d.extras.holdRadius <= 0)
        return;
    const FuselageShape& f = d.fuselage;
    double R = d.extras.holdRadius, cy = d.extras.holdCentreY;
    double zFront = f.noseZ - 0.02, zBack = f.noseZ - f.length + 0.25;
    std::vector<LoftRing> rings;
    int n = det.sections / 2;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double z = zFront + (zBack - zFront) * t;
        double k = 1, y = cy, hw = R;
        if (t < 0.12) {
            double u = t / 0.12;
            k = std::sqrt(std::max(1 - (1 - u) * (1 - u), 0.0));
            y = cy - R * 0.25 * (1 - u);
        } else if (t > 0.55) {
            double u = (t - 0.55) / 0.45;
            k = 1 - 0.82 * std::pow(u, 1.3);
            y = cy + R * 0.12 * u;
            hw = R * (1 - 0.86 * std::pow(u, 1.2));
        }
        rings.push_back({z, std::max(hw * (t < 0.12 ? k : 1.0), 0.003), std::max(R * k, 0.003), y, 0});
    }
    AddLoft(m, rings, det.ring, SlotBody);
}

void AddOrbiter(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    if (!d.extras.carriedOrbiter)
        return;
    const Color white = Color::Hex(0xf1f1ee), black = Color::Hex(0x202224);
    double top = d.fuselage.centreY + d.fuselage.radius * d.fuselage.heightRatio;
    double y = top + 0.42, zNose = 1.25, L = 3.72, r = 0.27;
    // The fuselage: white above the chines, black below.
    FuselageShape os{.length = L,
                     .noseZ = zNose,
                     .radius = r,
                     .heightRatio = 0.95,
                     .centreY = y,
                     .noseLength = 0.7,
                     .tailLength = 0.3,
                     .tailRise = 0.05,
                     .noseDrop = 0.08,
                     .noseBluntness = 0.8};
    FuselageSurface orb(os, {});
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    int n = det.sections / 2;
    for (int i = 0; i <= n; ++i) {
        double s = double(i) / n;
        std::vector<Vec3f> ring;
        for (int j = 0; j < det.ring; ++j)
            ring.push_back(F(orb.Point(s, 360.0 * j / det.ring)));
        Vec3 c;
        double hw, hh;
        orb.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
    std::vector<std::vector<Vec3f>> topRows = rows, bottom = rows;
    m.Grid(
        rows, true, insides,
        [&](int, int j) {
            double a = 360.0 * (j + 0.5) / det.ring;
            return std::cos(a * Rad) < -0.2 ? -1 : int(SlotDetail);
        },
        white);
    m.Grid(
        rows, true, insides,
        [&](int, int j) {
            double a = 360.0 * (j + 0.5) / det.ring;
            return std::cos(a * Rad) < -0.2 ? int(SlotDetail) : -1;
        },
        black);
    // Double delta wing, black beneath (a thin wing: the top reads white, the edges dark).
    SurfacePlanform w{.span = 2.38,
                      .rootChord = 1.9,
                      .tipChord = 0.18,
                      .sweep = 45,
                      .dihedral = 3,
                      .root = {0, y - r * 0.55, zNose - 1.55},
                      .thickness = 0.08,
                      .kink = 0.22,
                      .kinkChord = 1.2,
                      .innerSweep = 78};
    SlotMeshes wing;
    auto st = Stations(w, det.spanCuts, false);
    for (int side = -1; side <= 1; side += 2)
        AddSurface(m, st, w.thickness, side, false, 0, det.foil, SlotDetail);
    SurfacePlanform fin{.span = 0.8,
                        .rootChord = 0.85,
                        .tipChord = 0.3,
                        .sweep = 45,
                        .root = {0, y + r * 0.8, zNose - L + 0.85},
                        .thickness = 0.1};
    AddSurface(m, Stations(fin, 1, true), fin.thickness, 1, true, 0, det.foil, SlotDetail);
    // Engine pods and the struts to the carrier.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<LoftRing> pod = {{zNose - L + 0.9, 0.02, 0.02, y + r * 0.55, side * 0.18},
                                     {zNose - L + 0.6, 0.09, 0.08, y + r * 0.5, side * 0.2},
                                     {zNose - L + 0.02, 0.08, 0.07, y + r * 0.5, side * 0.2}};
        AddLoft(m, pod, 10, SlotDetail, white);
        AddBox(m, SlotDetail, Color::Hex(0x8a8f95), Vec3(side * 0.1, (top + y - r) / 2, zNose - L + 0.8),
               Vec3(0.025, y - r - top + 0.05, 0.05));
    }
    AddBox(m, SlotDetail, Color::Hex(0x8a8f95), Vec3(0, (top + y - r) / 2, zNose - 0.6),
           Vec3(0.05, y - r - top + 0.05, 0.05));
    for (int k = 0; k < 3; ++k)
        AddDisc(m, Vec3((k - 1) * 0.09, y + 0.02, zNose - L - 0.005), 0.06, false, SlotDetail, kNozzle, 10);
}

void AddSpaceplane(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    if (!d.extras.carriedSpaceplane)
        return;
    const Color white = Color::Hex(0xf4f4f2);
    double wingBottom = d.wing.root.y - 0.03;
    double r = 0.1, y = wingBottom - r - 0.06, zNose = 0.95, L = 1.8;
    FuselageShape os{.length = L,
                     .noseZ = zNose,
                     .radius = r,
                     .heightRatio = 1.0,
                     .centreY = y,
                     .noseLength = 0.55,
                     .tailLength = 0.35,
                     .tailRise = 0,
                     .noseDrop = 0.02,
                     .noseBluntness = 0.4};
    FuselageSurface ship(os, {});
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (int i = 0; i <= det.sections / 2; ++i) {
        double s = double(i) / (det.sections / 2);
        std::vector<Vec3f> ring;
        for (int j = 0; j < det.ring; ++j)
            ring.push_back(F(ship.Point(s, 360.0 * j / det.ring)));
        Vec3 c;
        double hw, hh;
        ship.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
    m.Grid(
        rows, true, insides, [](int, int) { return int(SlotDetail); }, white);
    SurfacePlanform w{.span = 0.83,
                      .rootChord = 0.9,
                      .tipChord = 0.3,
                      .sweep = 45,
                      .root = {0, y - r * 0.3, zNose - 0.75},
                      .thickness = 0.08};
    auto st = Stations(w, 2, false);
    for (int side = -1; side <= 1; side += 2) {
        AddSurface(m, st, w.thickness, side, false, 0, det.foil, SlotDetail);
        // The twin tail booms with their fins, at the wing tips.
        SurfacePlanform boom{.span = 0.32,
                             .rootChord = 0.45,
                             .tipChord = 0.25,
                             .sweep = 30,
                             .root = {0.4, y - r * 0.3, zNose - L + 0.25},
                             .thickness = 0.08};
        AddSurface(m, Stations(boom, 1, true), boom.thickness, side, true, -10, det.foil, SlotDetail);
    }
    AddBox(m, SlotDetail, Color::Hex(0x8a8f95), Vec3(0, (wingBottom + y + r) / 2, zNose - 0.8),
           Vec3(0.04, wingBottom - y - r + 0.03, 0.6));
    AddGlassBand(m, ship, zNose - 0.3, zNose - 0.5, y - r * 0.1, y + r * 0.9, 80, 3, 6);
}

void AddGlazedNose(SlotMeshes& m, const Build& b)
{
    const AircraftDesign& d = b.d;
    if (!d.extras.glazedNose)
        return;
    const FuselageSurface& body = b.bodies.front();
    double z0 = d.fuselage.noseZ + 0.005, z1 = d.fuselage.noseZ - d.fuselage.noseLength * 1.05;
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    int nz = 8, na = 16;
    for (int i = 0; i <= nz; ++i) {
        double z = z0 + (z1 - z0) * i / nz;
        double s = body.AtZ(z);
        std::vector<Vec3f> ring;
        for (int j = 0; j < na; ++j)
            ring.push_back(F(body.Point(s, 360.0 * j / na, 0.002)));
        Vec3 c;
        double hw, hh;
        body.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
    // Panes with frames between them: every other cell.
    m.Grid(
        rows, true, insides,
        [&](int i, int j) {
            double a = 360.0 * (j + 0.5) / na;
            bool lower = std::cos(a * Rad) < -0.45;
            return (!lower && (i + j) % 2 == 0) || i == 0 ? int(SlotDetail) : -1;
        },
        kGlass);
}

/// The body of the aircraft at one level of detail: everything that does not move.
std::shared_ptr<Mesh> BodyMesh(Build& b, int level)
{
    const AircraftDesign& d = b.d;
    Detail det = Detail::Level(level);
    SlotMeshes m;
    for (const FuselageSurface& body : b.bodies) {
        AddFuselage(m, b, body, det);
        if (det.small)
            AddWindows(m, b, body);
    }
    AddHold(m, b, det);
    AddWings(m, b, det);
    AddTail(m, b, det);
    AddStrakes(m, b, det);
    AddCanopy(m, b, det);
    if (det.small)
        AddGlazedNose(m, b);
    for (const EngineMount& e : d.engines) {
        AddEngine(m, b, e, e.position.x, det);
        if (e.mirrored)
            AddEngine(m, b, e, -e.position.x, det);
    }
    AddOrbiter(m, b, det);
    AddSpaceplane(m, b, det);
    return m.Build(ToString(d.plane) + (level == 0 ? "" : "_LOD" + std::to_string(level)));
}

// ---- Moving surfaces ----

/// A control surface cut from the aft part of a planform, between two fractions of its span,
/// as its own object with the hinge along its local x axis (or along local z for a rudder).
Object* ControlSurface(Build& b, Object& parent, const std::string& name, const SurfacePlanform& s, int side,
                       bool fin, double t0, double t1, double chordFrom, int slot, double finCant = 0,
                       Vec3 offset = Vec3(0))
{
    auto all = Stations(s, 8, fin);
    std::vector<PlanformStation> st;
    auto lerp = [&](double t) {
        for (size_t i = 1; i < all.size(); ++i)
            if (t <= all[i].t || i + 1 == all.size()) {
                double k = Mathf::Clamp01((t - all[i - 1].t) / std::max(all[i].t - all[i - 1].t, 1e-9));
                return PlanformStation{t, V3::Lerp(all[i - 1].leading, all[i].leading, k),
                                       all[i - 1].chord + (all[i].chord - all[i - 1].chord) * k};
            }
        return all.back();
    };
    for (int i = 0; i <= 3; ++i)
        st.push_back(lerp(t0 + (t1 - t0) * i / 3));
    for (auto& p : st)
        p.leading += offset;
    // The hinge: the line through the surface's leading edge.
    auto hingeAt = [&](const PlanformStation& p) {
        Vec3 h = p.leading + Vec3(0, 0, -p.chord * chordFrom);
        if (!fin)
            h.x *= side;
        return h;
    };
    Vec3 h0 = hingeAt(st.front()), h1 = hingeAt(st.back());
    Vec3 pivot = (h0 + h1) * 0.5;
    Vec3 axis = V3::Normalize(h1 - h0);
    Quat rot;
    if (fin) {
        // Local z along the hinge (up the fin): a fixed hinge object holds the frame, and the
        // rudder turns about its own z inside it.
        rot = Q::LookRotation(axis, Vec3(0, 0, 1));
    } else {
        if (side < 0)
            axis = -axis;
        double yaw = std::atan2(-axis.z, axis.x) / Rad;
        rot = Q::Euler(0, yaw, 0);
    }
    Object* o;
    if (fin) {
        Object* hinge = Child(parent, name + "Hinge", pivot - Vec3(parent.transform.localPosition()));
        hinge->transform.SetLocalRotation(rot);
        o = Child(*hinge, name);
    } else {
        o = Child(parent, name, pivot - Vec3(parent.transform.localPosition()), Q::ToEuler(rot));
    }
    SlotMeshes m;
    AddSurface(m, st, s.thickness * 1.15, fin ? 1 : side, fin, finCant, 12, slot, chordFrom, 1.0);
    MeshBuilder one;
    // The part's own mesh keeps only its slot: one material that can take its paint.
    auto mesh = m.Build(name, ToLocal(pivot, rot));
    Mesh single(name);
    single.vertices = mesh->vertices;
    single.indices = mesh->indices;
    single.MarkChanged();
    // Its own copy of the slot's material: the part follows the paint through its component list.
    AddRenderer(*o, std::make_shared<Mesh>(single),
                {std::make_shared<Material>(*b.slotMaterials[size_t(slot)])});
    return o;
}

// ---- Gear ----

/// One wheel set (a bogie of rows x abreast wheels) at an axle, in the model frame.
void AddWheels(SlotMeshes& m, Vec3 axle, double radius, int rows, int abreast, const Detail& det)
{
    double width = radius * 0.75;
    double pitch = radius * 2.15;
    for (int r = 0; r < rows; ++r)
        for (int a = 0; a < abreast; ++a) {
            double z = axle.z + (r - (rows - 1) / 2.0) * pitch;
            double x = axle.x + (a - (abreast - 1) / 2.0) * width * 1.25;
            AddCylinder(m, SlotDetail, kTyre, Vec3(x - width / 2, axle.y, z), Vec3(0, 0, -90), radius, width,
                        det.small ? 16 : 8);
            AddCylinder(m, SlotDetail, kHub, Vec3(x - width / 2 - 0.0005, axle.y, z), Vec3(0, 0, -90),
                        radius * 0.55, width + 0.001, 8);
        }
    if (rows > 1 || abreast > 1)
        AddBox(m, SlotDetail, kStrut, axle + Vec3(0, radius * 0.15, 0),
               Vec3(std::max(width * 0.4, (abreast - 1) * width * 1.25), radius * 0.2,
                    (rows - 1) * pitch + radius * 0.4));
}

struct Leg {
    std::string name;
    Vec3 contact; // wheel contact point
    double radius;
    int rows, abreast;
    double topY; // where the leg meets the airframe
    bool nose;   // swings fore and aft instead of sideways
    int side;    // +1 right, -1 left, 0 centre
    Wheels wheel;
    bool graphicWheel; // linked to a wheel collider
};

double LegTop(const Build& b, Vec3 contact, bool nose)
{
    const AircraftDesign& d = b.d;
    const FuselageSurface& body = b.bodies.front();
    double bottom = body.BottomAt(contact.z) + d.fuselage.radius * 0.15;
    if (d.extras.boomOffset > 0)
        bottom = b.bodies.front().BottomAt(contact.z) + d.fuselage.radius * 0.2;
    if (nose)
        return bottom;
    double wingY = WingYAt(d, contact.x);
    double top = std::abs(contact.x) > body.HalfWidthAt(contact.z) * 0.9 ? wingY : bottom;
    // Under a nacelle, the leg ends at the nacelle.
    for (auto& e : d.engines)
        if (std::abs(std::abs(e.position.x) - std::abs(contact.x)) < e.radius * 1.2 &&
            (e.kind == EngineKind::Turboprop || e.kind == EngineKind::Radial))
            top = e.position.y - e.radius * 0.5;
    if (d.wingMount == WingMount::High && std::abs(contact.x) > body.HalfWidthAt(contact.z))
        top = std::min(top, bottom + d.fuselage.radius * 0.3);
    return std::max(top, contact.y + 0.0);
}

Object* BuildLeg(Build& b, Object& gear, const Leg& leg, bool retractable, std::vector<GraphicWheels>& wheels)
{
    const AircraftDesign& d = b.d;
    Vec3 axle = leg.contact + Vec3(0, leg.radius, 0);
    double topY = std::max(leg.topY, axle.y + leg.radius * 0.8);
    Vec3 hinge(axle.x, topY, axle.z);
    Object* legObj = Child(gear, leg.name, hinge);
    // The strut, down from the hinge to the axle.
    SlotMeshes strut;
    double sr = std::max(leg.radius * 0.16, 0.004);
    AddCylinder(strut, SlotDetail, kStrut, axle + Vec3(0, leg.radius * 0.3, 0), Vec3(0), sr,
                topY - axle.y - leg.radius * 0.3 + 0.01, 8);
    // A door on the leg, painted like the body.
    if (retractable && !leg.nose && leg.side != 0)
        AddBox(strut, SlotDetail, b.d.livery.body,
               Vec3(axle.x + leg.side * (leg.radius * 0.9 + 0.004), (topY + axle.y) / 2 + leg.radius * 0.3,
                    axle.z),
               Vec3(0.003, topY - axle.y, leg.radius * 1.8));
    // Wheels that do not follow a wheel collider are part of their leg's mesh.
    if (!leg.graphicWheel)
        AddWheels(strut, axle, leg.radius, leg.rows, leg.abreast, Detail::Level(0));
    auto strutMesh = strut.Build(leg.name, ToLocal(hinge, Q::Identity()));
    Mesh single(leg.name);
    single.vertices = strutMesh->vertices;
    single.indices = strutMesh->indices;
    single.MarkChanged();
    AddRenderer(*legObj, std::make_shared<Mesh>(single), {b.detailMaterial});
    b.lod[0].push_back(legObj->GetComponent<MeshRenderer>());
    b.lod[1].push_back(legObj->GetComponent<MeshRenderer>());
    if (!leg.graphicWheel)
        return legObj;
    // The wheels, their own object so that they can follow the wheel collider.
    Object* wheelObj = Child(*legObj, leg.name + "Wheel", axle - hinge);
    SlotMeshes wm;
    AddWheels(wm, axle, leg.radius, leg.rows, leg.abreast, Detail::Level(0));
    auto wmesh = wm.Build(leg.name + "Wheel", ToLocal(axle, Q::Identity()));
    Mesh ws(leg.name + "Wheel");
    ws.vertices = wmesh->vertices;
    ws.indices = wmesh->indices;
    ws.MarkChanged();
    auto* wr = AddRenderer(*wheelObj, std::make_shared<Mesh>(ws), {b.detailMaterial});
    b.lod[0].push_back(wr);
    b.lod[1].push_back(wr);
    wheels.push_back({leg.wheel, wheelObj, legObj, nullptr, Vec3(0)});
    (void)d;
    return legObj;
}

std::shared_ptr<AnimationClip> HoldClip(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& parts,
                                        const std::vector<double>& values, double length = 0.05)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    for (size_t i = 0; i < parts.size(); ++i)
        clip->tracks.push_back(
            {parts[i].first, parts[i].second, AnimationCurve::Linear(0, values[i], length, values[i])});
    return clip;
}

std::shared_ptr<AnimationClip> MoveClip(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& parts,
                                        const std::vector<double>& from, const std::vector<double>& to,
                                        double length)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    for (size_t i = 0; i < parts.size(); ++i)
        clip->tracks.push_back(
            {parts[i].first, parts[i].second, AnimationCurve::EaseInOut(0, from[i], length, to[i])});
    return clip;
}

/// States for a part that moves between two poses on triggers: "<up>" and "<down>" hold, the
/// moves between them run `seconds`; `instantUp` and `instantDown` jump.
std::shared_ptr<AnimatorController>
TwoPoseController(const std::vector<std::pair<std::string, std::string>>& parts,
                  const std::vector<double>& down, const std::vector<double>& up, double seconds,
                  const std::string& downState, const std::string& upState, const std::string& toUp,
                  const std::string& toDown, const std::string& instantUp, const std::string& instantDown)
{
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({downState, HoldClip(downState, parts, down)});
    c->states.push_back({upState, HoldClip(upState, parts, up)});
    AnimatorState raising{upState + "Moving", MoveClip(upState + "Moving", parts, down, up, seconds)};
    raising.next = upState;
    AnimatorState lowering{downState + "Moving", MoveClip(downState + "Moving", parts, up, down, seconds)};
    lowering.next = downState;
    c->states.push_back(raising);
    c->states.push_back(lowering);
    c->transitions.push_back({downState, toUp, upState + "Moving"});
    c->transitions.push_back({downState + "Moving", toUp, upState + "Moving"});
    c->transitions.push_back({upState, toDown, downState + "Moving"});
    c->transitions.push_back({upState + "Moving", toDown, downState + "Moving"});
    if (!instantUp.empty())
        c->transitions.push_back({"", instantUp, upState});
    if (!instantDown.empty())
        c->transitions.push_back({"", instantDown, downState});
    c->defaultState = downState;
    return c;
}

void BuildGear(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    const GearLayout& g = d.gear;
    Object* gear = Child(exterior, "LandingGear");
    std::vector<Leg> legs;
    bool twinSteer = g.steerWheel.x != 0;
    legs.push_back({"SteerLegRight", g.steerWheel, g.steerWheelRadius, 1, g.steerWheelsAbreast, 0, true,
                    twinSteer ? 1 : 0, Wheels::FrontWheel, true});
    legs.push_back({"MainLegLeft", Vec3(-g.mainWheel.x, 0, g.mainWheel.z), g.mainWheelRadius, g.mainWheelRows,
                    g.mainWheelsAbreast, 0, false, -1, Wheels::BackLeft, true});
    legs.push_back({"MainLegRight", g.mainWheel, g.mainWheelRadius, g.mainWheelRows, g.mainWheelsAbreast, 0,
                    false, 1, Wheels::BackRight, true});
    if (twinSteer)
        legs.push_back({"SteerLegLeft", Vec3(-g.steerWheel.x, 0, g.steerWheel.z), g.steerWheelRadius, 1,
                        g.steerWheelsAbreast, 0, true, -1, Wheels::FrontWheel2, true});
    if (g.innerMain.x > 0)
        for (int side = -1; side <= 1; side += 2)
            legs.push_back({side < 0 ? "BodyLegLeft" : "BodyLegRight",
                            Vec3(side * g.innerMain.x, 0, g.innerMain.z), g.mainWheelRadius, 3, 2, 0, false,
                            side, Wheels::BackLeft, false});
    if (g.outrigger.x > 0)
        for (int side = -1; side <= 1; side += 2)
            legs.push_back({side < 0 ? "OutriggerLeft" : "OutriggerRight",
                            Vec3(side * g.outrigger.x, 0.0, g.outrigger.z), g.outriggerRadius, 1, 1, 0, true,
                            side, side < 0 ? Wheels::OutriggerLeft : Wheels::OutriggerRight, true});
    std::vector<std::pair<std::string, std::string>> parts;
    std::vector<double> down, up;
    for (Leg& leg : legs) {
        if (leg.name.rfind("Outrigger", 0) == 0)
            leg.topY = WingYAt(d, leg.contact.x) - 0.005;
        else
            leg.topY = LegTop(b, leg.contact, leg.nose);
        Object* o = BuildLeg(b, *gear, leg, g.retractable, b.visuals.graphicWheels);
        (void)o;
        if (!g.retractable)
            continue;
        if (leg.nose) {
            parts.push_back({leg.name, "localEulerAngles.x"});
            down.push_back(0);
            up.push_back(g.tailWheel ? kGearSwing : -kGearSwing);
        } else {
            parts.push_back({leg.name, "localEulerAngles.z"});
            down.push_back(0);
            // Main legs fold inwards, towards the centre line.
            up.push_back(leg.side > 0 ? -kGearSwing : kGearSwing);
        }
    }
    // Graphic wheels in the order of the flight body's wheels.
    std::sort(b.visuals.graphicWheels.begin(), b.visuals.graphicWheels.end(),
              [](auto& x, auto& y) { return int(x.wheelPosition) < int(y.wheelPosition); });
    auto* animator = gear->AddComponent<Animator>();
    animator->controller = TwoPoseController(parts, down, up, kGearSeconds, "Opened", "Closed", "Close",
                                             "Open", "CloseAtStart", "Opened");
    b.visuals.planeAnimators.push_back(animator);
}

// ---- Control surfaces, flaps and swing wings ----

void BuildSurfaces(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    Object* surfaces = Child(exterior, "ControlSurfaces");
    PlaneVisuals& v = b.visuals;
    PlaneComponent bodyParts{ColorType::Body, {}}, tailParts{ColorType::Paint, {}};
    auto keep = [&](Object* o, PlaneComponent& pc) {
        auto* r = o->GetComponent<MeshRenderer>();
        pc.components.push_back(r);
        b.lod[0].push_back(r);
        b.lod[1].push_back(r);
    };
    bool delta = d.tail == TailType::FinOnly || d.tail == TailType::NoTail;
    SurfacePlanform wing = d.wing;
    Object* wingHolder = surfaces;
    std::vector<Object*> pivots;
    if (d.extras.swingWing) {
        // The outer panels turn about their pivots; their surfaces ride on them.
        for (int side = -1; side <= 1; side += 2) {
            auto gloveSt = Stations(SurfacePlanform{.span = d.extras.pivotX * 2,
                                                    .rootChord = d.wing.rootChord,
                                                    .tipChord = d.wing.kinkChord,
                                                    .sweep = d.wing.innerSweep,
                                                    .root = d.wing.root},
                                    1, false);
            Vec3 pivot = gloveSt.back().leading + Vec3(0, 0, -d.wing.kinkChord * 0.35);
            pivot.x *= side;
            Object* p = Child(exterior, side < 0 ? "WingPivotLeft" : "WingPivotRight", pivot);
            pivots.push_back(p);
            SurfacePlanform outer = d.wing;
            outer.kink = 0;
            outer.rootChord = d.wing.kinkChord * 0.95;
            outer.root = Vec3(d.extras.pivotX, d.wing.root.y, pivot.z + d.wing.kinkChord * 0.35);
            SlotMeshes m;
            AddSurface(m, Stations(outer, 3, false), d.wing.thickness, side, false, 0, 14, SlotBody);
            auto mesh = m.Build(p->name(), ToLocal(pivot, Q::Identity()));
            Mesh single(p->name());
            single.vertices = mesh->vertices;
            single.indices = mesh->indices;
            single.MarkChanged();
            auto* r = AddRenderer(*p, std::make_shared<Mesh>(single),
                                  {std::make_shared<Material>(*b.slotMaterials[SlotBody])});
            bodyParts.components.push_back(r);
            for (int l = 0; l < 3; ++l)
                b.lod[l].push_back(r);
        }
        auto* anim = exterior.AddComponent<Animator>();
        double sweepDelta = d.extras.sweptSweep - d.wing.sweep;
        anim->controller = TwoPoseController(
            {{"WingPivotLeft", "localEulerAngles.y"}, {"WingPivotRight", "localEulerAngles.y"}}, {0, 0},
            {-sweepDelta, sweepDelta}, kWingSweepSeconds, "WingsSpread", "WingsSwept", "ChangeWings",
            "ChangeWings", "", "");
        v.wingAnimator = anim;
    }
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Handle<Object>>& flaps = side < 0 ? v.leftWingFlaps : v.rightWingFlaps;
        std::string s = side < 0 ? "Left" : "Right";
        if (d.extras.swingWing) {
            Object* pivot = pivots[side < 0 ? 0 : 1];
            SurfacePlanform outer = d.wing;
            outer.kink = 0;
            outer.rootChord = d.wing.kinkChord * 0.95;
            Vec3 pv = pivot->transform.localPosition();
            outer.root = Vec3(d.extras.pivotX, d.wing.root.y, pv.z + d.wing.kinkChord * 0.35);
            Object* a =
                ControlSurface(b, *pivot, "Aileron" + s, outer, side, false, 0.55, 0.95, 0.72, SlotBody);
            keep(a, bodyParts);
            flaps.push_back(a);
        } else if (delta) {
            // Elevons along the trailing edge, inner and outer.
            auto* a = ControlSurface(b, *wingHolder, "ElevonOuter" + s, wing, side, false, 0.5, 0.9, 0.82,
                                     SlotBody);
            auto* i = ControlSurface(b, *wingHolder, "ElevonInner" + s, wing, side, false, 0.12, 0.48, 0.86,
                                     SlotBody);
            keep(a, bodyParts);
            keep(i, bodyParts);
            flaps.push_back(a);
            flaps.push_back(i);
        } else {
            auto* a =
                ControlSurface(b, *wingHolder, "Aileron" + s, wing, side, false, 0.68, 0.94, 0.76, SlotBody);
            keep(a, bodyParts);
            flaps.push_back(a);
        }
        if (b.tailplane.span > 0 && !delta) {
            bool allMoving = d.fuselage.radius < 0.09; // fighters: the whole tailplane turns
            for (double off : BodyOffsets(d)) {
                std::string name = "Elevator" + s + (off < 0 ? "2" : "");
                auto* e =
                    ControlSurface(b, *surfaces, name, b.tailplane, side, false, allMoving ? 0.02 : 0.05,
                                   0.96, allMoving ? 0.0 : 0.66, SlotBody, 0, Vec3(off * side, 0, 0));
                keep(e, bodyParts);
                flaps.push_back(e);
            }
        }
        if (d.canard.span > 0) {
            auto* c =
                ControlSurface(b, *surfaces, "Canard" + s, d.canard, side, false, 0.05, 0.95, 0.0, SlotBody);
            keep(c, bodyParts);
            flaps.push_back(c);
        }
    }
    // Rudders.
    auto rudder = [&](const SurfacePlanform& fin, int side, double cant, const std::string& name,
                      Vec3 offset) {
        SurfacePlanform f = fin;
        f.root.x = fin.root.x * side;
        Object* r =
            ControlSurface(b, *surfaces, name, f, 1, true, 0.06, 0.94, 0.68, SlotTail, cant * side, offset);
        keep(r, tailParts);
        v.tailFlaps.push_back(r);
    };
    for (double off : BodyOffsets(d)) {
        Vec3 o(off, 0, 0);
        switch (d.tail) {
        case TailType::Conventional:
        case TailType::TTail:
        case TailType::Cruciform:
        case TailType::FinOnly: rudder(b.fin, 1, 0, off < 0 ? "Rudder2" : "Rudder", o); break;
        case TailType::TwinFins:
        case TailType::EndplateFins:
        case TailType::QuadFins:
            rudder(b.fin, -1, d.tail == TailType::TwinFins ? b.fin.dihedral : 0, "RudderLeft", o);
            rudder(b.fin, 1, d.tail == TailType::TwinFins ? b.fin.dihedral : 0, "RudderRight", o);
            break;
        case TailType::NoTail: break;
        }
    }
    // Landing flaps on the inner trailing edge, lowered by their animator.
    if (!delta && !d.extras.swingWing) {
        Object* flapHolder = Child(exterior, "Flaps");
        std::vector<std::pair<std::string, std::string>> parts;
        for (int side = -1; side <= 1; side += 2) {
            std::string name = side < 0 ? "FlapLeft" : "FlapRight";
            double t0 = d.wingMount == WingMount::Low ? 0.08 : 0.1;
            Object* f = ControlSurface(b, *flapHolder, name, wing, side, false, t0, 0.66, 0.74, SlotBody);
            keep(f, bodyParts);
            parts.push_back({name, "localEulerAngles.x"});
        }
        auto* anim = flapHolder->AddComponent<Animator>();
        // The flaps' hinge yaw stays; only the droop moves.
        anim->controller = TwoPoseController(parts, {0, 0}, {kFlapDown, kFlapDown}, kFlapSeconds,
                                             "FlapsClosed", "FlapsOpen", "OpenFlaps", "CloseFlaps", "", "");
        v.flapsAnimators.push_back(anim);
    }
    v.planeComponents.push_back(bodyParts);
    v.planeComponents.push_back(tailParts);
    v.planeComponents.push_back({ColorType::Model, {}});
    v.planeComponents.push_back({ColorType::Diff1, {}});
}

// ---- Propellers ----

void BuildPropellers(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    auto blur = Material::Create("Particles/Alpha", "PropellerBlur");
    blur->SetTexture("_MainTex", BuiltinTextures::White());
    blur->SetColor("_TintColor", Color(1, 1, 1, 1));
    int index = 0;
    for (const EngineMount& e : d.engines) {
        if (e.propRadius <= 0)
            continue;
        for (int side = 1; side >= (e.mirrored ? -1 : 1); side -= 2) {
            bool pusher = e.kind == EngineKind::Pusher;
            Vec3 hub(e.position.x * side, e.position.y,
                     pusher ? e.position.z - e.length - 0.01 : e.position.z + 0.01);
            // Blades turn about the propeller's local up, which points along the flight path.
            Object* prop = Child(exterior, "Propeller" + std::to_string(index), hub, Vec3(90, 0, 0));
            auto* r = AddRenderer(*prop, PropellerBlades(e.propRadius, e.blades, pusher), {b.detailMaterial});
            b.lod[0].push_back(r);
            b.lod[1].push_back(r);
            Object* disc = Child(exterior, "PropellerBlur" + std::to_string(index), hub + Vec3(0, 0, 0.003));
            auto* dr = AddRenderer(*disc, PropellerDisc(e.propRadius), {blur});
            b.lod[0].push_back(dr);
            b.lod[1].push_back(dr);
            b.visuals.enginePropellars.push_back(prop);
            b.visuals.enginePropellarsEffect.push_back(disc);
            ++index;
        }
    }
}

// ---- Lights ----

struct Lamp {
    Vec3 position;
    Color color;
};

/// The lamps that switch together, as one object drawn at once: each lamp a glowing ball in
/// its own colour.
Object* LightsAt(Build& b, Object& parent, const std::string& name, const std::vector<Lamp>& lamps,
                 double radius)
{
    Object* o = Child(parent, name);
    MeshBuilder mb;
    for (const Lamp& lamp : lamps) {
        mb.SetColor(lamp.color);
        mb.Sphere(float(radius), 8, 6, F(lamp.position));
    }
    auto m = Material::Create("Glow", name);
    AddRenderer(*o, mb.Build(MeshNormals::AsBuilt, name), {m});
    b.lod[0].push_back(o->GetComponent<MeshRenderer>());
    b.lod[1].push_back(o->GetComponent<MeshRenderer>());
    b.lod[2].push_back(o->GetComponent<MeshRenderer>());
    return o;
}

void BuildLights(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    Object* lights = Child(exterior, "Lights");
    PlaneVisuals& v = b.visuals;
    double r = std::clamp(b.size * 0.004, 0.006, 0.025);
    auto tipSt = Stations(d.wing, 4, false);
    Vec3 tip = tipSt.back().leading + Vec3(0, 0.004, -tipSt.back().chord * 0.3);
    if (d.extras.swingWing) {
        // On the fixed glove's edge, where its leading edge passes the pivot.
        const double x = d.extras.pivotX * 0.95;
        tip = Vec3(x, WingYAt(d, x) + 0.01, WingLeadingZAt(d, x) - WingChordAt(d, x) * 0.3);
    }
    const Color red(1, 0.12f, 0.1f), green(0.15f, 1, 0.3f), white(1, 1, 0.95f);
    double tailZ = d.fuselage.noseZ - d.fuselage.length;
    v.mainLights.push_back(
        LightsAt(b, *lights, "NavLights",
                 {{Vec3(-tip.x, tip.y, tip.z), red},
                  {tip, green},
                  {Vec3(0, d.fuselage.centreY + d.fuselage.tailRise, tailZ - 0.005), white}},
                 r));
    v.strobeLights.push_back(LightsAt(
        b, *lights, "Strobes",
        {{Vec3(-tip.x, tip.y, tip.z - 0.03), white}, {Vec3(tip.x, tip.y, tip.z - 0.03), white}}, r * 0.8));
    const FuselageSurface& body = b.bodies.front();
    double beaconZ = d.wing.root.z - d.wing.rootChord * 0.3;
    v.beaconLights.push_back(LightsAt(b, *lights, "Beacons",
                                      {{Vec3(body.Point(body.AtZ(beaconZ), 0, 0.004)), red},
                                       {Vec3(body.Point(body.AtZ(beaconZ), 180, 0.004)), red}},
                                      r));
    // Landing lights in the wing roots.
    Vec3 land(std::max(body.HalfWidthAt(d.wing.root.z) * 1.3, 0.03), d.wing.root.y - 0.005,
              WingLeadingZAt(d, 0.05) - 0.01);
    const Color lamp(1, 0.97f, 0.85f);
    v.landingLights.push_back(LightsAt(b, *lights, "LandingLights",
                                       {{Vec3(-land.x, land.y, land.z), lamp}, {land, lamp}}, r * 1.3));
}

// ---- Lettering ----

// Lettering is sized by its capitals; the text draws a line, which is about this much taller.
constexpr double kLineOverCapital = 1.45;

Object* Lettering(Build& b, Object& parent, const std::string& name, Vec3 p, Vec3 right, Vec3 up,
                  double height, double maxWidth, const char* text)
{
    Object* o = Child(parent, name, p);
    o->transform.SetLocalRotation(Q::LookRotation(glm::cross(right, up), up));
    auto* t = o->AddComponent<TextMesh>();
    t->characterSize = float(height) * kLineOverCapital;
    t->maxWidth = float(maxWidth);
    t->SetText(text);
    t->SetColor(Color(0, 0, 0, 1));
    b.lod[0].push_back(o->GetComponent<MeshRenderer>());
    b.lod[1].push_back(o->GetComponent<MeshRenderer>());
    return o;
}

void BuildTexts(Build& b, Object& exterior)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* texts = Child(exterior, "Texts");
    const Livery& l = d.livery;
    // Wing: upper surface of each wing, half way out, reading from left to right seen from above.
    auto st = Stations(d.wing, 8, false);
    PlanformStation mid = st[st.size() / 2];
    double along = std::min(d.span * 0.18, 1.2);
    for (int side = -1; side <= 1; side += 2) {
        Vec3 p = mid.leading + Vec3(0, 0, -mid.chord * 0.45);
        if (d.extras.swingWing) {
            // On the fixed glove, half way back at three quarters of the way out to the pivot.
            const double x = d.extras.pivotX * 0.75;
            p = Vec3(x, d.wing.root.y, WingLeadingZAt(d, x) - WingChordAt(d, x) * 0.5);
        }
        p.x *= side;
        p.y = WingYAt(d, p.x) + FoilThicknessTop(d, p.x);
        double h = std::min(mid.chord * 0.42, d.span * 0.05);
        if (d.extras.swingWing)
            h = d.wing.kinkChord * 0.25, along = d.extras.pivotX * 0.5;
        double dih = d.wing.dihedral * Rad * side;
        Vec3 right(std::cos(dih), std::sin(dih), 0);
        Object* o = Lettering(b, *texts, side < 0 ? "LeftWingText" : "RightWingText", p, right, Vec3(0, 0, 1),
                              h, along, l.wingText);
        (side < 0 ? v.leftWingText : v.rightWingText) = o->GetComponent<TextMesh>();
    }
    const FuselageSurface& body = b.bodies.front();
    const FuselageShape& f = d.fuselage;
    bool small = d.fuselage.radius < 0.09;
    // Body: along both sides over the windows (fighters: under the cockpit).
    if (!small || d.plane == PlaneName::EurofighterTyphoon || d.plane == PlaneName::MIG29) {
        double z = small ? d.cockpitEye.z - 0.25 : f.noseZ - f.length * 0.38;
        double s = body.AtZ(z);
        double up = small ? -0.1 : 0.62;
        double angle = std::acos(up) / Rad;
        double h = small ? f.radius * 0.55 : std::clamp(f.radius * 0.22, 0.02, 0.09);
        double width = f.length * (small ? 0.12 : 0.42);
        for (int side = -1; side <= 1; side += 2) {
            Vec3 p = body.Point(s, angle * side, 0.004);
            Vec3 right = side < 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            Object* o = Lettering(b, *texts, side < 0 ? "BodyLeftText" : "BodyRightText", p, right,
                                  Vec3(0, 1, 0), h, width, l.bodyText);
            (side < 0 ? v.bodyLeftText : v.bodyRightText) = o->GetComponent<TextMesh>();
        }
    }
    // Tail: both sides of the fin (the centre one, or the outer fins).
    if (d.tail != TailType::NoTail &&
        !(small && d.tail == TailType::TwinFins && d.plane != PlaneName::MIG29)) {
        auto fs = Stations(b.fin, 4, true);
        const PlanformStation& m = fs[fs.size() / 2];
        double h = std::min(m.chord * 0.22, b.fin.span * 0.2);
        for (int side = -1; side <= 1; side += 2) {
            double finX = d.tail == TailType::Conventional || d.tail == TailType::TTail ||
                                  d.tail == TailType::Cruciform || d.tail == TailType::FinOnly
                              ? 0
                              : b.fin.root.x * side;
            if (d.extras.boomOffset > 0)
                finX = d.extras.boomOffset * side;
            double half = 0.5 * m.chord * b.fin.thickness * 0.9 + 0.003;
            Vec3 p(finX + half * side, m.leading.y, m.leading.z - m.chord * 0.45);
            Vec3 right = side < 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1);
            Object* o = Lettering(b, *texts, side < 0 ? "TailLeftText" : "TailRightText", p, right,
                                  Vec3(0, 1, 0), h, m.chord * 0.8, l.tailText);
            (side < 0 ? v.tailLeftText : v.tailRightText) = o->GetComponent<TextMesh>();
        }
    }
    // The race name tag, over the aircraft, hidden until a race names it.
    Object* tag = Lettering(b, b.root, "MultiplayerName", Vec3(0, d.height + 0.3, 0), Vec3(1, 0, 0),
                            Vec3(0, 1, 0), std::clamp(b.size * 0.06, 0.08, 0.3), 0, "");
    tag->SetActive(false);
    v.multiplayerName = tag->GetComponent<TextMesh>();
}

// ---- Shadow ----

/// The planform seen from above, flattened onto the ground just over it.
std::shared_ptr<Mesh> ShadowMesh(Build& b)
{
    const AircraftDesign& d = b.d;
    MeshBuilder mb;
    mb.SetColor(Color(0, 0, 0, 1));
    auto quad = [&](Vec3 a, Vec3 c, Vec3 e, Vec3 g) {
        Mesh m;
        for (Vec3 p : {a, c, e, g}) {
            MeshVertex v;
            v.position = Vec3f(float(p.x), 0.004f, float(p.z));
            v.normal = Vec3f(0, 1, 0);
            v.SetColor(Color(0, 0, 0, 1));
            m.vertices.push_back(v);
        }
        m.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        mb.Merge(m);
    };
    for (const FuselageSurface& body : b.bodies)
        for (int i = 0; i < 16; ++i) {
            double s0 = i / 16.0, s1 = (i + 1) / 16.0;
            Vec3 l0 = body.Point(s0, -90), r0 = body.Point(s0, 90), l1 = body.Point(s1, -90),
                 r1 = body.Point(s1, 90);
            quad(l0, r0, r1, l1);
        }
    auto surface = [&](const SurfacePlanform& s, double xOff) {
        auto st = Stations(s, 4, false);
        for (int side = -1; side <= 1; side += 2)
            for (size_t i = 0; i + 1 < st.size(); ++i) {
                Vec3 a = st[i].leading, c = st[i + 1].leading;
                Vec3 ta = a + Vec3(0, 0, -st[i].chord), tc = c + Vec3(0, 0, -st[i + 1].chord);
                a.x = a.x * side + xOff, c.x = c.x * side + xOff, ta.x = ta.x * side + xOff,
                tc.x = tc.x * side + xOff;
                quad(a, c, tc, ta);
            }
    };
    surface(d.wing, 0);
    if (b.tailplane.span > 0 && d.tail != TailType::FinOnly && d.tail != TailType::NoTail)
        for (double off : BodyOffsets(d))
            surface(b.tailplane, off);
    return mb.Build(MeshNormals::AsBuilt, "Shadow");
}

// ---- Effects ----

ParticleSystem* Effect(Object& parent, const std::string& name, Vec3 p, Vec3 euler, const Color& color,
                       float size, float lifetime, float speed, float rate, bool additive = false)
{
    Object* o = Child(parent, name, p, euler);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.startColor = color;
    ps->main.startSizeMin = size * 0.7f;
    ps->main.startSizeMax = size;
    ps->main.startLifetimeMin = lifetime * 0.7f;
    ps->main.startLifetimeMax = lifetime;
    ps->main.startSpeedMin = speed * 0.8f;
    ps->main.startSpeedMax = speed;
    ps->main.maxParticles = 200;
    ps->main.simulationSpace = ParticleSpace::World;
    ps->emission.rateOverTime = rate;
    ps->shape.shape = ParticleShape::Cone;
    ps->shape.radius = size * 0.3f;
    ps->shape.angle = 8;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.6f;
    ps->sizeOverLifetime.end = 2.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between(color, color.WithAlpha(0));
    ps->material = Material::Create(additive ? "Particles/Additive" : "Particles/Alpha", name);
    o->SetActive(false);
    return ps;
}

void BuildEffects(Build& b)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* fx = Child(b.root, "Effects");
    float s = float(std::clamp(b.size * 0.03, 0.05, 0.25));
    // Tyre smoke at each linked wheel, in the order of the flight body's wheels.
    for (auto& w : v.graphicWheels) {
        Vec3 p = w.wheelGraphics->transform.position();
        auto* ps = Effect(*fx, "TireSmoke" + ToString(w.wheelPosition), Vec3(p.x, 0.02, p.z), Vec3(0, 180, 0),
                          Color(0.85f, 0.85f, 0.85f, 0.8f), s, 1.4f, 0.4f, 60);
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        v.tireSmoke.push_back(ps);
    }
    // Engine fire and contrails behind each engine; the fire sides by the engine's side.
    for (const EngineMount& e : d.engines)
        for (int side = 1; side >= (e.mirrored ? -1 : 1); side -= 2) {
            double x = e.position.x * side;
            Vec3 back(x, e.position.y, e.position.z - e.length - 0.02);
            if (e.kind == EngineKind::Inline || e.kind == EngineKind::Radial ||
                e.kind == EngineKind::Turboprop)
                back = Vec3(x, e.position.y, e.position.z - std::max(e.length * 0.5, 0.1));
            auto* fire = Effect(*fx, "EngineFire", back, Vec3(0, 180, 0), Color(1, 0.55f, 0.15f, 0.9f),
                                s * 1.2f, 0.6f, 1.2f, 50, true);
            (x < 0 ? v.leftEngineFire : v.rightEngineFire).push_back(fire);
            if (e.propRadius == 0) {
                auto* trail = Effect(*fx, "JetTrail", back, Vec3(0, 180, 0), Color(1, 1, 1, 0.8f), s * 0.8f,
                                     6, 0.5f, 40);
                trail->forceOverLifetime.enabled = true;
                trail->material->SetColor("_TintColor", Color(1, 1, 1, 0));
                trail->object().SetActive(true);
                v.jetTrail.push_back({trail, nullptr, nullptr});
            }
        }
    // Wing vapour along the wing tips.
    auto st = Stations(d.wing, 4, false);
    Vec3 tip = st.back().leading + Vec3(0, 0, -st.back().chord * 0.5);
    for (int side = -1; side <= 1; side += 2) {
        auto* ps =
            Effect(*fx, side < 0 ? "WingVapourLeft" : "WingVapourRight", Vec3(tip.x * side, tip.y, tip.z),
                   Vec3(0, 180, 0), Color(1, 1, 1, 0.5f), s * 0.7f, 0.5f, 0.1f, 40);
        ps->velocityOverLifetime.enabled = true;
        ps->velocityOverLifetime.zMultiplier = 0.4f;
        (side < 0 ? v.leftWingEffect : v.rightWingEffect) = ps;
    }
}

// ---- Cockpit ----

/// The panel leans away at the top by this much, degrees (about the lateral axis).
constexpr double kPanelTilt = -12;
/// Sills below the pilot's eye: an airliner's side windows, a canopy's rails; and the canopy's
/// frame over the eye.
constexpr double kWindowSill = 0.04;
constexpr double kCanopySill = 0.055;
constexpr double kCanopyHeadroom = 0.035;
/// An airliner's roof over the eye, and where its windscreen meets it and the glare shield.
constexpr double kRoofOverEye = 0.055;
constexpr double kWindscreenTopZ = 0.06;
constexpr double kWindscreenFootZ = 0.085;
/// From a pilot's eye to the cockpit's side wall, at least.
constexpr double kShoulderRoom = 0.03;
/// The panel's middle below the eye.
constexpr double kPanelDrop = 0.035;
constexpr double kCanopyPanelDrop = 0.055;
/// The nose seen from a canopy begins this far ahead of the eye.
constexpr double kNoseAheadFrom = 0.1;
constexpr double kEyeOverNose = 0.01;
/// The nose's section towards the pilot lies in the shade of the cockpit.
constexpr float kNoseSectionShade = 0.8f;

const Color kSky = Color::Hex(0x3b78c4);
const Color kEarth = Color::Hex(0x8a5a2e);
const Color kSymbol = Color::Hex(0xf2f2f2);
const Color kRoute = Color::Hex(0xd23ad2);
const Color kGauge = Color::Hex(0x38d070);
const Color kDialFace = Color::Hex(0x111316);
const Color kBezel = Color::Hex(0x8c9197);

enum class Screen { Attitude, Map, Engines };

/// The pilots' screens, from left to right: attitude and map for each pilot, with the engines in
/// the middle; a single seat has the map either side of the attitude.
Screen ScreenKind(int k, int count, bool singleSeat)
{
    if (singleSeat)
        return k == count / 2 ? Screen::Attitude : Screen::Map;
    const int fromEdge = std::min(k, count - 1 - k);
    return fromEdge == 0 ? Screen::Attitude : fromEdge == 1 ? Screen::Map : Screen::Engines;
}

/// Points of the panel's own frame (x right, y up the panel, -z towards the pilot) in the model.
using PanelPoint = std::function<Vec3(double x, double y, double z)>;

/// A glass screen with what it shows: the artificial horizon, the route on the map, the engines'
/// bars.
void AddScreen(SlotMeshes& m, const PanelPoint& at, double x, double face, double width, Screen kind)
{
    const double height = 0.028;
    const Vec3 tilt(kPanelTilt, 0, 0);
    AddBox(m, SlotDetail, kScreen, at(x, 0.004, face - 0.001), Vec3(width, height, 0.002), tilt);
    const double front = face - 0.0025;
    const double w = width * 0.86, h = height * 0.86;
    switch (kind) {
    case Screen::Attitude:
        AddBox(m, SlotDetail, kSky, at(x, 0.004 + h / 4, front), Vec3(w, h / 2, 0.0005), tilt);
        AddBox(m, SlotDetail, kEarth, at(x, 0.004 - h / 4, front), Vec3(w, h / 2, 0.0005), tilt);
        AddBox(m, SlotDetail, kSymbol, at(x, 0.004, front - 0.0004), Vec3(w, 0.0006, 0.0005), tilt);
        AddBox(m, SlotDetail, kBladeTip, at(x, 0.004, front - 0.0008), Vec3(w * 0.3, 0.0012, 0.0005), tilt);
        break;
    case Screen::Map:
        AddBox(m, SlotDetail, kRoute, at(x + w * 0.08, 0.004 + h * 0.1, front), Vec3(0.0008, h * 0.7, 0.0005),
               Vec3(kPanelTilt, 0, 14));
        AddBox(m, SlotDetail, kSymbol, at(x, 0.004 - h * 0.32, front), Vec3(w * 0.7, 0.0005, 0.0005), tilt);
        AddBox(m, SlotDetail, kSymbol, at(x, 0.004 - h * 0.38, front), Vec3(w * 0.08, 0.003, 0.0005), tilt);
        break;
    case Screen::Engines:
        for (int bar = 0; bar < 4; ++bar) {
            const double level = 0.45 + 0.1 * (bar % 2);
            AddBox(m, SlotDetail, kGauge, at(x + (bar - 1.5) * w / 5, 0.004 - h / 2 + h * level / 2, front),
                   Vec3(w / 9, h * level, 0.0005), tilt);
        }
        break;
    }
}

/// A group of round dials where a screen would be: two rows of two, faces with bezels and needles.
void AddDials(SlotMeshes& m, const PanelPoint& at, double x, double face, double width, int group)
{
    const double r = std::min(width * 0.22, 0.0105);
    // The dial's face looks along the panel's -z: a thin puck turned onto that axis.
    const Vec3 onAxis(kPanelTilt - 90, 0, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const double dx = x + (col - 0.5) * width * 0.5, dy = 0.004 + (0.5 - row) * 0.023;
            AddCylinder(m, SlotDetail, kBezel, at(dx, dy, face - 0.0015), onAxis, r * 1.18, 0.0012, 14);
            AddCylinder(m, SlotDetail, kDialFace, at(dx, dy, face - 0.0028), onAxis, r, 0.0012, 14);
            // The needles stand at different readings, the way a live panel looks.
            const double needle = 35.0 + 70.0 * ((group * 4 + row * 2 + col) % 5);
            const Quat turn = Q::Euler(0, 0, needle);
            const Vec3 mid = turn * Vec3(0, r * 0.4, 0);
            AddBox(m, SlotDetail, kSymbol, at(dx + mid.x, dy + mid.y, face - 0.0042),
                   Vec3(0.0008, r * 0.8, 0.0004), Vec3(kPanelTilt, 0, needle));
        }
}

/// An airliner's windscreen and side windows: posts from the glare shield and the sills up to
/// the roof.
void AddWindowFrames(SlotMeshes& m, const Vec3& eye, double cx, double halfW, double sill, const Color& frame)
{
    const double roof = eye.y + kRoofOverEye;
    const double shield = eye.y - 0.005;
    AddBox(m, SlotDetail, frame, Vec3(cx, roof, eye.z - 0.02), Vec3(halfW * 2, 0.006, 0.16));
    // Windscreen posts, leaning back from the glare shield to the roof.
    const double lean = std::atan2(kWindscreenFootZ - kWindscreenTopZ, roof - shield) * Mathf::Rad2Deg;
    const Vec3 postMid(cx, (roof + shield) / 2, eye.z + (kWindscreenTopZ + kWindscreenFootZ) / 2);
    for (double share : {-1.0, -0.45, 0.0, 0.45, 1.0})
        AddBox(m, SlotDetail, frame, postMid + Vec3(share * halfW * 0.97, 0, 0),
               Vec3(share == 0 ? 0.008 : 0.005, (roof - shield) * 1.05, 0.006), Vec3(-lean, 0, 0));
    // Side windows: posts behind the pilots' shoulders, and the frames along the sills.
    for (int side = -1; side <= 1; side += 2) {
        for (double z : {-0.035, -0.1})
            AddBox(m, SlotDetail, frame, Vec3(cx + side * halfW, (sill + roof) / 2, eye.z + z),
                   Vec3(0.005, roof - sill, 0.008));
        AddBox(m, SlotDetail, frame, Vec3(cx + side * halfW, sill, eye.z - 0.02), Vec3(0.008, 0.005, 0.2));
    }
}

/// A canopy's frames: the windscreen's bow ahead and a hoop behind the seat, arched over the
/// rails, with a head-up display's glass frame over the panel of a jet.
void AddCanopyFrames(SlotMeshes& m, const Vec3& railCentre, double halfW, double rise, const Color& frame,
                     bool headUp)
{
    constexpr int kSegments = 7;
    for (double z : {0.09, -0.07}) {
        // Each hoop rises from the rails; the windscreen's bow stands lower, over the panel.
        const double up = z > 0 ? rise * 0.8 : rise;
        for (int i = 0; i < kSegments; ++i) {
            auto point = [&](int k) {
                const double a = Mathf::Pi * k / kSegments;
                return railCentre + Vec3(-std::cos(a) * halfW, std::sin(a) * up, z);
            };
            const Vec3 p0 = point(i), p1 = point(i + 1), mid = (p0 + p1) * 0.5, along = p1 - p0;
            const double roll = std::atan2(along.y, along.x) * Mathf::Rad2Deg;
            AddBox(m, SlotDetail, frame, mid, Vec3(glm::length(along) * 1.08, 0.005, 0.006),
                   Vec3(0, 0, roll));
        }
    }
    if (headUp) {
        const Vec3 glass = railCentre + Vec3(0, rise * 0.45, 0.075);
        for (int side = -1; side <= 1; side += 2)
            AddBox(m, SlotDetail, frame, glass + Vec3(side * 0.011, 0, 0), Vec3(0.0015, 0.018, 0.0015));
        AddBox(m, SlotDetail, frame, glass + Vec3(0, 0.009, 0), Vec3(0.023, 0.0015, 0.0015));
        AddBox(m, SlotDetail, kGauge, glass, Vec3(0.012, 0.0006, 0.0004));
        AddBox(m, SlotDetail, kGauge, glass + Vec3(0, -0.002, 0), Vec3(0.0006, 0.003, 0.0004));
    }
}

/// The top of the body ahead of the cockpit, in its colour, as the pilot of a canopy sees it.
void AddNoseAhead(SlotMeshes& m, const Build& b, const Vec3& eye, double fromZ)
{
    const FuselageSurface& body = b.bodies.front();
    const double noseZ = b.d.fuselage.noseZ;
    if (fromZ >= noseZ)
        return;
    // The row's eye sits on the body's top line, where the real pilot's sits in a canopy above
    // it; the nose is drawn that much lower, so that its top faces the eye.
    const Vec3 drop(0, std::min(0.0, eye.y - kEyeOverNose - body.TopAt(fromZ)), 0);
    constexpr int kRows = 10, kColumns = 12;
    constexpr double kAround = 100; // degrees either side of the top
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (int i = 0; i <= kRows; ++i) {
        const double z = fromZ + (noseZ - fromZ) * i / kRows;
        const double s = body.AtZ(z);
        std::vector<Vec3f> row;
        for (int j = 0; j <= kColumns; ++j)
            row.push_back(F(body.Point(s, -kAround + 2 * kAround * j / kColumns) + drop));
        rows.push_back(row);
        Vec3 centre;
        double hw, hh;
        body.Section(s, centre, hw, hh);
        insides.push_back(F(centre + drop));
    }
    m.Grid(
        rows, false, insides, [](int, int) { return SlotDetail; }, b.d.livery.body);
    // Seen from inside its width the nose shows its section: closed towards the eye, the top of
    // the cowling over the glare shield.
    const Vec3f hub = insides.front();
    m.Grid(
        {std::vector<Vec3f>(rows.front().size(), hub), rows.front()}, false,
        {hub + Vec3f(0, 0, 1), hub + Vec3f(0, 0, 1)}, [](int, int) { return SlotDetail; },
        b.d.livery.body * kNoseSectionShade);
}

void BuildInterior(Build& b, Object& model)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* interior = Child(model, "Interior", -model.transform.localPosition());
    const Vec3& eye = d.cockpitEye;
    // A single seat on the centre line, a slim body or a bomber flown like a fighter: a stick
    // under a canopy. Otherwise two seats side by side with yokes, on the centre line of the body
    // that holds them (the boom of a twin-boom type).
    bool stick = d.fuselage.radius < 0.09 || eye.x == 0 || d.plane == PlaneName::SupermarineSpitfire ||
                 d.plane == PlaneName::B2Bomber;
    double halfW = std::clamp(b.bodies.front().HalfWidthAt(eye.z) * 0.9, 0.04, 0.17);
    const double bodyX = d.extras.boomOffset > 0 ? std::copysign(d.extras.boomOffset, eye.x) : 0;
    double cx = stick ? eye.x : bodyX;
    // Room beside each pilot's shoulder where the nose narrows at the seats.
    halfW = std::max(halfW, std::abs(eye.x - cx) + kShoulderRoom);
    SlotMeshes m;
    const Color wall = Color::Hex(0x596068);
    const Color frame = Color::Hex(0x3a4047);
    // The panel faces the pilot, leaning away at the top; its faces are laid out in its own frame
    // (x right, y up along the panel, -z towards the pilot).
    // Under a canopy it sits lower, so that the pilot sees over the nose.
    Vec3 panel(cx, eye.y - (stick ? kCanopyPanelDrop : kPanelDrop), eye.z + 0.075);
    const Vec3 tilt(kPanelTilt, 0, 0);
    const Quat panelTurn = Q::Euler(kPanelTilt, 0, 0);
    auto onPanel = [&](double x, double y, double z) { return panel + panelTurn * Vec3(x, y, z); };
    const double panelFace = -0.0065;
    AddBox(m, SlotDetail, kPanel, panel, Vec3(halfW * 2, 0.05, 0.012), tilt);
    AddBox(m, SlotDetail, Color::Hex(0x24282c), panel + Vec3(0, 0.03, 0.006), Vec3(halfW * 2, 0.006, 0.03));
    const int faces = stick ? 3 : 6;
    const double pitch = halfW * 1.7 / faces;
    for (int k = 0; k < faces; ++k) {
        const double x = (k - (faces - 1) / 2.0) * pitch;
        if (d.extras.roundDials)
            AddDials(m, onPanel, x, panelFace, pitch, k);
        else
            AddScreen(m, onPanel, x, panelFace, halfW * 1.4 / faces, ScreenKind(k, faces, stick));
    }
    AddBox(m, SlotDetail, kPanel, Vec3(cx, eye.y - 0.085, eye.z + 0.03), Vec3(0.03, 0.05, 0.09));
    AddBox(m, SlotDetail, wall, Vec3(cx, eye.y - 0.12, eye.z), Vec3(halfW * 2, 0.004, 0.2));
    // Walls up to the sills, and above them the frames of the windows: the world shows through.
    const double sill = eye.y - (stick ? kCanopySill : kWindowSill);
    const double floor = eye.y - 0.12;
    for (int side = -1; side <= 1; side += 2)
        AddBox(m, SlotDetail, wall, Vec3(cx + side * halfW, (floor + sill) / 2, eye.z),
               Vec3(0.004, sill - floor, 0.2));
    if (stick)
        AddCanopyFrames(m, Vec3(cx, sill, eye.z), halfW, eye.y + kCanopyHeadroom - sill, frame,
                        !d.HasPropellers());
    else
        AddWindowFrames(m, eye, cx, halfW, sill, frame);
    AddBox(m, SlotDetail, kSeat, Vec3(eye.x, eye.y - 0.075, eye.z - 0.035), Vec3(0.05, 0.012, 0.05));
    AddBox(m, SlotDetail, kSeat, Vec3(eye.x, eye.y - 0.03, eye.z - 0.06), Vec3(0.05, 0.08, 0.01));
    if (!stick)
        AddBox(m, SlotDetail, kSeat, Vec3(2 * cx - eye.x, eye.y - 0.075, eye.z - 0.035),
               Vec3(0.05, 0.012, 0.05));
    // From a canopy the pilot looks along the top of the nose.
    if (stick)
        AddNoseAhead(m, b, eye, eye.z + kNoseAheadFrom);

    auto shell = m.Build("Cockpit");
    Mesh single("Cockpit");
    single.vertices = shell->vertices;
    single.indices = shell->indices;
    single.MarkChanged();
    AddRenderer(*interior, std::make_shared<Mesh>(single), {b.detailMaterial});
    // The pilot's control: a yoke on a column, or a stick between the knees.
    auto part = [&](Object& parent, const std::string& name, const std::function<void(SlotMeshes&)>& shape) {
        SlotMeshes pm;
        shape(pm);
        auto mesh = pm.Build(name);
        Mesh one(name);
        one.vertices = mesh->vertices;
        one.indices = mesh->indices;
        one.MarkChanged();
        AddRenderer(parent, std::make_shared<Mesh>(one), {b.detailMaterial});
    };
    if (stick) {
        v.controlType = ControlType::Fighter;
        Object* s = Child(*interior, "Stick", Vec3(eye.x, eye.y - 0.1, eye.z + 0.035));
        part(*s, "Stick", [](SlotMeshes& pm) {
            AddCylinder(pm, SlotDetail, Color::Hex(0x202020), Vec3(0), Vec3(0), 0.003, 0.05, 6);
            AddBox(pm, SlotDetail, Color::Hex(0x151515), Vec3(0, 0.055, 0), Vec3(0.008, 0.014, 0.008));
        });
        v.steers.push_back(s);
    } else {
        v.controlType = ControlType::Yoke;
        for (int side = -1; side <= 1; side += 2) {
            Vec3 seat(cx + std::abs(eye.x - cx) * side, eye.y - 0.03, eye.z + 0.045);
            // The mount's x axis points forward, so that the yoke slides along it and turns about it.
            Object* mount =
                Child(*interior, side < 0 ? "YokeMountLeft" : "YokeMountRight", seat, Vec3(0, -90, 0));
            Object* y = Child(*mount, side < 0 ? "YokeLeft" : "YokeRight", Vec3(0, 0, 0));
            part(*y, "Yoke", [](SlotMeshes& pm) {
                // In the mount's frame: x forward, z to the left.
                AddBox(pm, SlotDetail, Color::Hex(0x1c1c1c), Vec3(0.008, 0, 0), Vec3(0.016, 0.004, 0.004));
                AddBox(pm, SlotDetail, Color::Hex(0x1c1c1c), Vec3(0, 0, 0), Vec3(0.004, 0.006, 0.04));
                for (int k = -1; k <= 1; k += 2)
                    AddBox(pm, SlotDetail, Color::Hex(0x1c1c1c), Vec3(0, 0.008, k * 0.02),
                           Vec3(0.005, 0.02, 0.005));
            });
            v.steers.push_back(y);
        }
        v.minPoz = Vec3(0.006, 0, 0);
        v.maxPoz = Vec3(-0.006, 0, 0);
    }
    // Throttle levers on the pedestal (or by the left hand), turning about the lateral axis.
    Vec3 tp =
        stick ? Vec3(eye.x - 0.035, eye.y - 0.07, eye.z + 0.01) : Vec3(cx, eye.y - 0.058, eye.z + 0.035);
    Object* pivot = Child(*interior, "ThrottlePivot", tp, Vec3(0, 0, -90));
    Object* lever = Child(*pivot, "Throttle");
    part(*lever, "Throttle", [](SlotMeshes& pm) {
        // In the pivot's frame: local y is the model's x (lateral); the lever stands along its -x.
        AddBox(pm, SlotDetail, Color::Hex(0x2a2a2a), Vec3(-0.012, 0, 0), Vec3(0.024, 0.003, 0.003));
        AddBox(pm, SlotDetail, Color::Hex(0x111111), Vec3(-0.025, 0, 0), Vec3(0.005, 0.012, 0.006));
    });
    v.throttleSticks.push_back(lever);
    v.accelerationType = AccelerationType::Rotaton;
    v.interior = interior;
    interior->SetActive(false);
}

// ---- Markers ----

/// The spine seat of a single-seater: the part of the way from the pilot back to the tail, its
/// height over the body in body radii (and at least this many units), and the part of the angle
/// down to the nose that it looks down.
constexpr double kSpineSeatShare = 0.5;
constexpr double kSpineSeatHeight = 1.6;
constexpr double kMinSpineSeatHeight = 0.05;
constexpr double kSpineLookDown = 0.6;

void BuildMarkers(Build& b)
{
    const AircraftDesign& d = b.d;
    PlaneVisuals& v = b.visuals;
    Object* com = Child(b.root, "CenterOfMass", d.centreOfMass);
    (void)com;
    Object* chase = Child(b.root, "ChaseCameraPoint", d.centreOfMass);
    Object* cockpit = Child(b.root, "CockpitCameraPoint", d.cockpitEye);
    // Ahead of the nose, and of the spinner of a propeller on it, so the view is clear.
    double noseZ = d.fuselage.noseZ;
    for (const EngineMount& e : d.engines)
        if (e.position.x == 0 && !e.mirrored && e.propRadius > 0 && e.kind != EngineKind::Pusher)
            noseZ = std::max(noseZ, e.position.z + e.radius * 0.85);
    Object* nose = Child(b.root, "NoseCameraPoint",
                         Vec3(0, d.fuselage.centreY - d.fuselage.noseDrop * 0.5, noseZ + 0.02));
    const FuselageSurface& body = b.bodies.front();
    Object* passenger = nullptr;
    if (d.cockpitEye.x == 0) {
        // A single seat on the centre line has no cabin to look out of: the second seat rides
        // on the spine halfway back to the tail, looking forward over the canopy at the nose,
        // with the wings spread below and the horizon ahead.
        const double tailZ = d.fuselage.noseZ - d.fuselage.length;
        const double z = d.cockpitEye.z - kSpineSeatShare * (d.cockpitEye.z - tailZ);
        const Vec3 seat(
            0, body.TopAt(z) + std::max(kSpineSeatHeight * d.fuselage.radius, kMinSpineSeatHeight), z);
        const Vec3 noseTip(0, d.fuselage.centreY - d.fuselage.noseDrop, d.fuselage.noseZ);
        const double toNose = std::atan2(seat.y - noseTip.y, noseTip.z - seat.z) * Mathf::Rad2Deg;
        passenger = Child(b.root, "PassengerCameraPoint", seat, Vec3(toNose * kSpineLookDown, 0, 0));
    } else {
        // A passenger's window seat behind the wing, looking out over it.
        double pz = d.wing.root.z - d.wing.rootChord * 0.9;
        Vec3 window = body.Point(body.AtZ(pz), -72, -0.01);
        passenger = Child(b.root, "PassengerCameraPoint", window, Vec3(5, -70, 0));
    }
    v.planeCameras = {{chase, "Cameras/ExteriorCamera"},
                      {cockpit, "Cameras/InteriorCamera"},
                      {nose, "Cameras/CameraNose"},
                      {passenger, "Cameras/CameraPassenger"}};
    Object* intro = Child(b.root, "TutorialIntroCamera");
    BuildIntroCamera(*intro, Vec3(0, d.fuselage.centreY, d.centreOfMass.z), b.size);
    v.tutorialIntroCamera = intro;
}

} // namespace

void BuildAircraft(Object& root, const AircraftDesign& d)
{
    auto* visuals = root.AddComponent<PlaneVisuals>();
    Build b{d, root, *visuals};
    b.size = std::max(d.length, d.span);
    for (int s = 0; s < SlotCount; ++s) {
        Color c = s == SlotTrim     ? d.livery.trim
                  : s == SlotBody   ? d.livery.body
                  : s == SlotTail   ? d.livery.tail
                  : s == SlotStripe ? d.livery.stripe
                                    : Color::White();
        b.slotMaterials[size_t(s)] = Lit(kSlotMaterialNames[s], c, s == SlotDetail ? 0.7f : 0.6f);
    }
    b.detailMaterial = b.slotMaterials[SlotDetail];
    for (double off : BodyOffsets(d)) {
        b.bodies.emplace_back(d.fuselage, d.extras, off);
        if (d.plane == PlaneName::BoeingB52Stratofortress || d.plane == PlaneName::GrummanC2Greyhound)
            b.bodies.back().squareness = 0.35;
        if (d.plane == PlaneName::JunkersJU52) // slab sides and a flat floor
            b.bodies.back().squareness = 0.6;
    }
    ResolveTail(b);

    // A nose-wheel type stands level on its wheels and is not tilted for showing. A tail-wheel
    // type leans back onto its tail wheel for showing: the model pivots on the main wheels'
    // contact by the show pose's pitch, which is its ground attitude.
    Vec3 pivot(0);
    if (d.gear.tailWheel)
        pivot = Vec3(0, 0, d.gear.mainWheel.z);
    Object* model = Child(root, "Model", pivot);
    visuals->toRotate = d.gear.tailWheel ? model : nullptr;
    Object* exterior = Child(*model, "Exterior", -pivot);
    b.exterior = exterior;
    visuals->exterior = exterior;
    auto slotList = SlotMaterialList(b);
    for (int level = 0; level < 3; ++level) {
        Object* o = Child(*exterior, level == 0 ? "Body" : "BodyLOD" + std::to_string(level));
        auto* r = AddRenderer(*o, BodyMesh(b, level), slotList);
        b.lod[level].push_back(r);
        if (level == 0)
            visuals->bodyColor = r;
    }
    BuildSurfaces(b, *exterior);
    BuildGear(b, *exterior);
    BuildPropellers(b, *exterior);
    BuildLights(b, *exterior);
    BuildTexts(b, *exterior);
    BuildInterior(b, *model);

    Object* shadow = Child(root, "Shadow");
    auto shadowMaterial = Material::Create("Particles/Alpha", "Shadow");
    shadowMaterial->SetTexture("_MainTex", BuiltinTextures::White());
    shadowMaterial->SetColor("_TintColor", Color(0, 0, 0, 0.32f));
    AddRenderer(*shadow, ShadowMesh(b), {shadowMaterial});
    visuals->planeShadow = shadow;

    BuildEffects(b);
    BuildMarkers(b);
    visuals->planeSounds = root.AddComponent<PlaneSounds>();

    auto* lod = root.AddComponent<LodGroup>();
    float sz = float(b.size);
    lod->levels = {{sz * kLodNear, b.lod[0]}, {sz * kLodMid, b.lod[1]}, {kLodFar + sz * 40, b.lod[2]}};
}

} // namespace vt::content
