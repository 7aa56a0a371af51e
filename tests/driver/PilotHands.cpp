/*
 * Turns the pilots' wishes about keys into key events injected at the start of a frame. Wishes
 * gather in the wanted map and the click list; Step compares the map with the keys held, sends
 * just the differences and runs the frame. ReleaseAll works from the held keys alone, whatever is
 * wanted and without the human pace.
 */
#include "driver/PilotHands.h"

#include <algorithm>
#include <utility>

#include "driver/DriverCommands.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/AssetsLoaderManager.h"

namespace vt::drive {

namespace {
constexpr double kClickInterval = 1; // seconds between two clicks of the same switch
}

Vec3 Flat(Vec3 v)
{
    v.y = 0;
    return v;
}

double FlatDistance(const Vec3& a, const Vec3& b)
{
    return glm::length(Flat(a - b));
}

double BearingTo(const Vec3& forward, const Vec3& to)
{
    // A target straight above or below has no flat direction: 0 then means straight on.
    Vec3 f = Flat(forward), t = Flat(to);
    if (glm::length(f) < 1e-9 || glm::length(t) < 1e-9)
        return 0;
    return V3::SignedAngle(f, t, V3::Up);
}

std::string OpenPopupName()
{
    Object* p = AssetsLoaderManager::currentPopup.Get();
    return p && p->activeInHierarchy() ? p->name() : std::string();
}

void PilotHands::Chase(const Axis& keys, double current, double target, double tolerance)
{
    // Both keys get an entry, so within the tolerance both go up. At 0.50, with target 0.80 and
    // tolerance 0.1, the first key is wanted until about 0.70.
    wanted[keys.more] = current < target - tolerance;
    wanted[keys.less] = current > target + tolerance;
}

void PilotHands::Click(KeyCode key)
{
    double now = d.world().time.unscaledTime;
    auto it = lastClick.find(key);
    if (it != lastClick.end() && now - it->second < kClickInterval)
        return;
    lastClick[key] = now;
    clicks.push_back(key);
}

bool PilotHands::ReleaseAll()
{
    std::vector<KeyCode> up;
    for (auto& [key, down] : held)
        if (down)
            up.push_back(key);
    held.clear();
    if (up.empty())
        return false;
    d.InjectThenStep([up] {
        for (KeyCode k : up)
            Input::InjectKey(k, false);
    });
    return true;
}

void PilotHands::Step()
{
    // Keys go down and up at the start of the next frame, as a player's would.
    std::vector<std::pair<KeyCode, bool>> changes;
    const double now = d.world().time.time;
    // A yes also stamps the time, so ask only once a change is due. A refused change leaves the
    // held state alone and is tried again at the next step.
    auto mayChange = [&](KeyCode key) {
        if (!human)
            return true;
        auto last = lastChange.find(key);
        if (last != lastChange.end() && now - last->second < kHumanBeat)
            return false;
        lastChange[key] = now;
        return true;
    };
    for (auto& [key, want] : wanted)
        if (held[key] != want && mayChange(key)) {
            held[key] = want;
            changes.emplace_back(key, want);
        }
    // Keys dropped by Clear have no entry in wanted; this pass lets them go.
    for (auto& [key, down] : held)
        if (down && !wanted.count(key) && mayChange(key)) {
            down = false;
            changes.emplace_back(key, false);
        }
    // A click holds its key for one frame.
    std::vector<KeyCode> down;
    // Clear does not touch the clicks, so those made in Decide outlast the Clear in Act.
    for (KeyCode k : clicks)
        if (std::find(down.begin(), down.end(), k) == down.end())
            down.push_back(k);
    clicks.clear();
    d.InjectThenStep([changes, down] {
        for (auto& [key, isDown] : changes)
            Input::InjectKey(key, isDown);
        for (KeyCode k : down)
            Input::InjectKey(k, true);
    });
    if (!down.empty())
        d.InjectThenStep([down] {
            for (KeyCode k : down)
                Input::InjectKey(k, false);
        });
}

} // namespace vt::drive
