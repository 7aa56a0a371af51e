#pragma once
// The aircraft catalogue: the 31 aircraft in their fixed order, with one row of characteristics
// each. The text of a PlaneName is the stem of the aircraft's resource names and the form in
// which saves and race rooms store it, so neither the names nor their order may change.
#include <vector>

#include "engine/io/Enum.h"

namespace vt {

VT_ENUM(PlaneName, Ev55, Fokker, Bombardier, Embraer195, AirbusA350, Boeing777, Boeing747, AirbusA380,
        Concorde, Antonov, GulfstreamG150, Beluga, SpaceShuttleCarrier, AirForceOne, CessnaCitationX,
        B2Bomber, GrummanX29, WhiteKnight, BlackBird, MIG29, EurofighterTyphoon, F22Raptor,
        BoeingB52Stratofortress, JunkersJU52, Globemaster3, GrummanC2Greyhound, SupermarineSpitfire,
        TupolevTU160, B29Superfortress, PiaggioAeroAvanti, Boeing777X)

/// Derived by the flight model from the throttle every physics step.
VT_ENUM(DrivingPhase, AirportDriving, Landing, Flying)

struct PlaneCharacteristic {
    PlaneName planeName;
    int range; // metres
    int seats;
    int topSpeed;                  // km/h of the full-size aircraft
    int maxAltitude;               // metres
    int landingSpeed;              // km/h
    int price;                     // dollars; 0 marks a free aircraft
    int weight;                    // tonnes
    int landingDistanceCorrection; // scene units
};

class PlanesCharacteristics {
public:
    /// The 31 rows in catalogue order.
    static const std::vector<PlaneCharacteristic> planesCharacteristics;

    static const PlaneCharacteristic& Get(PlaneName plane);
    static int GetTopSpeed(PlaneName plane) { return Get(plane).topSpeed; }
    static int GetLandingCorrection(PlaneName plane) { return Get(plane).landingDistanceCorrection; }
    static int GetMaxAltitude(PlaneName plane) { return Get(plane).maxAltitude; }
    static bool IsFree(PlaneName plane) { return Get(plane).price == 0; }
    /// Priced aircraft by ascending price (ties in catalogue order), then the free ones.
    static const std::vector<PlaneName>& ShopOrder();
};

} // namespace vt
