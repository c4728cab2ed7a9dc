#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

struct Fall {
  float finalHeight;
  float lowest;
  int roadEnters;
};

// A runner held at 60 units/s downwards until it hits the road mesh at height 0.
Fall DropRunner(float startHeight, bool continuous) {
  PhysicsFixture f;
  PhysicsFixture::FlatMesh(f.Logged("road", Vec3(0)), 10.0f);
  GameObject* runner = f.Logged("runner", Vec3(0, startHeight, 0));
  Rigidbody* rb = PhysicsFixture::Runner(runner);
  rb->SetContinuousCollision(continuous);
  float lowest = startHeight;
  for (int i = 0; i < 80; ++i) {
    if (rb->Velocity().y < -1.0f) rb->SetVelocity(Vec3(0, -60, 0));
    f.Steps();
    lowest = std::min(lowest, runner->GetTransform().Position().y);
  }
  return {runner->GetTransform().Position().y, lowest, Count(f.events, EventKind::Enter, "runner", "road")};
}

}  // namespace

// A runner's capsule (height 2, radius 0.5) falling at 60 units/s moves 1.2 units a step, more
// than its half height. With its continuous collision it lands on a one-sided road mesh
// whatever the phase of the steps against the surface (start heights over one step's travel);
// without it, some of the same falls go through.
TEST(PhysicsLanding, RunnerCapsuleFallingAt60LandsOnAOneSidedMesh) {
  int fellThroughWithout = 0;
  for (int i = 0; i < 24; ++i) {
    const float start = 20.0f + 0.05f * static_cast<float>(i);
    SCOPED_TRACE(testing::Message() << "from " << start);
    const Fall fall = DropRunner(start, true);
    EXPECT_NEAR(fall.finalHeight, 1.0f, 0.05f);  // standing on the surface
    EXPECT_GT(fall.lowest, 0.0f);                // its centre never went below it
    EXPECT_EQ(fall.roadEnters, 1);
    fellThroughWithout += DropRunner(start, false).finalHeight < 0.0f;
  }
  EXPECT_GT(fellThroughWithout, 0);
}
