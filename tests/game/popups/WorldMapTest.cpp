/*
 * Checks the world map popup in its two roles: choosing a home airport for a new career, and
 * showing airports, route and aircraft in flight. The loading option, and in flight also the
 * mission, route and aircraft position, must be in place before the popup opens. Route splitting,
 * zoom and scroll limits are first checked as plain arithmetic and then on a live popup. Start
 * events are looked up in the analytics client, which the tests share and the fixture resets.
 */
#include "MissionFixture.h"
#include "game/popups/MapPopup.h"
#include "game/world/MapGrid.h"
#include "online/AnalyticsClient.h"

using namespace vt;

namespace {

struct WorldMap : test::MissionFixture {
    void SetUp() override
    {
        MissionFixture::SetUp();
        // An empty scene is enough: the tests only ask whether the flight was loaded, by its scene
        // name.
        world.RegisterScene("Game", [](World&) {});
        // The client outlives a test, so a start event left waiting by an earlier one would
        // satisfy Sent.
        online::AnalyticsClient::Instance().Reset();
    }
    // Matches the whole text, and only among events still waiting to be delivered.
    bool Sent(const std::string& event)
    {
        for (auto& e : online::AnalyticsClient::Instance().Pending())
            if (e.text == event)
                return true;
        return false;
    }
    /// The airports that have a label on the map.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> out;
        for (auto* tag : world.FindObjectsOfType<AirportNameTag>())
            out.push_back(tag->object().name());
        return out;
    }
    std::vector<MapRouteLine*> Lines()
    {
        std::vector<MapRouteLine*> out;
        for (auto* l : world.FindObjectsOfType<MapRouteLine>())
            out.push_back(l);
        return out;
    }
};

TEST_F(WorldMap, TheTitlesCareerButtonWithoutASavePicksAHomeAirportAndLoadsTheFlight)
{
    LoadTitle();
    ASSERT_FALSE(status->HasSave());
    ASSERT_TRUE(Press("CareerButton"));
    auto* map = Open<MapPopup>("MapPopup");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->NewCareer());
    EXPECT_FALSE(map->closeButton->activeSelf());
    EXPECT_EQ(map->selectStartAirportText->text(), "SELECT YOUR HOME AIRPORT");
    EXPECT_EQ(map->playText->text(), "PLAY");
    std::vector<std::string> labels = Labels();
    EXPECT_EQ(labels.size(), 17u);
    for (const std::string& name : labels) {
        EXPECT_TRUE(MapPopup::IsHomeAirport(name)) << name;
        // The label's object is the button too, which is why an airport can be pressed by its name
        // below.
        EXPECT_NE(world.Find(name)->GetComponent<MyButton>(), nullptr) << name;
    }
    EXPECT_EQ(world.Find("Vienna"), nullptr) << "only home airports in a new career";
    EXPECT_EQ(world.Find("SanFrancisco")->GetComponent<AirportNameTag>()->nameTag->text(), "SAN FRANCISCO");

    UserInputManager::TriggerBackButtonPressedEvent();
    Run(1);
    EXPECT_NE(Open<MapPopup>("MapPopup"), nullptr) << "the back key cannot skip the choice";

    ASSERT_TRUE(Press("London"));
    Run(2);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(status->GetCurrentAirport(), "London");
    EXPECT_EQ(status->defaultAirport, AirportsEnum::London);
    EXPECT_TRUE(Sent("StartAirport:London"));
}

TEST_F(WorldMap, PlayWithoutAnAirportStartsAtSanFrancisco)
{
    status->currentLoadingOption = LoadGameOptions::NewGame;
    // Rome is set first, so that SanFrancisco at the end must come from the Play button and not
    // from the airport already held.
    status->SetCurrentAirport(AirportsEnum::Rome);
    ASSERT_NE(OpenPopup<MapPopup>(PopupNames::MapPopup), nullptr);
    ASSERT_TRUE(Press("PlayButton"));
    Run(2);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(status->GetCurrentAirport(), "SanFrancisco");
    EXPECT_TRUE(Sent("StartAirport:SanFrancisco"));
}

TEST_F(WorldMap, LabelsStandOnTheirSide)
{
    struct Case {
        const char* airport;
        Position side;
    };
    for (Case c : {Case{"Dallas", Position::UpLeft}, Case{"Madrid", Position::DownLeft},
                   Case{"Athens", Position::DownRight}, Case{"Tokyo", Position::UpRight},
                   Case{"NewDelhi", Position::UpLeft}})
        EXPECT_EQ(MapPopup::GetCorrectAlignament(c.airport), c.side) << c.airport;
}

TEST_F(WorldMap, ARouteAcrossTheEdgeShowsTwoLinesAndOneNearItShowsOne)
{
    // The map picture is 3072 units wide and shows the world's full width, so scale turns world
    // distances into picture distances.
    const float scale = 3072.f / float(MapGrid::iMapStep * MapGrid::iMapLength);
    const float east = float(MapGrid::iMapStep * MapGrid::iMapLength);
    std::vector<Vec3> first, second;
    // The middle point lies exactly on the west edge and the next one 2000 short of the east edge,
    // so the route leaves on one side and returns on the other. The first line keeps two points
    // and ends at x = 0; the second begins with an added point at x = 3072 at the same height,
    // followed by the last route point.
    std::vector<Vector3> wrapped = {{1000, 0, 500000}, {0, 0, 510000}, {east - 2000, 0, 520000}};
    EXPECT_TRUE(MapPopup::SplitRoute(wrapped, scale, 3072, first, second));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first.back().x, 0);
    EXPECT_EQ(second.front().x, 3072);
    EXPECT_EQ(second.front().y, first.back().y);
    first.clear();
    second.clear();
    // The second leg spans nearly the whole map here too, but the middle point is at 1 and not on
    // the edge, so the route stays one line of three points.
    std::vector<Vector3> near = {{1000, 0, 500000}, {1, 0, 510000}, {east - 1, 0, 520000}};
    EXPECT_FALSE(MapPopup::SplitRoute(near, scale, 3072, first, second));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(second.empty());

    // The same in flight, from the aircraft's marker.
    status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
    status->SaveMission(true, "Tokyo", 1000, 5000, 10, 10);
    level->airportProperties = AirportList::Get();
    status->Checkpoint().selectMissionAirport = "London";
    level->UpdateTowerRoute(wrapped); // a saved route is kept as it stands
    level->startTileI = 7;            // the middle of the map, where the window can centre it
    level->startTileJ = 8;
    level->planeLocalPosition = {5, 0, 5};
    level->planeRotationY = 90;
    auto* map = OpenPopup<MapPopup>(PopupNames::MapPopup);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->NewCareer());
    std::vector<MapRouteLine*> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The first part of the split route had two points; the aircraft's marker in front makes
    // three.
    EXPECT_EQ(lines[0]->Positions().size(), 3u) << "the marker, then the route up to the edge";
    EXPECT_EQ(lines[1]->Positions().front().x, 3072);
    EXPECT_NE(world.Find("Tokyo"), nullptr);
    // In flight the whole airport list is labelled, not just the home airports.
    EXPECT_EQ(Labels().size(), AirportList::Get().airportList.size());
    EXPECT_TRUE(map->closeButton->activeSelf());
    EXPECT_FALSE(map->playButton->activeSelf());
    // The aircraft is in the middle of the window.
    Vec3 plane = map->playerPlane->transform().localPosition();
    Vec2f content = map->scrollRectMap->anchoredPosition();
    // The content moves opposite to the marker: a marker at x = 300 is centred by moving the
    // content to -300.
    EXPECT_NEAR(content.x, -plane.x, 1);
    EXPECT_NEAR(content.y, -plane.y, 1);
    UserInputManager::TriggerBackButtonPressedEvent();
    Run(1);
    EXPECT_EQ(world.Find("MapPopup"), nullptr) << "in flight the back key closes the map";
}

TEST_F(WorldMap, ZoomStaysWithinOneAndTwoAndTheMapFillsTheWindow)
{
    EXPECT_EQ(MapPopup::Zoom(1, 1), 1);     // a wide pinch together
    EXPECT_EQ(MapPopup::Zoom(1.5f, -1), 2); // a wide pinch apart
    // A positive pinch value zooms out, and 0.01 takes off 0.1. The two pinches of size 1 above
    // run far past the range and stop at its ends.
    EXPECT_FLOAT_EQ(MapPopup::Zoom(1.5f, 0.01f), 1.4f);
    const Vec2f window{1280, 720};
    const float maxW = 3072 - 1280, maxH = 3072 - 720;
    // The scroll position is the window's centre on the map, so it keeps half a window from each
    // edge: 1280 / 2 = 640 and 720 / 2 = 360. At zoom 2 the window covers half as much of the map,
    // which halves the margins to 320 and 180.
    EXPECT_EQ(MapPopup::ClampScroll({0, 0}, window, 1, maxW, maxH), Vec2f(-640, -360));
    EXPECT_EQ(MapPopup::ClampScroll({-5000, -5000}, window, 1, maxW, maxH), Vec2f(-3072 + 640, -3072 + 360));
    EXPECT_EQ(MapPopup::ClampScroll({0, 0}, window, 2, maxW, maxH), Vec2f(-320, -180));

    status->currentLoadingOption = LoadGameOptions::NewGame;
    auto* map = OpenPopup<MapPopup>(PopupNames::MapPopup);
    ASSERT_NE(map, nullptr);
    // Far more scrolling than the range needs, so the exact 2 below shows the limit holding.
    for (int i = 0; i < 50; ++i) {
        ui::PointerEventData e;
        e.scrollDelta = {0, 3};
        map->cameraInput->OnScroll(e);
        Run(0.05);
    }
    EXPECT_EQ(map->zoomValue, 2);
    EXPECT_EQ(map->zoomMap->transform().localScale().x, 2);
    // Each pass is a complete gesture of 1000 units to the right, repeated until the edge must
    // have been reached.
    for (int i = 0; i < 50; ++i) {
        ui::PointerEventData e;
        e.pointerId = 0;
        e.position = {100, 100};
        map->cameraInput->OnBeginDrag(e);
        e.position = {1100, 100};
        map->cameraInput->OnDrag(e);
        map->cameraInput->OnEndDrag(e);
        Run(0.05);
    }
    // Dragged far to the right: the map's west edge stops at the window's.
    EXPECT_FLOAT_EQ(map->scrollRectMap->anchoredPosition().x, -map->scrollRect->rect().width * 0.5f / 2);
}

} // namespace
