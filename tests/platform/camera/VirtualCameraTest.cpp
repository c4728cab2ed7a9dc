/*
 * Follows a runner with virtual cameras and checks where the real camera ends up after each frame.
 * The fixture's shot is moved through its target, offset, damping and priority, and the brain
 * copies the winning shot to the camera. Exact comparisons are used where the shot must be reached
 * without any smoothing, and tolerances where damping or rotation brings in rounding.
 */
#include <gtest/gtest.h>

#include "platform/math/Rotation.h"
#include "tests/platform/camera/CameraFixture.h"

using namespace engine;
using namespace cameratest;

namespace {

// Where the camera is when the frame's AfterFrame callbacks run.
class CameraWatcher : public Component {
 public:
  explicit CameraWatcher(const GameObject& camera) : camera_(camera) {}
  void AfterFrame() override { seen = camera_.GetTransform().Position(); }
  Vec3 seen{0.0f};

 private:
  // Held by reference, so the camera object must still exist whenever AfterFrame runs.
  const GameObject& camera_;
};

}  // namespace

TEST(VirtualCamera, WithoutDampingTheCameraSitsExactlyOnTheShot) {
  CameraFixture f;
  auto* watcher = f.scene.CreateObject("watcher")->AddComponent<CameraWatcher>(*f.cameraObject);
  f.Frames(1);
  EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));
  f.runner->GetTransform().SetPosition(Vec3(-4.5f, 0.25f, 17.0f));
  f.Frames(1);
  // (-4.5, 0.25, 17) + (0, 3, -6). These values are exact in binary floating point, so equality is
  // fair.
  EXPECT_EQ(f.CameraPosition(), Vec3(-4.5f, 3.25f, 11.0f));
  // The watcher still sees the previous frame's position, because the brain moves the camera later
  // in the frame.
  EXPECT_EQ(watcher->seen, Vec3(1.0f, 5.0f, -3.0f)) << "the camera moves after AfterFrame";
  EXPECT_EQ(f.CameraRotation(), f.vcam->Rotation());
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), f.vcam);
}

TEST(VirtualCamera, LookAtTurnsTheCameraOntoTheTarget) {
  CameraFixture f;
  f.vcam->lookAtTarget = f.runner;
  f.vcam->lookAtOffset = Vec3(0.0f, 1.0f, 0.0f);
  f.Frames(1);
  // The point to look at is the runner plus the offset, (1, 2, 3) + (0, 1, 0).
  const Vec3 toTarget = glm::normalize(Vec3(1.0f, 3.0f, 3.0f) - f.CameraPosition());
  EXPECT_GT(glm::dot(f.cameraObject->GetTransform().Forward(), toTarget), 0.99999f);
}

TEST(VirtualCamera, DampingClosesTheGapPerAxisWhateverTheFrameRate) {
  auto run = [](double delta, int frames) {
    CameraFixture f;
    f.vcam->damping = Vec3(0.5f, 0.0f, 0.5f);
    f.Frames(1, delta);  // the first update takes the shot at once
    EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));
    // The jump is 10 on x, 10 on y and 0 on z, so each axis has its own expectation.
    f.runner->GetTransform().SetPosition(Vec3(11.0f, 12.0f, 3.0f));
    f.Frames(frames, delta);
    return f.CameraPosition();
  };
  const Vec3 at60 = run(1.0 / 60.0, 30);  // 0.5 s: 1% of the 10-unit jump is left on x
  EXPECT_NEAR(at60.x, 11.0f - 0.1f, 1e-3f);
  EXPECT_EQ(at60.y, 15.0f) << "an undamped axis follows exactly";
  EXPECT_EQ(at60.z, -3.0f);
  // 60 frames at 120 Hz and 10 frames at 20 Hz cover the same half second. Damping that moved a
  // fixed fraction per frame would give different results here.
  const Vec3 at120 = run(1.0 / 120.0, 60);
  const Vec3 at20 = run(1.0 / 20.0, 10);
  EXPECT_NEAR(at120.x, at60.x, 1e-4f);
  EXPECT_NEAR(at20.x, at60.x, 1e-4f);

  CameraFixture f;
  f.vcam->damping = Vec3(0.5f);
  f.Frames(1);
  f.runner->GetTransform().SetPosition(Vec3(11.0f, 2.0f, 3.0f));
  // Ten seconds is twenty damping times, so no visible gap may remain.
  f.Frames(600);
  EXPECT_NEAR(f.CameraPosition().x, 11.0f, 1e-5f);
}

TEST(VirtualCamera, OffsetInTheTargetsHeadingStaysBehindIt) {
  CameraFixture f;
  f.vcam->offsetSpace = VirtualCamera::OffsetSpace::TargetYaw;
  // Facing +X and pitched down: "behind" is -X, and the pitch must not tip the camera.
  f.runner->GetTransform().SetRotation(EulerRotation(Vec3(30.0f, 90.0f, 0.0f)));
  f.Frames(1);
  const Vec3 p = f.CameraPosition();
  // Six units behind along -X gives 1 - 6, the height is 2 + 3, and z stays with the runner.
  EXPECT_NEAR(p.x, -5.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

TEST(VirtualCamera, TheHighestPriorityLiveShotWinsTiesGoToTheLastEnabled) {
  CameraFixture f;
  GameObject* wideObject = f.scene.CreateObject("wide");
  // This shot has no target, so it stays at its own transform.
  wideObject->GetTransform().SetPosition(Vec3(0.0f, 50.0f, 0.0f));
  VirtualCamera* wide = wideObject->AddComponent<VirtualCamera>();
  wide->priority = 20;
  f.Frames(1);
  EXPECT_EQ(f.CameraPosition(), Vec3(0.0f, 50.0f, 0.0f));
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), wide);

  wideObject->SetActive(false);
  f.Frames(1);
  EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));

  wide->priority = f.vcam->priority;
  // With equal priorities, activating the object again makes this the last one enabled, so it
  // wins.
  wideObject->SetActive(true);
  f.Frames(1);
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), wide);
  // Off and on again makes the fixture's shot the latest, which turns the tie around.
  f.vcam->SetEnabled(false);
  f.vcam->SetEnabled(true);
  f.Frames(1);
  EXPECT_EQ(f.brain->ActiveVirtualCamera(), f.vcam);

  // No live shot: the camera stays where it was.
  f.shot->SetActive(false);
  wideObject->SetActive(false);
  f.Frames(1);
  EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));
}

TEST(VirtualCamera, ADestroyedTargetLeavesTheShotWhereItWas) {
  CameraFixture f;
  f.Frames(1);
  f.scene.Destroy(f.runner);
  // The target is freed by the end of the first of these frames; the later ones run with it gone.
  f.Frames(3);
  EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));
}
