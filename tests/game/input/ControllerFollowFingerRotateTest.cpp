/*
 * Checks how sideways finger drags swing an object around a pivot, by feeding pointer events into
 * the shared input and stepping the engine at 60 frames a second. The fixture attaches the
 * controller, gives it the pivot and runs one frame, so the object is placed before the first
 * drag. A drag then goes from the input to the controller's indicator and on to the pivot's
 * rotation, which carries the object along as its child.
 */
#include <gtest/gtest.h>

#include "game/input/ControllerFollowFingerRotate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;
using engine::Vec3;
using game::ControllerFollowFingerRotate;

namespace {

// A pivot at the world origin and the controlled object beside it. The screen is 540 pixels
// wide, so 54 pixels of drag move the indicator 1 unit: 45 degrees at the default gain 0.5.
struct RotateFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("rotate", 0);
  engine::Input& input = engine::Input::Get();
  engine::GameObject* pivot = nullptr;
  engine::GameObject* rotor = nullptr;
  ControllerFollowFingerRotate* controller = nullptr;

  explicit RotateFixture(bool withPivot = true, Vec3 pivotAt = Vec3(0.0f)) {
    input.SetScreenSize(540, 960);
    pivot = scene.CreateObject("Pivot");
    pivot->GetTransform().SetPosition(pivotAt);
    rotor = scene.CreateObject("Rotor");
    controller = rotor->AddComponent<ControllerFollowFingerRotate>();
    // The pivot is handed over before the first frame, which is the one that places the object
    // under it.
    if (withPivot) controller->center = pivot;
    Frames();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // The press gets a frame of its own because the move is measured from it. The finger is still
  // down on return, so a caller that drags again calls Release first.
  void Drag(Vec2 from, Vec2 by) {
    input.InjectPointerDown(from);
    Frames();
    input.InjectPointerMove(from + by);
    Frames();
  }
  void Release(Vec2 at) {
    input.InjectPointerUp(at);
    Frames();
  }
  // World position, since the object is a child of the turning pivot and its local position would
  // not show the swing.
  Vec3 Position() const { return rotor->GetTransform().Position(); }
};

void ExpectNear(Vec3 got, Vec3 want, const std::string& label) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << label << ": got " << got.x << "," << got.y << "," << got.z;
}

}  // namespace

TEST(ControllerFollowFingerRotate, StartsInRotateZCounterClockwiseUnderThePivot) {
  RotateFixture f;
  EXPECT_EQ(f.controller->NameType(), "RotateZ");
  EXPECT_EQ(f.controller->Sense(), "CCW");
  EXPECT_EQ(f.rotor->Parent(), f.pivot);
  ExpectNear(f.Position(), Vec3(0, 5, 0), "placed above the origin");
}

TEST(ControllerFollowFingerRotate, EachModeAndSenseSwingsTheObjectItsWay) {
  const float s = 5.0f * std::sqrt(0.5f);  // 5 at 45 degrees
  struct Case {
    void (ControllerFollowFingerRotate::*mode)();
    bool clockwise;
    Vec3 placed;
    Vec3 swung;  // after a drag of one unit to the right: 45 degrees
    const char* label;
  };
  const Case cases[] = {
      {&ControllerFollowFingerRotate::RotateZ, false, {0, 5, 0}, {-s, s, 0}, "Z ccw"},
      {&ControllerFollowFingerRotate::RotateZ, true, {0, 5, 0}, {s, s, 0}, "Z cw"},
      {&ControllerFollowFingerRotate::RotateX, false, {5, 0, 0}, {s, 0, s}, "X ccw"},
      {&ControllerFollowFingerRotate::RotateX, true, {5, 0, 0}, {s, 0, -s}, "X cw"},
      {&ControllerFollowFingerRotate::RotateY, false, {0, 0, 5}, {0, s, s}, "Y ccw"},
      {&ControllerFollowFingerRotate::RotateY, true, {0, 0, 5}, {0, -s, s}, "Y cw"},
  };
  for (const Case& c : cases) {
    RotateFixture f;
    (f.controller->*c.mode)();
    if (c.clockwise) f.controller->CW();
    ExpectNear(f.Position(), c.placed, std::string(c.label) + " placed");
    f.Drag(Vec2(100.0f, 300.0f), Vec2(54.0f, 0.0f));
    EXPECT_NEAR(f.controller->Indicator().x, 1.0f, 1e-5f);
    ExpectNear(f.Position(), c.swung, std::string(c.label) + " swung");
  }
}

TEST(ControllerFollowFingerRotate, DragsAddUpAndVerticalDragsNeverTurn) {
  RotateFixture f;
  f.Drag(Vec2(100.0f, 300.0f), Vec2(0.0f, 200.0f));
  ExpectNear(f.Position(), Vec3(0, 5, 0), "vertical drag");
  // At 54 pixels a unit, 200 pixels give about 3.7. Measured against the height of 960 they would
  // give about 2.1, so the bound shows that the width sets the scale on both axes.
  EXPECT_GT(f.controller->Indicator().z, 3.0f);
  f.Release(Vec2(100.0f, 500.0f));

  f.Drag(Vec2(400.0f, 100.0f), Vec2(-27.0f, 0.0f));  // half a unit left: -22.5 degrees
  f.Release(Vec2(373.0f, 100.0f));
  f.input.InjectPointerDown(Vec2(50.0f, 50.0f));
  f.Frames();
  EXPECT_NEAR(f.controller->Indicator().x, -0.5f, 1e-5f) << "a press alone does not move the indicator";
  f.input.InjectPointerMove(Vec2(23.0f, 50.0f));
  f.Frames();
  EXPECT_NEAR(f.controller->Indicator().x, -1.0f, 1e-5f) << "the next drag starts where the last left off";
  const float s = 5.0f * std::sqrt(0.5f);
  // Two drags of -22.5 degrees make -45, and a negative turn in the counter-clockwise sense ends
  // where a clockwise one of 45 does.
  ExpectNear(f.Position(), Vec3(s, s, 0), "-45 degrees");
}

TEST(ControllerFollowFingerRotate, SwitchingSenseReplacesTheObjectWithNoTurn) {
  RotateFixture f;
  f.Drag(Vec2(100.0f, 300.0f), Vec2(54.0f, 0.0f));
  f.Release(Vec2(154.0f, 300.0f));
  f.controller->CW();
  f.controller->CCW();
  ExpectNear(f.Position(), Vec3(0, 5, 0), "cw then ccw");
  // No frame runs after the two calls, so the switch itself clears the indicator and the pivot's
  // turn and puts the object back.
  EXPECT_EQ(f.controller->Indicator(), Vec3(0.0f));
  EXPECT_EQ(f.pivot->GetTransform().LocalRotation(), engine::kIdentityRotation);
}

TEST(ControllerFollowFingerRotate, ThePivotsAngleFromTheOriginScalesTheTurn) {
  // A pivot straight above the origin is at 90 degrees: RotateZ turns twice as far, the other
  // modes not at all.
  RotateFixture f(true, Vec3(0.0f, 3.0f, 0.0f));
  f.Drag(Vec2(100.0f, 300.0f), Vec2(54.0f, 0.0f));
  // The plain 45 degrees of one unit, doubled, give 90. glm::angle returns radians and no
  // direction, so this checks only the size of the turn.
  EXPECT_NEAR(glm::degrees(glm::angle(f.pivot->GetTransform().LocalRotation())), 90.0f, 1e-3f);
  f.Release(Vec2(154.0f, 300.0f));
  f.controller->RotateX();
  f.Drag(Vec2(100.0f, 300.0f), Vec2(54.0f, 0.0f));
  EXPECT_NEAR(glm::degrees(glm::angle(f.pivot->GetTransform().LocalRotation())), 0.0f, 1e-3f);
}

TEST(ControllerFollowFingerRotate, WithoutAPivotItWarnsOnceAndDoesNothing) {
  testsupport::LogCapture log;
  RotateFixture f(false);
  f.Drag(Vec2(100.0f, 300.0f), Vec2(54.0f, 0.0f));
  f.controller->CW();
  f.controller->RotateX();
  EXPECT_EQ(f.Position(), Vec3(0.0f));
  EXPECT_EQ(f.rotor->Parent(), nullptr);
  // Three frames and two calls pass without a pivot, yet they leave a single warning.
  EXPECT_EQ(log.Count(spdlog::level::warn, "ControllerFollowFingerRotate"), 1);
}
