#pragma once
// "change NAME": the player leaves the flight for the garage, pages the aircraft shop to NAME,
// takes it and flies on. The command holds when the new aircraft carries on from the old one's
// place: the same map position and heading, the same speed, still on the ground or still in the
// air, and after a few seconds of flight it has neither crashed nor failed the flight.
// "livery": the aircraft in flight, or on the stand in the garage, wears its saved paint and
// lettering. "plane": prints where the aircraft is and how it moves.
namespace vt::drive {
void RegisterPlaneChangeCommand();
}
