/*
 * Answers questions about the captured lines by scanning them from the start on each call; text
 * matches are case-sensitive substrings.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {

int LogCapture::Count(spdlog::level::level_enum level) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& l : sink_->lines) n += l.level == level;
  return n;
}

int LogCapture::Count(spdlog::level::level_enum level, const std::string& containing) const {
  int n = 0;
  for (const auto& l : sink_->lines) n += l.level == level && l.text.find(containing) != std::string::npos;
  return n;
}

bool LogCapture::Contains(const std::string& text) const {
  for (const auto& l : sink_->lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace testsupport
