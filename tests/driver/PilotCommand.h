#pragma once
// "pilot [crash|gearup] until NAME [SECONDS]": the test pilot flies the career flight until an
// object of that name appears (a popup, a screen, a button), within SECONDS of game time (one
// hour unless given).
//
// It uses only what a player has. It reads the instruments (speed, heights, attitude, the switch
// lamps, the throttle lever), the radar's bearing and distance, the guide line on the taxiways,
// the service-point markers, the runway's touchdown marker and the guided-landing rings; it works
// the controls with the desktop's flight keys (throttle, stick, rudder, brake, gear, seat belt),
// which under the touch schemes hold and click the on-screen controls as fingers would. It closes
// tutorial popups and full-screen adverts with their close buttons. It never moves the aircraft
// or raises a game event.
//
// Any other popup that asks the player for a choice (the mission list, the landing options, a
// failure) stops the pilot with a clear failure unless it is the object waited for, so that the
// scenario makes the choice with `tap`.
//
// "crash" noses the aircraft into the ground once it is on its way; "gearup" lands it at the
// destination with the gear up. What the flown mission should pay is kept in its ledger (see
// PilotLedger.h).
namespace vt::drive {
void RegisterPilotCommand();
}
