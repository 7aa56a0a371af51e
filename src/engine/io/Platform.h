#pragma once
// What the game asks of the device: open a link, the clipboard, the device's language, memory
// and screen.
#include <string>

namespace vt::Platform {

/// True for an http or https link with a host, the only links the game opens.
bool IsWebLink(const std::string& url);
/// Opens a web link in the system's browser, never through a shell. False (with a log line)
/// for any other kind of link or when the system cannot open it.
bool OpenUrl(const std::string& url);

/// The clipboard's text ("" when empty or unavailable); setting needs the video system.
std::string GetClipboardText();
bool SetClipboardText(const std::string& text);

/// The share sheet of a desktop: puts the text (or a file's path) on the clipboard. True when it
/// did, so the game can say that it was copied.
bool Share(const std::string& textOrPath);

/// The device's preferred language as a lower-case ISO 639-1 code ("fr"), "en" when unknown.
/// VANTOR_LANGUAGE overrides it, so a test or a player can force one.
std::string DeviceLanguage();

struct DeviceInfo {
    int systemMemoryMB = 0;
    /// Graphics memory: estimated on a desktop without a query for it.
    int graphicsMemoryMB = 0;
    /// Graphics level: 30 for OpenGL ES 3.0, the level the renderer needs.
    int shaderLevel = 30;
    int screenWidth = 1280; // the desktop's size in pixels, or 1280x720 when unknown
    int screenHeight = 720;
};
DeviceInfo Device();

} // namespace vt::Platform
