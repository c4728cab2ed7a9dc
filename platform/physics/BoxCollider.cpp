/*
 * Turns a box's set size into world half extents and bounds; a new size is only stored and flagged
 * through ShapeChanged().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/detail/BoundsMath.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

Vec3 BoxCollider::WorldHalfExtents() const {
  // A mirrored scale still gives positive extents: size 2 at scale -3 gives 3.
  const Vec3 half = glm::abs(size_ * GetTransform().LossyScale()) * 0.5f;
  return glm::max(half, Vec3(physics_detail::kMinSize * 0.5f));
}

Bounds BoxCollider::ComputeWorldBounds() const {
  return physics_detail::RotatedBoxBounds(WorldCenter(), GetTransform().Rotation(), WorldHalfExtents());
}

}  // namespace engine
