/*
 * Draws the sprites of the in-flight display in code, pixel by pixel, instead of loading pictures.
 * A picture starts as a transparent image, is built up in layers from back to front by blending
 * soft-edged shapes over it, and is then turned into a texture and a sprite. The round speed
 * buttons take another path: one ready coverage picture is tinted three times. All this happens on
 * the first call of HudSprites::Get, which has to come when textures can be created; later calls
 * return the same set. Row 0 of a picture is its top.
 */
#include "content/hud/HudSprites.h"

#include <algorithm>
#include <cmath>

#include "content/kit/KitSprites.h"
#include "content/kit/Theme.h"
#include "engine/render/Texture.h"

namespace vt::content {

namespace {

using kit::Palette::Accent;

constexpr float kPi = 3.14159265f;

std::shared_ptr<ui::Sprite> MakeSprite(const Image& img, float border = 0)
{
    // Clamping keeps the linear filter from mixing in pixels of the opposite edge at the picture's
    // border.
    auto tex = Texture::Create(img.width, img.height, TextureFormat::RGBA8, img.pixels.data(),
                               TextureFilter::Linear, TextureWrap::Clamp);
    return ui::Sprite::Create(tex, {border, border, border, border});
}

/// Colours a coverage picture (alpha only) and makes it a sprite.
std::shared_ptr<ui::Sprite> Paint(Image img, Color c, float border = 0)
{
    // The image is a copy, so the caller can tint the same picture again. Colour is written to the
    // fully transparent pixels too, which keeps filtered edges from darkening. Alpha is scaled: a
    // coverage of 128 with c.a of 0.5 becomes 64.
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
        img.pixels[i + 1] = uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
        img.pixels[i + 2] = uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
        img.pixels[i + 3] = uint8_t(std::lround(img.pixels[i + 3] * std::clamp(c.a, 0.f, 1.f)));
    }
    return MakeSprite(img, border);
}

Image Blank(int w, int h)
{
    Image img;
    img.width = w;
    img.height = h;
    img.channels = 4;
    // The cast comes first so that the product is computed in size_t and not in int.
    img.pixels.assign(size_t(w) * h * 4, 0);
    return img;
}

/// Writes an RGBA pixel blended over what is there.
void Over(Image& img, int x, int y, Color c)
{
    // There is no range check: x and y must lie inside the image, as they do in the loops below.
    uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
    float a = std::clamp(c.a, 0.f, 1.f), da = p[3] / 255.f;
    float oa = a + da * (1 - a);
    // Nothing there and nothing added: leaving here avoids a division by zero below.
    if (oa <= 0)
        return;
    for (int k = 0; k < 3; ++k) {
        // Relies on r, g and b lying one after another in Color. The result is not premultiplied,
        // hence the division by oa: white at 0.5 over opaque black gives 128 with alpha 255.
        float src = (&c.r)[k], dst = p[k] / 255.f;
        p[k] = uint8_t(std::lround(std::clamp((src * a + dst * da * (1 - a)) / oa, 0.f, 1.f) * 255));
    }
    p[3] = uint8_t(std::lround(oa * 255));
}

/// A lamp: a glowing disc when lit, a dark one with a rim when not.
Image LampPicture(Color core, bool lit)
{
    const int s = 48;
    Image img = Blank(s, s);
    const float c = s * 0.5f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // Full up to a radius of 13.5 and gone at 14.5, a soft edge one pixel wide.
            float disc = std::clamp(14.5f - r, 0.f, 1.f);
            if (lit) {
                // The glow is full up to 12 and ends at 23, inside the half size of 24, so the
                // picture's border does not cut it. Squared, it falls off quickly: at 17.5 glow is
                // 0.5 and the alpha 0.45 * 0.25 = 0.11.
                float glow = std::clamp(1 - (r - 12) / 11, 0.f, 1.f);
                Over(img, x, y, core.WithAlpha(0.45f * glow * glow));
                Color centre = Color::Lerp(Color::White(), core, std::clamp(r / 12, 0.f, 1.f));
                Over(img, x, y, centre.WithAlpha(disc));
            } else {
                Over(img, x, y, Color::Hex(0x0B1322).WithAlpha(disc));
                float rim = std::clamp(1 - std::abs(r - 13.5f) / 1.5f, 0.f, 1.f);
                Over(img, x, y, Color::Hex(0x4A6288).WithAlpha(rim));
            }
        }
    return img;
}

Image StarPicture(int s, bool filled)
{
    Image img = Blank(s, s);
    const float c = s * 0.5f, outer = s * 0.48f, inner = outer * 0.42f;
    Vec2f corners[10];
    // Outer and inner corners alternate, starting with the tip that points up. A star reaches
    // further up than down from its centre, so it is lowered by 3 percent of the size to look
    // centred.
    for (int k = 0; k < 10; ++k) {
        float a = k * kPi / 5, r = k % 2 == 0 ? outer : inner;
        corners[k] = {r * std::sin(a), r * std::cos(a) - s * 0.03f};
    }
    // Even-odd test against the star's outline.
    auto inside = [&](float px, float py) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            const Vec2f a = corners[i], b = corners[j];
            // The first condition holds only for an edge that crosses this height, so b.y - a.y
            // cannot be zero in the division.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            int hits = 0, core = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4 - c, py = c - (y + (sy + 0.5f) / 4);
                    hits += inside(px, py);
                    // Scaling the sample up by 1.18 tests it against a star of about 0.85 the
                    // size. What lies between the two stars is the outline.
                    core += inside(px * 1.18f, py * 1.18f);
                }
            // Coverage from 16 samples a pixel: 12 hits give 0.75. This inner hides the radius of
            // the same name above.
            float cover = hits / 16.f, inner = core / 16.f;
            if (filled) {
                Over(img, x, y, Color::Hex(0x8A5A00).WithAlpha(cover));
                Over(img, x, y, kit::Palette::Gold.WithAlpha(inner));
            } else {
                Over(img, x, y, Color::Hex(0x93A4BF).WithAlpha(cover));
                Over(img, x, y, Color::Hex(0x15233A).WithAlpha(inner));
            }
        }
    return img;
}

Image RadarFacePicture(int s)
{
    Image img = Blank(s, s);
    const float c = s * 0.5f, outer = c - 1;
    const Color rim = Color::Hex(0x4FC3F7), grid = Color::Hex(0x4FC3F7, 0.35f);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c, r = std::hypot(dx, dy);
            float disc = std::clamp(outer - r + 0.5f, 0.f, 1.f);
            // Outside the disc the pixel stays transparent.
            if (disc <= 0)
                continue;
            Color base = Color::Lerp(Color::Hex(0x10294A), Color::Hex(0x071425), r / outer);
            Over(img, x, y, base.WithAlpha(0.82f * disc));
            float ring = std::clamp(1.5f - std::abs(r - (outer - 2)), 0.f, 1.f);
            Over(img, x, y, rim.WithAlpha(ring * disc));
            for (float f : {0.33f, 0.66f})
                Over(img, x, y, grid.WithAlpha(std::clamp(1 - std::abs(r - outer * f), 0.f, 1.f)));
            // The distance to the nearer axis draws both lines of the cross at once. With an even
            // size the pixel centres next to an axis are 0.5 away, so a line is two pixels wide at
            // half strength.
            float cross = std::min(std::abs(dx), std::abs(dy));
            Over(img, x, y, grid.WithAlpha(0.6f * std::clamp(1 - cross, 0.f, 1.f) * disc));
        }
    return img;
}

/// The sweep: a quarter-turn fan that fades behind its leading edge, which points up.
Image BeamPicture(int s)
{
    Image img = Blank(s, s);
    const float c = s * 0.5f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = x + 0.5f - c, dy = c - (y + 0.5f), r = std::hypot(dx, dy);
            if (r > c - 2)
                continue;
            float a = std::atan2(dx, dy); // 0 up, clockwise positive
            // Behind the edge (counter-clockwise of it) the trail fades over 70 degrees.
            float behind = -a;
            // Ahead of the edge the angle gives a negative value and nothing is drawn. 1.2 radians
            // are about 69 degrees.
            if (behind < 0 || behind > 1.2f)
                continue;
            // Squared for a quick fade: halfway, at 0.6, t is 0.5 and the alpha 0.55 * 0.25 =
            // 0.14.
            float t = 1 - behind / 1.2f;
            Over(img, x, y, Color::Hex(0x4FC3F7).WithAlpha(0.55f * t * t));
        }
    return img;
}

/// The destination: a diamond with a dark outline.
Image SignPicture(int s)
{
    Image img = Blank(s, s);
    const float c = s * 0.5f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // The sum of both distances is constant along the sides of a diamond. The dark one
            // ends 3 further out in this measure, which leaves an outline of about two pixels.
            float d = std::abs(x + 0.5f - c) + std::abs(y + 0.5f - c);
            Over(img, x, y, Color::Hex(0x1A1206).WithAlpha(std::clamp(c - 1 - d, 0.f, 1.f)));
            Over(img, x, y, Accent.WithAlpha(std::clamp(c - 4 - d, 0.f, 1.f)));
        }
    return img;
}

/// A runway seen from above: a white strip with a centre line and an arrow at its far end.
Image RunwayPicture(int w, int h)
{
    Image img = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = (x + 0.5f) / w, fy = (y + 0.5f) / h; // fy 0 at the top
            // The head widens from its tip at the top to the full width at 0.3, where the narrower
            // strip begins.
            bool arrow = fy < 0.3f && std::abs(fx - 0.5f) < (fy / 0.3f) * 0.5f;
            bool strip = fy >= 0.3f && std::abs(fx - 0.5f) < 0.26f;
            if (arrow || strip)
                Over(img, x, y, Color::Hex(0xF3F6FB, 0.95f));
            // Even twelfths of the height are painted: four dashes, the first cut short at 0.36.
            bool line = fy > 0.36f && std::abs(fx - 0.5f) < 0.05f && int(fy * 12) % 2 == 0;
            if (line)
                Over(img, x, y, Color::Hex(0x15233A));
        }
    return img;
}

Image DialPicture(int s)
{
    Image img = Blank(s, s);
    const float c = s * 0.5f, outer = c - 2;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float dx = x + 0.5f - c, dy = c - (y + 0.5f), r = std::hypot(dx, dy);
            float ring = std::clamp(1.2f - std::abs(r - outer + 1), 0.f, 1.f);
            Over(img, x, y, Color::Hex(0xF3F6FB, 0.7f).WithAlpha(0.7f * ring));
            // Adding 360 keeps the angle positive, because fmod takes the sign of its first
            // argument.
            float a = std::atan2(dx, dy) * 180 / kPi + 360;
            float tick = std::fmod(a, 10.f);
            // The angle to the nearest ten-degree mark, turned into pixels along the arc so that
            // ticks are equally thick at any radius: 2 degrees at radius 100 are about 3.5 pixels.
            float dist = std::min(tick, 10 - tick) * r * kPi / 180;
            // The half degree added centres the window on the mark: 29.7 counts as 30 and gets the
            // long tick.
            bool major = std::fmod(a + 0.5f, 30.f) < 1.0f;
            float len = major ? 14.f : 7.f;
            if (r < outer && r > outer - len)
                Over(img, x, y, Color::Hex(0xF3F6FB).WithAlpha(0.8f * std::clamp(1.3f - dist, 0.f, 1.f)));
        }
    return img;
}

} // namespace

const HudSprites& HudSprites::Get()
{
    // A local static is initialised once, even if several threads arrive together, and keeps the
    // sprites alive until the program ends.
    static const HudSprites sprites = [] {
        HudSprites s;
        s.lampOn = MakeSprite(LampPicture(kit::Palette::Success, true));
        s.lampOff = MakeSprite(LampPicture(kit::Palette::Success, false));
        const Color phases[3] = {kit::Palette::Sky, Accent, kit::Palette::Success};
        // Differs from the normal phases in the middle lamp alone.
        const Color simulationPhases[3] = {kit::Palette::Sky, kit::Palette::Danger, kit::Palette::Success};
        for (int i = 0; i < 3; ++i) {
            s.phase[i] = MakeSprite(LampPicture(phases[i], true));
            s.simulationPhase[i] = MakeSprite(LampPicture(simulationPhases[i], true));
        }
        s.starFull = MakeSprite(StarPicture(64, true));
        s.starEmpty = MakeSprite(StarPicture(64, false));
        const int disc = kit::KitSprites::kDiscPixels;
        // A radius of half the size makes the square a disc. The border is half the size as well,
        // so the round ends keep their shape when the sprite is stretched.
        Image round = kit::RoundedRectPicture(disc, disc, disc * 0.5f);
        s.speedBuy = Paint(round, kit::Palette::Gold, disc * 0.5f);
        s.speedOn = Paint(round, Accent, disc * 0.5f);
        s.speedOff = Paint(round, kit::Palette::SurfaceRaised, disc * 0.5f);
        s.radarFace = MakeSprite(RadarFacePicture(256));
        s.radarBeam = MakeSprite(BeamPicture(256));
        s.radarSign = MakeSprite(SignPicture(32));
        s.runway = MakeSprite(RunwayPicture(16, 64));
        s.dial = MakeSprite(DialPicture(256));
        return s;
    }();
    return sprites;
}

} // namespace vt::content
