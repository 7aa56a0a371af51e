#pragma once
// The airport templates: how each kind of airport is laid out and what it looks like. An airport
// lies along its local +x: a runway of 300 units centred on the origin, a parallel taxiway on the
// +z side and an apron by the western end, so that a start at the apron, the mission point and the
// take-off point lie a short taxi apart. Landings come in along +x over the western threshold.
//
// The tile carries an airport's ground (pavement, markings, lights and the surface tagged
// "Airport" that reaches 900 units out under both approaches); everything else is placed from the
// airport file of its template, by quality tier, from the templates under "Buildings/".
#include <string>
#include <vector>

#include "game/world/AirportBuildings.h"

namespace vt {

class Object;

namespace AirportTemplates {

/// The template names: "AirportCluj" (a small regional field), "AirportCity", "AirportHub" and
/// "Antarctica" (ice).
const std::vector<std::string>& Names();
/// The airport file of a template (its record as the game reads it).
AirportBuildings File(const std::string& templateName);
/// Registers every template under "Buildings/".
void RegisterBuildings();
/// Builds an airport's ground under a tile's airport child, which sits at the pad height.
void BuildGround(Object& airportChild, const std::string& templateName);

/// Height of the pavement and the "Airport" surface above the pad.
constexpr double SurfaceLift = 0.01;
/// Where the runway's markers are, in the airport's frame.
constexpr double RunwayHalfLength = AirportRunway::HalfLength;
constexpr double TouchdownX = -110;
/// The loading position: on the extended centre line, 700 units out on a 3 degree slope.
constexpr double LoadingDistance = 700;
constexpr double GlideSlopeDegrees = 3;
/// How far the "Airport" surface reaches beyond each runway end.
constexpr double SurfaceBeyondEnds = 900;

} // namespace AirportTemplates
} // namespace vt
