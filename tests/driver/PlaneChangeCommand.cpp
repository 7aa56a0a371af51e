#include "driver/PlaneChangeCommand.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "driver/DriverCommands.h"
#include "engine/scene/World.h"
#include "game/aircraft/PaintableModel.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/missions/LevelManager.h"
#include "game/screens/BuyPlanesInterface.h"
#include "game/screens/GarageProperties.h"

namespace vt::drive {

namespace {

constexpr double kFlightAfterChange = 3; // seconds flown on before the last look
constexpr double kPagingWait = BuyPlanesInterface::kPagingPause + 0.05;
constexpr double kSpeedShare = 0.1;   // of the old speed
constexpr double kSpeedMargin = 8;    // km/h
constexpr double kHeadingMargin = 2;  // degrees
constexpr double kPlaceMargin = 1.5;  // units, beside what the aircraft flew in the changes
constexpr double kHeightMargin = 0.3; // units
constexpr double kLeadFrames = 4;     // frames of flight between the look and the pause, and after
constexpr double kAirborneMargin = 5; // units above the ground that count as still flying
constexpr int kMeasuredFrames = 6;    // frames over which the old aircraft's pace is measured
constexpr double kResumeWait = 5;     // seconds

/// Where the aircraft is and how it moves, as the player would tell two aircraft apart.
struct PlaneState {
    PlaneName name = PlaneName::Ev55;
    Vec3 map{0};        // absolute map position on x and z, height above the tile holder on y
    double heading = 0; // degrees
    double speed = 0;   // km/h, as the display shows it
    bool grounded = false;
    double altitude = 0; // units above the ground under the aircraft
    bool paused = false;

    std::string Describe() const
    {
        std::ostringstream out;
        out << ToString(name) << " at (" << map.x << ", " << map.y << ", " << map.z << ") heading " << heading
            << " at " << speed << " km/h, " << (grounded ? "on the ground" : "in the air") << ", " << altitude
            << " units up" << (paused ? ", paused" : "");
        return out.str();
    }
};

bool Read(PlaneState& s, std::string& failure)
{
    LevelManager* level = LevelManager::InstanceOrNull();
    PlaneEngine* engine = level ? level->GetPlaneEngine() : nullptr;
    Transform* plane = level ? level->GetPlaneTransform() : nullptr;
    if (!engine || !plane) {
        failure = "no aircraft is flying";
        return false;
    }
    s.name = level->selectedPlane;
    s.map = level->GetPlaneWorldPosition();
    s.map.y = plane->position().y - level->GetTileHolderPosition().y;
    s.heading = plane->eulerAngles().y;
    // The body's own pace along its nose, readable in the very frame the flight resumes.
    s.speed = (glm::inverse(plane->rotation()) * engine->GetVelocity()).z * PlaneEngine::kUnitsToKmh;
    s.grounded = level->PlaneIsGrounded();
    s.altitude = level->GetRaycastAltitude();
    s.paused = level->IsPaused();
    return true;
}

double HeadingDifference(double a, double b)
{
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

/// No crash and no failure popup.
bool StillFlying(Driver& d, std::string& failure)
{
    LevelManager* level = LevelManager::InstanceOrNull();
    if (!level || level->levelFail || d.world().Find("LevelFailPopup")) {
        failure = "the flight failed";
        return false;
    }
    return true;
}

bool Run(Driver& d, const std::string& line, std::string& failure)
{
    if (d.Run(line, failure))
        return true;
    failure = line + ": " + failure;
    return false;
}

/// Pages the open shop the shorter way round to `want`.
bool PageTo(Driver& d, PlaneName want, std::string& failure)
{
    Object* screen = d.world().Find("BuyPlanesInterface");
    auto* shop = screen ? screen->GetComponent<BuyPlanesInterface>() : nullptr;
    if (!shop || shop->allPlanes.empty()) {
        failure = "the aircraft shop is not open";
        return false;
    }
    const int n = int(shop->allPlanes.size());
    int target = shop->GetIndex(want);
    if (target < 0) {
        failure = ToString(want) + " is not in the shop";
        return false;
    }
    int ahead = ((target - shop->intCurrentPlane) % n + n) % n;
    const char* arrow = ahead <= n / 2 ? "tap RightArrowButton" : "tap LeftArrowButton";
    int presses = ahead <= n / 2 ? ahead : n - ahead;
    for (int i = 0; i < presses; ++i) {
        if (!Run(d, arrow, failure))
            return false;
        d.StepSeconds(kPagingWait);
    }
    if (shop->currentPlane != want) {
        failure = "the shop shows " + ToString(shop->currentPlane) + " instead of " + ToString(want);
        return false;
    }
    return true;
}

bool Change(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    PlaneName want{};
    if (w.size() != 2 || !Parse(w[1], want)) {
        f = "usage: change NAME (an aircraft of the catalogue, as \"AirbusA380\")";
        return false;
    }
    if (!Run(d, "until MenuButton", f) || !StillFlying(d, f))
        return false;
    PlaneState before, moved, after;
    if (!Read(before, f))
        return false;
    d.Step(kMeasuredFrames);
    if (!Read(moved, f))
        return false;
    // The world moves under the aircraft faster than it flies when time is sped up, so the pace
    // is measured on the map.
    const double perFrame =
        std::hypot(moved.map.x - before.map.x, moved.map.z - before.map.z) / kMeasuredFrames;
    const double climbPerFrame = std::abs(moved.map.y - before.map.y) / kMeasuredFrames;

    for (const char* line :
         {"tap MenuButton", "until FlyButton", "tap ChangePlaneButton", "until BuyPlanesInterface"})
        if (!Run(d, line, f))
            return false;
    if (!PageTo(d, want, f))
        return false;
    for (const char* line : {"tap SelectPlaneButton", "until FlyButton", "tap FlyButton", "until MenuButton"})
        if (!Run(d, line, f))
            return false;
    if (!d.StepUntil([] { return LevelManager::InstanceOrNull() && !LevelManager::Instance()->IsPaused(); },
                     kResumeWait)) {
        f = "the flight did not resume after the garage";
        return false;
    }
    if (!Read(after, f))
        return false;

    const std::string was = "; it was " + moved.Describe() + " and is " + after.Describe();
    const double place = std::hypot(after.map.x - moved.map.x, after.map.z - moved.map.z);
    const double height = std::abs(after.map.y - moved.map.y);
    const double margin = kPlaceMargin + perFrame * kLeadFrames;
    const double heightMargin = kHeightMargin + climbPerFrame * kLeadFrames;
    if (after.name != want) {
        f = "the flight goes on with " + ToString(after.name) + was;
    } else if (place > margin || height > heightMargin) {
        f = "the new aircraft stands " + std::to_string(place) + " units away from the old one's place and " +
            std::to_string(height) + " above or below it" + was;
    } else if (HeadingDifference(after.heading, moved.heading) > kHeadingMargin) {
        f = "the new aircraft faces another way" + was;
    } else if (std::abs(after.speed - moved.speed) > moved.speed * kSpeedShare + kSpeedMargin) {
        f = "the new aircraft does not carry on at the old one's speed" + was;
    }
    if (!f.empty() || !StillFlying(d, f))
        return false;

    d.StepSeconds(kFlightAfterChange);
    if (!StillFlying(d, f) || !Read(after, f))
        return false;
    if (!moved.grounded && (after.grounded || after.altitude < kAirborneMargin)) {
        f = "the new aircraft came down after the change: it is " + after.Describe();
        return false;
    }
    if (moved.grounded && !after.grounded) {
        f = "the new aircraft is not on the ground after the change: it is " + after.Describe();
        return false;
    }
    return true;
}

/// What a model shows against the player's saved livery: empty when they agree.
std::string LiveryDifference(const UpgradeVisual& shown, const UpgradeVisual& saved)
{
    constexpr float kColourMargin = 0.01f;
    for (size_t i = 0; i < saved.bodyColor.size() && i < shown.bodyColor.size(); ++i) {
        const CustomColor& a = shown.bodyColor[i];
        const CustomColor& b = saved.bodyColor[i];
        if (std::abs(a.r - b.r) > kColourMargin || std::abs(a.g - b.g) > kColourMargin ||
            std::abs(a.b - b.b) > kColourMargin)
            return "paint slot " + std::to_string(i + 1) + " is not the saved colour";
    }
    if (shown.textRightText != saved.textRightText || shown.textLeftText != saved.textLeftText ||
        shown.bodyText != saved.bodyText || shown.tailText != saved.tailText)
        return "the lettering reads \"" + shown.textRightText + "\" where the saved one reads \"" +
               saved.textRightText + "\"";
    return "";
}

/// "livery": the aircraft in flight, or on the stand while the garage shows, wears the player's
/// saved livery for it, and that livery is no longer the factory one.
bool Livery(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    if (w.size() != 1) {
        f = "usage: livery";
        return false;
    }
    GameManager* gm = GameManager::InstanceOrNull();
    GameStatusTracker* status = gm ? gm->GameStatus() : nullptr;
    LevelManager* level = LevelManager::InstanceOrNull();
    if (!status || !level) {
        f = "no flight is loaded";
        return false;
    }
    const PlaneName plane = status->SelectedPlane();
    const UpgradeVisual* saved = status->GetMyPlaneVisualUpgrade(plane);
    if (!saved) {
        f = "the player does not own the " + ToString(plane);
        return false;
    }
    if (*saved == DefaultUpgradeVisual(plane)) {
        f = "the saved livery of the " + ToString(plane) + " is the factory one";
        return false;
    }
    GarageProperties* garage = GarageProperties::InstanceOrNull();
    const bool inGarage = garage && garage->object().activeInHierarchy();
    PlaneVisuals* model = nullptr;
    if (inGarage)
        model = garage->GetPlaneVisual();
    else if (Object* flying = level->planeObject.Get())
        model = flying->GetComponentInChildren<PlaneVisuals>();
    if (!model) {
        f = inGarage ? "the stand is empty" : "the aircraft in flight has no model";
        return false;
    }
    d.Step();
    f = LiveryDifference(model->CurrentVisual(), *saved);
    if (!f.empty())
        f = (inGarage ? "on the stand " : "in flight ") + f;
    return f.empty();
}

} // namespace

void RegisterPlaneChangeCommand()
{
    Driver::Register("change", Change);
    Driver::Register("livery", Livery);
    // "plane": one line on where the flight's aircraft is and how it moves.
    Driver::Register("plane",
                     [](Driver&, const std::vector<std::string>&, const std::string&, std::string& f) {
                         PlaneState s;
                         if (!Read(s, f))
                             return false;
                         std::printf("%s\n", s.Describe().c_str());
                         std::fflush(stdout);
                         return true;
                     });
}

} // namespace vt::drive
