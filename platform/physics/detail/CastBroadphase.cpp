#include "platform/physics/detail/CastBroadphase.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// The box every node the slab test can accept overlaps: the segment's box grown by the cast
// shape's box, and by a margin well beyond the slab test's rounding (its parameters are
// computed from the segment's start and direction, not from its end point).
struct CastBox {
  btVector3 lo, hi;
};

CastBox BoxOf(const btVector3& from, const btVector3& to, const btVector3& aabbMin, const btVector3& aabbMax) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  lo += aabbMin;
  hi += aabbMax;
  btScalar reach = btScalar(1);
  for (int i = 0; i < 3; ++i) reach = std::max({reach, std::fabs(lo[i]), std::fabs(hi[i])});
  const btScalar margin = reach * btScalar(1e-4);
  return {lo - btVector3(margin, margin, margin), hi + btVector3(margin, margin, margin)};
}

bool Overlaps(const btDbvtVolume& volume, const CastBox& box) {
  const btVector3& mi = volume.Mins();
  const btVector3& mx = volume.Maxs();
  return mi.x() <= box.hi.x() && mx.x() >= box.lo.x() && mi.y() <= box.hi.y() && mx.y() >= box.lo.y() &&
         mi.z() <= box.hi.z() && mx.z() >= box.lo.z();
}

// Bullet's ray walk over one tree: depth first, the second child first. An inner node is only
// box-tested: its box holds its leaves' boxes, so it passes the box test wherever one of its
// leaves passes the slab test, and skipping the slab test there changes which nodes are opened
// but not which leaves are reported, nor their order.
void Walk(const btDbvtNode* root, const btVector3& from, const CastBox& box, btBroadphaseRayCallback& callback,
          const btVector3& aabbMin, const btVector3& aabbMax, std::vector<const btDbvtNode*>& stack) {
  if (!root) return;
  const btScalar lambdaMax = callback.m_lambda_max;
  stack.clear();
  stack.push_back(root);
  btVector3 bounds[2];
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    if (!Overlaps(node->volume, box)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
      continue;
    }
    bounds[0] = node->volume.Mins() - aabbMax;
    bounds[1] = node->volume.Maxs() - aabbMin;
    btScalar tmin = 1.f;
    if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0.f, lambdaMax))
      callback.process(static_cast<btBroadphaseProxy*>(node->data));
  }
}

}  // namespace

void CastBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
  const CastBox box = BoxOf(rayFrom, rayTo, aabbMin, aabbMax);
  // The moving proxies, then the still ones, as Bullet walks them.
  Walk(m_sets[0].m_root, rayFrom, box, rayCallback, aabbMin, aabbMax, stack_);
  Walk(m_sets[1].m_root, rayFrom, box, rayCallback, aabbMin, aabbMax, stack_);
}

}  // namespace engine::physics_detail
