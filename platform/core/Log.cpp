#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/core/RegularFile.h"

namespace engine {

std::shared_ptr<spdlog::logger> Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    // Two filters apply in turn: the logger passes debug and above, then this sink holds back what
    // is below info, so debug lines show only in sinks with a lower level.
    err->set_level(spdlog::level::info);
    auto l = std::make_shared<spdlog::logger>("limbrush", err);
    l->set_level(spdlog::level::debug);
    l->set_pattern("[%l] %v");
    l->flush_on(spdlog::level::warn);
    return l;
  }();
  return logger;
}

void AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink) { Logger()->sinks().push_back(std::move(sink)); }

void RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = Logger()->sinks();
  std::erase(sinks, sink);
}

bool AddLogFile(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // In a web page the data folder is copied to IndexedDB after every commit: a log file of up to
  // a megabyte would go with each copy. The browser's console keeps the log instead.
  (void)path;
  return false;
#endif
  // spdlog opens the file itself, and a FIFO there would hold the game at start-up.
  if (const std::string what = NotRegularFile(path); !what.empty()) {
    Logger()->warn("log file {} cannot be opened ({}); logging to standard error only", path,
                   NotRegularFileReason(what));
    return false;
  }
  try {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1024 * 1024, 3);
    file->set_level(spdlog::level::debug);
    file->set_pattern("[%l] %v");
    AddLogSink(file);
    return true;
  } catch (const std::exception& e) {
    Logger()->warn("log file {} cannot be opened ({}); logging to standard error only", path, e.what());
    return false;
  }
}

void SetLogLevel(spdlog::level::level_enum level) { Logger()->sinks().front()->set_level(level); }

}  // namespace engine
