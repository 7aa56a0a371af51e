/*
 * Turns a label's string into positioned glyphs. Markup is first split into runs of one look;
 * their characters are then measured into items with a font, pixel size and advance, and cut into
 * lines. Under best fit that measuring is repeated at trial sizes, and the measure of the chosen
 * size is the one laid out. Alignment and baselines come last, so measuring never depends on where
 * the text stands. Sizes and positions stay in label units, while fonts are asked in pixels.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace vt::ui {

namespace {

// Reads #rrggbb or #rrggbbaa in either letter case and leaves `out` untouched on failure. The
// digits gather in one number, four bits each: #ff800080 becomes 0xff800080, so the colour is
// 0xff8000 and the alpha 128 / 255, about 0.5.
bool ParseHexColor(const std::string& hex, Color& out)
{
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
        return false;
    uint32_t v = 0;
    for (size_t i = 1; i < hex.size(); ++i) {
        char c = hex[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0)
            return false;
        v = (v << 4) | uint32_t(d);
    }
    if (hex.size() == 7)
        out = Color::Hex(v);
    else
        out = Color::Hex(v >> 8, float(v & 255) / 255.f);
    return true;
}

// The look in force at one nesting level; size 0 stands for the label's own size.
struct Style {
    Color color;
    bool bold;
    float size;
};

} // namespace

// Keeps a stack of looks whose bottom entry is the label's own. `open` holds the kind of each look
// pushed above it, so it is one entry shorter than `stack`. A tag left open lasts to the end of
// the text.
std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor, bool baseBold,
                                   bool richText)
{
    std::vector<TextRun> runs;
    if (!richText) {
        runs.push_back({DecodeUtf8(text), baseColor, baseBold, 0});
        return runs;
    }
    std::vector<Style> stack{{baseColor, baseBold, 0}};
    // Tags that were opened, so that a stray closing tag stays text.
    std::vector<char> open;
    TextRun current{{}, baseColor, baseBold, 0};
    auto flush = [&] {
        if (!current.characters.empty())
            runs.push_back(current);
        const Style& s = stack.back();
        current = TextRun{{}, s.color, s.bold, s.size};
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Style next = stack.back();
                bool handled = true;
                char kind = 0;
                if (tag == "b") {
                    next.bold = true;
                    kind = 'b';
                } else if (tag.rfind("color=", 0) == 0 && ParseHexColor(tag.substr(6), next.color)) {
                    kind = 'c';
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    std::string num = tag.substr(5);
                    double v = std::strtod(num.c_str(), &end);
                    // The whole value must be a number between 0 and 1000, both excluded: "12px"
                    // stops at the p and "0" is too small, so such tags stay as text.
                    handled = !num.empty() && end && *end == '\0' && v > 0 && v < 1000;
                    next.size = float(v);
                    kind = 's';
                } else if (tag == "/b" || tag == "/color" || tag == "/size") {
                    char want = tag == "/b" ? 'b' : tag == "/color" ? 'c' : 's';
                    // Only the innermost open tag can be closed. After b and then color are
                    // opened, a /b is plain text until /color has come.
                    handled = !open.empty() && open.back() == want;
                    if (handled) {
                        flush();
                        open.pop_back();
                        stack.pop_back();
                        const Style& s = stack.back();
                        current = TextRun{{}, s.color, s.bold, s.size};
                        i = close + 1;
                        continue;
                    }
                } else {
                    handled = false;
                }
                if (handled && kind) {
                    flush();
                    stack.push_back(next);
                    open.push_back(kind);
                    current = TextRun{{}, next.color, next.bold, next.size};
                    i = close + 1;
                    continue;
                }
            }
        }
        // Plain text up to the next '<' (or this '<' itself when it starts no tag).
        size_t next = text.find('<', i + 1);
        if (next == std::string::npos)
            next = text.size();
        // The search began at i + 1, so a refused '<' is consumed here and the loop moves on: "1 <
        // 2" adds "1 " and then "< 2". No byte of a multi-byte UTF-8 sequence equals '<', so the
        // cut never splits a character.
        auto chars = DecodeUtf8(text.substr(i, next - i));
        current.characters.insert(current.characters.end(), chars.begin(), chars.end());
        i = next;
    }
    if (!current.characters.empty())
        runs.push_back(current);
    return runs;
}

namespace {

constexpr float kIconDrop = 0.14f; // of the size: (em - cap height) / 2 for the game's faces

// One character ready to place. Newlines are kept as items of zero advance; items without a font
// also take no room and are not drawn.
struct Item {
    uint32_t ch;
    Font* font;
    int px;
    float size;    // units
    float advance; // units, kerning with the previous character included
    Color color;
};

struct Line {
    size_t begin = 0, end = 0; // items
    float width = 0;           // without trailing spaces
    float ascender = 0, descender = 0, lineHeight = 0;
};

struct Measured {
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0, height = 0;
    bool splitWord = false; // a word too long for the line was broken between two letters
};

// Measures the runs at one label size. Lines are cut greedily from left to right, and vertical
// metrics come last because they depend on which items share a line. With a wrapWidth of 0 or less
// only newlines end a line.
Measured Measure(const std::vector<TextRun>& runs, const TextSettings& st, float size, float wrapWidth,
                 float scale)
{
    Measured m;
    // Under best fit, sizes from tags scale with the label: with fontSize 24 and a trial size of
    // 12, a size=48 run is measured at 24.
    const float ratio = st.fontSize > 0 ? size / st.fontSize : 1;
    uint32_t prev = 0;
    Font* prevFont = nullptr;
    for (const auto& run : runs) {
        float runSize = run.size > 0 ? run.size * (st.bestFit ? ratio : 1) : size;
        int px = std::max(1, int(std::lround(runSize * scale)));
        FontStyle style = run.bold ? FontStyle::Bold : st.style;
        for (uint32_t ch : run.characters) {
            if (ch == '\r')
                continue;
            Font* f = Fonts::ForCharacter(style, ch);
            Item it{ch, f, px, runSize, 0, run.color};
            if (f && ch != '\n') {
                it.advance = f->GetGlyph(ch, px).advance / scale;
                if (prevFont == f && prev)
                    it.advance += f->Kerning(prev, ch, px) / scale;
            }
            m.items.push_back(it);
            prev = ch == '\n' ? 0 : ch;
            prevFont = f;
        }
    }

    auto isSpace = [](uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; };
    // Break into lines.
    Line line;
    float pen = 0;
    size_t lastBreak = SIZE_MAX; // index of the space or hyphen after which the line may end
    // Ends a line before item `end` and starts the next at `nextBegin`, which skips a newline
    // between them. The width stops at the last non-space, so trailing spaces do not shift centred
    // or right-aligned text.
    auto endLine = [&](size_t end, size_t nextBegin) {
        line.end = end;
        float w = 0, trimmed = 0;
        for (size_t i = line.begin; i < end; ++i) {
            w += m.items[i].advance;
            if (!isSpace(m.items[i].ch))
                trimmed = w;
        }
        line.width = trimmed;
        m.lines.push_back(line);
        line = Line{};
        line.begin = nextBegin;
        pen = 0;
        for (size_t i = nextBegin; i < m.items.size() && i < end; ++i)
            pen += m.items[i].advance;
        lastBreak = SIZE_MAX;
    };
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Item& it = m.items[i];
        if (it.ch == '\n') {
            endLine(i, i + 1);
            continue;
        }
        // Spaces never force a break; they hang past the edge. `i > line.begin` lets a letter
        // wider than the wrap width be placed without an empty line before it.
        if (st.wrap && wrapWidth > 0 && !isSpace(it.ch) && pen + it.advance > wrapWidth + 0.01f &&
            i > line.begin) {
            // Go back to the last break. With 10-unit characters and a width of 100, "hello world"
            // overflows at the d: the line keeps items 0 to 5 with width 50, and `pen` restarts at
            // 40 for "worl".
            if (lastBreak != SIZE_MAX) {
                size_t next = lastBreak + 1;
                endLine(lastBreak + 1, next);
                for (size_t k = next; k < i; ++k)
                    pen += m.items[k].advance;
            } else {
                // One word longer than the line: break it between letters.
                endLine(i, i);
                m.splitWord = true;
            }
        }
        pen += it.advance;
        // A compound joined by a hyphen ("Neigungs-Empfindlichkeit") may end a line after it.
        if (isSpace(it.ch) || (it.ch == '-' && i > line.begin && !isSpace(m.items[i - 1].ch)))
            lastBreak = i;
    }
    // The last line is closed even when it holds nothing, so empty text has one line and a final
    // newline adds an empty one.
    endLine(m.items.size(), m.items.size());

    // Vertical metrics of each line from the largest character on it.
    Font* base = Fonts::Get(st.style);
    int basePx = std::max(1, int(std::lround(size * scale)));
    float y = 0;
    for (size_t li = 0; li < m.lines.size(); ++li) {
        Line& l = m.lines[li];
        bool any = false;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = m.items[i];
            if (!it.font)
                continue;
            Font::Metrics fm = it.font->GetMetrics(it.px);
            l.ascender = std::max(l.ascender, fm.ascender / scale);
            l.descender = std::max(l.descender, fm.descender / scale);
            l.lineHeight = std::max(l.lineHeight, fm.lineHeight / scale);
            any = true;
        }
        // A line without measurable characters takes the label's own font and size, so blank lines
        // keep their height.
        if (!any && base) {
            Font::Metrics fm = base->GetMetrics(basePx);
            l.ascender = fm.ascender / scale;
            l.descender = fm.descender / scale;
            l.lineHeight = fm.lineHeight / scale;
        }
        m.width = std::max(m.width, l.width);
        // The last line adds only its descender. Two lines with ascender 18, descender 6 and line
        // height 28 at spacing 1 come to 18 + 28 + 6 = 52.
        if (li + 1 < m.lines.size())
            y += l.lineHeight * st.lineSpacing;
    }
    if (!m.lines.empty()) {
        const Line& first = m.lines.front();
        const Line& last = m.lines.back();
        // From the top of the first line's ascender to the bottom of the last's descender.
        m.height = first.ascender + (y - (m.lines.size() > 1 ? 0.f : 0.f)) + last.descender;
    }
    return m;
}

bool Fits(const Measured& m, float w, float h)
{
    return m.width <= w + 0.01f && m.height <= h + 0.01f;
}

/// The largest whole size in [low, high] whose lines pass `test`, with its measure; false when
/// none does. Wrapping makes the test almost, not quite, monotonic in the size: the search is
/// checked by stepping down from where it ends.
template <class Test>
bool LargestFitting(const std::vector<TextRun>& runs, const TextSettings& st, float wrapWidth, float scale,
                    int low, int high, const Test& test, int& size, Measured& out)
{
    if (low > high)
        return false;
    Measured top = Measure(runs, st, float(high), wrapWidth, scale);
    if (test(top)) {
        size = high;
        out = std::move(top);
        return true;
    }
    // Halves the range below `high`, which has just failed. With sizes 10 to 40 and 23 the largest
    // that fits, the trials are 24, 16, 20, 22 and 23.
    int a = low, b = high - 1, best = -1;
    while (a <= b) {
        int mid = (a + b) / 2;
        if (test(Measure(runs, st, float(mid), wrapWidth, scale))) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    // The trial measures were dropped, so the size found is measured again to fill `out`. When no
    // trial passed, `best` is -1 and the loop does not run, leaving `size` and `out` unchanged.
    for (int s = best; s >= low; --s) {
        Measured t = Measure(runs, st, float(s), wrapWidth, scale);
        if (test(t)) {
            size = s;
            out = std::move(t);
            return true;
        }
    }
    return false;
}

} // namespace

TextLayoutResult LayoutText(const std::string& text, const TextSettings& st, float rectWidth,
                            float rectHeight, float pixelScale)
{
    TextLayoutResult out;
    const float scale = pixelScale > 0 ? pixelScale : 1;
    auto runs = ParseRichText(text, st.color, st.bold, st.richText);
    const float wrapWidth = st.wrap ? rectWidth : 0;

    float size = st.fontSize;
    Measured m;
    if (st.bestFit) {
        // The largest whole size from maxSize down that fits with every word whole; then the
        // largest that fits at all, from minSize up; below minSize only as a last resort.
        const int hi = int(std::max(1.f, std::floor(st.maxSize)));
        // `lo` is held at or below `hi`, so a minSize above maxSize still gives a valid range.
        const int lo = std::min(hi, int(std::max(1.f, std::floor(st.minSize))));
        auto wholeWords = [&](const Measured& t) { return Fits(t, rectWidth, rectHeight) && !t.splitWord; };
        auto anyhow = [&](const Measured& t) { return Fits(t, rectWidth, rectHeight); };
        int best = 0;
        // Each search runs only if the one before failed, and the one that succeeds leaves its
        // measure in `m`. When none does, size 1 is used anyway and `fits` comes out false.
        if (!LargestFitting(runs, st, wrapWidth, scale, lo, hi, wholeWords, best, m) &&
            !LargestFitting(runs, st, wrapWidth, scale, lo, hi, anyhow, best, m) &&
            !LargestFitting(runs, st, wrapWidth, scale, 1, lo - 1, anyhow, best, m)) {
            best = 1;
            m = Measure(runs, st, 1, wrapWidth, scale);
        }
        size = float(best);
    } else {
        m = Measure(runs, st, size, wrapWidth, scale);
    }

    out.fontSize = size;
    out.width = m.width;
    out.height = m.height;
    out.lineCount = int(m.lines.size());
    out.fits = Fits(m, rectWidth, rectHeight);

    // Relies on the order of the enum, three columns to a row: LowerLeft is 6, so column 0 and row
    // 2.
    const int a = int(st.alignment);
    const int column = a % 3, row = a / 3;
    float top = row == 0 ? 0 : row == 1 ? (rectHeight - m.height) * 0.5f : rectHeight - m.height;
    out.top = top;
    out.left = column == 0 ? 0 : column == 1 ? (rectWidth - m.width) * 0.5f : rectWidth - m.width;

    float baseline = top + (m.lines.empty() ? 0 : m.lines.front().ascender);
    for (size_t li = 0; li < m.lines.size(); ++li) {
        const Line& l = m.lines[li];
        // Each line is aligned by its own width, while `out.left` above uses the widest.
        float x = column == 0 ? 0 : column == 1 ? (rectWidth - l.width) * 0.5f : rectWidth - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = m.items[i];
            if (it.font && it.ch != ' ') {
                const Glyph& g = it.font->GetGlyph(it.ch, it.px);
                if (g.width > 0) {
                    LaidGlyph lg;
                    lg.font = it.font;
                    lg.character = it.ch;
                    lg.pixelSize = it.px;
                    // Kerning sits before the letter: its advance already holds it.
                    float kern = it.advance - g.advance / scale;
                    lg.x = x + kern + float(g.bearingX) / scale;
                    lg.y = baseline - float(g.bearingY) / scale;
                    // Icons stand on the baseline a full em tall; among words, centre them on
                    // the capitals instead.
                    if (st.style != FontStyle::Icons && it.font == Fonts::Get(FontStyle::Icons))
                        lg.y += it.size * kIconDrop;
                    lg.width = float(g.width) / scale;
                    lg.height = float(g.height) / scale;
                    lg.color = it.color;
                    out.glyphs.push_back(lg);
                }
            }
            x += it.advance;
        }
        // Overwritten for every line, so the last one's values stay. `x` includes trailing spaces,
        // although the line's width does not.
        out.caretX = x;
        out.caretY = baseline - l.ascender;
        out.caretHeight = l.ascender + l.descender;
        if (li + 1 < m.lines.size())
            baseline += l.lineHeight * st.lineSpacing;
    }
    if (m.lines.size() == 1 && m.lines[0].begin == m.lines[0].end)
        out.caretX = column == 0 ? 0 : column == 1 ? rectWidth * 0.5f : rectWidth;
    return out;
}

// Lays the text out in a rectangle 1e6 units high, and as wide when no wrap width is given, so its
// limits do not matter. Best fit is turned off, as it would grow the text toward maxSize in so
// large a space.
Vec2f PreferredTextSize(const std::string& text, const TextSettings& settings, float wrapWidth,
                        float pixelScale)
{
    TextSettings st = settings;
    st.bestFit = false;
    st.wrap = wrapWidth > 0 && settings.wrap;
    TextLayoutResult r = LayoutText(text, st, wrapWidth > 0 ? wrapWidth : 1e6f, 1e6f, pixelScale);
    return {r.width, r.height};
}

} // namespace vt::ui
