#include "platform/analytics/AnalyticsFile.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& path) {
  try {
    path_ = path.string();
    // "e": not inherited by anything the game might start.
    file_ = std::fopen(path_.c_str(), "ae");
    if (!file_) GiveUp("cannot be opened", errno);
  } catch (...) {
    file_ = nullptr;
  }
}

AnalyticsFile::~AnalyticsFile() {
  if (file_) std::fclose(file_);
}

bool AnalyticsFile::Append(std::string_view line) noexcept {
  if (!file_) return false;
  const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF &&
                  std::fflush(file_) == 0;
  if (!ok) {
    GiveUp("cannot be written", errno);
    std::fclose(file_);
    file_ = nullptr;
  }
  return ok;
}

void AnalyticsFile::GiveUp(const char* what, int error) noexcept {
  // The only message this record ever gives: after it the file is no longer used.
  try {
    LogWarning("the analytics record {} {} ({}); its events are dropped", path_, what, std::strerror(error));
  } catch (...) {
  }
}

}  // namespace engine
