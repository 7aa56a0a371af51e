#include "driver/CareerCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "driver/DriverCommands.h"
#include "engine/io/Record.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/SaveManager.h"
#include "game/missions/LevelManager.h"
#include "game/popups/SelectMissionPopup.h"
#include "game/world/AsyncLoadManager.h"
#include "game/world/MapGrid.h"

namespace vt::drive {

namespace {

/// The player or game record as the save file on disk holds it now.
std::optional<Json> SavedRecord(bool game, std::string& failure)
{
    std::optional<Json> out;
    const std::string path = game ? GameStatusTracker::GameFilePath() : GameStatusTracker::PlayerFilePath();
    auto done = [&](auto record, SaveResult result, const std::string& message) {
        if (result == SaveResult::Success && record)
            out = ToJson(*record);
        else
            failure = "the save " + path + " could not be read: " + message;
    };
    if (game)
        SaveManager::Instance().Load<SavedGameProperties>(path, done, GameStatusTracker::encrypted);
    else
        SaveManager::Instance().Load<SavedPlayerProperties>(path, done, GameStatusTracker::encrypted);
    return out;
}

const Json* Field(const Json& root, const std::string& path)
{
    const Json* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos) {
            const size_t index = std::stoul(part);
            if (index >= at->size())
                return nullptr;
            at = &(*at)[index];
            continue;
        }
        if (!at->is_object() || !at->contains(part))
            return nullptr;
        at = &(*at)[part];
    }
    return at;
}

/// Numbers match to a thousandth (the files keep floats); anything else must be equal.
bool Same(const Json& a, const Json& b)
{
    if (a.is_number() && b.is_number())
        return std::abs(a.get<double>() - b.get<double>()) < 1e-3;
    return a == b;
}

/// "saved [game.]FIELD [not] VALUE": the field of the save file on disk holds (or does not hold)
/// that JSON value; a value that is not JSON is a text.
bool Saved(Driver&, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    const bool negated = w.size() >= 4 && w[2] == "not";
    if (w.size() < 3 || (negated && w.size() < 4)) {
        f = "usage: saved [game.]FIELD [not] VALUE";
        return false;
    }
    std::string value = w[negated ? 3 : 2];
    for (size_t i = negated ? 4 : 3; i < w.size(); ++i)
        value += " " + w[i];
    const bool game = w[1].rfind("game.", 0) == 0;
    std::optional<Json> record = SavedRecord(game, f);
    if (!record)
        return false;
    const Json* field = Field(*record, game ? w[1].substr(5) : w[1]);
    if (!field) {
        f = "the saved record has no field " + w[1];
        return false;
    }
    Json wanted = Json::parse(value, nullptr, false);
    if (wanted.is_discarded())
        wanted = Json(value);
    if (Same(*field, wanted) == negated) {
        f = fmt::format("the save holds {} = {}", w[1], field->dump());
        return false;
    }
    return true;
}

/// "where parked|flying": the aircraft is where the checkpoint on disk puts it. Parked: on its
/// wheels at the saved place on the map, level. Flying: in the air at the saved place and
/// height, at the saved speed. Run it as soon as the flight is back.
bool Where(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    if (w.size() != 2 || (w[1] != "parked" && w[1] != "flying")) {
        f = "usage: where parked|flying";
        return false;
    }
    const bool parked = w[1] == "parked";
    LevelManager* level = LevelManager::InstanceOrNull();
    PlaneEngine* engine = level ? level->GetPlaneEngine() : nullptr;
    if (!engine) {
        f = "no career flight is on";
        return false;
    }
    std::optional<Json> record = SavedRecord(false, f);
    if (!record)
        return false;
    // A parked aircraft is put down just over its wheels: it settles onto them at once.
    if (parked)
        d.StepUntil([&] { return engine->AllWheelsGrounded(); }, 2);
    const Json& c = (*record)["checkpointInformation"];
    const Json& p = c["planeTransform"]["position"];
    const double savedY = p["y"].get<double>();
    if (parked != (savedY == -1000)) {
        f = fmt::format("the checkpoint was saved {} (height {})", parked ? "in the air" : "parked", savedY);
        return false;
    }
    // Both on the whole map: the checkpoint keeps a tile and a place in its frame.
    const double mapX = MapGrid::iMapStep * c["tileIIndex"].get<double>() + p["x"].get<double>();
    const double mapZ = MapGrid::jMapStep * c["tileJIndex"].get<double>() + p["z"].get<double>();
    const double width = MapGrid::iMapStep * MapGrid::iMapLength,
                 depth = MapGrid::jMapStep * MapGrid::jMapLength;
    const Vec3 at = level->GetPlaneWorldPosition();
    double dx = std::fmod(std::abs(at.x - mapX), width), dz = std::fmod(std::abs(at.z - mapZ), depth);
    dx = std::min(dx, width - dx);
    dz = std::min(dz, depth - dz);
    const double off = std::hypot(dx, dz);
    const Transform& t = engine->transform();
    std::string seen = fmt::format("the aircraft is {:.1f} units from the saved place, {} the ground, pitch "
                                   "{:.1f}, {:.0f} km/h",
                                   off, engine->OneWheelGrounded() ? "on" : "off", engine->GetRotationX(),
                                   double(engine->GetForwardSpeed()));
    // The aircraft may have rolled or flown a moment since it was put there, and an aircraft put
    // back at speed with its gear down slows fast.
    const double speed = glm::length(engine->GetVelocity());
    if (parked) {
        const double pitch = std::remainder(double(engine->GetRotationX()), 360.0);
        if (off > 1.5 || !engine->AllWheelsGrounded() || std::abs(pitch) > 3)
            f = "not parked where saved: " + seen;
    } else {
        const Json& v = c["velocityForward"];
        const double savedSpeed =
            std::hypot(v["x"].get<double>(), v["y"].get<double>(), v["z"].get<double>());
        // The checkpoint keeps the height over the tile holder, as the aircraft sees the sea.
        AsyncLoadManager* streamer = level->GetAsyncLoadManager();
        const double holder = streamer ? streamer->GetTileHolderPosition().y : 0;
        const double nowY = t.position().y - holder;
        if (off > 3 * std::max(1.0, savedSpeed) || engine->OneWheelGrounded() ||
            std::abs(nowY - savedY) > 3 + savedSpeed || speed < 0.35 * savedSpeed || speed > 1.1 * savedSpeed)
            f = fmt::format(
                "not flying where saved (saved height {:.1f}, now {:.1f}; saved speed {:.2f}, now "
                "{:.2f}): {}",
                savedY, nowY, savedSpeed, speed, seen);
    }
    if (!f.empty())
        return false;
    std::printf("%s\n", seen.c_str());
    std::fflush(stdout);
    return true;
}

/// "routine NAME [off]": the flight controller's routine of that name runs (or does not).
bool RoutineRuns(Driver&, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    const bool off = w.size() == 3 && w[2] == "off";
    if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && !off)) {
        f = "usage: routine NAME [off]";
        return false;
    }
    LevelManager* level = LevelManager::InstanceOrNull();
    if (!level) {
        f = "no career flight is on";
        return false;
    }
    if (level->IsRoutineRunning(w[1]) == off) {
        f = "the flight's routine " + w[1] + (off ? " still runs" : " does not run");
        return false;
    }
    return true;
}

/// "gone NAME": no active object of that name is left.
bool Gone(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    if (w.size() != 2) {
        f = "usage: gone NAME";
        return false;
    }
    if (d.world().Find(w[1])) {
        f = w[1] + " is still there";
        return false;
    }
    return true;
}

/// "filming NAME": the world is drawn by the camera on the object NAME alone (no other camera
/// that sees the world is on), and the flight's aircraft stands inside its picture.
bool Filming(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    if (w.size() != 2) {
        f = "usage: filming NAME";
        return false;
    }
    d.Step();
    constexpr uint32_t kDefaultLayer = 1u;
    Camera* filming = nullptr;
    for (Camera* c : RenderRegistry<Camera>::All()) {
        if (!c->IsAlive() || &c->world() != &d.world() || !c->isActiveAndEnabled() ||
            !(c->cullingMask & kDefaultLayer))
            continue;
        if (c->object().name() != w[1]) {
            f = "the camera on " + c->object().name() + " draws the world too";
            return false;
        }
        filming = c;
    }
    if (!filming) {
        f = "no camera on " + w[1] + " draws the world";
        return false;
    }
    LevelManager* level = LevelManager::InstanceOrNull();
    Transform* plane = level ? level->GetPlaneTransform() : nullptr;
    if (!plane) {
        f = "no career flight is on";
        return false;
    }
    const float aspect = float(ui::Screen::Width()) / std::max(1.f, float(ui::Screen::Height()));
    const Vec3 v = filming->WorldToViewportPoint(plane->position(), aspect);
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
        f = fmt::format("the aircraft is out of the picture of {} (viewport {:.2f} {:.2f}, depth {:.1f})",
                        w[1], v.x, v.y, v.z);
        return false;
    }
    return true;
}

/// "choose nearest|farthest|AIRPORT": taps the mission list's card of that offer, as a player
/// picks the job they want, and holds once the mission is taken.
bool Choose(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    if (w.size() != 2) {
        f = "usage: choose nearest|farthest|AIRPORT";
        return false;
    }
    // An advert over the list goes first.
    if (d.Ready("CloseAdvertButton")) {
        std::string why;
        if (!d.Run("tap CloseAdvertButton", why)) {
            f = "could not close the advert over the mission list: " + why;
            return false;
        }
    }
    if (!d.StepUntil([&] { return d.Ready("AirportButton"); }, Driver::kDefaultWait)) {
        f = "the mission list shows no job";
        return false;
    }
    MissionProperties* pick = nullptr;
    std::string offered;
    for (MissionProperties* card : d.world().FindObjectsOfType<MissionProperties>()) {
        const MissionInfo& offer = card->GetMissionInfo();
        offered += fmt::format(" {} ({:.0f} km)", ToString(offer.airportName), offer.distance);
        const MissionInfo* best = pick ? &pick->GetMissionInfo() : nullptr;
        if (w[1] == "nearest"    ? !best || offer.distance < best->distance
            : w[1] == "farthest" ? !best || offer.distance > best->distance
                                 : ToString(offer.airportName) == w[1])
            pick = card;
    }
    if (!pick) {
        f = "no job to " + w[1] + " is offered; the list holds" + offered;
        return false;
    }
    const std::string destination = ToString(pick->GetMissionInfo().airportName);
    auto* rect = pick->object().GetComponent<ui::RectTransform>();
    Handle<Object> card = &pick->object();
    ui::ScreenRect r{};
    // A card beyond the edge of the list is brought into view by a swipe along it.
    for (int swipe = 0; swipe < 6 && rect && card; ++swipe) {
        ui::EventSystem::Of(d.world()).UpdateLayout();
        r = rect->ScreenRectangle();
        const double width = ui::Screen::Width(), middle = width / 2;
        if (r.x >= 0 && r.x + r.width <= width)
            break;
        const double dx = std::clamp(middle - double(r.center().x), -width / 3, width / 3);
        d.Drag(Vec2(middle, r.center().y), Vec2(dx, 0));
        d.StepSeconds(1);
    }
    if (!card) {
        f = "the card of " + destination + " went away";
        return false;
    }
    d.Touch(Vec2(r.center().x, r.center().y));
    GameManager* gm = GameManager::InstanceOrNull();
    GameStatusTracker* status = gm ? gm->GameStatus() : nullptr;
    if (!d.StepUntil([&] { return status && status->GetDestinationAirport() == destination; }, 5)) {
        f = "a tap on the card of " + destination + " did not take the job; the list holds" + offered;
        return false;
    }
    std::printf("chose %s of%s\n", destination.c_str(), offered.c_str());
    std::fflush(stdout);
    return true;
}

} // namespace

void RegisterCareerCommands()
{
    Driver::Register("choose", Choose);
    Driver::Register("gone", Gone);
    Driver::Register("saved", Saved);
    Driver::Register("where", Where);
    Driver::Register("routine", RoutineRuns);
    Driver::Register("filming", Filming);
}

} // namespace vt::drive
