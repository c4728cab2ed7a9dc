#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

// A resting kinematic body stands: its trigger keeps the overlaps it had without being tested
// again, and whatever game code moves (a still trigger, or the resting body itself) is decided
// afresh in the next step.
TEST(RestingBody, ItsTriggerKeepsItsOverlapsAndMeetsWhatMovesToIt) {
  PhysicsFixture f;
  GameObject* bar = f.Object("bar", Vec3(0));
  Rigidbody* body = PhysicsFixture::Body(bar, false, true);
  GameObject* blade = f.Logged("blade", Vec3(0), bar);
  PhysicsFixture::Trigger<BoxCollider>(blade, Vec3(2.0f, 1.0f, 1.0f));
  GameObject* zone = f.Logged("zone", Vec3(1.0f, 0, 0));
  PhysicsFixture::Trigger<BoxCollider>(zone, Vec3(1.0f));
  GameObject* gate = f.Logged("gate", Vec3(0, 0, 10));
  PhysicsFixture::Trigger<BoxCollider>(gate, Vec3(1.0f));
  f.Steps(2);
  ASSERT_EQ(f.World().OverlapCount(), 1u);
  ASSERT_EQ(Count(f.events, EventKind::Trigger, "blade", "zone"), 1);

  body->SetResting(true);
  EXPECT_TRUE(body->IsResting());
  f.Steps(10);
  EXPECT_EQ(f.World().OverlapCount(), 1u) << "still overlapping";
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "blade", "zone"), 1) << "a stay, not a new enter";

  gate->GetTransform().SetPosition(Vec3(-0.5f, 0, 0));
  f.Steps();
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "blade", "gate"), 1) << "a still trigger moved onto it";
  EXPECT_EQ(f.World().OverlapCount(), 2u);

  zone->GetTransform().SetPosition(Vec3(10.0f, 0, 0));
  f.Steps();
  EXPECT_EQ(f.World().OverlapCount(), 1u) << "a still trigger moved off it";
  zone->GetTransform().SetPosition(Vec3(1.0f, 0, 0));
  f.Steps();
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "blade", "zone"), 2) << "and back";

  bar->GetTransform().SetPosition(Vec3(0, 0, -10));
  f.Steps();
  EXPECT_EQ(f.World().OverlapCount(), 0u) << "moved by game code while resting";
  EXPECT_TRUE(body->IsResting());

  body->SetResting(false);
  bar->GetTransform().SetPosition(Vec3(0));
  f.Steps();
  EXPECT_EQ(f.World().OverlapCount(), 2u);
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "blade", "zone"), 3);
  EXPECT_EQ(Count(f.events, EventKind::Trigger, "blade", "gate"), 2);
}

// Only a kinematic body rests: a dynamic one asked to keeps falling.
TEST(RestingBody, ADynamicBodyKeepsMoving) {
  PhysicsFixture f;
  GameObject* ball = f.Object("ball", Vec3(0, 10, 0));
  ball->AddComponent<SphereCollider>(0.5f);
  Rigidbody* body = PhysicsFixture::Body(ball);
  body->SetResting(true);
  f.Steps(10);
  EXPECT_LT(ball->GetTransform().Position().y, 9.9f);
}
