#pragma once
// The registration of the popups' templates ("Popups/" + name), by family.
namespace vt::content {

void RegisterSettingsPopup();
/// The control type, steering scheme, neutral tilt and in-game menu popups.
void RegisterControlPopups();
/// New career, cross-promotion, exit, rating, about and the tutorial's pause.
void RegisterMenuPopups();
/// The lessons of the first flight.
void RegisterTutorialPopups();
/// The cloud save and the statistics.
void RegisterInformationPopups();

} // namespace vt::content
