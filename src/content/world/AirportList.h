#pragma once
// The airport list "AirportsProperties": every airport of the career at its real place, on the
// pad that the terrain flattens for it, with the template that lays it out.
#include <string>

#include "game/missions/CheckpointInformation.h"

namespace vt::AirportList {

/// The template of an airport: "Antarctica" for the ice field, "AirportHub" for the great hubs,
/// "AirportCluj" for small fields, "AirportCity" for the rest.
std::string TemplateOf(const std::string& airportName);
/// The list, built once (it needs the terrain's pad heights).
const AirportProperties& Get();
/// Registers the loader of the resource "AirportsProperties".
void Register();

} // namespace vt::AirportList
