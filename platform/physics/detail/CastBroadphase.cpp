#include "platform/physics/detail/CastBroadphase.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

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

#if defined(__SSE__)
// Both corners of the box in one register each; the fourth lane is masked off.
struct Lanes {
  __m128 lo, hi;
  explicit Lanes(const CastBox& box) : lo(_mm_loadu_ps(box.lo.m_floats)), hi(_mm_loadu_ps(box.hi.m_floats)) {}
};

bool Overlaps(const btDbvtVolume& volume, const Lanes& box) {
  const __m128 below = _mm_cmple_ps(_mm_loadu_ps(volume.Mins().m_floats), box.hi);
  const __m128 above = _mm_cmpge_ps(_mm_loadu_ps(volume.Maxs().m_floats), box.lo);
  return (_mm_movemask_ps(_mm_and_ps(below, above)) & 7) == 7;
}
#else
using Lanes = CastBox;

bool Overlaps(const btDbvtVolume& volume, const CastBox& box) {
  const btVector3& mi = volume.Mins();
  const btVector3& mx = volume.Maxs();
  return mi.x() <= box.hi.x() && mx.x() >= box.lo.x() && mi.y() <= box.hi.y() && mx.y() >= box.lo.y() &&
         mi.z() <= box.hi.z() && mx.z() >= box.lo.z();
}
#endif

// Bullet's ray walk over one tree: depth first, the second child first. An inner node is only
// box-tested: its box holds its leaves' boxes, so it passes the box test wherever one of its
// leaves passes the slab test, and skipping the slab test there changes which nodes are opened
// but not which leaves are reported, nor their order.
void Walk(const btDbvtNode* root, const btVector3& from, const CastBox& box, btBroadphaseRayCallback& callback,
          const btVector3& aabbMin, const btVector3& aabbMax, std::vector<const btDbvtNode*>& stack) {
  const Lanes lanes(box);
  if (!root || !Overlaps(root->volume, lanes)) return;
  const btScalar lambdaMax = callback.m_lambda_max;
  stack.clear();
  stack.push_back(root);
  btVector3 bounds[2];
  // Every node on the stack has passed the box test: children are tested before they go on it,
  // which drops the same nodes as testing them after.
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    if (node->isinternal()) {
      if (Overlaps(node->childs[0]->volume, lanes)) stack.push_back(node->childs[0]);
      if (Overlaps(node->childs[1]->volume, lanes)) stack.push_back(node->childs[1]);
      continue;
    }
    bounds[0] = node->volume.Mins() - aabbMax;
    bounds[1] = node->volume.Maxs() - aabbMin;
    btScalar tmin = 1.f;
    if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0.f, lambdaMax))
      callback.process(static_cast<btBroadphaseProxy*>(node->data));
  }
}

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, sizeof a.m_floats) == 0; }

}  // namespace

void CastBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  bool docollide = false;
  if (proxy->stage == STAGECOUNT) {  // still -> moving
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    m_sets[1].remove(proxy->leaf);
    proxy->leaf = m_sets[0].insert(aabb, proxy);
    docollide = true;
  } else if (SameBits(aabbMin, proxy->m_aabbMin) && SameBits(aabbMax, proxy->m_aabbMax)) {
    // Set again to the box it has: its leaf already holds the box (a leaf is the proxy's box,
    // or that grown by the margin and the prediction), so the tree stays as it is and no pairs
    // are looked for. Only the stage is renewed, below, which decides when the proxy is handed
    // to the still tree.
    ++m_updates_call;
  } else {
    ++m_updates_call;
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (Intersect(proxy->leaf->volume, aabb)) {  // moving: the leaf is stretched along the motion
      const btVector3 delta = aabbMin - proxy->m_aabbMin;
      btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
      if (delta[0] < 0) velocity[0] = -velocity[0];
      if (delta[1] < 0) velocity[1] = -velocity[1];
      if (delta[2] < 0) velocity[2] = -velocity[2];
      if (m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
        ++m_updates_done;
        docollide = true;
      }
    } else {  // teleported
      m_sets[0].update(proxy->leaf, aabb);
      ++m_updates_done;
      docollide = true;
    }
  }
  btDbvtProxy*& from = m_stageRoots[proxy->stage];
  if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
  else from = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  proxy->stage = m_stageCurrent;
  btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
  proxy->links[0] = nullptr;
  proxy->links[1] = to;
  if (to) to->links[0] = proxy;
  to = proxy;
  if (docollide) {
    m_needcleanup = true;
    if (!m_deferedcollide) {
      PairWith(m_sets[1].m_root, *proxy);
      PairWith(m_sets[0].m_root, *proxy);
    }
  }
}

// Bullet pairs a moved leaf with a tree by its tree-against-tree walk, the leaf as the second
// tree; with a single leaf that walk is this one, node for node: depth first, the second child
// first, the leaf itself skipped, each leaf that overlaps paired in the order it is reached.
void CastBroadphase::PairWith(const btDbvtNode* root, btDbvtProxy& proxy) {
  const btDbvtNode* leaf = proxy.leaf;
  // Bullet's box test of two volumes, on both corners at once (the same comparisons).
  const Lanes lanes(CastBox{leaf->volume.Mins(), leaf->volume.Maxs()});
  auto wanted = [&](const btDbvtNode* node) { return node != leaf && Overlaps(node->volume, lanes); };
  if (!root || !wanted(root)) return;
  pairStack_.clear();
  pairStack_.push_back(root);
  // Children are tested before they go on the stack, which drops the same nodes as testing
  // them after and keeps the order in which the rest are reached.
  while (!pairStack_.empty()) {
    const btDbvtNode* node = pairStack_.back();
    pairStack_.pop_back();
    if (node->isinternal()) {
      if (wanted(node->childs[0])) pairStack_.push_back(node->childs[0]);
      if (wanted(node->childs[1])) pairStack_.push_back(node->childs[1]);
    } else {
      m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(node->data), &proxy);
      ++m_newpairs;
    }
  }
}

void CastBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
  const CastBox box = BoxOf(rayFrom, rayTo, aabbMin, aabbMax);
  // The moving proxies, then the still ones, as Bullet walks them.
  Walk(m_sets[0].m_root, rayFrom, box, rayCallback, aabbMin, aabbMax, stack_);
  Walk(m_sets[1].m_root, rayFrom, box, rayCallback, aabbMin, aabbMax, stack_);
}

}  // namespace engine::physics_detail
