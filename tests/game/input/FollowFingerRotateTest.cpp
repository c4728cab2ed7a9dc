#include <gtest/gtest.h>

#include "game/input/FollowFingerRotate.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The steering rig: root, pivot at its origin, steering point 5 units ahead of the pivot.
struct RigFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("rig", 0);
  engine::GameObject* root = scene.CreateObject("centerFollow");
  engine::GameObject* pivot = scene.CreateObject("center", root);
  engine::GameObject* point = scene.CreateObject("point", pivot);
  game::FollowFingerRotate* steer = nullptr;
  engine::Input& input = engine::Input::Get();

  RigFixture() {
    input.SetScreenSize(540, 960);
    point->GetTransform().SetLocalPosition(Vec3(0, 0, 5));
    steer = point->AddComponent<game::FollowFingerRotate>();
    steer->center = pivot;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  float PivotYaw() const { return engine::Yaw(pivot->GetTransform().LocalRotation()); }
  // Press at a point, move by `by` over `frames` frames, keep holding for `hold` more frames.
  void Drag(Vec2 from, Vec2 by, int frames, int hold = 0) {
    input.InjectPointerDown(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      input.InjectPointerMove(from + by * (static_cast<float>(i) / frames));
      Frames(1);
    }
    Frames(hold);
    input.InjectPointerUp(from + by);
    Frames(1);
  }
};

}  // namespace

TEST(FollowFingerRotate, DragRightTurnsRightByEighteenDegreesPerUnit) {
  RigFixture f;
  // A tenth of the width: indicator x = 1, target 18 degrees (yaw to the right, +X).
  f.Drag(Vec2(270, 400), Vec2(54, 0), 6, 30);
  EXPECT_NEAR(f.steer->Indicator().x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.PivotYaw(), 18.0f, 1e-2f);
  EXPECT_GT(f.point->GetTransform().Position().x, 0.0f) << "the steering point swings to the right";
}

TEST(FollowFingerRotate, DragsAreRelativeAndAddUp) {
  RigFixture f;
  f.Drag(Vec2(100, 400), Vec2(54, 0), 3);
  f.Drag(Vec2(400, 100), Vec2(54, 0), 3);  // a new press elsewhere starts from where it was
  EXPECT_NEAR(f.steer->Indicator().x, 2.0f, 1e-4f);
  f.Drag(Vec2(300, 300), Vec2(-162, 0), 3);
  EXPECT_NEAR(f.steer->Indicator().x, -1.0f, 1e-4f);
}

TEST(FollowFingerRotate, PressWithoutMotionAndVerticalDragsDoNotTurn) {
  RigFixture f;
  f.Drag(Vec2(200, 500), Vec2(0, 0), 1, 10);
  EXPECT_EQ(f.steer->Indicator(), Vec3(0.0f));
  f.Drag(Vec2(200, 500), Vec2(0, 270), 5, 10);
  EXPECT_NEAR(f.steer->Indicator().x, 0.0f, 1e-6f);
  EXPECT_NEAR(f.steer->Indicator().z, 5.0f, 1e-4f);
  EXPECT_NEAR(f.PivotYaw(), 0.0f, 1e-4f);
}

TEST(FollowFingerRotate, TurnsAtMostTwoHundredFiftyDegreesPerSecond) {
  RigFixture f;
  // Half the screen at once asks for 90 degrees; after 0.2 s of holding it can have turned 50.
  f.input.InjectPointerDown(Vec2(100, 400));
  f.Frames(1);
  f.input.InjectPointerMove(Vec2(370, 400));
  f.Frames(12);
  EXPECT_NEAR(f.PivotYaw(), 50.0f, 0.5f);
  f.input.InjectPointerUp(Vec2(370, 400));
  f.Frames(30);
  EXPECT_NEAR(f.PivotYaw(), 50.0f, 0.5f) << "released: it stops where it is";
}

TEST(FollowFingerRotate, ScreenWidthIsTakenOnTheFirstFrame) {
  RigFixture f;
  f.input.SetScreenSize(1080, 1920);
  f.Drag(Vec2(100, 400), Vec2(54, 0), 3);
  EXPECT_NEAR(f.steer->Indicator().x, 1.0f, 1e-4f) << "still measured against 540";
}

TEST(FollowFingerRotate, KeysLeaveTheIndicatorToKeyboardSteering) {
  // The keys steer against the road's heading (KeyboardSteering), never as a drag that would
  // leave the runner turned once they are let go.
  RigFixture f;
  f.input.InjectKey(engine::Key::Right, true);
  f.Frames(20);
  f.input.InjectKey(engine::Key::Right, false);
  f.Frames(1);
  EXPECT_EQ(f.steer->Indicator().x, 0.0f);
  EXPECT_EQ(f.PivotYaw(), 0.0f);
}
