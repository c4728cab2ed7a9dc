#include "platform/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace engine {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& path) {
  try {
    path_ = path.string();
    // Never inherited by anything the game might start, and never a FIFO that would hold the game.
    std::string error;
    const int fd = OpenRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd >= 0) {
      file_ = ::fdopen(fd, "a");
      if (!file_) {
        error = std::strerror(errno);
        ::close(fd);
      }
    }
    if (!file_) GiveUp("cannot be opened", error.c_str());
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
    GiveUp("cannot be written", std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
  }
  return ok;
}

void AnalyticsFile::GiveUp(const char* what, const char* why) noexcept {
  // The only message this record ever gives: after it the file is no longer used.
  try {
    LogWarning("the analytics record {} {} ({}); its events are dropped", path_, what, why);
  } catch (...) {
  }
}

}  // namespace engine
