#pragma once
// Shared helpers: the player's units, colour tags for rich-text labels, joined names split into
// words, and a few grid helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/SavedRecords.h"

namespace vt {

class Camera;
class Object;
class Transform;
struct SerializableTransform;

/// The layer numbers of the engine that the game uses.
namespace CustomLayerNames {
constexpr int Plane = 8;
constexpr int Props = 11;
constexpr int Low = 12;
constexpr int Medium = 13;
constexpr int High = 14;
constexpr int Garage = 15;
} // namespace CustomLayerNames

class GeneralFunctions {
public:
    static constexpr double mileConverter = 0.621371;
    static constexpr double nauticalMileConverter = 0.539957;
    static constexpr double footConverter = 3.28084;
    static constexpr double usTonConverter = 1.10231;
    static constexpr double cmInchConverter = 0.0393701;

    struct Point {
        int X = 0, Y = 0;
        bool operator==(const Point&) const = default;
    };

    /// The units the player chose (Metric when no settings exist yet).
    static Metrics CurrentMetric();
    /// Overrides the units for code that has no settings manager (tests, tools); null clears it.
    static void SetMetricOverride(const Metrics* metric);

    static int GetDistance(double km);
    static std::string GetDistanceUnit();
    static int GetSpeed(double kmh);
    static std::string GetSpeedUnit();
    static int GetAltitude(double metres);
    static std::string GetAltitudeUnit();
    static int GetWeight(double tonnes);
    static std::string GetWeightUnit() { return "T"; }
    static double GetAtmosphericPressure(int mmHg);
    static std::string GetAtmosphericPressureUnit();

    /// A whole number with thousands separators, as money and distances are shown: "12,345".
    static std::string FormatThousands(int64_t value);
    /// "<color=#RRGGBB>text</color>".
    static std::string ColoredText(const std::string& text, const Color& color);
    /// Inserts a blank before every capital but the first two characters' ("CiudadDeMexico").
    static std::string AddSpaceInString(const std::string& word);
    /// An airport's name as the map and the mission cards show it: its words spaced, and spelt
    /// in English where the airport's key is not ("Moskow" reads "Moscow").
    static std::string AirportCaption(const std::string& airportName);

    static std::vector<std::vector<int>> ConvertArrayToMatrix(const std::vector<int>& values);
    static std::vector<int> ConvertMatrixToArray(const std::vector<std::vector<int>>& matrix);
    template <class T> static std::string ConvertMatrixToString(const std::vector<std::vector<T>>& matrix)
    {
        std::string out = "\n";
        for (auto& row : matrix) {
            for (auto& e : row)
                out += " " + std::to_string(e);
            out += "\n";
        }
        return out;
    }
    static Point RoundIndexToPoint(int index, int radius);
    template <class T> static std::vector<std::vector<T>> Rotate45(const std::vector<std::vector<T>>& matrix);
    template <class T> static std::vector<std::vector<T>> Rotate90(const std::vector<std::vector<T>>& matrix);
    static bool IsMobile() { return false; }
    /// A world point in screen pixels (origin bottom left) and its distance in front of the camera.
    static Vec3 WorldToScreen(const Vec3& point, const Camera& camera);
    /// The world point under a screen point, at the depth point z minus the camera's z.
    static Vec3 ScreenToWorld(const Vec3& point, const Camera& camera);
    static void StartLoadingIndicator() {}
    static void StopLoadingIndicator() {}
};

namespace ExtensionMethods {
void SetLayer(Object& object, int layer, bool includeChildren);
void SetPosition(Transform& transform, const SerializableTransform& values);
} // namespace ExtensionMethods

template <class T>
std::vector<std::vector<T>> GeneralFunctions::Rotate90(const std::vector<std::vector<T>>& matrix)
{
    if (matrix.empty())
        return {};
    std::vector<std::vector<T>> out(matrix[0].size(), std::vector<T>(matrix.size()));
    for (size_t i = 0; i < matrix.size(); ++i)
        for (size_t j = 0; j < matrix[i].size() && j < out.size(); ++j)
            out[j][i] = matrix[i][j];
    return out;
}

template <class T>
std::vector<std::vector<T>> GeneralFunctions::Rotate45(const std::vector<std::vector<T>>& matrix)
{
    if (matrix.empty())
        return {};
    int rows = int(matrix.size()), cols = int(matrix[0].size());
    int n = std::max(rows, cols);
    std::vector<std::vector<T>> out(static_cast<size_t>(n), std::vector<T>(static_cast<size_t>(n)));
    int srcCy = (rows - 1) / 2, srcCx = (cols - 1) / 2, dstC = (n - 1) / 2;
    for (int r = 0; r <= (n - 1) / 2; ++r) {
        int ring = r == 0 ? 1 : 8 * r;
        for (int k = 0; k < ring; ++k) {
            Point s = RoundIndexToPoint(k, r), d = RoundIndexToPoint(k + r, r);
            int sy = srcCy + s.Y, sx = srcCx + s.X;
            if (sy < 0 || sy >= rows || sx < 0 || sx >= int(matrix[size_t(sy)].size()))
                continue;
            int dy = dstC + d.Y, dx = dstC + d.X;
            if (dy >= 0 && dy < n && dx >= 0 && dx < n)
                out[size_t(dy)][size_t(dx)] = matrix[size_t(sy)][size_t(sx)];
        }
    }
    return out;
}

} // namespace vt
