// Every aircraft's flight body with its model on it, standing on flat ground: the model's wheels
// are the body's wheels, and it stands as it is drawn.
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/aircraft/AircraftDesigns.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/PlaneEngines.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/missions/LevelManager.h"

using namespace vt;

namespace {

class Driver : public Component {
public:
    PlaneEngine* engine = nullptr;
    InputProperties input;
    void FixedUpdate() override { engine->Move(input); }
};

} // namespace

TEST(FleetStance, TheModelStandsOnTheFlightBodysWheels)
{
    content::RegisterPlaneEngines();
    content::RegisterAircraftGraphics();
    for (PlaneName plane : EnumValues<PlaneName>()) {
        SCOPED_TRACE(ToString(plane));
        const content::AircraftDesign& d = content::AircraftDesigns::Get(plane);
        World world;
        PhysicsWorld::Of(world);
        Object* ground = world.CreateObject("Terrain");
        ground->SetTag("Ground");
        ground->transform.SetPosition({0, -0.5, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        world.CreateObject("LevelManager")->AddComponent<LevelManager>();
        Object* root = Resources::Instantiate("Airplanes/Engines/" + ToString(plane) + "-Engine");
        ASSERT_TRUE(root);
        Object* model = Resources::Instantiate(content::AircraftGraphicsPath(plane), &root->transform);
        ASSERT_TRUE(model);
        auto* engine = root->GetComponent<PlaneEngine>();
        auto* visuals = model->GetComponent<PlaneVisuals>();
        engine->InitalizePlane(visuals, {}, 1000, true, float(PlanesCharacteristics::GetTopSpeed(plane)), 0);
        auto* driver = world.CreateObject("Driver")->AddComponent<Driver>();
        driver->engine = engine;
        driver->input.landingGear = true;
        int crashes = 0;
        LevelManager::onLevelFail.Add(driver, "stance", [&](FailedCause) { ++crashes; });
        for (int i = 0; i < 200; ++i)
            world.Frame(Time::fixedDeltaTime);

        EXPECT_EQ(crashes, 0);
        EXPECT_TRUE(engine->AllWheelsGrounded());
        // Tail-wheel types sit on their tail wheel, the others level; none leans to a side.
        EXPECT_NEAR(-engine->GetRotationX(), d.gear.tailWheel ? d.extras.groundPitch : 0, 0.3);
        EXPECT_NEAR(engine->GetRotationZ(), 0, 0.1);
        // Every wheel of the model, those that follow a wheel collider and those that do not,
        // touches the ground, and the followers stand where their colliders are.
        int followers = 0;
        for (const GraphicWheels& g : visuals->graphicWheels) {
            SCOPED_TRACE(ToString(g.wheelPosition));
            WheelCollider* c = g.collider.Get();
            ASSERT_TRUE(c);
            Vec3 pose;
            Quat rotation;
            c->GetWorldPose(pose, rotation);
            Vec3 wheel = g.wheelGraphics->transform.position();
            EXPECT_NEAR(wheel.x, pose.x, 0.005);
            EXPECT_NEAR(wheel.z, pose.z, 0.005);
            EXPECT_NEAR(pose.y, c->radius, 0.004);
            ++followers;
        }
        EXPECT_EQ(followers, int(engine->wheels.size()));
        // The body gear, which follows no collider, touches the ground too.
        for (const char* leg : {"BodyLegLeft", "BodyLegRight"}) {
            if (Object* o = model->FindChild(std::string("Model/Exterior/LandingGear/") + leg)) {
                auto* r = o->GetComponent<MeshRenderer>();
                ASSERT_TRUE(r);
                EXPECT_NEAR(r->worldBounds().min().y, 0, 0.004) << leg;
            }
        }
        RecordProperty(ToString(plane) + "_height", fmt::format("{:.4f}", root->transform.position().y));
        LevelManager::onLevelFail.Remove(driver, "stance");
    }
    Resources::Clear();
}
