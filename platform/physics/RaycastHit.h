#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class Collider;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
};

// The nearest thing a cast met. The collider is a weak reference: a hit kept past the call reads
// as empty once its collider is gone.
struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};     // the surface normal, turned to face the cast's origin
  float distance = 0.0f;  // along the cast; for a sphere cast, how far the sphere's centre travelled
  Ref<Collider> collider;
};

}  // namespace engine
