/*
 * Runs a script line by finding its first word in one table of commands shared by the process and
 * calling the handler, which works the game through the Driver. Injected input is not delivered at
 * once: it joins the `pending` queue, which a hook empties before the next frame, so handlers
 * queue and then step. Waits are measured in game time, and stepping is held to real time only
 * while the game is on line. A Driver must be built before commands can run, since its constructor
 * fills the table and installs the hook.
 */
#include "driver/DriverCommands.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "driver/AdvertCommands.h"
#include "driver/CamerasCommand.h"
#include "driver/CareerCommands.h"
#include "driver/CareerRecordCommands.h"
#include "driver/FleetCommand.h"
#include "driver/LayoutCommand.h"
#include "driver/MonkeyCommand.h"
#include "driver/PilotCommand.h"
#include "driver/PlaneChangeCommand.h"
#include "driver/RacePilot.h"
#include "driver/RecordCommands.h"
#include "driver/RoomCommands.h"
#include "driver/SoundCommands.h"
#include "engine/host/App.h"
#include "engine/input/Input.h"
#include "engine/io/Http.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerClient.h"

namespace vt::drive {

namespace {

std::map<std::string, Driver::Command>& Commands()
{
    static std::map<std::string, Driver::Command> commands;
    return commands;
}

// Splits at white space, a trailing carriage return included, and never yields an empty word. A
// blank line gives an empty list, which Run relies on.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Keeps the text as written: `type a  b` gives "a  b" with both blanks, where Words would lose
// them. A line of one word gives an empty text, and blanks at the end stay.
std::string RestAfterFirstWord(const std::string& line)
{
    size_t a = line.find_first_not_of(" \t");
    size_t b = line.find_first_of(" \t", a);
    if (b == std::string::npos)
        return "";
    size_t c = line.find_first_not_of(" \t", b);
    return c == std::string::npos ? "" : line.substr(c);
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Finds the point that `tap` and `drag` touch. Only readiness is waited for; being tappable and
// having a rectangle are judged once, as soon as Ready holds. `centre` is written only on success.
bool Centre(Driver& d, const std::string& name, Vec2& centre, std::string& failure)
{
    std::string why;
    if (!d.StepUntil([&] { return d.Ready(name, &why); }, Driver::kDefaultWait)) {
        failure = name + " never became ready: " + why;
        return false;
    }
    if (!ui::IsTappable(d.world(), name, &why)) {
        failure = name + " cannot be tapped: " + why;
        return false;
    }
    auto rect = ui::FindScreenRect(d.world(), name);
    if (!rect) {
        failure = name + " has no place on screen";
        return false;
    }
    centre = Vec2(rect->center().x, rect->center().y);
    return true;
}

void RegisterBuiltIns()
{
    // The table outlives a Driver, so one filling serves the whole process. Register replaces an
    // entry of the same name, so the commands below win over a namesake from the calls above them.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFleetCommand();
    RegisterRecordCommands();
    RegisterCamerasCommand();
    RegisterMonkeyCommand();
    RegisterPilotCommand();
    RegisterCareerRecordCommands();
    RegisterPlaneChangeCommand();
    RegisterAdvertCommands();
    RegisterRoomCommands();
    RegisterRacePilot();
    RegisterLayoutCommand();
    RegisterCareerCommands();
    RegisterSoundCommands();
    Driver::Register(
        "until", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            if (w.size() < 2 || w.size() > 3) {
                f = "usage: until NAME [SECONDS]";
                return false;
            }
            double seconds = Driver::kDefaultWait;
            if (w.size() == 3 && !ParseAmount(w[2], seconds)) {
                f = "'" + w[2] + "' is not a number of seconds";
                return false;
            }
            std::string why;
            if (!d.StepUntil([&] { return d.Ready(w[1], &why); }, seconds)) {
                f = w[1] + " did not appear within " + w[w.size() == 3 ? 2 : 0] + " seconds: " + why;
                // Without a given time, the message above has the command's own name where the
                // seconds go, so it is built again.
                if (w.size() != 3)
                    f = w[1] + " did not appear: " + why;
                return false;
            }
            return true;
        });
    // The object shows but takes no input: a button switched off, a popup behind another.
    Driver::Register("disabled",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() != 2) {
                             f = "usage: disabled NAME";
                             return false;
                         }
                         // One frame lets the last command take effect, and there is no further
                         // wait. Ready is also false for a missing object, so absence is ruled out
                         // first; otherwise a misspelt name would pass.
                         d.Step();
                         if (!d.world().Find(w[1])) {
                             f = "no active object named " + w[1];
                             return false;
                         }
                         if (d.Ready(w[1])) {
                             f = w[1] + " takes input";
                             return false;
                         }
                         return true;
                     });
    Driver::Register("tap",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() != 2) {
                             f = "usage: tap NAME";
                             return false;
                         }
                         Vec2 c;
                         if (!Centre(d, w[1], c, f))
                             return false;
                         d.Touch(c);
                         return true;
                     });
    Driver::Register("drag",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         double dx = 0, dy = 0;
                         if (w.size() != 4) {
                             f = "usage: drag NAME DX DY";
                             return false;
                         }
                         try {
                             dx = std::stod(w[2]);
                             dy = std::stod(w[3]);
                         } catch (const std::exception&) {
                             f = "DX and DY must be numbers of pixels";
                             return false;
                         }
                         Vec2 c;
                         if (!Centre(d, w[1], c, f))
                             return false;
                         d.Drag(c, Vec2(dx, dy));
                         return true;
                     });
    Driver::Register("key",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         if (w.size() < 2 || w.size() > 3) {
                             f = "usage: key NAME [SECONDS]";
                             return false;
                         }
                         KeyCode key = KeyFromName(w[1]);
                         if (key == KeyCode::None) {
                             f = "'" + w[1] + "' is not a key";
                             return false;
                         }
                         double seconds = 0;
                         if (w.size() == 3 && !ParseAmount(w[2], seconds)) {
                             f = "'" + w[2] + "' is not a number of seconds";
                             return false;
                         }
                         // Press and release go in separate frames, so the key is down for at
                         // least one. `key NAME 2` runs the press frame, then two seconds of
                         // frames, then the release frame.
                         d.InjectThenStep([key] { Input::InjectKey(key, true); });
                         if (seconds > 0)
                             d.StepSeconds(seconds);
                         d.InjectThenStep([key] { Input::InjectKey(key, false); });
                         return true;
                     });
    Driver::Register("type",
                     [](Driver& d, const std::vector<std::string>&, const std::string& rest, std::string&) {
                         d.InjectThenStep([rest] { Input::InjectText(rest); });
                         return true;
                     });
    Driver::Register("back",
                     [](Driver& d, const std::vector<std::string>&, const std::string&, std::string&) {
                         d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, true); });
                         d.InjectThenStep([] { Input::InjectKey(KeyCode::Escape, false); });
                         return true;
                     });
    Driver::Register("wait",
                     [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
                         double seconds = 0;
                         if (w.size() != 2 || !ParseAmount(w[1], seconds)) {
                             f = "usage: wait SECONDS";
                             return false;
                         }
                         // `wait 0` is accepted and runs no frame.
                         d.StepSeconds(seconds);
                         return true;
                     });
    Driver::Register("expect",
                     [](Driver& d, const std::vector<std::string>&, const std::string& rest, std::string& f) {
                         // Looks at the labels as they stand, with no step and no wait. The text
                         // must lie within a single label.
                         std::string want = Lower(rest);
                         for (auto& t : d.VisibleTexts())
                             if (Lower(t).find(want) != std::string::npos)
                                 return true;
                         f = "no visible label contains \"" + rest + "\"";
                         return false;
                     });
    Driver::Register("absent",
                     [](Driver& d, const std::vector<std::string>&, const std::string& rest, std::string& f) {
                         std::string want = Lower(rest);
                         for (auto& t : d.VisibleTexts())
                             if (Lower(t).find(want) != std::string::npos) {
                                 f = "a visible label contains \"" + rest + "\": \"" + t + "\"";
                                 return false;
                             }
                         return true;
                     });
    Driver::Register(
        "shot", [](Driver& d, const std::vector<std::string>& w, const std::string&, std::string& f) {
            // The length test comes before substr: a name under four characters would make size()
            // - 4 wrap round, and substr would throw. Asking for five also turns down a bare
            // ".png".
            if (w.size() != 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") {
                f = "usage: shot FILE.png";
                return false;
            }
            if (!d.app().DrawNow() || !d.app().renderer() || !d.app().renderer()->CaptureToFile(w[1])) {
                f = "could not take a picture into " + w[1];
                return false;
            }
            return true;
        });
}

} // namespace

// Accepts a whole word as a number of zero or more. For "5s" std::stod returns 5 with `used` 1
// against a size of 2, so it is refused. Text with no number, or one too large for a double, makes
// stod throw and gives false. `out` may be written even when the result is false.
bool ParseAmount(const std::string& text, double& out)
{
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

Driver::Driver(App& app) : appRef(app)
{
    RegisterBuiltIns();
    // The mix runs with the simulated clock, so sounds end when they would for a player.
    if (AudioSystem* audio = appRef.audio())
        audio->MixOnFrameClock(true);
    appRef.beforeFrame = [this](App&) {
        // The queue is moved out before it runs, so an input that queues another leaves that one
        // for the next frame and does not disturb this loop. clear() is there because a moved-from
        // vector has no promised contents.
        auto now = std::move(pending);
        pending.clear();
        for (auto& inject : now)
            inject();
    };
}

// Queues one input and runs the frame that receives it, so two calls in a row reach the game one
// frame apart.
void Driver::InjectThenStep(std::function<void()> inject)
{
    pending.push_back(std::move(inject));
    Step();
}

void Driver::Register(const std::string& name, Command command)
{
    Commands()[name] = std::move(command);
}

World& Driver::world()
{
    return appRef.world();
}

void Driver::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        appRef.Step();
        PaceWithTheRoom();
    }
}

void Driver::PaceWithTheRoom()
{
    // The room's clock and the other players run in real time: while the race client is on line
    // (or trying to be), game time may not run ahead of the wall clock. The same holds while a
    // request to the online services is on its way, or a wait for its answer would pass in an
    // instant of the wall clock.
    using Clock = std::chrono::steady_clock;
    auto* http = world().GetSystem<HttpSystem>();
    bool online = online::MultiplayerClient::Shared().State() != online::ClientState::Disconnected ||
                  (http && http->client.Pending() > 0);
    double now = world().time.unscaledTime;
    // Going off line drops the start marks, so game time gained while running freely does not
    // count as being ahead when the next connection begins.
    if (!online) {
        pacing = false;
        return;
    }
    if (!pacing) {
        pacing = true;
        paceRealStart = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        paceGameStart = now;
        return;
    }
    double real = std::chrono::duration<double>(Clock::now().time_since_epoch()).count() - paceRealStart;
    // Both times count from the marks, not from the last frame, so errors in the sleeps do not add
    // up. If the game has moved 2.0 s and the wall clock 0.5 s, it sleeps 1.5 s; a game that is
    // behind does not sleep and may catch up.
    double ahead = (now - paceGameStart) - real;
    if (ahead > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

void Driver::StepSeconds(double seconds)
{
    double start = world().time.unscaledTime;
    // The small margin absorbs rounding: ten frames of 0.1 add up to just under 1, and without it
    // a wait of 1 would run an eleventh. Quitting ends the wait early.
    while (world().time.unscaledTime - start < seconds - 1e-9 && !appRef.quitting())
        Step();
}

// Tests before it steps, so a condition that already holds costs no frame, and tests once more
// after the last step before giving up. False can also mean that the app is quitting.
bool Driver::StepUntil(const std::function<bool()>& test, double seconds)
{
    double start = world().time.unscaledTime;
    for (;;) {
        if (test())
            return true;
        if (world().time.unscaledTime - start > seconds || appRef.quitting())
            return false;
        Step();
    }
}

// An object with neither a Selectable nor a CanvasGroup, such as a plain label, is ready as soon
// as it is found, whatever its group state says. `why` may be null and is written only when the
// answer is false.
bool Driver::Ready(const std::string& name, std::string* why)
{
    Object* o = world().Find(name);
    if (!o) {
        if (why)
            *why = "no active object of that name";
        return false;
    }
    ui::GroupState group = ui::GroupStateOf(*o);
    if (auto* s = o->GetComponent<ui::Selectable>()) {
        if (!s->IsInteractable() || !group.interactable) {
            if (why)
                *why = "it does not take input";
            return false;
        }
        return true;
    }
    if (o->GetComponent<ui::CanvasGroup>() && !group.interactable) {
        if (why)
            *why = "it does not take input yet";
        return false;
    }
    return true;
}

std::vector<std::string> Driver::VisibleTexts()
{
    std::vector<std::string> out;
    auto& events = ui::EventSystem::Of(world());
    events.UpdateLayout();
    for (ui::Canvas* canvas : events.CanvasesInDrawOrder())
        ui::ForEachGraphic(*canvas, [&](ui::Graphic& g, const ClipRect&, const ui::GroupState& state) {
            auto* t = dynamic_cast<ui::Text*>(&g);
            // Faded-out labels are left out: the group's alpha and the label's own must each be
            // above 0.01. The clip rectangle plays no part in this test.
            if (t && state.alpha > 0.01f && g.color.a > 0.01f && !t->text().empty())
                out.push_back(t->text());
        });
    return out;
}

std::string Driver::VisibleTextsJson()
{
    nlohmann::json j = VisibleTexts();
    // -1 keeps the list on one line. With `replace`, bytes that are not valid UTF-8 become
    // replacement characters; the default handler would throw while a failure is being reported.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Driver::Touch(Vec2 position)
{
    InjectThenStep([position] { Input::InjectPointerDown(kTouchId, position); });
    InjectThenStep([position] { Input::InjectPointerUp(kTouchId, position); });
}

// Takes 14 frames: one down, twelve moves and one up. For a delta of 120 pixels each move covers
// 10, and the twelfth lands on the end point, where the finger then lifts.
void Driver::Drag(Vec2 from, Vec2 delta)
{
    constexpr int kSteps = 12;
    InjectThenStep([from] { Input::InjectPointerDown(kTouchId, from); });
    for (int i = 1; i <= kSteps; ++i) {
        Vec2 at = from + delta * (double(i) / kSteps);
        InjectThenStep([at] { Input::InjectPointerMove(kTouchId, at); });
    }
    Vec2 end = from + delta;
    InjectThenStep([end] { Input::InjectPointerUp(kTouchId, end); });
}

// Blank lines and lines whose first word starts with # succeed and do nothing. Command names match
// exactly, case included. A handler gets the words with its own name at 0, and may call Run again,
// as `home` does for its `set` lines.
bool Driver::Run(const std::string& line, std::string& failure)
{
    auto words = Words(line);
    if (words.empty() || words[0][0] == '#')
        return true;
    auto it = Commands().find(words[0]);
    if (it == Commands().end()) {
        failure = "unknown command '" + words[0] + "'";
        return false;
    }
    return it->second(*this, words, RestAfterFirstWord(line), failure);
}

} // namespace vt::drive
