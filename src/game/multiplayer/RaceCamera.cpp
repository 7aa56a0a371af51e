/*
 * Moves a camera with the aircraft it targets, using one of a fixed set of views picked by index.
 * Switching or resetting the view just raises a flag, which the next LateUpdate with a live target
 * consumes by jumping to the goal instead of easing there.
 */
#include "game/multiplayer/RaceCamera.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
// Scene units behind and above the aircraft, and how far ahead of it the camera looks.
constexpr RaceCamera::View kViewTable[RaceCamera::kViews] = {
    {2.6, 0.7, 1.5, false},
    {6.0, 1.6, 2.0, false},
    {-0.4, 0.25, 10.0, true},
};
constexpr double kJump = 10; // a gap this wide is crossed at once
} // namespace

const RaceCamera::View& RaceCamera::ViewAt(int index)
{
    return kViewTable[std::clamp(index, 0, kViews - 1)];
}

void RaceCamera::Next()
{
    current = (current + 1) % kViews;
    snap = true;
}

void RaceCamera::Reset()
{
    current = 0;
    snap = true;
}

void RaceCamera::LateUpdate()
{
    Object* targetObject = target.Get();
    if (!targetObject)
        return;
    Transform* plane = &targetObject->transform;
    const View& v = ViewAt(current);
    Vec3 forward = plane->forward();
    // Dropping the vertical part keeps the chase position level through climbs and dives. Pointing
    // straight up or down leaves almost no length to normalise, so a fixed direction stands in.
    forward.y = 0;
    forward = glm::length(forward) < 1e-6 ? V3::Forward : glm::normalize(forward);
    Vec3 goal = plane->position() - forward * v.behind + Vec3(0, v.above, 0);
    Transform& t = transform();
    // At 6 per second a 0.02 s frame closes 12% of the gap; the cap stops a long frame from
    // overshooting.
    double k = std::min(1.0, followRate * world().time.deltaTime);
    if (snap || v.interior || glm::length(t.position() - goal) > kJump)
        k = 1;
    snap = false;
    t.SetPosition(t.position() + (goal - t.position()) * k);
    t.LookAt(plane->position() + (v.interior ? plane->forward() : forward) * v.lookAhead);
}

} // namespace vt
