#include "driver/MonkeyCommand.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/DriverCommands.h"
#include "engine/host/App.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "online/MultiplayerClient.h"

namespace vt::drive {

namespace {

GameStatusTracker* Tracker()
{
    GameManager* gm = GameManager::InstanceOrNull();
    return gm ? gm->GameStatus() : nullptr;
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Purse {
    bool known = false;
    int64_t dollars = 0, coins = 0, xp = 0;
};

Purse ReadPurse()
{
    Purse p;
    if (GameStatusTracker* t = Tracker()) {
        p.known = true;
        p.dollars = t->TotalDollars();
        p.coins = t->TotalCoins();
        p.xp = t->TotalXP();
    }
    return p;
}

/// A control that a tap at its centre reaches now.
struct Target {
    std::string name;
    Vec2 centre;
};

bool Within(ui::RectTransform& rt, const Object* hit)
{
    for (const Object* o = hit; o; o = o->transform.parent() ? &o->transform.parent()->object() : nullptr)
        if (o == &rt.object())
            return true;
    return false;
}

bool UnderNamed(const Object& object, const std::string& name)
{
    for (const Transform* t = &object.transform; t; t = t->parent())
        if (t->object().name().find(name) != std::string::npos)
            return true;
    return false;
}

bool Leaves(const std::string& name)
{
    for (const char* word : {"Back", "Close", "Leave", "Exit", "Cancel", "Home", "Menu", "No"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

std::vector<Target> TappableControls(World& world)
{
    std::vector<Target> out;
    ui::EventSystem& es = ui::EventSystem::Of(world);
    es.UpdateLayout();
    for (ui::Selectable* s : world.FindObjectsOfType<ui::Selectable>()) {
        Object& o = s->object();
        if (!o.activeInHierarchy() || !s->enabled() || !s->IsInteractable())
            continue;
        ui::GroupState g = ui::GroupStateOf(o);
        if (!g.interactable || !g.blocksRaycasts)
            continue;
        auto* rt = o.GetComponent<ui::RectTransform>();
        if (!rt || !rt->canvas())
            continue;
        ui::ScreenRect r = rt->ScreenRectangle();
        Vec2f c = r.center();
        if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x >= ui::Screen::Width() ||
            c.y >= ui::Screen::Height())
            continue;
        ui::RaycastHit hit = es.Raycast(c);
        if (!hit.graphic || !Within(*rt, &hit.graphic->object()))
            continue;
        // Leaving the game ends the run; everything else is fair.
        if (o.name() == "YesButton" && UnderNamed(o, "ExitPopup"))
            continue;
        out.push_back({o.name(), Vec2(c.x, c.y)});
    }
    return out;
}

const KeyCode kKeys[] = {KeyCode::A,           KeyCode::D,         KeyCode::Z,          KeyCode::W,
                         KeyCode::S,           KeyCode::Q,         KeyCode::E,          KeyCode::UpArrow,
                         KeyCode::DownArrow,   KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space,
                         KeyCode::X,           KeyCode::L,         KeyCode::R,          KeyCode::LeftShift,
                         KeyCode::LeftControl, KeyCode::Return};

/// "monkey SECONDS [SEED]": random taps on whatever takes one, random points and drags, flight
/// keys held for a while, the back key and now and then a restart, for that many seconds of game
/// time. It fails when money goes negative, when a restart changes what was saved, or when the
/// player is left with nothing to press and the back key changes nothing for a long while.
bool Monkey(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    double seconds = 0;
    uint64_t seed = 1;
    try {
        if (w.size() < 2 || w.size() > 3)
            throw std::invalid_argument("usage");
        seconds = std::stod(w[1]);
        if (w.size() == 3)
            seed = std::stoull(w[2]);
        if (!(seconds > 0))
            throw std::invalid_argument("usage");
    } catch (const std::exception&) {
        f = "usage: monkey SECONDS [SEED]";
        return false;
    }
    RandomSource rng(seed);
    auto uniform = [&](double a, double b) { return a + (b - a) * rng.NextDouble(); };
    auto pick = [&](size_t n) { return size_t(rng.NextDouble() * double(n)) % n; };

    World& world = d.world();
    const double start = world.time.unscaledTime;
    double lastChoice = start, onlineSince = start;
    int actions = 0, restarts = 0;
    std::string lastAction = "nothing yet";
    auto now = [&] { return world.time.unscaledTime; };
    // VANTOR_MONKEY_TRACE=1 prints every action with the game and wall clock.
    const bool trace = std::getenv("VANTOR_MONKEY_TRACE") != nullptr;
    const double wallStart = WallSeconds();

    while (now() - start < seconds) {
        if (d.app().quitting()) {
            f = "the game quit after " + lastAction;
            return false;
        }
        std::vector<Target> targets = TappableControls(world);
        if (!targets.empty())
            lastChoice = now();
        else if (now() - lastChoice > 120) {
            f = "nothing could be pressed for two minutes after " + lastAction;
            return false;
        }

        // The race screens run on the wall clock; after a while there the run heads back out.
        const bool online = online::MultiplayerClient::Shared().State() != online::ClientState::Disconnected;
        if (!online)
            onlineSince = now();
        if (online && now() - onlineSince > 30) {
            std::vector<Target> ways;
            for (const Target& t : targets)
                if (Leaves(t.name))
                    ways.push_back(t);
            if (!ways.empty() && rng.NextDouble() < 0.5) {
                const Target& t = ways[pick(ways.size())];
                lastAction = "a tap on " + t.name + " to leave the race";
                d.Touch(t.centre);
            } else {
                lastAction = "the back key to leave the race";
                d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, true); });
                d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, false); });
            }
            d.StepSeconds(0.5);
            continue;
        }

        const double roll = rng.NextDouble();
        ++actions;
        if (roll < 0.55 && !targets.empty()) {
            const Target& t = targets[pick(targets.size())];
            lastAction = "a tap on " + t.name;
            d.Touch(t.centre);
        } else if (roll < 0.65) {
            Vec2 at(uniform(0, ui::Screen::Width()), uniform(0, ui::Screen::Height()));
            // Anywhere but the exit dialog's "yes", which ends the run.
            ui::RaycastHit hit = ui::EventSystem::Of(world).Raycast(Vec2f(float(at.x), float(at.y)));
            const Object* hitObject = hit.graphic ? &hit.graphic->object() : nullptr;
            bool leaves = false;
            for (const Object* o = hitObject; o && !leaves;
                 o = o->transform.parent() ? &o->transform.parent()->object() : nullptr)
                leaves = o->name() == "YesButton" && UnderNamed(*o, "ExitPopup");
            if (leaves)
                continue;
            lastAction = "a tap at a random point";
            d.Touch(at);
        } else if (roll < 0.75) {
            Vec2 from(uniform(0, ui::Screen::Width()), uniform(0, ui::Screen::Height()));
            Vec2 by(uniform(-400, 400), uniform(-300, 300));
            lastAction = "a drag";
            d.Drag(from, by);
        } else if (roll < 0.90) {
            KeyCode key = kKeys[pick(std::size(kKeys))];
            lastAction = std::string("the key ") + KeyName(key);
            d.InjectThenStep([key] { Input::InjectKey(key, true); });
            d.StepSeconds(uniform(0.05, 3.0));
            d.InjectThenStep([key] { Input::InjectKey(key, false); });
        } else if (roll < 0.97) {
            lastAction = "the back key";
            d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, true); });
            d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, false); });
        } else if (roll < 0.985) {
            // A restart must keep what was saved: when nothing was waiting to be written, the
            // purse reads the same afterwards.
            GameStatusTracker* t = Tracker();
            const bool clean = t && !t->IsDirty();
            const Purse before = ReadPurse();
            std::string failure;
            lastAction = "a restart";
            ++restarts;
            if (!d.Run("restart", failure)) {
                f = "restart: " + failure;
                return false;
            }
            d.StepSeconds(0.5);
            const Purse after = ReadPurse();
            if (clean && after.known &&
                (after.dollars != before.dollars || after.coins != before.coins || after.xp != before.xp)) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "a restart changed saved progress: dollars %lld -> %lld, coins %lld -> %lld, "
                              "experience %lld -> %lld",
                              (long long)before.dollars, (long long)after.dollars, (long long)before.coins,
                              (long long)after.coins, (long long)before.xp, (long long)after.xp);
                f = text;
                return false;
            }
        } else {
            lastAction = "waiting";
            d.StepSeconds(uniform(1, 8));
        }
        d.StepSeconds(uniform(0.1, 0.8));
        if (trace)
            std::printf("monkey %.1f (wall %.1f): %s\n", now() - start, WallSeconds() - wallStart,
                        lastAction.c_str());

        const Purse p = ReadPurse();
        if (p.known && (p.dollars < 0 || p.coins < 0 || p.xp < 0)) {
            f = "money went below zero after " + lastAction;
            return false;
        }
    }
    std::printf("monkey: %d actions, %d restarts in %.0f seconds of game time\n", actions, restarts,
                now() - start);
    std::fflush(stdout);
    return true;
}

/// "savechurn AT_LEAST COUNT": the record read at start-up must hold at least AT_LEAST dollars
/// (what an earlier run last reported as saved, before it was killed); then COUNT saves follow,
/// each of one more dollar and one more job, and each is reported as "saved N" once both files
/// hold it. A kill at any moment may lose only the save that was under way.
bool SaveChurn(Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f)
{
    long long atLeast = 0, count = 0;
    try {
        if (w.size() != 3)
            throw std::invalid_argument("usage");
        atLeast = std::stoll(w[1]);
        count = std::stoll(w[2]);
    } catch (const std::exception&) {
        f = "usage: savechurn AT_LEAST COUNT";
        return false;
    }
    // The records are read as the game manager starts.
    if (!d.StepUntil([] { return Tracker() != nullptr; }, Driver::kDefaultWait)) {
        f = "no player record was loaded";
        return false;
    }
    d.Step(2);
    GameStatusTracker* t = Tracker();
    const long long found = t->TotalDollars();
    if (found < atLeast || t->JobsDone() != found) {
        f = "the record lost saved progress: " + std::to_string(found) + " dollars and " +
            std::to_string(t->JobsDone()) + " jobs where " + std::to_string(atLeast) + " of each were saved";
        return false;
    }
    std::printf("loaded %lld\n", found);
    std::fflush(stdout);
    for (long long i = 1; i <= count; ++i) {
        t->SetTotalDollars(found + i);
        t->SetJobsDone(found + i);
        t->SaveGameStatus(true);
        if (t->IsDirty()) {
            f = "a save failed";
            return false;
        }
        std::printf("saved %lld\n", found + i);
        std::fflush(stdout);
    }
    d.Step();
    return true;
}

} // namespace

void RegisterMonkeyCommand()
{
    Driver::Register("monkey", Monkey);
    Driver::Register("savechurn", SaveChurn);
}

} // namespace vt::drive
