#pragma once
// Scene maths. Left-handed, y up, z forward. Positions and rotations are doubles so that a
// tile 74,585 units wide keeps millimetre steps; colours are floats.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vt {

using Vec2 = glm::dvec2;
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;
using Quat = glm::dquat;
using Mat4 = glm::dmat4;
using Vec2f = glm::vec2;
using Vec3f = glm::vec3;
using Vec4f = glm::vec4;
using Mat4f = glm::mat4;

/// Linear RGBA colour, 0..1 a channel.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color Hex(uint32_t rgb, float a = 1)
    {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4f ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color Lerp(const Color& x, const Color& y, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
constexpr double Pi = 3.14159265358979323846;
constexpr double Deg2Rad = Pi / 180.0;
constexpr double Rad2Deg = 180.0 / Pi;
constexpr double Epsilon = 1e-9;

inline double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
inline double Clamp01(double v)
{
    return Clamp(v, 0.0, 1.0);
}
/// Interpolation factors are clamped to 0..1.
inline double Lerp(double a, double b, double t)
{
    return a + (b - a) * Clamp01(t);
}
inline double InverseLerp(double a, double b, double v)
{
    return a == b ? 0.0 : Clamp01((v - a) / (b - a));
}
inline double Sign(double v)
{
    return v >= 0 ? 1.0 : -1.0;
}
double MoveTowards(double current, double target, double maxDelta);
/// Shortest signed difference from one angle to another, degrees in -180..180.
double DeltaAngle(double current, double target);
double LerpAngle(double a, double b, double t);
double MoveTowardsAngle(double current, double target, double maxDelta);
/// Wraps an angle into 0..360.
double Repeat360(double degrees);
double Repeat(double t, double length);
double PingPong(double t, double length);
double SmoothStep(double from, double to, double t);
} // namespace Mathf

namespace V3 {
inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
Vec3 Normalize(const Vec3& v); // zero stays zero
double Magnitude(const Vec3& v);
double Distance(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, double t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, double maxDelta);
/// Unsigned angle between two vectors, degrees.
double Angle(const Vec3& from, const Vec3& to);
/// Angle from one vector to another about an axis, degrees, positive clockwise looking down the axis.
double SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
} // namespace V3

namespace Q {
Quat Identity();
/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat Euler(double x, double y, double z);
inline Quat Euler(const Vec3& e)
{
    return Euler(e.x, e.y, e.z);
}
/// Euler angles in degrees, each in 0..360, that Euler() turns back into the rotation.
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(double degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = V3::Up);
Quat Slerp(const Quat& a, const Quat& b, double t);
Quat RotateTowards(const Quat& from, const Quat& to, double maxDegrees);
double Angle(const Quat& a, const Quat& b);
Quat FromToRotation(const Vec3& from, const Vec3& to);
} // namespace Q

} // namespace vt
