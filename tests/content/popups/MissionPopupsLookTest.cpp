// The mission popups as a player sees them: every label fits its place in every language at the
// narrowest and widest screen shapes, and each popup is drawn to a picture (to VANTOR_TEST_OUTPUT
// when set, else the test's folder) with its parts where a thumb finds them.
#include <cstdlib>
#include <filesystem>

#include "engine/host/Screen.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"
#include "game/core/GenericPopup.h"
#include "game/missions/EarthDistance.h"
#include "game/popups/MissionFixture.h"
#include "game/popups/SelectMissionPopup.h"

using namespace vt;

namespace {

struct Shape {
    int width, height;
};
// Width over height runs from 1.33 (1024x768) through 1.78 to 2.33 (1680x720), so both a squarish
// and a long screen squeeze the layout.
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {1680, 720}};

// The host and the interface keep separate screen sizes. They change together here, or the popups
// would be laid out for one shape while the host reports another.
void SetScreen(int w, int h)
{
    vt::Screen::SetSize(w, h);
    ui::Screen::SetSize(w, h);
}

struct MissionPopupsLook : test::MissionFixture {
    /// Puts the career where every popup has something to show.
    void Stage(LoadGameOptions option)
    {
        status->MarkAsSeen(ShowOneTime::CloseButtonSelectmission);
        status->MarkAsSeen(ShowOneTime::TutorialGotoTakeOff);
        status->SetCurrentAirport(AirportsEnum::Paris);
        status->SaveMission(true, "Tokyo", 432000, 12345, 64, -35);
        status->currentLoadingOption = option;
        level->airportProperties = AirportList::Get();
        const AirportSettings& paris = Airport(AirportsEnum::Paris);
        level->startTileI = paris.tileIIndex;
        level->startTileJ = paris.tileJIndex;
        level->planeLocalPosition = {paris.airportLocalPosition.x + 20000, 0,
                                     paris.airportLocalPosition.z + 9000};
        level->planeRotationY = 60;
        const AirportSettings& tokyo = Airport(AirportsEnum::Tokyo);
        Vec3 a = MapDistance::AirportMapPosition(paris), b = MapDistance::AirportMapPosition(tokyo);
        status->Checkpoint().selectMissionAirport = "Paris";
        std::vector<Vector3> route;
        // Five points at 1/5 to 5/5 of the straight line, so the route leaves Paris out and ends
        // on Tokyo. The cast matters: i / 5 in integers would be 0 up to the last point.
        for (int i = 1; i <= 5; ++i) {
            Vec3 p = a + (b - a) * (double(i) / 5);
            route.push_back(Vector3(p));
        }
        level->UpdateTowerRoute(route);
        experience->SetMissionXP(1234);
        experience->SetBonusXP(300);
        level->SetLandingTypeProperty(LandingType::Guided);
    }
    void StageOffers()
    {
        std::vector<MissionInfo> offers;
        for (auto [airport, km] :
             {std::pair{AirportsEnum::CiudadDeMexico, 9213.f}, std::pair{AirportsEnum::StPetersburg, 2178.f},
              std::pair{AirportsEnum::London, 343.f}, std::pair{AirportsEnum::Kinshasa, 6019.f}}) {
            MissionInfo m;
            m.airportName = airport;
            m.distance = km;
            m.prize = PrizeManager::GetPrize(km, PlaneName::Ev55);
            offers.push_back(m);
        }
        status->missionInfo = offers;
    }
    /// The labels that do not fit, as lines naming them.
    std::vector<std::string> Misfits(const std::string& where)
    {
        std::vector<std::string> out;
        for (const Shape& s : kShapes) {
            SetScreen(s.width, s.height);
            // A frame and a layout pass come after the resize and before any label is measured;
            // otherwise the results could still belong to the previous shape.
            world.Frame(1.0 / 60);
            ui::EventSystem::Of(world).UpdateLayout();
            for (ui::Text* t : world.FindObjectsOfType<ui::Text>()) {
                if (t->text().empty() || t->settings.style == ui::FontStyle::Icons)
                    continue;
                const ui::TextLayoutResult& l = t->Layout();
                // A label fails if its text does not fit, or if it fits only by shrinking too far.
                // The 0.01 absorbs rounding: with a minimum of 20, a size of 19.995 passes and
                // 19.9 is reported.
                if (!l.fits || l.fontSize < t->settings.minSize - 0.01f)
                    out.push_back(where + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                  " " + t->object().name() + " under " +
                                  t->transform().parent()->object().name() + ": \"" + t->text() + "\" at " +
                                  std::to_string(l.fontSize));
            }
        }
        // The loop ends on 1680x720; going back lets the next popup open at the usual shape.
        SetScreen(1280, 720);
        return out;
    }
    // The picture name identifies the sight in failure messages and in the file it is drawn to, so
    // it must be unique.
    struct Sight {
        PopupNames popup;
        LoadGameOptions option;
        const char* picture;
    };
    // MapPopup comes twice, once for each loading option; with the same picture name the second
    // would overwrite the first.
    static constexpr Sight kSights[] = {
        {PopupNames::SelectMissionPopup, LoadGameOptions::LoadFromCheckpoint, "mission-list"},
        {PopupNames::MapPopup, LoadGameOptions::NewGame, "map-new-career"},
        {PopupNames::MapPopup, LoadGameOptions::LoadFromCheckpoint, "map-flight"},
        {PopupNames::LandingOptionsPopup, LoadGameOptions::LoadFromCheckpoint, "landing-options"},
        {PopupNames::LevelCompletePopup, LoadGameOptions::LoadFromCheckpoint, "mission-complete"},
        {PopupNames::LevelFailPopup, LoadGameOptions::CrashedOnDestination, "mission-failed"},
        {PopupNames::SOSPopup, LoadGameOptions::LoadFromCheckpoint, "sos"},
    };
    // The career and the offers are set before the popup is loaded, so it can fill itself from
    // them; the run then gives it time to open.
    void OpenSight(const Sight& s)
    {
        Stage(s.option);
        StageOffers();
        gm->AssetsLoader()->Load(s.popup, nullptr);
        Run(1.5);
    }
    // A popup left behind would be measured again along with the next one, and would satisfy the
    // search by name when the same popup follows, as MapPopup does.
    void CloseAll()
    {
        for (auto* p : world.FindObjectsOfType<GenericPopup>())
            world.DestroyImmediate(&p->object());
        Run(0.2);
    }
};

TEST_F(MissionPopupsLook, EveryLabelFitsInEveryLanguage)
{
    std::vector<std::string> misfits;
    for (int language = 0; language < EnumCount<SuportedLanguages>(); ++language) {
        gm->Settings()->SetLanguage(SuportedLanguages(language));
        std::string code = ToString(SuportedLanguages(language));
        for (const Sight& s : kSights) {
            OpenSight(s);
            // A popup that failed to open would add no misfits of its own and so pass unnoticed.
            ASSERT_NE(world.Find(ToString(s.popup)), nullptr) << s.picture;
            for (auto& m : Misfits(code + " " + s.picture))
                misfits.push_back(m);
            CloseAll();
        }
    }
    for (auto& m : misfits)
        ADD_FAILURE() << m;
}

TEST_F(MissionPopupsLook, EachPopupIsDrawn)
{
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    o.vsync = false;
    std::string error;
    auto window = Window::Open(o, error);
    if (!window)
        GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.WarmUp(&error)) << error;
    ui::UiOverlay overlay(world);
    renderer.AddOverlay(&overlay);
    // Same size as the window, so that the layout matches the picture's pixels.
    SetScreen(1280, 720);
    const char* dir = std::getenv("VANTOR_TEST_OUTPUT");
    std::filesystem::path out = dir ? dir : ::testing::TempDir();
    for (const Sight& s : kSights) {
        OpenSight(s);
        ASSERT_NE(world.Find(ToString(s.popup)), nullptr) << s.picture;
        renderer.Render(world);
        std::string path = (out / (std::string("popup-") + s.picture + ".png")).string();
        ASSERT_TRUE(renderer.CaptureToFile(path));
        Image picture = Image::Load(path);
        ASSERT_EQ(picture.width, 1280);
        // Something is drawn in the middle of the screen: not the black of an empty frame.
        uint8_t p[4];
        picture.GetPixel(640, 360, p);
        // Red, green and blue are summed and alpha is left out: (10, 10, 10) gives 30 and fails,
        // (11, 10, 10) passes.
        EXPECT_GT(int(p[0]) + p[1] + p[2], 30) << s.picture;
        CloseAll();
    }
    // The overlay is declared after the renderer and so is destroyed first; it is taken off the
    // renderer while both exist.
    renderer.RemoveOverlay(&overlay);
}

} // namespace
