#pragma once
// The guided landing: a trail of rings laid in the sky from just ahead of the aircraft to the
// destination runway, and down the glide path to the touchdown point. The trail is a cubic Bezier
// curve of ten rings that ends on the extended runway line; when the aircraft is beyond the
// runway's far end, it first runs a second curve round the side of the runway farther from it.
// The rings grow as they recede from the runway, up to `maxScale`.
//
// The trail is built once, in world space at that moment, under "HelpHolder", which hangs under
// the tile holder so that it moves with the world. Angles about the up axis are positive clockwise
// seen from above.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace vt {

class Transform;

class LandingHelp : public Component {
public:
    static constexpr int maxScale = 20;
    static constexpr int nrCirclesCurve = 10;
    static constexpr int nrCirclesRunway = 3;
    /// The ring's template.
    static constexpr const char* torus = "Help/Torus";
    static constexpr int nrCirclesAhead = 2;
    /// Scene units of the approach point before the threshold and of the side loops' spacing.
    static constexpr double kApproachDistance = 2500;
    static constexpr double kSideDistance = 5000;
    /// The first ring ahead of the aircraft, and the curve's first control point beyond it.
    static constexpr double kAheadDistance = 1000;
    /// The lifted side point clears the ground under it by this much.
    static constexpr double kGroundClearance = 1000;
    static constexpr double kLiftStep = 10;
    /// Highest climb of a lifted point above where it started.
    static constexpr double kMaxLift = 20000;

    /// Builds the trail: `first` is the threshold marker, `last` the far marker, `plane` the
    /// aircraft.
    void Activate(Transform& tileHolder, Transform& first, Transform& last, Transform& plane);
    /// Removes the latest trail with all its rings and markers.
    void Deactivate();

    void DrawCurve(int nrOfCircles, int initialScale, Vec3 point1, Vec3 point2, Vec3 point3, Vec3 point4,
                   Vec3 initialDirection);
    void DrawLine(int nrOfCircles, int initialScale, Vec3 point1, Vec3 point2, Vec3 circleDirection);

    static Vec3 CalculateCubicBezierPoint(double t, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                          const Vec3& p3);
    static Vec3 CalculateStraightLine(double t, const Vec3& p0, const Vec3& p1);
    /// The aircraft is at least as near the left point as the right one (x and z only).
    static bool IsLeft(const Vec3& plane, const Vec3& left, const Vec3& right);
    /// The aircraft is farther from the runway's far end than from the approach point.
    static bool IsFront(const Vec3& plane, const Vec3& runway, const Vec3& airportFront);
    /// The point raised until the ground under it is at least `kGroundClearance` below. Without
    /// ground under it, or after `kMaxLift`, it stays where the climb stopped.
    Vec3 CheckPoint(const Vec3& point) const;

    bool Initialized() const { return initialized; }
    Transform* HelpHolder() const;
    bool Front() const { return front; }
    bool Left() const { return left; }

    void OnDestroy() override;

private:
    Transform* Marker(const std::string& name, const Vec3& position, const Quat& rotation);
    void Ring(const std::string& name, const Vec3& position, const Vec3& facing, double scale);

    Handle<Object> helpHolder;
    bool initialized = false;
    Vec3 circleDirection{0};
    Vec3 airportDirection{0};
    bool left = false;
    bool front = false;
};

} // namespace vt
