// A career flight in the scene "Game" on the real world, aircraft and physics: the controller
// builds it from the checkpoint, the aircraft stands where it should, taxis on the keys, the world
// re-centres under it, and a parked checkpoint brings it back to the same airport.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "../../engine/render/RenderTestSupport.h"
#include "../missions/CareerWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/RandomPlaneAnimations.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

class CareerFlight : public test::CareerWorld {};

} // namespace

TEST_F(CareerFlight, ANewCareerStandsAtTheStartPositionAndTaxisOnTheKeys)
{
    status->SetCurrentAirport(AirportsEnum::London);
    status->currentLoadingOption = LoadGameOptions::NewGame;
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->initialized);
    PlaneEngine* engine = level->GetPlaneEngine();
    ASSERT_NE(engine, nullptr);
    Object* start = world->Find("StartPosition(Clone)_" + level->currentAirport.airportPrefab + "_London");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(glm::length(engine->transform().position() - start->transform.position()), 0.5);
    EXPECT_FALSE(engine->GetEngineStatus());
    EXPECT_TRUE(engine->GetLandingGearStatus());
    Fly(2);
    EXPECT_TRUE(level->PlaneIsGrounded());
    EXPECT_LT(engine->GetForwardSpeed(), 1) << "it stands still at idle";

    Input::InjectKey(KeyCode::LeftShift, true);
    Fly(0.4); // throttle to about 0.4
    Input::InjectKey(KeyCode::LeftShift, false);
    Fly(6);
    EXPECT_GT(engine->GetForwardSpeed(), 10) << "it taxis";
    EXPECT_TRUE(level->PlaneIsGrounded());
}

TEST_F(CareerFlight, TheWorldRecentresUnderTheAircraftWithoutAJump)
{
    status->SetCurrentAirport(AirportsEnum::London);
    status->currentLoadingOption = LoadGameOptions::NewGame;
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    Vec3 before = level->GetPlaneWorldPosition();
    Vec3 holder = level->GetTileHolderPosition();
    engine->transform().SetPosition(engine->transform().position() + Vec3(15.01, 0, 0));
    Vec3 moved = level->GetPlaneWorldPosition();
    Fly(0.04);
    Vec3 p = engine->transform().position();
    EXPECT_LT(std::abs(p.x), 1) << "the aircraft is back near the origin";
    EXPECT_NE(level->GetTileHolderPosition().x, holder.x) << "the world moved instead";
    EXPECT_NEAR(level->GetPlaneWorldPosition().x, moved.x, 0.5) << "its place on the map stays";
    EXPECT_GT(moved.x - before.x, 15);
}

TEST_F(CareerFlight, AParkedCheckpointBringsTheAircraftBackToTheSameAirport)
{
    status->SetCurrentAirport(AirportsEnum::Paris);
    status->currentLoadingOption = LoadGameOptions::NewGame;
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    Fly(2);
    Vec3 parked = level->GetPlaneWorldPosition();
    level->SaveCheckpoint();
    EXPECT_FLOAT_EQ(status->GetCheckpointInformation().planeTransform.position.y, -1000) << "saved as parked";
    EXPECT_TRUE(fs::exists(dir / "Player"));

    NewWorld();
    status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
    level = StartFlight();
    ASSERT_NE(level, nullptr);
    Fly(2);
    EXPECT_TRUE(level->PlaneIsGrounded());
    EXPECT_FALSE(level->planeTakeOff) << "parked, it does not count as airborne";
    Vec3 again = level->GetPlaneWorldPosition();
    EXPECT_LT(glm::length(again - parked), 1.0)
        << again.x << "," << again.z << " against " << parked.x << "," << parked.z;
    double pitch = std::fmod(level->GetPlaneEngine()->transform().eulerAngles().x + 180, 360) - 180;
    EXPECT_NEAR(pitch, 0, 3) << "level, as it stands on its gear";
}

TEST_F(CareerFlight, SeatBeltChecksEngineFailureAndTheirMessages)
{
    status->SetCurrentAirport(AirportsEnum::London);
    status->currentLoadingOption = LoadGameOptions::NewGame;
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    std::vector<std::string> shown;
    InGameInterface::onShowText.AddStatic(
        "test", [&](const std::string& t, int, SoundNames, int) { shown.push_back(t); });
    status->SaveMission(true, "Paris", 12000, 340, 34, 1034);
    XPManager* xp = level->GetXPManager();
    ASSERT_NE(xp, nullptr);
    xp->SetBonusXP(0);

    // A take-off without the belt: one penalty, and the request it cleared pays nothing later.
    level->givePrizeForSeatBelt = true;
    level->CheckSeatBeltTakeOffLanding(6);
    EXPECT_TRUE(level->planeTakeOff);
    EXPECT_EQ(xp->storedBonusXP(), -100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("-100 XP"), std::string::npos);
    level->GivePrizeForSeatBeltOn();
    EXPECT_EQ(shown.size(), 1u);

    // A take-off with the belt on lets it come off once high enough; a request to fasten for the
    // landing before then (a short or low flight) ends that word, which would undo the request.
    level->planeTakeOff = false;
    level->GetPlaneEngine()->ActivateSeatBelt();
    level->CheckSeatBeltTakeOffLanding(6);
    EXPECT_TRUE(level->IsRoutineRunning("CanTakeOffSeatBelt"));
    level->PutYourSeatBelt();
    EXPECT_FALSE(level->IsRoutineRunning("CanTakeOffSeatBelt"));
    EXPECT_TRUE(level->IsRoutineRunning("PleasePutYourSeatBelt"));
    level->StopRoutine("PleasePutYourSeatBelt");

    // A request to fasten pays once.
    level->PutYourSeatBelt();
    Fly(0.1);
    level->GivePrizeForSeatBeltOn();
    level->GivePrizeForSeatBeltOn();
    EXPECT_EQ(xp->BonusXP(), 100);

    // The engine fails within the landing distance plus 100 km; its message follows 5 s later,
    // paused or not.
    level->possibleDamage = true;
    level->towerLandingDistance = 100;
    Fly(0.1);
    EXPECT_FALSE(level->engineOnFire) << "Paris is farther than 200 km: " << level->DistanceToDestinationKm();
    level->towerLandingDistance = 300;
    Fly(0.1);
    EXPECT_FALSE(level->possibleDamage) << level->DistanceToDestinationKm() << " paused " << level->isPaused;
    EXPECT_NE(status->PlaneDamage(), 0);
    EXPECT_FALSE(level->engineOnFire) << "on the ground the fire goes out at once";
    level->GamePause();
    size_t before = shown.size();
    Fly(5.2);
    ASSERT_GT(shown.size(), before);
    EXPECT_NE(shown.back().find("ENGINE FAILURE"), std::string::npos);
    InGameInterface::onShowText.RemoveStatic("test");
}

TEST_F(CareerFlight, TheSkyOverTheStartPositionIsClear)
{
    // Noon on the apron: the interface's camera stands below the airport's ground, and must not
    // show it through the sky.
    VT_OPEN_WINDOW_OR_SKIP(window, 640, 360);
    content::RegisterCameraRigs();
    content::RegisterWeatherContent();
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.WarmUp());
    status->SetCurrentAirport(AirportsEnum::London);
    status->SetGameTime(int64_t(6) * 3600 * 10000000);
    status->currentLoadingOption = LoadGameOptions::NewGame;
    LevelManager* level = StartFlight();
    ASSERT_NE(level, nullptr);
    Fly(1);
    for (const char* canvas : {"InterfaceCanvas", "PopupCanvas"})
        if (Object* o = world->Find(canvas))
            o->SetActive(false);
    renderer.Render(*world);
    Image picture;
    ASSERT_TRUE(renderer.Capture(picture));
    if (const char* out = std::getenv("VANTOR_TEST_OUTPUT"))
        picture.SavePng((fs::path(out) / "career-apron-sky.png").string());
    // The sky is blue, its clouds white or grey; ground is green or brown.
    int groundInSky = 0;
    for (int y = 0; y < picture.height / 4; ++y)
        for (int x = 0; x < picture.width; ++x) {
            int p[4];
            test::Pixel(picture, x, y, p);
            groundInSky += p[1] > p[2] + 12;
        }
    EXPECT_EQ(groundInSky, 0);
}

TEST_F(CareerFlight, ANewCareerStartsTheAirlinersOfItsAirportButNotAtASmallField)
{
    content::RegisterAidsContent();
    for (auto [airport, plays] : {std::pair{AirportsEnum::London, true}, {AirportsEnum::Kathmandu, false}}) {
        SCOPED_TRACE(ToString(airport));
        NewWorld();
        status->SetCurrentAirport(airport);
        status->currentLoadingOption = LoadGameOptions::NewGame;
        LevelManager* level = StartFlight();
        ASSERT_NE(level, nullptr);
        Object* paths =
            world->Find("RandomPlaneLandingTakeOff(Clone)_" + level->currentAirport.airportPrefab + "_" +
                        level->currentAirport.airportName);
        ASSERT_NE(paths, nullptr);
        EXPECT_EQ(paths->GetComponent<RandomPlaneAnimations>()->Shown().size(), plays ? 1u : 0u);
    }
}
