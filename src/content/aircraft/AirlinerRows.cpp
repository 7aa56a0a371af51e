// The design rows of the airliners, freighters, business and regional aircraft.
#include <cmath>

#include "content/aircraft/DesignRows.h"

namespace vt::content::DesignRows {

// Fills design rows, one function for an aircraft, with the sizes, engine layout, landing gear,
// cockpit position and colours its shape is made from. Rows are returned by value, so a caller may
// change its copy without touching later calls. Some numbers are repeated and must agree, such as
// the overall length and span with those of the body and wing. The 777 and 747 variants start from
// a shared base row and then overwrite parts of it, so an edit to a base reaches every variant
// that doesn't replace that field.
AircraftDesign Ev55()
{
    AircraftDesign d;
    d.plane = P::Ev55;
    d.length = 14.35, d.span = 16.1, d.height = 4.84;
    // Names in such a list must follow the order in which the struct declares its fields, or C++20
    // rejects it; a field left out takes its default. The body reaches from z 6.1 back to 6.1 -
    // 14.35 = -8.25. Nose and tail take 3.2 + 6.3 = 9.5 of that length, leaving 4.85 between them.
    d.fuselage = {.length = 14.35,
                  .noseZ = 6.1,
                  .radius = 0.92,
                  .heightRatio = 1.15,
                  .centreY = 1.65,
                  .noseLength = 3.2,
                  .tailLength = 6.3,
                  .tailRise = 0.65,
                  .noseDrop = 0.25,
                  .noseBluntness = 0.6};
    // The span here repeats d.span, so change both together. The root height of 2.55 is 0.9 above
    // the body's centre at 1.65, which has to agree with the High mount set below.
    d.wing = {.span = 16.1,
              .rootChord = 1.95,
              .tipChord = 1.25,
              .sweep = 2,
              .dihedral = 1.5,
              .root = {0, 2.55, 0.6},
              .thickness = 0.15};
    d.wingMount = WingMount::High;
    d.tail = TailType::Conventional;
    // A fin on the centreline is placed by z alone, with x and y left at 0. The tailplane's root
    // on the next line does carry a height.
    d.fin = {.span = 2.3, .rootChord = 2.3, .tipChord = 1.0, .sweep = 32, .root = {0, 0, -5.4}};
    d.tailplane = {.span = 6.0, .rootChord = 1.4, .tipChord = 0.8, .sweep = 8, .root = {0, 2.0, -6.6}};
    // The single entry lies at positive x, the right side. The propeller needs room on two sides:
    // its lowest point is 2.25 - 1.1 = 1.15 above the wheels' y of 0, and its inner edge is 2.6 -
    // 1.1 = 1.5 from the centreline, outside the body's radius of 0.92.
    d.engines = {{.kind = EK::Turboprop,
                  .position = {2.6, 2.25, 2.1},
                  .radius = 0.38,
                  .length = 2.6,
                  .propRadius = 1.1,
                  .blades = 5}};
    // The main wheels stand at z -0.6, just behind the centre of mass at z 0, and the steer wheel
    // far ahead of it. Moving the main wheels in front of the centre of mass would leave the
    // aircraft resting on its tail.
    d.gear = {.steerWheel = {0, 0, 4.6},
              .steerWheelRadius = 0.28,
              .mainWheel = {1.3, 0, -0.6},
              .mainWheelRadius = 0.34};
    // The height repeats the fuselage's centreY, here and in the other rows; a body that is raised
    // or lowered needs both changed.
    d.centreOfMass = {0, 1.65, 0};
    // Negative x puts the eye in the left-hand seat. It sits 6.1 - 4.5 = 1.6 behind the nose tip,
    // so it has to move along whenever noseZ does.
    d.cockpitEye = {-0.38, 2.15, 4.5};
    // The four colours come in the order of the first four paint slots: trim, body, tail, stripe.
    d.livery = {.trim = DarkGrey,
                .body = White,
                .tail = Hex(0x1F5FA8),
                .stripe = Hex(0xE0A21B),
                .wingText = "OK-EVA",
                .bodyText = "OUTBACK",
                .tailText = "EV"};
    d.windows = 5;
    return d;
}

AircraftDesign Fokker()
{
    AircraftDesign d;
    d.plane = P::Fokker;
    d.length = 25.25, d.span = 29.0, d.height = 8.32;
    // No heightRatio is named, so the section keeps the default proportion. The body ends at z
    // 11.2 - 25.25 = -14.05, and the tailplane's root at z -11.3 lies ahead of that.
    d.fuselage = {.length = 25.25,
                  .noseZ = 11.2,
                  .radius = 1.35,
                  .centreY = 2.25,
                  .noseLength = 4.0,
                  .tailLength = 8.5,
                  .tailRise = 0.9,
                  .noseDrop = 0.3,
                  .noseBluntness = 0.55};
    d.wing = {.span = 29.0,
              .rootChord = 3.5,
              .tipChord = 1.4,
              .sweep = 3.5,
              .dihedral = 2.5,
              .root = {0, 3.45, 1.4},
              .thickness = 0.15};
    d.wingMount = WingMount::High;
    d.tail = TailType::Conventional;
    d.fin = {.span = 4.6, .rootChord = 4.4, .tipChord = 1.6, .sweep = 36, .root = {0, 0, -8.6}};
    d.tailplane = {
        .span = 9.7, .rootChord = 2.3, .tipChord = 1.1, .sweep = 12, .dihedral = 6, .root = {0, 3.2, -11.3}};
    // The propeller tips come within 3.7 - 1.83 = 1.87 of the centreline, 0.52 clear of the body's
    // radius of 1.35, and within 3.0 - 1.83 = 1.17 of y 0. A larger propRadius uses up both gaps
    // at once.
    d.engines = {{.kind = EK::Turboprop,
                  .position = {3.7, 3.0, 3.4},
                  .radius = 0.55,
                  .length = 5.6,
                  .propRadius = 1.83,
                  .blades = 6}};
    // The main wheels share x 3.7 with the engines, which puts the legs under the nacelles. Move
    // one sideways and the other should follow.
    d.gear = {.steerWheel = {0, 0, 9.4},
              .steerWheelRadius = 0.33,
              .mainWheel = {3.7, 0, -0.7},
              .mainWheelRadius = 0.45,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.25, 0};
    d.cockpitEye = {-0.5, 3.25, 9.9};
    d.livery = {.trim = MidGrey,
                .body = White,
                .tail = Hex(0xE2601C),
                .stripe = Hex(0x23407A),
                .wingText = "PH-FKR",
                .bodyText = "FIFTY",
                .tailText = "F50"};
    d.windows = 18;
    return d;
}

AircraftDesign Bombardier()
{
    AircraftDesign d;
    d.plane = P::Bombardier;
    d.length = 36.2, d.span = 24.85, d.height = 7.5;
    d.fuselage = {.length = 36.2,
                  .noseZ = 16.4,
                  .radius = 1.35,
                  .centreY = 2.0,
                  .noseLength = 4.2,
                  .tailLength = 9.0,
                  .tailRise = 0.9,
                  .noseDrop = 0.35};
    // The last three fields break the straight taper. A plain taper from 5.0 to 1.1 would still
    // have a chord of about 4.0 a quarter of the way out; kinkChord brings it down to 3.3 there,
    // so the wing narrows quickly near the body and slowly beyond. Sweep and innerSweep are equal,
    // so the break comes from the chords alone.
    d.wing = {.span = 24.85,
              .rootChord = 5.0,
              .tipChord = 1.1,
              .sweep = 28,
              .dihedral = 5,
              .root = {0, 1.05, 3.2},
              .kink = 0.25,
              .kinkChord = 3.3,
              .innerSweep = 28};
    d.wingMount = WingMount::Low;
    d.tail = TailType::TTail;
    d.fin = {.span = 4.1, .rootChord = 4.8, .tipChord = 2.9, .sweep = 45, .root = {0, 0, -14.2}};
    // For a T-tail the root height of 7.3 puts the tailplane on top of the fin, just under the
    // overall height of 7.5. If the fin's size or the height changes, this number has to follow by
    // hand.
    d.tailplane = {.span = 8.5, .rootChord = 2.4, .tipChord = 1.0, .sweep = 32, .root = {0, 7.3, -18.3}};
    // These engines sit beside the rear body, far behind the wing's root at z 3.2. Their inner
    // edge is 2.35 - 0.66 = 1.69 from the centreline, which leaves 0.34 to the body's radius of
    // 1.35; a larger radius must come with a larger x.
    d.engines = {{.kind = EK::Turbofan, .position = {2.35, 2.75, -10.6}, .radius = 0.66, .length = 3.7}};
    d.gear = {.steerWheel = {0, 0, 13.8},
              .steerWheelRadius = 0.3,
              .mainWheel = {2.0, 0, -1.1},
              .mainWheelRadius = 0.45,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.0, 0};
    d.cockpitEye = {-0.5, 2.75, 14.6};
    d.extras.winglets = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x0D3B66),
                .stripe = Hex(0xD62839),
                .wingText = "C-GCRJ",
                .bodyText = "REGIONAL",
                .tailText = "RJ"};
    d.windows = 24;
    return d;
}

AircraftDesign Embraer195()
{
    AircraftDesign d;
    d.plane = P::Embraer195;
    d.length = 38.65, d.span = 28.72, d.height = 10.55;
    // The body runs from z 17.3 to 17.3 - 38.65 = -21.35. Lengthening it without moving noseZ puts
    // the whole gain behind the wing, so the tail surfaces would need a new z as well.
    d.fuselage = {.length = 38.65,
                  .noseZ = 17.3,
                  .radius = 1.5,
                  .heightRatio = 1.12,
                  .centreY = 2.55,
                  .noseLength = 4.6,
                  .tailLength = 10.0,
                  .tailRise = 1.0,
                  .noseDrop = 0.35};
    d.wing = {.span = 28.72,
              .rootChord = 6.6,
              .tipChord = 1.3,
              .sweep = 28,
              .dihedral = 5,
              .root = {0, 1.45, 4.8},
              .kink = 0.33,
              .kinkChord = 3.7,
              .innerSweep = 28};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 6.5, .rootChord = 5.6, .tipChord = 2.3, .sweep = 40, .root = {0, 0, -13.6}};
    d.tailplane = {
        .span = 12.1, .rootChord = 3.6, .tipChord = 1.3, .sweep = 32, .dihedral = 5, .root = {0, 3.0, -17.6}};
    // The nacelle hangs low under the wing: 1.35 - 0.85 = 0.5 is left between it and y 0, so there
    // is little room for a larger radius without raising the position.
    d.engines = {{.kind = EK::Turbofan, .position = {5.1, 1.35, 5.8}, .radius = 0.85, .length = 4.1}};
    d.gear = {.steerWheel = {0, 0, 14.4},
              .steerWheelRadius = 0.35,
              .mainWheel = {2.95, 0, -1.0},
              .mainWheelRadius = 0.55,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.55, 0};
    d.cockpitEye = {-0.55, 3.45, 15.9};
    d.extras.winglets = true;
    // Tail and stripe use the same colour, written out twice; change both to keep them matching.
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x00843D),
                .stripe = Hex(0x00843D),
                .wingText = "PR-EJE",
                .bodyText = "E-JET",
                .tailText = "195"};
    d.windows = 27;
    return d;
}

AircraftDesign AirbusA350()
{
    AircraftDesign d;
    d.plane = P::AirbusA350;
    d.length = 66.8, d.span = 64.75, d.height = 17.05;
    d.fuselage = {.length = 66.8,
                  .noseZ = 30.2,
                  .radius = 2.98,
                  .heightRatio = 1.06,
                  .centreY = 4.95,
                  .noseLength = 7.5,
                  .tailLength = 19.0,
                  .tailRise = 2.0,
                  .noseDrop = 0.7};
    // The sweep differs on the two sides of the kink, 30 inside and 32 outside, so here the
    // planform bends in angle as well as in chord.
    d.wing = {.span = 64.75,
              .rootChord = 14.8,
              .tipChord = 2.3,
              .sweep = 32,
              .dihedral = 6,
              .root = {0, 2.9, 8.6},
              .thickness = 0.11,
              .kink = 0.33,
              .kinkChord = 8.6,
              .innerSweep = 30};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 9.4, .rootChord = 10.4, .tipChord = 3.8, .sweep = 40, .root = {0, 0, -24.6}};
    d.tailplane = {
        .span = 18.6, .rootChord = 6.5, .tipChord = 2.3, .sweep = 32, .dihedral = 6, .root = {0, 5.8, -30.8}};
    // The lowest point of the nacelle is 2.35 - 1.7 = 0.65 above y 0, and its inner edge at x 9.7
    // - 1.7 = 8.0 stays outside the main wheels at x 5.3.
    d.engines = {{.kind = EK::Turbofan, .position = {9.7, 2.35, 12.4}, .radius = 1.7, .length = 6.6}};
    // Two rows of two wheels abreast make four wheels on a main leg.
    d.gear = {.steerWheel = {0, 0, 25.6},
              .steerWheelRadius = 0.55,
              .mainWheel = {5.3, 0, -2.8},
              .mainWheelRadius = 0.66,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 4.95, 0};
    d.cockpitEye = {-0.6, 6.2, 27.9};
    d.extras.sharklets = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x5B2A86),
                .stripe = Hex(0x5B2A86),
                .wingText = "F-WXWB",
                .bodyText = "XWB",
                .tailText = "350"};
    d.windows = 44;
    return d;
}

// Common row for the 777 variants. The caller passes the plane so that the row is tagged with the
// right aircraft; everything else describes the shorter variant, and Boeing777X overwrites what
// differs. A field added here is inherited there unless that function also sets it.
AircraftDesign Boeing777Base(P plane)
{
    AircraftDesign d;
    d.plane = plane;
    d.length = 63.7, d.span = 60.9, d.height = 18.5;
    d.fuselage = {.length = 63.7,
                  .noseZ = 28.6,
                  .radius = 3.1,
                  .centreY = 5.15,
                  .noseLength = 7.6,
                  .tailLength = 17.5,
                  .tailRise = 2.1,
                  .noseDrop = 0.8,
                  .noseBluntness = 0.6};
    d.wing = {.span = 60.9,
              .rootChord = 13.8,
              .tipChord = 2.1,
              .sweep = 33,
              .dihedral = 6,
              .root = {0, 3.1, 7.8},
              .thickness = 0.11,
              .kink = 0.3,
              .kinkChord = 8.2,
              .innerSweep = 31};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 9.9, .rootChord = 10.8, .tipChord = 3.6, .sweep = 42, .root = {0, 0, -23.4}};
    d.tailplane = {
        .span = 21.5, .rootChord = 6.6, .tipChord = 2.3, .sweep = 35, .dihedral = 7, .root = {0, 6.0, -29.6}};
    d.engines = {{.kind = EK::Turbofan, .position = {9.6, 2.9, 11.6}, .radius = 1.95, .length = 7.3}};
    // Three rows of two abreast give six wheels on a main leg. The longer variant replaces the two
    // wheel positions alone, so the radii and counts set here serve both.
    d.gear = {.steerWheel = {0, 0, 23.2},
              .steerWheelRadius = 0.55,
              .mainWheel = {5.5, 0, -2.6},
              .mainWheelRadius = 0.66,
              .mainWheelRows = 3,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 5.15, 0};
    d.cockpitEye = {-0.6, 6.5, 26.3};
    // The wing tip's form is chosen by separate flags in extras. A variant with other tips has to
    // clear this one as well as set its own.
    d.extras.rakedTips = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x17418C),
                .stripe = Hex(0x17418C),
                .wingText = "N777VT",
                .bodyText = "TRIPLE SEVEN",
                .tailText = "777"};
    d.windows = 42;
    return d;
}

AircraftDesign Boeing777()
{
    return Boeing777Base(P::Boeing777);
}

// Overwrites the base row in two ways. Assigning single fields keeps the rest, so the body's
// radius of 3.1, its centreY and the wing's dihedral, thickness and innerSweep carry over.
// Assigning a whole list, as for fin, tailplane, engines and livery, discards the base's values,
// so a field left out there falls back to its default and not to the base.
AircraftDesign Boeing777X()
{
    AircraftDesign d = Boeing777Base(P::Boeing777X);
    d.length = 76.72, d.span = 71.75, d.height = 19.68;
    // The extra length of 13.02 is split around the origin: the nose moves 5.0 forward, from 28.6
    // to 33.6, and the tail end moves 8.02 back, from -35.1 to -43.12. That keeps the centre of
    // mass and main wheels near z 0, while parts at the ends need new z values below.
    d.fuselage.length = 76.72, d.fuselage.noseZ = 33.6, d.fuselage.tailLength = 18.0;
    d.wing.span = 71.75, d.wing.rootChord = 14.6, d.wing.kinkChord = 8.4, d.wing.tipChord = 1.6;
    d.wing.sweep = 32, d.wing.root = {0, 3.1, 8.6};
    d.fin = {.span = 10.6, .rootChord = 11.0, .tipChord = 3.7, .sweep = 42, .root = {0, 0, -28.8}};
    d.tailplane = {
        .span = 21.8, .rootChord = 6.6, .tipChord = 2.3, .sweep = 35, .dihedral = 7, .root = {0, 6.0, -35.3}};
    // The radius grows by 0.25 and the centre rises by 0.2, so the gap under the nacelle hardly
    // changes: 3.1 - 2.2 = 0.9 against 2.9 - 1.95 = 0.95 in the base.
    d.engines = {{.kind = EK::Turbofan, .position = {9.9, 3.1, 12.6}, .radius = 2.2, .length = 7.6}};
    d.gear.steerWheel = {0, 0, 29.0};
    d.gear.mainWheel = {5.5, 0, -3.0};
    // The eye moves forward by the same 5.0 as the nose, which keeps it 2.3 behind the nose tip as
    // in the base row.
    d.cockpitEye = {-0.6, 6.5, 31.3};
    // The base has switched raked tips on, so they must be switched off before the folding ones
    // stand alone.
    d.extras.rakedTips = false;
    d.extras.foldingTips = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x1B6FB5),
                .stripe = Hex(0x7FC3E8),
                .wingText = "N779XW",
                .bodyText = "777X",
                .tailText = "777-9"};
    d.windows = 52;
    return d;
}

// Common row for the 747 variants. With `classic` set it gives the shorter span, the wider tip
// chord, the short upper deck and round dials without winglets; otherwise the longer span and
// upper deck with winglets. Body, tail, engines and gear don't depend on the flag.
AircraftDesign Boeing747Base(P plane, bool classic)
{
    AircraftDesign d;
    d.plane = plane;
    // The span has to be chosen before the wing is filled in, because the wing's list reads d.span
    // back. The half span is 29.8 for the classic form and 32.2 otherwise.
    d.length = 70.6, d.span = classic ? 59.6 : 64.4, d.height = 19.4;
    d.fuselage = {.length = 70.6,
                  .noseZ = 31.0,
                  .radius = 3.25,
                  .heightRatio = 1.05,
                  .centreY = 5.45,
                  .noseLength = 8.0,
                  .tailLength = 19.0,
                  .tailRise = 2.3,
                  .noseDrop = 1.0,
                  .noseBluntness = 0.6};
    // Taking the span from d.span keeps the two equal for both forms. With this line placed above
    // the choice of span, the wing would get whatever d.span held by default.
    d.wing = {.span = d.span,
              .rootChord = 16.0,
              .tipChord = classic ? 4.0 : 3.6,
              .sweep = 40,
              .dihedral = 7,
              .root = {0, 3.2, 10.0},
              .thickness = 0.11,
              .kink = 0.3,
              .kinkChord = 9.4,
              .innerSweep = 40};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 10.6, .rootChord = 12.2, .tipChord = 4.4, .sweep = 47, .root = {0, 0, -26.2}};
    d.tailplane = {
        .span = 22.2, .rootChord = 7.6, .tipChord = 2.8, .sweep = 37, .dihedral = 7, .root = {0, 6.2, -32.8}};
    // Two entries describe the right-hand side of a four-engined aircraft. The outer one lies 9.3
    // further out, 1.05 higher and 8.4 further back, following the wing's dihedral and sweep; if
    // either angle changes, both positions need another look. They are the same for both spans.
    d.engines = {{.kind = EK::Turbofan, .position = {11.9, 2.95, 6.8}, .radius = 1.35, .length = 6.6},
                 {.kind = EK::Turbofan, .position = {21.2, 4.0, -1.6}, .radius = 1.35, .length = 6.6}};
    // innerMain places a second main leg nearer the centreline, x 1.9 against 5.6, and 2.2 further
    // back, so the two legs don't stand side by side.
    d.gear = {.steerWheel = {0, 0, 25.4},
              .steerWheelRadius = 0.55,
              .mainWheel = {5.6, 0, -1.4},
              .mainWheelRadius = 0.62,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2,
              .innerMain = {1.9, 0, -3.6}};
    d.centreOfMass = {0, 5.45, 0};
    // The cockpit is on the upper deck, so the eye is 8.2 - 5.45 = 2.75 above the body's centre,
    // about twice the 1.35 of the 777 row. A change to the upper deck's height affects this point
    // too.
    d.cockpitEye = {-0.6, 8.2, 29.2};
    d.extras.upperDeck = classic ? 17.0 : 24.0;
    d.extras.upperDeckHeight = 2.7;
    d.extras.winglets = !classic;
    d.extras.roundDials = classic;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0xB3212F),
                .stripe = Hex(0xB3212F),
                .wingText = "N747VT",
                .bodyText = "JUMBO",
                .tailText = "747"};
    d.windows = 46;
    return d;
}

AircraftDesign Boeing747()
{
    return Boeing747Base(P::Boeing747, false);
}

// Takes the classic form and adds the orbiter and extra fins through extras. The tail type stays
// Conventional, so the base's centre fin and tailplane remain in the row beside the endplate fins.
// Engines, gear and window count come from the base.
AircraftDesign SpaceShuttleCarrier()
{
    AircraftDesign d = Boeing747Base(P::SpaceShuttleCarrier, true);
    // Replaces the base's 19.4, as the load on the back makes the aircraft taller; the body's own
    // measurements don't change.
    d.height = 24.0;
    d.extras.carriedOrbiter = true;
    d.extras.endplateFins = 4.2;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = White,
                .stripe = Hex(0x1C3F94),
                .wingText = "N905NA",
                .bodyText = "SHUTTLE CARRIER",
                .tailText = "905"};
    return d;
}

// Differs from the classic form in its plane tag and livery. The livery is assigned as a whole, so
// all four colours and three texts have to be given again.
AircraftDesign AirForceOne()
{
    AircraftDesign d = Boeing747Base(P::AirForceOne, true);
    d.livery = {.trim = Hex(0x1B3A6B),
                .body = White,
                .tail = White,
                .stripe = Hex(0x7FB1D8),
                .wingText = "28000",
                .bodyText = "UNITED STATES OF AMERICA",
                .tailText = "28000"};
    return d;
}

AircraftDesign AirbusA380()
{
    AircraftDesign d;
    d.plane = P::AirbusA380;
    d.length = 72.7, d.span = 79.8, d.height = 24.1;
    d.fuselage = {.length = 72.7,
                  .noseZ = 31.6,
                  .radius = 3.57,
                  .heightRatio = 1.18,
                  .centreY = 6.3,
                  .noseLength = 8.4,
                  .tailLength = 20.0,
                  .tailRise = 2.6,
                  .noseDrop = 1.2,
                  .noseBluntness = 0.7};
    // The thickness of 0.11 is a fraction of the chord, so the wing is about 17.7 x 0.11 = 1.95
    // deep at the root and 0.44 at the tip.
    d.wing = {.span = 79.8,
              .rootChord = 17.7,
              .tipChord = 4.0,
              .sweep = 35,
              .dihedral = 5.6,
              .root = {0, 3.3, 9.6},
              .thickness = 0.11,
              .kink = 0.32,
              .kinkChord = 11.0,
              .innerSweep = 35};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 12.2, .rootChord = 13.8, .tipChord = 5.0, .sweep = 40, .root = {0, 0, -29.8}};
    d.tailplane = {
        .span = 30.4, .rootChord = 8.6, .tipChord = 3.0, .sweep = 33, .dihedral = 6, .root = {0, 7.0, -36.4}};
    // From the inner to the outer engine x grows by 10.3, while y rises by 1.1 and z falls by 7.7,
    // roughly along the wing's 5.6 degrees of dihedral and 35 of sweep. The lowest point of the
    // inner nacelle is 3.3 - 1.55 = 1.75 above y 0.
    d.engines = {{.kind = EK::Turbofan, .position = {15.5, 3.3, 5.4}, .radius = 1.55, .length = 7.0},
                 {.kind = EK::Turbofan, .position = {25.8, 4.4, -2.3}, .radius = 1.55, .length = 7.0}};
    // As on the 747, innerMain adds a leg closer to the centreline, here 2.6 behind the outer one.
    d.gear = {.steerWheel = {0, 0, 26.0},
              .steerWheelRadius = 0.6,
              .mainWheel = {6.0, 0, -1.2},
              .mainWheelRadius = 0.7,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2,
              .innerMain = {2.0, 0, -3.8}};
    d.centreOfMass = {0, 6.3, 0};
    d.cockpitEye = {-0.6, 7.9, 29.6};
    d.extras.doubleDeck = true;
    d.extras.winglets = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x0A2A5E),
                .stripe = Hex(0xC8A24A),
                .wingText = "F-WWOW",
                .bodyText = "SUPERJUMBO",
                .tailText = "380"};
    d.windows = 48;
    return d;
}

AircraftDesign Concorde()
{
    AircraftDesign d;
    d.plane = P::Concorde;
    d.extras.roundDials = true;
    d.length = 61.66, d.span = 25.6, d.height = 12.2;
    // The low noseBluntness of 0.05 and the long nose of 12.0 give the needle shape; the airliner
    // rows that set a bluntness use 0.55 or more.
    d.fuselage = {.length = 61.66,
                  .noseZ = 37.0,
                  .radius = 1.44,
                  .heightRatio = 1.12,
                  .centreY = 4.6,
                  .noseLength = 12.0,
                  .tailLength = 10.0,
                  .tailRise = 0.5,
                  .noseDrop = 0.2,
                  .noseBluntness = 0.05};
    // The ogee: the leading edge sweeps back steeply from the root and eases towards the tip;
    // the trailing edge runs straight across.
    d.wing = {.span = 25.6,
              .rootChord = 27.7,
              .tipChord = 2.0,
              .sweep = 60,
              .dihedral = 0,
              .root = {0, 3.6, 16.0},
              .thickness = 0.03,
              .chordProfile = {{0, 27.7},
                               {0.117, 22.3},
                               {0.234, 17.3},
                               {0.352, 13.3},
                               {0.469, 10.4},
                               {0.625, 7.5},
                               {0.781, 5.1},
                               {0.898, 3.4},
                               {1, 2.0}},
              .leadingProfile = {{0, 0},
                                 {0.117, 5.5},
                                 {0.234, 10.5},
                                 {0.352, 14.5},
                                 {0.469, 17.5},
                                 {0.625, 20.5},
                                 {0.781, 23.0},
                                 {0.898, 24.8},
                                 {1, 26.0}}};
    d.wingMount = WingMount::Low;
    // With a fin alone, this row fills in no tailplane and that field keeps its default.
    d.tail = TailType::FinOnly;
    d.fin = {.span = 6.3,
             .rootChord = 11.0,
             .tipChord = 2.4,
             .sweep = 58,
             .root = {0, 0, -12.4},
             .thickness = 0.05};
    // The two engines on a side are 4.8 - 3.35 = 1.45 apart with a diameter of 1.24, so just 0.21
    // separates them. They share z and length, which lets them read as one paired nacelle, as
    // pairedNacelles below asks.
    d.engines = {{.kind = EK::Turbojet, .position = {3.35, 2.65, 2.0}, .radius = 0.62, .length = 13.5},
                 {.kind = EK::Turbojet, .position = {4.8, 2.7, 2.0}, .radius = 0.62, .length = 13.5}};
    d.gear = {.steerWheel = {0, 0, 17.2},
              .steerWheelRadius = 0.4,
              .mainWheel = {3.85, 0, -1.0},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    // The centre of mass is 0.5 ahead of the origin here, while the other rows keep it at z 0. The
    // main wheels at z -1.0 are therefore 1.5 behind it.
    d.centreOfMass = {0, 4.6, 0.5};
    d.cockpitEye = {-0.45, 5.5, 31.8};
    d.extras.droopNose = true;
    d.extras.pairedNacelles = true;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = White,
                .stripe = Hex(0x1C2F6B),
                .wingText = "G-BOAC",
                .bodyText = "CONCORDE",
                .tailText = "SST"};
    d.windows = 32;
    return d;
}

AircraftDesign Antonov()
{
    AircraftDesign d;
    d.plane = P::Antonov;
    d.length = 84.0, d.span = 88.4, d.height = 18.1;
    d.fuselage = {.length = 84.0,
                  .noseZ = 37.5,
                  .radius = 3.3,
                  .heightRatio = 1.12,
                  .centreY = 4.5,
                  .noseLength = 8.5,
                  .tailLength = 24.0,
                  .tailRise = 2.8,
                  .noseDrop = 0.6,
                  .noseBluntness = 0.7};
    // The negative dihedral makes the wing droop towards its tips, and the root at 8.4 is set high
    // enough to allow for it.
    d.wing = {.span = 88.4,
              .rootChord = 16.0,
              .tipChord = 3.5,
              .sweep = 33,
              .dihedral = -3,
              .root = {0, 8.4, 10.0},
              .thickness = 0.12,
              .kink = 0.3,
              .kinkChord = 9.5,
              .innerSweep = 33};
    d.wingMount = WingMount::High;
    d.tail = TailType::EndplateFins;
    // The fins stand on the tailplane's ends, so their root x of 16.3 is half the tailplane's span
    // of 32.6; change one and the other must follow. Unlike a centreline fin, this one gives a
    // height too, and at 5.2 it starts below the tailplane's 7.6.
    d.fin = {.span = 11.0, .rootChord = 7.2, .tipChord = 4.2, .sweep = 36, .root = {16.3, 5.2, -37.0}};
    d.tailplane = {.span = 32.6, .rootChord = 7.6, .tipChord = 4.4, .sweep = 32, .root = {0, 7.6, -36.5}};
    // Three entries stand for the right-hand side of a six-engined aircraft, evenly stepped along
    // the wing: 5.8 outwards, 0.3 down and 3.8 back each time. The steps match the wing's angles,
    // since 5.8 x tan 3 is about 0.3 and 5.8 x tan 33 is about 3.8.
    d.engines = {{.kind = EK::Turbofan, .position = {8.2, 6.9, 11.5}, .radius = 1.2, .length = 5.8},
                 {.kind = EK::Turbofan, .position = {14.0, 6.6, 7.7}, .radius = 1.2, .length = 5.8},
                 {.kind = EK::Turbofan, .position = {19.8, 6.3, 3.9}, .radius = 1.2, .length = 5.8}};
    // The steer wheel is off the centreline at x 1.0, where the other rows have 0, because this
    // aircraft has two nose legs side by side. Seven rows of two abreast make fourteen main wheels
    // on a side.
    d.gear = {.steerWheel = {1.0, 0, 30.5},
              .steerWheelRadius = 0.55,
              .mainWheel = {4.3, 0, -1.5},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 7,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 4.5, 0};
    d.cockpitEye = {-0.7, 7.3, 34.0};
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = White,
                .stripe = Hex(0x0F4C9A),
                .wingText = "UR-82060",
                .bodyText = "MRIYA",
                .tailText = "225"};
    d.windows = 6;
    return d;
}

AircraftDesign GulfstreamG150()
{
    AircraftDesign d;
    d.plane = P::GulfstreamG150;
    d.length = 17.3, d.span = 16.94, d.height = 5.82;
    d.fuselage = {.length = 17.3,
                  .noseZ = 7.6,
                  .radius = 0.94,
                  .heightRatio = 1.05,
                  .centreY = 1.55,
                  .noseLength = 3.4,
                  .tailLength = 5.4,
                  .tailRise = 0.55,
                  .noseDrop = 0.25,
                  .noseBluntness = 0.3};
    d.wing = {
        .span = 16.94, .rootChord = 3.6, .tipChord = 1.05, .sweep = 34, .dihedral = 3, .root = {0, 1.0, 2.0}};
    d.wingMount = WingMount::Low;
    d.tail = TailType::TTail;
    d.fin = {.span = 3.1, .rootChord = 2.9, .tipChord = 1.6, .sweep = 47, .root = {0, 0, -6.5}};
    // The T-tail's height of 5.6 keeps it just below the overall 5.82, so the two are to be
    // changed together.
    d.tailplane = {.span = 6.5, .rootChord = 1.6, .tipChord = 0.8, .sweep = 32, .root = {0, 5.6, -8.9}};
    // The engine's inner edge is 1.55 - 0.5 = 1.05 from the centreline, a mere 0.11 outside the
    // body's radius of 0.94. A wider body or engine would make them meet unless x grows too.
    d.engines = {{.kind = EK::Turbofan, .position = {1.55, 2.0, -2.9}, .radius = 0.5, .length = 2.8}};
    d.gear = {.steerWheel = {0, 0, 5.7},
              .steerWheelRadius = 0.22,
              .mainWheel = {1.4, 0, -0.55},
              .mainWheelRadius = 0.3,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 1.55, 0};
    d.cockpitEye = {-0.38, 2.0, 6.2};
    d.livery = {.trim = MidGrey,
                .body = White,
                .tail = Hex(0x2B2D42),
                .stripe = Hex(0x8D99AE),
                .wingText = "N150GA",
                .bodyText = "",
                .tailText = "G150"};
    d.windows = 7;
    return d;
}

AircraftDesign Beluga()
{
    AircraftDesign d;
    d.plane = P::Beluga;
    d.length = 56.15, d.span = 44.84, d.height = 17.24;
    // These measurements are for the lower body alone; the large hold above it is given separately
    // in extras.
    d.fuselage = {.length = 56.15,
                  .noseZ = 24.4,
                  .radius = 2.82,
                  .centreY = 4.2,
                  .noseLength = 5.0,
                  .tailLength = 15.0,
                  .tailRise = 1.8,
                  .noseDrop = 0.4,
                  .noseBluntness = 0.75};
    d.wing = {.span = 44.84,
              .rootChord = 10.6,
              .tipChord = 2.2,
              .sweep = 30,
              .dihedral = 5.5,
              .root = {0, 2.3, 5.0},
              .kink = 0.3,
              .kinkChord = 6.6,
              .innerSweep = 30};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 6.2, .rootChord = 7.6, .tipChord = 3.0, .sweep = 40, .root = {0, 0, -21.6}};
    d.tailplane = {
        .span = 19.2, .rootChord = 4.6, .tipChord = 2.0, .sweep = 32, .dihedral = 0, .root = {0, 6.2, -26.8}};
    d.engines = {{.kind = EK::Turbofan, .position = {7.7, 2.05, 8.9}, .radius = 1.3, .length = 6.0}};
    d.gear = {.steerWheel = {0, 0, 17.2},
              .steerWheelRadius = 0.45,
              .mainWheel = {4.8, 0, -1.6},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 4.2, 0};
    d.cockpitEye = {-0.6, 5.1, 22.6};
    // The hold is a second, wider section above the body. With its centre at 8.2 it spans y 4.35
    // to 12.05, while the body of radius 2.82 tops out near 4.2 + 2.82 = 7.02, so the two overlap
    // by about 2.7. Raising the centre or shrinking the radius by more than that would open a gap
    // between them.
    d.extras.holdRadius = 3.85;
    d.extras.holdCentreY = 8.2;
    // The small outer fins are added to the Conventional tail, whose centre fin remains, unlike
    // the Antonov's row, where the tail type itself replaces it.
    d.extras.endplateFins = 3.2;
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = Hex(0x00205B),
                .stripe = Hex(0x8FD3F5),
                .wingText = "F-GSTA",
                .bodyText = "BELUGA",
                .tailText = "ST"};
    d.windows = 0;
    return d;
}

AircraftDesign CessnaCitationX()
{
    AircraftDesign d;
    d.plane = P::CessnaCitationX;
    d.length = 22.04, d.span = 19.48, d.height = 5.77;
    d.fuselage = {.length = 22.04,
                  .noseZ = 9.8,
                  .radius = 0.93,
                  .heightRatio = 1.05,
                  .centreY = 1.5,
                  .noseLength = 3.8,
                  .tailLength = 6.8,
                  .tailRise = 0.55,
                  .noseDrop = 0.25,
                  .noseBluntness = 0.25};
    d.wing = {.span = 19.48,
              .rootChord = 4.2,
              .tipChord = 1.1,
              .sweep = 39,
              .dihedral = 3,
              .root = {0, 0.95, 2.0},
              .thickness = 0.1};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Cruciform;
    d.fin = {.span = 3.4, .rootChord = 3.7, .tipChord = 1.7, .sweep = 52, .root = {0, 0, -8.0}};
    // In the cruciform tail the tailplane crosses the fin part of the way up: 4.9 against an
    // overall height of 5.77, a wider margin than the T-tail rows leave.
    d.tailplane = {.span = 7.4, .rootChord = 1.8, .tipChord = 0.9, .sweep = 35, .root = {0, 4.9, -11.2}};
    // The engine clears the body's radius by 1.75 - 0.6 - 0.93 = 0.22, and its z of -4.4 lies
    // behind the wing's root trailing edge at about 2.0 - 4.2 = -2.2.
    d.engines = {{.kind = EK::Turbofan, .position = {1.75, 2.05, -4.4}, .radius = 0.6, .length = 3.4}};
    d.gear = {.steerWheel = {0, 0, 6.9},
              .steerWheelRadius = 0.22,
              .mainWheel = {1.6, 0, -0.5},
              .mainWheelRadius = 0.3,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 1.5, 0};
    d.cockpitEye = {-0.38, 1.95, 8.4};
    d.livery = {.trim = MidGrey,
                .body = White,
                .tail = Hex(0x7A1F2B),
                .stripe = Hex(0xB89B5E),
                .wingText = "N750CX",
                .bodyText = "",
                .tailText = "X"};
    d.windows = 8;
    return d;
}

AircraftDesign PiaggioAeroAvanti()
{
    AircraftDesign d;
    d.plane = P::PiaggioAeroAvanti;
    d.length = 14.41, d.span = 14.03, d.height = 3.94;
    d.fuselage = {.length = 14.41,
                  .noseZ = 6.3,
                  .radius = 0.98,
                  .heightRatio = 1.05,
                  .centreY = 1.45,
                  .noseLength = 4.2,
                  .tailLength = 6.6,
                  .tailRise = 0.35,
                  .noseDrop = 0.15,
                  .noseBluntness = 0.35};
    // The root at z -0.4 lies behind the centre of mass, while the other wings start ahead of it.
    // The small canard further forward balances that, so moving either surface along z upsets the
    // pair.
    d.wing = {.span = 14.03,
              .rootChord = 1.75,
              .tipChord = 0.8,
              .sweep = 1,
              .dihedral = 2,
              .root = {0, 1.35, -0.4},
              .thickness = 0.13};
    // Mid fits a root height of 1.35, close to the body's centre at 1.45.
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TTail;
    d.fin = {.span = 2.0, .rootChord = 2.4, .tipChord = 1.2, .sweep = 45, .root = {0, 0, -5.6}};
    d.tailplane = {.span = 4.3, .rootChord = 1.0, .tipChord = 0.6, .sweep = 12, .root = {0, 3.8, -7.4}};
    // The one row with a canard. Its root is 4.6 ahead of the wing's, near the steer wheel and
    // below the pilot's eye.
    d.canard = {.span = 3.9, .rootChord = 0.75, .tipChord = 0.45, .sweep = 2, .root = {0, 1.5, 4.2}};
    // As a pusher, the engine carries its propeller at the rear. The blades come within 1.55 -
    // 1.08 = 0.47 of y 0, much less than on the other propeller aircraft here, so a larger
    // propRadius needs a higher position.
    d.engines = {{.kind = EK::Pusher,
                  .position = {2.0, 1.55, 0.6},
                  .radius = 0.36,
                  .length = 3.3,
                  .propRadius = 1.08,
                  .blades = 5}};
    d.gear = {.steerWheel = {0, 0, 3.8},
              .steerWheelRadius = 0.2,
              .mainWheel = {1.4, 0, -0.9},
              .mainWheelRadius = 0.28};
    d.centreOfMass = {0, 1.45, 0};
    d.cockpitEye = {-0.38, 1.95, 4.6};
    d.livery = {.trim = MidGrey,
                .body = White,
                .tail = Hex(0x00594F),
                .stripe = Hex(0xB8860B),
                .wingText = "I-PJAV",
                .bodyText = "AVANTI",
                .tailText = "P180"};
    d.windows = 6;
    return d;
}

} // namespace vt::content::DesignRows
