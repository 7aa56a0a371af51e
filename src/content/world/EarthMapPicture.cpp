/*
 * Draws the picture in bands of rows, a thread to a band. Each pixel takes its height from the
 * terrain, its colour from that height and, on land, a shade from the rise to its eastern and
 * northern neighbours. Bands never share a row, so the threads fill one buffer without locks.
 */
#include "content/world/EarthMapPicture.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace vt {
namespace {

uint8_t ToSrgb(float linear)
{
    // Shading can push a channel past 1, hence the clamp; 0.5 comes out as 188.
    const double c = std::clamp(double(linear), 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(s * 255));
}

void RenderRows(const EarthTerrain& terrain, const EarthMapView& v, int rowBegin, int rowEnd, uint8_t* out)
{
    const double dx = (v.x1 - v.x0) / v.width, dz = (v.z1 - v.z0) / v.height;
    // The light comes from the north-west and a little above.
    const Vec3 light = glm::normalize(Vec3(-1, 1.2, 1));
    for (int row = rowBegin; row < rowEnd; ++row) {
        // Row 0 is northmost and pixels are sampled at their centres: 10 rows over z 0 to 100
        // start at 95.
        const double z = v.z1 - (row + 0.5) * dz;
        for (int col = 0; col < v.width; ++col) {
            const double x = v.x0 + (col + 0.5) * dx;
            // Detail finer than a pixel is left out: it would only speckle the picture.
            const double spacing = std::min(dx, dz);
            const double h = terrain.Height(x, z, spacing);
            Color c = terrain.ColourAt(x, z, h);
            if (h >= EarthTerrain::SeaLevel && v.shadeRelief > 0) {
                // Seabed counts as sea level, so a shore is not shaded by the drop under water.
                const double ex = std::max(terrain.Height(x + dx, z, spacing), EarthTerrain::SeaLevel) -
                                  std::max(h, EarthTerrain::SeaLevel);
                const double ez = std::max(terrain.Height(x, z + dz, spacing), EarthTerrain::SeaLevel) -
                                  std::max(h, EarthTerrain::SeaLevel);
                const Vec3 n = glm::normalize(Vec3(-ex * v.shadeRelief / dx, 1, -ez * v.shadeRelief / dz));
                const double flat = glm::dot(Vec3(0, 1, 0), light);
                // Dividing by the light on level ground gives flat land 0.35 + 0.65 = 1, its plain
                // colour.
                const float shade = float(std::clamp(0.35 + 0.65 * glm::dot(n, light) / flat, 0.25, 1.6));
                c = c * shade;
            }
            uint8_t* p = out + (size_t(row) * v.width + col) * 4;
            p[0] = ToSrgb(c.r);
            p[1] = ToSrgb(c.g);
            p[2] = ToSrgb(c.b);
            p[3] = 255;
        }
    }
}

} // namespace

std::vector<uint8_t> RenderEarthMap(const EarthTerrain& terrain, const EarthMapView& view)
{
    // A negative side counts as 0 instead of turning into a huge size_t.
    std::vector<uint8_t> out(size_t(std::max(view.width, 0)) * std::max(view.height, 0) * 4);
    if (out.empty())
        return out;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 3u));
    std::vector<std::thread> pool;
    // Rounded up: 10 rows on 3 threads make bands of 4, 4 and 2.
    const int rowsEach = (view.height + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
        const int begin = t * rowsEach, end = std::min(view.height, begin + rowsEach);
        if (begin < end)
            pool.emplace_back(RenderRows, std::cref(terrain), std::cref(view), begin, end, out.data());
    }
    for (auto& th : pool)
        th.join();
    return out;
}

} // namespace vt
