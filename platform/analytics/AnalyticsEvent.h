#pragma once
#include <optional>
#include <string>

namespace engine {

// One report to the analytics SDK: its name and, for a level start, the level as text.
struct AnalyticsEvent {
  std::string name;
  std::optional<std::string> level;

  // The record's line, without its newline: {"event":"LevelStarted","level":"7"}.
  std::string JsonLine() const;
  bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
