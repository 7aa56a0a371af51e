/*
 * Paints the language flags and steering pictograms in code and returns them as sprites.
 * FlagSprite and SteeringSprite look in their own cache first and otherwise pass Draw a function
 * that gives the colour of a point. Draw works in pixels, so these functions divide by the
 * picture's size before calling the shapes, which work in fractions with y pointing down. A
 * picture is therefore a matter of point tests, and the order of the tests decides what lies on
 * top.
 */
#include "content/popups/SettingsPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/render/Texture.h"

namespace vt::content {

namespace {

constexpr int kFlagWidth = 96, kFlagHeight = 64; // pixels, a 3:2 flag
constexpr float kFlagCorner = 7;                 // pixels
constexpr int kPictogramSize = 128;              // pixels
// 4 by 4 gives 16 samples a pixel; the cost of drawing grows with the square of this number.
constexpr int kSamples = 4;                      // per side of a pixel, for smooth edges

/// Colour of a point, (x, y) in pixels from the top left; alpha 0 outside the shape.
using Shader = std::function<Color(float x, float y)>;

// Samples each pixel at the centres of a 4 by 4 grid and averages the results into RGBA bytes, top
// row first.
std::shared_ptr<ui::Sprite> Draw(int w, int h, const Shader& shade)
{
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Color c = shade(float(x) + (float(sx) + 0.5f) / kSamples,
                                    float(y) + (float(sy) + 0.5f) / kSamples);
                    // Colours are weighted by alpha so that clear samples do not darken the edge.
                    // With 4 of 16 samples opaque red, r and a are both 4: the pixel stays full
                    // red (4 / 4) and its alpha becomes 4 / 16 = 0.25, stored as 63.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* p = &px[size_t(y * w + x) * 4];
            float n = float(kSamples * kSamples);
            // A pixel wholly outside the shape has a = 0; the test avoids dividing by it and
            // leaves clear black.
            p[0] = uint8_t(std::clamp(a > 0 ? r / a : 0.f, 0.f, 1.f) * 255);
            p[1] = uint8_t(std::clamp(a > 0 ? g / a : 0.f, 0.f, 1.f) * 255);
            p[2] = uint8_t(std::clamp(a > 0 ? b / a : 0.f, 0.f, 1.f) * 255);
            p[3] = uint8_t(std::clamp(a / n, 0.f, 1.f) * 255);
        }
    auto texture =
        Texture::Create(w, h, TextureFormat::RGBA8, px.data(), TextureFilter::Linear, TextureWrap::Clamp);
    return ui::Sprite::Create(texture);
}

// Finds the nearest point of the rectangle shrunk by the radius and accepts points within the
// radius of it. On the flag with corner 7, (1, 1) is measured from (7, 7): 36 + 36 = 72 is more
// than 49, so it is outside. Neither side may be shorter than twice the radius, or std::clamp gets
// its limits in the wrong order.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius)
{
    float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
           (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    // t is the position of the nearest point along the segment. Clamping it to 0..1 measures from
    // the end points beyond the ends, which gives thick lines round caps. The two ends must
    // differ, as the squared length is the divisor.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// The array holds three corners as x, y pairs. A point is inside when it lies on the same side of
// all three edges; either sign is accepted, so the corners may be listed in either direction, and
// points on an edge count as inside.
bool InTriangle(float px, float py, const float (&t)[6])
{
    auto side = [&](int i, int j) {
        return (t[j] - t[i]) * (py - t[i + 1]) - (t[j + 1] - t[i + 1]) * (px - t[i]);
    };
    float a = side(0, 2), b = side(2, 4), c = side(4, 0);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// ---- flags, in fractions of the flag (u right, v down) ----

Color Bands(float t, std::initializer_list<std::pair<float, uint32_t>> bands)
{
    // Each pair holds the end of a band and its colour. The first end not below t wins, so the
    // ends must rise: with ends 1/3, 2/3 and 1, t = 0.5 passes the first and takes the second.
    for (auto& [end, hex] : bands)
        if (t <= end)
            return Color::Hex(hex);
    // Reached only when t lies beyond the last end, for instance through rounding; the list must
    // not be empty.
    return Color::Hex(bands.end()[-1].second);
}

// Measures in pixels, because fractions of a 3:2 flag would make upright and level bars differ in
// thickness. The tests run from the top layer down: the upright cross, its white border, the
// diagonals, their border, then the ground. With a height of 64 the red cross reaches 6.4 pixels
// from its middle line and the white 10.88.
Color UnitedKingdom(float u, float v)
{
    const Color blue = Color::Hex(0x012169), red = Color::Hex(0xC8102E), white = Color::White();
    float x = u * kFlagWidth, y = v * kFlagHeight;
    float d1 = SegmentDistance(x, y, 0, 0, kFlagWidth, kFlagHeight);
    float d2 = SegmentDistance(x, y, 0, kFlagHeight, kFlagWidth, 0);
    float cross = std::min(std::abs(x - kFlagWidth * 0.5f), std::abs(y - kFlagHeight * 0.5f));
    const float h = kFlagHeight;
    if (cross <= h * 0.1f)
        return red;
    if (cross <= h * 0.17f)
        return white;
    if (std::min(d1, d2) <= h * 0.045f)
        return red;
    if (std::min(d1, d2) <= h * 0.11f)
        return white;
    return blue;
}

// Coordinates are pixels from the centre. The globe is tested before the rhombus, and the rhombus
// before the green ground, since each lies on top of the next.
Color Brazil(float u, float v)
{
    float x = (u - 0.5f) * kFlagWidth, y = (v - 0.5f) * kFlagHeight;
    float r = std::sqrt(x * x + y * y);
    if (r <= kFlagHeight * 0.22f) {
        // The white band across the blue globe curves up towards its ends.
        float band = std::sqrt(x * x + (y - kFlagHeight * 0.95f) * (y - kFlagHeight * 0.95f));
        bool onBand = std::abs(band - kFlagHeight * 0.98f) <= kFlagHeight * 0.03f;
        return onBand ? Color::White() : Color::Hex(0x002776);
    }
    // A rhombus is where the shares of its half width and half height add up to at most 1. Here
    // these are 40.32 and 24.32 pixels, so its tips stay clear of the flag's edges.
    if (std::abs(x) / (kFlagWidth * 0.42f) + std::abs(y) / (kFlagHeight * 0.38f) <= 1)
        return Color::Hex(0xFFDF00);
    return Color::Hex(0x009C3B);
}

Color FlagColour(SuportedLanguages language, float u, float v)
{
    switch (language) {
    case SuportedLanguages::EN: return UnitedKingdom(u, v);
    case SuportedLanguages::FR: return Bands(u, {{1.f / 3, 0x0055A4}, {2.f / 3, 0xFFFFFF}, {1, 0xEF4135}});
    case SuportedLanguages::ES: return Bands(v, {{0.25f, 0xAA151B}, {0.75f, 0xF1BF00}, {1, 0xAA151B}});
    case SuportedLanguages::DE: return Bands(v, {{1.f / 3, 0x000000}, {2.f / 3, 0xDD0000}, {1, 0xFFCE00}});
    case SuportedLanguages::IT: return Bands(u, {{1.f / 3, 0x009246}, {2.f / 3, 0xFFFFFF}, {1, 0xCE2B37}});
    case SuportedLanguages::PT: return Brazil(u, v);
    }
    // Taken by a value that matches none of the cases, which gives a plain white flag.
    return Color::White();
}

// ---- steering pictograms, in fractions of the square (x right, y down) ----

bool Joystick(float x, float y)
{
    bool base = (x - 0.5f) * (x - 0.5f) / (0.3f * 0.3f) + (y - 0.84f) * (y - 0.84f) / (0.08f * 0.08f) <= 1;
    bool stick = SegmentDistance(x, y, 0.5f, 0.8f, 0.56f, 0.36f) <= 0.045f;
    bool ball = (x - 0.57f) * (x - 0.57f) + (y - 0.28f) * (y - 0.28f) <= 0.14f * 0.14f;
    return base || stick || ball;
}

// The inner edges stop at 0.32 and 0.68, which leaves the middle of the square empty between the
// four arrows.
bool Arrows(float x, float y)
{
    static const float up[6] = {0.5f, 0.08f, 0.33f, 0.32f, 0.67f, 0.32f};
    static const float down[6] = {0.5f, 0.92f, 0.33f, 0.68f, 0.67f, 0.68f};
    static const float left[6] = {0.08f, 0.5f, 0.32f, 0.33f, 0.32f, 0.67f};
    static const float right[6] = {0.92f, 0.5f, 0.68f, 0.33f, 0.68f, 0.67f};
    return InTriangle(x, y, up) || InTriangle(x, y, down) || InTriangle(x, y, left) ||
           InTriangle(x, y, right);
}

bool Tilt(float x, float y)
{
    // A phone held sideways, turned by a quarter of a right angle, and an arc showing the turn.
    const float a = -0.38f, c = std::cos(a), s = std::sin(a);
    // Turns the point into the phone's own frame, centred on (0.5, 0.56), so that the phone can be
    // tested as upright rectangles.
    float lx = (x - 0.5f) * c - (y - 0.56f) * s, ly = (x - 0.5f) * s + (y - 0.56f) * c;
    bool outer = InRoundedRect(lx, ly, -0.36f, -0.2f, 0.36f, 0.2f, 0.07f);
    // The screen is off centre: the left border is 0.08 wide and the right one 0.06. The button,
    // 0.05 across, is cut out of the wider one.
    bool inner = InRoundedRect(lx, ly, -0.28f, -0.14f, 0.3f, 0.14f, 0.02f);
    bool button = (lx + 0.32f) * (lx + 0.32f) + ly * ly <= 0.025f * 0.025f;
    float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.62f) * (y - 0.62f));
    float angle = std::atan2(y - 0.62f, x - 0.5f);
    // With y pointing down, angles above the centre are negative, so this range picks the upper
    // left part of a ring 0.06 thick.
    bool arc = std::abs(r - 0.5f) <= 0.03f && angle < -1.75f && angle > -2.9f;
    static const float head[6] = {0.1f, 0.25f, 0.02f, 0.42f, 0.2f, 0.39f};
    return (outer && !inner && !button) || arc || InTriangle(x, y, head);
}

// The frame is the outer rectangle without the inner one, and the keys are separate small
// rectangles inside it.
bool Keyboard(float x, float y)
{
    bool outer = InRoundedRect(x, y, 0.06f, 0.26f, 0.94f, 0.76f, 0.07f);
    bool inner = InRoundedRect(x, y, 0.11f, 0.31f, 0.89f, 0.71f, 0.03f);
    if (outer && !inner)
        return true;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            // Keys are 0.08 wide at steps of 0.12, so the last column ends at 0.76 + 0.08 = 0.84,
            // inside the frame that begins at 0.89.
            float kx = 0.16f + float(col) * 0.12f, ky = 0.36f + float(row) * 0.1f;
            if (row == 2 && col > 0 && col < 5)
                continue; // the space bar takes the middle of the bottom row
            if (InRoundedRect(x, y, kx, ky, kx + 0.08f, ky + 0.07f, 0.015f))
                return true;
        }
    // Runs from the left edge of the second column, 0.28, to the right edge of the fifth, 0.72,
    // exactly over the four keys skipped above.
    return InRoundedRect(x, y, 0.28f, 0.56f, 0.72f, 0.63f, 0.015f);
}

} // namespace

// The cache holds weak pointers: callers share one sprite while any of them keeps it, and it is
// drawn anew once the last has let go.
std::shared_ptr<ui::Sprite> FlagSprite(SuportedLanguages language)
{
    static std::map<SuportedLanguages, std::weak_ptr<ui::Sprite>> cache;
    if (auto s = cache[language].lock())
        return s;
    auto sprite = Draw(kFlagWidth, kFlagHeight, [language](float x, float y) {
        // Points beyond the rounded corners are clear, whatever the flag's design.
        if (!InRoundedRect(x, y, 0, 0, kFlagWidth, kFlagHeight, kFlagCorner))
            return Color::Clear();
        return FlagColour(language, x / kFlagWidth, y / kFlagHeight);
    });
    cache[language] = sprite;
    return sprite;
}

std::shared_ptr<ui::Sprite> SteeringSprite(InputOptions scheme)
{
    static std::map<InputOptions, std::weak_ptr<ui::Sprite>> cache;
    if (auto s = cache[scheme].lock())
        return s;
    static const std::map<InputOptions, bool (*)(float, float)> kShapes = {{InputOptions::Keyboard, Keyboard},
                                                                           {InputOptions::Joystick, Joystick},
                                                                           {InputOptions::Arrows, Arrows},
                                                                           {InputOptions::Tilt, Tilt}};
    // Throws std::out_of_range for a scheme without an entry in kShapes, so a new scheme needs its
    // shape added there.
    auto shape = kShapes.at(scheme);
    auto sprite = Draw(kPictogramSize, kPictogramSize, [shape](float x, float y) {
        return shape(x / kPictogramSize, y / kPictogramSize) ? Color::White() : Color::Clear();
    });
    cache[scheme] = sprite;
    return sprite;
}

} // namespace vt::content
