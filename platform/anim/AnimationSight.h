#pragma once
#include "platform/math/Math.h"

namespace engine {

class Scene;

// Where the active camera can show something this frame, for animators that only matter when
// seen: within the distance where the fog hides everything (or the far plane, without fog) and
// not behind the camera. Generous on purpose (a margin for what stands around a point, and for
// the camera's own move before it is drawn): it only has to hold everything the frustum holds,
// whatever the window's shape.
struct AnimationSight {
  static constexpr float kMargin = 8.0f;

  Vec3 eye{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  float range = 0.0f;

  // The sight of the scene's main camera; false when it has none (then everything counts as seen).
  static bool Of(Scene& scene, AnimationSight& out);
  bool Sees(Vec3 point) const {
    const Vec3 to = point - eye;
    return glm::dot(to, to) <= range * range && glm::dot(to, forward) >= -kMargin;
  }
};

}  // namespace engine
