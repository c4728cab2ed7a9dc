/*
 * A LogCapture registers its own sink with the engine's log for as long as it lives, and the sink
 * turns each message it receives into a stored level and text. The query methods read that same
 * list, so Clear lets a test count afresh from a chosen point.
 */
#pragma once
// Collects what the game logs while a test runs, so a test can ask for "one warning".
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testsupport {

struct LoggedLine {
  spdlog::level::level_enum level;
  std::string text;
};

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LoggedLine> lines;

 protected:
  // base_sink calls this with its mutex held. The payload is only a view, so its characters are
  // copied into a string.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
  }
  // Lines are stored at once, leaving nothing to flush.
  void flush_() override {}
};

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<CaptureSink>()) { engine::AddLogSink(sink_); }
  ~LogCapture() { engine::RemoveLogSink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(spdlog::level::level_enum level) const;
  int Count(spdlog::level::level_enum level, const std::string& containing) const;
  bool Contains(const std::string& text) const;
  const std::vector<LoggedLine>& Lines() const { return sink_->lines; }
  void Clear() { sink_->lines.clear(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace testsupport
