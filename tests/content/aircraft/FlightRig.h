#pragma once
// A flat airfield for flying the fleet on the real physics: wide ground tagged "Ground" and a
// runway tagged "Airport" along +z under the holder "AirportColliders_London", starting at the
// origin. An aircraft is built from its engine template and flown through the control record
// only, one physics step a frame, without drawing.
#include <memory>
#include <string>
#include <vector>

#include "content/aircraft/PlaneEngines.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneModel.h"
#include "game/missions/LevelManager.h"
#include "game/screens/InGameInterface.h"

namespace vt::test {

constexpr double kRunwayLength = 300;
constexpr double kRunwayWidth = 30;
/// The ground lies this far below the runway's surface, so the ray over the runway meets the runway.
constexpr double kGroundBelowRunway = 0.02;

/// The part of a model that the flight body leans on: the gear's wheels move inside the body
/// while the gear is up and come back when it is down.
class GearOnlyModel : public PlaneModel {
public:
    void Initialize(const UpgradeVisual&, float, float, bool) override {}
    void SetColliders(const AxleInfo& wheel) override
    {
        if (WheelCollider* c = wheel.collider.Get())
            mounts.push_back({c, c->transform().localPosition()});
    }
    void UpdateVisuals(const InputProperties&, float, bool gearDown, bool, float, int, int) override
    {
        for (auto& [collider, mount] : mounts)
            if (WheelCollider* c = collider.Get())
                c->transform().SetLocalPosition(gearDown ? mount : Vec3(0, 1, 0));
    }
    void PlayTireSmoke(int) override { ++tireSmokes; }
    PlaneSounds* GetPlaneSounds() override { return nullptr; }
    int tireSmokes = 0;

private:
    std::vector<std::pair<Handle<WheelCollider>, Vec3>> mounts;
};

/// Calls the flight model once a physics step with the rig's control record.
class RigPilot : public Component {
public:
    PlaneEngine* engine = nullptr;
    InputProperties* input = nullptr;
    void FixedUpdate() override { engine->Move(*input); }
};

struct FlightStart {
    Vec3 position{0, 0, 0};
    double headingDegrees = 0;
    double speedKmh = 0; // along the heading
    float rpm = 1000;
    bool gearDown = true;
    InputProperties input;
};

class FlightRig {
public:
    FlightRig(PlaneName plane, const FlightStart& start) : name(plane)
    {
        content::RegisterPlaneEngines();
        world = std::make_unique<World>();
        PhysicsWorld::Of(*world);
        Object* ground = world->CreateObject("Terrain");
        ground->SetTag("Ground");
        constexpr double kHalf = 40000;
        ground->transform.SetPosition({-kHalf, -kGroundBelowRunway, -kHalf});
        ground->AddComponent<TerrainCollider>()->SetHeights(2, 2, {0, 0, 0, 0}, 2 * kHalf, 2 * kHalf);
        Object* holder = world->CreateObject("AirportColliders_London");
        Object* runway = world->CreateObject("Runway", &holder->transform);
        runway->SetTag("Airport");
        runway->transform.SetPosition({0, -0.5, kRunwayLength / 2});
        runway->AddComponent<BoxCollider>()->SetSize({kRunwayWidth, 1, kRunwayLength});
        world->CreateObject("LevelManager")->AddComponent<LevelManager>();

        Quat heading = Q::Euler(0, start.headingDegrees, 0);
        Object* root = Resources::Instantiate("Airplanes/Engines/" + ToString(plane) + "-Engine",
                                              start.position, heading);
        engine = root->GetComponent<PlaneEngine>();
        body = root->GetComponent<Rigidbody>();
        model = root->AddComponent<GearOnlyModel>();
        input = start.input;
        input.landingGear = start.gearDown;
        engine->InitalizePlane(model, {}, start.rpm, start.gearDown,
                               float(PlanesCharacteristics::GetTopSpeed(plane)), 0);
        body->SetVelocity(heading * V3::Forward * (start.speedKmh / PlaneEngine::kUnitsToKmh));
        auto* pilot = world->CreateObject("Pilot")->AddComponent<RigPilot>();
        pilot->engine = engine;
        pilot->input = &input;

        InGameInterface::onShowText.Add(pilot, "rig",
                                        [this](const std::string& text, int, SoundNames, int s) {
                                            messages.push_back(text);
                                            stars = s;
                                        });
        LevelManager::onLevelFail.Add(pilot, "rig", [this](FailedCause) { ++crashes; });
    }
    ~FlightRig()
    {
        world.reset();
        Resources::Clear();
    }

    /// Runs physics steps; the callback sees each step and may stop the run by returning false.
    template <class F> int Fly(double seconds, F&& each)
    {
        int steps = int(seconds / Time::fixedDeltaTime + 0.5);
        for (int i = 0; i < steps; ++i) {
            world->Frame(Time::fixedDeltaTime);
            if (!each())
                return i + 1;
        }
        return steps;
    }
    void Fly(double seconds)
    {
        Fly(seconds, [] { return true; });
    }

    Vec3 Position() const { return body->position(); }
    double Heading() const { return engine->GetRotationY(); }
    double Bank() const { return engine->GetRotationZ(); }
    double Pitch() const { return -engine->GetRotationX(); } // nose up positive
    double Height() const { return body->position().y; }

    PlaneName name;
    std::unique_ptr<World> world;
    PlaneEngine* engine = nullptr;
    Rigidbody* body = nullptr;
    GearOnlyModel* model = nullptr;
    InputProperties input;
    std::vector<std::string> messages;
    int stars = 0;
    int crashes = 0;
};

} // namespace vt::test
