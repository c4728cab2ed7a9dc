/*
 * Collects frame times in seconds and derives the run's figures from the full list on each call,
 * with nothing cached. With no frames, the rate and the percentiles are 0.
 */
#include "platform/window/FrameStats.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double FrameStats::TotalSeconds() const { return std::accumulate(frames_.begin(), frames_.end(), 0.0); }

double FrameStats::FramesPerSecond() const {
  const double total = TotalSeconds();
  return total > 0.0 ? static_cast<double>(frames_.size()) / total : 0.0;
}

double FrameStats::Percentile(double p) const {
  if (frames_.empty()) return 0.0;
  // Sorts a copy, so the recorded frames keep their order.
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  const double clamped = std::clamp(p, 0.0, 100.0);
  // Nearest rank: the smallest value with at least p% of the frames at or below it.
  size_t rank = static_cast<size_t>(std::ceil(clamped / 100.0 * static_cast<double>(sorted.size())));
  // Percentile 0 gives rank 0, which is raised to 1, the shortest frame. With 4 frames, 50 gives
  // rank 2 and 99 gives ceil(3.96) = 4, the longest.
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

std::string FrameStats::Summary() const {
  return fmt::format("{} frames in {:.2f} s: {:.1f} fps, frame time median {:.2f} ms, 99th percentile {:.2f} ms",
                     frames_.size(), TotalSeconds(), FramesPerSecond(), Median() * 1000.0, Percentile(99.0) * 1000.0);
}

}  // namespace engine
