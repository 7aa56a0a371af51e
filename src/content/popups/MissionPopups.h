#pragma once
// The popups of a career mission: the mission list, the world map, the landing options and the
// flight's outcome (mission complete, mission failed, the rescue from the garage).
namespace vt::content {

/// All of them, with the pieces they copy (cards, map labels).
void RegisterMissionPopups();

void RegisterMissionList();
void RegisterWorldMap();
void RegisterLandingOptions();
void RegisterFlightOutcomePopups();

} // namespace vt::content
