/*
 * Checks the shake that a noise component adds on top of a virtual camera's pose. The brain's
 * camera is compared with the shot itself, so any difference between the two is the noise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/camera/CameraFixture.h"

using namespace engine;
using namespace cameratest;

namespace {

struct Shaken : CameraFixture {
  CameraNoise* noise = shot->AddComponent<CameraNoise>();
  Shaken() {
    vcam->lookAtTarget = runner;
    noise->amplitudeGain = 0.0f;
  }
  // Compares exactly, without a tolerance: at gain zero the noise must add nothing, not even a
  // rounding error.
  bool OnTheShot() const { return CameraPosition() == vcam->Position() && CameraRotation() == vcam->Rotation(); }
};

}  // namespace

TEST(CameraNoise, GainZeroLeavesTheExactPoseAndThreeShakesIt) {
  Shaken f;
  for (int i = 0; i < 10; ++i) {
    f.Frames(1);
    EXPECT_TRUE(f.OnTheShot()) << "frame " << i;
  }

  f.noise->amplitudeGain = 3.0f;
  int moved = 0;
  float largest = 0.0f;
  for (int i = 0; i < 18; ++i) {  // a 0.3 s flash
    f.Frames(1);
    moved += !f.OnTheShot();
    largest = std::max(largest, glm::length(f.CameraPosition() - f.vcam->Position()));
  }
  // One of the 18 frames may land on the unshaken pose by chance.
  EXPECT_GE(moved, 17);
  EXPECT_GT(largest, 0.01f);
  EXPECT_LE(largest, glm::length(f.noise->positionAmplitude) * 3.0f + 1e-5f);

  f.noise->amplitudeGain = 0.0f;
  f.Frames(1);
  EXPECT_TRUE(f.OnTheShot());
  EXPECT_EQ(f.CameraPosition(), Vec3(1.0f, 5.0f, -3.0f));
}

TEST(CameraNoise, ShakeIsRepeatableAndNeverTouchesTheGameStream) {
  auto run = [] {
    Shaken f;
    f.noise->amplitudeGain = 3.0f;
    std::vector<Vec3> path;
    for (int i = 0; i < 30; ++i) {
      f.Frames(1);
      path.push_back(f.CameraPosition());
    }
    // The engine was seeded with 1, so its first draw equals that of a fresh Random(1) only if the
    // shake drew nothing from it.
    EXPECT_EQ(f.engine.GameRandom().NextU32(), Random(1).NextU32()) << "the race's draws are untouched";
    return path;
  };
  EXPECT_EQ(run(), run());
}

TEST(CameraNoise, FrequencyGainSpeedsTheNoiseClock) {
  Shaken f;
  f.noise->frequencyGain = 2.0f;
  f.Frames(30);
  // 30 frames of 1/60 s at gain 2 make 1.0 s; the clock runs even while the amplitude is zero.
  EXPECT_NEAR(f.noise->NoiseTime(), 1.0, 1e-6);
  f.noise->frequencyGain = 0.0f;
  f.noise->amplitudeGain = 1.0f;
  f.Frames(1);
  const Vec3 held = f.CameraPosition();
  f.Frames(5);
  EXPECT_EQ(f.CameraPosition(), held) << "a still noise clock holds the shake";
}
