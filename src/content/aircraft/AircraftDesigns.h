#pragma once
// The shapes of the 31 aircraft: one data row each, with the real type's proportions, from which
// the shared builder makes the model. Everything is in scene units (1 unit = 10 m) in the model's
// own frame: x right, y up, z forward; the origin lies on the centre line at wheel-contact level
// (y = 0 is where the tyres touch the ground), at about the centre of mass along z.
#include <vector>

#include "engine/io/Enum.h"
#include "engine/math/Math.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt::content {

VT_ENUM(WingMount, Low, Mid, High)
/// Conventional: fin with a tailplane at its foot. TTail: tailplane on top of the fin.
/// Cruciform: tailplane part way up the fin. TwinFins: two fins (set apart by `finOffset`).
/// EndplateFins: fins at the tailplane's tips. QuadFins: two fins each side on the tailplane.
/// FinOnly: a fin without tailplane (deltas). NoTail: flying wing.
VT_ENUM(TailType, Conventional, TTail, Cruciform, TwinFins, EndplateFins, QuadFins, FinOnly, NoTail)
/// Turbofan: round pod on a pylon (or on the rear fuselage). Turbojet: slim nozzle of a fighter
/// buried in the body, or a slim pod. Turboprop, Radial and Inline carry a tractor propeller;
/// Pusher a propeller behind its nacelle. Buried: intake and nozzle only (flying wing).
VT_ENUM(EngineKind, Turbofan, Turbojet, Turboprop, Radial, Inline, Pusher, Buried)

/// One engine, or a pair mirrored across the centre line.
struct EngineMount {
    EngineKind kind = EngineKind::Turbofan;
    Vec3 position{0};      // centre of the intake face (or of the propeller hub of a tractor), right side
    double radius = 0;     // nacelle (or cowling) radius
    double length = 0;     // nacelle length behind `position`
    bool mirrored = true;  // a second engine at -x
    double propRadius = 0; // propeller disc radius; 0 for jets
    int blades = 0;
};

/// A wing or a tail surface. For a fin, `span` is its height and `dihedral` its cant from upright.
struct SurfacePlanform {
    double span = 0;      // tip to tip (a fin: root to tip)
    double rootChord = 0; // chord where it meets the body
    double tipChord = 0;
    double sweep = 0;        // leading-edge sweep, degrees; negative sweeps forward
    double dihedral = 0;     // degrees
    Vec3 root{0};            // leading edge of the root chord (x: half the body width it starts from)
    double thickness = 0.12; // over chord
    double kink = 0;         // 0 for a straight taper; else the fraction of the half span where the
    double kinkChord = 0;    // chord is `kinkChord` and the leading edge changes from
    double innerSweep = 0;   // `innerSweep` (inside the kink) to `sweep` (outside)
    bool elliptical = false; // rounded outline (chord falls off as an ellipse)
    /// (fraction of the half span, chord) points that replace the taper: a saw-tooth trailing edge.
    std::vector<Vec2> chordProfile;
    /// (fraction of the half span, distance back from the root's leading edge) points that replace
    /// the sweep: a curved leading edge (an ogee).
    std::vector<Vec2> leadingProfile;
};

/// The cross-sections of the body, from nose to tail.
struct FuselageShape {
    double length = 0;
    double noseZ = 0;           // z of the nose tip
    double radius = 0;          // half the width of the cylinder
    double heightRatio = 1;     // height over width
    double centreY = 0;         // y of the cylinder's axis
    double noseLength = 0;      // from the tip to the full section
    double tailLength = 0;      // from the full section to the tail's end
    double tailRise = 0;        // how far the tail's end sits above the axis
    double noseDrop = 0;        // how far the nose tip sits below the axis
    double noseBluntness = 0.5; // 0 a needle, 1 a hemisphere
};

/// The wheels. Contact points lie at y = 0, the wheel centres at their radius above; only a tail
/// wheel's contact lies higher, on the ground line of the nose-up stance (`groundPitch`).
struct GearLayout {
    bool tailWheel = false; // the steering wheel sits under the tail instead of the nose
    /// Contact point of the steering wheel (nose or tail). When its x is not 0 there are two,
    /// mirrored: the right one at +x and its twin at -x.
    Vec3 steerWheel{0};
    double steerWheelRadius = 0;
    /// Contact point of the right main wheel group; the left one mirrors it at -x.
    Vec3 mainWheel{0};
    double mainWheelRadius = 0;
    bool retractable = true; // fixed gear stays down
    // The rest only shapes the model; the flight body stands on the wheels above.
    int mainWheelRows = 1;     // wheels one behind the other on each main leg (a bogie)
    int mainWheelsAbreast = 1; // wheels side by side on each main leg
    int steerWheelsAbreast = 1;
    Vec3 innerMain{0}; // a second pair of main legs nearer the centre line (x 0: none)
    Vec3 outrigger{0}; // small wing-tip wheels (x 0: none)
    double outriggerRadius = 0;
};

/// Parts that only some types have.
struct DesignExtras {
    double upperDeck = 0; // length of a hump over the front fuselage
    double upperDeckHeight = 0;
    bool doubleDeck = false; // full-length upper deck
    double holdRadius = 0;   // bulged hold over the fuselage
    double holdCentreY = 0;
    double boomOffset = 0;          // twin fuselages at +-x (the wing joins them)
    bool carriedOrbiter = false;    // a winged orbiter riding on top
    bool carriedSpaceplane = false; // a small spaceplane hung under the centre wing
    bool swingWing = false;         // outer wing panels pivot; `sweptSweep` when closed
    double sweptSweep = 0;
    double pivotX = 0;
    bool chines = false; // sharp edges along the forward fuselage
    bool droopNose = false;
    bool winglets = false;
    bool sharklets = false; // curved winglets
    bool rakedTips = false;
    bool foldingTips = false;
    double endplateFins = 0; // height of small fins at the tailplane's tips (0 none)
    /// Nose-up attitude on the ground, degrees (tail-wheel types): the tail wheel's contact is
    /// raised to meet the ground in it, and the model leans back by it for showing.
    double groundPitch = 0;
    bool glazedNose = false;
    bool roundDials = false; // an instrument panel of round dials, from before glass screens
    bool corrugated = false;
    bool pairedNacelles = false; // engines side by side in shared boxy nacelles
    bool bubbleCanopy = false;
    bool cargoRamp = false;  // upswept rear fuselage
    bool lerx = false;       // leading-edge root extensions (fighters)
    double intakeZ = 0;      // a fighter's intake face (0: just ahead of the wing root)
    double intakeDrop = 0;   // how far the intakes hang lower than the engines' axis
    bool chinIntake = false; // one intake under the cockpit for both engines
    double finOffset = 0;    // twin fins at +-x
};

/// Default livery: the colours of the four paint slots and the lettering.
struct Livery {
    Color trim;   // slot 1: engines, belly, details ("Model")
    Color body;   // slot 2: fuselage ("Body")
    Color tail;   // slot 3: fin and tail ("Paint")
    Color stripe; // slot 4: cheat line and wing tips ("Diff1")
    const char* wingText = "";
    const char* bodyText = "";
    const char* tailText = "";
};

struct AircraftDesign {
    PlaneName plane = PlaneName::Ev55;
    double length = 0, span = 0, height = 0; // overall
    FuselageShape fuselage;
    SurfacePlanform wing;
    WingMount wingMount = WingMount::Low;
    TailType tail = TailType::Conventional;
    SurfacePlanform fin; // right fin for twin types
    SurfacePlanform tailplane;
    SurfacePlanform canard; // span 0: none
    std::vector<EngineMount> engines;
    GearLayout gear;
    Vec3 centreOfMass{0};
    Vec3 cockpitEye{0}; // the pilot's eye (left seat)
    DesignExtras extras;
    Livery livery;
    int windows = 0; // cabin windows a side (0: none)

    bool HasPropellers() const;
};

namespace AircraftDesigns {
/// The row of an aircraft, in scene units.
const AircraftDesign& Get(PlaneName plane);
/// All 31, in catalogue value order.
const std::vector<AircraftDesign>& All();
} // namespace AircraftDesigns

} // namespace vt::content
