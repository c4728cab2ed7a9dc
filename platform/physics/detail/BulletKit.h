#pragma once
// Internal: the parts of a Bullet world that are costly to make and hold nothing of a world once
// its objects are gone: the collision configuration with its pools of manifolds and collision
// algorithms, the dispatcher, the broadphase with its pair cache, and the solver. An engine keeps
// one spare set (an engine service), so a reload hands the old world's set to the new world
// instead of freeing a megabyte of pools and clearing a fresh one.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::physics_detail {

struct BulletKit {
  BulletKit();
  ~BulletKit();
  BulletKit(const BulletKit&) = delete;
  BulletKit& operator=(const BulletKit&) = delete;

  // Nothing of a world left in it: no proxy, pair or manifold.
  bool Empty() const;
  // Back to the state of a fresh set: the broadphase's counters, stages and proxy ids (the pair
  // cache orders pairs by proxy id, so a reused set must number proxies from 1 again), no pair
  // filter, the solver's seed. Only for an empty set.
  void Reset();

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
};

class BulletKits {
 public:
  // The spare set, reset, or a new one when there is none (the first world, or two worlds alive
  // at once).
  std::unique_ptr<BulletKit> Take();
  // Kept as the spare when there is none yet and the set is empty; freed otherwise.
  void GiveBack(std::unique_ptr<BulletKit> kit);

  bool HasSpare() const { return spare_ != nullptr; }

 private:
  std::unique_ptr<BulletKit> spare_;
};

}  // namespace engine::physics_detail
