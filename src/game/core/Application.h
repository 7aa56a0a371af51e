#pragma once
// What the game asks of the application: to quit, and to open a link in the browser.
#include <functional>
#include <string>

namespace vt::Application {

/// The program tells the game how it quits; until it does, Quit only logs.
void SetQuitHandler(std::function<void()> handler);
void Quit();
/// Opens a web link in the system's browser; false when it could not.
bool OpenURL(const std::string& url);

} // namespace vt::Application
