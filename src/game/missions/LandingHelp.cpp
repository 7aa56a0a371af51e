/*
 * Lays a trail of rings from the aircraft to the runway and takes it away again. Activate makes a
 * holder object, derives a set of named marker points from the two runway markers and the
 * aircraft, then chooses between one curve straight in and two curves round a side. DrawCurve and
 * DrawLine turn those points into rings through the Bezier and straight-line helpers. Markers and
 * rings hang under the holder, so destroying that one object in Deactivate removes them together.
 */
#include "game/missions/LandingHelp.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
/// A ray long enough to meet any ground under a lifted point.
constexpr double kRayLength = 1e6;

// Drops the height, so that distances and directions are measured on the ground plane.
Vec3 Flat(const Vec3& v)
{
    return {v.x, 0, v.z};
}
} // namespace

Vec3 LandingHelp::CalculateCubicBezierPoint(double t, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                            const Vec3& p3)
{
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0
    // the result is p0 and at t = 1 it is p3, while p1 and p2 pull the curve towards them.
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 LandingHelp::CalculateStraightLine(double t, const Vec3& p0, const Vec3& p1)
{
    return p0 + t * (p1 - p0);
}

bool LandingHelp::IsLeft(const Vec3& plane, const Vec3& leftPoint, const Vec3& rightPoint)
{
    return glm::distance(Flat(plane), Flat(leftPoint)) <= glm::distance(Flat(plane), Flat(rightPoint));
}

bool LandingHelp::IsFront(const Vec3& plane, const Vec3& runway, const Vec3& airportFront)
{
    return glm::distance(Flat(plane), Flat(runway)) > glm::distance(Flat(plane), Flat(airportFront));
}

Vec3 LandingHelp::CheckPoint(const Vec3& point) const
{
    PhysicsWorld& physics = PhysicsWorld::Of(world());
    double h = point.y;
    // The ground distance seen one step lower; starting at 0, it keeps the first pass from ending
    // by clearance. Over ground at height 0, a point at 995 measures 995, then 1005 one step up,
    // and is returned at 1015.
    double previous = 0;
    // Bounded: a point with no ground under it climbs no further than where the ray saw none.
    for (double climbed = 0; climbed <= kMaxLift; climbed += kLiftStep) {
        RaycastHit hit;
        const bool found = physics.Raycast(Vec3(point.x, h, point.z), V3::Down, kRayLength, hit);
        if (previous >= kGroundClearance && found)
            return {point.x, h, point.z};
        if (!found)
            return {point.x, h, point.z};
        h += kLiftStep;
        previous = hit.distance;
    }
    return {point.x, h, point.z};
}

Transform* LandingHelp::HelpHolder() const
{
    Object* o = helpHolder.Get();
    return o ? &o->transform : nullptr;
}

Transform* LandingHelp::Marker(const std::string& name, const Vec3& position, const Quat& rotation)
{
    Object* o = world().CreateObject(name, HelpHolder());
    o->transform.SetPosition(position);
    o->transform.SetRotation(rotation);
    return &o->transform;
}

void LandingHelp::Ring(const std::string& name, const Vec3& position, const Vec3& facing, double scale)
{
    Object* ring = Resources::Instantiate(torus, HelpHolder());
    // Without the template a plain object takes the ring's place, so the name, position and scale
    // below still have something to apply to.
    if (!ring) {
        ring = world().CreateObject(name, HelpHolder());
        Log::Warn("the ring \"{}\" is missing", torus);
    }
    ring->SetName(name);
    ring->transform.SetPosition(position);
    // A zero vector gives no direction to look along, so such a ring keeps the rotation it was
    // made with.
    if (glm::length(facing) > 0)
        ring->transform.SetRotation(Q::LookRotation(facing));
    ring->transform.SetLocalScale(Vec3(scale));
}

void LandingHelp::Activate(Transform& tileHolder, Transform& first, Transform& last, Transform& plane)
{
    initialized = true;
    Object* holder = world().CreateObject("HelpHolder");
    holder->transform.SetParent(&tileHolder, true);
    // Set before the first Marker call: Marker and Ring find their parent through this handle.
    helpHolder = holder;

    const Vec3 firstPos = first.position();
    const Vec3 lastPos = last.position();
    const Quat firstRot = first.rotation();
    // Keeps the height difference between the two markers, so the approach point continues the
    // slope of the runway line; airportDirection is the level counterpart used for the side
    // points.
    circleDirection = lastPos - firstPos;
    airportDirection = V3::Normalize(Flat(lastPos) - Flat(firstPos));
    const Vec3 toLeft = Q::AngleAxis(-90, V3::Up) * airportDirection;
    const Vec3 toRight = Q::AngleAxis(90, V3::Up) * airportDirection;

    Transform* point3 = Marker("point3", firstPos, firstRot);
    Transform* point3Forward =
        Marker("point3Forward", firstPos - kApproachDistance * V3::Normalize(circleDirection), firstRot);
    Vec3 l = firstPos + kSideDistance * toLeft;
    l.y = point3Forward->position().y;
    Transform* point3Left = Marker("point3Left", l, firstRot);
    // "Backwards" is along the landing direction, towards the far end; "forward" is against it.
    Transform* point3LefBackwards =
        Marker("point3LefBackwards", point3Left->position() + kSideDistance * airportDirection, firstRot);
    Transform* point3leftForward =
        Marker("point3leftForward", point3Left->position() - kSideDistance * airportDirection, firstRot);
    Vec3 r = firstPos + kSideDistance * toRight;
    r.y = point3Forward->position().y;
    Transform* point3Right = Marker("point3Right", CheckPoint(r), firstRot);
    Transform* point3RightBackwards =
        Marker("point3RightBackwards", point3Right->position() + kSideDistance * airportDirection, firstRot);
    Transform* point3RightForward =
        Marker("point3RightForward", point3Right->position() - kSideDistance * airportDirection, firstRot);
    Transform* point4 = Marker("point4", lastPos, last.rotation());
    const Vec3 ahead = plane.forward();
    Transform* point1 = Marker("point1", plane.position(), Q::LookRotation(ahead));
    Transform* point2 = Marker("point2", point1->position() + kAheadDistance * ahead, point1->rotation());
    Transform* point2Forward =
        Marker("point2Forward", point2->position() + kApproachDistance * ahead, point1->rotation());

    left = IsLeft(point1->position(), point3Left->position(), point3Right->position());
    front = IsFront(point1->position(), point4->position(), point3Forward->position());

    if (front) {
        // Nearer than twice its arms, the curve's arms would reach past each other: the trail
        // would double back and drop almost straight down halfway. There each arm is half the
        // way between the curve's ends instead.
        const Vec3 from = point2->position(), to = point3->position();
        // Ends 3000 apart on the ground give arms of 1500; from 5000 upwards the full 2500 applies
        // and the markers serve as control points.
        const double arm = std::min(kApproachDistance, 0.5 * glm::length(Flat(to - from)));
        const Vec3 outward = arm < kApproachDistance ? from + arm * ahead : point2Forward->position();
        const Vec3 inward =
            arm < kApproachDistance ? to - arm * V3::Normalize(circleDirection) : point3Forward->position();
        DrawCurve(nrCirclesCurve, 3, from, outward, inward, to, circleDirection);
    } else {
        // Round the side farther from the aircraft; at equal distance, the right.
        Transform* side = left ? point3Right : point3Left;
        Transform* backwards = left ? point3RightBackwards : point3LefBackwards;
        Transform* forwards = left ? point3RightForward : point3leftForward;
        // This curve reaches the side point heading against the landing direction and the next one
        // leaves it the same way, so the two join without a kink.
        DrawCurve(nrCirclesCurve, maxScale, point2->position(), point2Forward->position(),
                  backwards->position(), side->position(), side->forward());
        DrawCurve(nrCirclesCurve, 3, side->position(), forwards->position(), point3Forward->position(),
                  point3->position(), side->forward());
    }
    // With n = 3 this lays four rings: scale 1 at the far marker, then 2, 3, and 4 at the
    // threshold.
    DrawLine(nrCirclesRunway, 1, point3->position(), point4->position(), circleDirection);
    DrawLine(nrCirclesAhead, maxScale, point1->position(), point2->position(), ahead);
}

// Works back from the end p3, so the scale grows with the distance from it: with n = 10 and
// initialScale 3, ring 10 gets 3, ring 9 gets 4 and ring 1 gets 12. No ring is laid at p0, where
// the neighbouring piece of the trail has one.
void LandingHelp::DrawCurve(int n, int initialScale, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 direction)
{
    Vec3 twoBefore = p3;
    Ring("Curve-" + std::to_string(n), p3, direction, initialScale);
    Vec3 oneBefore = p3;
    for (int i = n - 1; i >= 1; --i) {
        const Vec3 p = CalculateCubicBezierPoint(double(i) / n, p0, p1, p2, p3);
        // The first ring after the end faces the given way; each later one along the step before.
        const Vec3 facing = i == n - 1 ? direction : twoBefore - oneBefore;
        Ring("Curve-" + std::to_string(i), p, facing, std::min(initialScale + (n - i), maxScale));
        twoBefore = oneBefore;
        oneBefore = p;
    }
}

void LandingHelp::DrawLine(int n, int initialScale, Vec3 p0, Vec3 p1, Vec3 direction)
{
    if (n < 0)
        return;
    for (int k = n; k >= 0; --k) {
        // Avoids dividing 0 by 0: with n = 0 the single ring stands at p0.
        const double t = n == 0 ? 0 : double(k) / n;
        Ring("Line-" + std::to_string(k), CalculateStraightLine(t, p0, p1), direction,
             std::min(initialScale + (n - k), maxScale));
    }
}

void LandingHelp::Deactivate()
{
    initialized = false;
    if (Object* holder = helpHolder.Get())
        world().Destroy(holder);
    helpHolder = nullptr;
}

void LandingHelp::OnDestroy()
{
    helpHolder = nullptr;
}

} // namespace vt
