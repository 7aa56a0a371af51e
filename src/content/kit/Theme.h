#pragma once
// The interface's one theme: colours, corner radii, sizes and type sizes that every screen and
// popup takes from the kit. Sizes are canvas units of the 1280x720 reference layout; 88 units is
// about 9 mm on a phone held sideways, the smallest target a thumb hits without looking.
#include <cstdint>
#include <string>

#include "engine/math/Math.h"

namespace vt::kit {

namespace Palette {
// Night-sky blues for surfaces, a warm amber accent for what the player should press.
inline const Color Backdrop = Color::Hex(0x0B1322);
inline const Color Surface = Color::Hex(0x15233A, 0.94f);
inline const Color SurfaceRaised = Color::Hex(0x1E3252);
inline const Color SurfaceSunken = Color::Hex(0x0E1A2C);
inline const Color Stroke = Color::Hex(0x35507A);
inline const Color Accent = Color::Hex(0xFF9F1C);
inline const Color Sky = Color::Hex(0x4FC3F7);
inline const Color Text = Color::Hex(0xF3F6FB);
inline const Color TextOnAccent = Color::Hex(0x1A1206);
inline const Color TextMuted = Color::Hex(0x93A4BF);
inline const Color Danger = Color::Hex(0xE5484D);
inline const Color Success = Color::Hex(0x2FBF71);
inline const Color Gold = Color::Hex(0xFFCE45);
inline const Color Shadow = Color(0.0f, 0.02f, 0.06f, 0.55f);
} // namespace Palette

namespace Metrics {
constexpr float PanelRadius = 22;
constexpr float CardRadius = 18;
constexpr float ButtonHeight = 88; // the smallest thumb target
constexpr float ButtonMinWidth = 180;
constexpr float IconButtonSize = 88;
constexpr float TopBarHeight = 104;
constexpr float Gap = 16;
constexpr float Padding = 24;
constexpr float SliderHeight = 88; // the touch area; the track inside is thin
constexpr float SliderTrack = 12;
constexpr float SliderKnob = 44;
constexpr float ShadowSpread = 14;
constexpr float ShadowDrop = 6;
} // namespace Metrics

/// Type sizes: best fit shrinks a label down to its minimum, never past its maximum.
enum class TextRole { Title, Heading, Body, Caption, Button, Number };
struct TypeSize {
    float size, min;
    bool bold;
};
TypeSize TypeOf(TextRole role);

/// Pictograms of the icon font, by what they show.
namespace Icon {
constexpr uint32_t Back = 0xE5C4, Forward = 0xE5C8, Close = 0xE5CD, Settings = 0xE8B8, Home = 0xE88A;
constexpr uint32_t Flight = 0xE539, Takeoff = 0xE905, Landing = 0xE904, Map = 0xE55B, Public = 0xE80B;
constexpr uint32_t Cart = 0xE8CC, Coins = 0xE263, Dollars = 0xE227, Star = 0xE838, StarOutline = 0xE83A;
constexpr uint32_t Lock = 0xE897, Check = 0xE5CA, Play = 0xE037, Pause = 0xE034, Volume = 0xE050;
constexpr uint32_t Language = 0xE894, Person = 0xE7FD, Build = 0xE869, Palette = 0xE40A, Trophy = 0xEA23;
constexpr uint32_t Refresh = 0xE5D5, Info = 0xE88E, Chat = 0xE0B7, Send = 0xE163, Speed = 0xE9E4;
constexpr uint32_t Timer = 0xE425, Edit = 0xE3C9, Warning = 0xE002, Group = 0xE7EF, Cloud = 0xE2BD;
constexpr uint32_t Share = 0xE80D, Exit = 0xE879, Apps = 0xE5C3, Rotate3D = 0xE84D, Gift = 0xE8F6;
constexpr uint32_t ChevronLeft = 0xE5CB, ChevronRight = 0xE5CC, Add = 0xE145, Remove = 0xE15B, Menu = 0xE5D2;
constexpr uint32_t Navigation = 0xE55D;
/// The icon as text, to put in a label or mix into words.
std::string Text(uint32_t icon);
} // namespace Icon

} // namespace vt::kit
