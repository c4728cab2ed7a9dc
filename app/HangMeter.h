#pragma once
#include "platform/math/Math.h"

namespace app {

// Measures how long one runner hangs: the longest run of consecutive fixed steps in which it is
// Falling yet stays within `reach` of where that run of steps began (a capsule caught on a
// plank's corner, neither standing nor sliding off). A step not Falling ends a run; a step that
// has left the reach starts a new one from where the runner is then.
class HangMeter {
 public:
  static constexpr float kReach = 0.5f;

  void Step(bool falling, engine::Vec3 position);
  // The longest run so far, in steps.
  int LongestSteps() const { return longest_; }

 private:
  int run_ = 0;
  engine::Vec3 start_{0.0f};
  int longest_ = 0;
};

}  // namespace app
