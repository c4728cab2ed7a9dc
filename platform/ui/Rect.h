#pragma once
#include <algorithm>

#include "platform/math/Math.h"

namespace engine {

// An axis-aligned rectangle on the screen: pixels, origin bottom-left, y up. min <= max.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  // Edges count as inside, so a tap on the border of a button still hits it.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // From any two corners.
  static Rect FromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
};

}  // namespace engine
