// The fleet's drawing figures: draw calls and triangles of each aircraft model as the flight
// camera sees it close up (the full level of detail) and from afar (the least), with its lights
// and propellers as in flight; and the time an icon takes to draw.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Bench.h"
#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/AircraftIcons.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::bench {
namespace {

constexpr int kWidth = 640, kHeight = 360;
/// Camera distances, in the aircraft's length or span: close enough for the full level of
/// detail with the whole aircraft in the picture, and far off.
constexpr double kNear = 1.3, kFar = 40;

struct Figures {
    int drawCalls = 0, triangles = 0;
};

Figures Draw(World& world, Renderer& renderer, Camera& camera, double distance)
{
    camera.transform().SetPosition(Vec3(-0.3, 0.25, -1) * distance);
    camera.transform().LookAt(Vec3(0, 0.2, 0));
    world.Frame(1.0 / 60.0);
    renderer.Render(world);
    return {renderer.stats().drawCalls, renderer.stats().triangles};
}

int RunFleet()
{
    auto window = OpenWindow("fleet", kWidth, kHeight);
    if (!window)
        return 1;
    Renderer renderer(*window);
    if (!renderer.WarmUp())
        return 1;
    content::RegisterAircraftGraphics();
    World world;
    Object* camObj = world.CreateObject("Camera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->farClipPlane = 2000;
    camera->clearFlags = CameraClearFlags::SolidColor;
    const Figures empty = Draw(world, renderer, *camera, 10);
    int most = 0, total = 0;
    std::vector<double> iconTimes;
    for (PlaneName plane : EnumValues<PlaneName>()) {
        Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane));
        auto* v = model->GetComponent<PlaneVisuals>();
        v->Initialize({}, 1000, 6000, true);
        v->TurnOnLights(true);
        const auto& d = content::AircraftDesigns::Get(plane);
        const double length = std::max(d.length, d.span);
        Figures nearFigures = Draw(world, renderer, *camera, kNear * length);
        Figures farFigures = Draw(world, renderer, *camera, kFar * length);
        const int calls = nearFigures.drawCalls - empty.drawCalls;
        Report("fleet_" + ToString(plane) + "_draw_calls", calls, "calls");
        Report("fleet_" + ToString(plane) + "_far_draw_calls", farFigures.drawCalls - empty.drawCalls,
               "calls");
        Report("fleet_" + ToString(plane) + "_triangles", nearFigures.triangles - empty.triangles,
               "triangles");
        most = std::max(most, calls);
        total += calls;
        world.DestroyImmediate(model);
        auto t0 = std::chrono::steady_clock::now();
        content::DrawAircraftIcon(plane);
        iconTimes.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report("fleet_draw_calls_most", most, "calls");
    Report("fleet_draw_calls_mean", double(total) / EnumCount<PlaneName>(), "calls");
    Report("fleet_icon_ms", Median(iconTimes), "ms");
    Resources::Clear();
    return 0;
}

Register fleet("fleet", RunFleet);

} // namespace
} // namespace vt::bench
