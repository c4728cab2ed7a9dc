#pragma once
#include "platform/math/Math.h"

namespace engine {

// A world position and rotation, without scale: what a rigid body has.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation = kIdentityRotation;

  // Linear for the position, spherical for the rotation; t = 0 gives a, t = 1 gives b.
  static Pose Blend(const Pose& a, const Pose& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::normalize(glm::slerp(a.rotation, b.rotation, t))};
  }
};

}  // namespace engine
