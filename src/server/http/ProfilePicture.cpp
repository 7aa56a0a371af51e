/*
 * Draws the default picture in memory and returns it as PNG bytes. The name is hashed to a hue,
 * each pixel is shaded from its distance to the centre and its height in the image, and
 * stb_image_write hands the encoded file to a callback that fills the returned string. The same
 * name gives the same picture.
 */
#include "server/http/ProfilePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vt::server {

namespace {
constexpr int kSize = 256; // pixels

struct Rgb {
    float r, g, b;
};

/// A saturated colour from a hue in 0..1.
Rgb Hue(float h)
{
    // Each channel is the same trapezoid wave, shifted by its offset. For h = 0 the red channel
    // gives |0 - 3| - 1 = 2, clamped to 1, while green and blue give 0.
    auto channel = [h](float offset) {
        float x = std::fabs(std::fmod(h * 6 + offset, 6.0f) - 3) - 1;
        return std::clamp(x, 0.0f, 1.0f);
    };
    return {channel(0), channel(4), channel(2)};
}

void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

std::string ProfilePicturePng(const std::string& name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    Rgb base = Hue(static_cast<float>(hash % 360) / 360.0f);
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    const float centre = kSize / 2.0f, radius = kSize * 0.48f, ring = kSize * 0.36f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // The ring adds its full 0.5 within 2 pixels of its radius and fades to nothing at 6
            // pixels.
            float light = std::clamp(1.5f - std::fabs(d - ring) / 4.0f, 0.0f, 1.0f) * 0.5f;
            float shade = 0.55f + 0.35f * (1 - y / float(kSize));
            uint8_t* p = &pixels[(y * kSize + x) * 4];
            p[0] = static_cast<uint8_t>(255 * std::clamp(base.r * shade + light, 0.0f, 1.0f));
            p[1] = static_cast<uint8_t>(255 * std::clamp(base.g * shade + light, 0.0f, 1.0f));
            p[2] = static_cast<uint8_t>(255 * std::clamp(base.b * shade + light, 0.0f, 1.0f));
            p[3] = static_cast<uint8_t>(255 * alpha);
        }
    std::string png;
    stbi_write_png_to_func(&Append, &png, kSize, kSize, 4, pixels.data(), kSize * 4);
    return png;
}

} // namespace vt::server
