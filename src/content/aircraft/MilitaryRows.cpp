// The design rows of the military, experimental and vintage types.
#include <cmath>

#include "content/aircraft/DesignRows.h"

namespace vt::content::DesignRows {

// Builds the design rows of fourteen aircraft, one function for each, by starting from a default
// AircraftDesign, overriding what the type needs and returning it by value. The functions share no
// changing state and can be called in any order. Positions are in metres with x to the right, y up
// from the wheels' ground and z forward; scaling happens once, in the designs' table, so nothing
// here may be scaled beforehand. The chase and garage cameras derive their framing from the same
// lengths, spans, heights, wheels and surfaces, so a change of shape also moves the cameras.
// Fields left out of a braced list keep their struct's defaults, and those listed must follow
// declaration order.
AircraftDesign B2Bomber()
{
    AircraftDesign d;
    d.plane = P::B2Bomber;
    // For a flying wing the half span decides how close the chase camera may come. Reach takes the
    // largest of 11.0 ahead, 10.0 behind and 26.2 to the side, then adds the height at right
    // angles: sqrt(26.2² + 5.18²) is about 26.7 m.
    d.length = 21.0, d.span = 52.4, d.height = 5.18;
    d.fuselage = {.length = 21.0,
                  .noseZ = 11.0,
                  .radius = 2.2,
                  .heightRatio = 0.6,
                  .centreY = 2.9,
                  .noseLength = 6.0,
                  .tailLength = 9.0,
                  .tailRise = 0.0,
                  .noseDrop = 0.5,
                  .noseBluntness = 0.1};
    // The root's z is the leading edge, equal here to the body's noseZ so that both start at one
    // apex. The chord profile has to be set after this assignment, because assigning the whole
    // struct replaces the profile too. Its pairs are a share of the half span and the chord there.
    // At 0.2 (x = 5.24) the 33 degree edge lies at z = 7.6 and a chord of 11.8 ends at -4.2; at
    // 0.47 the chord ends at -9.6, which makes a notch and then a tooth.
    d.wing = {.span = 52.4,
              .rootChord = 20.0,
              .tipChord = 1.6,
              .sweep = 33,
              .dihedral = 0,
              .root = {0, 2.6, 11.0},
              .thickness = 0.05};
    // The double-W trailing edge: notches and teeth along the half span.
    d.wing.chordProfile = {{0, 20.5}, {0.2, 11.8}, {0.47, 12.6}, {0.9, 3.2}, {1.0, 1.6}};
    d.wingMount = WingMount::Mid;
    // No fin or tailplane is given. The chase camera's outline adds tailplane tips only when the
    // tailplane's span is above zero.
    d.tail = TailType::NoTail;
    d.engines = {{.kind = EK::Buried, .position = {3.4, 3.4, 3.0}, .radius = 0.55, .length = 9.0},
                 {.kind = EK::Buried, .position = {4.9, 3.35, 2.2}, .radius = 0.55, .length = 9.0}};
    // The wheels must straddle the centre of mass at z = 0 for the aircraft to stand on its nose
    // wheel. With 6.9 m ahead and 1.4 m behind, the nose leg carries 1.4 / 8.3, about 17 percent
    // of the weight.
    d.gear = {.steerWheel = {0, 0, 6.9},
              .steerWheelRadius = 0.42,
              .mainWheel = {6.1, 0, -1.4},
              .mainWheelRadius = 0.55,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.9, 0};
    // Negative x is the left side, so the eye sits in the left-hand seat, 0.55 m from the
    // centreline.
    d.cockpitEye = {-0.55, 4.3, 7.0};
    d.livery = {.trim = Hex(0x2E3236),
                .body = Hex(0x4A5057),
                .tail = Hex(0x4A5057),
                .stripe = Hex(0x3A3F45),
                .wingText = "AF 82-1066",
                .bodyText = "",
                .tailText = ""};
    return d;
}

AircraftDesign GrummanX29()
{
    AircraftDesign d;
    d.plane = P::GrummanX29;
    // The overall length exceeds the body's 15.2 m. Camera code measures the tail from this value,
    // 8.2 - 16.44 = -8.24, as well as from the body's own end at 8.2 - 15.2 = -7.0, so both
    // lengths matter to the framing.
    d.length = 16.44, d.span = 8.29, d.height = 4.26;
    d.fuselage = {.length = 15.2,
                  .noseZ = 8.2,
                  .radius = 0.72,
                  .heightRatio = 1.05,
                  .centreY = 1.6,
                  .noseLength = 4.6,
                  .tailLength = 3.2,
                  .tailRise = 0.1,
                  .noseDrop = 0.15,
                  .noseBluntness = 0.05};
    // Negative sweep carries the tips forward. Over a half span of 4.145 m, -30 degrees moves the
    // leading edge ahead by 2.39 m, from z = -1.2 at the root to 1.19 at the tip.
    d.wing = {.span = 8.29,
              .rootChord = 3.3,
              .tipChord = 1.1,
              .sweep = -30,
              .dihedral = 0,
              .root = {0, 1.75, -1.2},
              .thickness = 0.05};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::FinOnly;
    d.fin = {
        .span = 2.3, .rootChord = 2.8, .tipChord = 0.9, .sweep = 45, .root = {0, 0, -4.0}, .thickness = 0.06};
    // The chase camera's outline has no canard points. This one needs none, since its 4.3 m span
    // lies well inside the wing's 8.29 m and it sits between nose and tail; a canard wider than
    // the wing could leave the picture unnoticed.
    d.canard = {.span = 4.3,
                .rootChord = 1.8,
                .tipChord = 0.55,
                .sweep = 42,
                .root = {0, 1.85, 2.3},
                .thickness = 0.05};
    // A single engine on the centreline must turn mirroring off, or x = 0 would give two engines
    // in the same place.
    d.engines = {
        {.kind = EK::Turbojet, .position = {0, 1.6, -6.9}, .radius = 0.42, .length = 0.6, .mirrored = false}};
    d.gear = {.steerWheel = {0, 0, 3.9},
              .steerWheelRadius = 0.22,
              .mainWheel = {1.15, 0, -0.75},
              .mainWheelRadius = 0.3};
    d.centreOfMass = {0, 1.6, 0};
    d.cockpitEye = {0, 2.35, 3.4};
    d.extras.bubbleCanopy = true;
    d.livery = {.trim = Hex(0x3B4452),
                .body = White,
                .tail = White,
                .stripe = Hex(0x2F5DA8),
                .wingText = "82-0003",
                .bodyText = "",
                .tailText = "X-29"};
    return d;
}

AircraftDesign WhiteKnight()
{
    AircraftDesign d;
    d.plane = P::WhiteKnight;
    d.length = 24.0, d.span = 43.0, d.height = 7.6;
    d.fuselage = {.length = 24.0,
                  .noseZ = 10.4,
                  .radius = 1.15,
                  .heightRatio = 1.05,
                  .centreY = 2.1,
                  .noseLength = 3.6,
                  .tailLength = 10.5,
                  .tailRise = 1.0,
                  .noseDrop = 0.25,
                  .noseBluntness = 0.5};
    // Dihedral lifts the tips by the half span times its tangent: 21.5 m at 2 degrees is 0.75 m,
    // so they stand at y = 3.8.
    d.wing = {.span = 43.0,
              .rootChord = 3.8,
              .tipChord = 1.2,
              .sweep = 4,
              .dihedral = 2,
              .root = {0, 3.05, 1.2},
              .thickness = 0.14};
    d.wingMount = WingMount::High;
    d.tail = TailType::Conventional;
    d.fin = {.span = 3.6, .rootChord = 3.6, .tipChord = 1.6, .sweep = 40, .root = {0, 0, -10.0}};
    d.tailplane = {.span = 6.4, .rootChord = 1.9, .tipChord = 1.0, .sweep = 15, .root = {0, 3.0, -12.0}};
    // The two entries flank the boom at x = 6.75 evenly, 2.85 m to either side of it. If the boom
    // offset changes, both have to move by the same amount.
    d.engines = {{.kind = EK::Turbofan, .position = {3.9, 2.2, 1.8}, .radius = 0.55, .length = 3.2},
                 {.kind = EK::Turbofan, .position = {9.6, 2.25, 1.6}, .radius = 0.55, .length = 3.2}};
    // Both wheels take the boom's x, not the centreline, because the legs hang from the twin
    // bodies. Keep them equal to extras.boomOffset.
    d.gear = {.steerWheel = {6.75, 0, 7.6},
              .steerWheelRadius = 0.25,
              .mainWheel = {6.75, 0, -0.8},
              .mainWheelRadius = 0.38};
    d.centreOfMass = {0, 2.2, 0};
    // The cockpit is in the right-hand boom: 6.45 is the boom's 6.75 less 0.3 m, the left seat
    // within that body.
    d.cockpitEye = {6.45, 2.75, 8.8};
    d.extras.boomOffset = 6.75;
    d.extras.carriedSpaceplane = true;
    // White and LightGrey are shared constants of DesignRows.h. Changing White there also repaints
    // the X-29 and the Tu-160, so give a shade meant for one aircraft as its own Hex value.
    d.livery = {.trim = LightGrey,
                .body = White,
                .tail = White,
                .stripe = Hex(0x9AA3AD),
                .wingText = "N348MS",
                .bodyText = "EVE",
                .tailText = "WK2"};
    d.windows = 6;
    return d;
}

AircraftDesign BlackBird()
{
    AircraftDesign d;
    d.plane = P::BlackBird;
    // The extras are set one field at a time, so this line and the later extras do not undo each
    // other, whatever their order.
    d.extras.roundDials = true;
    d.length = 32.74, d.span = 16.94, d.height = 5.64;
    d.fuselage = {.length = 32.74,
                  .noseZ = 19.2,
                  .radius = 0.9,
                  .heightRatio = 0.95,
                  .centreY = 2.15,
                  .noseLength = 11.0,
                  .tailLength = 4.0,
                  .tailRise = 0.0,
                  .noseDrop = 0.2,
                  .noseBluntness = 0.02};
    // The inner panel runs to 0.45 of the half span, x = 3.81. There the 63 degree edge has gone
    // back 7.48 m to z = -0.98, and the 10.5 m chord ends at -11.48, nearly level with the root's
    // 6.5 - 18.0 = -11.5. The inner trailing edge is therefore almost straight across; changing
    // the kink, its chord or the inner sweep alone would bend it.
    d.wing = {.span = 16.94,
              .rootChord = 18.0,
              .tipChord = 1.6,
              .sweep = 52.5,
              .dihedral = 0,
              .root = {0, 1.95, 6.5},
              .thickness = 0.03,
              .kink = 0.45,
              .kinkChord = 10.5,
              .innerSweep = 63};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TwinFins;
    // Negative dihedral leans the fins inward, unlike the outward lean of the MiG-29 and F-22
    // rows. Their x of 4.0 is also that of the engines and of extras.finOffset, which puts the
    // fins over the nacelles, so the three values belong together.
    d.fin = {.span = 3.3,
             .rootChord = 4.0,
             .tipChord = 1.6,
             .sweep = 45,
             .dihedral = -15,
             .root = {4.0, 2.75, -8.7},
             .thickness = 0.05};
    d.engines = {{.kind = EK::Turbojet, .position = {4.0, 1.95, 3.2}, .radius = 0.95, .length = 14.2}};
    d.gear = {.steerWheel = {0, 0, 8.8},
              .steerWheelRadius = 0.35,
              .mainWheel = {2.55, 0, -1.6},
              .mainWheelRadius = 0.55,
              .mainWheelsAbreast = 3,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.15, 0};
    d.cockpitEye = {0, 2.8, 9.4};
    d.extras.chines = true;
    d.extras.finOffset = 4.0;
    d.livery = {.trim = Hex(0x15171C),
                .body = Hex(0x23262D),
                .tail = Hex(0x23262D),
                .stripe = Hex(0xC2352B),
                .wingText = "U.S. AIR FORCE",
                .bodyText = "",
                .tailText = "17972"};
    return d;
}

AircraftDesign MIG29()
{
    AircraftDesign d;
    d.plane = P::MIG29;
    d.length = 17.32, d.span = 11.36, d.height = 4.73;
    d.fuselage = {.length = 17.32,
                  .noseZ = 8.5,
                  .radius = 0.62,
                  .heightRatio = 1.05,
                  .centreY = 1.95,
                  .noseLength = 5.0,
                  .tailLength = 3.0,
                  .tailRise = 0.0,
                  .noseDrop = 0.2,
                  .noseBluntness = 0.05};
    // The slight anhedral lowers the tips by 5.68 m times tan 2°, about 0.2 m, to y = 1.75.
    d.wing = {.span = 11.36,
              .rootChord = 5.6,
              .tipChord = 1.3,
              .sweep = 42,
              .dihedral = -2,
              .root = {0, 1.95, 0.6},
              .thickness = 0.05};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TwinFins;
    // Fins off the centreline give their own root height, while the centreline fins in these rows
    // leave y at 0. The root's x repeats extras.finOffset below, so change the two together.
    d.fin = {.span = 2.55,
             .rootChord = 2.9,
             .tipChord = 1.0,
             .sweep = 47,
             .dihedral = 6,
             .root = {1.55, 2.35, -4.3},
             .thickness = 0.05};
    // The swept tips reach further aft than the body. From z = -5.6 they go back 4.64 m by sweep
    // and 0.8 m by chord to about -11.0, whereas the body ends at 8.5 - 17.32 = -8.82. They are
    // thus the outline points nearest to a chase camera behind the aircraft.
    d.tailplane = {.span = 7.78,
                   .rootChord = 2.5,
                   .tipChord = 0.8,
                   .sweep = 50,
                   .dihedral = -3,
                   .root = {0, 1.95, -5.6},
                   .thickness = 0.05};
    d.engines = {{.kind = EK::Turbojet, .position = {1.0, 1.75, -7.8}, .radius = 0.5, .length = 0.7}};
    d.gear = {.steerWheel = {0, 0, 3.7},
              .steerWheelRadius = 0.25,
              .mainWheel = {1.55, 0, -0.8},
              .mainWheelRadius = 0.4,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 1.95, 0};
    d.cockpitEye = {0, 2.85, 4.0};
    d.extras.lerx = true;
    d.extras.intakeZ = 3.2;
    d.extras.intakeDrop = -0.25;
    d.extras.bubbleCanopy = true;
    d.extras.finOffset = 1.55;
    d.livery = {.trim = Hex(0x5E6B74),
                .body = Hex(0x9AA7B0),
                .tail = Hex(0x9AA7B0),
                .stripe = Hex(0x5F7F8E),
                .wingText = "",
                .bodyText = "29",
                .tailText = ""};
    return d;
}

AircraftDesign EurofighterTyphoon()
{
    AircraftDesign d;
    d.plane = P::EurofighterTyphoon;
    d.length = 15.96, d.span = 10.95, d.height = 5.28;
    d.fuselage = {.length = 15.96,
                  .noseZ = 8.0,
                  .radius = 0.7,
                  .heightRatio = 1.1,
                  .centreY = 2.0,
                  .noseLength = 4.6,
                  .tailLength = 2.2,
                  .tailRise = 0.0,
                  .noseDrop = 0.15,
                  .noseBluntness = 0.06};
    // The delta's tip trails at 1.2 - 7.27 - 1.0 = -7.07, still ahead of the body's end at -7.96.
    // There is no tailplane, so the canard takes its place in the layout.
    d.wing = {.span = 10.95,
              .rootChord = 7.2,
              .tipChord = 1.0,
              .sweep = 53,
              .dihedral = -2,
              .root = {0, 1.7, 1.2},
              .thickness = 0.04};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::FinOnly;
    d.fin = {
        .span = 3.1, .rootChord = 4.0, .tipChord = 1.0, .sweep = 50, .root = {0, 0, -3.6}, .thickness = 0.05};
    d.canard = {.span = 4.8,
                .rootChord = 1.5,
                .tipChord = 0.55,
                .sweep = 50,
                .dihedral = 3,
                .root = {0, 2.15, 4.3},
                .thickness = 0.04};
    // One entry describes a mirrored pair, so x must stay above the radius: 0.52 - 0.46 leaves
    // 0.06 m on each side of the centreline, a gap of 0.12 m between the nozzles.
    d.engines = {{.kind = EK::Turbojet, .position = {0.52, 1.85, -7.4}, .radius = 0.46, .length = 0.6}};
    d.gear = {.steerWheel = {0, 0, 3.6},
              .steerWheelRadius = 0.26,
              .mainWheel = {1.4, 0, -1.0},
              .mainWheelRadius = 0.38};
    d.centreOfMass = {0, 2.0, 0};
    d.cockpitEye = {0, 2.95, 4.4};
    d.extras.intakeZ = 3.4;
    d.extras.chinIntake = true;
    d.extras.bubbleCanopy = true;
    d.livery = {.trim = Hex(0x6F7880),
                .body = Hex(0x9BA4AB),
                .tail = Hex(0x9BA4AB),
                .stripe = Hex(0x1F3A68),
                .wingText = "",
                .bodyText = "EF",
                .tailText = ""};
    return d;
}

AircraftDesign F22Raptor()
{
    AircraftDesign d;
    d.plane = P::F22Raptor;
    d.length = 18.92, d.span = 13.56, d.height = 5.08;
    d.fuselage = {.length = 18.92,
                  .noseZ = 9.0,
                  .radius = 0.75,
                  .heightRatio = 0.95,
                  .centreY = 2.0,
                  .noseLength = 5.4,
                  .tailLength = 2.5,
                  .tailRise = 0.0,
                  .noseDrop = 0.1,
                  .noseBluntness = 0.08};
    d.wing = {.span = 13.56,
              .rootChord = 7.8,
              .tipChord = 1.6,
              .sweep = 42,
              .dihedral = -3,
              .root = {0, 2.0, 0.9},
              .thickness = 0.05};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TwinFins;
    // The 28 degrees lean the fins outward. As on the other twin-finned rows, the root's x matches
    // extras.finOffset, here 1.6.
    d.fin = {.span = 2.7,
             .rootChord = 3.2,
             .tipChord = 1.2,
             .sweep = 23,
             .dihedral = 28,
             .root = {1.6, 2.5, -5.6},
             .thickness = 0.05};
    d.tailplane = {.span = 8.8,
                   .rootChord = 3.4,
                   .tipChord = 0.9,
                   .sweep = 42,
                   .root = {0, 2.0, -6.5},
                   .thickness = 0.04};
    d.engines = {{.kind = EK::Turbojet, .position = {0.75, 1.95, -9.1}, .radius = 0.5, .length = 0.8}};
    d.gear = {.steerWheel = {0, 0, 4.5},
              .steerWheelRadius = 0.28,
              .mainWheel = {1.65, 0, -1.0},
              .mainWheelRadius = 0.4};
    d.centreOfMass = {0, 2.0, 0};
    d.cockpitEye = {0, 2.95, 5.0};
    d.extras.intakeZ = 3.6;
    d.extras.chines = true;
    d.extras.bubbleCanopy = true;
    d.extras.finOffset = 1.6;
    d.livery = {.trim = Hex(0x6C737A),
                .body = Hex(0x8C949B),
                .tail = Hex(0x8C949B),
                .stripe = Hex(0x70787F),
                .wingText = "",
                .bodyText = "",
                .tailText = "AF 4007"};
    return d;
}

AircraftDesign BoeingB52Stratofortress()
{
    AircraftDesign d;
    d.plane = P::BoeingB52Stratofortress;
    d.extras.roundDials = true;
    d.length = 48.5, d.span = 56.4, d.height = 12.4;
    d.fuselage = {.length = 48.5,
                  .noseZ = 23.0,
                  .radius = 1.45,
                  .heightRatio = 1.3,
                  .centreY = 2.6,
                  .noseLength = 5.0,
                  .tailLength = 10.0,
                  .tailRise = 1.0,
                  .noseDrop = 0.4,
                  .noseBluntness = 0.55};
    // The tips droop by 28.2 m times tan 1.5°, about 0.74 m, from 4.05 to 3.31 above the ground.
    d.wing = {.span = 56.4,
              .rootChord = 10.4,
              .tipChord = 3.4,
              .sweep = 37,
              .dihedral = -1.5,
              .root = {0, 4.05, 5.0},
              .thickness = 0.1};
    d.wingMount = WingMount::High;
    d.tail = TailType::Conventional;
    d.fin = {.span = 7.6, .rootChord = 8.2, .tipChord = 3.6, .sweep = 38, .root = {0, 0, -17.0}};
    d.tailplane = {.span = 15.5, .rootChord = 4.8, .tipChord = 1.9, .sweep = 35, .root = {0, 3.2, -20.8}};
    // Each pod is two entries whose centres are 1.4 m apart. With a radius of 0.68 they clear each
    // other by 0.04 m, so a larger radius needs wider spacing. Mirroring turns the four entries
    // into eight engines.
    d.engines = {{.kind = EK::Turbofan, .position = {9.5, 2.75, 5.4}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {10.9, 2.75, 5.4}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {17.8, 3.0, 0.0}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {19.2, 3.0, 0.0}, .radius = 0.68, .length = 5.0}};
    // Steering and main wheels share x = 1.3, as the legs stand in pairs under the body rather
    // than out at the wings. Such a narrow track needs the outriggers at x = 17.0 to steady the
    // wings; they stand between the inner and outer engine pods.
    d.gear = {.steerWheel = {1.3, 0, 9.6},
              .steerWheelRadius = 0.55,
              .mainWheel = {1.3, 0, -2.2},
              .mainWheelRadius = 0.55,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2,
              .outrigger = {17.0, 0, -3.2},
              .outriggerRadius = 0.35};
    d.centreOfMass = {0, 2.6, 0};
    d.cockpitEye = {-0.5, 3.9, 19.6};
    d.livery = {.trim = Hex(0x4D5359),
                .body = Hex(0x6F767C),
                .tail = Hex(0x6F767C),
                .stripe = Hex(0x3E4449),
                .wingText = "USAF",
                .bodyText = "",
                .tailText = "LA 60-0052"};
    return d;
}

AircraftDesign JunkersJU52()
{
    AircraftDesign d;
    d.plane = P::JunkersJU52;
    d.extras.roundDials = true;
    // The body is 1.5 m shorter than the whole aircraft. Camera code places the overall tail at
    // 6.9 - 18.9 = -12.0, while the body itself ends at -10.5.
    d.length = 18.9, d.span = 29.25, d.height = 4.5;
    d.fuselage = {.length = 17.4,
                  .noseZ = 6.9,
                  .radius = 0.95,
                  .heightRatio = 1.3,
                  .centreY = 2.35,
                  .noseLength = 2.2,
                  .tailLength = 8.2,
                  .tailRise = 0.5,
                  .noseDrop = 0.0,
                  .noseBluntness = 0.9};
    d.wing = {.span = 29.25,
              .rootChord = 5.4,
              .tipChord = 1.8,
              .sweep = 9,
              .dihedral = 3,
              .root = {0, 1.45, 2.4},
              .thickness = 0.16};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 2.4, .rootChord = 2.6, .tipChord = 1.5, .sweep = 22, .root = {0, 0, -8.6}};
    d.tailplane = {.span = 8.6, .rootChord = 2.0, .tipChord = 1.2, .sweep = 6, .root = {0, 3.1, -9.2}};
    // The nose engine is on the centreline and so is not mirrored; the wing engine at x = 4.7
    // leaves mirroring at its default and stands for both sides, making three. Propeller tips must
    // clear the ground with the body level: 2.35 - 1.4 leaves 0.95 m at the nose and 1.55 - 1.4
    // leaves 0.15 m at the wings.
    d.engines = {{.kind = EK::Radial,
                  .position = {0, 2.35, 7.4},
                  .radius = 0.72,
                  .length = 1.4,
                  .mirrored = false,
                  .propRadius = 1.4,
                  .blades = 3},
                 {.kind = EK::Radial,
                  .position = {4.7, 1.55, 4.3},
                  .radius = 0.65,
                  .length = 2.6,
                  .propRadius = 1.4,
                  .blades = 3}};
    // With a tail wheel the order along z is reversed: the main wheels stand ahead of the centre
    // of mass and the steering wheel far behind it. The legs are fixed, so retraction is turned
    // off.
    d.gear = {.tailWheel = true,
              .steerWheel = {0, 0, -9.6},
              .steerWheelRadius = 0.22,
              .mainWheel = {2.75, 0, 1.0},
              .mainWheelRadius = 0.62,
              .retractable = false};
    // The one centre of mass in these rows that is not at z = 0. It lies 1.4 m behind the main
    // wheels, which keeps the tail down.
    d.centreOfMass = {0, 2.1, -0.4};
    d.cockpitEye = {-0.4, 3.1, 4.4};
    // The nose-up attitude at rest, in degrees. The wheels are 10.6 m apart along z, so in the
    // level model frame the tail wheel's contact lies about 10.6 × tan 10° = 1.87 m above the main
    // wheels' ground. Moving either wheel or changing the angle changes that height.
    d.extras.groundPitch = 10;
    d.extras.corrugated = true;
    d.livery = {.trim = Hex(0x50565C),
                .body = Hex(0x979DA3),
                .tail = Hex(0x979DA3),
                .stripe = Hex(0x9E1B1B),
                .wingText = "D-AQUI",
                .bodyText = "TANTE JU",
                .tailText = "JU 52"};
    d.windows = 8;
    return d;
}

AircraftDesign Globemaster3()
{
    AircraftDesign d;
    d.plane = P::Globemaster3;
    d.length = 53.04, d.span = 51.75, d.height = 16.79;
    // The rear body sweeps up: the camera's outline puts the tail's end at centreY + tailRise =
    // 4.6 + 3.4 = 8.0 m, which leaves room under it for the ramp.
    d.fuselage = {.length = 53.04,
                  .noseZ = 23.6,
                  .radius = 3.4,
                  .heightRatio = 1.0,
                  .centreY = 4.6,
                  .noseLength = 6.0,
                  .tailLength = 17.0,
                  .tailRise = 3.4,
                  .noseDrop = 0.8,
                  .noseBluntness = 0.65};
    d.wing = {.span = 51.75,
              .rootChord = 12.0,
              .tipChord = 3.6,
              .sweep = 28,
              .dihedral = -3,
              .root = {0, 7.6, 3.4},
              .thickness = 0.13};
    // The mount is a label and does not replace the root's height, which is given apart. The
    // wing's y of 7.6 lies well above the body's centre at 4.6, in keeping with High; move them
    // together.
    d.wingMount = WingMount::High;
    d.tail = TailType::TTail;
    // The fin's span also sets the garage camera's least distance for the tail lettering, 1.3
    // spans, or 9.1 m before scaling. The T-tail's surface is placed by its own y of 16.2, so a
    // taller fin does not carry it along.
    d.fin = {.span = 7.0, .rootChord = 8.6, .tipChord = 5.4, .sweep = 40, .root = {0, 0, -17.4}};
    d.tailplane = {.span = 19.8, .rootChord = 5.2, .tipChord = 2.5, .sweep = 30, .root = {0, 16.2, -23.4}};
    d.engines = {{.kind = EK::Turbofan, .position = {7.9, 5.6, 5.6}, .radius = 1.25, .length = 6.6},
                 {.kind = EK::Turbofan, .position = {14.8, 5.2, 2.0}, .radius = 1.25, .length = 6.6}};
    // Two rows of three abreast give six wheels to a main leg.
    d.gear = {.steerWheel = {0, 0, 18.6},
              .steerWheelRadius = 0.5,
              .mainWheel = {3.3, 0, -1.4},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 3,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 4.6, 0};
    d.cockpitEye = {-0.6, 6.4, 21.6};
    d.extras.winglets = true;
    d.extras.cargoRamp = true;
    d.livery = {.trim = Hex(0x4F575F),
                .body = Hex(0x727B84),
                .tail = Hex(0x727B84),
                .stripe = Hex(0x5C646C),
                .wingText = "USAF",
                .bodyText = "U.S. AIR FORCE",
                .tailText = "AMC 77"};
    // Set to zero outright instead of being left to the struct's default.
    d.windows = 0;
    return d;
}

AircraftDesign GrummanC2Greyhound()
{
    AircraftDesign d;
    d.plane = P::GrummanC2Greyhound;
    d.extras.roundDials = true;
    d.length = 17.32, d.span = 24.56, d.height = 5.16;
    d.fuselage = {.length = 17.32,
                  .noseZ = 7.1,
                  .radius = 1.25,
                  .heightRatio = 1.1,
                  .centreY = 1.95,
                  .noseLength = 3.0,
                  .tailLength = 7.4,
                  .tailRise = 1.0,
                  .noseDrop = 0.35,
                  .noseBluntness = 0.65};
    d.wing = {.span = 24.56,
              .rootChord = 3.6,
              .tipChord = 1.8,
              .sweep = 3,
              .dihedral = 0,
              .root = {0, 3.2, 2.0},
              .thickness = 0.15};
    d.wingMount = WingMount::High;
    d.tail = TailType::QuadFins;
    // The root's x of 3.9 is almost the tailplane's half span of 3.95, so these fins stand at its
    // tips. Here extras.finOffset is a second position, 1.6, and must not be made equal to the
    // root's x as on the twin-finned types.
    d.fin = {.span = 2.7, .rootChord = 2.1, .tipChord = 1.5, .sweep = 12, .root = {3.9, 2.3, -7.6}};
    d.tailplane = {
        .span = 7.9, .rootChord = 2.4, .tipChord = 2.0, .sweep = 4, .dihedral = 11, .root = {0, 3.0, -7.8}};
    // The propeller has to clear both the body and the ground: 3.5 - 2.05 = 1.45 m from the
    // centreline against a body radius of 1.25, and 2.75 - 2.05 = 0.7 m above the ground.
    d.engines = {{.kind = EK::Turboprop,
                  .position = {3.5, 2.75, 4.8},
                  .radius = 0.55,
                  .length = 5.8,
                  .propRadius = 2.05,
                  .blades = 4}};
    d.gear = {.steerWheel = {0, 0, 5.4},
              .steerWheelRadius = 0.3,
              .mainWheel = {2.95, 0, -0.3},
              .mainWheelRadius = 0.45,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 1.95, 0};
    d.cockpitEye = {-0.5, 2.8, 5.8};
    d.extras.cargoRamp = true;
    d.extras.finOffset = 1.6;
    d.livery = {.trim = Hex(0x6E7780),
                .body = NavyGrey,
                .tail = NavyGrey,
                .stripe = Hex(0xE2B100),
                .wingText = "NAVY",
                .bodyText = "NAVY",
                .tailText = "VRC-40"};
    d.windows = 4;
    return d;
}

AircraftDesign SupermarineSpitfire()
{
    AircraftDesign d;
    d.plane = P::SupermarineSpitfire;
    d.extras.roundDials = true;
    d.length = 9.47, d.span = 11.23, d.height = 3.86;
    d.fuselage = {.length = 8.9,
                  .noseZ = 3.4,
                  .radius = 0.5,
                  .heightRatio = 1.45,
                  .centreY = 1.85,
                  .noseLength = 2.2,
                  .tailLength = 4.6,
                  .tailRise = 0.2,
                  .noseDrop = 0.05,
                  .noseBluntness = 0.35};
    // The elliptical flag governs the outline, hence no sweep and a tip chord of only 0.2 m.
    // Camera code does not read the flag; it places the tip from span, dihedral, sweep and tip
    // chord.
    d.wing = {.span = 11.23,
              .rootChord = 2.55,
              .tipChord = 0.2,
              .sweep = 0,
              .dihedral = 6,
              .root = {0, 1.3, 1.3},
              .thickness = 0.12,
              .elliptical = true};
    d.wingMount = WingMount::Low;
    d.tail = TailType::Conventional;
    d.fin = {.span = 1.45,
             .rootChord = 1.7,
             .tipChord = 0.5,
             .sweep = 20,
             .root = {0, 0, -4.2},
             .elliptical = true};
    d.tailplane = {.span = 3.3,
                   .rootChord = 1.25,
                   .tipChord = 0.3,
                   .sweep = 0,
                   .root = {0, 2.1, -4.5},
                   .elliptical = true};
    // With the body level the propeller's tips pass 1.9 - 1.65 = 0.25 m above the ground, so a
    // larger propeller needs a higher engine or longer legs.
    d.engines = {{.kind = EK::Inline,
                  .position = {0, 1.9, 3.55},
                  .radius = 0.4,
                  .length = 2.5,
                  .mirrored = false,
                  .propRadius = 1.65,
                  .blades = 4}};
    d.gear = {.tailWheel = true,
              .steerWheel = {0, 0, -5.1},
              .steerWheelRadius = 0.12,
              .mainWheel = {0.86, 0, 0.95},
              .mainWheelRadius = 0.34};
    d.centreOfMass = {0, 1.7, 0};
    d.cockpitEye = {0, 2.55, 0.0};
    // Over the 6.05 m between the wheels, ten degrees put the tail wheel's contact about 1.07 m
    // above the main wheels' ground in the level model frame.
    d.extras.groundPitch = 10;
    d.extras.bubbleCanopy = true;
    d.livery = {.trim = Hex(0x8C9296),
                .body = Hex(0x5B6236),
                .tail = Hex(0x5B6236),
                .stripe = Hex(0xC9C6A5),
                .wingText = "MH434",
                .bodyText = "",
                .tailText = ""};
    return d;
}

AircraftDesign TupolevTU160()
{
    AircraftDesign d;
    d.plane = P::TupolevTU160;
    d.length = 54.1, d.span = 55.7, d.height = 13.1;
    d.fuselage = {.length = 54.1,
                  .noseZ = 24.2,
                  .radius = 1.9,
                  .heightRatio = 0.95,
                  .centreY = 3.6,
                  .noseLength = 11.0,
                  .tailLength = 13.0,
                  .tailRise = 0.9,
                  .noseDrop = 0.1,
                  .noseBluntness = 0.04};
    // The outer panels, spread at 20 degrees; the glove runs from the body to the pivots.
    d.wing = {.span = 55.7,
              .rootChord = 18.0,
              .tipChord = 2.2,
              .sweep = 20,
              .dihedral = 0,
              .root = {0, 3.5, 8.5},
              .thickness = 0.06,
              .kink = 0.34,
              .kinkChord = 5.6,
              .innerSweep = 62};
    // The kink at 0.34 of the half span is x = 9.47, close to extras.pivotX at 9.6, where the
    // moving panel begins. A new span or kink calls for a new pivot.
    d.wingMount = WingMount::Mid;
    d.tail = TailType::Cruciform;
    d.fin = {.span = 7.6, .rootChord = 9.0, .tipChord = 3.0, .sweep = 50, .root = {0, 0, -20.6}};
    d.tailplane = {.span = 13.3, .rootChord = 5.6, .tipChord = 1.8, .sweep = 45, .root = {0, 7.2, -24.0}};
    // Centres 1.5 m apart with a radius of 0.72 leave 0.06 m between the two engines of a side,
    // which share one nacelle. The main wheels take the inner engine's x of 2.7.
    d.engines = {{.kind = EK::Turbojet, .position = {2.7, 2.1, -4.0}, .radius = 0.72, .length = 13.5},
                 {.kind = EK::Turbojet, .position = {4.2, 2.1, -4.0}, .radius = 0.72, .length = 13.5}};
    d.gear = {.steerWheel = {0, 0, 14.3},
              .steerWheelRadius = 0.5,
              .mainWheel = {2.7, 0, -2.6},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 3,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 3.6, 0};
    d.cockpitEye = {-0.5, 4.8, 18.6};
    // Besides marking the wing as movable, this makes the chase camera allow for a half span a
    // quarter wider, 27.85 × 1.25 = 34.8 m, so the camera rests further back. The wing's own sweep
    // stays the spread angle, and the swept one is kept apart in sweptSweep.
    d.extras.swingWing = true;
    d.extras.sweptSweep = 65;
    d.extras.pivotX = 9.6;
    d.extras.pairedNacelles = true;
    d.livery = {.trim = Hex(0xA9B0B6),
                .body = White,
                .tail = White,
                .stripe = Hex(0xC8102E),
                .wingText = "RF-94113",
                .bodyText = "",
                .tailText = "18"};
    return d;
}

AircraftDesign B29Superfortress()
{
    AircraftDesign d;
    d.plane = P::B29Superfortress;
    d.extras.roundDials = true;
    d.length = 30.18, d.span = 43.05, d.height = 8.46;
    // The height ratio is left to its default here, unlike in the other rows.
    d.fuselage = {.length = 30.18,
                  .noseZ = 13.2,
                  .radius = 1.45,
                  .centreY = 2.8,
                  .noseLength = 3.2,
                  .tailLength = 9.0,
                  .tailRise = 0.5,
                  .noseDrop = 0.0,
                  .noseBluntness = 0.9};
    d.wing = {.span = 43.05,
              .rootChord = 5.2,
              .tipChord = 1.6,
              .sweep = 6,
              .dihedral = 4.5,
              .root = {0, 2.3, 3.2},
              .thickness = 0.16};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::Conventional;
    d.fin = {.span = 4.3, .rootChord = 6.0, .tipChord = 1.6, .sweep = 38, .root = {0, 0, -10.6}};
    d.tailplane = {.span = 15.0, .rootChord = 3.3, .tipChord = 1.4, .sweep = 8, .root = {0, 3.0, -13.0}};
    // The nacelles climb with the wing's 4.5 degree dihedral: the wing's line is at y = 2.71 at x
    // = 5.2 and 3.13 at x = 10.5, and each engine hangs just under it. Neighbouring propellers
    // reach 5.2 + 2.5 = 7.7 and 10.5 - 2.5 = 8.0, so 0.3 m separates them, and the inner one
    // clears the ground by 0.15 m.
    d.engines = {{.kind = EK::Radial,
                  .position = {5.2, 2.65, 6.3},
                  .radius = 0.82,
                  .length = 7.0,
                  .propRadius = 2.5,
                  .blades = 4},
                 {.kind = EK::Radial,
                  .position = {10.5, 3.05, 5.6},
                  .radius = 0.82,
                  .length = 6.0,
                  .propRadius = 2.5,
                  .blades = 4}};
    d.gear = {.steerWheel = {0, 0, 10.0},
              .steerWheelRadius = 0.4,
              .mainWheel = {4.35, 0, -0.5},
              .mainWheelRadius = 0.72,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.8, 0};
    d.cockpitEye = {-0.5, 3.5, 11.4};
    d.extras.glazedNose = true;
    d.livery = {.trim = Hex(0x9EA4A9),
                .body = Metal,
                .tail = Metal,
                .stripe = Hex(0x1E1E1E),
                .wingText = "USAAF",
                .bodyText = "",
                .tailText = "44-86292"};
    return d;
}

} // namespace vt::content::DesignRows
