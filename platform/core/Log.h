#pragma once
// The debug log: the game's lines ("jump", "landed") at debug level, warnings and errors as they
// come. Everything goes through one spdlog logger so tests can count what was said.
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

namespace engine {

std::shared_ptr<spdlog::logger> Logger();

template <class... A>
void LogDebug(spdlog::format_string_t<A...> f, A&&... a) { Logger()->debug(f, std::forward<A>(a)...); }
template <class... A>
void LogInfo(spdlog::format_string_t<A...> f, A&&... a) { Logger()->info(f, std::forward<A>(a)...); }
template <class... A>
void LogWarning(spdlog::format_string_t<A...> f, A&&... a) { Logger()->warn(f, std::forward<A>(a)...); }
template <class... A>
void LogError(spdlog::format_string_t<A...> f, A&&... a) { Logger()->error(f, std::forward<A>(a)...); }

// Adds a sink to the game's logger (a log file, a test's capture).
void AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
// Adds a rotating log file (about 1 MiB x 3). Returns false, and says so once on standard
// error, when it cannot be opened; the game goes on with standard error alone.
bool AddLogFile(const std::string& path);
void SetLogLevel(spdlog::level::level_enum level);

}  // namespace engine
