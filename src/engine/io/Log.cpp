/*
 * Counts warnings and errors, prints lines through spdlog to stderr, and passes them on to
 * registered listeners. One State, built on first use, holds the counters, the threshold and the
 * listeners. The threshold limits printing alone: a debug line that is not printed still reaches
 * the listeners.
 */
#include "engine/io/Log.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace vt::Log {
namespace {
struct State {
    std::mutex mutex;
    Level level = Level::Info;
    int errors = 0;
    int warnings = 0;
    int nextId = 1;
    std::map<int, std::function<void(Level, const std::string&)>> listeners;
    std::shared_ptr<spdlog::logger> logger;
    State()
    {
        // spdlog registers the logger by name and throws if the name is taken, so State must be
        // built just once.
        logger = spdlog::stderr_color_mt("vantor");
        logger->set_pattern("%^[%L]%$ %v");
        // spdlog lets everything through here, leaving the level field as the sole filter.
        logger->set_level(spdlog::level::trace);
        // An unrecognised value, including one in capitals, leaves Info in force.
        if (const char* env = std::getenv("VANTOR_LOG")) {
            std::string v = env;
            if (v == "debug")
                level = Level::Debug;
            else if (v == "warning")
                level = Level::Warning;
            else if (v == "error")
                level = Level::Error;
        }
    }
};
State& S()
{
    static State s;
    return s;
}
} // namespace

void Write(Level level, const std::string& line)
{
    auto& s = S();
    std::map<int, std::function<void(Level, const std::string&)>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level == Level::Error)
            ++s.errors;
        if (level == Level::Warning)
            ++s.warnings;
        // The listeners are copied under the lock and called after its release, so one of them may
        // log or remove itself without deadlocking on this non-recursive mutex.
        listeners = s.listeners;
        if (level >= s.level) {
            switch (level) {
            case Level::Debug: s.logger->debug(line); break;
            case Level::Info: s.logger->info(line); break;
            case Level::Warning: s.logger->warn(line); break;
            case Level::Error: s.logger->error(line); break;
            }
        }
    }
    for (auto& [id, fn] : listeners)
        fn(level, line);
}

void SetLevel(Level level)
{
    S().level = level;
}
int ErrorCount()
{
    return S().errors;
}
int WarningCount()
{
    return S().warnings;
}
int AddListener(std::function<void(Level, const std::string&)> listener)
{
    std::lock_guard lock(S().mutex);
    // Ids rise from 1 and are not reused, so removing a stale id does nothing.
    int id = S().nextId++;
    S().listeners[id] = std::move(listener);
    return id;
}
void RemoveListener(int id)
{
    std::lock_guard lock(S().mutex);
    S().listeners.erase(id);
}

} // namespace vt::Log
