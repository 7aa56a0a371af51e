#pragma once
// Fonts for the interface: FreeType glyphs rasterised on demand into one shared single-channel
// atlas that grows as new letters and sizes appear. Sizes are whole pixels; every metric here
// is in pixels at the size asked for, y down from the baseline for bitmaps (bearingY up).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {
class Texture;
}

namespace vt::ui {

/// Where a glyph's coverage sits in the atlas, and how it advances the pen.
struct Glyph {
    float advance = 0; // pixels
    int width = 0;     // bitmap size, pixels
    int height = 0;
    int bearingX = 0; // from the pen to the bitmap's left edge
    int bearingY = 0; // from the baseline up to the bitmap's top edge
    int atlasX = 0;   // bitmap's top-left in the atlas, pixels
    int atlasY = 0;
    bool present = false; // the face has this character
};

/// One single-channel picture that holds every rasterised glyph; it grows (doubling, up to
/// kMaxSize) when a new glyph does not fit, keeping a copy of its pixels in memory.
class GlyphAtlas {
public:
    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 4096;
    static constexpr int kPadding = 1; // empty pixels round each glyph, so filtering never bleeds

    static GlyphAtlas& Shared();

    /// Finds room for a w x h bitmap and copies it in; false when the atlas is full.
    bool Insert(int w, int h, const uint8_t* pixels, int pitch, int& outX, int& outY);
    /// The texture, made or remade when the atlas grew; null only if no texture can be made.
    const Texture* texture();
    /// The same texture, shared, for materials that hold it (3D text).
    std::shared_ptr<Texture> sharedTexture();
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }
    const std::vector<uint8_t>& pixels() const { return data; }
    /// Bumped whenever the atlas is resized; glyph positions stay valid, texture coordinates don't.
    int generation() const { return resizeCount; }
    /// Forgets every glyph (fonts must drop their caches too); for tests.
    void Reset();

private:
    bool Grow();
    int atlasWidth = kStartSize, atlasHeight = kStartSize;
    std::vector<uint8_t> data = std::vector<uint8_t>(size_t(kStartSize) * kStartSize, 0);
    // Rows of glyphs, top to bottom, each filled from the left; the lowest may still grow taller.
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    std::vector<Shelf> shelves;
    int resizeCount = 0;
    std::shared_ptr<Texture> gpu;
    // Textures from before a resize stay alive through the frame of the resize, whose quads drawn
    // earlier still use them, and go in a later frame.
    struct Retired {
        std::shared_ptr<Texture> texture;
        uint64_t frame = 0;
    };
    std::vector<Retired> retired;
    bool gpuStale = true;
};

class Font {
public:
    struct Metrics {
        float ascender = 0;   // above the baseline, positive
        float descender = 0;  // below the baseline, positive
        float lineHeight = 0; // baseline to baseline
    };

    /// Opens a font file; null with `error` set when FreeType cannot read it.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    bool HasCharacter(uint32_t codepoint) const;
    /// The glyph of a character at a pixel size, rasterised on first use.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    /// Horizontal kerning between two characters, pixels (0 when the face has no kerning table).
    float Kerning(uint32_t left, uint32_t right, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    bool hasKerning() const;
    const std::string& path() const { return filePath; }

private:
    Font() = default;
    void SelectSize(int pixelSize);
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string filePath;
    std::unordered_map<uint64_t, Glyph> glyphs; // key: size << 32 | codepoint
    int atlasGeneration = 0;
};

enum class FontStyle { Regular, Bold, Icons };

/// The game's three faces: B612 regular and bold for words, Material Icons for pictograms.
namespace Fonts {
/// The face of a style, loaded on first use; null (logged once) when its file is missing.
Font* Get(FontStyle style);
/// The face that draws a character in a style: icons (private-use characters) come from the
/// icon face whatever the style.
Font* ForCharacter(FontStyle style, uint32_t codepoint);
} // namespace Fonts

/// Decodes UTF-8; malformed bytes become U+FFFD, so any input can be laid out.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
std::string EncodeUtf8(uint32_t codepoint);
/// Removes the last character of a UTF-8 string (for backspace).
void PopLastCharacter(std::string& text);
size_t CountCharacters(const std::string& text);

} // namespace vt::ui
