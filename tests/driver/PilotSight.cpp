// The test pilot's eyes: what a player sees of the flight each frame.
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "driver/PilotHands.h"
#include "driver/TestPilot.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SettingsManager.h"
#include "game/missions/ControlTower.h"
#include "game/missions/EarthDistance.h"
#include "game/missions/GameTimeManager.h"
#include "game/missions/LevelManager.h"
#include "game/missions/RadarManager.h"
#include "game/missions/ServicesPoints.h"
#include "game/screens/InGameInterface.h"
#include "game/world/AsyncLoadManager.h"

namespace vt::drive::pilot {

// ---------------------------------------------------------------------------------------------
// Seeing

Sight TestPilot::Look()
{
    // Every return hands back this same struct, so a caller may get one that is only partly
    // filled. Fields not reached before a return, or skipped because a component is absent, keep
    // their initial values. Test the pointers before trusting the readings.
    Sight s;
    s.level = LevelManager::InstanceOrNull();
    if (GameManager* gm = GameManager::InstanceOrNull())
        s.status = gm->GameStatus();
    if (!s.level || !s.status)
        return s;
    s.engine = s.level->GetPlaneEngine();
    // Level and status can both be set here while the engine is null, so a non-null level alone
    // doesn't prove that there is an aircraft to read.
    if (!s.engine)
        return s;
    // A paused or uninitialized level only clears this flag; the readings below are still taken.
    s.running = s.level->initialized && !s.level->IsPaused();
    Transform& t = s.engine->transform();
    s.position = t.position();
    s.forward = t.forward();
    s.speedKmh = s.engine->GetForwardSpeed();
    s.groundKmh = s.engine->GetHorizontalSpeed();
    s.heightMetres = s.engine->GetAltitide();
    // Measured from the tile holder's height rather than from the ground below, so it can differ
    // from heightMetres over high land. The factor is for vertical units only.
    if (AsyncLoadManager* streamer = s.level->GetAsyncLoadManager())
        s.seaLevelMetres = (s.position.y - streamer->GetTileHolderPosition().y) * kMetresPerUnitUp;
    s.bankDegrees = s.engine->GetRotationZ();
    s.grounded = s.engine->OneWheelGrounded();
    s.allGrounded = s.engine->AllWheelsGrounded();
    s.gearDown = s.engine->GetLandingGearStatus();
    s.seatBelt = s.engine->GetSeatBeltStatus();
    if (InGameInterface* display = s.level->GetInGameInterface()) {
        s.gearLampBlinking = display->landingGearBlinkingActive;
        s.timeSpeedOwned = display->haveSpeed;
    }
    if (GameTimeManager* clock = s.level->GetGameTimeManager())
        s.timeSpeedOn = clock->IsManual();
    s.controls = s.level->inputProperties;
    // The instance needs no null check here: s.status came from it, and a null status has already
    // returned.
    if (SettingsManager* settings = GameManager::InstanceOrNull()->Settings())
        s.scheme = settings->SelectedInput();
    s.mission = s.status->ActiveMission();
    // The mission test comes first, so without a mission this is false whatever the two airport
    // names are.
    s.atDestination = s.mission && s.status->GetCurrentAirport() == s.status->GetDestinationAirport();
    auto* tower = s.level->object().GetComponent<ControlTower>();
    RadarManager* radar = s.level->GetRadarManager();
    // The radar's own figures are used only once the tower is initialized. Otherwise the branch
    // below works them out, and with no mission or an unknown destination both keep their initial
    // values.
    if (radar && tower && tower->Initialized()) {
        s.radarBearing = radar->GetAngleToDestination();
        s.radarKm = radar->distanceToDestination;
    } else if (const AirportSettings* to =
                   s.mission ? Airport(s, s.status->GetDestinationAirport()) : nullptr) {
        // Without the tower's route the radar points nowhere: the pilot takes the bearing off
        // the world map, the shorter way round.
        Vec3 aim;
        MapDistance::Wrapped(s.level->GetPlaneWorldPosition(), MapDistance::AirportMapPosition(*to), nullptr,
                             &aim);
        // Both points are map positions, so the aircraft's map position is subtracted here and not
        // s.position, which is in scene space.
        s.radarBearing = BearingTo(s.forward, aim - s.level->GetPlaneWorldPosition());
        s.radarKm = s.level->DistanceToDestinationKm();
    }
    // The guide line is a copy of its template, or made in place when there is none.
    Object* line = world().Find("LineRendererGuidance(Clone)");
    if (!line)
        line = world().Find("LineRendererGuidance");
    // Points stored in the line's local space are converted through its transform, so guideLine
    // holds world coordinates in either case and can be compared with s.position.
    if (line)
        if (auto* lr = line->GetComponent<LineRenderer>())
            s.guideLine = lr->useWorldSpace ? lr->positions : lr->WorldPoints(line->transform.localToWorld());
    return s;
}

const AirportSettings* TestPilot::Airport(const Sight& s, const std::string& name) const
{
    return s.level ? s.level->GetAirportsList().Find(name) : nullptr;
}

Object* TestPilot::Marker(const Sight& s, const std::string& airport, const std::string& marker)
{
    const AirportSettings* a = Airport(s, airport);
    // The scene name must match exactly: marker "M" at an airport with prefab "P" and name "N" is
    // looked up as "M(Clone)_P_N". An unknown airport gives null.
    return a ? world().Find(marker + "(Clone)_" + a->airportPrefab + "_" + a->airportName) : nullptr;
}

std::vector<Vec3> TestPilot::ShownServicePoints(const Sight& s)
{
    std::vector<Vec3> out;
    const std::string here = s.status ? s.status->GetCurrentAirport() : std::string();
    // The marker that matters: the mission point without a mission, the take-off point on the
    // way out, the mission-complete point at the destination.
    const ServicesPointType wanted = !s.mission        ? ServicesPointType::SelectMission
                                     : s.atDestination ? ServicesPointType::MissionComplete
                                                       : ServicesPointType::TakeOff;
    // A point must be shown, belong to the current airport and be of the wanted type. Several may
    // qualify, and an empty result means that none does.
    for (ServicesPoints* p : world().FindObjectsOfType<ServicesPoints>())
        if (p->Shown() && p->CurrentAirport() == here && p->type == wanted)
            out.push_back(p->transform().position());
    return out;
}

std::vector<Object*> TestPilot::Rings()
{
    std::vector<Object*> out;
    if (Object* holder = world().Find("HelpHolder"))
        for (Transform* ring : holder->transform.Children()) {
            const std::string& n = ring->object().name();
            // rfind with position 0 can match only at the start, so it tests a prefix: "Curve-3"
            // passes, "OldCurve-3" does not. Rings switched off through a parent are left out too.
            if (ring->object().activeInHierarchy() && (n.rfind("Curve-", 0) == 0 || n.rfind("Line-", 0) == 0))
                out.push_back(&ring->object());
        }
    return out;
}

} // namespace vt::drive::pilot
