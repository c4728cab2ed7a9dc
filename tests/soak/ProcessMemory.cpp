/*
 * Reads two memory figures, one from the kernel's status text and one from the C allocator, both
 * in KiB. PeakKiB only fetches the text and leaves the parsing to ParseStatus, which can therefore
 * be run on any string.
 */
#include "tests/soak/ProcessMemory.h"

#include <malloc.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace soak {

std::optional<int64_t> ProcessMemory::PeakKiB() {
  std::ifstream file("/proc/self/status");
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return ParseStatus(text.str());
}

int64_t ProcessMemory::HeapInUseKiB() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks obtained through mmap are counted apart in hblkhd, so both fields are summed; the
  // division rounds down.
  return static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
}

std::optional<int64_t> ProcessMemory::ParseStatus(std::string_view status) {
  constexpr std::string_view kKey = "VmHWM:";
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    // For a last line without a newline this passes the end of the text and stops the loop.
    at = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    int64_t value = 0;
    // from_chars skips no leading blanks, hence the trimming above; "VmHWM:  5120 kB" gives 5120.
    const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || value < 0) return std::nullopt;
    // The kernel writes "kB"; anything else is not the figure we know.
    std::string_view unit(next, static_cast<size_t>(line.data() + line.size() - next));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    if (unit != "kB") return std::nullopt;
    return value;
  }
  return std::nullopt;
}

bool ProcessMemory::GrewBeyond(int64_t baseline, int64_t end, double tolerance) {
  // The limit itself passes: from 1000 with 0.5, 1500 is accepted and 1501 is not.
  return static_cast<double>(end) > static_cast<double>(baseline) * (1.0 + tolerance);
}

}  // namespace soak
