/*
 * Gives the wall-clock time in seconds, from the injected source when one is set and otherwise
 * from the system clock.
 */
#include "engine/scene/Time.h"

#include <chrono>

namespace vt::WallClock {
namespace {
std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}
} // namespace

double Now()
{
    if (Source())
        return Source()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Set(std::function<double()> source)
{
    Source() = std::move(source);
}

} // namespace vt::WallClock
