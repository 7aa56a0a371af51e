#pragma once
// The title fixture with a flight's controller and experience manager standing in the scene,
// the mission popups and the airport list registered. Tests set the controller's fields to put
// the flight where they need it.
#include "PopupFixture.h"
#include "content/kit/Kit.h"
#include "content/popups/MissionPopups.h"
#include "content/world/AirportList.h"
#include "game/missions/LevelManager.h"
#include "game/missions/XPManager.h"

namespace vt::test {

class MissionFixture : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        gm->Settings()->SetMetric(Metrics::Metric);
        content::RegisterMissionPopups();
        AirportList::Register();
        // A flight scene has the two canvases of every scene.
        world.RegisterScene("Flight", [](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
        });
        world.LoadSceneNow("Flight");
        Object* flight = world.CreateObject("LevelManager");
        level = flight->AddComponent<LevelManager>();
        level->SetEnabled(false); // its state and queries only: the fixture stands in for the flight
        SetHour(12);
        experience = flight->AddComponent<XPManager>();
        Run(0.1);
    }
    /// Sets the flight's clock to an hour of the day.
    void SetHour(double hour)
    {
        double seconds = (hour - GameTimeManager::startHour) * 3600;
        level->gameTimeManager = std::make_unique<GameTimeManager>(
            int64_t(std::llround(seconds * GameTimeManager::kTicksPerSecond)));
    }
    const AirportSettings& Airport(AirportsEnum name) { return *AirportList::Get().Find(ToString(name)); }

    LevelManager* level = nullptr;
    XPManager* experience = nullptr;
};

} // namespace vt::test
