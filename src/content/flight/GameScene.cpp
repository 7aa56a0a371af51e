#include "content/flight/GameScene.h"

#include "content/kit/Kit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/missions/LevelManager.h"

namespace vt::content {

namespace {

// Until the camera rigs take over: a camera that trails the aircraft, low and behind, looking
// a little ahead of it.
constexpr double kTrailDistance = 2.6; // scene units behind the aircraft
constexpr double kTrailHeight = 0.7;
constexpr double kLookAhead = 1.5;
constexpr double kFollowRate = 6; // per second

class TrailingView : public Component {
public:
    void LateUpdate() override
    {
        LevelManager* level = LevelManager::InstanceOrNull();
        Transform* plane = level ? level->GetPlaneTransform() : nullptr;
        if (!plane)
            return;
        Vec3 forward = plane->forward();
        forward.y = 0;
        if (glm::length(forward) < 1e-6)
            forward = V3::Forward;
        forward = glm::normalize(forward);
        Vec3 target = plane->position() - forward * kTrailDistance + Vec3(0, kTrailHeight, 0);
        Transform& t = transform();
        double k = std::min(1.0, kFollowRate * world().time.deltaTime);
        // A re-centring moves the aircraft by up to 15 units at once: the camera jumps with it.
        if (glm::length(t.position() - target) > 10)
            k = 1;
        t.SetPosition(t.position() + (target - t.position()) * k);
        t.LookAt(plane->position() + forward * kLookAhead);
    }
};

void BuildGameScene(World& world)
{
    world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    Object* view = world.CreateObject("FlightCamera");
    auto* camera = view->AddComponent<Camera>();
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 40000;
    camera->fieldOfView = 55;
    view->AddComponent<TrailingView>();
    kit::MakeCanvas(world, "InterfaceCanvas");
    kit::MakeCanvas(world, "PopupCanvas", 10);
}

} // namespace

void RegisterGameScene(World& world)
{
    world.RegisterScene("Game", BuildGameScene);
}

} // namespace vt::content
