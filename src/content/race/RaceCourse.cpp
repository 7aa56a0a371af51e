/*
 * Computes the course's geometry, the land's height and colour at a point, and the map picture,
 * from the constants in the header and the figures here. FinishField goes through Along, which
 * starts from StartField, so moving the start moves the whole course. Height blends distances to
 * the fields, to the line between them and to the land's edge. MapPicture samples Height for its
 * pixels, colours them through LandColor, then draws runways, dashes and rings on top. MapViewFor
 * sets the picture's scale, so marks laid over the picture must use the same aspect.
 */
#include "content/race/RaceCourse.h"

#include <algorithm>
#include <cmath>

namespace vt::content::RaceCourse {

namespace {

// Rises from 0 at e0 to 1 at e1 with no slope at either end, so blended land has no crease. A
// quarter of the way gives 0.0625 * 2.5 = 0.156. e0 and e1 must differ.
double Smooth(double e0, double e1, double v)
{
    double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// Distance from a point to the centre line between the two fields, on the ground.
double CorridorDistance(double x, double z)
{
    Vec3 a = StartField(), b = FinishField();
    Vec2 from(a.x, a.z), ab = Vec2(b.x, b.z) - from, p(x, z);
    // Clamped so that beyond either end the distance is taken to that field's centre, not to the
    // endless line.
    double t = std::clamp(glm::dot(p - from, ab) / glm::dot(ab, ab), 0.0, 1.0);
    return glm::length(p - (from + ab * t));
}

constexpr double kMapMargin = 500; // units of land shown beyond each field

} // namespace

Vec3 Direction()
{
    const double h = kHeadingDegrees * Mathf::Deg2Rad;
    // Clockwise from +z puts the sine on x: 60 degrees gives (0.866, 0, 0.5), and the finish at
    // about (2598, 0, 1500).
    return {std::sin(h), 0, std::cos(h)};
}

Vec3 StartField()
{
    return Vec3(0);
}

Vec3 FinishField()
{
    return Along(kLength);
}

Vec3 Along(double along, double height)
{
    return StartField() + Direction() * along + Vec3(0, height, 0);
}

const std::vector<Ring>& Rings()
{
    // Down the valley from the start's climb to the finish's approach; the last two lie on the
    // way down to the finish runway.
    static const std::vector<Ring> rings = {
        {650, 55}, {1150, 64}, {1650, 64}, {2150, 42}, {2550, 22},
    };
    return rings;
}

double Height(double x, double z)
{
    const Vec3 start = StartField(), finish = FinishField();
    double toStart = glm::length(Vec2(x - start.x, z - start.z));
    double toFinish = glm::length(Vec2(x - finish.x, z - finish.z));
    // 0 within 460 units of the nearer field and 1 from 1,012 on; it scales the whole sum below,
    // rim included.
    double field = Smooth(kFieldFlat, kFieldFlat * 2.2, std::min(toStart, toFinish));
    double valley = Smooth(kCorridor, kCorridor * 3, CorridorDistance(x, z));
    double hills =
        28 * (std::sin(x * 0.0031) * std::cos(z * 0.0027) + 0.6 * std::sin(x * 0.0071 + z * 0.0053) + 1.2);
    // Negative products are cut before squaring, or -0.5 would raise a ridge of 22.5.
    double ridge = 90 * std::pow(std::max(0.0, std::sin(x * 0.0012 + 0.7) * std::sin(z * 0.0017 + 0.4)), 2);
    double edgeX = std::min(x - kMinX, kMaxX - x), edgeZ = std::min(z - kMinZ, kMaxZ - z);
    // 140 at the nearest edge, 70 at 350 units in, nothing from 700; beyond the edge it stays 140.
    double rim = 140 * (1 - Smooth(0, 700, std::min(edgeX, edgeZ)));
    double land = (hills * (0.35 + 0.65 * valley) + ridge * valley + rim) * field;
    return land - kGroundBelowPaving;
}

Color LandColor(double height)
{
    const Color low = Color::Hex(0x5E8C3E), mid = Color::Hex(0x7C8A4A), high = Color::Hex(0x9C8F7A);
    float t = std::clamp(float(height) / 120.f, 0.f, 1.f);
    return t < 0.5f ? Color::Lerp(low, mid, t * 2) : Color::Lerp(mid, high, (t - 0.5f) * 2);
}

MapView MapViewFor(double aspect)
{
    const Vec3 a = StartField(), b = FinishField();
    MapView view;
    view.centre = Vec2((a.x + b.x) / 2, (a.z + b.z) / 2);
    double across = std::abs(b.x - a.x) + 2 * kMapMargin;
    double up = std::abs(b.z - a.z) + 2 * kMapMargin;
    // For a 16:9 picture the height decides: 2500 * 16 / 9 = 4444 beats 3598 across.
    view.width = std::max(across, up * aspect);
    return view;
}

Image MapPicture(int width, int height)
{
    Image picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 4;
    // The fill also sets alpha to opaque; the loop writes only the first three bytes.
    picture.pixels.assign(size_t(width) * size_t(height) * 4, 255);
    const MapView view = MapViewFor(double(width) / height);
    const double perPixel = view.width / width;
    const Vec3 start = StartField(), finish = FinishField(), dir = Direction();
    const Vec3 across(dir.z, 0, -dir.x);
    // A runway on the map: a pale strip 300 units long and 12 wide, along the course.
    auto onRunway = [&](const Vec3& field, double x, double z) {
        Vec3 d(x - field.x, 0, z - field.z);
        return std::abs(glm::dot(d, dir)) < 150 && std::abs(glm::dot(d, across)) < 6 + perPixel * 0.5;
    };
    const Vec3 light = glm::normalize(Vec3(-1, 1.6, 1)); // from the north-west, high
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const double x = view.centre.x + (col + 0.5 - width / 2.0) * perPixel;
            const double z = view.centre.y + (height / 2.0 - row - 0.5) * perPixel;
            const double h = Height(x, z);
            // Shading by the slope, drawn steeper than it is so that the hills read.
            const double dx = (Height(x + perPixel, z) - Height(x - perPixel, z)) / (2 * perPixel);
            const double dz = (Height(x, z + perPixel) - Height(x, z - perPixel)) / (2 * perPixel);
            const Vec3 normal = glm::normalize(Vec3(-dx * 4, 1, -dz * 4));
            // Flat ground gets 0.55 + 0.6 * 0.75, about 1, and so keeps its own colour.
            const double shade = std::clamp(0.55 + 0.6 * glm::dot(normal, light), 0.45, 1.15);
            Color c = LandColor(h);
            c = Color(float(c.r * shade), float(c.g * shade), float(c.b * shade));
            if (onRunway(start, x, z) || onRunway(finish, x, z))
                c = Color::Hex(0xD8DCE0);
            // The way: a dashed line down the valley, and each ring as a bright circle across it.
            const Vec3 d(x - start.x, 0, z - start.z);
            const double along = glm::dot(d, dir), side = std::abs(glm::dot(d, across));
            const double linePixels = 1.6, dashUnits = 120;
            if (along > 180 && along < kLength - 180 && side < linePixels * perPixel &&
                std::fmod(along, dashUnits) < dashUnits * 0.6)
                c = Color::Lerp(c, Color::Hex(0xFFF4E0), 0.85f);
            for (const Ring& ring : Rings()) {
                const double r = glm::length(Vec2(along - ring.along, side));
                // Never under 5 pixels: at 1,280 pixels for 4,444 units that is 17.4 units, more
                // than the ring's true 16.
                const double radius = std::max(kRingRadius, 5 * perPixel);
                if (std::abs(r - radius) < 1.3 * perPixel)
                    c = Color::Hex(0xFF9F1C);
            }
            uint8_t* p = &picture.pixels[(size_t(row) * size_t(width) + size_t(col)) * 4];
            // Shading can take a channel above 1, so it is clamped before the cast to a byte.
            p[0] = uint8_t(std::clamp(c.r, 0.f, 1.f) * 255);
            p[1] = uint8_t(std::clamp(c.g, 0.f, 1.f) * 255);
            p[2] = uint8_t(std::clamp(c.b, 0.f, 1.f) * 255);
        }
    return picture;
}

} // namespace vt::content::RaceCourse
