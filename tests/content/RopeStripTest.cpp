/*
 * Checks the smoothing that turns a rope's particles into a finer curve: it keeps the particles,
 * softens the kinks between them, adds no sideways drift to a straight rope and returns very short
 * input unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/RopeStrip.h"

using content::SmoothThrough;
using engine::Vec3;

namespace {

// The sharpest turn, in degrees, between neighbouring pieces of a polyline.
float SharpestTurn(const std::vector<Vec3>& p) {
  float worst = 0.0f;
  // Inner points have a piece on both sides; with fewer than three points the loop does not run
  // and the result is 0.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vec3 a = glm::normalize(p[i] - p[i - 1]), b = glm::normalize(p[i + 1] - p[i]);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    worst = std::max(worst, glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))));
  }
  return worst;
}

}  // namespace

TEST(RopeStrip, TheCurvePassesThroughEveryParticleAndRoundsItsJoints) {
  // A strand swinging round in a curve, its particles 30 degrees apart: a kink at each.
  std::vector<Vec3> strand;
  for (int i = 0; i < 7; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i));
    strand.push_back(Vec3(std::sin(a), -std::cos(a), 0.0f));
  }
  const std::vector<Vec3> curve = SmoothThrough(strand, 4);
  // Four pieces to each of the 6 gaps plus the last point make 25 points, so particle i sits at
  // index 4 * i.
  ASSERT_EQ(curve.size(), 4 * (strand.size() - 1) + 1);
  for (size_t i = 0; i < strand.size(); ++i)
    EXPECT_NEAR(glm::length(curve[4 * i] - strand[i]), 0.0f, 1e-5f) << "particle " << i;
  EXPECT_NEAR(SharpestTurn(strand), 30.0f, 1e-3f);
  EXPECT_LT(SharpestTurn(curve), 30.0f / 2.0f) << "each kink spread over the points between";
}

TEST(RopeStrip, AStraightRopeStaysStraightAndShortOnesAreLeftAlone) {
  const std::vector<Vec3> straight{{0, 0, 0}, {0, -0.25f, 0}, {0, -0.5f, 0}, {0, -0.75f, 0}};
  for (const Vec3& p : SmoothThrough(straight, 4)) EXPECT_NEAR(std::abs(p.x) + std::abs(p.z), 0.0f, 1e-6f);
  const std::vector<Vec3> two{{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(SmoothThrough(two, 4), two);
  EXPECT_TRUE(SmoothThrough({}, 4).empty());
}
