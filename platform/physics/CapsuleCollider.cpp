/*
 * Derives a capsule's world radius, height and bounds from its set sizes, its axis and the
 * object's scale. The height builds on the radius and the bounds on both, so a change to
 * WorldRadius() reaches all three.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/detail/BoundsMath.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace engine {
namespace {

int Index(Axis axis) { return static_cast<int>(axis); }

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  direction_ = direction;
  ShapeChanged();
}

float CapsuleCollider::WorldRadius() const {
  const Vec3 scale = glm::abs(GetTransform().LossyScale());
  const int axis = Index(direction_);
  // The two axes other than the capsule's own, wrapping round: for Y (1) they are 2 and 0. The
  // larger scale wins.
  const float across = glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  return glm::max(glm::abs(radius_) * across, physics_detail::kMinSize);
}

float CapsuleCollider::WorldHeight() const {
  const float along = glm::abs(GetTransform().LossyScale()[Index(direction_)]);
  // Radius 0.5 and height 2 along Y at scale (3, 1, 1): the radius becomes 1.5, so the height
  // rises from 2 to 3.
  return glm::max(glm::abs(height_) * along, 2.0f * WorldRadius());
}

Bounds CapsuleCollider::ComputeWorldBounds() const {
  const float radius = WorldRadius();
  Vec3 local(0.0f);
  // Never negative, since WorldHeight() is at least twice the radius; for a sphere it is 0.
  local[Index(direction_)] = 0.5f * WorldHeight() - radius;  // from the centre to a cap's centre
  const Vec3 reach = glm::abs(GetTransform().Rotation() * local) + Vec3(radius);
  const Vec3 c = WorldCenter();
  return {c - reach, c + reach};
}

}  // namespace engine
