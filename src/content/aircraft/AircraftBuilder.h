#pragma once
// Builds an aircraft's model from its design row under a root object and wires its PlaneVisuals:
// the painted body in three levels of detail, moving control surfaces, flaps, retracting gear,
// propellers, lights, lettering, a shadow, effects, camera markers and a cockpit.
//
// The model's tree:
//   <root>                 PlaneVisuals, PlaneSounds, LodGroup
//     Model                the part tilted for showing (toRotate)
//       Exterior           body levels of detail, surfaces, gear, propellers, lights, texts
//       Interior           the cockpit, shown instead of the outside from the cockpit camera
//     Shadow, Effects, camera markers ("ChaseCameraPoint", "CockpitCameraPoint",
//     "NoseCameraPoint", "PassengerCameraPoint", "CenterOfMass", "TutorialIntroCamera")
//     EngineSound, EngineStartSound   the engine's channels: its loop, its start and stop clips
#include "content/aircraft/AircraftDesigns.h"
#include "engine/scene/Object.h"

namespace vt::content {

/// Names of the paint slots' materials, in order ("Details_NotShow" takes no paint).
extern const char* const kSlotMaterialNames[5];

void BuildAircraft(Object& root, const AircraftDesign& design);

} // namespace vt::content
