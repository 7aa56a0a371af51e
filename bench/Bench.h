#pragma once
// The benchmark program's cases. Each file under bench/ registers its cases by name; a case
// prints one "name value unit" line a figure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {
class Renderer;
class Window;
class World;
} // namespace vt

namespace vt::bench {

struct Case {
    std::string name;
    std::function<int()> run; // returns the exit code: 0 when it measured
};

std::vector<Case>& Cases();

struct Register {
    Register(std::string name, std::function<int()> run)
    {
        Cases().push_back({std::move(name), std::move(run)});
    }
};

/// Prints one figure.
void Report(const std::string& name, double value, const std::string& unit);

/// An offscreen window of that size, without vsync, for a case that draws; null, having said why
/// under the case's name, when none opens.
std::unique_ptr<Window> OpenWindow(const char* caseName, int width, int height);

/// The median of a list of times.
double Median(std::vector<double> values);

/// The time of one full-screen textured pass with this renderer, milliseconds: the floor every
/// frame pays, against which scenes are measured.
double FrameFloorMs(Renderer& renderer);

/// The floor's scene, kept in a world of its own so that it can be measured again beside a
/// running game (made before the game's world, which then stays the current one).
class FloorScene {
public:
    FloorScene();
    ~FloorScene();
    /// The median of that many finished passes, milliseconds.
    double Measure(Renderer& renderer, int frames);

private:
    std::unique_ptr<World> world;
};

} // namespace vt::bench
