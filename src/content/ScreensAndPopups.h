#pragma once
// The intro, the title scene, the screens and the popups, with the loading screen and the
// popups' backdrop. The app is given so that the exit popup can end it.
namespace vt {
class App;
}

namespace vt::content {

void RegisterScreensAndPopups(App& app);

} // namespace vt::content
