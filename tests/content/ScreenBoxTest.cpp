// The share of a screen box under other boxes: what tells whether the player's runner is in
// sight, and when a tag or a rival is in its way.
#include <gtest/gtest.h>

#include <vector>

#include "content/ScreenBox.h"

namespace {

using content::ScreenRect;
using engine::Vec2;

// Corners go in as the lower x and y first, then the higher; the rect keeps them as min and max.
ScreenRect Box(float x0, float y0, float x1, float y1) { return {Vec2(x0, y0), Vec2(x1, y1)}; }

TEST(ScreenBox, CoveredShareCountsTheUnionOfTheCoversInsideTheTarget) {
  const ScreenRect target = Box(0, 0, 100, 200);
  struct Case {
    const char* what;
    std::vector<ScreenRect> covers;
    float share;
  };
  // The target's area is 20000. The two overlapping covers take 60 * 200 + 60 * 100 - 20 * 100 =
  // 16000 of it, hence 0.8. The strips of the cross stick out by 10 at each end, but just the
  // parts inside count: 4000 + 2000 - 400 = 5600, or 0.28.
  const std::vector<Case> cases{
      {"nothing over it", {}, 0.0f},
      {"beside it, touching its edge", {Box(100, 0, 150, 200)}, 0.0f},
      {"its lower half", {Box(-50, -50, 150, 100)}, 0.5f},
      {"two covers over the same quarter count once", {Box(0, 0, 50, 100), Box(0, 0, 50, 100)}, 0.25f},
      {"two overlapping covers", {Box(0, 0, 60, 200), Box(40, 0, 100, 100)}, 0.8f},
      {"a cross of two strips", {Box(40, -10, 60, 210), Box(-10, 90, 110, 110)}, (20 * 200 + 100 * 20 - 20 * 20) / 20000.0f},
      {"wholly under a bigger one", {Box(-10, -10, 500, 500)}, 1.0f},
      {"an empty cover", {Box(10, 10, 10, 90)}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(content::CoveredShare(target, c.covers), c.share, 1e-5f) << c.what;
}

// The share is a fraction of the target's area, so a target without area needs an answer of its
// own, 0, even under a cover that surrounds it.
TEST(ScreenBox, AnEmptyTargetIsNeverCovered) {
  EXPECT_EQ(content::CoveredShare(ScreenRect{}, {Box(-1e4f, -1e4f, 1e4f, 1e4f)}), 0.0f);
  EXPECT_EQ(content::CoveredShare(Box(5, 5, 5, 50), {Box(0, 0, 10, 100)}), 0.0f);
}

TEST(ScreenBox, ARectGrowsFromItsFirstPointAndIntersectsToEmptyWhenApart) {
  ScreenRect r;
  EXPECT_TRUE(r.Empty());
  r.Include(Vec2(10, 20));
  EXPECT_TRUE(r.Empty()) << "one point has no area";
  // Each axis grows by itself: min takes its x from this point and its y from the first one.
  r.Include(Vec2(-5, 40));
  EXPECT_EQ(r.min, Vec2(-5, 20));
  EXPECT_EQ(r.max, Vec2(10, 40));
  EXPECT_TRUE(r.Intersect(Box(11, 0, 20, 100)).Empty());
  EXPECT_FALSE(r.Overlaps(Box(11, 0, 20, 100)));
  // The rect ends at x 10 and the box starts at 11; growing by 2 moves the edge to 12, past the
  // gap.
  EXPECT_TRUE(r.Grown(2.0f).Overlaps(Box(11, 0, 20, 100)));
}

}  // namespace
