/*
 * Pins the rotation conventions: +Z is forward, angles are in degrees, and degenerate input gives
 * a defined result. Rotations are mostly checked by turning a vector with them.
 */
#include <gtest/gtest.h>

#include "platform/math/Rotation.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(FacingRotation, TurnsForwardOntoDirection) {
  // The fourth direction has length of about 0.97, so the input need not be normalised. The third
  // points straight backwards, a half turn.
  const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0.3f, 0.2f, 0.9f}, {0, 0, 1}};
  for (Vec3 d : dirs) {
    const Quat q = FacingRotation(d, Vec3(0, 1, 0));
    ExpectNear(q * Vec3(0, 0, 1), glm::normalize(d));
  }
}

TEST(FacingRotation, RightOfForwardPlusXIsMinusZ) {
  // Left-handed: facing +X, the right hand points to -Z.
  const Quat q = FacingRotation(Vec3(1, 0, 0));
  ExpectNear(q * Vec3(1, 0, 0), Vec3(0, 0, -1));
  ExpectNear(q * Vec3(0, 1, 0), Vec3(0, 1, 0));
}

TEST(FacingRotation, ZeroDirectionKeepsCurrentRotation) {
  const Quat current = EulerRotation(Vec3(0, 37, 0));
  const Quat q = FacingRotation(Vec3(0), Vec3(0, 1, 0), current);
  // A pure yaw has only w and y parts, here cos and sin of 18.5 degrees, so these two identify the
  // rotation.
  EXPECT_FLOAT_EQ(q.w, current.w);
  EXPECT_FLOAT_EQ(q.y, current.y);
}

TEST(FacingRotation, StraightUpStillFaces) {
  // The direction is parallel to the up vector, so their cross product is zero and cannot supply
  // the right axis.
  ExpectNear(FacingRotation(Vec3(0, 1, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
}

TEST(Euler, AppliedZThenXThenY) {
  const Quat q = EulerRotation(Vec3(30, 40, 50));
  // A quaternion product applies its rightmost factor first: 50 degrees about Z, then 30 about X,
  // then 40 about Y.
  const Quat expected = glm::angleAxis(glm::radians(40.f), Vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(30.f), Vec3(1, 0, 0)) *
                        glm::angleAxis(glm::radians(50.f), Vec3(0, 0, 1));
  ExpectNear(q * Vec3(1, 2, 3), expected * Vec3(1, 2, 3), 1e-4f);
  ExpectNear(EulerAngles(q), Vec3(30, 40, 50), 1e-3f);
}

TEST(Yaw, RightPastNinetyDegrees) {
  // A yaw taken from an arcsine folds back at 90 degrees and would read 135 as 45, so the values
  // straddle that point on both sides.
  const float yaws[] = {0, 45, 89, 91, 135, 179, -179, -135, -91, -45};
  for (float y : yaws) EXPECT_NEAR(Yaw(EulerRotation(Vec3(0, y, 0))), y, 1e-3f) << y;
  // Yaw is applied last, so pitch and roll leave the heading alone.
  EXPECT_NEAR(Yaw(EulerRotation(Vec3(20, 120, 10))), 120.0f, 1e-3f);
}

TEST(SafeNormalize, ZeroGivesZero) {
  const Vec3 n = SafeNormalize(Vec3(0));
  EXPECT_EQ(n, Vec3(0));
  ExpectNear(SafeNormalize(Vec3(3, 0, 4)), Vec3(0.6f, 0, 0.8f));
}
