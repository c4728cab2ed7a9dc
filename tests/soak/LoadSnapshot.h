#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"

namespace soak {

// The engine's figures at one scene load, taken at the same point of every load: the new scene
// built and its objects created and enabled, before any of them has had its first frame (so
// what a component makes on its first frame, a level, is not in it yet). Two snapshots of one
// scene are then of the same scene definition and compare directly; whatever outlived the old
// scene shows as more.
struct LoadSnapshot {
  std::string scene;
  int64_t visit = 0;  // the nth load of this scene, from 1
  std::vector<engine::DiagnosticCounter> counters;
  std::optional<int64_t> peakMemoryKiB;  // VmHWM when the snapshot was taken
  int64_t heapInUseKiB = 0;              // the allocator's bytes in use then
  double gameTime = 0.0;                 // seconds of game time since the run began
  double wallTime = 0.0;                 // seconds of wall-clock time since the probe began

  // A counter's value; one the snapshot lacks (a service not started yet) reads as 0.
  int64_t Value(const std::string& name) const {
    for (const engine::DiagnosticCounter& c : counters)
      if (c.name == name) return c.value;
    return 0;
  }
};

}  // namespace soak
