/*
 * Turns the knob's place on the canvas into a stick value. The rest is captured at the first touch
 * or HoldAt, before the knob moves, and every later position is measured from it; a zero startPoz
 * means that no rest is known yet, so drags are ignored and the input is zero.
 */
#include "game/controls/JoystickScript.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "game/controls/AccelerationScript.h"

namespace vt {

Camera* JoystickScript::Cam()
{
    if (!inputCamera)
        if (Object* o = world().Find("CanvasCamera"))
            inputCamera = o->GetComponent<Camera>();
    return inputCamera.Get();
}

void JoystickScript::TakeRest()
{
    if (startPoz == V3::Zero)
        startPoz = transform().position();
}

void JoystickScript::OnPointerDown(ui::PointerEventData&)
{
    touched = true;
    TakeRest();
}

void JoystickScript::OnDrag(ui::PointerEventData& e)
{
    Camera* cam = Cam();
    if (!cam || startPoz == V3::Zero)
        return;
    Vec3 p = ScreenToWorldAtDepth(*cam, Vec2(e.position), transform().position());
    Vec3 knob = transform().position();
    // Each axis is clamped on its own, so the knob's range is a square and a corner gives full
    // pitch and roll together.
    knob.x = std::clamp(p.x, startPoz.x - maxDistance, startPoz.x + maxDistance);
    knob.y = std::clamp(p.y, startPoz.y - maxDistance, startPoz.y + maxDistance);
    transform().SetPosition(knob);
}

void JoystickScript::OnPointerUp(ui::PointerEventData&)
{
    Log::Info("UP");
    touched = false;
    if (startPoz != V3::Zero)
        transform().SetPosition(startPoz);
}

void JoystickScript::HoldAt(Vec2 fraction)
{
    TakeRest();
    Vec3 knob = startPoz;
    knob.x += std::clamp(fraction.x, -1.0, 1.0) * maxDistance;
    knob.y += std::clamp(fraction.y, -1.0, 1.0) * maxDistance;
    transform().SetPosition(knob);
}

Vec2 JoystickScript::GetInput() const
{
    if (startPoz == V3::Zero)
        return {0, 0};
    Vec3 knob = transform().position();
    // With a maxDistance of 3.5, a knob 1.75 right of rest gives x = -0.5. Less than 0.175 from
    // rest counts as 0; beyond that the value is not rescaled, so it starts at about 0.05.
    Vec2 v((startPoz.x - knob.x) / maxDistance, (startPoz.y - knob.y) / maxDistance);
    if (std::abs(v.x) < kDeadZone)
        v.x = 0;
    if (std::abs(v.y) < kDeadZone)
        v.y = 0;
    return v;
}

} // namespace vt
