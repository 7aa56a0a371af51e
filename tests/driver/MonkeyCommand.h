#pragma once
// "monkey SECONDS [SEED]": random play on whatever is on screen, checking that the player can
// always go on, that money never goes below zero and that a restart keeps what was saved.
// "savechurn AT_LEAST COUNT": saves over and over, to be killed in the middle of one.
namespace vt::drive {
void RegisterMonkeyCommand();
}
