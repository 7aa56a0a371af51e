#pragma once
// The commands of vantor-drive. Each runs the game for as many frames as it needs on the
// simulated clock and answers whether it held. Game-level commands (the test pilot, record
// prints) register themselves beside the built-in ones.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace vt {
class App;
class World;
class Object;
} // namespace vt

namespace vt::drive {

class Driver {
public:
    explicit Driver(App& app);

    /// Runs one script line; false with `failure` saying why. Blank lines and # comments pass.
    bool Run(const std::string& line, std::string& failure);

    using Command = std::function<bool(Driver&, const std::vector<std::string>& words,
                                       const std::string& rest, std::string& failure)>;
    static void Register(const std::string& name, Command command);

    App& app() { return appRef; }
    World& world();
    /// Runs frames on the simulated clock.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// Runs frames until the test holds or `seconds` of game time pass; true when it held.
    bool StepUntil(const std::function<bool()>& test, double seconds);
    /// An active object of that name exists and takes input, if it is a screen, popup or button.
    bool Ready(const std::string& name, std::string* why = nullptr);
    std::vector<std::string> VisibleTexts();
    std::string VisibleTextsJson();
    /// A touch at a screen point, down and up on two frames.
    void Touch(Vec2 position);
    /// Runs `inject` at the start of the next frame, after the input layer began it, so that
    /// the frame sees what was injected as new (a press, a key going down).
    void InjectThenStep(std::function<void()> inject);
    void Drag(Vec2 from, Vec2 delta);

    static constexpr double kDefaultWait = 60; // seconds of game time
    static constexpr int kTouchId = 7;

private:
    void PaceWithTheRoom();
    App& appRef;
    bool pacing = false;
    double paceRealStart = 0, paceGameStart = 0;
    std::vector<std::function<void()>> pending;
};

/// Reads a word that is wholly a number, zero or more (a count of seconds, a sound level).
bool ParseAmount(const std::string& text, double& out);

} // namespace vt::drive
