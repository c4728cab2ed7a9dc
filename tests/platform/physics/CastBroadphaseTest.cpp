#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/detail/CastBroadphase.h"

using engine::physics_detail::CastBroadphase;

namespace {

// Writes down the proxies a walk hands over, in order, for a cast set up as Bullet's world sets
// up its ray and sweep callbacks.
struct Recorder final : btBroadphaseRayCallback {
  std::vector<intptr_t> seen;
  Recorder(const btVector3& from, const btVector3& to) {
    const btVector3 motion = to - from;
    const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(motion);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    seen.push_back(reinterpret_cast<intptr_t>(proxy->m_clientObject));
    return true;
  }
};

struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  CastBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;

  ~Scene() {
    for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  }
  void Add(const btVector3& lo, const btVector3& hi) {
    const auto id = reinterpret_cast<void*>(static_cast<intptr_t>(proxies.size() + 1));
    proxies.push_back(broadphase.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, id, 1, -1, &dispatcher));
  }
  void Move(size_t i, const btVector3& lo, const btVector3& hi) { broadphase.setAabb(proxies[i], lo, hi, &dispatcher); }
  void Update() { broadphase.calculateOverlappingPairs(&dispatcher); }
};

}  // namespace

// The walk hands over exactly the proxies Bullet's own walk does, in the same order, for rays
// and sweeps of every kind: short ground rays, long rays, rays along an axis (zero direction
// components), rays that start inside a box or end on one, sweeps that do not move, and far from
// the origin. Both trees are filled: a level's still colliders and the moving ones.
TEST(CastBroadphase, ReportsWhatBulletsWalkReportsInItsOrder) {
  std::mt19937 random(19);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto point = [&](float far) { return btVector3(uniform(-20, 20), uniform(-2, 8), uniform(-far, far)); };

  for (const float far : {300.0f, 20000.0f}) {
    SCOPED_TRACE(far);
    Scene scene;
    // A road: floors, long walls, small obstacles, and a few big boxes over much of it.
    for (int i = 0; i < 600; ++i) {
      const btVector3 at = point(far);
      const int kind = i % 10;
      const btVector3 half = kind < 3   ? btVector3(uniform(2, 8), 0.25f, uniform(2, 8))
                             : kind < 5 ? btVector3(0.25f, uniform(1, 3), uniform(5, 40))
                             : kind < 9 ? btVector3(uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1))
                                        : btVector3(uniform(10, 60), uniform(1, 10), uniform(10, 200));
      scene.Add(at - half, at + half);
    }
    for (int i = 0; i < 4; ++i) scene.Update();  // the untouched proxies settle in the still tree
    for (int step = 0; step < 3; ++step) {
      for (size_t i = 0; i < scene.proxies.size(); i += 7) {
        const btVector3 at = point(far), half(0.5f, 1, 0.5f);
        scene.Move(i, at - half, at + half);
      }
      scene.Update();
    }
    ASSERT_GT(scene.broadphase.m_sets[0].m_leaves, 0);
    ASSERT_GT(scene.broadphase.m_sets[1].m_leaves, 0);

    size_t reported = 0;
    for (int i = 0; i < 3000; ++i) {
      btVector3 from = point(far), to;
      btVector3 half(0, 0, 0);
      switch (i % 8) {
        case 0: to = from - btVector3(0, uniform(0.1f, 3), 0); break;  // a ground ray
        case 1: to = from + btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)); break;
        case 2: to = point(far); break;  // long
        case 3: to = from + btVector3(uniform(-50, 50), 0, 0); break;  // along one axis
        case 4: to = from; half = btVector3(0.5f, 1, 0.5f); break;  // a sweep that stays put
        case 5: to = from + btVector3(0, -0.2f, uniform(0.1f, 1)); half = btVector3(0.5f, 1, 0.5f); break;
        case 6: to = from + btVector3(0, 0, uniform(-80, 80)); half = btVector3(0.3f, 0.3f, 0.3f); break;
        default: {  // from a box's corner, or ending on one
          btVector3 lo, hi;
          scene.broadphase.getAabb(scene.proxies[static_cast<size_t>(i) % scene.proxies.size()], lo, hi);
          if (i & 1) {
            from = hi;
            to = hi + btVector3(0, -1, 0);
          } else {
            to = lo;
          }
          break;
        }
      }
      Recorder ours(from, to), bullets(from, to);
      scene.broadphase.rayTest(from, to, ours, -half, half);
      scene.broadphase.btDbvtBroadphase::rayTest(from, to, bullets, -half, half);
      ASSERT_EQ(ours.seen, bullets.seen) << "cast " << i;
      reported += ours.seen.size();
    }
    EXPECT_GT(reported, 3000u);  // the casts do meet proxies
  }
}

namespace {

// The broadphase's state as ids: which proxies sit at which stage in which order, the proxies'
// boxes, the pairs in the pair cache's order, and the sizes of both trees.
std::vector<intptr_t> StateOf(btDbvtBroadphase& broadphase, const std::vector<btBroadphaseProxy*>& proxies) {
  std::vector<intptr_t> state;
  for (btDbvtProxy* root : broadphase.m_stageRoots) {
    for (btDbvtProxy* p = root; p; p = p->links[1]) state.push_back(reinterpret_cast<intptr_t>(p->m_clientObject));
    state.push_back(-1);
  }
  for (btBroadphaseProxy* p : proxies) {
    btVector3 lo, hi;
    broadphase.getAabb(p, lo, hi);
    for (int i = 0; i < 3; ++i) state.push_back(static_cast<intptr_t>(lo[i] * 1000) ^ (static_cast<intptr_t>(hi[i] * 1000) << 20));
  }
  btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
  for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArray()[i];
    state.push_back(reinterpret_cast<intptr_t>(pair.m_pProxy0->m_clientObject) * 100000 +
                    reinterpret_cast<intptr_t>(pair.m_pProxy1->m_clientObject));
  }
  state.push_back(broadphase.m_sets[0].m_leaves);
  state.push_back(broadphase.m_sets[1].m_leaves);
  return state;
}

}  // namespace

// Boxes set again unchanged (a follower at each step's first bounds update, a resting body),
// moved a little within their leaves, teleported, left alone until they are still, and moved
// again: the broadphase ends each round exactly as Bullet's does, with the same proxies at the
// same stages in the same order, the same trees, and the same pairs found in the same order.
TEST(CastBroadphase, BoxUpdatesLeaveTheBroadphaseAsBulletsDo) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase bullets;
  CastBroadphase ours;
  bullets.m_prediction = ours.m_prediction = 4;  // as the world sets it
  std::vector<btBroadphaseProxy*> bulletProxies, ourProxies;
  std::vector<std::pair<btVector3, btVector3>> boxes;
  for (int i = 0; i < 80; ++i) {
    const btVector3 at(uniform(-20, 20), uniform(0, 4), uniform(-20, 20)), half(0.5f, 1, 0.5f);
    boxes.emplace_back(at - half, at + half);
    const auto id = reinterpret_cast<void*>(static_cast<intptr_t>(i + 1));
    bulletProxies.push_back(bullets.createProxy(at - half, at + half, BOX_SHAPE_PROXYTYPE, id, 1, -1, &dispatcher));
    ourProxies.push_back(ours.createProxy(at - half, at + half, BOX_SHAPE_PROXYTYPE, id, 1, -1, &dispatcher));
  }
  int unchanged = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    for (size_t i = 0; i < boxes.size(); ++i) {
      auto& [lo, hi] = boxes[i];
      const int what = static_cast<int>(random() % 6);
      if (what == 0) continue;  // left alone: moves to the still tree in time
      if (what == 1) {          // a step's small move
        const btVector3 by(uniform(-0.05f, 0.05f), 0, uniform(-0.05f, 0.05f));
        lo += by;
        hi += by;
      } else if (what == 2) {   // a teleport
        const btVector3 by(uniform(-5, 5), 0, uniform(-5, 5));
        lo += by;
        hi += by;
      } else {
        ++unchanged;
      }
      for (int twice = 0; twice < 1 + (what == 5); ++twice) {  // some twice in one round
        bullets.setAabb(bulletProxies[i], lo, hi, &dispatcher);
        ours.setAabb(ourProxies[i], lo, hi, &dispatcher);
      }
    }
    bullets.calculateOverlappingPairs(&dispatcher);
    ours.calculateOverlappingPairs(&dispatcher);
    ASSERT_EQ(StateOf(ours, ourProxies), StateOf(bullets, bulletProxies));
    EXPECT_EQ(ours.m_updates_call, bullets.m_updates_call);
  }
  EXPECT_GT(unchanged, 1000);
  EXPECT_GT(bullets.getOverlappingPairCache()->getNumOverlappingPairs(), 10);
  for (btBroadphaseProxy* p : bulletProxies) bullets.destroyProxy(p, &dispatcher);
  for (btBroadphaseProxy* p : ourProxies) ours.destroyProxy(p, &dispatcher);
}
