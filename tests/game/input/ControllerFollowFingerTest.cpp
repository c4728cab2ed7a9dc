/*
 * Checks a finger controller that moves an indicator with the drag and lets the controlled object
 * follow it. Injected pointer events go in before a frame is run, and the local positions of
 * indicator and object are compared with the drag turned into units. Horizontal pixels become x
 * and vertical pixels become z, added to the indicator's start at (0, 0, 2). The tests go on to
 * the limits on the indicator, the steady drive, the mark for a runner who is out, and the case
 * where the rig was never built.
 */
#include <gtest/gtest.h>

#include "game/input/ControllerFollowFinger.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/input/Input.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;
using engine::Vec3;
using game::ControllerDirection;
using game::ControllerFollowFinger;

namespace {

// A rig made the way the editor tool makes it: CreateHolder on a controlled object, a runner
// beside it. The screen is 540 pixels wide, so 54 pixels of drag move the indicator 1 unit.
struct FollowFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("follow", 0);
  engine::Input& input = engine::Input::Get();
  engine::GameObject* controlled = nullptr;
  ControllerFollowFinger* controller = nullptr;
  game::RunnerOutFlag* runner = nullptr;

  explicit FollowFixture(bool withHolder = true) {
    input.SetScreenSize(540, 960);
    runner = scene.CreateObject("Runner")->AddComponent<game::RunnerOutFlag>();
    {
      engine::Scene::ConstructionScope scope(scene);
      controlled = scene.CreateObject("Controlled");
      controller = controlled->AddComponent<ControllerFollowFinger>();
      controller->player = runner;
      if (withHolder) controller->CreateHolder(true, "Create Holder");
    }
    // One frame has already run when a test receives the fixture, so fields it sets afterwards
    // first count from the second frame.
    Frames();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  Vec3 P() const { return controlled->GetTransform().LocalPosition(); }
  Vec3 I() const { return controller->indicatorChild->GetTransform().LocalPosition(); }
  // Presses at the centre in one frame and drags by `by` pixels in the next, then holds.
  void Drag(Vec2 by, int holdFrames) {
    const Vec2 from(270.0f, 480.0f);
    input.InjectPointerDown(from);
    // The press gets a frame of its own, so the controller has a starting point before the pointer
    // moves.
    Frames();
    input.InjectPointerMove(from + by);
    // The move is handled in the first of these frames, so holdFrames must be at least 1 for the
    // drag to count. The finger stays down until a test injects a pointer up.
    Frames(holdFrames);
  }
};

}  // namespace

TEST(ControllerFollowFinger, CreateHolderBuildsTheRig) {
  FollowFixture f;
  engine::GameObject* holder = f.controller->Holder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "HolderPlayer");
  EXPECT_EQ(f.controlled->Parent(), holder);
  engine::GameObject* indicator = f.controller->indicatorChild.Get();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->Name(), "Indicator");
  EXPECT_EQ(indicator->Parent(), holder);
  EXPECT_EQ(indicator->GetTransform().LocalPosition(), Vec3(0, 0, 2));
  EXPECT_EQ(indicator->GetTransform().LocalScale(), Vec3(0.4f));
  auto* renderer = indicator->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->GetSharedMaterial()->Color(), engine::Vec4(1, 0, 0, 1));
  // The red belongs to the indicator's own material; colouring the shared default would tint other
  // objects that use it.
  EXPECT_NE(engine::Material::Default()->Color(), engine::Vec4(1, 0, 0, 1)) << "other spheres keep their colour";
  EXPECT_TRUE(f.controller->CreateHolder(true)) << "a second call returns its flag and builds nothing";
  EXPECT_EQ(f.scene.FindObjectsOfType<engine::MeshRenderer>().size(), 1u);
}

TEST(ControllerFollowFinger, EachMovementTypeFollowsItsAxesOfTheIndicator) {
  struct Case {
    ControllerDirection type;
    Vec3 expected;
  };
  // A drag of (108, 54) pixels moves the indicator from (0, 0, 2) to (2, 0, 3).
  for (Case c : {Case{ControllerDirection::Horizontal, {2, 0, 0}}, Case{ControllerDirection::Vertical, {0, 0, 3}},
                 Case{ControllerDirection::Both, {2, 0, 3}}, Case{ControllerDirection::Line, {2, 0, 3}}}) {
    FollowFixture f;
    f.controller->movementType = c.type;
    f.Drag(Vec2(108.0f, 54.0f), 1);
    EXPECT_NEAR(f.I().x, 2.0f, 1e-5f);
    EXPECT_NEAR(f.I().z, 3.0f, 1e-5f);
    // Just one frame has passed since the move, so this length is the first step of the glide; the
    // next 60 frames bring the object to its goal.
    const float firstStep = glm::length(f.P());
    f.Frames(60);
    EXPECT_NEAR(glm::distance(f.P(), c.expected), 0.0f, 1e-3f) << static_cast<int>(c.type);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, glm::length(c.expected) * 0.3f) << "it glides, it does not jump";
  }
}

TEST(ControllerFollowFinger, TheRectangleHoldsTheIndicatorAndReanchorsAMomentLater) {
  FollowFixture f;
  // 1080 pixels ask for 20 units, and the rectangle stops the indicator at 5.
  f.Drag(Vec2(1080.0f, 0.0f), 1);  // two screen widths: far past the edge
  EXPECT_FLOAT_EQ(f.I().x, 5.0f);
  // 15 frames are 0.25 s. In that time the drag's origin is moved to match the held indicator.
  f.Frames(15);  // more than 0.2 s at the edge
  // One unit back from the edge gives 4. Measured from the first press it would be 20 - 1 = 19,
  // still held at 5, and the player would feel no response.
  f.input.InjectPointerMove(Vec2(270.0f + 1080.0f - 54.0f, 480.0f));
  f.Frames();
  EXPECT_NEAR(f.I().x, 4.0f, 1e-4f) << "dragging back moves it back at once";
}

TEST(ControllerFollowFinger, TheRoundRangeHoldsTheIndicatorWithinItsRadius) {
  FollowFixture f;
  f.controller->rangeType = ControllerFollowFinger::RangeType::ROUND;
  f.controller->movementType = ControllerDirection::Both;
  // Unlimited, this drag would put the indicator near (7.4, 0, 7.6), about 10.6 from the centre,
  // so the circle of radius 5 has to pull it in on both axes.
  f.Drag(Vec2(400.0f, 300.0f), 1);
  EXPECT_NEAR(glm::length(f.I()), 5.0f, 1e-4f);
  EXPECT_GT(f.I().x, 0.0f);
  EXPECT_GT(f.I().z, 0.0f);
}

TEST(ControllerFollowFinger, SteadyDriveKeepsGoingWhileHeld) {
  FollowFixture f;
  f.controller->unStop = true;
  f.Drag(Vec2(54.0f, 0.0f), 30);
  const float after30 = f.P().x;
  f.Frames(30);
  EXPECT_GT(after30, 1.0f) << "past the indicator";
  // The indicator is 1 unit off centre, so each frame adds 0.5 × 10/60, and 30 frames add 2.5.
  EXPECT_NEAR(f.P().x - after30, 30 * (0.5f * 1.0f) * (10.0f / 60.0f), 1e-3f) << "half the offset ahead, every frame";
  // The finger lifts where the drag left it, 270 + 54 = 324, so the release brings no movement of
  // its own.
  f.input.InjectPointerUp(Vec2(324.0f, 480.0f));
  f.Frames();
  const float released = f.P().x;
  f.Frames(10);
  EXPECT_EQ(f.P().x, released) << "it stops with the finger";
}

TEST(ControllerFollowFinger, SteadyDriveNeedsARectangleAndOneAxis) {
  FollowFixture f;
  f.controller->unStop = true;
  f.controller->movementType = ControllerDirection::Both;
  // The conflict is settled during a frame, not when the fields are set: unStop is switched off
  // and the movement type is kept.
  f.Frames();
  EXPECT_FALSE(f.controller->unStop);
  EXPECT_FALSE(f.controller->ShowsStop());
}

TEST(ControllerFollowFinger, MarksTheRunnerOutAtTwoAndAHalfEitherSide) {
  // The limit itself counts as out, on either side; 2.49 below is still in.
  for (float x : {2.5f, -2.5f, 3.0f}) {
    FollowFixture f;
    f.controlled->GetTransform().SetLocalPosition(Vec3(x, 0, 0));
    f.Frames();
    EXPECT_TRUE(f.runner->isOut) << x;
  }
  FollowFixture inside;
  inside.controlled->GetTransform().SetLocalPosition(Vec3(2.49f, 0, 0));
  inside.Frames();
  EXPECT_FALSE(inside.runner->isOut);
}

TEST(ControllerFollowFinger, TurnsToFaceTheIndicatorOrIsHeldStraight) {
  FollowFixture f;
  // Following z alone keeps the object at x = 0, so it never reaches the indicator at x = 5 and
  // there is always a direction to face.
  f.controller->movementType = ControllerDirection::Vertical;
  f.Drag(Vec2(270.0f, 0.0f), 120);  // indicator to (5, 0, 2): to the right and ahead
  const Vec3 forward = f.controlled->GetTransform().Forward();
  const Vec3 towards = glm::normalize(f.I() - f.P());
  EXPECT_GT(glm::dot(forward, towards), 0.999f);

  f.controller->followRotate = false;
  f.Frames();
  // One frame is enough to straighten it; the object does not turn back gradually.
  EXPECT_EQ(f.controlled->GetTransform().EulerAngles(), Vec3(0.0f));
}

TEST(ControllerFollowFinger, WithoutItsRigItWarnsOnceAndDoesNothing) {
  // The capture has to come first, because the fixture's constructor runs a frame in which the
  // warning can already appear.
  testsupport::LogCapture log;
  FollowFixture f(false);
  // Together with the constructor's frame and the press, twelve frames run without the rig, so a
  // warning per frame would be counted twelve times.
  f.Drag(Vec2(108.0f, 0.0f), 10);
  EXPECT_EQ(f.controlled->GetTransform().LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(log.Count(spdlog::level::warn, "ControllerFollowFinger"), 1);
}
