#include "content/ContentFolder.h"

#include <system_error>

namespace content {

std::filesystem::path ContentFolder() {
#if defined(__EMSCRIPTEN__)
  return "/data";
#else
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";  // no /proc: beside the working folder, where the program usually is
  return program.parent_path() / "data";
#endif
}

std::filesystem::path ShippedLevelsFile() { return ContentFolder() / "levels.txt"; }
std::filesystem::path ShippedSegmentsFile() { return ContentFolder() / "segments.txt"; }

}  // namespace content
