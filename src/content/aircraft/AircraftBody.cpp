// The body: fuselage, wings, tail, engines and the extra parts of some types.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftBuild.h"
#include "content/aircraft/AircraftShapes.h"
#include "engine/animation/Animator.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace vt::content::AircraftBuild {

namespace {

// ---- The body's surfaces ----

void AddFuselage(SlotMeshes& m, const Build& b, const FuselageSurface& body, const Detail& det)
{
    const AircraftDesign& d = b.d;
    const FuselageShape& f = body.shape();
    // One type has cabin windows but wears the plain scheme, so it is left out by name; the rest
    // of the windowed types get the trim, stripe and tail colours below.
    bool airliner = d.windows > 0 && d.plane != PlaneName::JunkersJU52;
    int n = det.sections;
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    std::vector<double> ss;
    for (int i = 0; i <= n; ++i) {
        // The two halves bend an even u towards the ends and meet at s = 0.5. A quarter of the way
        // through the rings, u = 0.25 gives s = 0.165, and u = 0.75 gives 0.811, so the spacing is
        // tightest at s = 0 and s = 1.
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
    // Both marks are fractions of the body's length, on the same scale as s: 0 at the nose, 1 at
    // the tail's end. The paint limits below are set from them, so they follow the proportions of
    // each design.
    double tailStartS = 1 - f.tailLength / f.length;
    double noseEndS = f.noseLength / f.length;
    // Picks the paint for the cell between sections i and i + 1 from its front section and its
    // middle angle. `up` is 1 at the top and -1 at the belly, so the trim limit of -0.55 starts
    // about 123 degrees from the top. The belly test comes first and so wins along the whole
    // length, under the tail too. The stripe stops a quarter of the way into the tail and the tail
    // colour starts at 45 percent, which leaves body colour between them.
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
    // The rings hold no repeated closing point, so the grid is asked to join the last point to the
    // first. The section centres tell it which side is the inside.
    m.Grid(rows, true, insides, slotOf);
}

/// A patch of dark glass on the body, from z0 to z1 between two heights.
void AddGlassBand(SlotMeshes& m, const FuselageSurface& body, double z0, double z1, double yLow, double yHigh,
                  double maxAngle, int cutsZ, int cutsA)
{
    // The patch spans maxAngle to either side of the top and is an open strip, so its rows hold
    // cutsA + 1 points and are not joined round. Points stand 0.003 off the skin, or the glass
    // would lie in the same surface as the paint beneath it.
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
            // The mean of two opposite corners stands for the cell's middle. A cell outside the
            // height limits gets slot -1, which leaves it out, so the glass edge follows whole
            // cells and finer cuts make it smoother.
            Vec3f p = (rows[size_t(i)][size_t(j)] + rows[size_t(i + 1)][size_t(j + 1)]) * 0.5f;
            return (p.y >= yLow && p.y <= yHigh) ? int(SlotDetail) : -1;
        },
        kGlass);
}

// Lays the windscreen, the cabin rows and the upper deck's row as glass just off the skin.
// BodyMesh calls it once for each body, and only at levels that show small parts.
void AddWindows(SlotMeshes& m, const Build& b, const FuselageSurface& body)
{
    const AircraftDesign& d = b.d;
    const FuselageShape& f = body.shape();
    const Vec3& eye = d.cockpitEye;
    // The cockpit windscreen wraps round the nose at the pilot's eye.
    bool bubble = d.extras.bubbleCanopy;
    // Types with a bubble canopy get their cockpit glass from AddCanopy instead. The band here
    // scales with the body: at radius 0.2 it runs from 0.082 ahead of the eye to 0.022 behind it,
    // and from 0.024 below to 0.044 above.
    if (!bubble) {
        double zFront = eye.z + 0.012 + f.radius * 0.35;
        double zBack = eye.z - 0.006 - f.radius * 0.08;
        double yLow = eye.y - f.radius * 0.12, yHigh = eye.y + f.radius * 0.22;
        AddGlassBand(m, body, zFront, zBack, yLow, yHigh, 62, 6, 12);
    }
    // The upper deck's row is skipped here too: a design with an upper deck but no cabin windows
    // gets neither.
    if (d.windows <= 0)
        return;
    // z falls towards the tail, so zA is the front end of the row and zB the back. The row runs on
    // past the start of the tail by 15 percent of the tail's length.
    double zA = f.noseZ - f.noseLength * 1.15 - f.radius * 0.6;
    double zB = f.noseZ - f.length + f.tailLength * 0.85;
    if (d.extras.upperDeck > 0)
        zA = f.noseZ - f.noseLength * 1.25;
    int rowsOfWindows = d.extras.doubleDeck ? 2 : 1;
    // Panes scale with the body between fixed limits. Radius 0.27 gives a width of 0.0243, while
    // radius 0.1 would give 0.009 and is raised to 0.012 so that the windows stay visible.
    double winW = std::clamp(f.radius * 0.09, 0.012, 0.03);
    double winH = winW * 1.35;
    for (int rowI = 0; rowI < rowsOfWindows; ++rowI) {
        // The height of a row is given as the cosine of its angle from the top, then turned into
        // degrees for the body's surface. A single row at 0.28 sits about 74 degrees down; two
        // decks sit at about 85 and 52 degrees.
        double up = rowsOfWindows == 2 ? (rowI == 0 ? 0.08 : 0.62) : 0.28;
        double angle = std::acos(up) / Rad;
        int count = d.windows;
        for (int k = 0; k < count; ++k) {
            // Each window sits in the middle of its share of the row, so the ends keep half a gap.
            // Four windows between z = 1 and z = -1 fall at 0.75, 0.25, -0.25 and -0.75.
            double z = zA + (zB - zA) * (k + 0.5) / count;
            double s = body.AtZ(z);
            for (int side = -1; side <= 1; side += 2) {
                Vec3 p = body.Point(s, angle * side, 0.002);
                Vec3 c;
                double hw, hh;
                body.Section(s, c, hw, hh);
                // The upward part of the normal is cut to 0.3, so a pane stands closer to upright
                // than the skin behind it. The pane's height axis is then turned to point up on
                // either side of the body, which keeps the lower corner first in both rows.
                Vec3 n = V3::Normalize(Vec3(p.x - c.x, (p.y - c.y) * 0.3, 0));
                Vec3 tz(0, 0, 1), ty = glm::cross(n, tz) * double(side);
                if (ty.y < 0)
                    ty = -ty;
                // Two rows of two points make a single quad, one row at the pane's rear edge and
                // one at its front edge.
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
        // The count allows 0.12 of deck for each pane but they stand 0.08 apart, so the row ends
        // well before the deck does. A deck of 1.0 gives 8 panes.
        int count = int(d.extras.upperDeck / 0.12);
        for (int k = 0; k < count; ++k) {
            double z = f.noseZ - f.noseLength * 1.3 - k * 0.08;
            // A long nose pushes the row back, so it is also cut at 92 percent of the deck. With a
            // deck of 1.0 and a nose of 0.5 the panes start 0.65 behind the nose tip; the fifth
            // would be at 0.97, so four are made.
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

// Moves whatever is added afterwards, in every slot, because one part may spread over several
// slots. The transform stays until it is set again, so a caller must put the identity back.
void SetAllTransforms(SlotMeshes& m, const Mat4f& xf)
{
    for (int s = 0; s < SlotCount; ++s)
        m[s].SetTransform(xf);
}

/// The fixed wing: both halves, or the glove alone for a swing wing.
void AddWings(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    SurfacePlanform w = d.wing;
    // `w` is a copy, so the design keeps its full wing. With the kink removed the glove is one
    // plain panel, and the extra 0.02 of span carries it 0.01 past each pivot: pivots at 0.4 give
    // a half span of 0.41.
    if (d.extras.swingWing) {
        // The glove, from the body to the pivots.
        w.span = d.extras.pivotX * 2 + 0.02;
        w.sweep = w.innerSweep;
        w.tipChord = w.kinkChord;
        w.kink = 0;
    }
    // The stations describe one half, and `side` mirrors them, so the halves cannot differ. The
    // last station is the tip that the winglets and extensions below are attached to.
    auto st = Stations(w, det.spanCuts, false);
    for (int side = -1; side <= 1; side += 2)
        AddSurface(m, st, w.thickness, side, false, 0, det.foil, SlotBody);
    if (d.extras.winglets || d.extras.sharklets || d.extras.foldingTips || d.extras.rakedTips) {
        const PlanformStation& tip = st.back();
        for (int side = -1; side <= 1; side += 2) {
            // Winglets and sharklets take precedence if a design also has raked or folding tips.
            if (d.extras.winglets || d.extras.sharklets) {
                SurfacePlanform wl;
                // The height follows the whole span but never falls below 0.03. A span of 2 gives
                // sharklets of 0.1 and winglets of 0.08, while winglets on a span of 0.5 would be
                // 0.02 and are raised.
                double h = std::max(d.span * (d.extras.sharklets ? 0.05 : 0.04), 0.03);
                wl.span = h;
                wl.rootChord = tip.chord * 0.95;
                wl.tipChord = tip.chord * 0.35;
                wl.sweep = d.extras.sharklets ? 55 : 40;
                wl.root = Vec3(tip.leading.x, tip.leading.y, tip.leading.z);
                auto ws = Stations(wl, d.extras.sharklets ? 4 : 1, true);
                if (d.extras.sharklets)
                    for (size_t i = 0; i < ws.size(); ++i) {
                        // Bends the sharklet outwards in a curve that starts at the wing tip with
                        // no offset, reaches about 0.15 of h halfway up and half of h at the top.
                        // The four cuts asked for above exist for this bend; a straight winglet
                        // needs just one.
                        double t = ws[i].t;
                        ws[i].leading.x += (1 - std::cos(t * Mathf::Pi / 2)) * h * 0.5;
                    }
                AddSurface(m, ws, 0.08, side, true, d.extras.sharklets ? -18 : -8, det.foil, SlotTail);
            } else {
                // Raked tips (and the folding tips' joint): a swept extension of the tip.
                SurfacePlanform ext;
                ext.span = 0;
                // The first station repeats the wing's own tip, so the two surfaces meet without a
                // gap. For a span of 3 and a tip chord of 0.1, the end lies 0.12 further out,
                // 0.012 higher and 0.14 further back, with a chord of 0.025.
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

// Builds fins and tailplane once for each entry of BodyOffsets, so a twin-boom aircraft gets a
// complete tail on each boom, and then the canard once for the whole aircraft. The fin and
// tailplane shapes come ready placed in the Build.
void AddTail(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    auto finSt = Stations(b.fin, std::max(det.spanCuts / 2, 1), true);
    auto stabSt = Stations(b.tailplane, std::max(det.spanCuts / 2, 1), false);
    std::vector<double> offsets = BodyOffsets(d);
    for (double off : offsets) {
        // The offset is applied through the slots' transforms, so the stations worked out above
        // serve each boom unchanged.
        SetAllTransforms(m, glm::translate(Mat4f(1), Vec3f(float(off), 0, 0)));
        switch (d.tail) {
        case TailType::Conventional:
        case TailType::TTail:
        case TailType::Cruciform:
        // These types share one fin on the centre line. What sets them apart is the tailplane: its
        // place comes from the Build, and FinOnly has it skipped below.
        case TailType::FinOnly: AddSurface(m, finSt, b.fin.thickness, 1, true, 0, det.foil, SlotTail); break;
        // Twin fins pass on the fin's own dihedral as their lean; the endplate and quad fins stand
        // upright.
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
                // The outer pair uses the fin as it is. The inner pair is a copy moved to
                // finOffset and cut to 85 percent of the height.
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
            // These are small plates on the tips of the tailplane, given by a height in the extras
            // and independent of the EndplateFins tail type. The root is dropped by 45 percent of
            // that height, so a plate of 0.4 reaches 0.18 below the tip and 0.22 above.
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
    // Must come before the canard: the last boom's offset would otherwise shift it and the
    // strakes, canopy and engines that BodyMesh adds later.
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
    // Chines start just behind the nose, root extensions just behind the pilot's eye. Both end
    // behind the wing's root point, so the edge runs into the wing instead of stopping short of
    // it. If a design has both, the chine values are used.
    double z0 = d.extras.chines ? d.fuselage.noseZ - 0.05 : d.cockpitEye.z - 0.05;
    double z1 = d.wing.root.z - (d.extras.chines ? 0.3 : 0.05);
    double maxOut = d.extras.chines ? d.fuselage.radius * 1.6 : d.wing.rootChord * 0.16;
    // Root extensions reach out over a fighter's intakes, on top of them, to meet the wing.
    double lerxY = d.wing.root.y + 0.01;
    if (d.extras.lerx)
        for (const EngineMount& e : d.engines)
            if (e.kind == EngineKind::Turbojet && e.mirrored) {
                // The reach is measured from the body's side at z1. An engine at x = 0.2 with
                // radius 0.06, beside a body of half width 0.12, needs 0.2 + 0.078 - 0.12 = 0.158.
                // Taking the larger value each time lets the widest and highest intake decide.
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
        // At t = 0 the edge lies on the body's side and then grows out of it. Halfway along, a
        // chine already has 54 percent of its reach and a root extension 33 percent, so the latter
        // flares towards the wing.
        double out = hw + maxOut * std::pow(t, d.extras.chines ? 0.9 : 1.6);
        double y = d.extras.chines ? c.y - hh * 0.05 : lerxY;
        double th = std::max(0.004, hh * 0.08);
        // Each section is a flat diamond: left edge, top, right edge, bottom. The top and bottom
        // points lie on the centre line, so one closed grid passes through the body and makes both
        // sides at once.
        rows.push_back({Vec3f(float(-out), float(y), float(z)), Vec3f(0, float(y + th), float(z)),
                        Vec3f(float(out), float(y), float(z)), Vec3f(0, float(y - th), float(z))});
        insides.push_back(Vec3f(0, float(y), float(z)));
    }
    m.Grid(rows, true, insides, [](int, int) { return int(SlotBody); });
}

// Lofts the bubble canopy round the pilot's eye, as wide as 82 percent of the body allows but no
// more than 0.048 to a side. It stands in for the windscreen that AddWindows leaves out for these
// types.
void AddCanopy(SlotMeshes& m, const Build& b, const Detail& det)
{
    const AircraftDesign& d = b.d;
    if (!d.extras.bubbleCanopy)
        return;
    const FuselageSurface& body = b.bodies.front();
    const Vec3& eye = d.cockpitEye;
    // A body of length 1.8 gives a canopy of 0.36, from 0.162 ahead of the eye to 0.198 behind it.
    double len = std::clamp(d.fuselage.length * 0.2, 0.28, 0.42);
    double zFront = eye.z + len * 0.45, zBack = eye.z - len * 0.55;
    double width = std::min(body.HalfWidthAt(eye.z) * 0.82, 0.048);
    std::vector<LoftRing> rings;
    int n = det.small ? 8 : 4;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double z = zFront + (zBack - zFront) * t;
        // The foot is sunk 0.012 below the body's top line so that no gap opens where the body
        // curves away.
        double base = body.TopAt(z) - 0.012;
        // k is 0 at both ends and 1 at about 37 percent of the length, because the power of 0.7
        // pulls the peak forward. That gives a steep front and a long slope behind.
        double k = std::sin(std::pow(t, 0.7) * Mathf::Pi);
        double top = eye.y + 0.035;
        double hh = std::max((top - base) * k * 0.5, 0.002);
        // The root makes the width fill out sooner than the height: at k = 0.25 the canopy has
        // half its width but a quarter of its height. The floor of 0.002 keeps the end rings from
        // collapsing to a point, and the inner max keeps a rounding error below zero out of the
        // root. Centring at base + hh holds the foot in place as the height changes.
        rings.push_back({z, std::max(width * std::sqrt(std::max(k, 0.0)), 0.002), hh, base + hh, 0});
    }
    AddLoft(m, rings, std::max(det.ring - 4, 8), SlotDetail, kGlass);
}

// Lofts the separate cargo hull carried by types with a hold radius, in three stretches: a rounded
// front, a constant middle and a taper that rises towards the tail.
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
        // The front 12 percent follows a quarter ellipse. At t = 0.06, u is 0.5 and the section
        // has 87 percent of its full size; the centre starts a quarter of R low and climbs to cy
        // as u reaches 1.
        if (t < 0.12) {
            double u = t / 0.12;
            k = std::sqrt(std::max(1 - (1 - u) * (1 - u), 0.0));
            y = cy - R * 0.25 * (1 - u);
        } else if (t > 0.55) {
            // Height and width shrink by separate curves over the last 45 percent, down to 0.18 R
            // and 0.14 R at the end, while the centre rises by 0.12 R.
            double u = (t - 0.55) / 0.45;
            k = 1 - 0.82 * std::pow(u, 1.3);
            y = cy + R * 0.12 * u;
            hw = R * (1 - 0.86 * std::pow(u, 1.2));
        }
        // In front the width follows k like the height; further back hw already has its own taper,
        // and multiplying by k would narrow it twice. The floor of 0.003 gives the first ring,
        // where k is 0, some size.
        rings.push_back({z, std::max(hw * (t < 0.12 ? k : 1.0), 0.003), std::max(R * k, 0.003), y, 0});
    }
    AddLoft(m, rings, det.ring, SlotBody);
}

/// The rings of a carried craft's hull at half the body's sections, with the centre of each
/// section for the grid's inside.
void HullRings(const FuselageSurface& hull, const Detail& det, std::vector<std::vector<Vec3f>>& rows,
               std::vector<Vec3f>& insides)
{
    // Sections are evenly spaced here, without the bunching at the ends that AddFuselage uses.
    // Rows and centres are appended, so the vectors must come in empty.
    const int n = det.sections / 2;
    for (int i = 0; i <= n; ++i) {
        double s = double(i) / n;
        std::vector<Vec3f> ring;
        for (int j = 0; j < det.ring; ++j)
            ring.push_back(F(hull.Point(s, 360.0 * j / det.ring)));
        Vec3 c;
        double hw, hh;
        hull.Section(s, c, hw, hh);
        rows.push_back(ring);
        insides.push_back(F(c));
    }
}

// Builds the spacecraft carried on the back, with its own hull, wing, fin, pods, nozzles and
// struts. It is placed from the top of the carrier's fuselage and goes into the detail slot in
// fixed colours, so the aircraft's paint slots leave it alone.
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
    HullRings(orb, det, rows, insides);
    // A grid call takes one colour, so the same rings are laid twice with opposite tests on the
    // same angle. The limit of -0.2 has to match in both calls, or cells would be missing or
    // doubled along the colour line.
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
        // A ring is given as z, half width, half height, centre height and sideways offset. The
        // pod swells from 0.02 to 0.09 within 0.3 of length and then narrows slightly.
        std::vector<LoftRing> pod = {{zNose - L + 0.9, 0.02, 0.02, y + r * 0.55, side * 0.18},
                                     {zNose - L + 0.6, 0.09, 0.08, y + r * 0.5, side * 0.2},
                                     {zNose - L + 0.02, 0.08, 0.07, y + r * 0.5, side * 0.2}};
        AddLoft(m, pod, 10, SlotDetail, white);
        AddBox(m, SlotDetail, Color::Hex(0x8a8f95), Vec3(side * 0.1, (top + y - r) / 2, zNose - L + 0.8),
               Vec3(0.025, y - r - top + 0.05, 0.05));
    }
    // With the hull's centre 0.42 above the carrier and a radius of 0.27, the gap is 0.15. The
    // strut is centred in it and made 0.2 tall, so it enters 0.025 into either side. The two rear
    // struts use the same sum.
    AddBox(m, SlotDetail, Color::Hex(0x8a8f95), Vec3(0, (top + y - r) / 2, zNose - 0.6),
           Vec3(0.05, y - r - top + 0.05, 0.05));
    // The nozzle discs sit 0.005 behind the hull's end and face aft, so they do not share a plane
    // with it.
    for (int k = 0; k < 3; ++k)
        AddDisc(m, Vec3((k - 1) * 0.09, y + 0.02, zNose - L - 0.005), 0.06, false, SlotDetail, kNozzle, 10);
}

// Builds the craft hung under the middle of the wing. Its height is taken from the wing's root,
// leaving 0.06 between the top of its hull and wingBottom; the pylon is 0.09 tall and so overlaps
// both by 0.015.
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
    HullRings(ship, det, rows, insides);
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
    // The cockpit glass uses the craft's own surface, reaching 80 degrees to either side of the
    // top, and must be laid after the hull's shape is known but needs nothing from its grid.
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
    // The cut is fixed and does not follow the level of detail, since BodyMesh adds this glass
    // only when small parts are shown.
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
            // The skipped cells show the body's paint and read as frames. Of the 16 cells round a
            // ring, 10 lie above the -0.45 limit and half of those are glass, alternating from row
            // to row. The first row is glass all round, belly included, because the test on i
            // stands outside the others.
            double a = 360.0 * (j + 0.5) / na;
            bool lower = std::cos(a * Rad) < -0.45;
            return (!lower && (i + j) % 2 == 0) || i == 0 ? int(SlotDetail) : -1;
        },
        kGlass);
}

} // namespace

// Joins a list of rings into a tube, front ring first in the callers here. The ends stay open, so
// a shape that must look closed needs a very small end ring or a disc.
void AddLoft(SlotMeshes& m, const std::vector<LoftRing>& rings, int points, int slot, const Color& color,
             double squareness, int frontSlot, int frontRows)
{
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    for (auto& r : rings) {
        std::vector<Vec3f> ring;
        for (int j = 0; j < points; ++j) {
            double a = 2 * Mathf::Pi * j / points;
            double sx = std::sin(a), cy = std::cos(a);
            if (squareness > 0) {
                // Raises sine and cosine to a power below 1, which pushes the corners out while
                // the four extremes stay put. At squareness 1 the power is 1/3, and a point at 45
                // degrees moves from 0.71 to 0.89 of the half size. The sign is handled apart
                // because a fractional power of a negative number is not a number.
                double e = 2.0 / (2.0 + 4.0 * squareness);
                sx = (sx < 0 ? -1 : 1) * std::pow(std::abs(sx), e);
                cy = (cy < 0 ? -1 : 1) * std::pow(std::abs(cy), e);
            }
            ring.push_back(Vec3f(float(r.x + sx * r.halfWidth), float(r.y + cy * r.halfHeight), float(r.z)));
        }
        rows.push_back(ring);
        insides.push_back(Vec3f(float(r.x), float(r.y), float(r.z)));
    }
    // The first frontRows bands can take another slot, or -1 to be left open. A frontSlot below -1
    // turns this off and the whole loft uses `slot`.
    m.Grid(
        rows, true, insides,
        [&](int i, int) { return (frontSlot >= -1 && i < frontRows) ? frontSlot : slot; }, color);
}

void AddDisc(SlotMeshes& m, Vec3 centre, double radius, bool facingForward, int slot, const Color& color,
             int points, double squash)
{
    std::vector<std::vector<Vec3f>> rows(2);
    for (int j = 0; j < points; ++j) {
        double a = 2 * Mathf::Pi * j / points;
        // The centre is repeated once for each rim point, so the two rows have equal length and
        // the quads shrink to triangles.
        rows[0].push_back(F(centre));
        rows[1].push_back(F(centre + Vec3(std::sin(a) * radius, std::cos(a) * radius * squash, 0)));
    }
    // The inside point is put one unit behind the face, and this is what makes the disc look
    // forward or aft.
    Vec3 inside = centre + Vec3(0, 0, facingForward ? -1 : 1);
    m.Grid(
        rows, true, {F(inside), F(inside)}, [slot](int, int) { return slot; }, color);
}

void AddBox(SlotMeshes& m, int slot, const Color& c, Vec3 centre, Vec3 size, Vec3 euler)
{
    MeshBuilder& mb = m[slot];
    // The builder keeps its colour and pose from one shape to the next, so both are put back
    // afterwards; otherwise the next part in this slot would be tinted and moved as well.
    mb.SetColor(c);
    mb.SetPose(F(centre), F(euler));
    mb.Box(F(size));
    mb.ResetTransform();
    mb.SetColor(Color::White());
}

void AddCylinder(SlotMeshes& m, int slot, const Color& c, Vec3 base, Vec3 euler, double radius, double height,
                 int segments, double topRadius)
{
    MeshBuilder& mb = m[slot];
    mb.SetColor(c);
    mb.SetPose(F(base), F(euler));
    mb.Cylinder(float(radius), float(height), segments, true, float(topRadius));
    mb.ResetTransform();
    mb.SetColor(Color::White());
}

double WingYAt(const AircraftDesign& d, double x)
{
    // The height grows in a straight line from the root and is the same on both sides. With 5
    // degrees of dihedral, a point at x = 1 lies 0.087 above the root.
    return d.wing.root.y + std::abs(x) * std::tan(d.wing.dihedral * Rad);
}

double WingLeadingZAt(const AircraftDesign& d, double x)
{
    auto st = Stations(d.wing, 12, false);
    x = std::abs(x);
    // Finds the pair of stations round x and interpolates. Stations at x = 0.5 and 0.6 with z =
    // 0.2 and 0.14 give 0.17 at x = 0.55. The last pair also takes any x past the tip, where the
    // clamp returns the tip's value, and the 1e-9 prevents a division by zero when two stations
    // share an x.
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
    // The same search as in WingLeadingZAt, applied to the chord; keep the two alike, or parts
    // placed with both would not fit the wing.
    for (size_t i = 1; i < st.size(); ++i)
        if (x <= st[i].leading.x || i + 1 == st.size()) {
            double t = Mathf::Clamp01((x - st[i - 1].leading.x) /
                                      std::max(st[i].leading.x - st[i - 1].leading.x, 1e-9));
            return st[i - 1].chord + (st[i].chord - st[i - 1].chord) * t;
        }
    return d.wing.rootChord;
}

double FoilThicknessTop(const AircraftDesign& d, double x)
{
    // Half the wing's thickness at x, plus 0.003 to clear the skin. A chord of 0.4 at thickness
    // 0.12 gives 0.027.
    return WingChordAt(d, x) * d.wing.thickness * 0.5 + 0.003;
}

std::shared_ptr<Mesh> PropellerBlades(double radius, int blades, bool pusher)
{
    MeshBuilder mb;
    // Blades lie in the local x-z plane; the propeller turns about local up.
    double chord = std::max(radius * 0.16, 0.012);
    for (int i = 0; i < blades; ++i) {
        double a = 360.0 * i / blades;
        mb.SetColor(kBlade);
        mb.SetPose(Vec3f(0), Vec3f(0, float(a), 0));
        // The outline runs out along one edge and back along the other, 14 points in all. The
        // width is 68 percent of the chord at the hub, full near 45 percent of the radius and 56
        // percent at the tip.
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
        // The blade is lowered by half its thickness of 0.004 and pitched 14 degrees, the other
        // way for a pusher.
        mb.SetPose(Vec3f(0, -0.002f, 0), Vec3f(0, float(a), pusher ? -14.0f : 14.0f));
        mb.Extrude(outline, 0.004f);
        mb.SetColor(kBladeTip);
        mb.SetPose(Vec3f(0), Vec3f(0, float(a), 0));
        // The coloured tip covers the blade from 0.91 to 0.99 of the radius.
        mb.Box(Vec3f(float(radius * 0.08), 0.0045f, float(chord * 0.7)), Vec3f(float(radius * 0.95), 0, 0));
    }
    return mb.Build(MeshNormals::Flat, "Propeller");
}

std::shared_ptr<Mesh> PropellerDisc(double radius)
{
    // A faint disc, darker towards the tips where the blades sweep.
    Mesh m("PropellerBlur");
    // The disc lies in the x-y plane, unlike the blades, so the two meshes need different poses.
    // Its inner ring is at 15 percent of the radius, which leaves a hole at the hub, and the
    // opacity blends from 0 there to 0.28 at the rim.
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
            // The remainder joins the last point to the first. The quad's two triangles are
            // entered twice with opposite winding so that the disc shows from both sides.
            uint32_t a = uint32_t(ring * points + j), b = uint32_t(ring * points + (j + 1) % points);
            uint32_t c = a + points, d = b + points;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
        }
    m.MarkChanged();
    return std::make_shared<Mesh>(m);
}

std::vector<double> BodyOffsets(const AircraftDesign& d)
{
    // An offset of zero means a single body on the centre line; returning one entry lets callers
    // loop without a special case.
    if (d.extras.boomOffset > 0)
        return {d.extras.boomOffset, -d.extras.boomOffset};
    return {0};
}

// Assembles the mesh for one level of detail from a fresh set of slots. Parts that read
// `bodies.front()` need at least one body in the Build. Windows and the glazed nose are dropped at
// levels without small parts, while the canopy and carried craft stay because they shape the
// outline.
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
    // A mirrored mount stands for two engines and is added at x and -x. One on the centre line
    // must not be marked so, or it would be built twice in the same place.
    for (const EngineMount& e : d.engines) {
        AddEngine(m, b, e, e.position.x, det);
        if (e.mirrored)
            AddEngine(m, b, e, -e.position.x, det);
    }
    AddOrbiter(m, b, det);
    AddSpaceplane(m, b, det);
    // Level 0 keeps the plain name of the aircraft; level 1 gets the ending "_LOD1", and so on.
    return m.Build(ToString(d.plane) + (level == 0 ? "" : "_LOD" + std::to_string(level)));
}

} // namespace vt::content::AircraftBuild
