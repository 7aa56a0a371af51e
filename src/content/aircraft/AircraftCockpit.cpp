// The cockpit seen from the pilot's seat.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftBuild.h"
#include "content/aircraft/AircraftShapes.h"
#include "content/aircraft/IntroCamera.h"
#include "engine/animation/Animator.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::content::AircraftBuild {

namespace {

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

} // namespace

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

} // namespace vt::content::AircraftBuild
