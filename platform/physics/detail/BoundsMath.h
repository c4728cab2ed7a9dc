#pragma once
// Internal: world bounds of shapes placed by a rotation.
#include "platform/physics/Bounds.h"

namespace engine::physics_detail {

// The box around a box of half extents `half` turned by `rotation` about `center`.
inline Bounds RotatedBoxBounds(Vec3 center, Quat rotation, Vec3 half) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  Vec3 extent(0.0f);
  for (int axis = 0; axis < 3; ++axis)  // r[axis] is where the local axis ends up
    extent += glm::abs(r[axis]) * half[axis];
  return {center - extent, center + extent};
}

inline float MaxAbs(Vec3 v) { return glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))); }

}  // namespace engine::physics_detail
