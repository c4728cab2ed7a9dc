/*
 * Checks how a transform converts between local and world values through its parent, what its
 * change counter reacts to, and what reparenting preserves. Objects are placed in a fresh scene
 * and read back at once, without running a frame, so the results must be up to date directly after
 * a setter.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using namespace coretest;

TEST(Transform, WorldPoseThroughParents) {
  EngineFixture f;
  GameObject* parent = f.scene.CreateObject("p");
  GameObject* child = f.scene.CreateObject("c", parent);
  parent->GetTransform().SetPosition(Vec3(10, 0, 0));
  parent->GetTransform().SetRotation(EulerRotation(Vec3(0, 90, 0)));
  // The parent's 90 degree turn about Y carries local +Z to world +X, so the child lands at 10 + 5
  // = 15 on X and 0 on Z.
  child->GetTransform().SetLocalPosition(Vec3(0, 0, 5));
  const Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 15, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  child->GetTransform().SetPosition(Vec3(10, 2, 3));
  // The inverse way: the world offset from the parent is (0, 2, 3), and world +Z is local -X under
  // that turn, which gives x = -3.
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, -3, 1e-5);
  EXPECT_NEAR(child->GetTransform().LocalPosition().y, 2, 1e-5);
}

TEST(Transform, LocalValuesStoredExactlyAsSet) {
  EngineFixture f;
  GameObject* o = f.scene.CreateObject("o");
  o->GetTransform().SetLocalScale(Vec3(0.3f, 0.001f, 7.0f));
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(0.3f, 0.001f, 7.0f));
  // Already of unit length (4 * 0.25 = 1), so normalising would have nothing to correct and exact
  // equality is a fair demand.
  const Quat q(0.5f, 0.5f, 0.5f, 0.5f);
  o->GetTransform().SetLocalRotation(q);
  EXPECT_EQ(o->GetTransform().LocalRotation(), q);
}

TEST(Transform, ChangesCountOnDescendantsButNotSimulationWrites) {
  EngineFixture f;
  GameObject* parent = f.scene.CreateObject("p");
  GameObject* child = f.scene.CreateObject("c", parent);
  const uint64_t p0 = parent->GetTransform().ChangeCount();
  const uint64_t c0 = child->GetTransform().ChangeCount();
  parent->GetTransform().SetPosition(Vec3(1, 2, 3));
  EXPECT_GT(parent->GetTransform().ChangeCount(), p0);
  EXPECT_GT(child->GetTransform().ChangeCount(), c0);
  const uint64_t p1 = parent->GetTransform().ChangeCount();
  parent->GetTransform().SetPoseFromSimulation(Vec3(4, 5, 6), kIdentityRotation);
  // The pose moved but the count did not, so a reader comparing counts does not take a simulation
  // write for a change made through the ordinary setters.
  EXPECT_EQ(parent->GetTransform().ChangeCount(), p1);
  EXPECT_NEAR(child->GetTransform().Position().x, 4, 1e-6) << "children follow a simulation write";
}

TEST(Transform, ReparentKeepsWorldPose) {
  EngineFixture f;
  GameObject* a = f.scene.CreateObject("a");
  GameObject* b = f.scene.CreateObject("b");
  b->GetTransform().SetPosition(Vec3(0, 0, 10));
  a->GetTransform().SetPosition(Vec3(3, 1, 0));
  a->SetParent(b);
  EXPECT_NEAR(a->GetTransform().Position().x, 3, 1e-5);
  EXPECT_NEAR(a->GetTransform().LocalPosition().z, -10, 1e-5);
  EXPECT_EQ(b->GetChild(0), a);
  a->SetParent(nullptr);
  EXPECT_EQ(f.scene.Roots().size(), 2u);
}
