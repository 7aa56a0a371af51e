/*
 * Turns codepoints and pixel sizes into cached glyph boxes, kerning and line metrics, and packs
 * the bitmaps into the atlas that text is drawn from. A Font looks in its own map first; on a miss
 * it sets the face's size, lets FreeType render, and hands the bitmap to the atlas, which fills
 * rows and doubles when none has room. The texture is created or replaced only when somebody asks
 * for it. Faces without an old-style kerning table get their pairs from a small GPOS reader. The
 * UTF-8 helpers at the end supply the codepoints.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "engine/io/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace vt::ui {

namespace {
// The static initialiser runs once, so a failed start is remembered as null and each later
// Font::Load reports it instead of trying again.
FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}
constexpr uint32_t kReplacement = 0xFFFD;
} // namespace

// ---------------------------------------------------------------------------------------------
// Atlas

GlyphAtlas& GlyphAtlas::Shared()
{
    static GlyphAtlas atlas;
    return atlas;
}

// Positions handed out earlier mean nothing after this, because the shelves start again at the
// top-left corner over zeroed pixels.
void GlyphAtlas::Reset()
{
    atlasWidth = atlasHeight = kStartSize;
    data.assign(size_t(kStartSize) * kStartSize, 0);
    shelves.clear();
    ++resizeCount;
    gpu.reset();
    gpuStale = true;
}

// Doubles one side and leaves the atlas untouched when that would pass kMaxSize. From 512 x 512 it
// goes to 512 x 1024, then 1024 x 1024, and so on up to 4096 x 4096.
bool GlyphAtlas::Grow()
{
    // Grow the shorter side first so the atlas stays near square.
    int newW = atlasWidth, newH = atlasHeight;
    if (newH <= newW)
        newH *= 2;
    else
        newW *= 2;
    if (newW > kMaxSize || newH > kMaxSize)
        return false;
    std::vector<uint8_t> grown(size_t(newW) * newH, 0);
    // Copied row by row because the row stride changes with the width. The loop still needs the
    // old width and height, so the members are updated only afterwards.
    for (int y = 0; y < atlasHeight; ++y)
        std::memcpy(&grown[size_t(y) * newW], &data[size_t(y) * atlasWidth], size_t(atlasWidth));
    // A wider atlas leaves room to the right of every shelf, which later glyphs fill.
    data = std::move(grown);
    atlasWidth = newW;
    atlasHeight = newH;
    ++resizeCount;
    gpuStale = true;
    return true;
}

// Packs in cells that include the padding: a 10 x 12 bitmap takes a 12 x 14 cell, and in an empty
// atlas its pixels start at (1, 1) while the next cell starts at x = 12. outX and outY are written
// only on success. `pitch` is the distance in bytes between source rows, which may be more than w.
bool GlyphAtlas::Insert(int w, int h, const uint8_t* pixels, int pitch, int& outX, int& outY)
{
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (pw > kMaxSize || ph > kMaxSize)
        return false;
    Shelf* shelf = nullptr;
    for (;;) {
        // The shortest shelf already tall enough with room on its right; else the last shelf, which
        // may grow taller; else a new one below; else a bigger atlas.
        for (Shelf& s : shelves)
            if (s.height >= ph && s.x + pw <= atlasWidth && (!shelf || s.height < shelf->height))
                shelf = &s;
        // Only the last shelf may grow taller, since any other has a shelf directly below it that
        // would be overwritten.
        if (!shelf && !shelves.empty()) {
            Shelf& last = shelves.back();
            if (last.x + pw <= atlasWidth && last.y + ph <= atlasHeight)
                shelf = &last;
        }
        const int bottom = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        // The new shelf starts with height 0 and gets its real height once the glyph is placed.
        if (!shelf && bottom + ph <= atlasHeight && pw <= atlasWidth)
            shelf = &shelves.emplace_back(Shelf{bottom, 0, 0});
        if (shelf)
            break;
        // After growing, the search runs again from the start, as a wider atlas may have opened
        // room on an existing shelf. The loop ends because Grow refuses at the size limit.
        if (!Grow())
            return false;
    }
    outX = shelf->x + kPadding;
    outY = shelf->y + kPadding;
    for (int y = 0; y < h; ++y)
        std::memcpy(&data[size_t(outY + y) * atlasWidth + outX], pixels + ptrdiff_t(y) * pitch, size_t(w));
    shelf->x += pw;
    shelf->height = std::max(shelf->height, ph);
    // A current texture is patched with just this glyph, its rows packed to exactly w bytes. A
    // stale or absent one is skipped, because texture() will upload the whole of `data` anyway.
    if (gpu && !gpuStale && w > 0 && h > 0) {
        std::vector<uint8_t> tight(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&tight[size_t(y) * w], pixels + ptrdiff_t(y) * pitch, size_t(w));
        gpu->Update(outX, outY, w, h, tight.data());
    }
    return true;
}

namespace {
/// The running world's frame, or 0 outside one.
uint64_t FrameNow()
{
    World* w = World::CurrentOrNull();
    return w ? w->time.frameCount : 0;
}
} // namespace

const Texture* GlyphAtlas::texture()
{
    const uint64_t frame = FrameNow();
    // A texture retired in this frame is kept, since quads already queued may point at it; those
    // from any other frame number are released.
    std::erase_if(retired, [&](const Retired& r) { return r.frame != frame; });
    // Testing `gpu` as well as the flag means that a failed creation is tried again on the next
    // call.
    if (!gpu || gpuStale) {
        if (gpu)
            retired.push_back({gpu, frame});
        gpu = Texture::Create(atlasWidth, atlasHeight, TextureFormat::R8, data.data(), TextureFilter::Linear,
                              TextureWrap::Clamp);
        gpuStale = false;
    }
    return gpu.get();
}

std::shared_ptr<Texture> GlyphAtlas::sharedTexture()
{
    // Called for its effect: it brings `gpu` up to date before the pointer is shared. Holders keep
    // the texture they were given, so after the atlas grows they must ask again to get the new
    // one.
    texture();
    return gpu;
}

// ---------------------------------------------------------------------------------------------
// Font

/// Pair kerning from the OpenType GPOS table ('kern' feature, pair adjustment lookups), for
/// faces such as B612 that carry no old-style kerning table. Values in font units.
class GposKerning {
public:
    explicit GposKerning(FT_Face face)
    {
        // The first call passes no buffer and only asks for the table's length. At least 10 bytes
        // are needed to hold the feature and lookup list offsets read at 6 and 8. Any failure
        // leaves `subtables` empty, which Font::Load takes as no kerning.
        FT_ULong length = 0;
        if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0 || length < 10)
            return;
        table.resize(length);
        if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length) != 0) {
            table.clear();
            return;
        }
        CollectSubtables();
    }
    bool empty() const { return subtables.empty(); }
    /// The horizontal adjustment between two glyphs, font units.
    int Pair(unsigned left, unsigned right)
    {
        // Glyph indices fit in 16 bits each, so left and right share one key: left 5 and right 7
        // give 5 * 65536 + 7 = 327687.
        const uint32_t key = (uint32_t(left) << 16) | (right & 0xFFFF);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        // Subtables are tried in order and the first that decides the pair wins. A pair found
        // nowhere is cached as 0, so the search is not repeated for it.
        int value = 0;
        for (size_t sub : subtables)
            if (Lookup(sub, left, right, value))
                break;
        cache.emplace(key, value);
        return value;
    }

private:
    // Reads a big-endian value, so bytes 01 2C give 300. Past the end of the table it gives 0,
    // which turns a bad offset into an empty count or an unknown format instead of a stray read.
    uint16_t U16(size_t at) const
    {
        return at + 2 <= table.size() ? uint16_t(table[at] << 8 | table[at + 1]) : 0;
    }
    int16_t S16(size_t at) const { return int16_t(U16(at)); }
    uint32_t U32(size_t at) const { return uint32_t(U16(at)) << 16 | U16(at + 2); }

    // Gathers the lookups of every 'kern' feature, whatever script or language it belongs to, and
    // stores the absolute offsets of their pair adjustment subtables.
    void CollectSubtables()
    {
        const size_t features = U16(6), lookups = U16(8);
        std::vector<uint16_t> indices;
        const unsigned featureCount = U16(features);
        for (unsigned i = 0; i < featureCount; ++i) {
            size_t rec = features + 2 + i * 6;
            // memcmp below reads the table directly, without the bounds check in U16, so the
            // record must be checked here.
            if (rec + 6 > table.size())
                break;
            if (std::memcmp(&table[rec], "kern", 4) != 0)
                continue;
            size_t feature = features + U16(rec + 4);
            unsigned n = U16(feature + 2);
            for (unsigned k = 0; k < n; ++k)
                indices.push_back(U16(feature + 4 + k * 2));
        }
        // Several features often name the same lookup. Sorting removes the repeats and puts
        // lookups in index order, which decides the subtable that Pair meets first.
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        const unsigned lookupCount = U16(lookups);
        for (uint16_t index : indices) {
            if (index >= lookupCount)
                continue;
            size_t lookup = lookups + U16(lookups + 2 + index * 2);
            unsigned type = U16(lookup), count = U16(lookup + 4);
            for (unsigned k = 0; k < count; ++k) {
                size_t sub = lookup + U16(lookup + 6 + k * 2);
                if (type == 9 && U16(sub) == 1) { // an extension that points further
                    if (U16(sub + 2) != 2)
                        continue;
                    // The 32-bit offset counts from the extension subtable itself, not from the
                    // lookup.
                    sub += U32(sub + 4);
                } else if (type != 2) {
                    continue;
                }
                if (sub < table.size())
                    subtables.push_back(sub);
            }
        }
    }

    // Gives the glyph's position in the coverage table, or -1 when it is not covered. Format 1 is
    // a sorted glyph list, searched by halves. Format 2 holds ranges with a starting index: for
    // glyphs 40 to 50 starting at 7, glyph 43 gives 10.
    int CoverageIndex(size_t coverage, unsigned glyph) const
    {
        unsigned format = U16(coverage), count = U16(coverage + 2);
        if (format == 1) {
            unsigned lo = 0, hi = count;
            while (lo < hi) {
                unsigned mid = (lo + hi) / 2, g = U16(coverage + 4 + mid * 2);
                if (g == glyph)
                    return int(mid);
                if (g < glyph)
                    lo = mid + 1;
                else
                    hi = mid;
            }
        } else if (format == 2) {
            for (unsigned i = 0; i < count; ++i) {
                size_t r = coverage + 4 + i * 6;
                unsigned start = U16(r), end = U16(r + 2);
                if (glyph >= start && glyph <= end)
                    return int(U16(r + 4) + (glyph - start));
            }
        }
        return -1;
    }

    // A glyph that is not listed belongs to class 0, which is a real class with its own entries in
    // the pair matrix, not an error.
    unsigned ClassOf(size_t classDef, unsigned glyph) const
    {
        unsigned format = U16(classDef);
        if (format == 1) {
            unsigned start = U16(classDef + 2), count = U16(classDef + 4);
            if (glyph >= start && glyph < start + count)
                return U16(classDef + 6 + (glyph - start) * 2);
        } else if (format == 2) {
            unsigned count = U16(classDef + 2);
            for (unsigned i = 0; i < count; ++i) {
                size_t r = classDef + 4 + i * 6;
                if (glyph >= U16(r) && glyph <= U16(r + 2))
                    return U16(r + 4);
            }
        }
        return 0;
    }

    // Each bit set in the low byte stands for one 2-byte field, so format 0x5 makes a 4-byte
    // record and format 0 takes no space.
    static unsigned RecordSize(unsigned valueFormat)
    {
        return 2 * unsigned(__builtin_popcount(valueFormat & 0xFF));
    }
    /// The x advance of a value record, font units.
    int XAdvance(size_t record, unsigned valueFormat) const
    {
        if (!(valueFormat & 0x4))
            return 0;
        // Fields are stored in bit order and absent ones take no room, so the two placement fields
        // are skipped only if present. With format 0x5 the advance sits at record + 2.
        size_t at = record + ((valueFormat & 0x1) ? 2 : 0) + ((valueFormat & 0x2) ? 2 : 0);
        return S16(at);
    }

    // True means that this subtable decides the pair, even with a value of 0; on false `value` is
    // untouched and Pair goes on to the next. Only the first glyph's record is used, but the
    // second's size still counts when stepping over records.
    bool Lookup(size_t sub, unsigned left, unsigned right, int& value) const
    {
        unsigned format = U16(sub);
        int ci = CoverageIndex(sub + U16(sub + 2), left);
        if (ci < 0)
            return false;
        unsigned vf1 = U16(sub + 4), vf2 = U16(sub + 6);
        unsigned s1 = RecordSize(vf1), s2 = RecordSize(vf2);
        if (format == 1) {
            unsigned setCount = U16(sub + 8);
            if (unsigned(ci) >= setCount)
                return false;
            // Each covered left glyph has its own set of pairs, sorted by the right glyph. A
            // record is the right glyph's id (2 bytes) followed by the two value records.
            size_t set = sub + U16(sub + 10 + unsigned(ci) * 2);
            unsigned pairs = U16(set);
            const unsigned stride = 2 + s1 + s2;
            unsigned lo = 0, hi = pairs;
            while (lo < hi) {
                unsigned mid = (lo + hi) / 2;
                size_t rec = set + 2 + size_t(mid) * stride;
                unsigned second = U16(rec);
                if (second == right) {
                    value = XAdvance(rec + 2, vf1);
                    return true;
                }
                if (second < right)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return false;
        }
        if (format == 2) {
            size_t classDef1 = sub + U16(sub + 8), classDef2 = sub + U16(sub + 10);
            unsigned class1Count = U16(sub + 12), class2Count = U16(sub + 14);
            unsigned c1 = ClassOf(classDef1, left), c2 = ClassOf(classDef2, right);
            if (c1 >= class1Count || c2 >= class2Count)
                return false;
            // The matrix follows a 16-byte header, one row per left class. With 10 right classes,
            // c1 = 2, c2 = 3 and 2-byte records, the offset is 16 + 23 * 2 = 62.
            size_t rec = sub + 16 + (size_t(c1) * class2Count + c2) * (s1 + s2);
            value = XAdvance(rec, vf1);
            return true; // the pair is covered: later subtables must not override it
        }
        return false;
    }

    std::vector<uint8_t> table;
    std::vector<size_t> subtables;
    std::unordered_map<uint32_t, int> cache;
};

struct Font::Impl {
    FT_Face face = nullptr;
    // 0 means no size chosen yet; sizes are clamped to at least 1, so the first SelectSize always
    // reaches FreeType.
    int currentSize = 0;
    // Set only when the face has no old-style kerning table and its GPOS table yielded subtables.
    std::unique_ptr<GposKerning> gpos;
    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error)
{
    FT_Library lib = Library();
    if (!lib) {
        error = "FreeType could not start";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl = std::make_unique<Impl>();
    font->filePath = path;
    if (FT_New_Face(lib, path.c_str(), 0, &font->impl->face) != 0) {
        // Keeps the Impl destructor from closing a face that never opened.
        font->impl->face = nullptr;
        error = "cannot read the font " + path;
        return nullptr;
    }
    FT_Select_Charmap(font->impl->face, FT_ENCODING_UNICODE);
    if (!FT_HAS_KERNING(font->impl->face)) {
        font->impl->gpos = std::make_unique<GposKerning>(font->impl->face);
        if (font->impl->gpos->empty())
            font->impl->gpos.reset();
    }
    return font;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

// A face holds one active size, shared by glyph loading, kerning and metrics, so each of them must
// call this before reading anything that depends on size.
void Font::SelectSize(int pixelSize)
{
    if (impl->currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(pixelSize));
        impl->currentSize = pixelSize;
    }
}

bool Font::HasCharacter(uint32_t codepoint) const
{
    return FT_Get_Char_Index(impl->face, codepoint) != 0;
}

bool Font::hasKerning() const
{
    return FT_HAS_KERNING(impl->face) || impl->gpos != nullptr;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize)
{
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
    auto it = glyphs.find(key);
    if (it != glyphs.end())
        return it->second;

    Glyph g;
    SelectSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(impl->face, codepoint);
    // Records whether the face has the character asked for, so it stays false even when '?' is
    // drawn in its place.
    g.present = index != 0;
    if (!g.present && codepoint != kReplacement && codepoint != '?')
        index = FT_Get_Char_Index(impl->face, '?'); // a visible stand-in beats a hole
    // If loading fails, the empty glyph with no advance is still cached below.
    if (FT_Load_Glyph(impl->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = impl->face->glyph;
        // FreeType advances are in 1/64 pixel: 640 becomes 10.
        g.advance = float(slot->advance.x) / 64.f;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        // A blank such as a space has no bitmap, so it skips the atlas and keeps only its advance.
        if (g.width > 0 && g.height > 0 &&
            !atlas.Insert(g.width, g.height, slot->bitmap.buffer, slot->bitmap.pitch, g.atlasX, g.atlasY)) {
            static bool warned = false;
            if (!warned)
                Log::Warn("the glyph atlas is full; some letters will not show");
            warned = true;
            // With no size nothing is drawn, yet the advance remains and the text keeps its
            // spacing. The glyph is cached like this, so it is not tried again.
            g.width = g.height = 0;
        }
    }
    // Adding entries to an unordered_map does not move existing ones, so references returned
    // earlier stay valid.
    return glyphs.emplace(key, g).first->second;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize)
{
    if (!FT_HAS_KERNING(impl->face) && !impl->gpos)
        return 0;
    SelectSize(std::clamp(pixelSize, 1, 512));
    FT_UInt a = FT_Get_Char_Index(impl->face, left), b = FT_Get_Char_Index(impl->face, right);
    if (!a || !b)
        return 0;
    if (impl->gpos) {
        int units = impl->gpos->Pair(a, b);
        // x_scale takes font units to 1/64 pixel. In a face of 1000 units per em at 20 pixels, -50
        // units become -64, which is -1 pixel.
        return units ? float(FT_MulFix(units, impl->face->size->metrics.x_scale)) / 64.f : 0;
    }
    FT_Vector k{};
    if (FT_Get_Kerning(impl->face, a, b, FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return float(k.x) / 64.f;
}

Font::Metrics Font::GetMetrics(int pixelSize)
{
    SelectSize(std::clamp(pixelSize, 1, 512));
    const FT_Size_Metrics& m = impl->face->size->metrics;
    Metrics out;
    out.ascender = float(m.ascender) / 64.f;
    // FreeType gives the descender as negative below the baseline; the sign is turned to match
    // Metrics.
    out.descender = -float(m.descender) / 64.f;
    out.lineHeight = float(m.height) / 64.f;
    // Keeps the descenders of one line off the ascenders of the next: 18 above and 5 below with a
    // height of 22 gives 23.
    if (out.lineHeight < out.ascender + out.descender)
        out.lineHeight = out.ascender + out.descender;
    return out;
}

// ---------------------------------------------------------------------------------------------
// The game's faces

namespace Fonts {
namespace {
// Indexed by the value of FontStyle, so a new style needs a larger array and a case in PathOf.
// `tried` is kept apart from the pointer so that a face that failed to load is not loaded and
// logged again.
struct Faces {
    std::shared_ptr<Font> faces[3];
    bool tried[3] = {false, false, false};
};
Faces& Store()
{
    static Faces f;
    return f;
}
std::string PathOf(FontStyle style)
{
    switch (style) {
    case FontStyle::Regular: return std::string(VANTOR_FONT_DIR) + "/B612-Regular.otf";
    case FontStyle::Bold: return std::string(VANTOR_FONT_DIR) + "/B612-Bold.otf";
    case FontStyle::Icons: return VANTOR_ICON_FONT;
    }
    return {};
}
} // namespace

Font* Get(FontStyle style)
{
    static std::mutex lock;
    // Held through the load, so a second caller waits for the finished face instead of seeing
    // `tried` set with the slot still null.
    std::lock_guard guard(lock);
    Faces& f = Store();
    int i = int(style);
    if (!f.tried[i]) {
        f.tried[i] = true;
        std::string error;
        f.faces[i] = Font::Load(PathOf(style), error);
        if (!f.faces[i])
            Log::Error("interface font: {}", error);
    }
    return f.faces[i].get();
}

Font* ForCharacter(FontStyle style, uint32_t codepoint)
{
    // This is the Unicode private-use area of the basic plane, where the icon face keeps its
    // pictograms.
    const bool privateUse = codepoint >= 0xE000 && codepoint <= 0xF8FF;
    if (privateUse || style == FontStyle::Icons) {
        if (Font* icons = Get(FontStyle::Icons))
            if (icons->HasCharacter(codepoint))
                return icons;
    }
    // Reached when the icon face is missing or lacks the character. Style Icons then falls back to
    // Regular, and so does a Bold that did not load; the result is null only if Regular is missing
    // too.
    Font* f = Get(style == FontStyle::Icons ? FontStyle::Regular : style);
    return f ? f : Get(FontStyle::Regular);
}
} // namespace Fonts

// ---------------------------------------------------------------------------------------------
// UTF-8

std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        // The lead byte's high bits give the number of bytes that follow: C3 gives 1, E2 gives 2,
        // F0 gives 3. A stray continuation byte, or F8 and above, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static constexpr uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // Also refuses characters written with more bytes than they need (C0 80), surrogates, and
        // values beyond Unicode. Only the lead byte is consumed, so decoding resumes at the very
        // next byte: a text cut off after E2 82 yields two replacements.
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// Picks the shortest form for the value, the only one DecodeUtf8 accepts: 0xE9 becomes C3 A9.
std::string EncodeUtf8(uint32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// Drops continuation bytes until a lead or ASCII byte has gone too. That is one codepoint, so a
// letter followed by a combining mark loses only the mark. Empty text stays empty.
void PopLastCharacter(std::string& text)
{
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            return;
    }
}

// Counts the bytes that are not continuations, which for well-formed text equals the number of
// codepoints DecodeUtf8 returns.
size_t CountCharacters(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace vt::ui
