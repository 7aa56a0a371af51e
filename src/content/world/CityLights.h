#pragma once
// The town round an airport as it shows at night from the air: a carpet of street lamps along
// avenues and in suburbs, on the land the terrain draws (never on the sea or on the field), lit
// only at night. One mesh and one draw call an airport; each lamp keeps a pixel or two however far
// it is, so a town, and the runway in it, can be found from cruise height.
#include <vector>

#include "engine/math/Math.h"

namespace vt {

class EarthTerrain;
class Object;
struct AirportSettings;

namespace CityLights {

struct Lamp {
    Vec3f position; // in the airport's frame (x along the runway), above the pad
    Color color;
};

/// The town's lamps for an airport of the list, from the terrain; the same every time.
std::vector<Lamp> LayOut(const AirportSettings& airport, const EarthTerrain& terrain);
/// Hangs the town under the airport's child of a tile, switched on only at night.
void Build(Object& airportChild, const AirportSettings& airport);

} // namespace CityLights
} // namespace vt
