// The engines: pods, nacelles, intakes and nozzles, cowlings and spinners.
#include <algorithm>
#include <cmath>

#include "content/aircraft/AircraftBuild.h"

namespace vt::content::AircraftBuild {

// Adds one engine's shapes to the shared slot meshes. The x argument replaces e.position.x, so the
// caller picks the side and calls again for a mirrored engine. The nose points along +z, and a
// loft is a list of rings, here given as z, half width, half height, centre y and centre x. The
// engine's z is its front face and the shape runs aft by e.length, except for a turbojet shorter
// than 0.2, where z is the rear end of the nozzle. Dark discs close intakes and nozzles a little
// off the nearest ring, so that the two do not share a plane.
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
        // From here on p.z, which may have been moved, is the lip of the pod. The pod is widest at
        // 30% of its length and narrows to 0.45 r at the rear; the discs below are slightly
        // smaller than the ring they close, 0.86 r in a lip of 0.88 r and 0.42 r in an end of 0.45
        // r.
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
        // The cone starts inside the pod at 95% of its length and ends 12% behind it. Where it
        // passes through the nozzle disc its radius is about 0.26 r, so a dark ring stays visible
        // out to 0.42 r.
        AddLoft(m, cone, 8, SlotDetail, kNozzle);
        // A pylon to the wing above, or to the body beside.
        double wingY = WingYAt(d, x);
        // An engine counts as rear-mounted when it lies behind the trailing edge of the wing root
        // and no lower than a fifth of the radius above the body's centre. This test comes first,
        // so such an engine is joined to the body even if the wing is above it.
        bool rear =
            p.y > d.fuselage.centreY - d.fuselage.radius * 0.2 && p.z < d.wing.root.z - d.wing.rootChord;
        if (rear) {
            // The gap is measured to 80% of the body's half width, and the box is longer than the
            // gap so that both ends are buried. With x 0.3, r 0.08 and a half width of 0.2, the
            // gap is 0.14 and the box runs from 0.092, inside the body, to 0.256, inside the pod.
            double toBody = std::abs(x) - b.bodies.front().HalfWidthAt(p.z - L * 0.5) * 0.8;
            AddBox(m, SlotTrim, Color::White(),
                   Vec3(x - (x > 0 ? 1 : -1) * (r + toBody * 0.5 - r * 0.3), p.y, p.z - L * 0.55),
                   Vec3(toBody + r * 0.3, r * 0.25, L * 0.45));
        } else if (wingY > p.y + r * 0.5) {
            double leZ = WingLeadingZAt(d, x);
            double top = wingY - 0.002, bottom = p.y + r * 0.6;
            // Both ends take the more rearward of two limits. For a pod that was moved to half its
            // length ahead of the leading edge, the front is the lesser of leZ + 0.35 L and leZ +
            // 0.05, so the fixed 0.05 decides once L exceeds about 0.143.
            double zFront = std::min(p.z - L * 0.15, leZ + 0.05),
                   zBack = std::min(leZ - WingChordAt(d, x) * 0.35, p.z - L * 0.9);
            AddBox(m, SlotTrim, Color::White(), Vec3(x, (top + bottom) / 2, (zFront + zBack) / 2),
                   Vec3(r * 0.28, top - bottom, zFront - zBack));
        }
        break;
    }
    case EngineKind::Turbojet: {
        // Length alone tells a fighter's engine from a podded one. In this branch p.z is the
        // nozzle's exit and p.z + L its front end, where the duct and the deck finish.
        if (L < 0.2) {
            // A fighter's engine: a nozzle at the back and a square duct forward to the intake,
            // beside the body (or under it, one wide intake for both engines under the cockpit).
            const DesignExtras& xs = d.extras;
            // An intakeZ of 0 means that the design gives none; the mouth then lies 0.12 plus 5%
            // of the root chord ahead of the wing root's leading edge.
            double intakeZ = xs.intakeZ != 0 ? xs.intakeZ : d.wing.root.z + d.wing.rootChord * 0.05 + 0.12;
            double side = x > 0 ? 1 : -1;
            double hw = r * 0.95, hh = r * 1.25;
            double intakeX = x + side * r * 0.25;
            double y = p.y - r * 0.15 + xs.intakeDrop;
            if (xs.chinIntake) {
                // Both ducts start from one mouth on the centre line.
                intakeX = 0;
                // The mouth reaches 0.8 r past the engine's own centre, so it is wide enough for
                // the engine on either side. Called for both sides, the two ducts begin with the
                // same ring and part towards their own x further aft.
                hw = std::abs(x) + r * 0.8;
                hh = r * 0.8;
                y = d.fuselage.centreY - d.fuselage.radius * d.fuselage.heightRatio - hh * 0.35;
            }
            // The third ring lies midway between mouth and nozzle and eases the duct from the
            // mouth's shape and place to the engine's. The last ring is 1.02 r, just outside the
            // nozzle's front ring of r, so the nozzle emerges from within the duct.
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
                // The deck is centred on x = 0 and spans both engines, which is why it is drawn
                // for the positive side of a mirrored pair alone; drawing it for both would lay
                // two equal skins on each other.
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
            // The spike is rooted inside the nacelle and passes through the intake disc, so the
            // dark disc shows as a ring around it. Its tip stops at a radius of 0.003 instead of
            // closing to a point.
            AddLoft(m, spike, pts, SlotTrim);
            AddDisc(m, p + Vec3(0, 0, -0.002), r * 0.78, true, SlotDetail, kIntake, pts);
            AddDisc(m, Vec3(x, p.y, p.z - L - 0.001), r * 0.8, false, SlotDetail, kNozzle, pts);
            break;
        }
        if (boxy) {
            // Pairs share one nacelle: draw it once, for the inner engine of each side.
            bool inner = true;
            // An engine of the same kind nearer the centre line means that this one is the outer
            // of the pair, and the function then returns without drawing. Engines at an equal
            // distance do not rule each other out.
            for (auto& o : d.engines)
                if (o.kind == e.kind && std::abs(o.position.x) < std::abs(e.position.x))
                    inner = false;
            if (!inner)
                return;
            double other = std::abs(x);
            for (auto& o : d.engines)
                other = std::max(other, std::abs(o.position.x));
            // The nacelle is centred between the two engines and reaches 1.05 r beyond each. With
            // engines at 0.4 and 0.6 and r 0.08, cx is 0.5 and hw 0.184, so it covers 0.316 to
            // 0.684.
            double cx = (std::abs(x) + other) / 2 * (x > 0 ? 1 : -1);
            double hw = (other - std::abs(x)) / 2 + r * 1.05, hh = r * 1.1;
            double cy = p.y;
            // The wing's underside matters only for the third ring: its half height exceeds hh
            // once the wing lies more than hh above the nacelle's centre, and is hh otherwise.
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
                    // The outer engine returned early, so its nozzle has to be added here; each
                    // engine of this kind gets one at its own distance, on the side that x gives.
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
        // Under a high wing the top is lifted to 0.01 above the wing's height, so that the nacelle
        // merges with it. The turboprop rings below use that: with p.y 0.3, r 0.1 and the wing at
        // 0.45, the nacelle runs from 0.2 to 0.46, giving mid 0.33 and hh 0.13.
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
    // No nacelle is drawn for this kind, just the spinner and the stubs. The stubs are placed from
    // the body's centre line and radius, not from x, six a side from 0.05 to 0.15 behind the
    // engine's front.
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
        // The third ring is centred halfway between engine and wing height, which blends the body
        // of the nacelle into the wing. The propeller is at the rear, so the spinner starts at p.z
        // - L and points aft.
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
        // The first and last rings are only 0.01 in half height, so the hump rises from the wing
        // and sinks back into it instead of ending in a step.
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

} // namespace vt::content::AircraftBuild
