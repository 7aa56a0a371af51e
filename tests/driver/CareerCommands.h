#pragma once
// Checks of a career flight against its saves: "saved [game.]FIELD [not] VALUE" reads the save
// file on disk; "where parked|flying" finds the aircraft where the checkpoint puts it; "routine
// NAME [off]" asks whether the flight controller's routine of that name runs; "gone NAME" holds
// when no active object of that name is left.
namespace vt::drive {
void RegisterCareerCommands();
}
