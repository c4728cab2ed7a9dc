/*
 * Passes each draw matrix request to the provider, or straight to the transform.
 */
#include "platform/fx/VisualPoses.h"

#include "platform/core/Transform.h"

namespace engine {

Mat4 VisualPoses::DrawMatrix(const Transform& transform) const {
  return provider_ ? provider_->DrawMatrix(transform) : transform.LocalToWorld();
}

}  // namespace engine
