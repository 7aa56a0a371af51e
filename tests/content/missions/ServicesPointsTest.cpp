// The service points of a real airport in a career flight: which show for the mission state,
// each acts once per arrival (the mission point stops the aircraft, the mission-complete point
// ends the level, the take-off point clears the flight and hides itself), and only at the
// current airport.
#include "game/missions/ServicesPoints.h"

#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "engine/scene/Resources.h"

namespace vt::test {
namespace {

// Runs service points inside a started London flight. The tests pick points by kind and current
// airport, place the aircraft on or near one, let frames run, and read the result from the level's
// pause, take-off and completion flags. Visibility is a separate path: the destination is written
// to the checkpoint, then static events hide, activate or refresh the points. The two paths share
// the status and the level, so a pause left by one arrival has to be resumed before the next
// arrival can be judged.
class ServicePoints : public CareerWorld {
protected:
    // Has to return hidden points as well, because the tests ask Shown() of points they expect to
    // be off. Points of other airports are dropped by comparing with the level's current airport.
    std::vector<ServicesPoints*> OfKind(ServicesPointType type) const
    {
        std::vector<ServicesPoints*> out;
        for (auto* p : world->FindObjectsOfType<ServicesPoints>(true))
            if (p->type == type && p->CurrentAirport() == level->currentAirport.airportName)
                out.push_back(p);
        return out;
    }
    // Gives the first match or null. London has two take-off points, so this speaks for just one
    // of them; checks on both loop over OfKind instead.
    ServicesPoints* One(ServicesPointType type) const
    {
        auto all = OfKind(type);
        return all.empty() ? nullptr : all.front();
    }
    // The destination is stored before the events go out, so anything decided from it sees the new
    // mission. Mission-complete is activated even when the mission ends at another airport, and
    // the point is expected to stay hidden then.
    void ChooseMissionTo(const std::string& destination)
    {
        status->Checkpoint().destinationAirport = destination;
        ServicesPoints::TriggerHideServicePointEvent(ServicesPointType::SelectMission);
        ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::MissionComplete);
        ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::TakeOff);
        ServicesPoints::TriggerRefreshServicePointEvent();
    }
    // The offset is in world units from the point's position. With a reach of two units, 1.5 along
    // x is still inside and 3 is outside.
    void StandAt(const ServicesPoints& point, const Vec3& offset = Vec3(0))
    {
        Teleport(point.transform().position() + offset);
    }
};

TEST_F(ServicePoints, WhatShowsForTheMissionState)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    ASSERT_NE(One(ServicesPointType::SelectMission), nullptr);
    ASSERT_EQ(OfKind(ServicesPointType::TakeOff).size(), 2u);
    ASSERT_NE(One(ServicesPointType::MissionComplete), nullptr);
    // Dereferences the lookup without a check, so the assertions above must have passed first.
    auto shown = [&](ServicesPointType t) { return One(t)->Shown(); };

    EXPECT_TRUE(shown(ServicesPointType::SelectMission)) << "no mission yet";
    EXPECT_FALSE(shown(ServicesPointType::TakeOff));
    EXPECT_FALSE(shown(ServicesPointType::MissionComplete));
    Object* light = One(ServicesPointType::SelectMission)->object().FindChild("Light");
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->activeSelf()) << "its light is on";
    EXPECT_FALSE(One(ServicesPointType::TakeOff)->object().FindChild("Light")->activeSelf());

    ChooseMissionTo("Paris");
    EXPECT_FALSE(shown(ServicesPointType::SelectMission));
    for (auto* p : OfKind(ServicesPointType::TakeOff))
        EXPECT_TRUE(p->Shown());
    EXPECT_FALSE(shown(ServicesPointType::MissionComplete)) << "the mission ends elsewhere";

    // A mission that ends here: a refresh leaves the hidden point hidden, the activation shows it.
    status->Checkpoint().destinationAirport = "London";
    // With destination and current airport both London, this refresh must also take away the
    // take-off points that the Paris mission had shown.
    ServicesPoints::TriggerRefreshServicePointEvent();
    EXPECT_FALSE(shown(ServicesPointType::MissionComplete));
    EXPECT_FALSE(shown(ServicesPointType::TakeOff)) << "no take-off towards where one stands";
    ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::MissionComplete);
    EXPECT_TRUE(shown(ServicesPointType::MissionComplete));
    // A second refresh proves that it keeps an activated point as it is, rather than hiding it
    // again.
    ServicesPoints::TriggerRefreshServicePointEvent();
    EXPECT_TRUE(shown(ServicesPointType::MissionComplete));
}

TEST_F(ServicePoints, TheMissionPointStopsTheAircraftOncePerArrival)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    ServicesPoints* point = One(ServicesPointType::SelectMission);
    ASSERT_NE(point, nullptr);
    // Confirms the flight runs freely beforehand, so the later pause can be put down to the
    // arrival.
    ASSERT_FALSE(level->IsPaused());

    StandAt(*point, Vec3(1.5, 0, 0));
    Fly(0.4);
    EXPECT_TRUE(level->IsPaused()) << "stopped for the mission list";
    EXPECT_LT(glm::length(level->GetPlaneEngine()->GetVelocity()), 1e-6);

    // Resuming does not move the aircraft: it is still 1.5 units from the point, so a trigger that
    // fired on presence rather than on arrival would pause again here.
    level->GameResume();
    Fly(2);
    EXPECT_FALSE(level->IsPaused()) << "standing still inside acts once";

    // Frames must run while the aircraft is outside, or the point would have no chance to notice
    // that it left.
    StandAt(*point, Vec3(3, 0, 0));
    Fly(0.4);
    StandAt(*point);
    Fly(0.4);
    EXPECT_TRUE(level->IsPaused()) << "out and back in acts again";

    // Another airport's point never acts, even with the aircraft in it.
    level->GameResume();
    // Leaving first makes the point ready to act again, so the missing pause below comes from the
    // changed airport and not from the once-per-arrival rule.
    StandAt(*point, Vec3(3, 0, 0));
    Fly(0.4);
    status->SetCurrentAirport(AirportsEnum::Paris);
    StandAt(*point);
    Fly(1);
    EXPECT_FALSE(level->IsPaused());
}

TEST_F(ServicePoints, TwoUnitsAwayCountsAsInside)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Object* spot = world->CreateObject("TestPoint_Template_London");
    spot->transform.SetPosition(Vec3(0, 0, 0));
    auto* point = spot->AddComponent<ServicesPoints>();
    // The point sits at the origin, so the distance is simply the size of x: 2.0 is on the
    // inclusive edge, 2.0001 just past it, and -1.0 shows that direction does not matter.
    for (auto [x, inside] : {std::pair{2.0, true}, {2.0001, false}, {-1.0, true}}) {
        level->GetPlaneEngine()->transform().SetPosition(Vec3(x, 0, 0));
        EXPECT_EQ(point->CheckIfPlaneAreInPoint(), inside) << x;
    }
    // By distance alone this would be inside, being 0 units away.
    level->GetPlaneEngine()->transform().SetPosition(Vec3(0));
    EXPECT_FALSE(point->CheckIfPlaneAreInPoint()) << "an aircraft at the origin counts as none";
}

TEST_F(ServicePoints, TheTakeOffPointClearsTheFlightAndTheMissionCompletePointEndsTheLevel)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(0.5);
    ChooseMissionTo("Paris");
    auto takeOffs = OfKind(ServicesPointType::TakeOff);
    ASSERT_EQ(takeOffs.size(), 2u);
    // The lesson must still be unseen, since the pause expected below happens for its first
    // showing.
    ASSERT_TRUE(status->CanShow(ShowOneTime::TutorialTakeOff));

    // Stands at the second point, so finding the first one hidden too shows that the effect
    // reaches beyond the point visited.
    StandAt(*takeOffs[1]);
    Fly(0.4);
    EXPECT_TRUE(level->ReadyForTakeOff());
    EXPECT_FALSE(level->findingPath) << "the guide line is off";
    EXPECT_TRUE(level->IsPaused()) << "for the take-off lesson, the first time";
    EXPECT_FALSE(status->CanShow(ShowOneTime::TutorialTakeOff));
    for (auto* p : takeOffs)
        EXPECT_FALSE(p->Shown()) << "both take-off points hide";

    // Landed back here with a mission to here: its completion point ends the level.
    level->GameResume();
    status->Checkpoint().destinationAirport = "London";
    ServicesPoints::TriggerActivateServicePointEvent(ServicesPointType::MissionComplete);
    int completed = 0;
    // Counts calls rather than setting a flag, so a point firing on every frame of the stay would
    // be caught.
    LevelManager::onLevelComplete.Add(level, "test", [&] { ++completed; });
    StandAt(*One(ServicesPointType::MissionComplete));
    Fly(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(level->levelComplete);
    EXPECT_TRUE(level->IsPaused()) << "the aircraft was stopped";
}

TEST_F(ServicePoints, AMissionCompletePointMadeDuringItsMissionShowsItselfAndActs)
{
    // The destination's tiles stream in on the way, or a flight resumes from its checkpoint:
    // its point is made after the mission's activate event went out.
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    ServicesPoints* existing = One(ServicesPointType::MissionComplete);
    ASSERT_NE(existing, nullptr);
    // Set without any event, so the new point has to work out from the checkpoint that it should
    // show.
    status->Checkpoint().destinationAirport = "London";
    Object* made = Resources::Instantiate("Buildings/MissionCompletePoint", existing->transform().parent());
    ASSERT_NE(made, nullptr);
    made->SetName(existing->object().name());
    // Thirty units is far outside the two-unit reach of the existing point, so the completion
    // counted below belongs to the new one.
    made->transform.SetPosition(existing->transform().position() + Vec3(0, 0, 30));
    // Lets the new component run before its state is read.
    Fly(0.1);
    auto* point = made->GetComponent<ServicesPoints>();
    ASSERT_TRUE(point->Shown());
    int completed = 0;
    LevelManager::onLevelComplete.Add(level, "test", [&] { ++completed; });
    StandAt(*point);
    Fly(1);
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace vt::test
