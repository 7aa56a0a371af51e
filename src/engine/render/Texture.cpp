/*
 * Reads and writes pictures through stb_image and keeps textures in step with the OpenGL ES
 * context. A texture made from pixels holds its own copy of them, so that it can be created with
 * no context and filled again after the context is replaced. The generation number tells whether a
 * GPU name belongs to the present context. Create and Update reach the GPU at once when they can;
 * otherwise glName catches up through Upload when the name is next asked for.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <GLES3/gl3.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/io/Log.h"
#include "engine/render/RenderContext.h"

namespace vt {

// The last argument of stbi_load asks for four channels whatever the file holds, so a grey or RGB
// picture also arrives as RGBA. On failure the sides stay 0, which is what empty() tests.
Image Image::Load(const std::string& path)
{
    Image image;
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Warn("picture '{}' not read: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "?");
        return image;
    }
    image.width = w;
    image.height = h;
    image.channels = 4;
    image.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return image;
}

Image Image::Decode(const std::string& bytes, std::string* error)
{
    Image image;
    int w = 0, h = 0, n = 0;
    // Pictures from outside are bounded: no side beyond 8192 pixels.
    constexpr int kMaxSide = 8192;
    // Only the header is read here, so an oversized picture is refused before its pixels are
    // decoded. At the limit, 8192 x 8192 x 4 bytes already come to 256 MiB. The length must fit an
    // int because stb takes it as one.
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                               &n) ||
        w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        if (error)
            *error = w > kMaxSide || h > kMaxSide ? "picture too large" : "not a PNG or JPEG picture";
        return image;
    }
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                          &w, &h, &n, 4);
    if (!data) {
        if (error)
            *error = stbi_failure_reason() ? stbi_failure_reason() : "picture not read";
        return image;
    }
    image.width = w;
    image.height = h;
    image.channels = 4;
    image.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return image;
}

bool Image::SavePng(const std::string& path) const
{
    // The writer reads height rows of width * channels bytes with no gaps, so a shorter pixel
    // buffer would be read past its end.
    if (empty() || channels < 1 || channels > 4 ||
        pixels.size() < size_t(width) * size_t(height) * size_t(channels))
        return false;
    return stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) != 0;
}

// A point outside the image reads as opaque black. A grey and alpha pixel of 90, 128 reads as 90,
// 90, 90, 128.
void Image::GetPixel(int x, int y, uint8_t rgba[4]) const
{
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = 255;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels);
    if (channels >= 3) {
        rgba[0] = p[0];
        rgba[1] = p[1];
        rgba[2] = p[2];
        if (channels == 4)
            rgba[3] = p[3];
    } else {
        rgba[0] = rgba[1] = rgba[2] = p[0];
        if (channels == 2)
            rgba[3] = p[1];
    }
}

namespace {
int BytesPerPixel(TextureFormat f)
{
    return f == TextureFormat::R8 ? 1 : 4;
}
} // namespace

// A side below 1 is raised to 1, and the number of bytes copied follows from the raised sides. The
// caller's buffer must hold that many, in rows without padding, and may be freed after the call.
std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, const void* pixels,
                                         TextureFilter filter, TextureWrap wrap)
{
    std::shared_ptr<Texture> t(new Texture());
    t->w = std::max(width, 1);
    t->h = std::max(height, 1);
    t->fmt = format;
    t->filter = filter;
    t->wrap = wrap;
    if (pixels) {
        size_t bytes = size_t(t->w) * size_t(t->h) * size_t(BytesPerPixel(format));
        t->pending.resize(bytes);
        std::memcpy(t->pending.data(), pixels, bytes);
    }
    if (RenderContext::Current())
        t->Upload();
    return t;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter, TextureWrap wrap)
{
    if (image.empty())
        return nullptr;
    if (image.channels == 4)
        return Create(image.width, image.height, TextureFormat::RGBA8, image.pixels.data(), filter, wrap);
    if (image.channels == 1)
        return Create(image.width, image.height, TextureFormat::R8, image.pixels.data(), filter, wrap);
    // There is no texture format for two or three channels, so these are widened to RGBA pixel by
    // pixel.
    std::vector<uint8_t> rgba(size_t(image.width) * size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.GetPixel(x, y, &rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4]);
    return Create(image.width, image.height, TextureFormat::RGBA8, rgba.data(), filter, wrap);
}

Texture::~Texture()
{
    // Names are only unique within a context. Deleting one from an earlier generation could
    // destroy an unrelated texture that has the same number in the present context.
    if (name && RenderContext::Current() && generation == RenderContext::Generation())
        glDeleteTextures(1, &name);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels)
{
    // A rectangle that does not lie wholly inside the texture is ignored, not clipped.
    if (!pixels || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > w || y + height > h)
        return;
    int bpp = BytesPerPixel(fmt);
    // A texture made without pixels gets a zeroed copy in memory at its first update, and pixels()
    // is no longer empty from then on.
    if (pending.empty())
        pending.assign(size_t(w) * size_t(h) * size_t(bpp), 0);
    const uint8_t* src = static_cast<const uint8_t*>(pixels);
    // The source rows are packed, while the target rows are a whole texture apart. In an R8
    // texture 100 wide, row 2 of an update at (10, 5) starts at byte 710.
    for (int row = 0; row < height; ++row)
        std::memcpy(&pending[(size_t(y + row) * size_t(w) + size_t(x)) * size_t(bpp)],
                    src + size_t(row) * size_t(width) * size_t(bpp), size_t(width) * size_t(bpp));
    if (name && generation == RenderContext::Generation() && RenderContext::Current()) {
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum f = fmt == TextureFormat::R8 ? GL_RED : GL_RGBA;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, f, GL_UNSIGNED_BYTE, pixels);
        ++RenderContext::Counted().textures;
        RenderContext::Counted().bytes += size_t(width) * size_t(height) * size_t(bpp);
        if (filter == TextureFilter::Mipmapped)
            glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        // The copy in memory is now ahead of the GPU; the next glName under a context sends the
        // whole texture.
        dirty = true;
    }
}

// An upload made here leaves this texture bound to the active unit, so take the name before
// setting up bindings that must last.
unsigned Texture::glName() const
{
    if (!RenderContext::Current())
        return 0;
    if (!name || generation != RenderContext::Generation() || dirty)
        Upload();
    return name;
}

void Texture::Upload() const
{
    if (!RenderContext::Current())
        return;
    if (generation != RenderContext::Generation())
        name = 0; // the old context took its names with it
    bool fresh = name == 0;
    if (fresh)
        glGenTextures(1, &name);
    generation = RenderContext::Generation();
    dirty = false;
    glBindTexture(GL_TEXTURE_2D, name);
    // GL assumes by default that rows start on multiples of 4 bytes. An R8 row 5 wide would then
    // be read as 8 bytes, and the picture would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = fmt == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    GLenum f = fmt == TextureFormat::R8 ? GL_RED : GL_RGBA;
    // Null data reserves storage of this size with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, f, GL_UNSIGNED_BYTE,
                 pending.empty() ? nullptr : pending.data());
    ++RenderContext::Counted().textures;
    RenderContext::Counted().bytes += pending.size();
    GLint minFilter = filter == TextureFilter::Nearest  ? GL_NEAREST
                      : filter == TextureFilter::Linear ? GL_LINEAR
                                                        : GL_LINEAR_MIPMAP_LINEAR;
    // Mip levels only serve minification, so a mipmapped texture is magnified with plain linear
    // filtering.
    GLint magFilter = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    if (filter == TextureFilter::Mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
}

} // namespace vt
