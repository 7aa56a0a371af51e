#pragma once
// Logging: plain debug lines, warnings and errors, through spdlog. Tests can count errors and
// listen to every line.
#include <functional>
#include <string>

#include <fmt/format.h>

namespace vt::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, const std::string& line);
template <class... A> void Debug(fmt::format_string<A...> f, A&&... a)
{
    Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Info(fmt::format_string<A...> f, A&&... a)
{
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a)
{
    Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a)
{
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Lines below this level are dropped (default Info; VANTOR_LOG=debug shows all).
void SetLevel(Level level);
int ErrorCount();
int WarningCount();
/// Called with every line written, for tests and the driver. Returns an id for removal.
int AddListener(std::function<void(Level, const std::string&)> listener);
void RemoveListener(int id);

} // namespace vt::Log
