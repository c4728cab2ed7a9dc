#pragma once
// Internal: Bullet's dynamic-tree broadphase with a cheaper walk for rays and sweeps, and a cheaper
// update of a proxy's box. Every cast
// (the runners' ground rays, and the continuous-collision sweeps inside a step) walks both trees
// of proxies; the walk tests each node it reaches with a ray-box slab test. Most nodes a short
// cast reaches lie beside it, so the walk first tries the cheap box test of the cast's
// bounding box and runs the slab test only where that passes. The slab test is Bullet's own and
// the walk's order is Bullet's, so a cast reports the same proxies in the same order.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace engine::physics_detail {

class CastBroadphase final : public btDbvtBroadphase {
 public:
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  // Bullet's update of a proxy's box, step for step, with two shortcuts: a moving proxy set again
  // to the box it has (a follower at each step's first bounds update, a resting body) only
  // renews its stage, and a moved leaf is paired with each tree by a walk of one tree rather
  // than Bullet's general walk of two.
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  void PairWith(const btDbvtNode* root, btDbvtProxy& proxy);

  std::vector<const btDbvtNode*> stack_;      // kept between casts
  std::vector<const btDbvtNode*> pairStack_;  // kept between updates
};

}  // namespace engine::physics_detail
