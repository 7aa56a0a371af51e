// The ambient airliners at every airport template: a run shows two, 13 s apart, each for 16 s,
// along the runway and never below it; the controller leaves them out at the small field and on
// the ice.
#include <gtest/gtest.h>

#include "content/aircraft/AircraftGraphics.h"
#include "content/missions/AidsContent.h"
#include "content/world/AirportList.h"
#include "content/world/AirportTemplates.h"
#include "content/world/WorldContent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/world/AsyncLoadManager.h"

namespace vt {
namespace {

// Both tests build a bare world with only a streamer, let it load one airport, find that airport's
// marker by its composed name and step the RandomPlaneAnimations on it in frames of 0.1 s. The
// first takes the templates in turn and compares the number of planes shown with the time since
// the run began. The second plays one chosen landing at London and measures it against the start
// position. Content has to be registered before an airport is loaded, and the shared resources are
// cleared last because they are not part of the world.
TEST(AmbientAircraft, TwoAirlinersInARunAtEveryTemplate)
{
    content::RegisterAircraftGraphics();
    content::RegisterWorldContent();
    content::RegisterAidsContent();
    for (const std::string& t : AirportTemplates::Names()) {
        SCOPED_TRACE(t);
        World world;
        auto* streamer = world.CreateObject("Streamer")->AddComponent<AsyncLoadManager>();
        streamer->airportProperties = AirportList::Get();
        const AirportSettings* airport = nullptr;
        // One airport stands for each template: the first in the list that uses it. A template
        // that no airport uses fails the assertion below.
        for (const AirportSettings& a : AirportList::Get().airportList)
            if (a.airportPrefab == t) {
                airport = &a;
                break;
            }
        ASSERT_NE(airport, nullptr);
        Object* ground = world.CreateObject("Ground");
        streamer->LoadAirport(airport->airportName, &ground->transform, 0, false);
        Object* marker = world.Find("RandomPlaneLandingTakeOff(Clone)_" + t + "_" + airport->airportName);
        ASSERT_NE(marker, nullptr);
        auto* planes = marker->GetComponent<RandomPlaneAnimations>();
        ASSERT_NE(planes, nullptr);

        planes->PlayAnimation();
        double time = 0;
        // The time is captured by reference, so each call carries on from where the last one
        // stopped, and its argument counts from the start of the run, not from the previous call.
        auto runTo = [&](double until) {
            for (; time < until; time += 0.1) {
                world.Frame(0.1);
                for (Object* o : planes->Shown()) {
                    // In the runway's frame: on its centre line, on or above the pavement.
                    const Vec3 local = glm::inverse(marker->transform.rotation()) *
                                       (o->transform.position() - marker->transform.position());
                    EXPECT_NEAR(local.x, 0, 1e-6);
                    EXPECT_GE(local.y, -1e-6);
                }
            }
        };
        // The odd 0.05 puts the limit between two steps, so rounding in the summed time cannot add
        // or drop a frame. This call runs a single frame.
        runTo(0.05);
        ASSERT_EQ(planes->Shown().size(), 1u);
        const Vec3 first = planes->Shown()[0]->transform.position();
        runTo(8);
        EXPECT_GT(glm::distance(planes->Shown()[0]->transform.position(), first), 100) << "it moves";
        // The second airliner comes at 13 s while the first stays until 16 s, so both show here.
        // The second leaves at 13 + 16 = 29 s, hence the last check at 29.05.
        runTo(13.05);
        EXPECT_EQ(planes->Shown().size(), 2u);
        runTo(16.05);
        EXPECT_EQ(planes->Shown().size(), 1u) << "the first is gone after 16 s";
        runTo(29.05);
        EXPECT_TRUE(planes->Shown().empty()) << "and the second 16 s after it came";
        // PlayAnimation was called directly above and showed planes even at these two templates,
        // so the exclusion rests on PlaysAt, which its callers have to ask.
        EXPECT_EQ(RandomPlaneAnimations::PlaysAt(t), t != "AirportCluj" && t != "Antarctica");
    }
    Resources::Clear();
}

TEST(AmbientAircraft, ALandingComesInHeadOnToTheStartAndTouchesDownAbeam)
{
    content::RegisterAircraftGraphics();
    content::RegisterWorldContent();
    content::RegisterAidsContent();
    World world;
    auto* streamer = world.CreateObject("Streamer")->AddComponent<AsyncLoadManager>();
    streamer->airportProperties = AirportList::Get();
    const AirportSettings* london = AirportList::Get().Find("London");
    ASSERT_NE(london, nullptr);
    Object* ground = world.CreateObject("Ground");
    streamer->LoadAirport(london->airportName, &ground->transform, 0, false);
    const std::string suffix = "(Clone)_" + london->airportPrefab + "_London";
    Object* marker = world.Find("RandomPlaneLandingTakeOff" + suffix);
    Object* start = world.Find("StartPosition" + suffix);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(start, nullptr);
    auto* planes = marker->GetComponent<RandomPlaneAnimations>();
    planes->PlayAnimation();
    Animator* landing = planes->firstAnimatorController.Get();
    ASSERT_NE(landing, nullptr);
    world.Frame(0.1); // the run's own trigger is taken first
    // Played after the frame above, this replaces what the run chose for itself, and the time
    // below counts from here.
    landing->Play("1");
    const Vec3 ahead = start->transform.forward();
    double time = 0;
    for (; time < 8; time += 0.1) {
        world.Frame(0.1);
        const Vec3 rel = landing->transform().position() - start->transform.position();
        ASSERT_GT(glm::dot(rel, ahead), 60) << "in front of the player at " << time << " s";
        // Both vectors have length one, so -0.95 allows about 18 degrees off exactly head-on.
        ASSERT_LT(glm::dot(landing->transform().forward(), ahead), -0.95) << "and coming at them";
    }
    for (; time < 10.2; time += 0.1)
        world.Frame(0.1);
    const Vec3 rel = landing->transform().position() - start->transform.position();
    // The projection on the start's heading leaves out height and sideways distance: the plane may
    // be up to 30 units before or behind the start, however far to the side.
    EXPECT_LT(std::abs(glm::dot(rel, ahead)), 30) << "it touches down abeam the start";
    Resources::Clear();
}

} // namespace
} // namespace vt
