// A career mission through the flight controller on the real world, airports and aircraft: the
// tower's route for the chosen mission and its landing distance, kept across a restart; the
// onboard computer, heard only while the flight runs without a landing aid; the guided rings and
// autoland at the destination; the skip to the approach; the mission's end and failure with
// their popups and service points; and the airliners in the background of a new career.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "content/hud/HudContent.h"
#include "content/popups/MissionPopups.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneComputer.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/controls/GenericInput.h"
#include "game/core/GenericPopup.h"
#include "game/missions/ControlTower.h"
#include "game/missions/LandingHelp.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/missions/ServicesPoints.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::test {
namespace {

// Plays career missions from London to Paris through the LevelManager and checks what the tower,
// computer, radar, landing aids and popups make of them. Most tests start a flight, let it settle,
// call Choose and then trigger one event, flying some frames where the game needs time to react.
// Texts raised for the display are collected by a static handler into a list that Raised empties,
// so a test can look at one stretch of time. Restart replaces the whole world, after which
// pointers into the old one are dead and only saved state remains.
class CareerMission : public CareerWorld {
protected:
    void SetUp() override
    {
        // The base goes first because it creates the world and the status that PastTheLessons
        // writes to.
        CareerWorld::SetUp();
        content::RegisterInGameInterface();
        content::RegisterMissionPopups();
        PastTheLessons();
        // The handler is static and holds this fixture's pointer, so it would outlast the test.
        // TearDown removes it by the same key before the world goes.
        InGameInterface::onShowText.AddStatic("test",
                                              [this](const std::string& text, int priority, SoundNames, int) {
                                                  messages.push_back({text, priority});
                                              });
    }
    void TearDown() override
    {
        InGameInterface::onShowText.RemoveStatic("test");
        CareerWorld::TearDown();
    }
    /// What the mission list does with a choice: the mission into the checkpoint, the tower's
    /// route, the service points.
    void Choose(const std::string& destination)
    {
        status->Checkpoint().selectMissionAirport = status->GetCurrentAirport();
        // The mission has to be in the status before the next line, which asks the status for the
        // path to the destination.
        status->SaveMission(true, destination, 10000, 343, 0, 0);
        level->UpdateTowerRoute(status->GetPathToDestination());
        level->ShowMissionServicePoints();
    }
    /// The flight again from the saved checkpoint, in a fresh game.
    LevelManager* Restart()
    {
        NewWorld();
        // Set after NewWorld, which replaces the status object, and before the scene loads, since
        // the controller builds the flight from this option.
        status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
        world->LoadSceneNow("Game");
        Fly(0.2);
        level = LevelManager::InstanceOrNull();
        return level;
    }
    Object* MarkerAt(const std::string& airport, const std::string& name) const
    {
        // Works for any listed airport, where Marker knows only the current one. An unknown name
        // gives null.
        const AirportSettings* a = level->GetAirportsList().Find(airport);
        return a ? world->Find(name + "(Clone)_" + a->airportPrefab + "_" + airport) : nullptr;
    }
    ServicesPoints* Point(ServicesPointType type, const std::string& airport) const
    {
        // Type and airport must both match, because several airports can be loaded at once, each
        // with its own points.
        for (auto* p : world->FindObjectsOfType<ServicesPoints>(true))
            if (p->type == type && p->CurrentAirport() == airport)
                return p;
        return nullptr;
    }
    /// Messages raised since the last call, by priority.
    std::vector<int> Raised()
    {
        std::vector<int> out;
        for (auto& m : messages)
            out.push_back(m.second);
        messages.clear();
        return out;
    }
    static bool Has(const std::vector<int>& v, int priority)
    {
        return std::find(v.begin(), v.end(), priority) != v.end();
    }

    std::vector<std::pair<std::string, int>> messages;
};

TEST_F(CareerMission, TheTowerRoutesTheChosenMissionAndTheRouteOutlivesARestart)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    ControlTower* tower = level->GetControlTower();
    ASSERT_TRUE(tower->Initialized());
    // A copy, so it is still there to compare with after Restart has destroyed the tower.
    const std::vector<Vec3> route = tower->Points();
    ASSERT_FALSE(route.empty());
    const Vec3 paris = MapDistance::AirportMapPosition(*level->GetAirportsList().Find("Paris"));
    EXPECT_LT(glm::distance(route.back(), paris), 1e-6) << "the route ends at the destination";
    EXPECT_GT(tower->GetLandingDistance(), 0);
    EXPECT_LE(tower->GetLandingDistance(), ControlTower::maxlandingDistance);
    EXPECT_FLOAT_EQ(level->towerLandingDistance, float(tower->GetLandingDistance()))
        << "the landing options open at the tower's distance";
    RadarManager* radar = level->GetRadarManager();
    ASSERT_NE(radar, nullptr);
    EXPECT_LT(glm::distance(radar->destinationPosition, paris), 1e-6) << "the radar points along it";

    // Choosing a mission swaps the points at the departure airport: the one for selecting goes and
    // the one for take-off appears.
    EXPECT_FALSE(Point(ServicesPointType::SelectMission, "London")->Shown());
    EXPECT_TRUE(Point(ServicesPointType::TakeOff, "London")->Shown());

    level->SaveCheckpoint();
    const auto saved = status->GetCheckpointInformation().pathPoints;
    ASSERT_EQ(saved.size(), route.size());
    ASSERT_TRUE(Restart());
    const std::vector<Vec3> again = level->GetControlTower()->Points();
    // The sizes are compared first, as the loop below indexes both routes by the same number.
    ASSERT_EQ(again.size(), route.size());
    for (size_t i = 0; i < route.size(); ++i)
        EXPECT_LT(glm::distance(again[i], route[i]), 0.05) << "its side offsets are kept, point " << i;
    // The level is the rebuilt one here, so its landing distance must have been set again from the
    // restored route, not only when a mission is chosen.
    EXPECT_FLOAT_EQ(level->towerLandingDistance, float(level->GetControlTower()->GetLandingDistance()));
}

TEST_F(CareerMission, TheComputerWarnsOnlyWhileTheFlightRunsWithoutALandingAid)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    // Far above the aircraft's ceiling, standing still in the air.
    PlaneEngine* engine = level->GetPlaneEngine();
    Teleport(engine->transform().position() + Vec3(0, 6000, 0));
    Fly(0.1);
    // The margin of 1000 lets the aircraft lose some height in the seconds that follow and still
    // be above the ceiling.
    ASSERT_GT(level->GetSeaLevelAltitude(), level->GetControlTower()->GetMaxAltitude() + 1000);
    // Drops what was raised during the start and the climb, so the warning found next belongs to
    // the following 2.1 s.
    Raised();
    Fly(2.1);
    EXPECT_TRUE(Has(Raised(), PlaneComputer::kAltitudePriority)) << "above the ceiling";

    level->GamePause();
    Fly(3);
    EXPECT_TRUE(Raised().empty()) << "a paused flight hears nothing";
    level->GameResume();
    Fly(2.1);
    EXPECT_TRUE(Has(Raised(), PlaneComputer::kAltitudePriority)) << "and again once it runs";

    level->SetLandingTypeProperty(LandingType::Guided);
    Fly(0.1);
    EXPECT_TRUE(level->GetPlaneComputer()->Stopped());
    // Messages from before the computer stopped are dropped. Afterwards only the altitude and
    // stall priorities are ruled out, because other messages may still come on an approach.
    Raised();
    Fly(3);
    const std::vector<int> after = Raised();
    EXPECT_FALSE(Has(after, PlaneComputer::kAltitudePriority)) << "a landing aid silences the computer";
    EXPECT_FALSE(Has(after, PlaneComputer::kStallPriority));
}

TEST_F(CareerMission, GuidedRingsLeadToTheDestinationComeBackAfterARestartAndGoOnArrival)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    Object* loading = MarkerAt("Paris", "LoadingPosition");
    Object* last = MarkerAt("Paris", "LastCircle");
    ASSERT_TRUE(loading && last) << "Paris is loaded with London";
    // Laying the rings moves this marker for a while. Its local position is kept because that does
    // not change when the world around it moves.
    const Vec3 loadingLocal = loading->transform.localPosition();
    Teleport(level->GetPlaneEngine()->transform().position() + Vec3(0, 300, 0));
    // The landing type comes before ActivateHelp, which lays out the aid that is chosen at that
    // moment.
    level->SetLandingTypeProperty(LandingType::Guided);
    level->ActivateHelp();

    LandingHelp* help = level->GetLandingHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->Initialized());
    Transform* rings = help->HelpHolder();
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->parent(), level->GetAsyncLoadManager()->GetTileHolder()) << "they move with the world";
    // Line-3 is the far end of the runway line, at the LastCircle marker, and Line-0 is the near
    // end at the threshold.
    Object* far = rings->object().FindChild("Line-3");
    Object* threshold = rings->object().FindChild("Line-0");
    ASSERT_TRUE(far && threshold);
    EXPECT_LT(glm::distance(far->transform.position(), last->transform.position()), 1e-6);
    // The threshold ring stands back from the marker by the aircraft's landing correction.
    const double correction = PlanesCharacteristics::GetLandingCorrection(PlaneName::Boeing777);
    // The correction is in the marker's own units, so its scale turns it into world distance: a
    // correction of 10 at scale 2 would be 20 units.
    EXPECT_NEAR(glm::distance(threshold->transform.position(), loading->transform.position()),
                correction * loading->transform.lossyScale().x, 1e-3);
    EXPECT_LT(glm::distance(loading->transform.localPosition(), loadingLocal), 1e-9) << "and puts it back";

    level->SaveCheckpoint();
    ASSERT_TRUE(Restart());
    ASSERT_EQ(level->LandingTypeProperty(), LandingType::Guided);
    // Fetched again, because the earlier pointer belonged to the world that Restart destroyed.
    help = level->GetLandingHelp();
    ASSERT_TRUE(help->Initialized()) << "a guided approach is laid again";

    // Arriving at the destination takes them away.
    status->SetCurrentAirport(AirportsEnum::Paris);
    // The change of airport is noticed while frames run, not at the call above.
    Fly(0.3);
    EXPECT_FALSE(help->Initialized());
    EXPECT_EQ(help->HelpHolder(), nullptr);
}

TEST_F(CareerMission, AutolandTakesTheFlightToTheDestinationAndHandsItBack)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    PlaneEngine* engine = level->GetPlaneEngine();
    // On the destination's approach, where the ground under it is laid out in full; the aid is
    // chosen, as the landing options would have it.
    level->SetLandingTypeProperty(LandingType::Autoland);
    level->SkipToDestination();
    Fly(3);
    InputProperties& controls = level->GetUserInput()->GetUserInput();
    // Gear up and lights on are the opposite of what autoland sets, so the checks after
    // AutoLanding prove that it changed them. The short flight below carries both from the
    // controls to the engine.
    controls.landingGear = false;
    controls.lightsOn = true;
    Fly(0.1);
    ASSERT_FALSE(engine->GetLandingGearStatus());
    ASSERT_TRUE(engine->GetLightStatus());
    level->SetAutolandingManager();
    AutolandingHolder* holder = level->GetAutolandingManager();
    ASSERT_NE(holder, nullptr);
    // The name must begin with the marker's name and contain the destination, which shows that the
    // holder of Paris was picked and not London's.
    EXPECT_EQ(holder->object().name().find("PlaneHolder(Clone)"), 0u);
    EXPECT_NE(holder->object().name().find("_Paris"), std::string::npos);

    level->AutoLanding();
    EXPECT_TRUE(level->IsPaused());
    EXPECT_TRUE(holder->Landing());
    EXPECT_EQ(holder->transform().parent(), nullptr) << "out of the moving world";
    EXPECT_TRUE(engine->GetLandingGearStatus());
    // The controls are checked as well as the engine: if they still said gear up, the resumed
    // flight would raise the wheels again.
    EXPECT_TRUE(level->GetUserInput()->GetUserInput().landingGear)
        << "and stays down once the flight is back";
    EXPECT_FALSE(engine->GetLightStatus());
    EXPECT_TRUE(engine->GetSeatBeltStatus());
    EXPECT_FALSE(level->DisplayInfoIsActive());
    EXPECT_FLOAT_EQ(level->GetForwardSpeed(), AutolandingHolder::kApproachSpeed)
        << "the holder's speed shows";

    // Gives up after 90 s, so a landing that hangs fails at the assertion below.
    for (double t = 0; holder->Landing() && t < 90; t += 0.5)
        Fly(0.5);
    ASSERT_FALSE(holder->Landing()) << "the landing ended";
    EXPECT_FALSE(level->IsPaused());
    EXPECT_EQ(status->GetCurrentAirport(), "Paris");
    Fly(2);
    EXPECT_TRUE(level->PlaneIsGrounded());
    EXPECT_EQ(engine->GetAirport(), "Paris");
    PathFinding* guide = level->GetRadarManager()->pathfindingManager.Get();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->route().empty()) << "the guide line leads to the mission-complete point";
}

TEST_F(CareerMission, SkippingAheadPutsTheAircraftOnTheApproachAtTopSpeed)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    PlaneEngine* engine = level->GetPlaneEngine();
    const Vec3 before = engine->transform().position();
    level->SkipToDestination();
    // No frame is flown in between, so any movement would come from the skip itself.
    EXPECT_LT(glm::distance(engine->transform().position(), before), 1e-9) << "no mission, no skip";

    Choose("Paris");
    Object* last = MarkerAt("Paris", "LastCircle");
    ASSERT_NE(last, nullptr);
    level->SkipToDestination();
    const Transform& circle = last->transform;
    // Only the marker's rotation is undone, not its scale, so the offsets stay in world units. A
    // negative z lies before the marker, with the runway ahead.
    const Vec3 local = glm::inverse(circle.rotation()) * (engine->transform().position() - circle.position());
    EXPECT_NEAR(local.x, 0, 1e-6);
    EXPECT_NEAR(local.y, LevelManager::kSkipHeight, 1e-6);
    EXPECT_NEAR(local.z, -LevelManager::kSkipDistance, 1e-6);
    // The limit of 0.9999 allows less than one degree between the two directions.
    EXPECT_GT(glm::dot(engine->transform().forward(), circle.forward()), 0.9999) << "facing along it";
    const Vec3 v = engine->GetVelocity() * double(PlaneEngine::kUnitsToKmh);
    EXPECT_NEAR(glm::length(v), PlanesCharacteristics::GetTopSpeed(PlaneName::Boeing777), 1)
        << "at top speed, km/h";
    EXPECT_GT(glm::dot(V3::Normalize(v), circle.forward()), 0.9999);
}

TEST_F(CareerMission, FromTheSkipAheadTheRingsComeDownAtAFlyableSlope)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    Object* last = MarkerAt("Paris", "LastCircle");
    ASSERT_NE(last, nullptr);
    // The heading is flattened to the ground plane, so that the checks below treat direction and
    // descent separately.
    const Vec3 runway = V3::Normalize(last->transform.forward() * Vec3(1, 0, 1));
    // The smallest and the largest landing corrections: the larger one starts the curve nearer.
    for (PlaneName plane : {PlaneName::Ev55, PlaneName::Boeing747}) {
        SCOPED_TRACE(ToString(plane));
        level->selectedPlane = plane;
        level->SkipToDestination();
        level->SetLandingTypeProperty(LandingType::Guided);
        level->ActivateHelp();
        LandingHelp* help = level->GetLandingHelp();
        ASSERT_TRUE(help && help->Initialized());
        EXPECT_TRUE(help->Front()) << "one curve in to the runway";
        std::vector<Vec3> placed;
        // Children come in the order they were laid, which the slices below depend on; the name
        // prefixes leave out anything else under the holder.
        for (Transform* c : help->HelpHolder()->Children())
            if (c->object().name().rfind("Curve-", 0) == 0 || c->object().name().rfind("Line-", 0) == 0)
                placed.push_back(c->position());
        // Laid as the curve from the runway out, the runway's line, then the rings at the
        // aircraft; flown the other way round.
        ASSERT_EQ(placed.size(), 17u);
        std::vector<Vec3> trail(placed.rbegin(), placed.rbegin() + 3);
        trail.insert(trail.end(), placed.rend() - 10, placed.rend());
        trail.insert(trail.end(), placed.rbegin() + 3, placed.rbegin() + 7);
        for (size_t i = 1; i < trail.size(); ++i) {
            const Vec3 step = trail[i] - trail[i - 1];
            const double flat = glm::length(step * Vec3(1, 0, 1));
            if (glm::length(step) < 1e-6)
                continue; // the curve's end is the runway line's start
            SCOPED_TRACE(i);
            // With flat as the step's length over the ground, 0.9 keeps each step within about 26
            // degrees of the runway's heading. A step backwards gives a negative product and
            // fails.
            EXPECT_GT(glm::dot(step, runway), 0.9 * flat) << "every ring nearer the runway, none behind";
            EXPECT_LE(step.y, 1e-6) << "never up";
            // Sinking 14 units over 100 is just under 8 degrees and passes; 15 over 100 is about
            // 8.5 and fails.
            EXPECT_LT(std::atan2(-step.y, flat) * Mathf::Rad2Deg, 8) << "no steeper than a gentle descent";
        }
        EXPECT_NEAR(trail.back().y, last->transform.position().y, 1e-6) << "down to the touchdown zone";
        // The rings are taken away and one frame of 0.02 s is run, so the next aircraft gets its
        // own set.
        level->DeactivateHelp();
        Fly(0.02);
    }
}

TEST_F(CareerMission, TheEndOfAMissionPaysThroughItsPopupAndTheMissionPointComesBack)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    ASSERT_NE(level->GetInGameInterface(), nullptr);
    Choose("Paris");
    // The arrival is set directly instead of being flown, and the half second after it lets the
    // flight take notice.
    status->SetCurrentAirport(AirportsEnum::Paris);
    Fly(0.5);
    LevelManager::TriggerLevelCompleteEvent();
    EXPECT_TRUE(level->levelComplete);
    Fly(1);
    EXPECT_NE(world->Find("LevelCompletePopup"), nullptr);
    EXPECT_FALSE(Point(ServicesPointType::MissionComplete, "Paris")->Shown());
    EXPECT_TRUE(Point(ServicesPointType::SelectMission, "Paris")->Shown());
    LevelManager::TriggerLevelCompleteEvent();
    Fly(1);
    // Find above shows only that a popup exists. Counting them shows that the second trigger
    // opened no other.
    EXPECT_EQ(world->FindObjectsOfType<GenericPopup>().size(), 1u) << "a mission ends once";
}

TEST_F(CareerMission, ACrashPausesTheFlightAndOpensTheFailurePopupOnce)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    // In the air on a guided approach, the radar shows the destination and its runway.
    Choose("Paris");
    Teleport(level->GetPlaneEngine()->transform().position() + Vec3(0, 300, 0));
    level->SetLandingTypeProperty(LandingType::Guided);
    Fly(0.2);
    RadarManager* radar = level->GetRadarManager();
    ASSERT_TRUE(radar && radar->runwayDirectionObj && radar->destinationAirportOnRadar);
    // Checked before the crash, so that finding the marks off afterwards means the failure
    // switched them off.
    EXPECT_TRUE(radar->runwayDirectionObj->activeInHierarchy());
    LevelManager::TriggerLevelFailEvent(FailedCause::Crash);
    EXPECT_TRUE(level->levelFail);
    EXPECT_TRUE(level->IsPaused());
    Fly(1);
    EXPECT_NE(world->Find("LevelFailPopup"), nullptr);
    // This reads the object's own switch, so hiding a parent would not be enough to pass.
    EXPECT_FALSE(radar->runwayDirectionObj->activeSelf()) << "the paused radar points nowhere";
    EXPECT_FALSE(radar->destinationAirportOnRadar->activeSelf());
    LevelManager::TriggerLevelFailEvent(FailedCause::Crash);
    Fly(1);
    EXPECT_EQ(world->FindObjectsOfType<GenericPopup>().size(), 1u);
}

TEST_F(CareerMission, ANewCareerHasAirlinersInTheBackgroundExceptAtTheSmallFields)
{
    for (auto [airport, plays] : {std::pair{AirportsEnum::London, true}, {AirportsEnum::Antarctica, false}}) {
        SCOPED_TRACE(ToString(airport));
        // Each airport gets a new game, so no planes are left from the one before. The lessons
        // stay seen because SetUp saved them to the folder that NewWorld reads again.
        NewWorld();
        ASSERT_TRUE(StartAt(airport));
        Object* o = world->Find("RandomPlaneLandingTakeOff(Clone)_" + level->currentAirport.airportPrefab +
                                "_" + level->currentAirport.airportName);
        ASSERT_NE(o, nullptr);
        auto* planes = o->GetComponent<RandomPlaneAnimations>();
        ASSERT_NE(planes, nullptr);
        // Nothing here starts the run; the controller does so while StartAt settles for 0.2 s. One
        // plane is expected because the second comes 13 s after the first.
        EXPECT_EQ(planes->Shown().size(), plays ? 1u : 0u);
    }
}

} // namespace
} // namespace vt::test
