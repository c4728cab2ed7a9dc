#pragma once
#include "platform/math/Math.h"

namespace engine {

// What a renderer installs to draw debug lines: each line stays for `duration` seconds (0: one
// frame).
class DebugLineSink {
 public:
  virtual ~DebugLineSink() = default;
  virtual void Line(Vec3 from, Vec3 to, Vec4 color, float duration) = 0;
};

}  // namespace engine
