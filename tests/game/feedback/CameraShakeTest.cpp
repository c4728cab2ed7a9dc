/*
 * Checks that a camera shake moves only the camera's own node and leaves no trace on the follow
 * shot once it ends. The brain moves the rig while the camera sits at a local offset of (0, 0.5,
 * 0) below it, so follow and shake can be read apart: one in the rig's motion, the other in the
 * camera's local position. Tests start a shake, step the engine at 1/60 s a frame and compare that
 * local position with the rest offset. The strictest one runs the same path with and without a
 * shake and compares the final poses.
 */
#include <gtest/gtest.h>

#include "game/feedback/CameraShake.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using engine::Quat;
using engine::Vec3;

namespace {

// A runner going down the road, a follow shot with damping, and the camera on an offset node
// under the rig the brain moves.
struct ShakeFixture {
  engine::Engine engine{7};
  engine::Scene& scene = engine.ReplaceScene("shake", 0);
  engine::GameObject* runner = scene.CreateObject("runner");
  engine::GameObject* rig = scene.CreateObject("Camera Rig");
  engine::GameObject* camera = scene.CreateObject("Main Camera", rig);
  game::CameraShake* shake = nullptr;
  // Counts on across calls to Frames, so the runner's path depends only on the total number of
  // frames and two runs of equal length see the same motion.
  int frame = 0;

  ShakeFixture() {
    auto* shot = scene.CreateObject("shot")->AddComponent<engine::VirtualCamera>();
    shot->followTarget = runner;
    shot->lookAtTarget = runner;
    shot->damping = Vec3(0.3f);
    rig->AddComponent<engine::CameraBrain>();
    camera->GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
    camera->AddComponent<engine::Camera>();
    shake = camera->AddComponent<game::CameraShake>();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i, ++frame) {
      runner->GetTransform().SetPosition(Vec3(std::sin(0.05f * frame), 0.0f, 0.2f * frame));
      engine.RunFrame(1.0 / 60.0);
    }
  }
  Vec3 CameraPosition() const { return camera->GetTransform().Position(); }
  Quat CameraRotation() const { return camera->GetTransform().Rotation(); }
};

}  // namespace

struct Pose {
  Vec3 position;
  Quat rotation;
};

// Runs the follow for 120 frames, shaking from frame 20 if asked; the camera's pose at the end.
Pose FinalPose(bool shake) {
  ShakeFixture f;
  f.Frames(20);
  // The shake starts with the damped follow already under way; 0.5 s is about 30 of the 100 frames
  // left, so it ends well before the pose is taken.
  if (shake) f.shake->ShakeCamera(0.5f, 0.4f);
  bool moved = false;
  for (int i = 0; i < 100; ++i) {
    f.Frames();
    const Vec3 local = f.camera->GetTransform().LocalPosition();
    if (f.shake->shaketrue) {
      moved = moved || local != Vec3(0.0f, 0.5f, 0.0f);
      EXPECT_LE(glm::distance(local, Vec3(0.0f, 0.5f, 0.0f)), 0.4f + 1e-6f);
    }
  }
  // Without this the comparison of poses could pass simply because the shake never moved the node.
  EXPECT_EQ(moved, shake);
  EXPECT_FALSE(f.shake->shaketrue);
  EXPECT_EQ(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 0.5f, 0.0f));
  return {f.CameraPosition(), f.CameraRotation()};
}

TEST(CameraShake, TheFollowCameraComesBackToExactlyWhereItWouldHaveBeen) {
  const Pose calm = FinalPose(false);
  const Pose shaken = FinalPose(true);
  // Equality is exact, with no tolerance, so even a slight leftover of the shake in the damped
  // follow would fail here.
  EXPECT_EQ(shaken.position, calm.position);
  EXPECT_EQ(shaken.rotation, calm.rotation);
}

TEST(CameraShake, ItShakesForItsDurationThenStopsItself) {
  ShakeFixture f;
  f.Frames();
  // 0.24 s times 60 is 14.4 frames, so the time runs out during the fifteenth.
  f.shake->ShakeCamera(0.24f, 0.2f);  // 0.24 s at a decrease factor of 1: 15 frames
  int shaking = 0;
  // The cap ends the loop if the flag never clears; the count would then be 100 and the check
  // below fails.
  while (f.shake->shaketrue && shaking < 100) {
    f.Frames();
    ++shaking;
  }
  EXPECT_EQ(shaking, 16) << "fifteen frames of shake, then the frame that puts it back";
  EXPECT_FALSE(f.shake->IsEnabled());
}

TEST(CameraShake, ANonPositiveDurationRestoresOnTheNextFrame) {
  for (float duration : {0.0f, -1.0f}) {
    ShakeFixture f;
    f.Frames();
    f.shake->ShakeCamera(duration, 1.0f);
    EXPECT_TRUE(f.shake->shaketrue);
    f.Frames();
    EXPECT_FALSE(f.shake->shaketrue);
    EXPECT_FALSE(f.shake->IsEnabled());
    EXPECT_EQ(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 0.5f, 0.0f));
  }
}

TEST(CameraShake, ANewShakeDuringAShakeKeepsThePointItStartedFrom) {
  ShakeFixture f;
  f.Frames();
  f.shake->ShakeCamera(0.5f, 0.3f);
  f.Frames(5);
  ASSERT_NE(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 0.5f, 0.0f));
  f.shake->ShakeCamera(0.2f, 0.05f);
  // The node is displaced at this moment, so taking its current position as the origin would leave
  // the camera off its rest point for good.
  EXPECT_EQ(f.shake->OriginalPosition(), Vec3(0.0f, 0.5f, 0.0f));
  EXPECT_FLOAT_EQ(f.shake->RemainingShake(), 0.2f);
  f.Frames(3);
  // The new amount of 0.05 replaces the earlier 0.3 and is measured from the old rest point.
  EXPECT_LE(glm::distance(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 0.5f, 0.0f)), 0.05f + 1e-6f);
  f.Frames(30);
  EXPECT_EQ(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 0.5f, 0.0f));

  // Off, the node moved, then a new shake: it starts from where the node is now.
  f.camera->GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
  f.shake->ShakeCamera(0.1f, 0.1f);
  EXPECT_EQ(f.shake->OriginalPosition(), Vec3(0.0f, 1.0f, 0.0f));
  f.Frames(30);
  EXPECT_EQ(f.camera->GetTransform().LocalPosition(), Vec3(0.0f, 1.0f, 0.0f));
}
