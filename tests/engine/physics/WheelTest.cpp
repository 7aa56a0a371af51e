// Wheels on still and on moving ground, and touchdown readings.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr int kRestSteps = 50;
constexpr int kDriveSteps = 100;
constexpr int kSteerSteps = 100;
constexpr double kMotorTorque = 20; // within the tyres' grip: they roll, not spin
constexpr double kSteerDegrees = 10;
/// The car is brought back when this far from the origin (the game uses more; this re-centres often).
constexpr double kRecentreDistance = 2;

/// Drives the car through rest, straight driving and a turn; moves the ground frame like the game's
/// world streamer: a drift each step, and a re-centring that brings the car back near the origin.
struct Driver : Component {
    Car car;
    Transform* frame = nullptr;
    Vec3 driftPerStep{0};
    Vec3 drifted{0};
    int step = 0;
    int recentres = 0;
    void FixedUpdate() override
    {
        bool driving = step >= kRestSteps;
        bool steering = step >= kRestSteps + kDriveSteps;
        for (int i = 0; i < 4; ++i) {
            car.wheels[size_t(i)]->motorTorque = driving && i >= 2 ? kMotorTorque : 0;
            car.wheels[size_t(i)]->steerAngle = steering && i < 2 ? kSteerDegrees : 0;
        }
        if (frame) {
            Vec3 p = car.body->position();
            if (std::abs(p.x) > kRecentreDistance || std::abs(p.z) > kRecentreDistance) {
                Vec3 shift(p.x, 0, p.z);
                frame->SetPosition(frame->position() - shift);
                car.body->SetPosition(p - shift);
                ++recentres;
            }
            frame->SetPosition(frame->position() + driftPerStep);
            drifted += driftPerStep;
        }
        ++step;
    }
};

struct Sample {
    Vec3 relative; // car relative to the ground, with the frame's drift taken out
    Vec3 velocity;
    Quat rotation;
    double height; // above the ground
};

std::vector<Sample> RunCar(bool movingGround)
{
    World w;
    auto& physics = PhysicsWorld::Of(w);
    Object* holder = w.CreateObject("TileHolder");
    constexpr double kFar = 1'000'000;
    Object* ground;
    if (movingGround) {
        holder->transform.SetPosition({kFar, 0, kFar});
        physics.SetGroundFrame(&holder->transform);
        ground = MakeGround(w, {-kFar - 200, 0, -kFar - 200}, &holder->transform);
    } else {
        ground = MakeGround(w, {-200, 0, -200});
    }
    Car car = MakeCar(w, {0, kWheelBottomBelowBody - 0.04, 0});
    auto* driver = w.CreateObject("Driver")->AddComponent<Driver>();
    driver->car = car;
    if (movingGround) {
        driver->frame = &holder->transform;
        driver->driftPerStep = {0.37, 0, -0.29}; // 18 units/s, as under time acceleration
    }
    std::vector<Sample> out;
    for (int i = 0; i < kRestSteps + kDriveSteps + kSteerSteps; ++i) {
        w.Frame(Time::fixedDeltaTime);
        Vec3 rel = car.body->position() - ground->transform.position() + driver->drifted;
        out.push_back({rel, car.body->velocity(), car.body->rotation(),
                       car.body->position().y - ground->transform.position().y});
    }
    if (movingGround) {
        EXPECT_GT(driver->recentres, 0);
    }
    // The wheels roll with the ground and show where they touch it, steered.
    for (auto* wheel : car.wheels) {
        Vec3 centre;
        Quat turn;
        wheel->GetWorldPose(centre, turn);
        EXPECT_NEAR(centre.y - ground->transform.position().y, wheel->radius, 5e-3); // as of the last cast
        double rollingRpm = glm::length(car.body->velocity()) / wheel->radius * 60 / (2 * Mathf::Pi);
        EXPECT_NEAR(wheel->rpm(), rollingRpm, 0.12 * rollingRpm); // inner and outer wheels of the turn differ
        double steer = V3::SignedAngle(car.body->rotation() * V3::Right, turn * V3::Right,
                                       car.body->rotation() * V3::Up);
        EXPECT_NEAR(steer, wheel == car.wheels[0] || wheel == car.wheels[1] ? kSteerDegrees : 0, 1e-6);
        WheelHit hit;
        EXPECT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider ? &hit.collider->object() : nullptr, ground);
        EXPECT_GT(hit.force, 100); // every wheel still carries load in the turn
    }
    EXPECT_EQ(World::CaughtErrors(), 0);
    return out;
}

} // namespace

TEST(Wheels, RestRollAndSteerTheSameOnFarMovingGroundAsOnStillGround)
{
    auto still = RunCar(false);
    auto moving = RunCar(true);
    ASSERT_EQ(still.size(), moving.size());

    double worstPos = 0, worstVel = 0, worstRot = 0;
    for (size_t i = 0; i < still.size(); ++i) {
        worstPos = std::max(worstPos, glm::length(still[i].relative - moving[i].relative));
        worstVel = std::max(worstVel, glm::length(still[i].velocity - moving[i].velocity));
        worstRot = std::max(worstRot, Q::Angle(still[i].rotation, moving[i].rotation));
    }
    RecordProperty("worst_position", fmt::format("{:g}", worstPos));
    RecordProperty("worst_velocity", fmt::format("{:g}", worstVel));
    RecordProperty("final_speed", std::to_string(glm::length(still.back().velocity)));
    EXPECT_LT(worstPos, 1e-6);
    EXPECT_LT(worstVel, 1e-6);
    EXPECT_LT(worstRot, 1e-6);

    for (auto* run : {&still, &moving}) {
        auto& s = *run;
        // Resting: settled, with no bobbing.
        for (int i = 30; i < kRestSteps; ++i) {
            EXPECT_NEAR(s[size_t(i)].height, s[kRestSteps - 1].height, 1e-4) << "step " << i;
            EXPECT_LT(glm::length(s[size_t(i)].velocity), 1e-3) << "step " << i;
        }
        // The car sits on its springs: the body is above its wheels' full travel less their travel.
        EXPECT_GT(s[kRestSteps - 1].height, kWheelBottomBelowBody - 0.2);
        EXPECT_LT(s[kRestSteps - 1].height, kWheelBottomBelowBody);

        // Driving straight: faster every step, straight ahead, level.
        const int driveEnd = kRestSteps + kDriveSteps;
        EXPECT_GT(s[driveEnd - 1].velocity.z, 1.0);
        EXPECT_LT(std::abs(s[driveEnd - 1].velocity.x), 1e-3 * s[driveEnd - 1].velocity.z);
        for (int i = kRestSteps + 5; i < driveEnd; ++i) {
            EXPECT_GT(s[size_t(i)].velocity.z, s[size_t(i) - 1].velocity.z) << "step " << i;
            EXPECT_LT(std::abs(s[size_t(i)].velocity.y), 0.01) << "step " << i;
        }

        // Turning right: the heading swings steadily clockwise, with no vertical jitter.
        double lastYaw = 0;
        for (int i = driveEnd + 5; i < int(s.size()); ++i) {
            Vec3 f = s[size_t(i)].rotation * V3::Forward;
            double yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
            EXPECT_GT(yaw, lastYaw) << "step " << i;
            lastYaw = yaw;
            EXPECT_LT(std::abs(s[size_t(i)].velocity.y), 0.01) << "step " << i;
        }
        EXPECT_GT(lastYaw, 10.0);
    }
}

TEST(Wheels, TouchdownForceGrowsWithDropSpeed)
{
    const double speeds[] = {0.25, 0.5, 1, 2, 4, 6};
    std::vector<double> readings;
    for (double speed : speeds) {
        World w;
        PhysicsWorld::Of(w);
        MakeGround(w, {-200, 0, -200});
        // Wheels 1 mm clear of the ground, sinking at the given speed.
        Car car = MakeCar(w, {0, kWheelBottomBelowBody + 0.001, 0});
        car.body->SetVelocity({0, -speed, 0});
        double first = -1;
        for (int i = 0; i < 20 && first < 0; ++i) {
            w.Frame(Time::fixedDeltaTime);
            WheelHit hit;
            for (auto* wheel : car.wheels)
                if (wheel->GetGroundHit(hit))
                    first = std::max(first, hit.force);
        }
        ASSERT_GT(first, 0) << "no touchdown at " << speed;
        readings.push_back(first);
    }
    for (size_t i = 1; i < readings.size(); ++i)
        EXPECT_GT(readings[i], readings[i - 1]) << "at " << speeds[i];
    EXPECT_LT(readings[1], 1500); // 0.5 units/s: a gentle touchdown
    EXPECT_GT(readings[5], 5000); // 6 units/s: a firm one
    for (size_t i = 0; i < readings.size(); ++i)
        RecordProperty("touchdown_" + std::to_string(speeds[i]), std::to_string(readings[i]));
}

TEST(Wheels, BrakesStopARollingBodyAndHoldItStill)
{
    World w;
    PhysicsWorld::Of(w);
    MakeGround(w, {-200, 0, -200});
    Car car = MakeCar(w, {0, kWheelBottomBelowBody - 0.05, 0});
    for (int i = 0; i < 30; ++i)
        w.Frame(Time::fixedDeltaTime);
    car.body->SetVelocity({0, 0, 5});
    for (auto* wheel : car.wheels)
        wheel->brakeTorque = 100;
    double lastSpeed = 5;
    int stoppedAt = -1;
    for (int i = 0; i < 250; ++i) {
        w.Frame(Time::fixedDeltaTime);
        double speed = glm::length(car.body->velocity());
        if (stoppedAt < 0) {
            EXPECT_LE(speed, lastSpeed + 1e-9) << "step " << i;
            if (speed < 1e-3)
                stoppedAt = i;
        } else {
            EXPECT_LT(speed, 1e-3) << "step " << i; // held, with no creep or shiver
        }
        lastSpeed = speed;
    }
    ASSERT_GE(stoppedAt, 0);
    EXPECT_GT(stoppedAt, 20); // the tyres grip, not lock the body in place at once
    Vec3 p = car.body->position();
    EXPECT_LT(std::abs(p.x), 1e-3);
    for (auto* wheel : car.wheels)
        EXPECT_EQ(wheel->rpm(), 0);
}

TEST(Wheels, BrakedBodyStandsOnASlope)
{
    // A 10% slope, forwards and sideways, as gravity tilted under flat ground.
    const Vec3 tilts[] = {{0, -9.76, 0.98}, {0.98, -9.76, 0}};
    for (const Vec3& g : tilts) {
        World w;
        PhysicsWorld::Of(w).SetGravity(g);
        MakeGround(w, {-200, 0, -200});
        Car car = MakeCar(w, {0, kWheelBottomBelowBody - 0.05, 0});
        for (auto* wheel : car.wheels)
            wheel->brakeTorque = 100;
        for (int i = 0; i < 50; ++i)
            w.Frame(Time::fixedDeltaTime);
        Vec3 settled = car.body->position();
        for (int i = 0; i < 250; ++i)
            w.Frame(Time::fixedDeltaTime);
        EXPECT_LT(glm::length(car.body->position() - settled), 2e-3); // under a millimetre a second
    }
}

/// A body held still (as a pause holds it) with its wheels' motor running: let go, it rolls off
/// as gently as from a standstill, not flung by wheels that spun up while it was held.
TEST(Wheels, AHeldBodyKeepsItsWheelsStillUnderTheMotor)
{
    // The speed ten steps after the motor reaches the ground, held for `heldSteps` before.
    auto rollOff = [](int heldSteps) {
        World w;
        PhysicsWorld::Of(w);
        MakeGround(w, {-200, 0, -200});
        Car car = MakeCar(w, {0, kWheelBottomBelowBody - 0.05, 0});
        for (int i = 0; i < 30; ++i)
            w.Frame(Time::fixedDeltaTime);
        for (auto* wheel : car.wheels)
            wheel->motorTorque = 20;
        car.body->SetIsKinematic(heldSteps > 0);
        std::vector<double> before;
        for (auto* wheel : car.wheels)
            before.push_back(wheel->rpm());
        for (int i = 0; i < heldSteps; ++i)
            w.Frame(Time::fixedDeltaTime);
        for (size_t i = 0; i < car.wheels.size(); ++i)
            EXPECT_EQ(car.wheels[i]->rpm(), before[i]) << "held " << heldSteps;
        car.body->SetIsKinematic(false);
        for (int i = 0; i < 10; ++i)
            w.Frame(Time::fixedDeltaTime);
        return glm::length(car.body->velocity());
    };
    const double fromRest = rollOff(0);
    ASSERT_GT(fromRest, 0.01) << "the motor moves the body";
    EXPECT_NEAR(rollOff(120), fromRest, 0.1 * fromRest);
}
