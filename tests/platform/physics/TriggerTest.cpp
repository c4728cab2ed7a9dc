#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

enum class Pair { SphereSphere, BoxBox, SphereBox };

// Two shapes side by side along X, `gap` apart between their surfaces. The left one is on a
// kinematic body (two static colliders never pair); `solidLeft` makes it solid, else both are
// triggers.
void Place(PhysicsFixture& f, Pair pair, float gap, bool solidLeft) {
  GameObject* left = f.Logged("left", Vec3(0));
  GameObject* right = f.Logged("right", Vec3(1.0f + gap, 0, 0));
  Collider* a = nullptr;
  switch (pair) {
    case Pair::SphereSphere:
      a = left->AddComponent<SphereCollider>(0.5f);
      PhysicsFixture::Trigger<SphereCollider>(right, 0.5f);
      break;
    case Pair::BoxBox:
      a = left->AddComponent<BoxCollider>(Vec3(1.0f));
      PhysicsFixture::Trigger<BoxCollider>(right, Vec3(1.0f));
      break;
    case Pair::SphereBox:
      a = left->AddComponent<SphereCollider>(0.5f);
      PhysicsFixture::Trigger<BoxCollider>(right, Vec3(1.0f));
      break;
  }
  a->SetTrigger(!solidLeft);
  PhysicsFixture::Body(left, false, true);
}

}  // namespace

// Overlap is decided outside the narrowphase: touching (the sum of the margins) counts, 1e-3
// beyond does not.
TEST(PhysicsTriggers, OverlapAtTheMarginSumAndJustBeyond) {
  struct Case {
    const char* name;
    Pair pair;
    float gap;
    bool solidLeft;
    bool overlaps;
  };
  const Case cases[] = {
      {"spheres touching", Pair::SphereSphere, 0.0f, false, true},
      {"spheres 1e-3 apart", Pair::SphereSphere, 1e-3f, false, false},
      {"spheres overlapping", Pair::SphereSphere, -0.25f, false, true},
      {"boxes touching", Pair::BoxBox, 0.0f, false, true},
      {"boxes 1e-3 apart", Pair::BoxBox, 1e-3f, false, false},
      {"solid box touching a trigger box", Pair::BoxBox, 0.0f, true, true},
      {"solid box 1e-3 from a trigger box", Pair::BoxBox, 1e-3f, true, false},
      {"sphere touching a box", Pair::SphereBox, 0.0f, true, true},
      {"sphere 1e-3 from a box", Pair::SphereBox, 1e-3f, true, false},
      {"sphere inside a box", Pair::SphereBox, -0.9f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    Place(f, c.pair, c.gap, c.solidLeft);
    f.Steps(3);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "left", "right"), c.overlaps ? 1 : 0);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "right", "left"), c.overlaps ? 1 : 0);
    EXPECT_EQ(f.events.size(), c.overlaps ? 2u : 0u);  // triggers give no collision events
  }
}

// A trigger the game must not miss is thicker than the top speed times the step plus the
// runner's size. A runner crossing one exactly that thick at the top speed is reported once,
// whatever the phase of the steps against the trigger.
TEST(PhysicsTriggers, FastRunnerCrossingAThickEnoughTriggerIsReportedOnce) {
  const float speed = 25.0f;
  const float runnerSize = 1.0f;  // the capsule's diameter, across its motion
  const float thickness = speed * Physics::kFixedStep + runnerSize;
  for (float offset : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "start offset " << offset);
    PhysicsFixture f;
    GameObject* gate = f.Logged("gate", Vec3(0, 1, 10));
    PhysicsFixture::Trigger<BoxCollider>(gate, Vec3(6, 4, thickness));
    GameObject* runner = f.Logged("runner", Vec3(0, 1, offset));
    PhysicsFixture::Runner(runner, false)->SetVelocity(Vec3(0, 0, speed));
    f.Steps(40);
    EXPECT_GT(runner->GetTransform().Position().z, 15.0f);  // well past the gate
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "runner", "gate"), 1);
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "gate", "runner"), 1);
  }
}

// Standing still inside a trigger, a runner's capsule and each of its body-part triggers enter
// it once, however many steps pass.
TEST(PhysicsTriggers, RunnerStandingInATriggerGetsOneEnter) {
  PhysicsFixture f;
  f.Object("ground", Vec3(0, -0.5f, 0))->AddComponent<BoxCollider>(Vec3(20, 1, 20));
  GameObject* zone = f.Logged("zone", Vec3(0, 1, 0));
  PhysicsFixture::Trigger<BoxCollider>(zone, Vec3(4, 4, 4));
  GameObject* runner = f.Logged("runner", Vec3(0, 1.0f, 0));
  PhysicsFixture::Runner(runner);
  const char* parts[] = {"head", "chest", "leftHand"};
  const Vec3 at[] = {{0, 0.7f, 0}, {0, 0.2f, 0}, {-0.4f, 0.1f, 0}};
  for (int i = 0; i < 3; ++i) PhysicsFixture::Trigger<BoxCollider>(f.Logged(parts[i], at[i], runner), Vec3(0.3f));

  f.Steps(100);
  // The runner's object hears of its capsule's enter and of every part's.
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "runner", "zone"), 4);
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "zone", "runner"), 1);
  for (const char* part : parts) {
    EXPECT_EQ(Count(f.events, EventKind::Trigger, part, "zone"), 1) << part;
    EXPECT_EQ(Count(f.events, EventKind::Trigger, "zone", part), 1) << part;
  }
  EXPECT_NEAR(runner->GetTransform().Position().y, 1.0f, 0.05f);
}
