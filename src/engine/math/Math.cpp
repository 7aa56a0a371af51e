/*
 * Implements the colour, scalar, vector and quaternion helpers as functions without shared state.
 * Angles go in and come out in degrees and become radians only around the trigonometric calls. The
 * angle helpers build on Repeat and DeltaAngle, and the quaternion helpers on V3::Normalize, whose
 * exact zero for tiny vectors callers can test for.
 */
#include "engine/math/Math.h"

namespace vt {

Color Color::Lerp(const Color& x, const Color& y, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace Mathf {

double MoveTowards(double current, double target, double maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

// Floor rounds down for negatives too, so Repeat(-30, 360) is 330, where fmod would give -30. The
// clamp catches rounding that lands just outside the range.
double Repeat(double t, double length)
{
    return Clamp(t - std::floor(t / length) * length, 0.0, length);
}

double Repeat360(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (r >= 360.0)
        r -= 360.0;
    return r;
}

// From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
// -20. A half turn stays +180.
double DeltaAngle(double current, double target)
{
    double d = Repeat(target - current, 360.0);
    if (d > 180.0)
        d -= 360.0;
    return d;
}

double LerpAngle(double a, double b, double t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// The result is not wrapped: from 350 towards 10 with a step of 15 it is 365. Once the gap is
// smaller than the step, the target is returned as given, here 10.
double MoveTowardsAngle(double current, double target, double maxDelta)
{
    double d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta)
        return target;
    return MoveTowards(current, current + d, maxDelta);
}

// A triangle wave with period 2 * length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
double PingPong(double t, double length)
{
    t = Repeat(t, length * 2.0);
    return length - std::abs(t - length);
}

double SmoothStep(double from, double to, double t)
{
    t = Clamp01(t);
    t = -2.0 * t * t * t + 3.0 * t * t;
    return to * t + from * (1.0 - t);
}

} // namespace Mathf

namespace V3 {

Vec3 Normalize(const Vec3& v)
{
    double m = glm::length(v);
    return m > 1e-12 ? v / m : Vec3(0);
}
double Magnitude(const Vec3& v)
{
    return glm::length(v);
}
double Distance(const Vec3& a, const Vec3& b)
{
    return glm::length(a - b);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, double t)
{
    return a + (b - a) * Mathf::Clamp01(t);
}
Vec3 MoveTowards(const Vec3& current, const Vec3& target, double maxDelta)
{
    Vec3 d = target - current;
    double m = glm::length(d);
    // The zero test matters when maxDelta is negative, as d / m would then divide by zero.
    if (m <= maxDelta || m == 0.0)
        return target;
    return current + d / m * maxDelta;
}
double Angle(const Vec3& from, const Vec3& to)
{
    double denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15)
        return 0.0;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0, 1.0)) * Mathf::Rad2Deg;
}
double SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis)
{
    double a = Angle(from, to);
    double s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal)
{
    double n2 = glm::dot(normal, normal);
    if (n2 < 1e-15)
        return v;
    // Dividing by the squared length lets the normal have any length that passes the test above.
    return v - normal * glm::dot(v, normal) / n2;
}

} // namespace V3

namespace Q {

Quat Identity()
{
    return Quat(1, 0, 0, 0);
}

Quat AngleAxis(double degrees, const Vec3& axis)
{
    return glm::angleAxis(degrees * Mathf::Deg2Rad, V3::Normalize(axis));
}

Quat Euler(double x, double y, double z)
{
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, V3::Up) * AngleAxis(x, V3::Right) * AngleAxis(z, V3::Forward);
}

// Reads the angles from the matrix of qy * qx * qz, so it must change together with Euler's order.
Vec3 ToEuler(const Quat& q)
{
    glm::dmat3 m = glm::mat3_cast(glm::normalize(q));
    // glm matrices are column-major: m[col][row].
    auto r = [&](int row, int col) { return m[col][row]; };
    double sx = Mathf::Clamp(-r(1, 2), -1.0, 1.0);
    double x = std::asin(sx);
    double y, z;
    if (std::abs(sx) < 0.9999999) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis and only their
        // combination is known. All of it goes to y, and z is set to 0.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0;
    }
    return {Mathf::Repeat360(x * Mathf::Rad2Deg), Mathf::Repeat360(y * Mathf::Rad2Deg),
            Mathf::Repeat360(z * Mathf::Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    Vec3 f = V3::Normalize(forward);
    if (glm::length(f) < 1e-12)
        return Identity();
    Vec3 r = glm::cross(up, f);
    // `up` is parallel to the view direction or zero, so another axis not close to `f` takes its
    // place.
    if (glm::length(r) < 1e-9)
        r = glm::cross(std::abs(f.y) < 0.9 ? V3::Up : V3::Right, f);
    r = V3::Normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::dmat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, double t)
{
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

double Angle(const Quat& a, const Quat& b)
{
    // q and -q are the same rotation; the absolute value measures the shorter way between them.
    double d = std::min(std::abs(glm::dot(a, b)), 1.0);
    return d > 1.0 - 1e-12 ? 0.0 : std::acos(d) * 2.0 * Mathf::Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, double maxDegrees)
{
    double angle = Angle(from, to);
    if (angle == 0.0)
        return to;
    // With 90 degrees to go and a limit of 30, the factor is 1/3. The zero test above keeps this
    // from dividing by zero.
    return glm::slerp(from, to, std::min(1.0, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to)
{
    return glm::rotation(V3::Normalize(from), V3::Normalize(to));
}

} // namespace Q
} // namespace vt
