/*
 * Reads both angles back from the transforms each frame, moves them part of the way toward the
 * stick's targets and writes them out again.
 */
#include "game/controls/Yoke.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/controls/JoystickScript.h"

namespace vt {

void Yoke::Update()
{
    Object* rotating = objToRotate.Get();
    xValue = float(transform().localEulerAngles().x);
    zValue = rotating ? float(rotating->transform.localEulerAngles().z) : 0;
    // An angle past the limit counts as negative: 350 becomes -10, so easing does not take the
    // long way round.
    if (xValue > maxYaw)
        xValue -= 360;
    if (zValue > maxRoll)
        zValue -= 360;
    if (auto* stick = JoystickScript::InstanceOrNull())
        input = stick->GetInput();
    // A frame of 0.02 s gives 0.1, a tenth of the remaining way.
    const double k = kEaseRate * world().time.deltaTime;
    xValue = float(Mathf::Lerp(xValue, -(input.y * maxYaw), k));
    zValue = float(Mathf::Lerp(zValue, input.x * maxRoll, k));
    if (Object* follow = pointToFollow.Get())
        transform().SetPosition(follow->transform.position());
    transform().SetLocalEulerAngles({xValue, 0, 0});
    if (rotating)
        rotating->transform.SetLocalEulerAngles({0, 0, zValue});
}

} // namespace vt
