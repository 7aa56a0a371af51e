/*
 * Holds the table of aircraft rows: gathers them from their row functions in metres, converts each
 * to scene units and sorts them by enum value. The table is built on the first request and then
 * kept, so the references handed out stay valid. Lookup uses the enum value as an index, which
 * works as long as the values run from 0 without gaps and each has one row.
 */
#include "content/aircraft/AircraftDesigns.h"

#include <algorithm>
#include <cmath>

#include "content/aircraft/DesignRows.h"

namespace vt::content {

namespace {

using namespace DesignRows;

constexpr double UnitsPerMetre = 0.1;

// Lengths of a row from metres to scene units; angles and ratios stay.
void ScaleSurface(SurfacePlanform& s, double k)
{
    s.span *= k, s.rootChord *= k, s.tipChord *= k, s.kinkChord *= k;
    // A profile point's x is a fraction of the half span and must not be scaled; its y is a
    // length. The point (0.5, 4) becomes (0.5, 0.4).
    for (Vec2& p : s.chordProfile)
        p.y *= k;
    for (Vec2& p : s.leadingProfile)
        p.y *= k;
    s.root *= k;
}

// Works on a copy and must be applied once to a row, since a second pass would shrink it tenfold
// again.
AircraftDesign ToSceneUnits(AircraftDesign d)
{
    const double k = UnitsPerMetre;
    d.length *= k, d.span *= k, d.height *= k;
    FuselageShape& f = d.fuselage;
    f.length *= k, f.noseZ *= k, f.radius *= k, f.centreY *= k, f.noseLength *= k, f.tailLength *= k;
    f.tailRise *= k, f.noseDrop *= k;
    for (SurfacePlanform* s : {&d.wing, &d.fin, &d.tailplane, &d.canard})
        ScaleSurface(*s, k);
    for (EngineMount& e : d.engines) {
        e.position *= k;
        e.radius *= k, e.length *= k, e.propRadius *= k;
    }
    // The wheel positions are scaled before the tail wheel's height is derived from them, so that
    // height needs no scaling. With the wheels 1.0 apart along z and a pitch of 12 degrees, it
    // becomes about 0.21, replacing the row's own y.
    GearLayout& g = d.gear;
    g.steerWheel *= k, g.mainWheel *= k, g.innerMain *= k, g.outrigger *= k;
    g.steerWheelRadius *= k, g.mainWheelRadius *= k, g.outriggerRadius *= k;
    // A tail wheel meets the ground of the nose-up stance, which pivots on the main wheels.
    if (g.tailWheel)
        g.steerWheel.y = (g.mainWheel.z - g.steerWheel.z) * std::tan(d.extras.groundPitch * Mathf::Deg2Rad);
    d.centreOfMass *= k, d.cockpitEye *= k;
    DesignExtras& x = d.extras;
    x.upperDeck *= k, x.upperDeckHeight *= k, x.holdRadius *= k, x.holdCentreY *= k, x.boomOffset *= k;
    x.pivotX *= k, x.endplateFins *= k, x.finOffset *= k, x.intakeZ *= k, x.intakeDrop *= k;
    return d;
}

std::vector<AircraftDesign> MakeAll()
{
    std::vector<AircraftDesign> rows = {
        Ev55(),
        Fokker(),
        Bombardier(),
        Embraer195(),
        AirbusA350(),
        Boeing777(),
        Boeing747(),
        AirbusA380(),
        Concorde(),
        Antonov(),
        GulfstreamG150(),
        Beluga(),
        SpaceShuttleCarrier(),
        AirForceOne(),
        CessnaCitationX(),
        B2Bomber(),
        GrummanX29(),
        WhiteKnight(),
        BlackBird(),
        MIG29(),
        EurofighterTyphoon(),
        F22Raptor(),
        BoeingB52Stratofortress(),
        JunkersJU52(),
        Globemaster3(),
        GrummanC2Greyhound(),
        SupermarineSpitfire(),
        TupolevTU160(),
        B29Superfortress(),
        PiaggioAeroAvanti(),
        Boeing777X(),
    };
    for (AircraftDesign& row : rows)
        row = ToSceneUnits(row);
    // Get() indexes by enum value, so the listing order above is free but this sort is required.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return int(a.plane) < int(b.plane); });
    return rows;
}

} // namespace

bool AircraftDesign::HasPropellers() const
{
    return std::any_of(engines.begin(), engines.end(), [](auto& e) { return e.propRadius > 0; });
}

const std::vector<AircraftDesign>& AircraftDesigns::All()
{
    static const std::vector<AircraftDesign> rows = MakeAll();
    return rows;
}

const AircraftDesign& AircraftDesigns::Get(PlaneName plane)
{
    const auto& rows = All();
    // A value outside the table gives the nearest end row instead of reading out of bounds: with
    // 31 rows, 40 becomes 30 and -1 becomes 0.
    int i = std::clamp(int(plane), 0, int(rows.size()) - 1);
    return rows[size_t(i)];
}

} // namespace vt::content
