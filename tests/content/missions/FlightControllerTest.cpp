// The flight controller around a running mission, on the real world, aircraft, cameras and
// display: an engine that catches fire in the air shakes the camera from where it stood and
// shows the failing engine, a pause holds the fire, the ground or a repair puts it out; the
// seat-belt sign blinks when the belt is asked for and when it may come off; a resume
// brings the flight-data display back; a rescue after a crash at the destination starts the
// approach again with the flight's own routines still running; a crash into a building over the
// destination's field is a crash at the destination; the buildings light up at night;
// and the graphics quality gives the ground its look.
#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include "CareerWorld.h"
#include "content/hud/HudContent.h"
#include "content/popups/MissionPopups.h"
#include "content/world/AirportLook.h"
#include "content/world/TerrainLook.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/GenericCameraScript.h"
#include "game/missions/PathFinding.h"
#include "game/missions/RadarManager.h"
#include "game/screens/DisplayManager.h"
#include "game/screens/InGameInterface.h"

namespace vt::test {
namespace {

class FlightController : public CareerWorld {
protected:
    void SetUp() override
    {
        CareerWorld::SetUp();
        content::RegisterInGameInterface();
        content::RegisterMissionPopups();
        PastTheLessons();
    }
    void Choose(const std::string& destination)
    {
        status->Checkpoint().selectMissionAirport = status->GetCurrentAirport();
        status->SaveMission(true, destination, 10000, 343, 0, 0);
        level->UpdateTowerRoute(status->GetPathToDestination());
        level->ShowMissionServicePoints();
    }
    /// The local position of the camera that the chase rig moves when it shakes.
    Vec3 ActiveCameraLocal() const
    {
        CameraManager* cameras = level->GetCameraManager();
        Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
        return camera ? camera->transform().localPosition() : Vec3(1e9);
    }
    /// Turns the aircraft to a rotation, not turning.
    static void Level(PlaneEngine* engine, const Quat& rotation)
    {
        engine->transform().SetRotation(rotation);
        if (auto* body = engine->object().GetComponent<Rigidbody>()) {
            body->SetRotation(rotation);
            body->SetAngularVelocity(V3::Zero);
        }
    }
};

TEST_F(FlightController, AnEngineFireShakesFromWhereTheCameraStoodAndGoesOutOnRepairOrOnTheGround)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    InGameInterface* display = level->GetInGameInterface();
    ASSERT_NE(display, nullptr);
    // Where it stands, in the moving world's frame.
    const Vec3 ground = level->GetPlaneEngine()->transform().position() - level->GetTileHolderPosition();
    const Quat standing = level->GetPlaneEngine()->transform().rotation();
    Teleport(ground + level->GetTileHolderPosition() + Vec3(0, 400, 0));
    Fly(0.1);
    const Vec3 steady = ActiveCameraLocal();
    ASSERT_LT(steady.x, 1e8);

    // The failure strikes within reach of the destination.
    level->possibleDamage = true;
    level->towerLandingDistance = 1000;
    Fly(0.1);
    ASSERT_TRUE(level->engineOnFire);
    ASSERT_NE(status->PlaneDamage(), 0);
    EXPECT_NE(display->engineNumber, 0) << "the display shows which engine fails";
    Fly(0.5);
    EXPECT_GT(glm::distance(ActiveCameraLocal(), steady), 1e-4) << "the camera shakes";

    level->GamePause();
    EXPECT_TRUE(level->engineOnFire) << "a pause holds the fire";
    EXPECT_LT(glm::distance(ActiveCameraLocal(), steady), 1e-9) << "and the camera, where it stood";
    level->GameResume();
    EXPECT_TRUE(level->engineOnFire);

    // A repair in the air puts it out, on the display too, and the camera comes back to rest.
    Fly(0.3);
    level->RepairPlane();
    EXPECT_FALSE(level->engineOnFire);
    EXPECT_EQ(status->PlaneDamage(), 0);
    EXPECT_EQ(display->engineNumber, 0);
    EXPECT_LT(glm::distance(ActiveCameraLocal(), steady), 1e-9);
    Fly(0.3);
    EXPECT_LT(glm::distance(ActiveCameraLocal(), steady), 1e-9) << "no shake without a fire";

    // Burning again, the ground puts the fire out, though the engine stays damaged.
    level->possibleDamage = true;
    Fly(0.1);
    ASSERT_TRUE(level->engineOnFire);
    ASSERT_FALSE(level->levelFail);
    Teleport(ground + level->GetTileHolderPosition() + Vec3(0, 0.5, 0));
    Level(level->GetPlaneEngine(), standing);
    for (double t = 0; level->engineOnFire && t < 10; t += 0.1)
        Fly(0.1);
    EXPECT_FALSE(level->engineOnFire) << level->levelFail << level->IsPaused();
    EXPECT_TRUE(level->PlaneIsGrounded());
    EXPECT_NE(status->PlaneDamage(), 0);
}

TEST_F(FlightController, TheSeatBeltSignBlinksWhenTheBeltIsAskedForAndWhenItMayComeOff)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    InGameInterface* display = level->GetInGameInterface();
    ASSERT_NE(display, nullptr);
    Input::SetTouchScreen(false);
    level->PutYourSeatBelt();
    Fly(0.1);
    EXPECT_TRUE(display->seatBeltBlinkingIsActive) << "the belt is off and asked for";
    // On a desktop the request names the key, and stays up long enough to act on it.
    ui::Text* message = display->messageText.Get();
    ASSERT_NE(message, nullptr);
    auto shown = [&] {
        std::string t = message->text();
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return t;
    };
    EXPECT_NE(shown().find("key x"), std::string::npos) << shown();
    Fly(12);
    EXPECT_TRUE(display->boxMessageActive);
    EXPECT_NE(shown().find("seat belt"), std::string::npos) << shown();
    display->StopBlinking(ClippingType::SeatBeltBlinking);

    // Fastened, it may come off ten seconds after the landing, and the sign says so.
    level->GetUserInput()->ActivateSeatBelt();
    level->GetPlaneEngine()->ActivateSeatBelt();
    Fly(0.5);
    level->StartCanTakeOffSeatBelt(false);
    Fly(9);
    EXPECT_FALSE(display->seatBeltBlinkingIsActive);
    Fly(1.5);
    EXPECT_TRUE(display->seatBeltBlinkingIsActive) << "the belt is on and may come off";
    EXPECT_NE(shown().find("key x"), std::string::npos) << "the sign names its key: " << shown();
}

/// On the ground, an arrow points along the way whenever the guide line ahead is out of the view,
/// and goes when the aircraft faces the way.
TEST_F(FlightController, AnArrowPointsTheWayWhenTheLineIsOutOfView)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    level->GuideToNextServicePoint();
    Fly(0.5);
    InGameInterface* display = level->GetInGameInterface();
    RadarManager* radar = level->GetRadarManager();
    ASSERT_TRUE(display && radar && radar->pathfindingManager.Get());
    ui::RectTransform* arrow = display->guideArrow.Get();
    ASSERT_NE(arrow, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    Vec3 ahead;
    ASSERT_TRUE(radar->pathfindingManager->PointAhead(engine->transform().position(),
                                                      LevelManager::kGuideLookAhead, ahead));
    Vec3 to = ahead - engine->transform().position();
    to.y = 0;
    const double heading = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    for (double turn : {0.0, 180.0}) {
        SCOPED_TRACE(turn);
        Level(engine, Q::Euler(0, heading + turn, 0));
        Fly(6);
        EXPECT_EQ(arrow->object().activeSelf(), turn != 0);
    }
    // Facing away, the arrow sits low on the view and points down, back along the way.
    EXPECT_LT(arrow->anchoredPosition().y, 0);
    const double z = Mathf::Repeat360(arrow->transform().localEulerAngles().z);
    EXPECT_NEAR(z, 180, 60);
}

/// At the take-off point, where the guide line ends, the arrow points along the runway until the
/// aircraft faces it.
TEST_F(FlightController, AtTheTakeOffPointTheArrowPointsAlongTheRunway)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    level->FindingPath(false);
    level->SetReadyForTakeOff(true);
    InGameInterface* display = level->GetInGameInterface();
    ASSERT_NE(display, nullptr);
    ui::RectTransform* arrow = display->guideArrow.Get();
    ASSERT_NE(arrow, nullptr);
    Object* middle = Marker("RandomPlaneLandingTakeOff");
    ASSERT_NE(middle, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    Vec3 to = middle->transform.position() - engine->transform().position();
    const double heading = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    for (double turn : {180.0, 0.0}) {
        SCOPED_TRACE(turn);
        Level(engine, Q::Euler(0, heading + turn, 0));
        Fly(6);
        EXPECT_EQ(arrow->object().activeSelf(), turn != 0);
    }
}

TEST_F(FlightController, AResumeBringsTheFlightDataDisplayBack)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    InGameInterface* display = level->GetInGameInterface();
    ASSERT_NE(display, nullptr);
    DisplayManager* info = display->displayManager.Get();
    ASSERT_NE(info, nullptr);
    level->ShowDisplayInfo(true);
    ASSERT_TRUE(info->object().activeSelf());
    level->GamePause();
    info->ShowDislpay(false); // as a popup over the flight hides it
    level->GameResume();
    EXPECT_TRUE(info->object().activeSelf());

    level->ShowDisplayInfo(false);
    level->GamePause();
    level->GameResume();
    EXPECT_FALSE(info->object().activeSelf()) << "a hidden display stays hidden";
}

TEST_F(FlightController, ARescueAfterACrashAtTheDestinationStartsTheApproachAgain)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    Choose("Paris");
    level->StartLandingSounds();
    level->StartCanTakeOffSeatBelt(false);
    ASSERT_TRUE(level->IsRoutineRunning("LandingSounds"));

    // Crashed on the destination's runway; the rescue video rebuilds the flight there.
    status->SetCurrentAirport(AirportsEnum::Paris);
    status->currentLoadingOption = LoadGameOptions::CrashedOnDestination;
    LevelManager::TriggerLevelFailEvent(FailedCause::Crash);
    level->ResetLevel(true);
    EXPECT_FALSE(level->IsRoutineRunning("LandingSounds")) << "the crashed approach's voices end";
    EXPECT_FALSE(level->IsRoutineRunning("CanTakeOffSeatBelt"));
    EXPECT_TRUE(level->IsRoutineRunning("TurbulentZone")) << "the flight's own draws go on";
    EXPECT_TRUE(level->IsRoutineRunning("UFOAppear"));
    EXPECT_TRUE(level->canPlayVoiceSound);
    EXPECT_FALSE(level->levelFail);
    EXPECT_EQ(level->LandingTypeProperty(), LandingType::None);
    EXPECT_TRUE(level->landingPopupWasSeen);

    // On the approach, facing the runway, at top speed once the flight goes on.
    level->GameResume();
    Object* loading = Marker("LoadingPosition");
    ASSERT_NE(loading, nullptr);
    PlaneEngine* engine = level->GetPlaneEngine();
    EXPECT_GT(glm::dot(engine->transform().forward(), loading->transform.forward()), 0.9999);
    // Back from the marker by the aircraft's landing correction, as the rings' threshold is.
    const double correction = PlanesCharacteristics::GetLandingCorrection(PlaneName::Boeing777);
    EXPECT_NEAR(glm::distance(engine->transform().position(), loading->transform.position()),
                correction * loading->transform.lossyScale().x, 1e-3);
    EXPECT_NEAR(glm::length(engine->GetVelocity()) * double(PlaneEngine::kUnitsToKmh),
                PlanesCharacteristics::GetTopSpeed(PlaneName::Boeing777), 1);
}

TEST_F(FlightController, ACrashIntoABuildingOverTheDestinationsFieldIsACrashAtTheDestination)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    Fly(1);
    PlaneEngine* engine = level->GetPlaneEngine();
    ASSERT_EQ(engine->GetAirport(), "London"); // parked on London's apron
    Object* hangar = world->CreateObject("Hangar");
    auto* wall = hangar->AddComponent<BoxCollider>();
    Collision hit;
    hit.collider = wall;
    hit.gameObject = hangar;
    // Bound for another airport, the same crash is on the way.
    for (const auto& [destination, expected] : {std::pair{"London", LoadGameOptions::CrashedOnDestination},
                                                std::pair{"Paris", LoadGameOptions::CrashedAnywhere}}) {
        status->Checkpoint().selectMissionAirport = "Berlin";
        status->SaveMission(true, destination, 10000, 343, 0, 0);
        status->currentLoadingOption = LoadGameOptions::Default;
        engine->OnCollisionEnter(hit);
        EXPECT_EQ(status->currentLoadingOption, expected) << destination;
        level->levelFail = false;
    }
}

TEST_F(FlightController, TheBuildingsLightUpAtNightAndTheirMaterialsAreWrittenOnlyAtTheSwitch)
{
    ASSERT_TRUE(StartAt(AirportsEnum::London));
    auto windows = AirportLook::Windows();
    for (auto [hour, emission, glow] : {std::tuple{12.0f, 0.0f, 0.0f},
                                        {20.5f, 1.0f, 0.1f},
                                        {6.9f, 1.0f, 0.1f},
                                        {7.0f, 0.0f, 0.0f},
                                        {20.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(hour);
        level->SetBuildingsLights(hour);
        for (auto& m : AirportLook::NightMaterials()) {
            EXPECT_FLOAT_EQ(m->GetFloat("_Emission"), emission);
            EXPECT_FLOAT_EQ(m->GetFloat("_MKGlowTexStrength"), glow);
        }
    }
    level->SetBuildingsLights(23);
    windows->SetFloat("_Emission", 0.5f);
    level->SetBuildingsLights(23.5f);
    EXPECT_FLOAT_EQ(windows->GetFloat("_Emission"), 0.5f) << "the night goes on: nothing is written";
}

TEST_F(FlightController, TheGraphicsQualityGivesTheGroundItsLook)
{
    for (auto [quality, shader] : {std::pair{QualityLevel::Low, TerrainLook::LowShaderName},
                                   {QualityLevel::Medium, "Vantor/Terrain"},
                                   {QualityLevel::Low, TerrainLook::LowShaderName},
                                   {QualityLevel::High, "Vantor/Terrain"}}) {
        SCOPED_TRACE(ToString(quality));
        NewWorld();
        gm->Settings()->SetQualityLevel(quality);
        ASSERT_TRUE(StartAt(AirportsEnum::London));
        int chunks = 0, plain = 0;
        for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>())
            if (r->material() == TerrainLook::GroundMaterial().get()) {
                ++chunks;
                plain += r->material()->shader()->name() == TerrainLook::LowShaderName;
            }
        ASSERT_GT(chunks, 0) << "the terrain draws with the ground in use";
        EXPECT_EQ(TerrainLook::GroundMaterial()->shader()->name(), shader);
        EXPECT_EQ(plain, quality == QualityLevel::Low ? chunks : 0);
        EXPECT_EQ(TerrainLook::GroundMaterial()->mainTexture() != nullptr, quality != QualityLevel::Low)
            << "only the detailed ground reads textures";
    }
}

} // namespace
} // namespace vt::test
