#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace soak {

// The process's memory figures. Peak resident memory is the kernel's (VmHWM in
// /proc/self/status): it never falls, so a run that frees what it takes levels off and one that
// leaks climbs. Heap in use is the allocator's count of bytes handed out and not yet freed:
// what a leak adds to even while freed pages keep the peak still.
class ProcessMemory {
 public:
  // None when the figure cannot be read (no /proc).
  static std::optional<int64_t> PeakKiB();
  static int64_t HeapInUseKiB();
  // The "VmHWM:" line of a status text, in KiB.
  static std::optional<int64_t> ParseStatus(std::string_view status);
  // Whether `end` is more than `tolerance` (0.10: 10 %) above `baseline`.
  static bool GrewBeyond(int64_t baseline, int64_t end, double tolerance);
};

}  // namespace soak
