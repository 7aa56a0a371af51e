#pragma once
// The race course, in scene units (10 m): two airfields 3,000 units apart at the ends of a low
// valley, both runways along the valley, a line of rings down the middle of it, and the land
// round them. The race scene is built from these figures and the race map draws its picture from
// the same heights, so what the map shows is what is flown.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace vt::content::RaceCourse {

/// The valley's heading and both runways', degrees clockwise from +z.
constexpr double kHeadingDegrees = 60;
constexpr double kLength = 3000;   // from the start field's centre to the finish
constexpr double kFieldFlat = 460; // flat ground round each runway
constexpr double kCorridor = 220;  // half-width of the valley's floor
/// The land modelled, and the restricted air space just inside its edge.
constexpr double kMinX = -1600, kMaxX = 4200, kMinZ = -1500, kMaxZ = 3000;
constexpr double kGroundBelowPaving = 0.03;

/// Along the valley, flat.
Vec3 Direction();
/// The start field's centre, where the first runway's middle is.
Vec3 StartField();
/// The finish field's centre: the finish point, in the middle of the second runway.
Vec3 FinishField();
/// A point on the course's centre line, `along` units from the start field and `height` up.
Vec3 Along(double along, double height = 0);

/// One of the rings that mark the way down the valley.
struct Ring {
    double along;  // units from the start field
    double height; // of its centre, units above the valley's floor
};
constexpr double kRingRadius = 16;
const std::vector<Ring>& Rings();

/// The land's height at (x, z): flat at the fields, a low valley between them, hills and ridges
/// beyond it, rising towards the edge.
double Height(double x, double z);
/// The land's colour at a height, from the meadows of the valley to the bare tops.
Color LandColor(double height);

/// What the race map shows: a rectangle of the course, centred between the two fields, as wide
/// as the map picture's shape asks for.
struct MapView {
    Vec2 centre;  // world x, z
    double width; // world units across; the height follows from the picture's shape
};
MapView MapViewFor(double aspect);
/// The map's picture of that view: the land shaded by height and lit from the north-west, the
/// valley, both runways and the line of rings. Row 0 is the top (the north edge).
Image MapPicture(int width, int height);

} // namespace vt::content::RaceCourse
