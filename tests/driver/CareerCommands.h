#pragma once
// A career flight's job and its checks against the saves: "choose nearest|farthest|AIRPORT" taps
// that job's card in the mission list, swiping the list to bring it into view; "saved
// [game.]FIELD [not] VALUE" reads the save file on disk; "where parked|flying" finds the aircraft
// where the checkpoint puts it; "routine NAME [off]" asks whether the flight controller's routine
// of that name runs; "gone NAME" holds when no active object of that name is left.
namespace vt::drive {
void RegisterCareerCommands();
}
