#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/detail/TriggerOverlap.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;
using engine::physics_detail::ConvexOverlap;
using engine::physics_detail::GjkOverlap;
using engine::physics_detail::PlacedShape;

namespace {

constexpr float kPi = 3.14159265f;

btQuaternion RandomRotation(std::mt19937& rng) {
  std::normal_distribution<float> n(0.0f, 1.0f);
  btQuaternion q(n(rng), n(rng), n(rng), n(rng));
  return q.normalized();
}

// Whether the cores of two boxes share a point, by a grid over the second one's core: proof
// that they overlap when it finds one.
bool CoresShareAPoint(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
  const btVector3 ha = a.getHalfExtentsWithoutMargin(), hb = b.getHalfExtentsWithoutMargin();
  constexpr int kN = 80;
  for (int x = 0; x <= kN; ++x)
    for (int y = 0; y <= kN; ++y)
      for (int z = 0; z <= kN; ++z) {
        const btVector3 p(hb.x() * (2.0f * x / kN - 1), hb.y() * (2.0f * y / kN - 1), hb.z() * (2.0f * z / kN - 1));
        const btVector3 l = poseA.invXform(poseB(p));
        if (btFabs(l.x()) <= ha.x() && btFabs(l.y()) <= ha.y() && btFabs(l.z()) <= ha.z()) return true;
      }
  return false;
}

}  // namespace

// The shortcuts for two boxes must answer as GJK does, near the edge above all: random boxes of
// every shape and turn, placed around the distance where they start to touch, near the origin
// and at the far end of a long road. GJK is not always right: now and then it reports two boxes
// whose cores cross as apart (a few in ten thousand here). The separating axes see those
// overlaps, and each such disagreement must be one.
TEST(TriggerOverlap, BoxPairsAnswerAsGjkDoesOrSeeTheOverlapsItMisses) {
  std::mt19937 rng(19);
  std::uniform_real_distribution<float> size(0.05f, 12.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> around(0.6f, 1.15f);
  int overlaps = 0, missedByGjk = 0;
  const int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE(testing::Message() << "pair " << i);
    btBoxShape a(btVector3(size(rng), size(rng), size(rng)) * 0.5f);
    btBoxShape b(btVector3(size(rng), size(rng), size(rng)) * 0.5f);
    if (i % 3 == 0) b = btBoxShape(btVector3(size(rng), 0.2f, size(rng)));  // flat, as a road's trigger
    const btVector3 base = i % 2 == 0 ? btVector3(0, 0, 0) : btVector3(40.0f, -3.0f, 2600.0f);
    // Some upright (an obstacle turning about the upright, a trigger on a level stretch of road),
    // some the same way round, the others any way round.
    const bool upright = i % 4 == 1;
    auto turn = [&] { return upright ? btQuaternion(btVector3(0, 1, 0), 3.2f * unit(rng)) : RandomRotation(rng); };
    const btTransform poseA(i % 5 == 0 ? btQuaternion::getIdentity() : turn(), base);
    const btQuaternion turnB = i % 7 == 0 ? poseA.getRotation() : turn();
    btVector3 direction(unit(rng), upright ? 0.3f * unit(rng) : unit(rng), unit(rng));
    if (direction.length2() < 1e-4f) direction = btVector3(1, 0, 0);
    direction.normalize();
    // Along the direction, the distance where they start to touch.
    btScalar lo = 0, hi = 40;
    for (int k = 0; k < 40; ++k) {
      const btScalar mid = (lo + hi) / 2;
      (GjkOverlap({a, poseA, 0}, {b, btTransform(turnB, base + direction * mid), 0}) ? lo : hi) = mid;
    }
    // Half the pairs a hair either side of it, the others anywhere near it.
    const float scale = i % 2 == 0 ? 1.0f + 1e-4f * unit(rng) : around(rng);
    const btTransform poseB(turnB, base + direction * (lo * scale));
    const PlacedShape placedA{a, poseA, engine::physics_detail::BoundRadius(a)};
    const PlacedShape placedB{b, poseB, engine::physics_detail::BoundRadius(b)};
    const bool gjk = GjkOverlap(placedA, placedB);
    const bool fast = ConvexOverlap(placedA, placedB);
    overlaps += fast;
    if (gjk == fast) continue;
    ASSERT_FALSE(gjk) << "the shortcuts call apart two boxes GJK finds overlapping";
    ASSERT_TRUE(CoresShareAPoint(a, poseA, b, poseB)) << "the shortcuts call overlapping two boxes that are apart";
    ++missedByGjk;
  }
  EXPECT_LT(missedByGjk, kPairs / 1000);
  EXPECT_GT(overlaps, kPairs / 5);  // both answers well represented
  EXPECT_LT(overlaps, kPairs * 4 / 5);
}

namespace {

// The nearest a capsule's segment comes to a box's core, by points along it: no nearer than the
// truth, so a result within the margins proves an overlap.
btScalar SegmentToCore(const btBoxShape& box, const btTransform& poseBox, const btCapsuleShape& capsule,
                       const btTransform& poseCapsule) {
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  btScalar nearest = BT_LARGE_FLOAT;
  for (int k = 0; k <= 2000; ++k) {
    const btVector3 at(0, capsule.getHalfHeight() * (2.0f * k / 2000 - 1), 0);
    const btVector3 l = poseBox.invXform(poseCapsule(at));
    btVector3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::max(btFabs(l[i]) - core[i], btScalar(0));
    nearest = std::min(nearest, out.length());
  }
  return nearest;
}

}  // namespace

// A box and a capsule (a runner against the road's trigger boxes), either way round, turned any
// way, a hair apart or touching, near the origin and at the far end of a long road: the
// shortcuts answer as GJK does, or else see an overlap GJK misses.
TEST(TriggerOverlap, BoxAndCapsuleAnswerAsGjkDoesOrSeeTheOverlapsItMisses) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> size(0.05f, 12.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> around(0.6f, 1.15f);
  int overlaps = 0, missedByGjk = 0;
  const int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) {
    SCOPED_TRACE(testing::Message() << "pair " << i);
    btBoxShape box(btVector3(size(rng), i % 3 == 0 ? 0.2f : size(rng), size(rng)) * 0.5f);
    btCapsuleShape capsule(0.05f + 0.1f * size(rng), 0.2f * size(rng));
    const btVector3 base = i % 2 == 0 ? btVector3(0, 0, 0) : btVector3(40.0f, -3.0f, 2600.0f);
    const btTransform poseBox(i % 5 == 0 ? btQuaternion::getIdentity() : RandomRotation(rng), base);
    const btQuaternion turn = i % 4 == 1 ? btQuaternion::getIdentity() : RandomRotation(rng);  // some upright
    btVector3 direction(unit(rng), unit(rng), unit(rng));
    if (direction.length2() < 1e-4f) direction = btVector3(1, 0, 0);
    direction.normalize();
    btScalar lo = 0, hi = 40;
    for (int k = 0; k < 40; ++k) {
      const btScalar mid = (lo + hi) / 2;
      (GjkOverlap({box, poseBox, 0}, {capsule, btTransform(turn, base + direction * mid), 0}) ? lo : hi) = mid;
    }
    const float scale = i % 2 == 0 ? 1.0f + 1e-4f * unit(rng) : around(rng);
    const btTransform poseCapsule(turn, base + direction * (lo * scale));
    const PlacedShape placedBox{box, poseBox, engine::physics_detail::BoundRadius(box)};
    const PlacedShape placedCapsule{capsule, poseCapsule, engine::physics_detail::BoundRadius(capsule)};
    const bool boxFirst = (i / 2) % 2 == 1;  // the game asks either way round; GJK's own answer near the edge depends on it
    const bool gjk = boxFirst ? GjkOverlap(placedBox, placedCapsule) : GjkOverlap(placedCapsule, placedBox);
    const bool fast = boxFirst ? ConvexOverlap(placedBox, placedCapsule) : ConvexOverlap(placedCapsule, placedBox);
    overlaps += fast;
    if (gjk == fast) continue;
    ASSERT_FALSE(gjk) << "the shortcuts call apart a box and a capsule GJK finds overlapping";
    ASSERT_LE(SegmentToCore(box, poseBox, capsule, poseCapsule), box.getMargin() + capsule.getMargin())
        << "the shortcuts call overlapping a box and a capsule that are apart";
    ++missedByGjk;
  }
  EXPECT_LT(missedByGjk, kPairs / 1000);
  EXPECT_GT(overlaps, kPairs / 5);
  EXPECT_LT(overlaps, kPairs * 4 / 5);
}

// A bar turning on a kinematic body, as a spinner does on the road: it enters the trigger box it
// sweeps through with each of its ends in turn, and never the one far along the road.
TEST(TriggerOverlap, ATurningBarEntersTheNearTriggerWithEachEndAndNeverTheFarOne) {
  PhysicsFixture f;
  GameObject* nearBox = f.Logged("near", Vec3(0, 0, 2));
  PhysicsFixture::Trigger<BoxCollider>(nearBox, Vec3(1.0f));
  GameObject* farBox = f.Logged("far", Vec3(0, 0, 400));
  PhysicsFixture::Trigger<BoxCollider>(farBox, Vec3(1.0f));
  GameObject* bar = f.Logged("bar", Vec3(0));
  bar->AddComponent<BoxCollider>(Vec3(6.0f, 0.4f, 0.4f));
  PhysicsFixture::Body(bar, false, true);
  // Either end of the bar (3 long, 0.2 thick either side) reaches the box (x within 0.5, z from
  // 1.5) from about 64 degrees of turn towards +Z until about 116, and again half a turn on.
  std::vector<int> entered;  // degrees of turn
  for (int degrees = 0; degrees < 360; degrees += 6) {
    bar->GetTransform().SetRotation(glm::angleAxis(-degrees * kPi / 180.0f, Vec3(0, 1, 0)));
    const size_t before = f.events.size();
    f.Steps(1);
    if (f.events.size() == before) continue;
    entered.push_back(degrees);
    ASSERT_EQ(f.events.size(), before + 2);
    // The pair's lower serial hears first: the near box was made before the bar.
    EXPECT_EQ(f.events[before].self, "near");
    EXPECT_EQ(f.events[before].other, "bar");
    EXPECT_EQ(f.events[before + 1].self, "bar");
    EXPECT_EQ(f.events[before + 1].other, "near");
  }
  EXPECT_EQ(entered, (std::vector<int>{66, 246}));
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "far", "bar"), 0);
}

// A trigger turned a quarter of a half turn on a sliding kinematic body: it enters a solid box
// and then a trigger box on its way, each once, where its corner first reaches them.
TEST(TriggerOverlap, ASlidingTurnedTriggerEntersWhatItPassesOnceEach) {
  PhysicsFixture f;
  GameObject* solid = f.Logged("solid", Vec3(0));
  solid->AddComponent<BoxCollider>(Vec3(1.0f));
  GameObject* gate = f.Logged("gate", Vec3(4, 0, 0));
  PhysicsFixture::Trigger<BoxCollider>(gate, Vec3(1.0f));
  GameObject* slider = f.Logged("slider", Vec3(-4.95f, 0, 0));
  slider->GetTransform().SetRotation(glm::angleAxis(kPi / 4.0f, Vec3(0, 1, 0)));
  PhysicsFixture::Trigger<BoxCollider>(slider, Vec3(1.0f));
  PhysicsFixture::Body(slider, false, true);
  // Its corner reaches 0.707 ahead of its centre: it meets a box 0.5 deep 1.207 before the box's
  // centre, between the slide's 0.1 steps.
  std::vector<std::pair<std::string, int>> entered;  // whom, at which step of the slide
  for (int k = 0; k <= 100; ++k) {
    slider->GetTransform().SetPosition(Vec3(-4.95f + 0.1f * static_cast<float>(k), 0, 0));
    const size_t before = f.events.size();
    f.Steps(1);
    for (size_t e = before; e < f.events.size(); ++e)
      if (f.events[e].self == "slider") entered.push_back({f.events[e].other, k});
  }
  EXPECT_EQ(entered, (std::vector<std::pair<std::string, int>>{{"solid", 38}, {"gate", 78}}));
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "solid", "slider"), 1);
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "gate", "slider"), 1);
}
