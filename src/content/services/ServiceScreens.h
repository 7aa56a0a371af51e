#pragma once
// The online services' own sheets and screens: sign-in, share, achievements, leaderboards and the
// unlock toast, each on a canvas of its own above the game's screens and popups.
namespace vt::content {

void RegisterServiceScreens();

} // namespace vt::content
