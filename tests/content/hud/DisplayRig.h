#pragma once
// A flight scene reduced to what the in-flight display reads: the game manager with its records
// in a fresh folder, the interface camera's canvas and the popup canvas, a flight controller, a
// tile streamer at the current airport's tile and an aircraft object. The display comes through
// the loader as in the game, and the test then sets it up as the flight controller does.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestGame.h"
#include "content/SoundTable.h"
#include "content/controls/FlightControls.h"
#include "content/hud/HudContent.h"
#include "content/kit/Kit.h"
#include "content/kit/Transitions.h"
#include "content/popups/PopupContent.h"
#include "content/weather/WeatherContent.h"
#include "content/weather/WeatherScene.h"
#include "content/world/AirportList.h"
#include "engine/host/Screen.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/UserInputManager.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundLoaderManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/RadarManager.h"
#include "game/screens/DisplayManager.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::test {

struct DisplayOptions {
    GeneralControlType control = GeneralControlType::Normal;
    PlaneName plane = PlaneName::Ev55;
    Metrics units = Metrics::Metric;
    std::string airport = "Paris";
    /// Mark every one-time tutorial step seen, so that the display starts the flight at once.
    bool tutorialsSeen = true;
    /// Build the display over an airfield by day, seen from the aircraft, for pictures.
    bool overAirfield = false;
    Vec3 eye{-420, 14.5, 0}, target{0, 0, 0};
    int width = 1280, height = 720; // the screen
    SuportedLanguages language = SuportedLanguages::EN;
};

class DisplayRig {
public:
    explicit DisplayRig(const DisplayOptions& options = {})
    {
        gm = test::AddGameManager(world);
        status = gm->GameStatus();
        status->LoadGameStatus();
        gm->Settings()->Init();
        gm->Settings()->SetSelectedControlType(options.control);
        gm->Settings()->SetMetric(options.units);
        gm->Settings()->SetLanguage(options.language);
        gm->SoundLoader()->InitializeSoundManager(1);
        status->SetSelectedPlane(options.plane);
        status->SetCurrentAirport(options.airport);
        if (options.tutorialsSeen)
            for (int i = 0; i < EnumCount<ShowOneTime>(); ++i)
                status->MarkAsSeen(ShowOneTime(i));
        kit::RegisterLoadingTemplates();
        content::RegisterInGameInterface();
        content::RegisterControlPopups();
        content::RegisterMenuPopups();
        content::RegisterInformationPopups();
        AirportList::Register();
        airports = *Resources::Load<AirportProperties>("AirportsProperties");
        const AirportSettings* here = airports.Find(options.airport);
        if (options.overAirfield)
            content::RegisterWeatherContent();
        world.RegisterScene("Flight", [this, here, options](World& w) {
            content::MakeFlightCanvas(w);
            kit::MakeCanvas(w, "PopupCanvas", 10);
            if (options.overAirfield) {
                flight = BuildWeatherScene(w, Ground::Airfield, 11, options.eye, options.target);
                level = flight.level;
                plane = level->planeObject.Get();
                tileHolder = flight.holder;
            } else {
                level = w.CreateObject("LevelManager")->AddComponent<LevelManager>();
                level->SetEnabled(false); // its state and queries only: the rig stands in for the flight
                plane = w.CreateObject("Aircraft");
                level->planeObject = plane;
                tileHolder = w.CreateObject("TileHolder");
            }
            streamer = w.CreateObject("Streamer")->AddComponent<AsyncLoadManager>();
            streamer->mapParent = tileHolder;
            if (here) {
                streamer->originIIndex = streamer->iCurrentIndex = here->tileIIndex;
                streamer->originJIndex = streamer->jCurrentIndex = here->tileJIndex;
            }
        });
        ui::EventSystem::Of(world); // lays the canvases out every frame
        world.RegisterScene("Start", [](World&) {});
        world.LoadSceneNow("Start");
        SetScreen(options.width, options.height);
        gm->AssetsLoader()->Load("Flight", "InGameInterface");
        // The flight controller sets the display up once the scene is there.
        for (int frame = 0; frame < 120 && !display; ++frame) {
            world.Frame(1.0 / 60);
            display = world.FindObjectOfType<InGameInterface>(true);
        }
        if (display)
            display->Initialize(streamer);
        Run(2);
    }
    ~DisplayRig()
    {
        Resources::Clear();
        TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
        SetScreen(1280, 720);
    }
    /// The window's size as the host and the interface see it.
    static void SetScreen(int width, int height)
    {
        Screen::SetSize(width, height);
        ui::Screen::SetSize(width, height);
    }

    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.Frame(1.0 / 60);
    }
    /// Presses a button by name through the hub, as a tap would.
    bool Press(const std::string& name)
    {
        Object* button = world.Find(name);
        if (!button)
            return false;
        UserInputManager::TriggerButtonClickEvent(button, -1, 1);
        Run(0.5);
        return true;
    }
    /// Places the aircraft at an absolute map position (the tile holder stays at the origin).
    void PlaceAircraft(const Vec3& mapPosition, double headingDegrees = 0)
    {
        plane->transform.SetPosition({mapPosition.x - AsyncLoadManager::iMapStep * streamer->originIIndex,
                                      100,
                                      mapPosition.z - AsyncLoadManager::jMapStep * streamer->originJIndex});
        plane->transform.SetRotation(Q::Euler(0, headingDegrees, 0));
    }
    ui::Text* Label(const std::string& name) const
    {
        Object* o = world.Find(name);
        return o ? o->GetComponent<ui::Text>() : nullptr;
    }

    TempFolder folder;
    World world;
    GameManager* gm = nullptr;
    GameStatusTracker* status = nullptr;
    LevelManager* level = nullptr;
    AsyncLoadManager* streamer = nullptr;
    Object* plane = nullptr;
    Object* tileHolder = nullptr;
    InGameInterface* display = nullptr;
    AirportProperties airports;
    WeatherScene flight;
};

} // namespace vt::test
