#pragma once
// What the game asks of the application: to quit, to capture the screen, and to open a link in
// the browser.
#include <functional>
#include <string>

namespace vt::Application {

/// The program tells the game how it quits; until it does, Quit only logs.
void SetQuitHandler(std::function<void()> handler);
void Quit();
/// The program tells the game how it draws the screen into a PNG file; until it does, a capture
/// fails.
void SetCaptureHandler(std::function<bool(const std::string& path)> handler);
/// Draws the screen as it is now into a PNG file; false when it could not.
bool CaptureScreen(const std::string& path);
/// Opens a web link in the system's browser; false when it could not.
bool OpenURL(const std::string& url);

} // namespace vt::Application
