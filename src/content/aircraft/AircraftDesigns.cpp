#include "content/aircraft/AircraftDesigns.h"

#include <algorithm>
#include <cmath>

namespace vt::content {

namespace {

using P = PlaneName;
using EK = EngineKind;

constexpr double UnitsPerMetre = 0.1;

// The rows are written in metres, as the types' data sheets give them, and scaled once.

Color Hex(uint32_t rgb)
{
    return Color::Hex(rgb);
}

const Color White = Hex(0xF4F5F7);
const Color LightGrey = Hex(0xC9CDD2);
const Color MidGrey = Hex(0x8E959C);
const Color NavyGrey = Hex(0x7D8790);
const Color DarkGrey = Hex(0x3C4248);
const Color Metal = Hex(0xB9BEC4);

AircraftDesign Ev55()
{
    AircraftDesign d;
    d.plane = P::Ev55;
    d.length = 14.35, d.span = 16.1, d.height = 4.84;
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
    d.wing = {.span = 16.1,
              .rootChord = 1.95,
              .tipChord = 1.25,
              .sweep = 2,
              .dihedral = 1.5,
              .root = {0, 2.55, 0.6},
              .thickness = 0.15};
    d.wingMount = WingMount::High;
    d.tail = TailType::Conventional;
    d.fin = {.span = 2.3, .rootChord = 2.3, .tipChord = 1.0, .sweep = 32, .root = {0, 0, -5.4}};
    d.tailplane = {.span = 6.0, .rootChord = 1.4, .tipChord = 0.8, .sweep = 8, .root = {0, 2.0, -6.6}};
    d.engines = {{.kind = EK::Turboprop,
                  .position = {2.6, 2.25, 2.1},
                  .radius = 0.38,
                  .length = 2.6,
                  .propRadius = 1.1,
                  .blades = 5}};
    d.gear = {.steerWheel = {0, 0, 4.6},
              .steerWheelRadius = 0.28,
              .mainWheel = {1.3, 0, -0.6},
              .mainWheelRadius = 0.34};
    d.centreOfMass = {0, 1.65, 0};
    d.cockpitEye = {-0.38, 2.15, 4.5};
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
    d.engines = {{.kind = EK::Turboprop,
                  .position = {3.7, 3.0, 3.4},
                  .radius = 0.55,
                  .length = 5.6,
                  .propRadius = 1.83,
                  .blades = 6}};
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
    d.tailplane = {.span = 8.5, .rootChord = 2.4, .tipChord = 1.0, .sweep = 32, .root = {0, 7.3, -18.3}};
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
    d.engines = {{.kind = EK::Turbofan, .position = {9.7, 2.35, 12.4}, .radius = 1.7, .length = 6.6}};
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
    d.gear = {.steerWheel = {0, 0, 23.2},
              .steerWheelRadius = 0.55,
              .mainWheel = {5.5, 0, -2.6},
              .mainWheelRadius = 0.66,
              .mainWheelRows = 3,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 5.15, 0};
    d.cockpitEye = {-0.6, 6.5, 26.3};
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

AircraftDesign Boeing777X()
{
    AircraftDesign d = Boeing777Base(P::Boeing777X);
    d.length = 76.72, d.span = 71.75, d.height = 19.68;
    d.fuselage.length = 76.72, d.fuselage.noseZ = 33.6, d.fuselage.tailLength = 18.0;
    d.wing.span = 71.75, d.wing.rootChord = 14.6, d.wing.kinkChord = 8.4, d.wing.tipChord = 1.6;
    d.wing.sweep = 32, d.wing.root = {0, 3.1, 8.6};
    d.fin = {.span = 10.6, .rootChord = 11.0, .tipChord = 3.7, .sweep = 42, .root = {0, 0, -28.8}};
    d.tailplane = {
        .span = 21.8, .rootChord = 6.6, .tipChord = 2.3, .sweep = 35, .dihedral = 7, .root = {0, 6.0, -35.3}};
    d.engines = {{.kind = EK::Turbofan, .position = {9.9, 3.1, 12.6}, .radius = 2.2, .length = 7.6}};
    d.gear.steerWheel = {0, 0, 29.0};
    d.gear.mainWheel = {5.5, 0, -3.0};
    d.cockpitEye = {-0.6, 6.5, 31.3};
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

AircraftDesign Boeing747Base(P plane, bool classic)
{
    AircraftDesign d;
    d.plane = plane;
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
    d.engines = {{.kind = EK::Turbofan, .position = {11.9, 2.95, 6.8}, .radius = 1.35, .length = 6.6},
                 {.kind = EK::Turbofan, .position = {21.2, 4.0, -1.6}, .radius = 1.35, .length = 6.6}};
    d.gear = {.steerWheel = {0, 0, 25.4},
              .steerWheelRadius = 0.55,
              .mainWheel = {5.6, 0, -1.4},
              .mainWheelRadius = 0.62,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2,
              .innerMain = {1.9, 0, -3.6}};
    d.centreOfMass = {0, 5.45, 0};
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

AircraftDesign SpaceShuttleCarrier()
{
    AircraftDesign d = Boeing747Base(P::SpaceShuttleCarrier, true);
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
    d.engines = {{.kind = EK::Turbofan, .position = {15.5, 3.3, 5.4}, .radius = 1.55, .length = 7.0},
                 {.kind = EK::Turbofan, .position = {25.8, 4.4, -2.3}, .radius = 1.55, .length = 7.0}};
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
    d.tail = TailType::FinOnly;
    d.fin = {.span = 6.3,
             .rootChord = 11.0,
             .tipChord = 2.4,
             .sweep = 58,
             .root = {0, 0, -12.4},
             .thickness = 0.05};
    d.engines = {{.kind = EK::Turbojet, .position = {3.35, 2.65, 2.0}, .radius = 0.62, .length = 13.5},
                 {.kind = EK::Turbojet, .position = {4.8, 2.7, 2.0}, .radius = 0.62, .length = 13.5}};
    d.gear = {.steerWheel = {0, 0, 17.2},
              .steerWheelRadius = 0.4,
              .mainWheel = {3.85, 0, -1.0},
              .mainWheelRadius = 0.6,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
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
    d.fin = {.span = 11.0, .rootChord = 7.2, .tipChord = 4.2, .sweep = 36, .root = {16.3, 5.2, -37.0}};
    d.tailplane = {.span = 32.6, .rootChord = 7.6, .tipChord = 4.4, .sweep = 32, .root = {0, 7.6, -36.5}};
    d.engines = {{.kind = EK::Turbofan, .position = {8.2, 6.9, 11.5}, .radius = 1.2, .length = 5.8},
                 {.kind = EK::Turbofan, .position = {14.0, 6.6, 7.7}, .radius = 1.2, .length = 5.8},
                 {.kind = EK::Turbofan, .position = {19.8, 6.3, 3.9}, .radius = 1.2, .length = 5.8}};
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
    d.tailplane = {.span = 6.5, .rootChord = 1.6, .tipChord = 0.8, .sweep = 32, .root = {0, 5.6, -8.9}};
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
    d.extras.holdRadius = 3.85;
    d.extras.holdCentreY = 8.2;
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
    d.tailplane = {.span = 7.4, .rootChord = 1.8, .tipChord = 0.9, .sweep = 35, .root = {0, 4.9, -11.2}};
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

AircraftDesign B2Bomber()
{
    AircraftDesign d;
    d.plane = P::B2Bomber;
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
    d.tail = TailType::NoTail;
    d.engines = {{.kind = EK::Buried, .position = {3.4, 3.4, 3.0}, .radius = 0.55, .length = 9.0},
                 {.kind = EK::Buried, .position = {4.9, 3.35, 2.2}, .radius = 0.55, .length = 9.0}};
    d.gear = {.steerWheel = {0, 0, 6.9},
              .steerWheelRadius = 0.42,
              .mainWheel = {6.1, 0, -1.4},
              .mainWheelRadius = 0.55,
              .mainWheelRows = 2,
              .mainWheelsAbreast = 2,
              .steerWheelsAbreast = 2};
    d.centreOfMass = {0, 2.9, 0};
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
    d.canard = {.span = 4.3,
                .rootChord = 1.8,
                .tipChord = 0.55,
                .sweep = 42,
                .root = {0, 1.85, 2.3},
                .thickness = 0.05};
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
    d.engines = {{.kind = EK::Turbofan, .position = {3.9, 2.2, 1.8}, .radius = 0.55, .length = 3.2},
                 {.kind = EK::Turbofan, .position = {9.6, 2.25, 1.6}, .radius = 0.55, .length = 3.2}};
    d.gear = {.steerWheel = {6.75, 0, 7.6},
              .steerWheelRadius = 0.25,
              .mainWheel = {6.75, 0, -0.8},
              .mainWheelRadius = 0.38};
    d.centreOfMass = {0, 2.2, 0};
    d.cockpitEye = {6.45, 2.75, 8.8};
    d.extras.boomOffset = 6.75;
    d.extras.carriedSpaceplane = true;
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
    d.wing = {.span = 11.36,
              .rootChord = 5.6,
              .tipChord = 1.3,
              .sweep = 42,
              .dihedral = -2,
              .root = {0, 1.95, 0.6},
              .thickness = 0.05};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TwinFins;
    d.fin = {.span = 2.55,
             .rootChord = 2.9,
             .tipChord = 1.0,
             .sweep = 47,
             .dihedral = 6,
             .root = {1.55, 2.35, -4.3},
             .thickness = 0.05};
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
    d.engines = {{.kind = EK::Turbofan, .position = {9.5, 2.75, 5.4}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {10.9, 2.75, 5.4}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {17.8, 3.0, 0.0}, .radius = 0.68, .length = 5.0},
                 {.kind = EK::Turbofan, .position = {19.2, 3.0, 0.0}, .radius = 0.68, .length = 5.0}};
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
    d.gear = {.tailWheel = true,
              .steerWheel = {0, 0, -9.6},
              .steerWheelRadius = 0.22,
              .mainWheel = {2.75, 0, 1.0},
              .mainWheelRadius = 0.62,
              .retractable = false};
    d.centreOfMass = {0, 2.1, -0.4};
    d.cockpitEye = {-0.4, 3.1, 4.4};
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
    d.wingMount = WingMount::High;
    d.tail = TailType::TTail;
    d.fin = {.span = 7.0, .rootChord = 8.6, .tipChord = 5.4, .sweep = 40, .root = {0, 0, -17.4}};
    d.tailplane = {.span = 19.8, .rootChord = 5.2, .tipChord = 2.5, .sweep = 30, .root = {0, 16.2, -23.4}};
    d.engines = {{.kind = EK::Turbofan, .position = {7.9, 5.6, 5.6}, .radius = 1.25, .length = 6.6},
                 {.kind = EK::Turbofan, .position = {14.8, 5.2, 2.0}, .radius = 1.25, .length = 6.6}};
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
    d.fin = {.span = 2.7, .rootChord = 2.1, .tipChord = 1.5, .sweep = 12, .root = {3.9, 2.3, -7.6}};
    d.tailplane = {
        .span = 7.9, .rootChord = 2.4, .tipChord = 2.0, .sweep = 4, .dihedral = 11, .root = {0, 3.0, -7.8}};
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
    d.wingMount = WingMount::Mid;
    d.tail = TailType::Cruciform;
    d.fin = {.span = 7.6, .rootChord = 9.0, .tipChord = 3.0, .sweep = 50, .root = {0, 0, -20.6}};
    d.tailplane = {.span = 13.3, .rootChord = 5.6, .tipChord = 1.8, .sweep = 45, .root = {0, 7.2, -24.0}};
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
    d.wing = {.span = 14.03,
              .rootChord = 1.75,
              .tipChord = 0.8,
              .sweep = 1,
              .dihedral = 2,
              .root = {0, 1.35, -0.4},
              .thickness = 0.13};
    d.wingMount = WingMount::Mid;
    d.tail = TailType::TTail;
    d.fin = {.span = 2.0, .rootChord = 2.4, .tipChord = 1.2, .sweep = 45, .root = {0, 0, -5.6}};
    d.tailplane = {.span = 4.3, .rootChord = 1.0, .tipChord = 0.6, .sweep = 12, .root = {0, 3.8, -7.4}};
    d.canard = {.span = 3.9, .rootChord = 0.75, .tipChord = 0.45, .sweep = 2, .root = {0, 1.5, 4.2}};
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

// Lengths of a row from metres to scene units; angles and ratios stay.
void ScaleSurface(SurfacePlanform& s, double k)
{
    s.span *= k, s.rootChord *= k, s.tipChord *= k, s.kinkChord *= k;
    for (Vec2& p : s.chordProfile)
        p.y *= k;
    for (Vec2& p : s.leadingProfile)
        p.y *= k;
    s.root *= k;
}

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
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return int(a.plane) < int(b.plane); });
    return rows;
}

} // namespace

int AircraftDesign::EngineCount() const
{
    int n = 0;
    for (auto& e : engines)
        n += e.mirrored ? 2 : 1;
    return n;
}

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
    int i = std::clamp(int(plane), 0, int(rows.size()) - 1);
    return rows[size_t(i)];
}

} // namespace vt::content
