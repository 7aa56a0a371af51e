// Autoland at a real airport in a career flight: the aircraft follows its landing from the
// loading position to a stop on the runway and comes back to the controller there, twice in a row
// with the shown speed and RPM starting afresh; a failed engine burns on the way; lights by hour.
#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneVisuals.h"

namespace vt::test {
namespace {

// Lands a career flight at London by driving the airport's AutolandingHolder directly, without the
// controller's own autoland call. Prepare starts the flight and remembers where the holder hangs;
// Begin pauses the flight, detaches the holder and starts the landing. From then on the tests fly
// frames and read speed, RPM and wheel contact from the holder, which resumes the flight and
// returns to its old parent when the landing ends. Prepare has to come before Begin, which uses
// the holder it found.
class Autoland : public CareerWorld {
protected:
    AutolandingHolder* holder = nullptr;
    Transform* holderParent = nullptr;
    Vec3 holderPosition{0};

    void Prepare()
    {
        ASSERT_TRUE(StartAt(AirportsEnum::London));
        Fly(1);
        // The flight already stands at London, so naming it as the destination too lets the test
        // land at the airport around it.
        status->Checkpoint().destinationAirport = "London";
        Object* o = Marker("PlaneHolder");
        ASSERT_NE(o, nullptr);
        holder = o->GetComponent<AutolandingHolder>();
        ASSERT_NE(holder, nullptr);
        holderParent = holder->transform().parent();
        holderPosition = holder->transform().localPosition();
    }
    /// What the controller does when the player picks autoland.
    void Begin()
    {
        level->GamePause();
        // Detached before the landing starts, so that the holder is free of its parent's movement.
        // The end of the landing hangs it back, which is checked against the two values saved in
        // Prepare.
        holder->transform().SetParent(nullptr, true);
        holder->EnableAutolandingObject(true);
    }
};

TEST_F(Autoland, FromTheLoadingPositionToAStopTwiceInARow)
{
    Prepare();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Begin();
        EXPECT_FLOAT_EQ(holder->GetForwardSpeed(), 170) << "every landing starts at approach speed";
        EXPECT_FLOAT_EQ(holder->GetRpm(), 3500);
        ASSERT_NE(holder->PlaneVisual(), nullptr);
        const Vec3 start = holder->PlaneVisual()->transform().position();
        EXPECT_LT(glm::distance(start, Marker("LoadingPosition")->transform.position()), 1e-6);

        double t = 0;
        // The limit of 60 s turns a landing that never touches down into a failed assertion
        // instead of an endless loop.
        while (!holder->WheelsOnGround() && t < 60) {
            Fly(0.5);
            t += 0.5;
            // The wheels may touch within the half second just flown, and the speed has then begun
            // to fall, so the checks for the air no longer apply.
            if (holder->WheelsOnGround())
                break;
            EXPECT_FLOAT_EQ(holder->GetForwardSpeed(), 170) << "in the air, at " << t;
            EXPECT_LT(glm::distance(level->GetPlaneEngine()->transform().position(),
                                    holder->PlaneVisual()->transform().position()),
                      1e-6)
                << "the flight body follows the model";
        }
        ASSERT_TRUE(holder->WheelsOnGround());
        const float atTouchdown = holder->GetForwardSpeed();
        Fly(5);
        EXPECT_NEAR(holder->GetForwardSpeed(), atTouchdown - 85, 1.5) << "17 km/h a second";
        // The RPM falls by 250 a second from the touchdown itself, which lies up to half a second
        // before the sample. The lost speed tells how long: at 163.2 km/h, 6.8 / 17 = 0.4 s have
        // passed, so 3500 - 1250 - 100 = 2150 is expected.
        EXPECT_NEAR(holder->GetRpm(), 3500 - 250 * 5 - (170 - atTouchdown) / 17 * 250, 25);
        // Now at least 10.5 s after touchdown. Speed needs 170 / 17 = 10 s to reach 0 and RPM
        // needs 2500 / 250 = 10 s to reach 1000, so both must rest exactly on their end values.
        Fly(5.5);
        EXPECT_FLOAT_EQ(holder->GetForwardSpeed(), 0);
        EXPECT_FLOAT_EQ(holder->GetRpm(), 1000);

        for (t = 0; holder->Landing() && t < 10; t += 0.1)
            Fly(0.1);
        ASSERT_FALSE(holder->Landing()) << "the animation ended";
        EXPECT_FALSE(level->IsPaused()) << "the flight goes on";
        EXPECT_EQ(holder->transform().parent(), holderParent);
        EXPECT_LT(glm::distance(holder->transform().localPosition(), holderPosition), 1e-9);
        EXPECT_EQ(holder->PlaneVisual(), nullptr);
        EXPECT_EQ(status->GetCurrentAirport(), "London");

        // The resumed flight gets two seconds to settle on its wheels before its own view of
        // ground, airport and speed is read.
        Fly(2);
        PlaneEngine* engine = level->GetPlaneEngine();
        EXPECT_TRUE(level->PlaneIsGrounded()) << "standing on its wheels";
        EXPECT_EQ(engine->GetAirport(), "London") << "on the runway";
        EXPECT_LT(engine->GetForwardSpeed(), 2) << "and stopped";
    }
}

TEST_F(Autoland, AFailedEngineBurnsAllTheWayDown)
{
    Prepare();
    // A damage of -1 means the left engine here: its fire must burn, while the right one's may be
    // inactive or simply not playing.
    status->SetPlaneDamage(-1);
    Begin();
    Fly(1);
    PlaneVisuals* visuals = holder->PlaneVisual();
    ASSERT_NE(visuals, nullptr);
    ASSERT_FALSE(visuals->leftEngineFire.empty());
    EXPECT_TRUE(visuals->leftEngineFire[0]->object().activeInHierarchy());
    for (auto& fire : visuals->rightEngineFire)
        EXPECT_FALSE(fire->object().activeInHierarchy() && fire->isPlaying());
}

TEST(AutolandLights, OnAtNightOnly)
{
    // Both limits belong to the day: 7.0 and 19.0 are off, 6.99 and 19.02 are on.
    for (auto [hour, on] :
         {std::pair{6.99f, true}, {7.0f, false}, {19.0f, false}, {19.02f, true}, {12.0f, false}})
        EXPECT_EQ(AutolandingHolder::LightsOnAt(hour), on) << hour;
}

} // namespace
} // namespace vt::test
