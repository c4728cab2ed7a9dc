#pragma once
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace content {

// Draws the rope on its object as a strip through its particles, each frame, rounded between
// them so a strand hangs as a smooth rope rather than a chain of straight pieces.
class RopeStrip : public engine::Component {
 public:
  // Points drawn between two particles, the second one included.
  static constexpr int kPointsPerSpan = 4;

  void AfterFrame() override;
};

// A curve through every one of `points` (a Catmull-Rom spline, its ends held at the first and
// last point), `perSpan` points for each span between two of them. Fewer than three points
// are returned as they are.
std::vector<engine::Vec3> SmoothThrough(std::span<const engine::Vec3> points, int perSpan);

}  // namespace content
