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
    bool SavePng(const std::string& path) const;
    bool empty() const { return width == 0 || height == 0; }
};

class Texture {
public:
    /// Made without a GPU object when no context exists (tests); uploaded when one appears.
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
    /// Replaces a rectangle of pixels (font atlases grow this way).
    void Update(int x, int y, int width, int height, const void* pixels);
    unsigned glName() const; // 0 before upload

private:
    Texture() = default;
    int w = 0, h = 0;
    TextureFormat fmt = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    mutable unsigned name = 0;
    mutable std::vector<uint8_t> pending; // pixels kept until a context can take them
    friend class Renderer;
};

} // namespace vt
