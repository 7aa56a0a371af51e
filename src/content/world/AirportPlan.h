#pragma once
// The plan every airport template shares, and the parts of its building that the templates and
// the ground on the tile both use; private to the airport templates' files.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/world/AirportTemplates.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace vt::AirportTemplates::plan {

inline constexpr float RunwayWidth = float(AirportRunway::Width);
inline constexpr float TaxiwayWidth = 2.6f;
inline constexpr float TaxiwayZ = 12; // the parallel taxiway's centre line
inline constexpr float WestConnectorX = -135;
inline constexpr float EastConnectorX = 135;
inline constexpr float ApronX0 = -142, ApronX1 = -88, ApronZ0 = 16, ApronZ1 = 34;
inline constexpr float ApronExitX = -120;
// The terminal stands back from the apron, behind a paved strip that its jet bridges reach over, so
// that an airliner's wing clears them on the way to the mission point.
inline constexpr float TerminalZ = ApronZ1 + 14;
// The surface tagged "Airport": both runway ends plus SurfaceBeyondEnds, and across the field.
inline constexpr float SurfaceZ0 = -40, SurfaceZ1 = 70;

// The service points at the apron, a short taxi from the start.
inline constexpr float SelectMissionX = -116, SelectMissionZ = 27;
inline constexpr float MissionCompleteX = -96, MissionCompleteZ = 22;

struct Spot {
    const char* name;
    float x, z;
};
// Waypoints of the taxi graph, and their links (both ways). The parallel taxiway has a waypoint
// abreast of each of the runway's: the route is found from the nearest waypoint ahead, and one on
// the runway 12 units aside would otherwise be nearer than the taxiway's next, and send an
// aircraft taxiing along the taxiway back onto the runway, round and round.
inline constexpr Spot Waypoints[] = {
    {"TakeOff_1", WestConnectorX, 0},
    {"RunwayWest", -60, 0},
    {"RunwayMiddle", 0, 0},
    {"RunwayEast", 60, 0},
    {"TakeOff_2", EastConnectorX, 0},
    {"TaxiWest", WestConnectorX, TaxiwayZ},
    {"TaxiApron", ApronExitX, TaxiwayZ},
    {"TaxiWestMiddle", -60, TaxiwayZ},
    {"TaxiMiddle", 0, TaxiwayZ},
    {"TaxiEastMiddle", 60, TaxiwayZ},
    {"TaxiEast", EastConnectorX, TaxiwayZ},
    {"ApronExit", ApronExitX, 18},
    {"SelectMission", SelectMissionX, SelectMissionZ},
    {"MissionComplete", MissionCompleteX, MissionCompleteZ},
};
inline constexpr std::pair<const char*, const char*> Links[] = {
    {"TakeOff_1", "RunwayWest"},          {"RunwayWest", "RunwayMiddle"},   {"RunwayMiddle", "RunwayEast"},
    {"RunwayEast", "TakeOff_2"},          {"TakeOff_1", "TaxiWest"},        {"TakeOff_2", "TaxiEast"},
    {"RunwayMiddle", "TaxiMiddle"},       {"TaxiWest", "TaxiApron"},        {"TaxiApron", "TaxiWestMiddle"},
    {"TaxiWestMiddle", "TaxiMiddle"},     {"TaxiMiddle", "TaxiEastMiddle"}, {"TaxiEastMiddle", "TaxiEast"},
    {"TaxiApron", "ApronExit"},           {"ApronExit", "SelectMission"},   {"ApronExit", "MissionComplete"},
    {"SelectMission", "MissionComplete"},
};
// The start: on the apron, facing the mission point.
inline constexpr float StartX = -104, StartZ = 28, StartYaw = 270;

// The terminal: a hall with a glass front towards the apron (at -z), a stepped roof with plant on
// it, a canopy over the kerb behind and one jet bridge per 12-unit block.
inline constexpr float TerminalHeight = 2.2f, TerminalDepth = 9, Bay = 1.5f;

/// What sets one template apart.
struct Look {
    Color paving, apron, markings, ground;
    Color wall, roof, accent;
    int terminalBlocks; // terminal length in 12-unit blocks
    int hangars;        // medium tier
    int skyline;        // city blocks beyond the field (0: none)
    bool ice;
};

/// The look of a template; the regional field's for a name that is none.
const Look& LookOf(const std::string& name);

/// Meshes made once for every airport of a template, by key.
using MeshCache = std::map<std::string, std::shared_ptr<Mesh>>;
MeshCache& Meshes();

void AddRenderer(Object& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
/// A child carrying one mesh.
Object& Part(Object& root, const std::string& name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material);

} // namespace vt::AirportTemplates::plan
