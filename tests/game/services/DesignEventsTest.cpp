// Every design event of the game, sent from where the game sends it and stored by the real
// services: the settings of a first run, the title's buttons and popups, the race's lobby, waiting
// room and result, the world map's career start, the flight's events, the garage and the reward
// popups. The table is played in order on one run of the game, and the server must hold exactly
// its events, once each, in that order.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "SanitizedBuild.h"
#include "TestGame.h"
#include "content/SoundTable.h"
#include "content/aircraft/AircraftGraphics.h"
#include "content/aircraft/CameraRigs.h"
#include "content/aircraft/PlaneEngines.h"
#include "content/flight/GameScene.h"
#include "content/garage/GarageParts.h"
#include "content/hud/HudContent.h"
#include "content/kit/Transitions.h"
#include "content/missions/AidsContent.h"
#include "content/missions/MissionContent.h"
#include "content/popups/MissionPopups.h"
#include "content/popups/PopupContent.h"
#include "content/race/RaceContent.h"
#include "content/screens/ScreenContent.h"
#include "content/services/ServiceScreens.h"
#include "content/weather/WeatherContent.h"
#include "content/world/WorldContent.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/multiplayer/MultiplayerInterface.h"
#include "game/multiplayer/NetworkView.h"
#include "game/services/ServicesFixture.h"
#include "online/AnalyticsClient.h"
#include "online/LocalServer.h"
#include "online/MultiplayerClient.h"
#include "online/ServiceClients.h"
#include "online/ServicesHost.h"
#include "server/Server.h"
#include "server/http/HttpService.h"
#include "server/http/ServiceStore.h"

using namespace vt;
using namespace vt::testing;

namespace {

// Runs the game against real services inside the test process: an HTTP service with its own data
// file for the events, and a race server that is started on demand. The helpers drive the game as
// a player would, by button name, and step its frames by hand. SetUp changes several process-wide
// objects, such as the data folder, the game configuration and the online clients, so whatever is
// added there needs its counterpart in TearDown.
class DesignEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs that go on at the same time out of each other's folder;
        // whatever an earlier process with the same id left is removed first.
        dir = fs::temp_directory_path() / ("vantor-design-events-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Files::SetDataDir(dir.string());
        online::ServicesHost::Instance().Reset();
        online::AnalyticsClient::Instance().Reset();
        // Answers each rewarded video as watched, so the video rows get their result without a
        // clip having to play.
        online::AdvertsClient::Instance().SetRewardedVideoSource([] { return true; });

        server::HttpServiceOptions options;
        options.bindAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port; the real number is known only after Start and
        // is read below for the client's address.
        options.port = 0;
        options.dataFile = (dir / "services.db").string();
        service = std::make_unique<server::HttpService>(options);
        std::string error;
        ASSERT_TRUE(service->Start(&error)) << error;
        online::ServicesAddress a;
        a.port = service->port();
        a.configured = true;
        online::ServicesHost::Instance().SetAddress(a);

        // Races are served on a thread when nothing answers, as in the game; links that would
        // open a browser are refused instead.
        GameConfig::Current().serverPort = test::FreeTcpPort();
        GameConfig::Current().developerStorePage = "none:developer";
        GameConfig::Current().ratePage = "none:rate";
        // The starter holds this fixture's pointer, so TearDown has to take it back before the
        // fixture is gone.
        online::LocalServer::SetStarter([this](int port, std::string* why) {
            server::ServerOptions o;
            o.port = port;
            o.useSpdlog = false;
            return raceServer.Start(o, why);
        });

        // The templates and popups are registered before the world loads its first scene, so that
        // they can be found whenever a screen asks for them.
        test::RegisterFlightContent();
        content::RegisterTitleScreen();
        content::RegisterSettingsPopup();
        content::RegisterControlPopups();
        content::RegisterMenuPopups();
        content::RegisterInformationPopups();
        content::RegisterServiceScreens();
        content::RegisterInGameInterface();
        content::RegisterMissionPopups();
        content::RegisterGarageSet();
        content::RegisterGarageScreens();
        content::RegisterRewardPopups();
        content::RegisterAdverts();

        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<HttpSystem>());
        PhysicsWorld::Of(*world);
        content::RegisterTitleScene(*world);
        content::RegisterGameScene(*world);
        content::RegisterRaceContent(*world);
        content::RegisterARScene(*world);
        // An empty scene to begin in, so that no game screen is up and sending events before the
        // first row is played.
        world->RegisterScene("Start", [](World&) {});
        world->LoadSceneNow("Start");
        gm = test::AddGameManager(*world); // the start-up below, step by step
        status = gm->GameStatus();
        // Only the status is loaded here. The settings' Init is left to the first row of the
        // table, because it sends the first two events.
        status->LoadGameStatus();
        gm->SoundLoader()->InitializeSoundManager(0);
    }
    void TearDown() override
    {
        // Taken down from the game outwards: the connection and the world go first, while the
        // services they use still exist, then the race server and the HTTP service. The folder
        // goes last, once the service has let go of its data file.
        RaceNetwork::Client().Disconnect();
        world.reset();
        online::LocalServer::SetStarter(nullptr);
        raceServer.Stop();
        online::ServicesHost::Instance().Reset();
        online::AnalyticsClient::Instance().Reset();
        online::AdvertsClient::Instance().SetRewardedVideoSource(nullptr);
        service.reset();
        Resources::Clear();
        // A default configuration undoes the port and the store pages set above for the tests that
        // follow.
        GameConfig::Current() = GameConfig();
        fs::remove_all(dir);
    }

    // Steps game time at 50 frames a second without waiting for the clock. The small tolerance
    // keeps rounding in the summed steps from adding a frame: Run(1) gives 50 frames and Run(0.2)
    // gives 10.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 50) {
            Input::BeginFrame(1.0 / 50);
            world->Frame(1.0 / 50);
        }
    }
    /// Runs frames in real time (the race is paced by its server) until the condition holds.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20)
    {
        // The limit is in real seconds, not game time. The condition is tested before the first
        // frame, so one that already holds returns at once.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Input::BeginFrame(1.0 / 50);
            world->Frame(1.0 / 50);
            // A short pause leaves the server threads time to answer. Each pass still advances the
            // game by 20 ms, so game time can run well ahead of the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Shown(const std::string& name) { return world->Find(name) != nullptr; }
    /// A tap on a button by name, through the button hub.
    void Press(const std::string& name)
    {
        Object* button = world->Find(name);
        // A fatal assertion only leaves this helper, not the test that called it; the loop over
        // the rows asks for fatal failures after each one.
        ASSERT_NE(button, nullptr) << "no button " << name;
        UserInputManager::TriggerButtonClickEvent(button, -1, 1);
        // A second of frames lets the popup or transition that the tap started come to its end
        // before the next step looks for a button.
        Run(1);
    }
    void Back()
    {
        UserInputManager::TriggerBackButtonPressedEvent();
        Run(1);
    }
    void OpenPopup(PopupNames name)
    {
        // Goes through the game's own loader, so a popup can be shown without playing up to the
        // moment that normally opens it.
        gm->AssetsLoader()->Load(name, nullptr);
        Run(1);
        ASSERT_TRUE(Shown(ToString(name))) << ToString(name) << " did not open";
    }
    void LoadTitle()
    {
        gm->AssetsLoader()->Load(ToString(SceneNames::TitleScreen),
                                 ToString(GUIInterfaceNames::TitleScreenInterface));
        Run(2);
        ASSERT_TRUE(Shown("CareerButton"));
    }
    // Null while no flight is loaded, so the rows use it only once the career has started.
    LevelManager* Level() { return LevelManager::InstanceOrNull(); }
    // Moves the body along with the transform, so the physics does not go on from the old place,
    // and stops it so that no earlier speed carries the aircraft away.
    void Teleport(const Vec3& position)
    {
        PlaneEngine* engine = Level()->GetPlaneEngine();
        engine->transform().SetPosition(position);
        if (auto* body = engine->object().GetComponent<Rigidbody>()) {
            body->SetPosition(position);
            body->SetVelocity(V3::Zero);
        }
    }
    /// Events the game has sent so far, delivered or waiting.
    size_t Sent()
    {
        auto& a = online::AnalyticsClient::Instance();
        // An event that goes from waiting to delivered leaves the sum as it is, so background
        // sending does not disturb a row's count.
        return a.delivered() + a.Pending().size();
    }

    fs::path dir;
    std::unique_ptr<server::HttpService> service;
    server::ServerThread raceServer;
    std::unique_ptr<World> world;
    // Both point into the world and are dead once TearDown has reset it.
    GameManager* gm = nullptr;
    GameStatusTracker* status = nullptr;
};

// Plays the rows in order on one world. Each row acts, lets the game settle and returns the events
// it should have caused; the loop checks their number at once, and the end compares the full list
// with the server's. The rows lean on each other: the shop's videos need the shop left open by the
// row before, and the flight rows need the career started at London. A new row must leave the game
// as the next one expects it.
TEST_F(DesignEvents, EveryEventIsSentByItsSenderOnceAndReachesTheServer)
{
    SKIP_WHEN_SANITIZED();
    using Texts = std::vector<std::string>;
    struct Row {
        const char* what;
        std::function<Texts()> act; // does it, and says which events it sends
    };
    auto& race = RaceNetwork::Client();
    const std::vector<Row> rows{
        {"the first run's settings",
         [&] {
             gm->Settings()->Init();
             // The expected texts are built from the levels Init has just chosen, since these may
             // differ from one machine to another.
             const auto& q = status->Settings().value().quality;
             return Texts{"DefaultQualityLevel:" + ToString(q.qualityLevel),
                          "DefaultResolutionLevel:" + ToString(q.resolutionLevel)};
         }},
        {"the title",
         [&] {
             LoadTitle();
             // An empty list is a check too: loading the title must not send anything.
             return Texts{};
         }},
        {"about",
         [&] {
             Press("AboutButton");
             Press("CloseButton");
             return Texts{"TitleScreen:AboutButton"};
         }},
        {"exit",
         [&] {
             Press("ExitButton");
             // Answering no keeps the game running; only the tap on Exit counts as an event, not
             // the answer.
             Press("NoButton");
             return Texts{"TitleScreen:ExitButton"};
         }},
        {"more games",
         [&] {
             Press("MoreGamesButton");
             return Texts{"TitleScreen:MoreGamesButton"};
         }},
        {"cloud",
         [&] {
             Press("CloudSaveButton");
             Press("CloseButton");
             return Texts{"TitleScreen:CloudSaveButton"};
         }},
        {"rate: so and so",
         [&] {
             // Opened directly, so the row does not depend on the launch count that normally
             // brings the prompt.
             OpenPopup(PopupNames::RatePopup);
             Press("SoAndSo");
             return Texts{"Rate:NeedsWork"};
         }},
        {"rate: great",
         [&] {
             OpenPopup(PopupNames::RatePopup);
             Press("Great");
             return Texts{"Rate:Great"};
         }},
        {"normal mode",
         [&] {
             OpenPopup(PopupNames::TutorialSimulation);
             Press("NormalMode");
             return Texts{"Mode:Normal"};
         }},
        {"simulation mode",
         [&] {
             OpenPopup(PopupNames::TutorialSimulation);
             Press("SimulationMode");
             return Texts{"Mode:Simulation"};
         }},
        {"controls chosen",
         [&] {
             OpenPopup(PopupNames::TutorialControlSelect);
             Press("JoystickButton");
             return Texts{"Controls:Joystick"};
         }},
        {"controls closed by the back key",
         [&] {
             OpenPopup(PopupNames::TutorialControlSelect);
             // Leaving with the back key also reports the controls, and they are still the
             // joystick chosen in the row before.
             Back();
             return Texts{"Controls:Joystick"};
         }},

        {"the lobby connects",
         [&] {
             Press("MultiplayerButton");
             // Waits for the connection and for the lobby's button, because the connection can be
             // ready before the screen is.
             EXPECT_TRUE(RunUntil([&] { return race.InLobby() && Shown("CreatePrivate"); }));
             Run(1);
             return Texts{"Multiplayer:NotPlaying"};
         }},
        {"a private room's master plays",
         [&] {
             Press("CreatePrivate");
             // The play button belongs to the room's master, so both the role and the button must
             // have arrived before it is pressed.
             EXPECT_TRUE(RunUntil([&] { return race.IsMasterClient() && Shown("PlayButton"); }));
             Run(1);
             Press("PlayButton");
             // The menu button is part of the flight's interface, so its appearance means the race
             // has been entered.
             EXPECT_TRUE(RunUntil([&] { return Shown("MenuButton"); }));
             return Texts{"Multiplayer:Private"};
         }},
        {"the race result's video",
         [&] {
             // The result is opened by hand in the running race, which saves flying it to the end.
             OpenPopup(PopupNames::MultiplayerLevelCompletePopup);
             Press("RewardVideoButton");
             return Texts{"VideoWatched:LevelComplete"};
         }},
        {"on from the result to the lobby",
         [&] {
             Press("ContinueButton");
             EXPECT_TRUE(RunUntil([&] { return race.InLobby() && Shown("CreateRoom"); }, 30));
             Run(1); // the lobby's buttons take taps once its transition ends
             return Texts{};
         }},
        {"the lobby connects again, in the same visit",
         [&] {
             race.Disconnect();
             // Reconnects from inside the lobby screen. The empty list below fixes the rule that
             // the NotPlaying event belongs to a visit and not to each connection.
             world->Find("MultiplayerInterface")->GetComponent<MultiplayerInterface>()->ConnectToService();
             EXPECT_TRUE(RunUntil([&] { return race.InLobby() && Shown("CreateRoom"); }, 30));
             Run(1);
             return Texts{};
         }},
        {"a public room's master plays",
         [&] {
             Press("CreateRoom");
             EXPECT_TRUE(RunUntil([&] { return race.IsMasterClient() && Shown("PlayButton"); }));
             Run(1);
             Press("PlayButton");
             EXPECT_TRUE(RunUntil([&] { return Shown("MenuButton"); }));
             // The race is left before the title loads, so that the rows after this one are played
             // offline.
             race.Disconnect();
             LoadTitle();
             return Texts{"Multiplayer:Public"};
         }},

        {"augmented reality from the title",
         [&] {
             Press("ARButton");
             Run(2);
             LoadTitle();
             return Texts{"AugmentedReality:TitleScreen"};
         }},
        {"a career starts at London",
         [&] {
             // The loading option decides what the map is for: as a new game it asks for the home
             // airport, and pressing one starts the flight.
             status->currentLoadingOption = LoadGameOptions::NewGame;
             status->skipTutorial = true; // the menu button then opens the garage
             OpenPopup(PopupNames::MapPopup);
             Press("London");
             Run(3);
             EXPECT_NE(Level(), nullptr);
             return Texts{"StartAirport:London"};
         }},
        {"the parked aircraft comes back to its airport",
         [&] {
             Run(2);
             // The checkpoint is written while the aircraft stands at London, so loading it must
             // put the aircraft back on that airport and not in the air.
             Level()->SaveCheckpoint();
             status->currentLoadingOption = LoadGameOptions::LoadFromCheckpoint;
             gm->AssetsLoader()->Load(ToString(SceneNames::Game),
                                      ToString(GUIInterfaceNames::InGameInterface));
             Run(3);
             return Texts{"LoadPlayerOnAirport:London"};
         }},
        {"the flight resumes from the garage in another aircraft",
         [&] {
             Press("MenuButton");
             EXPECT_TRUE(RunUntil([&] { return Shown("FlyButton"); }));
             // Set by hand once the garage is open, in place of choosing another aircraft there;
             // the fly button then resumes the flight as if one had been picked.
             status->currentLoadingOption = LoadGameOptions::PlaneChanged;
             Press("FlyButton");
             Run(3);
             // The new aircraft is built from the parked checkpoint, so it is placed at its
             // airport once more.
             return Texts{"PlaneChanged:Ground", "LoadPlayerOnAirport:London"};
         }},
        {"an engine fails on the way",
         [&] {
             status->SaveMission(true, "Paris", 12000, 340, 34, 1034);
             // The failure is armed directly, with a mission under way and a landing distance
             // given, so it comes within the 0.2 seconds below instead of somewhere along a real
             // flight.
             Level()->possibleDamage = true;
             Level()->towerLandingDistance = 300;
             Run(0.2);
             return Texts{"EngineDamage:0"};
         }},
        {"the UFO shows up",
         [&] {
             status->SetJobsDone(5);
             Teleport(Level()->GetPlaneWorldPosition() + Vec3(0, 2000, 0));
             // A source whose first draw is the UFO's number.
             uint64_t seed = 0;
             // Tries seeds 0, 1, 2 and so on until the first draw from 0 to 10 gives 3. The
             // world's own source is put back before the loop can end, because the probe exists
             // only inside it and Random would be left pointing at a dead object.
             for (RandomSource probe(seed);; probe.Seed(++seed)) {
                 Random::SetSource(&probe);
                 bool hit = Random::Range(0, 10) == 3;
                 Random::SetSource(&world->random());
                 if (hit)
                     break;
             }
             // A fresh source with the seed that was found: the probe has already used up its
             // first draw, while this one still has it to give to GiveUFOItsChance.
             RandomSource chance(seed);
             Random::SetSource(&chance);
             Level()->GiveUFOItsChance();
             // Put back before the local source goes out of scope and before the next frames draw
             // numbers.
             Random::SetSource(&world->random());
             Run(0.2);
             return Texts{"UFO:Appear"};
         }},
        {"autoland by video",
         [&] {
             OpenPopup(PopupNames::LandingOptionsPopup);
             Press("AutopilotButtonVideo");
             return Texts{"VideoWatched:Autoland"};
         }},
        {"the mission's reward video",
         [&] {
             OpenPopup(PopupNames::LevelCompletePopup);
             Press("RewardVideoButton");
             return Texts{"VideoWatched:LevelComplete"};
         }},
        {"the rescue video",
         [&] {
             OpenPopup(PopupNames::LevelFailPopup);
             Press("RescueRewardVideoButton");
             return Texts{"VideoWatched:Rescue"};
         }},
        {"the daily reward's video",
         [&] {
             OpenPopup(PopupNames::DailyRewardPopup);
             Press("ShowVideoButton");
             return Texts{"VideoWatched:DailyReward"};
         }},
        {"the currency shop opens",
         [&] {
             OpenPopup(PopupNames::DollarsShopPopup);
             // Opening the shop is enough for the event; no button is pressed.
             return Texts{"Shop:Initiate"};
         }},
        {"the shop's dollars video",
         [&] {
             // Uses the shop that the row before left open, as does the next row.
             Press("WatchVideoDollarsButton");
             return Texts{"VideoWatched:ShopDollars"};
         }},
        {"the shop's coins video",
         [&] {
             Press("WatchVideoCreditsButton");
             return Texts{"VideoWatched:ShopCoins"};
         }},
        {"augmented reality from the garage",
         [&] {
             // The shop has to close first, so that the menu button of the flight below it can be
             // reached. The garage then offers the same AR button as the title, but the event
             // names the garage.
             Press("CloseButton");
             Press("MenuButton");
             EXPECT_TRUE(RunUntil([&] { return Shown("ARButton"); }));
             Press("ARButton");
             Run(2);
             return Texts{"AugmentedReality:Garage"};
         }},
    };

    Texts expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t before = Sent();
        Texts sends = row.act();
        // The helpers' fatal assertions end only the helpers. Stopping here keeps one missing
        // button from failing the rows that build on this one.
        ASSERT_FALSE(HasFatalFailure());
        // Counting row by row names the row that sent too much or too little. An event that
        // arrives late is counted in the next row, which is why each row waits for its effects.
        EXPECT_EQ(Sent() - before, sends.size()) << "events sent";
        expected.insert(expected.end(), sends.begin(), sends.end());
    }

    auto& analytics = online::AnalyticsClient::Instance();
    // An empty queue alone could still leave a request on its way to the server, so the wait also
    // asks that nothing is being sent.
    ASSERT_TRUE(RunUntil([&] { return analytics.Pending().empty() && !analytics.sending(); }, 30));
    Texts stored;
    // Read straight from the service's store, so the comparison covers the whole way from the
    // sender to the stored record.
    for (auto& e : service->store().Events())
        stored.push_back(e.text);
    // Comparing the lists whole catches a lost event, a repeated one and a changed order alike.
    EXPECT_EQ(stored, expected);
}

} // namespace
