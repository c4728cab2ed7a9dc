#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"

namespace engine::physics_detail {
namespace {

bool IsDynamic(const ObjectInfo& info) { return info.body != nullptr && info.body->IsDynamic(); }

bool Collide(const ColliderState& a, const ColliderState& b) { return (a.layerRow >> b.layer) & 1u; }

// A compound's broadphase bits are the union of its children's, so the pair can be wider than
// what each child may touch: drop the points of children whose layers do not collide.
void DropCompoundContacts(btBroadphasePair& pair) {
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int m = 0; m < manifolds.size(); ++m) {
    btPersistentManifold* manifold = manifolds[m];
    const ObjectInfo* info0 = InfoOf(manifold->getBody0());
    const ObjectInfo* info1 = InfoOf(manifold->getBody1());
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      const ColliderState* a = ColliderAt(*info0, point.m_index0);
      const ColliderState* b = ColliderAt(*info1, point.m_index1);
      if (a && b && !Collide(*a, *b)) manifold->removeContactPoint(i);
    }
  }
}

}  // namespace

ColliderState* ColliderAt(const ObjectInfo& info, int childIndex) {
  switch (info.kind) {
    case ObjectInfo::Kind::Collider: return info.collider;
    case ObjectInfo::Kind::Compound:
      if (childIndex >= 0 && static_cast<size_t>(childIndex) < info.body->solids.size())
        return info.body->solids[static_cast<size_t>(childIndex)];
      return nullptr;
    case ObjectInfo::Kind::Empty: break;
  }
  return nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
    return false;
  const ObjectInfo* a = InfoOf(proxy0);
  const ObjectInfo* b = InfoOf(proxy1);
  if (!a || !b) return false;
  if (!a->body && !b->body) return false;  // static with static
  if (a->body == b->body) return false;    // two parts of one body
  if (a->kind == ObjectInfo::Kind::Empty || b->kind == ObjectInfo::Kind::Empty) return false;
  if ((a->trigger && b->mesh) || (b->trigger && a->mesh)) return false;
  return true;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const ObjectInfo* a = InfoOf(pair.m_pProxy0);
  const ObjectInfo* b = InfoOf(pair.m_pProxy1);
  if (a->trigger || b->trigger) return;
  if (!IsDynamic(*a) && !IsDynamic(*b)) {
    // A body that turned kinematic keeps the pair: its old points must not read as contacts.
    if (pair.m_algorithm) {
      btManifoldArray manifolds;
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int m = 0; m < manifolds.size(); ++m) manifolds[m]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (pair.m_algorithm && (a->kind == ObjectInfo::Kind::Compound || b->kind == ObjectInfo::Kind::Compound))
    DropCompoundContacts(pair);
}

}  // namespace engine::physics_detail
