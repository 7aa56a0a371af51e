/*
 * Turns aircraft dimensions into triangle meshes sorted by slot, with y up and z falling from nose
 * to tail. For the body, Section works out the centre and half sizes of one cross-section, and
 * Point and the height and width queries all read from it. For wings and fins, Stations cuts the
 * planform into leading-edge points with chords, and AddSurface wraps a foil ring round each.
 * Rings of points become triangles in Grid, which adds them to one builder per slot. Build then
 * merges the builders into a single mesh, so it holds just what was added before the call.
 */
#include "content/aircraft/AircraftShapes.h"

#include <algorithm>
#include <cmath>

namespace vt::content {

namespace {

constexpr double Rad = Mathf::Deg2Rad;

// Eases from 0 to 1 with zero slope at both ends, so blended shapes show no crease. For example,
// 0.25 gives 0.0625 * 2.5 = 0.156. The clamp lets callers pass values outside 0..1.
double Smooth(double t)
{
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Half thickness of a symmetric four-digit section at x (0..1 of the chord), over the chord.
double FoilHalfThickness(double x, double thickness)
{
    x = Mathf::Clamp01(x);
    double y =
        5 * thickness *
        (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    // The polynomial falls to about zero at both ends of the chord, so this floor keeps the two
    // skins apart there. At x 0.3 and thickness 0.12 the result is about 0.06, half the full
    // thickness.
    return std::max(y, 0.0015);
}

} // namespace

Detail Detail::Level(int level)
{
    // Level 0 takes the defaults of the struct; any number other than 0 or 1, negatives included,
    // gets the coarsest setting.
    switch (level) {
    case 0: return {};
    case 1: return {12, 22, 10, 3, false};
    default: return {8, 12, 6, 2, false};
    }
}

// Skins a grid of points, one row per cross-section. Every row needs as many points as the first,
// and insides needs one point per row that truly lies inside it. Both normals and winding are
// turned by that point, so a wrong one turns the surface inside out.
void SlotMeshes::Grid(const std::vector<std::vector<Vec3f>>& rows, bool closedRows,
                      const std::vector<Vec3f>& insides, const std::function<int(int, int)>& slotOf,
                      const Color& color)
{
    int nr = int(rows.size());
    if (nr < 2)
        return;
    int nc = int(rows[0].size());
    auto at = [&](int i, int j) -> const Vec3f& {
        i = std::clamp(i, 0, nr - 1);
        if (closedRows)
            j = (j % nc + nc) % nc;
        else
            j = std::clamp(j, 0, nc - 1);
        return rows[size_t(i)][size_t(j)];
    };
    // Smooth normals from the grid's neighbours, turned away from the row's inside point.
    std::vector<Vec3f> normals(size_t(nr * nc));
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nc; ++j) {
            // Rows clamp at the ends, so the first and last row use a one-sided difference instead
            // of a central one.
            Vec3f du = at(i + 1, j) - at(i - 1, j);
            Vec3f dv = at(i, j + 1) - at(i, j - 1);
            Vec3f n = glm::cross(du, dv);
            Vec3f out = at(i, j) - insides[size_t(i)];
            // Where neighbours coincide, as in a row shrunk to a point, the cross product vanishes
            // and the direction from the inside point stands in. If that is zero too, the normal
            // ends up pointing straight up.
            if (glm::length(n) < 1e-9f)
                n = out;
            if (glm::dot(n, out) < 0)
                n = -n;
            normals[size_t(i * nc + j)] = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3f(0, 1, 0);
        }
    std::array<std::vector<MeshVertex>, SlotCount> verts;
    std::array<std::vector<uint32_t>, SlotCount> idx;
    auto vertex = [&](int i, int j) {
        MeshVertex v;
        v.position = at(i, j);
        int jj = closedRows ? (j % nc + nc) % nc : std::clamp(j, 0, nc - 1);
        v.normal = normals[size_t(std::clamp(i, 0, nr - 1) * nc + jj)];
        v.SetColor(color);
        return v;
    };
    int cols = closedRows ? nc : nc - 1;
    for (int i = 0; i + 1 < nr; ++i)
        for (int j = 0; j < cols; ++j) {
            // A negative slot leaves a hole in the surface at this cell. Other values must be
            // below SlotCount, as they index the arrays directly.
            int slot = slotOf ? slotOf(i, j) : SlotBody;
            if (slot < 0)
                continue;
            auto& vs = verts[size_t(slot)];
            auto& is = idx[size_t(slot)];
            uint32_t base = uint32_t(vs.size());
            // Each cell gets four vertices of its own, so neighbouring cells can go to different
            // slots. Shading stays smooth across them because the normals come from the shared
            // grid.
            MeshVertex q[4] = {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1), vertex(i, j + 1)};
            for (auto& v : q)
                vs.push_back(v);
            Vec3f nsum = q[0].normal + q[1].normal + q[2].normal + q[3].normal;
            auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
                Vec3f face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
                // Winding follows the normals, not the order of rows or columns, so callers may
                // pass mirrored rings without reversing them.
                if (glm::dot(face, nsum) < 0)
                    std::swap(b, c);
                is.insert(is.end(), {a, b, c});
            };
            tri(base, base + 1, base + 2);
            tri(base, base + 2, base + 3);
        }
    for (int s = 0; s < SlotCount; ++s) {
        if (idx[size_t(s)].empty())
            continue;
        Mesh m;
        m.vertices = std::move(verts[size_t(s)]);
        m.indices = std::move(idx[size_t(s)]);
        builders[size_t(s)].Merge(m);
    }
}

std::shared_ptr<Mesh> SlotMeshes::Build(const std::string& name, const Mat4f& toLocal) const
{
    MeshBuilder all;
    all.SetTransform(toLocal);
    for (int s = 0; s < SlotCount; ++s) {
        // The step is taken for empty slots too, so that later slots do not move down a place.
        if (s > 0)
            all.NextSubMesh();
        all.Merge(*builders[size_t(s)].Build());
    }
    return all.Build(MeshNormals::AsBuilt, name);
}

bool SlotMeshes::Empty() const
{
    for (auto& b : builders)
        if (b.vertexCount() > 0)
            return false;
    return true;
}

// ---- The body ----

/// A drooped nose hinges this far back along the nose, and bends down this far: the landing
/// setting, the look that names the type.
constexpr double kDroopHinge = 0.4;
constexpr double kDroopDegrees = 12;

FuselageSurface::FuselageSurface(const FuselageShape& shape, const DesignExtras& extras, double xOffset_)
    : f(shape), x(extras), xOffset(xOffset_)
{
}

double FuselageSurface::AtZ(double z) const
{
    // Inverse of the z that Section writes. Positions ahead of the nose or behind the tail clamp
    // to the end sections.
    return Mathf::Clamp01((f.noseZ - z) / f.length);
}

// Expects s in 0..1, from nose tip to tail end. The steps build on each other: the nose sets top,
// bottom and half width, then droop, tail and hump change those values in turn.
void FuselageSurface::Section(double s, Vec3& centre, double& halfWidth, double& halfHeight) const
{
    double d = s * f.length; // from the nose tip
    double r = f.radius, h = f.radius * f.heightRatio;
    double top = f.centreY + h, bottom = f.centreY - h, half = r;
    // Nose: from a point (or a blunt dome) to the full section; its tip sits noseDrop low.
    if (d < f.noseLength) {
        double u = d / f.noseLength;
        double p = 1.0 - 0.5 * f.noseBluntness; // 0.5 a dome, 1 an ogive
        // Halfway along the nose the base is 0.75: an ogive (p = 1) has 75% of the full width
        // there, a dome (p = 0.5) about 87%.
        double k = std::pow(std::max(1 - (1 - u) * (1 - u), 0.0), p);
        double drop = f.noseDrop * (1 - u) * (1 - u);
        double tipY = f.centreY - f.noseDrop;
        // The top curves down to the tip more than the chin does: a cockpit line.
        double kt = std::pow(std::max(1 - (1 - u) * (1 - u), 0.0), p * 0.85);
        // A smaller exponent gives a larger share, so the top nears full height sooner than the
        // chin nears full depth: at u = 0.5 and p = 1, 0.78 against 0.73.
        double kb = std::pow(std::max(1 - (1 - u) * (1 - u), 0.0), p * 1.1);
        top = tipY + (top - tipY) * kt;
        bottom = tipY + (bottom - tipY) * kb;
        half = r * k;
        (void)drop;
    }
    // A drooped nose: ahead of its hinge, just in front of the windscreen, the nose bends down.
    if (x.droopNose) {
        const double hinge = f.noseLength * kDroopHinge;
        if (d < hinge) {
            // The drop is zero at the hinge, so the skin stays joined, and grows towards the tip.
            // With a hinge 2 units back the tip sinks by about 0.43. Top and bottom move together,
            // which keeps the section height.
            const double drop = (hinge - d) * std::tan(kDroopDegrees * Rad);
            top -= drop;
            bottom -= drop;
        }
    }
    // Tail: the belly sweeps up first, the top comes down late, to a small end.
    double tailStart = f.length - f.tailLength;
    if (d > tailStart && f.tailLength > 0) {
        double v = (d - tailStart) / f.tailLength;
        double endY = f.centreY + f.tailRise;
        double endHalf = std::max(r * 0.1, 0.005);
        double topEnd = std::max(endY + endHalf * 0.8, endY);
        // The exponents set the timing. Halfway along the tail the top has made 22% of its move,
        // the belly 45% and the width 33%.
        top = top + (topEnd - top) * std::pow(v, 2.2);
        bottom = bottom + (endY - endHalf * 0.8 - bottom) * std::pow(v, 1.15);
        half = half + (endHalf - half) * std::pow(v, 1.6);
    }
    // A hump over the front (an upper deck).
    if (x.upperDeck > 0) {
        double rise = x.upperDeckHeight;
        double start = f.noseLength * 0.35, full = f.noseLength * 1.15, end = x.upperDeck,
               fade = x.upperDeck * 0.45;
        // With upperDeck at 20, the full rise holds up to d = 20 and has faded out at 29.
        double k =
            d < full ? Smooth((d - start) / (full - start)) : (d < end ? 1.0 : 1 - Smooth((d - end) / fade));
        top += rise * k;
    }
    // The hump raised the top alone, so the centre moves up by half the rise and the half height
    // grows by the same amount.
    centre = Vec3(xOffset, (top + bottom) / 2, f.noseZ - d);
    halfWidth = std::max(half, 0.002);
    halfHeight = std::max((top - bottom) / 2, 0.002);
}

// Angle 0 is the top and 90 the +x side. Inflate lengthens both half axes, so it is an exact skin
// offset just at the top, bottom and sides.
Vec3 FuselageSurface::Point(double s, double angleDeg, double inflate) const
{
    Vec3 c;
    double hw, hh;
    Section(s, c, hw, hh);
    double a = angleDeg * Rad;
    double sx = std::sin(a), cy = std::cos(a);
    if (squareness > 0) {
        // A superellipse: flatter sides and top.
        double e = 2.0 / (2.0 + 4.0 * squareness);
        // The power works on the absolute value, since a negative base with a fractional exponent
        // gives NaN; the sign is put back after. With squareness 0.5, e is 0.5 and the 45 degree
        // point moves out from 0.71 to 0.84.
        sx = (sx < 0 ? -1 : 1) * std::pow(std::abs(sx), e);
        cy = (cy < 0 ? -1 : 1) * std::pow(std::abs(cy), e);
    }
    // The hump narrows the top of the section so that it reads as a deck, not a swelling.
    if (x.upperDeck > 0 && cy > 0) {
        double d = s * f.length;
        if (d < x.upperDeck * 1.4) {
            double nominalTop = f.centreY + f.radius * f.heightRatio;
            double excess = std::max(0.0, c.y + hh - nominalTop);
            // The cubed cosine fades the pinch to nothing at the widest line, so the sides below
            // the deck keep their width.
            double pinch = excess / (hh * 2) * std::pow(cy, 3.0);
            sx *= 1 - 0.55 * pinch;
        }
    }
    return Vec3(c.x + sx * (hw + inflate), c.y + cy * (hh + inflate), c.z);
}

double FuselageSurface::TopAt(double z) const
{
    // Agrees with Point at angle 0 without inflate, where neither squareness nor the deck pinch
    // has an effect.
    Vec3 c;
    double hw, hh;
    Section(AtZ(z), c, hw, hh);
    return c.y + hh;
}

double FuselageSurface::BottomAt(double z) const
{
    Vec3 c;
    double hw, hh;
    Section(AtZ(z), c, hw, hh);
    return c.y - hh;
}

double FuselageSurface::HalfWidthAt(double z) const
{
    Vec3 c;
    double hw, hh;
    Section(AtZ(z), c, hw, hh);
    return hw;
}

// ---- Wings and tails ----

std::vector<PlanformStation> Stations(const SurfacePlanform& s, int cuts, bool fin)
{
    // Runs from root (t = 0) to tip (t = 1). A wing's span is tip to tip, so half of it less the
    // root offset remains per side; a fin's span is its whole height. With no length left the list
    // is empty, and AddSurface then adds nothing.
    std::vector<PlanformStation> out;
    double half = fin ? s.span : s.span / 2;
    double start = fin ? 0 : s.root.x;
    double length = half - start;
    if (length <= 0)
        return out;
    auto le = [&](double t) {
        // A profile needs two points or more to take effect; with one, the loop never runs and the
        // sweep angles decide. Its x is the span fraction and its y the distance back.
        if (!s.leadingProfile.empty()) {
            const auto& lp = s.leadingProfile;
            for (size_t i = 1; i < lp.size(); ++i)
                if (t <= lp[i].x || i + 1 == lp.size()) {
                    double k = Mathf::Clamp01((t - lp[i - 1].x) / std::max(lp[i].x - lp[i - 1].x, 1e-9));
                    return lp[i - 1].y + (lp[i].y - lp[i - 1].y) * k;
                }
        }
        // The outer sweep continues from where the inner one ends. With length 10, kink 0.3, inner
        // sweep 45 and outer 30, the edge at 5 lies 3 + 2 * 0.577 = 4.15 back.
        double along = t * length;
        double kinkAt = s.kink * length;
        double back;
        if (s.kink > 0 && along < kinkAt)
            back = along * std::tan(s.innerSweep * Rad);
        else if (s.kink > 0)
            back = kinkAt * std::tan(s.innerSweep * Rad) + (along - kinkAt) * std::tan(s.sweep * Rad);
        else
            back = along * std::tan(s.sweep * Rad);
        return back;
    };
    auto chord = [&](double t) {
        if (!s.chordProfile.empty()) {
            const auto& cp = s.chordProfile;
            for (size_t i = 1; i < cp.size(); ++i)
                if (t <= cp[i].x || i + 1 == cp.size()) {
                    double k = Mathf::Clamp01((t - cp[i - 1].x) / std::max(cp[i].x - cp[i - 1].x, 1e-9));
                    return cp[i - 1].y + (cp[i].y - cp[i - 1].y) * k;
                }
        }
        if (s.elliptical)
            return std::max(s.rootChord * std::sqrt(std::max(1 - t * t, 0.0)), s.tipChord);
        if (s.kink > 0 && t < s.kink)
            return s.rootChord + (s.kinkChord - s.rootChord) * (t / s.kink);
        if (s.kink > 0)
            return s.kinkChord + (s.tipChord - s.kinkChord) * ((t - s.kink) / (1 - s.kink));
        return s.rootChord + (s.tipChord - s.rootChord) * t;
    };
    std::vector<double> ts;
    int n = std::max(cuts, 1);
    if (s.elliptical)
        n = std::max(n, 8);
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        if (s.elliptical)
            t = std::sin(t * Mathf::Pi / 2); // closer cuts near the rounded tip
        ts.push_back(t);
    }
    // Profile corners get stations of their own; otherwise the straight skin between even cuts
    // would slice them off.
    for (const Vec2& p : s.chordProfile)
        ts.push_back(p.x);
    for (const Vec2& p : s.leadingProfile)
        ts.push_back(p.x);
    if (!s.chordProfile.empty() || !s.leadingProfile.empty()) {
        std::sort(ts.begin(), ts.end());
        ts.erase(std::unique(ts.begin(), ts.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
                 ts.end());
    }
    if (s.kink > 0 && !s.elliptical) {
        ts.push_back(s.kink);
        std::sort(ts.begin(), ts.end());
        // Near-equal cuts are dropped, as two stations in one place would make a band of no width.
        // Four cuts with a kink at 0.3 give 0, 0.25, 0.3, 0.5, 0.75 and 1.
        ts.erase(std::unique(ts.begin(), ts.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
                 ts.end());
    }
    double dihedral = std::tan(s.dihedral * Rad);
    for (double t : ts) {
        double c = chord(t);
        double back = le(t);
        // With root chord 2 and local chord 1, the edge moves back 0.25 and the quarter point lies
        // at 0.25 + 0.25 = 0.5, the same as at the root.
        if (s.elliptical) // a straight line at a quarter of the chord
            back = 0.25 * (s.rootChord - c);
        Vec3 lead;
        if (fin)
            lead = Vec3(s.root.x, s.root.y + t * length, s.root.z - back);
        else
            lead = Vec3(start + t * length, s.root.y + t * length * dihedral, s.root.z - back);
        out.push_back({t, lead, c});
    }
    return out;
}

// Side is 1 or -1. It mirrors a wing's whole x, but for a fin it flips just the offsets from the
// root line, so the fin's root x must already be on the right side. ChordFrom and chordTo cut out
// a part of the chord, such as a moving surface.
void AddSurface(SlotMeshes& out, const std::vector<PlanformStation>& stations, double thickness, int side,
                bool fin, double finCant, int foilPoints, int slot, double chordFrom, double chordTo)
{
    if (stations.size() < 2)
        return;
    int half = std::max(foilPoints / 2, 3);
    std::vector<std::vector<Vec3f>> rows;
    std::vector<Vec3f> insides;
    double cant = finCant * Rad;
    Vec3 base = stations.front().leading;
    for (auto& st : stations) {
        std::vector<Vec3f> ring;
        Vec3 mid(0);
        // Upper surface from the aft end to the front, lower surface back again.
        for (int k = 0; k < 2 * half; ++k) {
            bool upper = k < half;
            // Both halves include the front point, once above and once below, so the ring has 2 *
            // half points and Grid closes the gap at the aft end.
            double u = upper ? double(half - 1 - k) / (half - 1) : double(k - half) / (half - 1);
            u = 0.5 * (1 - std::cos(u * Mathf::Pi)); // closer points at the leading edge
            double xc = chordFrom + (chordTo - chordFrom) * u;
            // Thickness is read at the place on the full chord, so a partial piece keeps the
            // outline of the whole foil.
            double y = FoilHalfThickness(xc, thickness) * st.chord * (upper ? 1 : -1);
            Vec3 p;
            if (fin) {
                Vec3 local(y, st.leading.y - base.y, -xc * st.chord);
                // Cant the fin outward about its root line (z axis).
                Vec3 r(local.x * std::cos(cant) + local.y * std::sin(cant),
                       -local.x * std::sin(cant) + local.y * std::cos(cant), local.z);
                // A fin 2 high canted by 30 degrees has its tip 1 outward and 1.73 up.
                p = Vec3(base.x + r.x * side, base.y + r.y, st.leading.z + r.z);
            } else {
                p = Vec3((st.leading.x) * side, st.leading.y + y, st.leading.z - xc * st.chord);
            }
            ring.push_back(Vec3f(p));
            mid += p;
        }
        rows.push_back(ring);
        // The ring's average serves Grid as the inside point and the caps as the fan centre.
        insides.push_back(Vec3f(mid / double(ring.size())));
    }
    out.Grid(rows, true, insides, [slot](int, int) { return slot; });
    // Close the tip (and the root of a moving part) with a fan.
    auto cap = [&](const std::vector<Vec3f>& ring, const Vec3f& centre, const Vec3f& normal) {
        Mesh m;
        MeshVertex c;
        c.position = centre;
        c.normal = normal;
        m.vertices.push_back(c);
        // The cap copies the ring points with one flat normal, which keeps a hard edge against the
        // smooth skin.
        for (auto& p : ring) {
            MeshVertex v;
            v.position = p;
            v.normal = normal;
            m.vertices.push_back(v);
        }
        uint32_t n = uint32_t(ring.size());
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t a = 0, b = 1 + i, d = 1 + (i + 1) % n;
            Vec3f face = glm::cross(m.vertices[b].position - c.position, m.vertices[d].position - c.position);
            if (glm::dot(face, normal) < 0)
                std::swap(b, d);
            m.indices.insert(m.indices.end(), {a, b, d});
        }
        out[slot].Merge(m);
    };
    // The direction comes from the last two ring centres, which must differ for the normalize to
    // work.
    Vec3f outTip = glm::normalize(insides.back() - insides[insides.size() - 2]);
    cap(rows.back(), insides.back(), outTip);
    // A surface with the full chord stays open at its root.
    if (chordFrom > 0 || chordTo < 1)
        cap(rows.front(), insides.front(), -outTip);
}

} // namespace vt::content
