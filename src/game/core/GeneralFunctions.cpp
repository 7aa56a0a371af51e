/*
 * Converts values held in metric units into the units in force, builds label text, and maps grid
 * indices and screen points. Each unit getter asks CurrentMetric anew, so a changed setting or
 * override shows at the next call. A number and its unit text come from separate calls that make
 * the same choice, so a label pairs, say, GetSpeed with GetSpeedUnit. The override is the one
 * piece of state kept here.
 */
#include "game/core/GeneralFunctions.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/SettingsManager.h"
#include "game/world/SerializableTransform.h"

namespace vt {

namespace {
std::optional<Metrics> metricOverride;
}

void GeneralFunctions::SetMetricOverride(const Metrics* metric)
{
    // The value is copied, so the caller's variable need not outlive this call.
    if (metric)
        metricOverride = *metric;
    else
        metricOverride.reset();
}

Metrics GeneralFunctions::CurrentMetric()
{
    // The override wins over the settings manager; without a world or a manager the answer falls
    // through to Metric.
    if (metricOverride)
        return *metricOverride;
    if (World* w = World::CurrentOrNull())
        if (auto* s = w->FindObjectOfType<SettingsManager>(true))
            return s->Metric();
    return Metrics::Metric;
}

namespace {
// Serves distance and speed alike, since kilometres to miles and km/h to mph share one factor.
double DistanceFactor()
{
    switch (GeneralFunctions::CurrentMetric()) {
    case Metrics::Imperial: return GeneralFunctions::mileConverter;
    case Metrics::Knots: return GeneralFunctions::nauticalMileConverter;
    default: return 1.0;
    }
}
bool Metric()
{
    return GeneralFunctions::CurrentMetric() == Metrics::Metric;
}
} // namespace

int GeneralFunctions::GetDistance(double km)
{
    // The cast drops the fraction instead of rounding: 100 km gives 62.1371 and shows as 62 miles.
    return int(km * DistanceFactor());
}

std::string GeneralFunctions::GetDistanceUnit()
{
    switch (CurrentMetric()) {
    case Metrics::Imperial: return " MI";
    case Metrics::Knots: return " NM";
    default: return " KM";
    }
}

int GeneralFunctions::GetSpeed(double kmh)
{
    return int(kmh * DistanceFactor());
}

std::string GeneralFunctions::GetSpeedUnit()
{
    switch (CurrentMetric()) {
    case Metrics::Imperial: return " MPH";
    case Metrics::Knots: return " KN";
    default: return " KMH";
    }
}

int GeneralFunctions::GetAltitude(double metres)
{
    // Imperial and Knots both use feet here, unlike distance, where they differ: 1000 m gives
    // 3280.
    return int(Metric() ? metres : metres * footConverter);
}
std::string GeneralFunctions::GetAltitudeUnit()
{
    return Metric() ? " m" : " ft";
}
int GeneralFunctions::GetWeight(double tonnes)
{
    return int(Metric() ? tonnes : tonnes * usTonConverter);
}

double GeneralFunctions::GetAtmosphericPressure(int mmHg)
{
    if (Metric())
        return mmHg;
    // Two decimals, halves to the even neighbour.
    return std::nearbyint(mmHg * cmInchConverter * 100.0) / 100.0;
}

std::string GeneralFunctions::GetAtmosphericPressureUnit()
{
    return Metric() ? "mmHg" : "inHg";
}

std::string GeneralFunctions::FormatThousands(int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so groups form from the right: "1234567" gets commas
        // with 6 and 3 digits left, giving "1,234,567". The sign is added afterwards and so never
        // counts as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string GeneralFunctions::ColoredText(const std::string& text, const Color& color)
{
    char hex[8];
    // The mask keeps each channel to two hex digits, so six digits and the terminator fit the
    // buffer; a channel of 0.5 becomes 127, written 7F.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", int(color.r * 255) & 255, int(color.g * 255) & 255,
                  int(color.b * 255) & 255);
    return std::string("<color=#") + hex + ">" + text + "</color>";
}

std::string GeneralFunctions::AddSpaceInString(const std::string& word)
{
    std::string out;
    out.reserve(word.size() * 2);
    for (size_t i = 0; i < word.size(); ++i) {
        // The cast matters because isupper is undefined for a negative char, which bytes outside
        // ASCII can be.
        if (i >= 2 && std::isupper(static_cast<unsigned char>(word[i])))
            out += ' ';
        out += word[i];
    }
    return out;
}

std::string GeneralFunctions::AirportCaption(const std::string& airportName)
{
    if (airportName == "Moskow")
        return "Moscow";
    return AddSpaceInString(airportName);
}

std::vector<std::vector<int>> GeneralFunctions::ConvertArrayToMatrix(const std::vector<int>& values)
{
    std::vector<std::vector<int>> m(7, std::vector<int>(7, -1));
    // Fills row by row, so value 9 lands in row 1, column 2. Cells without a value keep -1, and
    // values past the 49th are dropped.
    for (size_t i = 0; i < values.size() && i < 49; ++i)
        m[i / 7][i % 7] = values[i];
    return m;
}

// Rows may differ in length. A short array sent through ConvertArrayToMatrix and back returns with
// 49 entries, the -1 padding included.
std::vector<int> GeneralFunctions::ConvertMatrixToArray(const std::vector<std::vector<int>>& matrix)
{
    std::vector<int> out;
    for (auto& row : matrix)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

// Walks the edge of a square ring around the origin, starting at (-radius, -radius) and going
// along X first. Rotate45 turns a ring by moving the index on by radius, an eighth of its length.
GeneralFunctions::Point GeneralFunctions::RoundIndexToPoint(int index, int radius)
{
    if (radius <= 0)
        return {0, 0};
    int length = 8 * radius;
    // Wraps the index in both directions, as % keeps the sign of a negative number: for radius 1,
    // -1 becomes 7, the point (-1, 0).
    int i = ((index % length) + length) % length;
    // Each side owns its starting corner but not its end, so no corner is counted twice: for
    // radius 1, index 2 is (1, -1), the start of the second side.
    int side = 2 * radius;
    if (i < side)
        return {-radius + i, -radius};
    i -= side;
    if (i < side)
        return {radius, -radius + i};
    i -= side;
    if (i < side)
        return {radius - i, radius};
    i -= side;
    return {-radius, radius - i};
}

namespace ExtensionMethods {

void SetLayer(Object& object, int layer, bool includeChildren)
{
    if (includeChildren)
        object.SetLayerRecursively(layer);
    else
        object.SetLayer(layer);
}

void SetPosition(Transform& transform, const SerializableTransform& values)
{
    values.ApplyTo(transform);
}

} // namespace ExtensionMethods
namespace {
Vec2 ScreenSize()
{
    // At least one pixel each way, so the divisions by this size stay defined when the screen
    // reports zero.
    return {std::max(1, ui::Screen::Width()), std::max(1, ui::Screen::Height())};
}
} // namespace

Vec3 GeneralFunctions::WorldToScreen(const Vec3& point, const Camera& camera)
{
    Vec2 size = ScreenSize();
    Vec3 v = camera.WorldToViewportPoint(point, float(size.x / size.y));
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 GeneralFunctions::ScreenToWorld(const Vec3& point, const Camera& camera)
{
    double cameraZ = camera.transform().position().z;
    Log::Debug("camera z {}", cameraZ);
    Vec2 size = ScreenSize();
    // Pixels become fractions of the screen, the reverse of WorldToScreen. With the camera at z
    // -10, a point z of 0 gives a depth of 10.
    return camera.ViewportToWorldPoint({point.x / size.x, point.y / size.y, point.z - cameraZ},
                                       float(size.x / size.y));
}

} // namespace vt
