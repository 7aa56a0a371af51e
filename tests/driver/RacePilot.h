#pragma once
// "racepilot until NAME [SECONDS]": the test pilot races: from its start slot it waits for "GO!",
// takes off down the runway, flies the course through its rings, lands on the finish runway and
// rolls onto the finish point, until an object of that name appears (the race-complete popup, as
// a rule) within SECONDS of game time (ten minutes unless given).
//
// It sees only what a racer sees: the instruments of the race display (speed, heights, attitude,
// the gear lamp, the throttle lever), the race radar's bearing and distance to the finish, and
// the course's markers in the scene, its rings and the finish gate on its runway. It works the
// controls with the desktop's flight keys, as a player at a keyboard would, and never moves the
// aircraft or raises a game event itself.
namespace vt::drive {
void RegisterRacePilot();
}
