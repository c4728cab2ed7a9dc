#pragma once
// Internal: which pairs of Bullet objects physics looks at.
#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/ObjectInfo.h"

namespace engine::physics_detail {

inline ObjectInfo* InfoOf(const btCollisionObject* object) {
  return static_cast<ObjectInfo*>(object->getUserPointer());
}
inline ObjectInfo* InfoOf(const btBroadphaseProxy* proxy) {
  return InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}
// The collider a Bullet object stands for; for a compound, the one of the child index.
ColliderState* ColliderAt(const ObjectInfo& info, int childIndex);

// The broadphase filter: the layer matrix (through the proxies' group and mask bits), and never
// static with static, two parts of one body, a trigger with a triangle mesh, or a body without
// solid colliders. Only pairs it accepts exist, so they are all the narrowphase and the trigger
// tests ever see.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The dispatcher's near callback. Triggers never enter the narrowphase (their overlaps are
// decided after the step), nor do two colliders neither of which is dynamic; contacts between a
// compound's child and a collider whose layers do not collide are dropped before the solver.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

}  // namespace engine::physics_detail
