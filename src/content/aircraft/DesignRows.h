#pragma once
// The fleet's design rows, written in metres as the types' data sheets give them; the designs'
// table (AircraftDesigns.cpp) scales them to scene units once. Only the rows' files include this.
#include <cstdint>

#include "content/aircraft/AircraftDesigns.h"

namespace vt::content::DesignRows {

using P = PlaneName;
using EK = EngineKind;

inline Color Hex(uint32_t rgb)
{
    return Color::Hex(rgb);
}

inline const Color White = Hex(0xF4F5F7);
inline const Color LightGrey = Hex(0xC9CDD2);
inline const Color MidGrey = Hex(0x8E959C);
inline const Color NavyGrey = Hex(0x7D8790);
inline const Color DarkGrey = Hex(0x3C4248);
inline const Color Metal = Hex(0xB9BEC4);

// Airliners, freighters, business and regional aircraft (AirlinerRows.cpp).
AircraftDesign Ev55();
AircraftDesign Fokker();
AircraftDesign Bombardier();
AircraftDesign Embraer195();
AircraftDesign AirbusA350();
AircraftDesign Boeing777();
AircraftDesign Boeing777X();
AircraftDesign Boeing747();
AircraftDesign SpaceShuttleCarrier();
AircraftDesign AirForceOne();
AircraftDesign AirbusA380();
AircraftDesign Concorde();
AircraftDesign Antonov();
AircraftDesign GulfstreamG150();
AircraftDesign Beluga();
AircraftDesign CessnaCitationX();
AircraftDesign PiaggioAeroAvanti();

// Military, experimental and vintage types (MilitaryRows.cpp).
AircraftDesign B2Bomber();
AircraftDesign GrummanX29();
AircraftDesign WhiteKnight();
AircraftDesign BlackBird();
AircraftDesign MIG29();
AircraftDesign EurofighterTyphoon();
AircraftDesign F22Raptor();
AircraftDesign BoeingB52Stratofortress();
AircraftDesign JunkersJU52();
AircraftDesign Globemaster3();
AircraftDesign GrummanC2Greyhound();
AircraftDesign SupermarineSpitfire();
AircraftDesign TupolevTU160();
AircraftDesign B29Superfortress();

} // namespace vt::content::DesignRows
