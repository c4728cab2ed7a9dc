/*
 * Turns the radius and the object's scale into a world-space sphere and its box, and reports a new
 * radius through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/detail/BoundsMath.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

float SphereCollider::WorldRadius() const {
  // A radius of 0.5 under scale (1, -3, 2) gives 1.5.
  return glm::max(glm::abs(radius_) * physics_detail::MaxAbs(GetTransform().LossyScale()), physics_detail::kMinSize);
}

Bounds SphereCollider::ComputeWorldBounds() const {
  const Vec3 c = WorldCenter();
  const Vec3 r(WorldRadius());
  return {c - r, c + r};
}

}  // namespace engine
