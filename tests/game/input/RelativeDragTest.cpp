/*
 * Checks how a pointer drag becomes an indicator position. The screen width is set first, then a
 * press fixes the reference point together with the indicator's position, and a later pointer
 * position gives that indicator plus travel / width * step unit. No engine or frames are involved,
 * so the results come straight from the calls.
 */
#include <gtest/gtest.h>

#include "game/input/RelativeDrag.h"

using engine::Vec2;

namespace {

constexpr float kWidth = 540.0f;
const Vec2 kStep{10.0f, 10.0f};

TEST(RelativeDrag, ADragAcrossTheScreenWidthMovesTheIndicatorOneStepUnit) {
  struct Case {
    const char* what;
    Vec2 indicator, press, release, stepUnit, expected;
  };
  // From x 400 to 130 is -270, half of 540, so x moves by -0.5 * 10 = -5. The upward case shows
  // that y is divided by the width too, not by a height: 270 / 540 * 10 = 5.
  const Case cases[] = {
      {"a full width to the right", {0, 0}, {0, 100}, {540, 100}, kStep, {10, 0}},
      {"half a width to the left", {0, 0}, {400, 0}, {130, 0}, kStep, {-5, 0}},
      {"upwards moves it forwards", {0, 0}, {200, 0}, {200, 270}, kStep, {0, 5}},
      {"from where the indicator already is", {3, -2}, {100, 100}, {208, 100}, kStep, {5, -2}},
      {"a finer step unit on x", {0, 0}, {0, 0}, {540, 540}, Vec2(2, 10), {2, 10}},
  };
  for (const Case& c : cases) {
    game::RelativeDrag drag;
    drag.SetScreenWidth(kWidth);
    drag.Begin(c.press, c.indicator, c.stepUnit);
    const Vec2 at = drag.Follow(c.release, c.stepUnit);
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.what;
  }
}

TEST(RelativeDrag, APressWithoutMovingLeavesTheIndicatorWhereItIs) {
  game::RelativeDrag drag;
  drag.SetScreenWidth(kWidth);
  drag.Begin({500, 900}, {-4, 1.5f}, kStep);
  const Vec2 at = drag.Follow({500, 900}, kStep);
  EXPECT_NEAR(at.x, -4.0f, 1e-4f);
  EXPECT_NEAR(at.y, 1.5f, 1e-4f);
}

TEST(RelativeDrag, EachDragStartsWhereTheLastLeftTheIndicatorWhereverTheFingerComesDown) {
  game::RelativeDrag drag;
  drag.SetScreenWidth(kWidth);
  drag.Begin({100, 100}, {0, 0}, kStep);
  const Vec2 first = drag.Follow({154, 100}, kStep);  // one unit right
  drag.Begin({500, 800}, first, kStep);               // lifted, put down far away
  const Vec2 second = drag.Follow({554, 800}, kStep);
  EXPECT_NEAR(first.x, 1.0f, 1e-4f);
  EXPECT_NEAR(second.x, 2.0f, 1e-4f) << "the second drag adds to the first instead of jumping to the finger";
  EXPECT_NEAR(second.y, 0.0f, 1e-4f);
}

}  // namespace
