#pragma once
// The screen as the game sees it: the window's size in pixels, the resolution the game asks for
// (which scales the 3D picture while the interface stays sharp), the frame rate it asks for and
// whether the screen may sleep. The host keeps the window's size here and applies the requests.
namespace vt::Screen {

int width();
int height();
/// Set by the host whenever the window's drawable size changes.
void SetSize(int w, int h);

/// Asks for a picture of this size; the host draws the 3D scene at w / width() of the window.
void SetResolution(int w, int h, bool fullscreen);
/// Asks for the 3D picture at a fraction of the window's size.
void SetResolutionScale(float scale, bool fullscreen);
/// The fraction of the window's size at which the 3D picture is drawn, 0.25 to 1.
float resolutionScale();
bool fullscreenRequested();

void SetTargetFrameRate(int fps);
int targetFrameRate();
void SetNeverSleep(bool value);
bool neverSleep();

} // namespace vt::Screen
