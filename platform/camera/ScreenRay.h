#pragma once
#include "platform/math/Math.h"

namespace engine {

// A ray from the camera through a screen point: it starts on the near plane, its direction has
// length 1.
struct ScreenRay {
  Vec3 origin;
  Vec3 direction;
  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
