#pragma once
// A GPU texture. Made from pixels in memory or from a picture file; content makes most of its
// pictures in code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

/// Pixels in memory, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;
    /// Reads a PNG or JPEG; empty on failure.
    static Image Load(const std::string& path);
    /// Reads a PNG or JPEG held in memory; empty, with the reason in `error`, on failure.
    static Image Decode(const std::string& bytes, std::string* error = nullptr);
    bool SavePng(const std::string& path) const;
    bool empty() const { return width == 0 || height == 0; }
    /// The pixel at (x, y) as RGBA; channels missing from the image read 255 (alpha) or repeat grey.
    void GetPixel(int x, int y, uint8_t rgba[4]) const;
};

class Texture {
public:
    /// Made without a GPU object when no context exists (tests); uploaded when one appears.
    /// Null pixels make a texture with no copy in memory (a render target).
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format, const void* pixels,
                                           TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Clamp);
    static std::shared_ptr<Texture> FromImage(const Image& image,
                                              TextureFilter filter = TextureFilter::Mipmapped,
                                              TextureWrap wrap = TextureWrap::Repeat);
    ~Texture();

    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return fmt; }
    TextureFilter textureFilter() const { return filter; }
    TextureWrap textureWrap() const { return wrap; }
    /// Replaces a rectangle of pixels (font atlases grow this way).
    void Update(int x, int y, int width, int height, const void* pixels);
    /// The GPU name, uploading first when a context is current; 0 without one.
    unsigned glName() const;
    /// The pixels kept in memory (rows top to bottom), empty for a render target.
    const std::vector<uint8_t>& pixels() const { return pending; }

private:
    Texture() = default;
    void Upload() const;
    int w = 0, h = 0;
    TextureFormat fmt = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    mutable unsigned name = 0;
    mutable uint64_t generation = 0;      // the context the name belongs to
    mutable bool dirty = true;            // pixels changed since the upload
    mutable std::vector<uint8_t> pending; // pixels kept, so a new context can take them again
    friend class Renderer;
};

} // namespace vt
