// A runner whose capsule comes to rest on an edge with nothing under its centre (the sensor
// looks straight down from the centre, so it sees no ground) stands on it or slides off; it
// never hangs there, Falling.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/movement/VectorMath.h"
#include "platform/math/Rotation.h"
#include "tests/game/movement/MovementFixture.h"

using namespace movementtest;
using game::ControllerState;

namespace {

// The longest run of steps in which the runner was Falling within half a unit of where the run
// began.
struct HangWatch {
  int run = 0, longest = 0;
  Vec3 start{0.0f};
  void Step(ControllerState s, Vec3 at) {
    if (s != ControllerState::Falling) {
      run = 0;
      return;
    }
    if (run > 0 && glm::distance(at, start) <= 0.5f) {
      ++run;
    } else {
      run = 1;
      start = at;
    }
    longest = std::max(longest, run);
  }
};

TEST(Edges, ARunnerCaughtOnAPlanksCornerStandsOrSlidesOffWithinHalfASecond) {
  struct Case {
    const char* what;
    float beyond;  // how far the runner's centre is past the plank's side
    float yaw;     // its heading, 0 along the plank
  };
  const Case cases[] = {
      {"just past the side, running along it", 0.05f, 0.0f},
      {"a quarter past, running along it", 0.25f, 0.0f},
      {"nearly clear, running along it", 0.45f, 0.0f},
      {"a quarter past, heading a little back in", 0.25f, -20.0f},
      {"a quarter past, heading a little further out", 0.25f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovementFixture f;
    const float half = 0.8f;  // a plank 1.6 wide along +Z
    Strip(f.Scene(), Vec3(0, 0, -5), Vec3(0, 0, 200), half * 2.0f);
    engine::GameObject* runner = Runner(f.Scene(), Vec3(half + c.beyond, 0.6f, 0.0f));
    runner->GetTransform().SetRotation(engine::EulerRotation(Vec3(0, c.yaw, 0)));
    runner->GetComponent<Jumper>()->jumpOnFall = false;  // a fall stays a fall
    f.Play();
    HangWatch hang;
    auto* walker = runner->GetComponent<game::WalkerController>();
    for (int i = 0; i < 100; ++i) {
      f.Steps(1);
      hang.Step(walker->CurrentControllerState(), runner->GetTransform().Position());
    }
    EXPECT_LE(hang.longest, 25) << "steps Falling in one place";
    const bool standing = walker->CurrentControllerState() == ControllerState::Grounded;
    const bool fellOff = runner->GetTransform().Position().y < -3.0f;
    EXPECT_TRUE(standing || fellOff) << "two seconds on, at y " << runner->GetTransform().Position().y;
  }
}

TEST(Edges, WhatASurfaceLeavesOfAMotionAgainstIt) {
  const Vec3 n = glm::normalize(Vec3(1, 1, 0));
  struct Case {
    const char* what;
    Vec3 v, expected;
  };
  const Case cases[] = {
      {"straight down onto a slanted corner: along it, down and out", {0, -2, 0}, {1, -1, 0}},
      {"away from it: kept whole", {1, 1, 0}, {1, 1, 0}},
      {"along it: kept whole", {0, 0, 5}, {0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 got = game::vectormath::RemoveInto(c.v, n);
    EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f);
  }
}

}  // namespace
