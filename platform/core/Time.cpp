/*
 * Advances the frame clocks; 0.016 s at scale 0.5 adds 0.008 to game time.
 */
#include "platform/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledDelta) {
  ++frameCount_;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * static_cast<double>(timeScale_);
  time_ += delta_;
}

}  // namespace engine
