/*
 * Counts consecutive falling steps around one anchor point, which moves once the runner gets
 * beyond the reach.
 */
#include "app/HangMeter.h"

#include <algorithm>

namespace app {

void HangMeter::Step(bool falling, engine::Vec3 position) {
  if (!falling) {
    run_ = 0;
    return;
  }
  if (run_ > 0 && glm::distance(position, start_) <= kReach) {
    ++run_;
  } else {
    run_ = 1;
    start_ = position;
  }
  longest_ = std::max(longest_, run_);
}

}  // namespace app
