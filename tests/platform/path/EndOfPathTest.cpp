/*
 * Checks how the three end rules turn any distance into one on the path, first through a path
 * component and then by calling ApplyEndOfPath directly. On a 100-unit straight along +Z the z of
 * the returned point is the mapped distance, so results read off directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/path/EndOfPathInstruction.h"
#include "tests/platform/path/PathFixture.h"

using namespace engine;
using namespace pathtest;

namespace {

struct EndCase {
  EndOfPathInstruction rule;
  float distance;
  float expected;  // where on the 100-unit straight the distance lands
};

const char* Name(EndOfPathInstruction rule) {
  switch (rule) {
    case EndOfPathInstruction::Loop: return "Loop";
    case EndOfPathInstruction::Reverse: return "Reverse";
    case EndOfPathInstruction::Stop: return "Stop";
  }
  // Reached only for a value outside the enum; the text is used in failure messages.
  return "?";
}

}  // namespace

TEST(EndOfPath, EachRuleMapsDistancesAtAndBeyondTheEnds) {
  using R = EndOfPathInstruction;
  // Loop repeats every 100: -250 + 300 = 50. Reverse repeats every 200 and runs back in the second
  // half: 130 gives 200 - 130 = 70, and 260 gives 60. At exactly 100 Loop is back at 0, while
  // Reverse and Stop stay at the end.
  const EndCase cases[] = {
      {R::Loop, 0.0f, 0.0f},        {R::Loop, 37.5f, 37.5f},     {R::Loop, 100.0f, 0.0f},
      {R::Loop, 99.999f, 99.999f},  {R::Loop, 130.0f, 30.0f},    {R::Loop, 420.0f, 20.0f},
      {R::Loop, -10.0f, 90.0f},     {R::Loop, -100.0f, 0.0f},    {R::Loop, -250.0f, 50.0f},
      {R::Reverse, 0.0f, 0.0f},     {R::Reverse, 100.0f, 100.0f}, {R::Reverse, 130.0f, 70.0f},
      {R::Reverse, 200.0f, 0.0f},   {R::Reverse, 260.0f, 60.0f},  {R::Reverse, 300.0f, 100.0f},
      {R::Reverse, -10.0f, 10.0f},  {R::Reverse, -150.0f, 50.0f},
      {R::Stop, 0.0f, 0.0f},        {R::Stop, 100.0f, 100.0f},   {R::Stop, 130.0f, 100.0f},
      {R::Stop, -10.0f, 0.0f},      {R::Stop, 55.5f, 55.5f},
  };
  PathFixture f(Straight100());
  // Every expected value assumes this length, so a wrong one ends the test here.
  ASSERT_NEAR(f.path->Length(), 100.0f, 1e-4f);
  for (const EndCase& c : cases) {
    const Vec3 p = f.path->GetPointAtDistance(c.distance, c.rule);
    EXPECT_NEAR(p.z, c.expected, 1e-3f) << Name(c.rule) << " at " << c.distance;
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
  }
}

TEST(EndOfPath, TheDefaultRuleIsLoop) {
  PathFixture f(Straight100());
  EXPECT_NEAR(f.path->GetPointAtDistance(100.0f).z, 0.0f, 1e-4f);
  EXPECT_NEAR(f.path->GetPointAtDistance(-25.0f).z, 75.0f, 1e-4f);
}

TEST(EndOfPath, APathOfNoLengthAndDistancesThatAreNotNumbersStayAtTheStart) {
  using R = EndOfPathInstruction;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (R rule : {R::Loop, R::Reverse, R::Stop}) {
    // A length of zero leaves nothing to wrap by, so the answer is the start.
    EXPECT_EQ(ApplyEndOfPath(12.0f, 0.0f, rule), 0.0f) << Name(rule);
    EXPECT_EQ(ApplyEndOfPath(nan, 100.0f, rule), 0.0f) << Name(rule);
    // Infinity has no place in a repeating path, so Loop and Reverse need only return something
    // finite; Stop clamps it to the nearer end.
    EXPECT_TRUE(std::isfinite(ApplyEndOfPath(inf, 100.0f, rule))) << Name(rule);
  }
  EXPECT_EQ(ApplyEndOfPath(inf, 100.0f, R::Stop), 100.0f);
  EXPECT_EQ(ApplyEndOfPath(-inf, 100.0f, R::Stop), 0.0f);
}
