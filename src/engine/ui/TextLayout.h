#pragma once
// Laying out a label: markup, wrapping, alignment, line spacing and best-fit shrinking. Pure
// arithmetic over font metrics, so it is tested without a window. Layout space is the label's
// rectangle in its own units, origin at the top-left corner, y down; glyphs are rasterised at
// size x pixelScale so text stays sharp however the canvas is scaled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Font.h"

namespace vt::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 24; // units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;      // break lines at spaces to fit the width
    float lineSpacing = 1; // multiple of the font's line height
    /// The game's own texts read <color=#rrggbb[aa]>, <b> and <size=N> tags. Text typed by players
    /// or received from peers is laid out with this off, so that every character shows as typed.
    bool richText = true;
    /// Shrinks the size (never grows it past maxSize) until the whole text fits the rectangle.
    bool bestFit = false;
    float minSize = 10; // the smallest best-fit size; below it the text shrinks further
    float maxSize = 40; // only as a last resort, as a clipped label is worse
    Color color = Color::White();
    FontStyle style = FontStyle::Regular;
};

/// A piece of text with one look, from the markup.
struct TextRun {
    std::vector<uint32_t> characters;
    Color color;
    bool bold = false;
    float size = 0; // units; 0 means the label's size
};

/// Splits markup into runs; unknown or malformed tags stay as text. With richText off, one run
/// holds every character.
std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor, bool baseBold,
                                   bool richText);

struct LaidGlyph {
    Font* font = nullptr;
    uint32_t character = 0;
    int pixelSize = 0;
    float x = 0, y = 0;          // top-left of the bitmap, units, y down from the rectangle's top
    float width = 0, height = 0; // bitmap size, units
    Color color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    float fontSize = 0;          // the size used, after best fit
    float width = 0, height = 0; // extent of the lines, units
    float left = 0, top = 0;     // where that extent starts in the rectangle
    int lineCount = 0;
    bool fits = true;                              // the lines lie inside the rectangle
    float caretX = 0, caretY = 0, caretHeight = 0; // after the last character, units
};

TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings, float rectWidth,
                            float rectHeight, float pixelScale = 1);

/// The size the text wants with no width limit (or wrapped at `wrapWidth` when above 0).
Vec2f PreferredTextSize(const std::string& text, const TextSettings& settings, float wrapWidth = 0,
                        float pixelScale = 1);

} // namespace vt::ui
