/*
 * Builds the reusable parts of a Bullet world and recycles one set of them. A set is checked for
 * emptiness when it is given back but reset only when it is taken again, so a waiting spare may
 * still carry its old callbacks and settings.
 */
#include "platform/physics/detail/BulletKit.h"

#include "platform/physics/detail/CastBroadphase.h"

namespace engine::physics_detail {
namespace {

btDefaultCollisionConstructionInfo Pools() {
  // Smaller pools than Bullet's default of 4096 each; past them Bullet allocates from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return pools;
}

}  // namespace

// The dispatcher is built from config and uses its pools, so config must stay declared before it:
// it is then made first and destroyed last.
BulletKit::BulletKit()
    : config(std::make_unique<btDefaultCollisionConfiguration>(Pools())),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<CastBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()) {}

BulletKit::~BulletKit() = default;

bool BulletKit::Empty() const {
  // Set 0 is the tree of moving proxies, set 1 the tree of still ones.
  return broadphase->m_sets[0].m_leaves == 0 && broadphase->m_sets[1].m_leaves == 0 &&
         broadphase->getOverlappingPairCache()->getNumOverlappingPairs() == 0 && dispatcher->getNumManifolds() == 0;
}

void BulletKit::Reset() {
  broadphase->resetPool(dispatcher.get());
  broadphase->m_prediction = 0;
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
  dispatcher->setNearCallback(&btCollisionDispatcher::defaultNearCallback);
  solver->reset();
}

std::unique_ptr<BulletKit> BulletKits::Take() {
  if (!spare_) return std::make_unique<BulletKit>();
  std::unique_ptr<BulletKit> kit = std::move(spare_);
  kit->Reset();
  return kit;
}

void BulletKits::GiveBack(std::unique_ptr<BulletKit> kit) {
  if (!spare_ && kit && kit->Empty()) spare_ = std::move(kit);
}

}  // namespace engine::physics_detail
