/*
 * Runs walkers over straight strips in fixed physics steps and compares the state recorded for
 * each step with the runner's final place. A test lays strips, adds a runner, calls Play() and
 * then Steps(), since without Play() the walker neither moves nor leaves its starting state. The
 * runner's Jumper supplies the list of states, one entry per Play step, so an index into it is a
 * step number counted from Play().
 */
#include <gtest/gtest.h>

#include "tests/game/movement/MovementFixture.h"

using namespace movementtest;
using game::ControllerState;

namespace {

// The enumerator's value is the index, so the table must keep ControllerState's order. A state
// without an entry would read past the end.
const char* Name(ControllerState s) {
  static const char* names[] = {"Grounded", "Sliding", "Falling", "Rising", "Jumping"};
  return names[static_cast<int>(s)];
}

std::string History(const std::vector<ControllerState>& states) {
  std::string out;
  for (ControllerState s : states) out += std::string(Name(s)) + " ";
  return out;
}

}  // namespace

TEST(WalkerController, NothingMovesOrChangesOutsidePlay) {
  MovementFixture f;
  Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 100));
  engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 0, 0));
  f.Steps(30);
  auto* walker = runner->GetComponent<game::WalkerController>();
  EXPECT_EQ(walker->CurrentControllerState(), ControllerState::Falling) << "it starts Falling";
  EXPECT_NEAR(runner->GetTransform().Position().z, 0.0f, 1e-4f);
}

TEST(WalkerController, RunsAlongItsFacingAtMovementSpeedAndIsGroundedOnTheFirstPlayStep) {
  MovementFixture f;
  Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 200));
  engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 0, 0));
  // The walker holds Falling during these two steps, so front() can be Grounded below only if
  // recording begins with Play.
  f.Steps(2);
  f.Play();
  f.Steps(50);  // one second
  auto* jumper = runner->GetComponent<Jumper>();
  ASSERT_FALSE(jumper->states.empty());
  EXPECT_EQ(jumper->states.front(), ControllerState::Grounded) << "no runner jumps on the first Play step";
  for (ControllerState s : jumper->states) EXPECT_EQ(s, ControllerState::Grounded) << History(jumper->states);
  // Fifty steps of 0.02 s at speed 13 give 13 units. The slack of 0.3 is just over one step's
  // travel, 13 * 0.02 = 0.26.
  EXPECT_NEAR(runner->GetTransform().Position().z, 13.0f, 0.3f);
  EXPECT_NEAR(runner->GetTransform().Position().y, 0.0f, 0.05f) << "feet on the road";
  EXPECT_NEAR(runner->GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST(WalkerController, ZeroHealthSpeedAddsNoRunVelocity) {
  MovementFixture f;
  Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 100));
  engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 0, 0));
  runner->GetComponent<game::Health>()->speed = 0.0f;
  f.Play();
  f.Steps(50);
  EXPECT_NEAR(runner->GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST(WalkerController, JumpWindowIsTenStepsThenRising) {
  MovementFixture f;
  engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 5, 0));  // in the air: the first step falls
  f.Play();
  f.Steps(14);
  const auto& s = runner->GetComponent<Jumper>()->states;
  // Stops the test before the indexing below, which reads up to s[11], can run past a short list.
  ASSERT_GE(s.size(), 13u);
  EXPECT_EQ(s[0], ControllerState::Falling) << "step N: the jump starts after the walker's step";
  for (size_t k = 1; k <= 10; ++k) EXPECT_EQ(s[k], ControllerState::Jumping) << "step N+" << k << ": " << History(s);
  EXPECT_EQ(s[11], ControllerState::Rising) << History(s);
}

TEST(WalkerController, LeavingARampIsFallingNeverRisingAndEveryRampStepIsGrounded) {
  for (float speed : {13.0f, 25.0f}) {
    MovementFixture f;
    // Height gained over 20 units at 20 degrees, about 7.28, so the ramp ends in mid-air at z =
    // 30.
    const float rise = std::tan(glm::radians(20.0f)) * 20.0f;
    Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 10));
    Strip(f.Scene(), Vec3(0, 0, 10), Vec3(0, rise, 30));
    engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 0, 0), speed);
    // With it on, the first falling step would start a jump, and the steps past the edge would no
    // longer show plain falling.
    runner->GetComponent<Jumper>()->jumpOnFall = false;
    f.Play();
    int lastGrounded = -1;
    int firstAir = -1;
    const auto& s = runner->GetComponent<Jumper>()->states;
    for (int i = 0; i < 200 && firstAir < 0; ++i) {
      f.Steps(1);
      const float z = runner->GetTransform().Position().z;
      if (s.back() != ControllerState::Grounded && firstAir < 0) firstAir = i;
      if (s.back() == ControllerState::Grounded) lastGrounded = i;
      if (firstAir < 0) {
        // The edge is at z = 30 and one step at speed 25 covers 0.5, so a grounded step may
        // overshoot slightly but not reach 30.6.
        EXPECT_LT(z, 30.6f) << "grounded all the way up, speed " << speed;
      }
    }
    ASSERT_GE(firstAir, 0) << "speed " << speed;
    EXPECT_EQ(s[static_cast<size_t>(firstAir)], ControllerState::Falling) << "speed " << speed << ": " << History(s);
    EXPECT_EQ(lastGrounded, firstAir - 1);
    EXPECT_GT(runner->GetTransform().Position().z, 29.5f) << "it left at the edge, speed " << speed;
  }
}

TEST(WalkerController, GroundedOverEveryJointBetweenStrips) {
  for (float speed : {13.0f, 25.0f}) {
    MovementFixture f;
    // Straight pieces meeting at joints, one of them turning a little, as road segments do.
    Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 10));
    Strip(f.Scene(), Vec3(0, 0, 10), Vec3(0, 0, 25));
    Strip(f.Scene(), Vec3(0, 0, 25), Vec3(1, 0, 45));
    Strip(f.Scene(), Vec3(1, 0, 45), Vec3(1, 0, 80));
    engine::GameObject* runner = Runner(f.Scene(), Vec3(0, 0, 0), speed);
    f.Play();
    // Enough steps for 60 units, for example 230 at speed 13. That passes the last joint at z = 45
    // and stops short of the road's end at 80.
    f.Steps(static_cast<int>(60.0f / speed / 0.02f));
    const auto& s = runner->GetComponent<Jumper>()->states;
    for (size_t i = 0; i < s.size(); ++i) {
      ASSERT_EQ(s[i], ControllerState::Grounded) << "speed " << speed << " step " << i;
    }
    EXPECT_GT(runner->GetTransform().Position().z, 50.0f);
  }
}
