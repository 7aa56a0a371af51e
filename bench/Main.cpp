// vantor-bench [NAME...]: runs every benchmark, or the named ones.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Bench.h"
#include "engine/host/Window.h"

namespace vt::bench {

// The list is made on the first call, so objects at namespace scope in other source files can add
// to it before main, in whatever order they are set up.
std::vector<Case>& Cases()
{
    static std::vector<Case> cases;
    return cases;
}

// Whole values print without decimals, 600 as "600" and 2.5 as "2.500". The flush gets each figure
// out before the next case starts.
void Report(const std::string& name, double value, const std::string& unit)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        std::printf("%s %.0f %s\n", name.c_str(), value, unit.c_str());
    else
        std::printf("%s %.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

// Vsync is off so that frame times are not tied to the display's refresh. On failure the error is
// printed and the result is null, which the caller must check.
std::unique_ptr<Window> OpenWindow(const char* caseName, int width, int height)
{
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    o.vsync = false;
    o.resizable = false;
    std::string error;
    auto window = Window::Open(o, error);
    if (!window)
        std::fprintf(stderr, "%s: %s\n", caseName, error.c_str());
    return window;
}

// Takes a copy, so sorting leaves the caller's order alone. {1, 2, 4, 10} gives 3; an empty list
// gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace vt::bench

int main(int argc, char** argv)
{
    using namespace vt::bench;
    std::vector<std::string> wanted(argv + 1, argv + argc);
    int status = 0, ran = 0;
    // A failing case does not stop the rest; the last nonzero result becomes the exit status. An
    // unknown name is passed over unless no case ran at all, which returns 2.
    for (const Case& c : Cases()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end())
            continue;
        ++ran;
        if (int rc = c.run())
            status = rc;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark of that name; there are:");
        for (const Case& c : Cases())
            std::fprintf(stderr, " %s", c.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    return status;
}
