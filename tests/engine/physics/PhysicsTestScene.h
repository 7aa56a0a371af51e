#pragma once
// Small scenes shared by the physics tests: a flat ground and a wheeled box.
#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::test {

/// A flat terrain 400 x 400 with its first corner at `corner` (local to `parent`).
inline Object* MakeGround(World& w, const Vec3& corner, Transform* parent = nullptr)
{
    Object* g = w.CreateObject("Ground", parent);
    g->transform.SetLocalPosition(corner);
    constexpr int kSamples = 41;
    constexpr double kSpacing = 10;
    auto* t = g->AddComponent<TerrainCollider>();
    t->SetHeights(kSamples, kSamples, std::vector<double>(kSamples * kSamples, 0.0), kSpacing, kSpacing);
    return g;
}

/// Suggested wheel settings for a body of mass 100 on four wheels.
inline void TuneWheel(WheelCollider& wheel)
{
    wheel.radius = 0.3;
    wheel.suspensionDistance = 0.2;
    wheel.suspensionSpring = {10000, 1000, 0};
    wheel.mass = 20;
}

struct Car {
    Object* object = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{}; // front left, front right, back left, back right
};

constexpr double kCarMass = 100;
/// Wheel mounts relative to the body: their lowest point at full travel is this far below it.
constexpr double kWheelMountY = -0.1;
constexpr double kWheelBottomBelowBody = 0.1 + 0.2 + 0.3;

inline Car MakeCar(World& w, const Vec3& position)
{
    Car car;
    car.object = w.CreateObject("Car");
    car.object->transform.SetPosition(position);
    auto* box = car.object->AddComponent<BoxCollider>();
    box->SetSize({1.6, 0.4, 3.0});
    car.body = car.object->AddComponent<Rigidbody>();
    car.body->SetMass(kCarMass);
    car.body->SetCenterOfMass({0, -0.2, 0});
    const Vec3 mounts[4] = {{-0.7, kWheelMountY, 1.2},
                            {0.7, kWheelMountY, 1.2},
                            {-0.7, kWheelMountY, -1.2},
                            {0.7, kWheelMountY, -1.2}};
    for (int i = 0; i < 4; ++i) {
        Object* o = w.CreateObject("Wheel" + std::to_string(i), &car.object->transform);
        o->transform.SetLocalPosition(mounts[i]);
        car.wheels[size_t(i)] = o->AddComponent<WheelCollider>();
        TuneWheel(*car.wheels[size_t(i)]);
    }
    return car;
}

} // namespace vt::test
