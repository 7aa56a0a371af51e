/*
 * Stores the throttle as the lever's own world height: SetInput turns a fraction into a height,
 * GetInput turns the height back, and a drag writes the height directly. Initialize must come
 * first, as both conversions use the `minPoz` it computes.
 */
#include "game/controls/AccelerationScript.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace vt {

Vec3 ScreenToWorldAtDepth(const Camera& camera, Vec2 pixel, const Vec3& depthOf)
{
    const Transform& t = camera.transform();
    const double width = std::max(1, ui::Screen::Width()), height = std::max(1, ui::Screen::Height());
    // Depth is measured along the camera's forward axis, which is what the field of view formula
    // below needs.
    const double depth = (t.InverseTransformPoint(depthOf)).z;
    const double halfHeight = depth * std::tan(camera.fieldOfView * 0.5 * Mathf::Deg2Rad);
    // Pixels become -1..1 across the view: x = 1440 on a width of 1920 gives 0.5. The y formula is
    // flipped because pixel y grows downwards.
    const double x = (2 * pixel.x / width - 1) * halfHeight * width / height;
    const double y = (1 - 2 * pixel.y / height) * halfHeight;
    return t.TransformPoint({x, y, depth});
}

Camera* AccelerationScript::Cam()
{
    if (!inputCamera)
        if (Object* o = world().Find("CanvasCamera"))
            inputCamera = o->GetComponent<Camera>();
    return inputCamera.Get();
}

void AccelerationScript::Initialize(float accPercent)
{
    // Later calls skip this and just move the lever. With the defaults `minPoz` is 97.1 - 2.8 =
    // 94.3.
    if (!initialized) {
        startPoz.x = transform().position().x;
        minPoz = float(startPoz.y - maxDistance);
        initialized = true;
    }
    SetInput(accPercent);
}

void AccelerationScript::PutAt(double y)
{
    Vec3 p = transform().position();
    // Input beyond 0..1 and drags past the ends stop at the ends of the travel.
    p.y = std::clamp(y, startPoz.y - maxDistance, startPoz.y + maxDistance);
    transform().SetPosition(p);
}

void AccelerationScript::SetInput(float accPercent)
{
    // With the defaults 0.5 gives 94.3 + 5.6 * 0.5 = 97.1, the middle.
    PutAt(minPoz + 2.0 * maxDistance * accPercent);
}

float AccelerationScript::GetInput() const
{
    return float((transform().position().y - minPoz) / (2.0 * maxDistance));
}

float AccelerationScript::GetPosition() const
{
    return float(transform().position().y);
}

Vec3 AccelerationScript::GetStartpoz() const
{
    Log::Info("getStartPoz");
    // The y returned is the bottom of the travel, not the middle held in `startPoz`.
    return {startPoz.x, startPoz.y - maxDistance, startPoz.z};
}

void AccelerationScript::OnDrag(ui::PointerEventData& e)
{
    if (!canDrag)
        return;
    Camera* cam = Cam();
    if (!cam)
        return;
    // Only the height is used, so sideways finger movement has no effect.
    PutAt(ScreenToWorldAtDepth(*cam, Vec2(e.position), transform().position()).y);
}

} // namespace vt
