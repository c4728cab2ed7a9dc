#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The analytics record: one line appended per event, flushed at once so a crash loses nothing
// already reported. It never stops the game: a file that cannot be opened or written is
// reported once in the log and its lines are dropped from then on (a half-written line is not
// followed by more); nothing it does throws.
class AnalyticsFile {
 public:
  explicit AnalyticsFile(const std::filesystem::path& path);
  ~AnalyticsFile();
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // False when the line was dropped.
  bool Append(std::string_view line) noexcept;
  bool IsWriting() const { return file_ != nullptr; }

 private:
  void GiveUp(const char* what, const char* why) noexcept;

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace engine
