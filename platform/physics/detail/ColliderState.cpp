/*
 * Makes a collider's Bullet object on first use, and takes the collider out of its world and the
 * process-wide count when the state dies.
 */
#include "platform/physics/detail/ColliderState.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/Counters.h"
#include "platform/physics/detail/WorldImpl.h"

namespace engine::physics_detail {

ColliderState::ColliderState(Collider& owner) : collider(owner) {}

ColliderState::~ColliderState() {
  // Runs before the members are destroyed, so the world can still reach the object and shape.
  if (world) world->Unregister(*this);
  if (object) --counters::bulletObjects;
}

uint64_t ColliderState::Serial() const { return collider.Serial(); }

bool ColliderState::IsMesh() const { return collider.Kind() == ColliderKind::Mesh; }

btCollisionObject& ColliderState::Object() {
  if (!object) {
    object = std::make_unique<btCollisionObject>();
    object->setUserPointer(&info);
    ++counters::bulletObjects;
  }
  return *object;
}

const btConvexShape* ColliderState::Convex() const {
  if (!shape || !shape->isConvex()) return nullptr;
  return static_cast<const btConvexShape*>(shape.get());
}

}  // namespace engine::physics_detail
